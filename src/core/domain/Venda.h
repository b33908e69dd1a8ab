#pragma once

#include "core/Money.h"
#include "core/domain/Produto.h"

#include <QtCore/QString>

#include <optional>

namespace pdv {

namespace StatusVenda {
inline const QString concluida = QStringLiteral("concluida");
inline const QString cancelada = QStringLiteral("cancelada");
} // namespace StatusVenda

// One row of `vendas`; cliente_nome and devolvida are filled only by the lists
// (getVendasPorPeriodo, buscarVendas).
struct Venda {
    qint64 id = 0;
    qint64 caixa_id = 0;
    qint64 abertura_id = 0;
    std::optional<qint64> cliente_id;
    Cents subtotal = 0;
    Cents desconto_total = 0;
    Cents total_final = 0;
    QString data_hora;
    QString status;
    std::optional<QString> operador;
    std::optional<Cents> valor_recebido;
    std::optional<QString> cliente_nome;
    bool devolvida = false; // every unit sold came back
};

// A sale's status as the screens and exports name it: "Concluída", "Cancelada", or
// "Devolvida" for a completed sale every unit of which came back; an unknown code as
// stored.
inline QString rotuloStatusVenda(const Venda &v)
{
    if (v.status == StatusVenda::cancelada)
        return QStringLiteral("Cancelada");
    if (v.status != StatusVenda::concluida)
        return v.status;
    return v.devolvida ? QStringLiteral("Devolvida") : QStringLiteral("Concluída");
}

// One row of `itens_venda`.
struct ItemVenda {
    qint64 id = 0;
    qint64 venda_id = 0;
    qint64 produto_id = 0;
    qint64 quantidade = 0;
    Cents preco_unitario = 0;
    Cents desconto_item = 0;
    Cents subtotal = 0;
};

// One row of `pagamentos_venda`.
struct PagamentoVenda {
    qint64 id = 0;
    qint64 venda_id = 0;
    QString forma_pagamento;
    Cents valor = 0;
    int parcelas = 1;
};

struct ItemVendaComNome {
    QString nome;
    qint64 quantidade = 0;
    Cents preco_unitario = 0;
    Cents subtotal = 0;
};

struct TotalPorFormaPagamento {
    QString forma_pagamento;
    Cents total = 0;
};

// One cart line as the sale service takes it: the product snapshot, the quantity and
// everything taken off the line (its promotion and its manual discount).
struct ItemCarrinhoVenda {
    Produto produto;
    qint64 quantidade = 0;
    Cents desconto = 0;
};

} // namespace pdv
