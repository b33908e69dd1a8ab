#include "core/printing/Cp850.h"

#include <QtCore/QString>

#include <algorithm>
#include <array>
#include <utility>

namespace pdv {

namespace {

// The accented characters the receipts need, with their byte in code page 850,
// sorted by code point.
constexpr std::array<std::pair<char32_t, unsigned char>, 50> kTabela{{
    {0x00AA, 0xA6}, {0x00BA, 0xA7}, {0x00C0, 0xB7}, {0x00C1, 0xB5}, {0x00C2, 0xB6}, {0x00C3, 0xC7}, {0x00C7, 0x80},
    {0x00C8, 0xD4}, {0x00C9, 0x90}, {0x00CA, 0xD2}, {0x00CB, 0xD3}, {0x00CC, 0xDE}, {0x00CD, 0xD6}, {0x00CE, 0xD7},
    {0x00CF, 0xD8}, {0x00D1, 0xA5}, {0x00D2, 0xE3}, {0x00D3, 0xE0}, {0x00D4, 0xE2}, {0x00D5, 0xE5}, {0x00D9, 0xEB},
    {0x00DA, 0xE9}, {0x00DB, 0xEA}, {0x00DC, 0x9A}, {0x00DF, 0xE1}, {0x00E0, 0x85}, {0x00E1, 0xA0}, {0x00E2, 0x83},
    {0x00E3, 0xC6}, {0x00E4, 0x84}, {0x00E7, 0x87}, {0x00E8, 0x8A}, {0x00E9, 0x82}, {0x00EA, 0x88}, {0x00EB, 0x89},
    {0x00EC, 0x8D}, {0x00ED, 0xA1}, {0x00EE, 0x8C}, {0x00EF, 0x8B}, {0x00F1, 0xA4}, {0x00F2, 0x95}, {0x00F3, 0xA2},
    {0x00F4, 0x93}, {0x00F5, 0xE4}, {0x00F6, 0x94}, {0x00F9, 0x97}, {0x00FA, 0xA3}, {0x00FB, 0x96}, {0x00FC, 0x81},
    {0x00FF, 0x98},
}};

static_assert(std::is_sorted(kTabela.begin(), kTabela.end()));

bool ehMarcaCombinante(char32_t c)
{
    return c >= 0x0300 && c <= 0x036F;
}

} // namespace

char encodeCp850(char32_t codePoint)
{
    // Text never carries printer commands: a control character typed or imported into a
    // name (ESC p opens the drawer, GS V cuts, ESC @ resets) prints as a space.
    if (codePoint < 0x20 || codePoint == 0x7F)
        return ' ';
    if (codePoint < 0x80)
        return char(codePoint);

    const auto it = std::lower_bound(kTabela.begin(), kTabela.end(), codePoint,
                                     [](const auto &par, char32_t c) { return par.first < c; });
    if (it != kTabela.end() && it->first == codePoint)
        return char(it->second);

    // Other letters lose their accents: the base letter is printed when it is ASCII.
    const char32_t umCaractere[] = {codePoint};
    const QString decomposto = QString::fromUcs4(umCaractere, 1).normalized(QString::NormalizationForm_D);
    for (const uint c : decomposto.toUcs4()) {
        if (ehMarcaCombinante(c))
            continue;
        return c < 0x80 ? char(c) : '?';
    }
    return '?';
}

QByteArray encodeCp850(QStringView texto)
{
    QByteArray bytes;
    bytes.reserve(texto.size());
    for (const uint c : texto.toUcs4())
        bytes.append(encodeCp850(c));
    return bytes;
}

} // namespace pdv
