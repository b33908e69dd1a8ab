#pragma once

#include "core/printing/CupomData.h"
#include "core/printing/EscPosBuilder.h"

#include <QtCore/QDateTime>

namespace pdv {

// The sale receipt ("CUPOM DE VENDA"): complete, or, for a simple store copy, without
// item lines, subtotal and discount.
// What the money handed over paid for, which the change is worked out from: the total less
// what store credits paid (the total itself when that does not subtract).
Cents devidoAlemDosVales(const CupomData &d);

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
