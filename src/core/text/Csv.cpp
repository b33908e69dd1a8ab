#include "core/text/Csv.h"

#include "core/text/DateText.h"
#include "core/text/MoneyText.h"

namespace pdv {

QString escapeCsvCell(const CsvCell &valor)
{
    if (!valor)
        return QString();
    const QString &texto = *valor;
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
