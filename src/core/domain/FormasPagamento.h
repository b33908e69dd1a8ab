#pragma once

#include <QtCore/QString>

#include <array>
#include <optional>

namespace pdv {

// A payment method: stored code, sale-screen label and its key in the payment step.
struct FormaPagamento {
    QString id;
    QString label;
    QString atalho;
};

// The four methods in their fixed order.
extern const std::array<FormaPagamento, 4> FORMAS_PAGAMENTO;

// Position of a method code in FORMAS_PAGAMENTO; nothing for an unknown code.
std::optional<qsizetype> indiceFormaPagamento(const QString &id);

} // namespace pdv
