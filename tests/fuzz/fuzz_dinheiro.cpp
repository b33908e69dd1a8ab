// Money as typed and as read from a spreadsheet: any text reads as an amount or as nothing,
// and every amount written by the program reads back as itself.
#include "FuzzSupport.h"

#include "core/text/MoneyText.h"

using namespace pdv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString texto = fuzz::textoDe(data, size);
    parseDecimalHundredths(texto);
    for (const auto &ler : {&parseMoeda, &lerReais}) {
        const std::optional<Cents> valor = ler(texto);
        if (!valor)
            continue;
        PDV_FUZZ_CHECK(*valor >= 0, texto);
        PDV_FUZZ_CHECK(parseMoeda(formatValorInput(*valor)) == valor, texto);
        PDV_FUZZ_CHECK(lerReais(formatReais(*valor)) == valor, formatReais(*valor));
        PDV_FUZZ_CHECK(lerReais(formatMoeda(*valor)) == valor, formatMoeda(*valor));
    }
    // Any stored figure prints.
    fuzz::Bytes bytes(data, size);
    const qint64 guardado = bytes.inteiro();
    formatReais(guardado);
    formatMoeda(guardado);
    formatValorInput(guardado);
    return 0;
}
