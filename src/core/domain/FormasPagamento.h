#pragma once

#include "core/Money.h"

#include <QtCore/QString>

#include <array>
#include <optional>
#include <vector>

namespace pdv {

// The payment methods: the four of the payment step's buttons and the store credit
// (vale-troca), taken by its code. Records keep the stored code as text (the column has
// no CHECK list, and an unknown code must round-trip and print unchanged); code that acts
// on a method converts with formaDeCodigo and compares the enum.
enum class FormaPagamento { Dinheiro, CartaoDebito, CartaoCredito, Pix, ValeTroca };

// One method: stored code, sale-screen label, label on printed documents, key of the
// payment step.
struct DadosFormaPagamento {
    FormaPagamento forma;
    QString codigo;
    QString label;
    QString labelCupom;
    QString atalho;
};

// The four methods in their fixed order (the sale screen's buttons, the split payment).
extern const std::array<DadosFormaPagamento, 4> FORMAS_PAGAMENTO;
// The store credit: a payment that names a vale-troca's code, with its own key.
extern const DadosFormaPagamento FORMA_VALE_TROCA;

// A credit-card payment is split into 1 to 12 instalments; every other method is one.
inline constexpr int PARCELAS_MAXIMAS = 12;

// A credit card amount in instalments as the card machines split it: equal parts in
// cents, the cents left over on the first one. One group per amount, in order:
// R$ 309,80 in 3x is {1 of 103,28; 2 of 103,26}, R$ 309,81 in 3x is {3 of 103,27}.
struct GrupoParcelas {
    int quantidade = 1;
    Cents valor = 0;

    bool operator==(const GrupoParcelas &) const = default;
};
std::vector<GrupoParcelas> parcelarCredito(Cents valor, int parcelas);
// "3x de R$ 103,27", or "1x de R$ 103,28 + 2x de R$ 103,26" when the first takes the cents
// over; `formatar` writes the money (the screen's or the receipt's form).
QString textoParcelas(const std::vector<GrupoParcelas> &grupos, QString (*formatar)(Cents));

const DadosFormaPagamento &dadosForma(FormaPagamento forma);
// The receipt's words for a payment: its method's label, with the instalments of a credit
// card split in more than one ("Cartão Crédito 3x"); an unknown code as stored.
QString labelCupomPagamento(const QString &codigo, int parcelas = 1);
QString codigoForma(FormaPagamento forma);
// The method of a stored code, compared exactly ("Dinheiro" is no method); nothing for
// an unknown code.
std::optional<FormaPagamento> formaDeCodigo(const QString &codigo);

// Payment totals by method (a shift's reconciliation, the shift summary document).
struct TotaisPorForma {
    Cents dinheiro = 0;
    Cents pix = 0;
    Cents cartao_debito = 0;
    Cents cartao_credito = 0;
    Cents vale_troca = 0;

    // Adds to the method of a stored code; an unknown code counts nowhere.
    void somar(const QString &codigo, Cents valor);
};

// What credit cards took in one number of instalments (1 for a single payment), so the
// shift report reconciles with the card machine's.
struct CreditoPorParcelas {
    int parcelas = 1;
    Cents total = 0;
};

} // namespace pdv
