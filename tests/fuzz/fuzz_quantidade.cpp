// "3*código" in the sale search: a text that has the form gives a code without blanks or
// invisible characters, and its quantity reads as 1 to the sale limit or is refused.
#include "FuzzSupport.h"

#include "core/Failure.h"
#include "core/domain/LimitesVenda.h"
#include "core/domain/QuantidadeVezesCodigo.h"

using namespace pdv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString texto = fuzz::textoDe(data, size);
    const std::optional<QuantidadeVezesCodigo> forma = separarQuantidadeVezesCodigo(texto);
    if (!forma)
        return 0;
    PDV_FUZZ_CHECK(!forma->codigo.isEmpty(), texto);
    for (const QChar c : forma->codigo) {
        PDV_FUZZ_CHECK(!c.isSpace() && c.category() != QChar::Other_Control && c.category() != QChar::Other_Format &&
                           c != QChar(0),
                       texto);
    }
    try {
        const qint64 q = lerQuantidadeVezesCodigo(forma->quantidadeTexto);
        PDV_FUZZ_CHECK(q >= 1 && q <= QUANTIDADE_MAXIMA_VENDA, texto);
    } catch (const RuleError &) {
    }
    return 0;
}
