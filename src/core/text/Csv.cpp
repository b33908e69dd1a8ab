#include "core/text/Csv.h"

#include "core/Failure.h"
#include "core/host/FileCommands.h"
#include "core/text/DateText.h"

#include <QtCore/QDebug>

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
    const bool negativo = valor < 0;
    const quint64 magnitude = negativo ? 0 - quint64(valor) : quint64(valor);
    return (negativo ? QStringLiteral("-") : QString()) + QString::number(magnitude / 100) + QLatin1Char(',') +
           QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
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

ResultadoExportacao exportarCsv(const QString &baseName, const QStringList &header, const std::vector<CsvRow> &rows,
                                const RevealFile &reveal)
{
    try {
        const QString caminho = exportCsv(csvFileName(baseName), buildCsvText(header, rows), reveal);
        return {true, QStringLiteral("Exportação concluída"), QStringLiteral("Arquivo salvo em:\n") + caminho, caminho};
    } catch (const RuleError &erro) {
        return {false, QStringLiteral("Exportação"), erro.message(), QString()};
    } catch (const std::exception &erro) {
        // Host refusals arrive as bare text: the user gets the screen's own sentence.
        qWarning().noquote() << "Falha ao exportar CSV:" << erro.what();
        return {false, QStringLiteral("Exportação"), QStringLiteral("Não foi possível exportar o arquivo."), QString()};
    }
}

} // namespace pdv
