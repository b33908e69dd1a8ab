// Date keys: a key that reads is a real day written back the same, and a range of two keys
// is two UTC timestamps of 19 characters in order, as the stored ones compare as text.
#include "FuzzSupport.h"

#include "core/text/DateText.h"

#include <QtCore/QTimeZone>

using namespace pdv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool fuso = [] {
        qputenv("TZ", "America/Sao_Paulo");
        return true;
    }();
    (void)fuso;
    fuzz::Bytes bytes(data, size);
    const QString de = bytes.texto();
    const QString ate = bytes.texto();
    for (const QString &chave : {de, ate}) {
        const std::optional<QDateTime> dia = parseDateKey(chave);
        if (dia)
            PDV_FUZZ_CHECK(dateKey(dia->date()) == chave && dia->isValid(), chave);
    }
    const std::optional<IntervaloUtc> intervalo = dateRangeToUtc(de, ate);
    PDV_FUZZ_CHECK(intervalo.has_value() == (parseDateKey(de) && parseDateKey(ate)), de + u' ' + ate);
    if (intervalo) {
        PDV_FUZZ_CHECK(intervalo->inicio.size() == 19 && intervalo->fim.size() == 19,
                       intervalo->inicio + u' ' + intervalo->fim);
        if (parseDateKey(de)->date() <= parseDateKey(ate)->date())
            PDV_FUZZ_CHECK(intervalo->inicio < intervalo->fim, intervalo->inicio + u' ' + intervalo->fim);
    }
    return 0;
}
