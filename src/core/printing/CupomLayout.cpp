/*
 * Lays out sale receipts, return receipts and store credit slips as a sequence of EscPosBuilder
 * calls. For a sale, renderCupom does the layout for both the printed bytes and the on-screen
 * preview, so a change there reaches both; the other two documents are only built as bytes.
 * Alignment and bold are modes of the builder that stay on until changed, so each block must
 * switch back what it turned on. Amounts are integer cents until formatReais turns them into text.
 */
#include "core/printing/CupomLayout.h"

#include "core/domain/Devolucao.h"
#include "core/text/ContaCents.h"

#include "core/text/DateText.h"
#include "core/text/MoneyText.h"

#include <algorithm>

namespace pdv {

namespace {

// Prints in whatever alignment the caller has set, and leaves out the line of any empty field.
void cabecalhoLoja(EscPosBuilder &b, const CabecalhoLoja &loja)
{
    if (!loja.nome.isEmpty())
        b.line(loja.nome);
    if (!loja.cnpj.isEmpty())
        b.line(QStringLiteral("CNPJ: ") + loja.cnpj);
    if (!loja.endereco.isEmpty())
        b.line(loja.endereco);
    if (!loja.telefone.isEmpty())
        b.line(QStringLiteral("Tel: ") + loja.telefone);
}

// The head of a printed document: the store, its title, "not a fiscal document" and, when
// there are two copies, which one this is. Left aligned after it.
void cabecalhoDocumento(EscPosBuilder &b, const CabecalhoLoja &loja, const QString &titulo, ViaCupom via)
{
    b.align(Alinhamento::Centro);
    cabecalhoLoja(b, loja);
    b.feed();
    b.bold(true).line(titulo).bold(false);
    b.line(QStringLiteral("(documento nao fiscal)"));
    if (via != ViaCupom::Nenhuma) {
        b.bold(true)
            .line(via == ViaCupom::Cliente ? QStringLiteral("VIA DO CLIENTE") : QStringLiteral("VIA DA LOJA"))
            .bold(false);
    }
    b.align(Alinhamento::Esquerda);
}

void blocoFidelidade(EscPosBuilder &b, const CupomFidelidade &f)
{
    b.divider();
    b.align(Alinhamento::Centro);
    b.bold(true).line(QStringLiteral("CLUBE DE FIDELIDADE")).bold(false);
    b.line(f.clienteNome);
    // After a redemption the count below already belongs to the new round.
    if (f.resgatouNestaVenda) {
        b.line(QStringLiteral("Premio resgatado nesta compra!"));
        b.line(QStringLiteral("Nova contagem iniciada."));
    }
    // Any type other than "selos" is counted in purchases.
    const QString unidade = f.tipo == u"selos" ? QStringLiteral("selo(s)") : QStringLiteral("compra(s)");
    b.bold(true).line(QStringLiteral("%1 de %2 %3").arg(f.atual).arg(f.meta).arg(unidade)).bold(false);
    // Three outcomes: eligible and not redeemed now invites to redeem; not eligible tells how many
    // are missing; eligible but redeemed in this sale prints neither. With a goal of 10 and a
    // count of 7 it says 3 are missing, and a count above the goal shows 0 rather than a negative
    // number. If the subtraction has no result, the line is left out.
    if (f.elegivel && !f.resgatouNestaVenda)
        b.line(QStringLiteral("Voce ja pode resgatar seu premio!"));
    else if (const std::optional<qint64> faltam = diferencaCents(f.meta, f.atual); !f.elegivel && faltam)
        b.line(QStringLiteral("Faltam %1 para o premio!").arg(std::max<qint64>(0, *faltam)));
    b.align(Alinhamento::Esquerda);
}

// Writes the whole receipt after the printer reset, which is left to the caller. With `simples`
// the items, subtotal and discount are skipped, but total and payments still print.
void renderCupom(EscPosBuilder &b, const CupomData &d, ViaCupom via, bool simples)
{
    const CupomVenda &v = d.venda;

    cabecalhoDocumento(b, d.loja, QStringLiteral("CUPOM DE VENDA"), via);
    b.divider();
    b.cols(QStringLiteral("Venda #%1").arg(v.id), formatDataHora(v.data_hora));
    b.divider();

    if (!simples) {
        for (const CupomItem &item : d.itens) {
            b.line(item.nome);
            b.cols(QStringLiteral("  %1 x %2").arg(item.quantidade).arg(formatReais(item.preco_unitario)),
                   formatReais(item.subtotal));
        }
        b.divider();
        // Without a discount the subtotal would only repeat the total, so both lines appear
        // together or not at all.
        if (v.desconto_total > 0) {
            b.cols(QStringLiteral("Subtotal"), formatReais(v.subtotal));
            b.cols(QStringLiteral("Desconto"), QLatin1Char('-') + formatReais(v.desconto_total));
        }
    }
    b.bold(true).cols(QStringLiteral("TOTAL"), formatReais(v.total_final)).bold(false);
    // The customer's receipt carries the sale's number as a barcode, scanned to find the
    // sale for an exchange or a return.
    if (via != ViaCupom::Loja && v.id > 0) {
        // An unlabelled copy gets the barcode too; only the store copy goes without. The test sale
        // has number 0 and so prints none.
        b.align(Alinhamento::Centro);
        b.barcode128(QByteArray::number(v.id));
        b.align(Alinhamento::Esquerda);
    }

    b.divider();
    b.line(QStringLiteral("Pagamento:"));
    for (const CupomPagamento &p : d.pagamentos) {
        b.cols(QStringLiteral("  ") + labelCupomPagamento(p.forma_pagamento, p.parcelas), formatReais(p.valor));
        // What each instalment charges, a line per amount: the card's cents over go on the first.
        if (p.parcelas > 1 && formaDeCodigo(p.forma_pagamento) == FormaPagamento::CartaoCredito) {
            // One group per line: passing a single group to textoParcelas keeps different
            // instalment amounts on separate lines.
            for (const GrupoParcelas &g : parcelarCredito(p.valor, p.parcelas))
                b.line(QStringLiteral("    ") + textoParcelas({g}, &formatReais));
        }
    }
    // Present only when money received was recorded; without it neither the received amount nor
    // the change is printed.
    if (v.valor_recebido) {
        b.cols(QStringLiteral("  Dinheiro recebido"), formatReais(*v.valor_recebido));
        // Figures written by hand may not subtract within 64 bits: shown as such, never wrapped.
        const std::optional<Cents> troco = v.troco ? v.troco : diferencaCents(*v.valor_recebido, devidoAlemDosVales(d));
        // The stored change wins, and only when it is absent is it worked out. With 5000 received,
        // a total of 3000 and a store credit of 1000, 2000 was due and the change is 3000 cents.
        b.cols(QStringLiteral("  Troco"), troco ? formatReais(*troco) : QStringLiteral("valor invalido"));
    }

    if (via != ViaCupom::Loja && !d.qrPix.isEmpty()) {
        b.feed();
        b.align(Alinhamento::Centro);
        b.line(QStringLiteral("PIX - QR Code desta venda"));
        b.qrCode(d.qrPix.toLatin1());
        b.feed();
        b.align(Alinhamento::Esquerda);
    }

    // As with the barcode and the PIX code, the loyalty block stays off the store copy only.
    if (via != ViaCupom::Loja && d.fidelidade)
        blocoFidelidade(b, *d.fidelidade);

    b.feed();
    b.align(Alinhamento::Centro);
    if (!d.loja.rodape.isEmpty())
        b.line(d.loja.rodape);
    // Blank lines move the last text past the cutter, which sits above the print head.
    b.feed(3);
    b.cut();
}

} // namespace

Cents devidoAlemDosVales(const CupomData &d)
{
    // Becomes empty once a subtraction fails and then stays empty, which makes the final value_or
    // fall back to the full total. For a total of 10000 with store credits of 3000 and 2000 the
    // result is 5000; other payment forms do not change it.
    std::optional<Cents> devido = d.venda.total_final;
    for (const CupomPagamento &p : d.pagamentos) {
        if (devido && formaDeCodigo(p.forma_pagamento) == FormaPagamento::ValeTroca)
            devido = diferencaCents(*devido, p.valor);
    }
    return devido.value_or(d.venda.total_final);
}

QByteArray buildDevolucaoBytes(const CupomDevolucao &d, int width, ViaCupom via, bool compact)
{
    EscPosBuilder b(width, compact);
    b.init();
    cabecalhoDocumento(b, d.loja, QStringLiteral("COMPROVANTE DE DEVOLUCAO"), via);
    b.divider();
    b.cols(QStringLiteral("Devolucao #%1").arg(d.id), formatDataHora(d.data_hora));
    b.line(QStringLiteral("Venda #%1").arg(d.venda_id));
    b.divider();
    for (const CupomDevolucaoItem &item : d.itens) {
        b.line(item.nome);
        b.cols(QStringLiteral("  %1 un. devolvida(s)").arg(item.quantidade), formatReais(item.valor));
    }
    b.divider();
    b.bold(true).cols(QStringLiteral("VALOR DEVOLVIDO"), formatReais(d.valor_total)).bold(false);
    // An unknown refund code is printed as stored instead of stopping the receipt.
    const std::optional<FormaReembolso> forma = reembolsoDeCodigo(d.forma_reembolso);
    b.cols(QStringLiteral("Reembolso: ") + (forma ? dadosReembolso(*forma).label : d.forma_reembolso),
           formatReais(d.valor_reembolso));
    if (d.codigoVale)
        b.cols(QStringLiteral("Vale-troca"), *d.codigoVale);
    b.divider();
    b.line(QStringLiteral("Motivo: ") + d.motivo);
    if (!d.operador.isEmpty())
        b.line(QStringLiteral("Operador: ") + d.operador);
    // Only the copy labelled for the store has room for a signature; the underscore divider is the
    // line to sign on.
    if (via == ViaCupom::Loja) {
        b.feed(2);
        b.line(QStringLiteral("Assinatura do cliente:"));
        b.feed();
        b.divider(QLatin1Char('_'));
    }
    b.feed(3);
    b.cut();
    return b.build();
}

QByteArray buildValeTrocaBytes(const CupomValeTroca &v, int width, bool compact)
{
    EscPosBuilder b(width, compact);
    // Centring set here holds through the store header, title and barcode until the switch to the
    // left before the amounts.
    b.init().align(Alinhamento::Centro);
    cabecalhoLoja(b, v.loja);
    b.feed();
    b.bold(true).line(QStringLiteral("VALE-TROCA")).bold(false);
    b.line(QStringLiteral("(documento nao fiscal)"));
    b.feed();
    b.barcode128(v.codigo.toLatin1());
    b.bold(true).line(v.codigo).bold(false);
    b.align(Alinhamento::Esquerda).divider();
    b.bold(true).cols(QStringLiteral("Valor"), formatReais(v.valor)).bold(false);
    // A slip worth 5000 with 3000 left prints both figures; an unused one prints only the value.
    if (v.saldo != v.valor)
        b.bold(true).cols(QStringLiteral("Saldo"), formatReais(v.saldo)).bold(false);
    // A validity that is not an ISO date gives an invalid QDate, whose text is empty, so the label
    // prints with nothing beside it.
    b.cols(QStringLiteral("Valido ate"),
           QDate::fromString(v.validade, Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy")));
    b.cols(QStringLiteral("Emitido em"), formatDataHora(v.data_emissao));
    if (v.clienteNome)
        b.cols(QStringLiteral("Cliente"), *v.clienteNome);
    // Both numbers are needed for the sentence, so a slip with just one of them omits the origin.
    if (v.devolucao_id && v.venda_id)
        b.line(QStringLiteral("Devolucao #%1 da venda #%2").arg(*v.devolucao_id).arg(*v.venda_id));
    b.divider();
    b.align(Alinhamento::Centro);
    b.line(QStringLiteral("Use este vale como pagamento"));
    b.line(QStringLiteral("nesta loja ate a data acima."));
    if (!v.loja.rodape.isEmpty()) {
        b.feed();
        b.line(v.loja.rodape);
    }
    b.feed(3);
    b.cut();
    return b.build();
}

QByteArray buildCupomBytes(const CupomData &d, int width, ViaCupom via, bool simples, bool compact)
{
    EscPosBuilder b(width, compact);
    // Resets the printer first, so modes left over from an earlier document do not affect this
    // one.
    b.init();
    renderCupom(b, d, via, simples);
    return b.build();
}

QList<PreviewLine> buildCupomPreview(const CupomData &d, int width, ViaCupom via, bool simples)
{
    // No init() here, as there is no printer to reset; the compact setting is not passed either.
    EscPosBuilder b(width);
    renderCupom(b, d, via, simples);
    return b.getPreview();
}

CupomData sampleCupomData(const CabecalhoLoja &loja, const QDateTime &agora)
{
    CupomData d;
    // Zero keeps the test print from carrying a barcode that could be scanned as a sale.
    d.venda.id = 0;
    d.venda.data_hora = formatDbTimestamp(agora);
    // These figures must agree with the items and payment below: 2000 + 1500 = 3500, less 500 is
    // 3000, paid in full by PIX. The discount is there so that the subtotal and discount lines get
    // printed too.
    d.venda.subtotal = 3500;
    d.venda.desconto_total = 500;
    d.venda.total_final = 3000;
    d.itens = {
        {QStringLiteral("Brinco Argola Dourado"), 1, 2000, 2000},
        {QStringLiteral("Colar Coração Prata"), 1, 1500, 1500},
    };
    d.pagamentos = {{QStringLiteral("pix"), 3000}};
    d.loja = loja;
    return d;
}

} // namespace pdv
