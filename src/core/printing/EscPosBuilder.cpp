#include "core/printing/EscPosBuilder.h"

#include "core/printing/Cp850.h"

#include <algorithm>

namespace pdv {

namespace {

constexpr char ESC = 0x1B;
constexpr char GS = 0x1D;
constexpr char LF = 0x0A;

// Texts go out in composed form, so a letter typed as base letter plus accent still
// prints as the accented letter of the code page and counts as one column.
QString composto(const QString &texto)
{
    return texto.normalized(QString::NormalizationForm_C);
}

// Columns are characters (code points): each one becomes one byte on the printer.
qsizetype contarCaracteres(const QString &texto)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (!(texto[i].isLowSurrogate() && i > 0 && texto[i - 1].isHighSurrogate()))
            ++n;
    }
    return n;
}

QString primeirosCaracteres(const QString &texto, qsizetype n)
{
    qsizetype i = 0;
    for (qsizetype contados = 0; i < texto.size() && contados < n; ++contados) {
        i += (texto[i].isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate()) ? 2 : 1;
    }
    return texto.left(i);
}

} // namespace

EscPosBuilder::EscPosBuilder(int width, bool compact) : m_width(std::max(0, width)), m_compact(compact)
{
}

EscPosBuilder &EscPosBuilder::raw(const QByteArray &bytes)
{
    m_bytes.append(bytes);
    return *this;
}

EscPosBuilder &EscPosBuilder::init()
{
    const char bytes[] = {ESC, '@', ESC, 't', 0x02, GS, '!', 0x00};
    m_bytes.append(bytes, sizeof bytes);
    return font(m_compact);
}

EscPosBuilder &EscPosBuilder::font(bool compact)
{
    const char bytes[] = {ESC, 'M', char(compact ? 1 : 0)};
    m_bytes.append(bytes, sizeof bytes);
    return *this;
}

EscPosBuilder &EscPosBuilder::align(Alinhamento alinhamento)
{
    const char n = alinhamento == Alinhamento::Centro ? 1 : alinhamento == Alinhamento::Direita ? 2 : 0;
    const char bytes[] = {ESC, 'a', n};
    m_bytes.append(bytes, sizeof bytes);
    m_curAlign = alinhamento;
    return *this;
}

EscPosBuilder &EscPosBuilder::bold(bool on)
{
    const char bytes[] = {ESC, 'E', char(on ? 1 : 0)};
    m_bytes.append(bytes, sizeof bytes);
    m_curBold = on;
    return *this;
}

EscPosBuilder &EscPosBuilder::text(const QString &texto)
{
    m_bytes.append(encodeCp850(composto(texto)));
    return *this;
}

EscPosBuilder &EscPosBuilder::line(const QString &texto)
{
    const QString linha = composto(texto);
    m_bytes.append(encodeCp850(linha));
    m_bytes.append(LF);
    m_preview.append({linha, m_curAlign, m_curBold, m_curDouble});
    return *this;
}

EscPosBuilder &EscPosBuilder::feed(int count)
{
    for (int i = 0; i < count; ++i) {
        m_bytes.append(LF);
        m_preview.append({QString(), m_curAlign, m_curBold, m_curDouble});
    }
    return *this;
}

EscPosBuilder &EscPosBuilder::divider(QChar c)
{
    return line(QString(m_width, c));
}

EscPosBuilder &EscPosBuilder::cols(const QString &left, const QString &right)
{
    const QString esquerda = composto(left);
    const QString direita = composto(right);
    const qsizetype larguraDireita = contarCaracteres(direita);
    const qsizetype gap = m_width - contarCaracteres(esquerda) - larguraDireita;
    if (gap >= 1)
        return line(esquerda + QString(gap, QLatin1Char(' ')) + direita);
    const qsizetype keep = std::max<qsizetype>(0, m_width - larguraDireita - 1);
    return line(primeirosCaracteres(esquerda, keep) + QLatin1Char(' ') + direita);
}

EscPosBuilder &EscPosBuilder::cut()
{
    const char bytes[] = {GS, 'V', 0x42, 0x00};
    m_bytes.append(bytes, sizeof bytes);
    return *this;
}

EscPosBuilder &EscPosBuilder::qrCode(const QByteArray &dados, int modulo)
{
    // GS ( k: choose model 2, set the module size, set error correction level M, store
    // the data in the symbol area, then print it. The store command's length counts the
    // data and its three function bytes, low byte first. Data beyond what the largest
    // symbol holds at level M (2331 bytes) prints no symbol: its length would not fit the
    // two length bytes, and the printer would read the rest of it as commands.
    constexpr qsizetype kMaximoQr = 2331;
    if (dados.size() > kMaximoQr)
        return *this;
    const qsizetype n = dados.size() + 3;
    const char bytes[] = {
        GS,
        '(',
        'k',
        0x04,
        0x00,
        0x31,
        0x41,
        0x32,
        0x00, // model 2
        GS,
        '(',
        'k',
        0x03,
        0x00,
        0x31,
        0x43,
        char(std::clamp(modulo, 1, 16)), // module size
        GS,
        '(',
        'k',
        0x03,
        0x00,
        0x31,
        0x45,
        0x31, // level M
        GS,
        '(',
        'k',
        char(n & 0xFF),
        char((n >> 8) & 0xFF),
        0x31,
        0x50,
        0x30, // store
    };
    m_bytes.append(bytes, sizeof bytes);
    m_bytes.append(dados);
    const char imprimir[] = {GS, '(', 'k', 0x03, 0x00, 0x31, 0x51, 0x30};
    m_bytes.append(imprimir, sizeof imprimir);
    return *this;
}

EscPosBuilder &EscPosBuilder::barcode128(const QByteArray &dados)
{
    constexpr qsizetype kMaximo = 200;
    if (dados.isEmpty() || dados.size() > kMaximo)
        return *this;
    for (const char c : dados) {
        if (c < 0x20 || c > 0x7E)
            return *this;
    }
    // Start, one symbol per character, check symbol (11 modules each) and the stop (13).
    const qsizetype modulos = 11 * (dados.size() + 2) + 13;
    const qsizetype pontos = m_width > 42 ? 576 : 384;
    const char largura = modulos * 2 <= pontos ? 2 : 1;
    // GS h: height 80 dots; GS w: bar width; GS H 2: the text below; GS f 0: its font A;
    // GS k 73 n: CODE128 of n bytes, "{B" choosing code set B.
    const char comandos[] = {GS, 'h', 80, GS, 'w', largura, GS, 'H', 2, GS, 'f', 0, GS, 'k', 73};
    m_bytes.append(comandos, sizeof comandos);
    m_bytes.append(char(dados.size() + 2));
    m_bytes.append("{B", 2);
    m_bytes.append(dados);
    m_bytes.append(LF);
    return *this;
}

EscPosBuilder &EscPosBuilder::drawerPulse()
{
    // ESC p m t1 t2: pin 2, on for 25 × 2 ms, off for 250 × 2 ms.
    const char bytes[] = {ESC, 'p', 0x00, 0x19, char(0xFA)};
    m_bytes.append(bytes, sizeof bytes);
    return *this;
}

} // namespace pdv
