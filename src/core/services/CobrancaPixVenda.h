#pragma once

#include "core/Money.h"
#include "core/printing/CupomData.h"
#include "core/settings/LojaConfig.h"
#include "core/settings/PrinterConfig.h"

#include <optional>

namespace pdv {

// The BR Code ("copia e cola") of a sale's PIX part, with the sale's number as its
// transaction id (none when the number is not known). Nothing when the store has no PIX key or the amount is not above
// zero; RuleError when the receiver of the store identity does not read (the sentence to show).
std::optional<QString> brCodeVenda(const LojaConfig &loja, Cents valorPix, std::optional<qint64> numeroVenda);

// For the printed receipt: when the printer settings ask for it and the sale has a PIX
// part, the same charge the payment step showed goes into `qrPix`. A receiver that does
// not read prints no QR code (the sale is already recorded).
void anexarQrPix(CupomData &d, const LojaConfig &loja, const PrinterConfig &config);

} // namespace pdv
