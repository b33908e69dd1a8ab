/*
 * Builds a sale's PIX charge and, for the receipt, rebuilds it from the stored payments.
 */
#include "core/services/CobrancaPixVenda.h"

#include "core/Failure.h"
#include "core/text/ContaCents.h"

namespace pdv {

std::optional<QString> brCodeVenda(const LojaConfig &loja, Cents valorPix, std::optional<qint64> numeroVenda)
{
    if (valorPix <= 0)
        return std::nullopt;
    const std::optional<RecebedorPix> recebedor = recebedorPix(loja);
    if (!recebedor)
        return std::nullopt;
    return montarBrCode({*recebedor, valorPix, numeroVenda ? txidVenda(*numeroVenda) : QString()});
}

void anexarQrPix(CupomData &d, const LojaConfig &loja, const PrinterConfig &config)
{
    if (!config.printPixQr)
        return;
    // Stored payments summed with a check: a sum that does not fit prints no charge.
    std::optional<Cents> valorPix = 0;
    // The total turns null when a sum does not fit and stays null, as later payments are then
    // skipped. PIX 1000 plus PIX 500 gives 1500; a cash payment adds nothing.
    for (const CupomPagamento &p : d.pagamentos) {
        if (valorPix && formaDeCodigo(p.forma_pagamento) == FormaPagamento::Pix)
            valorPix = somaCents(*valorPix, p.valor);
    }
    if (!valorPix) {
        d.qrPix.clear();
        return;
    }
    try {
        // Without a PIX payment the sum is still 0, which brCodeVenda answers with nothing, so
        // qrPix ends empty.
        d.qrPix = brCodeVenda(loja, *valorPix, d.venda.id).value_or(QString());
    } catch (const RuleError &) {
        d.qrPix.clear();
    }
}

} // namespace pdv
