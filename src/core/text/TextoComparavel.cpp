/*
 * Decomposition splits an accented letter into its base and combining marks, so dropping the marks
 * leaves the plain letter for comparison.
 */
#include "core/text/TextoComparavel.h"

namespace pdv {

QString textoComparavel(const QString &texto)
{
    const QString decomposto = texto.trimmed().toLower().normalized(QString::NormalizationForm_D);
    QString semAcentos;
    semAcentos.reserve(decomposto.size());
    for (const QChar c : decomposto) {
        if (c.unicode() < 0x0300 || c.unicode() > 0x036F)
            semAcentos.append(c);
    }
    return semAcentos.simplified();
}

} // namespace pdv
