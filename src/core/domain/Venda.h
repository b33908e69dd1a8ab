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

// One row of `vendas`; cliente_nome is filled only by getVendasPorPeriodo.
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
};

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
