#include "core/services/CobrancaPixVenda.h"

#include "core/Failure.h"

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
    Cents valorPix = 0;
    for (const CupomPagamento &p : d.pagamentos) {
        if (formaDeCodigo(p.forma_pagamento) == FormaPagamento::Pix)
            valorPix += p.valor;
    }
    try {
        d.qrPix = brCodeVenda(loja, valorPix, d.venda.id).value_or(QString());
    } catch (const RuleError &) {
        d.qrPix.clear();
    }
}

} // namespace pdv
