// The sale receipt from any stored figures and texts: it lays out without undefined
// arithmetic, and no text puts a control byte in it. Every byte below 0x20 (and 0x7F) is
// part of one of the builder's own commands or a line feed.
#include "FuzzSupport.h"

#include "core/printing/CupomLayout.h"

using namespace pdv;

namespace {

// Where the first byte outside the builder's commands that is a control byte sits, or -1.
qsizetype byteDeControle(const QByteArray &b)
{
    for (qsizetype i = 0; i < b.size();) {
        const auto c = static_cast<unsigned char>(b[i]);
        const auto em = [&](qsizetype j) { return j < b.size() ? static_cast<unsigned char>(b[j]) : 0xFF; };
        if (c == 0x1B && QByteArrayView("@").contains(char(em(i + 1)))) {
            i += 2;
        } else if (c == 0x1B && QByteArrayView("tMaE").contains(char(em(i + 1)))) {
            i += 3;
        } else if (c == 0x1B && em(i + 1) == 'p') {
            i += 5;
        } else if (c == 0x1D && em(i + 1) == '!') {
            i += 3;
        } else if (c == 0x1D && em(i + 1) == 'V') {
            i += 4;
        } else if (c == 0x1D && QByteArrayView("hwHf").contains(char(em(i + 1)))) {
            i += 3; // the barcode's height, bar width, text position and font
        } else if (c == 0x1D && em(i + 1) == 'k' && em(i + 2) == 73 && i + 3 < b.size()) {
            i += 4 + em(i + 3); // a CODE128 barcode and its data
        } else if (c == 0x1D && em(i + 1) == '(' && em(i + 2) == 'k' && i + 4 < b.size()) {
            i += 5 + em(i + 3) + 256 * em(i + 4);
        } else if (c == 0x0A || (c >= 0x20 && c != 0x7F)) {
            ++i;
        } else {
            return i;
        }
    }
    return -1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Bytes bytes(data, size);
    CupomData d;
    d.loja.nome = bytes.texto();
    d.loja.cnpj = bytes.texto();
    d.loja.endereco = bytes.texto();
    d.loja.telefone = bytes.texto();
    d.loja.rodape = bytes.texto();
    d.venda.id = bytes.inteiro();
    d.venda.data_hora = bytes.texto();
    d.venda.subtotal = bytes.inteiro();
    d.venda.desconto_total = bytes.inteiro();
    d.venda.total_final = bytes.inteiro();
    if (bytes.sim())
        d.venda.valor_recebido = bytes.inteiro();
    for (int n = bytes.byte() % 4; n > 0; --n)
        d.itens.push_back({bytes.texto(), bytes.inteiro(), bytes.inteiro(), bytes.inteiro()});
    for (int n = bytes.byte() % 4; n > 0; --n)
        d.pagamentos.push_back({bytes.texto(), bytes.inteiro()});
    if (bytes.sim())
        d.fidelidade = CupomFidelidade{bytes.texto(), bytes.texto(), bytes.inteiro(), bytes.inteiro(), bytes.sim(),
                                       bytes.sim()};
    if (bytes.sim())
        d.qrPix = bytes.texto();
    const int larguras[] = {32, 42, 48};
    const int largura = larguras[bytes.byte() % 3];
    const ViaCupom vias[] = {ViaCupom::Nenhuma, ViaCupom::Cliente, ViaCupom::Loja};
    const ViaCupom via = vias[bytes.byte() % 3];
    const bool simples = bytes.sim();
    const QByteArray cupom = buildCupomBytes(d, largura, via, simples, bytes.sim());
    const qsizetype onde = byteDeControle(cupom);
    PDV_FUZZ_CHECK(onde < 0, QString::fromLatin1(cupom.mid(std::max<qsizetype>(0, onde - 20), 40).toHex(' ')));
    buildCupomPreview(d, largura, via, simples);
    return 0;
}
