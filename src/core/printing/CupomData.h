#pragma once

#include "core/Money.h"
#include "core/domain/FormasPagamento.h"

#include <QtCore/QString>

#include <optional>
#include <vector>

namespace pdv {

// The store identity as printed: the header lines and the footer.
struct CabecalhoLoja {
    QString nome;
    QString cnpj;
    QString endereco;
    QString telefone;
    QString rodape = QStringLiteral("Obrigado pela preferência!");

    bool operator==(const CabecalhoLoja &) const = default;
};

// Which copy of a sale receipt is printed; Nenhuma prints no copy label.
enum class ViaCupom { Nenhuma, Cliente, Loja };

struct CupomVenda {
    qint64 id = 0;
    QString data_hora; // stored timestamp
    Cents subtotal = 0;
    Cents desconto_total = 0;
    Cents total_final = 0;
    std::optional<Cents> valor_recebido;
    std::optional<Cents> troco;
};

struct CupomItem {
    QString nome;
    qint64 quantidade = 0;
    Cents preco_unitario = 0; // list price of one unit
    Cents subtotal = 0;       // net amount of the line after its discounts
};

struct CupomPagamento {
    QString forma_pagamento;
    Cents valor = 0;
    int parcelas = 1;
};

struct CupomFidelidade {
    QString clienteNome;
    QString tipo; // "selos" or "compras"
    qint64 atual = 0;
    qint64 meta = 0;
    bool elegivel = false;
    bool resgatouNestaVenda = false;
};

// Everything one sale receipt prints.
struct CupomData {
    CupomVenda venda;
    std::vector<CupomItem> itens;
    std::vector<CupomPagamento> pagamentos;
    CabecalhoLoja loja;
    std::optional<CupomFidelidade> fidelidade;
    // The sale's PIX charge (BR Code), printed as a QR code on the customer copy when not
    // empty.
    QString qrPix;
};

struct ResumoCaixaVenda {
    qint64 id = 0;
    QString data_hora;
    Cents total_final = 0;
    QString status; // "concluida" or "cancelada"
};

// Everything one shift summary prints; `vendas` only for the detailed form.
struct ResumoCaixaData {
    CabecalhoLoja loja;
    qint64 sessaoId = 0;
    QString abertura;
    std::optional<QString> fechamento;
    QString status; // "aberto" or "fechado"
    Cents valor_abertura = 0;
    TotaisPorForma faturamento_por_forma;
    // The credit card's part by number of instalments; listed under it when any sale was
    // paid in instalments.
    std::vector<CreditoPorParcelas> credito_por_parcelas;
    Cents total_vendas_dinheiro = 0;
    Cents total_reforcos = 0;
    Cents total_sangrias = 0;
    Cents total_devolucoes_dinheiro = 0; // cash paid back for returns
    Cents vales_emitidos = 0;            // store credits issued by returns
    Cents estornos = 0;                  // returns reversed on the card or PIX
    Cents saldo_esperado = 0;
    std::optional<Cents> valor_fechamento;
    std::optional<Cents> diferenca;
    std::optional<QString> motivo_diferenca; // why the count did not match, as typed at closing
    qint64 qtd_vendas = 0;
    std::optional<std::vector<ResumoCaixaVenda>> vendas;
};

// A return's receipt ("COMPROVANTE DE DEVOLUCAO").
struct CupomDevolucaoItem {
    QString nome;
    qint64 quantidade = 0;
    Cents valor = 0; // what the units returned were worth
};

struct CupomDevolucao {
    CabecalhoLoja loja;
    qint64 id = 0;
    qint64 venda_id = 0;
    QString data_hora; // stored timestamp
    std::vector<CupomDevolucaoItem> itens;
    Cents valor_total = 0;
    QString forma_reembolso; // stored code ("dinheiro", "vale_troca", "estorno")
    Cents valor_reembolso = 0;
    QString motivo;
    QString operador;
    std::optional<QString> codigoVale;
};

// A store credit's slip ("VALE-TROCA").
struct CupomValeTroca {
    CabecalhoLoja loja;
    QString codigo;
    Cents valor = 0;
    Cents saldo = 0;
    QString validade;     // last valid day, YYYY-MM-DD
    QString data_emissao; // stored timestamp
    std::optional<QString> clienteNome;
    std::optional<qint64> devolucao_id;
    std::optional<qint64> venda_id;
};

} // namespace pdv
