#include "core/domain/QuantidadeVezesCodigo.h"

#include "core/Failure.h"
#include "core/domain/LimitesVenda.h"

#include <QtCore/QRegularExpression>

namespace pdv {

std::optional<QuantidadeVezesCodigo> separarQuantidadeVezesCodigo(const QString &texto)
{
    const QString t = texto.trimmed();
    // Blanks are any Unicode space, and no part holds a control or invisible character (NUL,
    // zero-width space): such a code is no code, like one with a blank inside.
    static const QRegularExpression kAsterisco(
        QStringLiteral("\\A([0-9+-][^\\s*\\p{C}]*)\\s*\\*\\s*([^\\s\\p{C}]+)\\z"),
        QRegularExpression::UseUnicodePropertiesOption);
    // "x" is a letter of many product names ("foto 3x4", "envelope 10x15"): with it the
    // code must be a barcode.
    static const QRegularExpression kVezes(QStringLiteral("\\A([+-]?[0-9]+)[xX]([0-9]{8,})\\z"));
    for (const QRegularExpression *forma : {&kAsterisco, &kVezes}) {
        const QRegularExpressionMatch m = forma->match(t);
        if (m.hasMatch())
            return QuantidadeVezesCodigo{m.captured(1), m.captured(2)};
    }
    return std::nullopt;
}

qint64 lerQuantidadeVezesCodigo(const QString &quantidadeTexto)
{
    static const QRegularExpression kInteiro(QStringLiteral("\\A([+-]?)([0-9]+)\\z"));
    const QRegularExpressionMatch m = kInteiro.match(quantidadeTexto.trimmed());
    if (!m.hasMatch())
        throw RuleError(QStringLiteral("Quantidade inválida: use um número inteiro, como em 3*código."));
    bool ok = false;
    const qint64 valor = m.captured(2).toLongLong(&ok);
    if (m.captured(1) == u"-" || (ok && valor == 0))
        throw RuleError(QStringLiteral("A quantidade deve ser maior que zero."));
    if (!ok || valor > QUANTIDADE_MAXIMA_VENDA)
        throw RuleError(QStringLiteral("Quantidade grande demais."));
    return valor;
}

} // namespace pdv
