#pragma once

#include "core/domain/FormasPagamento.h"

#include <QtCore/QString>

namespace pdv::ui {

class MoneyField;

// The symbol shown beside a payment method in the payment dialog.
QString simboloPagamento(FormaPagamento forma);

// The sale screen's own looks: chosen options (modes, payment method) highlighted, a
// disabled main button greyed out.
QString estiloVenda();

// An amount field is highlighted while its amount is above zero.
void marcarPreenchido(MoneyField *campo);

} // namespace pdv::ui
