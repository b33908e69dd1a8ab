/*
 * Turns raw fuzzer bytes into integers and texts, and ends the run when a property fails. The
 * readers of Bytes share one cursor that only moves forward, so the order of calls decides which
 * byte feeds which value.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <limits>

namespace pdv::fuzz {

void falha(const char *propriedade, const QString &detalhe)
{
    std::fprintf(stderr, "property broken: %s\n%s\n", propriedade, detalhe.toUtf8().constData());
    std::abort();
}

quint8 Bytes::byte()
{
    return m_pos < m_size ? m_data[m_pos++] : 0;
}

qint64 Bytes::inteiro()
{
    const quint8 forma = byte();
    switch (forma % 8) {
    case 0:
        return byte();
    case 1:
        return -qint64(byte());
    case 2:
        return std::numeric_limits<qint64>::max() - byte();
    case 3:
        return std::numeric_limits<qint64>::min() + byte();
    default: {
        quint64 v = 0;
        // Here the remainder is 4 to 7, so five to eight bytes are read, high byte first; eight
        // fill the 64 bits exactly.
        const int n = 1 + forma % 8;
        for (int i = 0; i < n; ++i)
            v = (v << 8) | byte();
        return qint64(v);
    }
    }
}

QString Bytes::texto()
{
    const size_t inicio = m_pos;
    while (m_pos < m_size && m_data[m_pos] != 0)
        ++m_pos;
    const QString t = QString::fromUtf8(reinterpret_cast<const char *>(m_data + inicio), qsizetype(m_pos - inicio));
    // Without this step the next call would stop at the same NUL and return an empty text.
    if (m_pos < m_size)
        ++m_pos; // the NUL
    return t;
}

QByteArray Bytes::resto()
{
    const QByteArray r(reinterpret_cast<const char *>(m_data + m_pos), qsizetype(m_size - m_pos));
    m_pos = m_size;
    return r;
}

QString textoDe(const uint8_t *data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}

} // namespace pdv::fuzz
