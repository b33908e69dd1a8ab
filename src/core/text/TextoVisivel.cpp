/*
 * Replaces control and format characters with hexadecimal escapes padded to two or four digits, so
 * U+0007 becomes \x07; other characters pass through unchanged.
 */
#include "core/text/TextoVisivel.h"

namespace pdv {

QString textoVisivel(const QString &texto, bool manterQuebras)
{
    QString visivel;
    visivel.reserve(texto.size());
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        // Both are control characters themselves, so they must be let through before the category
        // test.
        if (manterQuebras && (u == u'\n' || u == u'\t')) {
            visivel.append(c);
            continue;
        }
        const QChar::Category categoria = c.category();
        if (categoria != QChar::Other_Control && categoria != QChar::Other_Format) {
            visivel.append(c);
            continue;
        }
        const bool curto = u < 0x100;
        visivel += (curto ? QStringLiteral("\\x") : QStringLiteral("\\u")) +
                   QString::number(u, 16).toUpper().rightJustified(curto ? 2 : 4, u'0');
    }
    return visivel;
}

} // namespace pdv
