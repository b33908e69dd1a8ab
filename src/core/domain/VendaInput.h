#pragma once

#include "core/Money.h"

#include <QtCore/QString>

#include <optional>
#include <vector>

namespace pdv {

struct ItemVendaInput {
    qint64 produto_id = 0;
    qint64 quantidade = 0;
    Cents preco_unitario = 0;
    Cents desconto_item = 0;
    Cents subtotal = 0;
};

struct PagamentoInput {
    QString forma_pagamento;
    Cents valor = 0;
    int parcelas = 1; // above 1 only for a credit card
    // The store credit paying this part, for "vale_troca" (as typed or scanned).
    std::optional<QString> codigoVale = std::nullopt;
};

struct ResgateInput {
    qint64 cliente_id = 0;
    QString tipo_plano;
    QString premio_tipo;
    qint64 premio_valor = 0;
    Cents desconto_aplicado = 0;
};

// Everything one sale writes, recorded by registrarVenda in one transaction.
struct VendaInput {
    qint64 caixa_id = 0;
    qint64 abertura_id = 0;
    std::optional<qint64> cliente_id;
    Cents subtotal = 0;
    Cents desconto_total = 0;
    Cents total_final = 0;
    std::optional<QString> operador;
    std::optional<Cents> valor_recebido;
    std::vector<ItemVendaInput> itens;
    std::vector<PagamentoInput> pagamentos;
    std::optional<ResgateInput> resgate;
};

} // namespace pdv
