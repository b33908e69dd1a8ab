#pragma once

#include "core/printing/CupomData.h"
#include "core/printing/EscPosBuilder.h"

#include <QtCore/QDateTime>

namespace pdv {

// The sale receipt ("CUPOM DE VENDA"): complete, or, for a simple store copy, without
// item lines, subtotal and discount.
// The cash part of a sale's payments, which the change is worked out from (a store credit or
// a card may pay the rest); the total for a record with no cash part or one that does not add up.
Cents pagoEmDinheiro(const CupomData &d);

QByteArray buildCupomBytes(const CupomData &d, int width, ViaCupom via, bool simples = false, bool compact = false);
QList<PreviewLine> buildCupomPreview(const CupomData &d, int width, ViaCupom via, bool simples = false);

// A return's receipt, with the copy label as for a sale.
QByteArray buildDevolucaoBytes(const CupomDevolucao &d, int width, ViaCupom via, bool compact = false);
// A store credit's slip: its code as text and CODE128 barcode, value (or the balance left
// when part of it was used), validity, store and customer.
QByteArray buildValeTrocaBytes(const CupomValeTroca &v, int width, bool compact = false);

// The fixed sale of the test print, dated `agora`, with the given store identity.
CupomData sampleCupomData(const CabecalhoLoja &loja, const QDateTime &agora = QDateTime::currentDateTimeUtc());

} // namespace pdv
