#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstddef>
#include <cstdint>

namespace pdv::fuzz {

// Ends the run as a crash, so libFuzzer keeps the input that broke a property.
[[noreturn]] void falha(const char *propriedade, const QString &detalhe = {});

#define PDV_FUZZ_CHECK(condicao, detalhe)                                                                             \
    do {                                                                                                               \
        if (!(condicao))                                                                                               \
            ::pdv::fuzz::falha(#condicao, (detalhe));                                                                  \
    } while (false)

// The fuzzer's bytes taken piece by piece; past the end every piece is empty or zero.
class Bytes {
public:
    Bytes(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}

    bool vazio() const { return m_pos >= m_size; }
    quint8 byte();
    bool sim() { return byte() & 1; }
    // Any 64-bit integer, most often a small one (the first byte picks the size).
    qint64 inteiro();
    // A text up to the next NUL byte, read as UTF-8 (invalid bytes become U+FFFD).
    QString texto();
    QByteArray resto();

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// The whole input as UTF-8 text.
QString textoDe(const uint8_t *data, size_t size);

} // namespace pdv::fuzz
