#pragma once

#include "core/Money.h"
#include "core/domain/VendaInput.h"

#include <QtCore/QString>

#include <optional>
#include <vector>

namespace pdv {

// Single payment in cash: the amount received (parseMoeda of the text, 0 when it does
// not read) against the total to pay.
struct StatusPagamentoUnico {
    Cents recebido = 0;
    bool suficiente = false; // recebido >= total
    Cents falta = 0;         // "Valor insuficiente": total − recebido
    Cents troco = 0;         // "Troco": recebido − total
};

StatusPagamentoUnico statusPagamentoUnico(const QString &recebidoTexto, Cents total);

// Whether the single-payment step can confirm: a method chosen and, for cash, enough received.
bool podeConfirmarPagamentoUnico(const std::optional<QString> &forma, const QString &recebidoTexto, Cents total);

// One entry of the split payment, as typed.
struct EntradaPagamento {
    QString forma_pagamento;
    QString valorTexto;
};

struct StatusPagamentoDividido {
    Cents pago = 0;
    Cents restante = 0;  // total − pago
    QString rotulo;      // "Falta pagar", "Passou do total" or "Valor completo"
    Cents valor = 0;     // |restante|
    bool podeConfirmar = false;
};

StatusPagamentoDividido statusPagamentoDividido(const std::vector<EntradaPagamento> &entradas, Cents total);

// The payments to record and the amount received in cash (single cash payment only).
struct PagamentoConfirmado {
    std::vector<PagamentoInput> pagamentos;
    std::optional<Cents> valorRecebido;
};

// Split: the amounts above 0, by method in the table's order, entries in typed order.
// Refusals are AvisoCheckout titled "Pagamento dividido".
PagamentoConfirmado confirmarPagamentoDividido(const std::vector<EntradaPagamento> &entradas, Cents total);

// A store credit scanned at the payment step: its code as stored and its balance as read.
struct ValeAplicado {
    QString codigo;
    Cents saldo = 0;
};

// What the scanned credits pay, in the order scanned: each up to its balance and never
// past the total (a credit that finds nothing left to pay adds no payment). The rest is
// paid by the other methods.
struct UsoVales {
    std::vector<PagamentoInput> pagamentos;
    Cents restante = 0;
};

UsoVales usarVales(const std::vector<ValeAplicado> &vales, Cents total);

// Single: one payment of the whole total (cash records the total, not what was handed
// over). Refusals are AvisoCheckout ("Pagamento", "Pagamento em dinheiro").
PagamentoConfirmado confirmarPagamentoUnico(const std::optional<QString> &forma, const QString &recebidoTexto,
                                            Cents total);

} // namespace pdv
