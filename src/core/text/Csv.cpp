#include "core/text/Csv.h"

#include <QtCore/QRegularExpression>

#include "core/text/DateText.h"
#include "core/text/MoneyText.h"

namespace pdv {

namespace {

// A number as the exports write it ("-12,00", "3"): the spreadsheet reads it as a number.
bool ehNumero(const QString &texto)
{
    static const QRegularExpression numero(QStringLiteral("^-?\\d+(,\\d+)?$"));
    return numero.match(texto).hasMatch();
}

// The ="…" form formatCsvText writes to keep a barcode's leading zeros: a string constant,
// its own quotes doubled, nothing else inside.
bool ehTextoForcado(const QString &texto)
{
    if (texto.size() < 3 || !texto.startsWith(QStringLiteral("=\"")) || !texto.endsWith(u'"'))
        return false;
    const QString dentro = texto.mid(2, texto.size() - 3);
    return !QString(dentro).replace(QStringLiteral("\"\""), QString()).contains(u'"');
}

} // namespace

QString neutralizarFormula(const QString &texto)
{
    // A cell a spreadsheet would run as a formula starts with one of these; a leading
    // apostrophe makes it plain text (the product import reads it back without it). A text
    // that itself is apostrophes before one of them gets one more, so the import's reverse
    // step (one apostrophe off) gives it back whole.
    if (texto.isEmpty())
        return texto;
    if (!apostrofosAntesDeSinal(texto) &&
        (!sinalDeFormula(texto[0]) || ehNumero(texto) || ehTextoForcado(texto)))
        return texto;
    return QLatin1Char('\'') + texto;
}

bool sinalDeFormula(QChar c)
{
    return QStringView(u"=+-@\t\r").contains(c);
}

bool apostrofosAntesDeSinal(const QString &texto)
{
    qsizetype i = 0;
    while (i < texto.size() && texto[i] == u'\'')
        ++i;
    return i > 0 && i < texto.size() && sinalDeFormula(texto[i]);
}

QString escapeCsvCell(const CsvCell &valor)
{
    if (!valor)
        return QString();
    const QString texto = neutralizarFormula(*valor);
    const bool precisaAspas =
        texto.contains(u'"') || texto.contains(u';') || texto.contains(u'\r') || texto.contains(u'\n');
    if (!precisaAspas)
        return texto;
    QString dobrado = texto;
    dobrado.replace(u'"', QStringLiteral("\"\""));
    return QLatin1Char('"') + dobrado + QLatin1Char('"');
}

QString formatCsvMoney(Cents valor)
{
    return formatValorInput(valor);
}

QString formatCsvText(const CsvCell &valor)
{
    if (!valor || valor->isEmpty())
        return QString();
    QString dobrado = *valor;
    dobrado.replace(u'"', QStringLiteral("\"\""));
    return QStringLiteral("=\"") + dobrado + QLatin1Char('"');
}

QString buildCsvText(const QStringList &header, const std::vector<CsvRow> &rows)
{
    QStringList linhas;
    linhas.reserve(qsizetype(rows.size()) + 1);
    QStringList celulas;
    for (const QString &titulo : header)
        celulas.append(escapeCsvCell(titulo));
    linhas.append(celulas.join(u';'));
    for (const CsvRow &row : rows) {
        celulas.clear();
        for (const CsvCell &cell : row)
            celulas.append(escapeCsvCell(cell));
        linhas.append(celulas.join(u';'));
    }
    return linhas.join(QStringLiteral("\r\n"));
}

QString csvFileName(const QString &baseName)
{
    return baseName + QLatin1Char('-') + todayKey() + QStringLiteral(".csv");
}

} // namespace pdv
