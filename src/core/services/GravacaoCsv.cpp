/*
 * Turns a table into CSV text, saves it and answers with the title, message and path the screen
 * shows. The two public overloads differ only in where the file name and the table come from; both
 * end in one helper, which turns a failed build or save into an answer instead of letting the
 * exception pass.
 */
#include "core/services/GravacaoCsv.h"

#include "core/Failure.h"
#include "core/host/FileCommands.h"

#include <QtCore/QDebug>

namespace pdv {

namespace {

ResultadoExportacao salvarComNome(const QString &arquivo, const QStringList &header, const std::vector<CsvRow> &rows,
                                  const RevealFile &reveal)
{
    try {
        const QString caminho = exportCsv(arquivo, buildCsvText(header, rows), reveal);
        return {true, QStringLiteral("Exportação concluída"), QStringLiteral("Arquivo salvo em:\n") + caminho, caminho};
    } catch (const RuleError &erro) {
        // Only this branch shows the error's own message. In both failure answers caminho stays
        // empty, so a path is present only when salvo is true.
        return {false, QStringLiteral("Exportação"), erro.message(), QString()};
    } catch (const std::exception &erro) {
        // Host refusals arrive as bare text: the user gets the screen's own sentence.
        qWarning().noquote() << "Falha ao exportar CSV:" << erro.what();
        return {false, QStringLiteral("Exportação"), QStringLiteral("Não foi possível exportar o arquivo."), QString()};
    }
}

} // namespace

ResultadoExportacao salvarCsv(const QString &baseName, const QStringList &header, const std::vector<CsvRow> &rows,
                              const RevealFile &reveal)
{
    return salvarComNome(csvFileName(baseName), header, rows, reveal);
}

ResultadoExportacao salvarCsv(const Exportacao &exportacao, const RevealFile &reveal)
{
    return salvarComNome(nomeArquivo(exportacao), exportacao.tabela.cabecalho, exportacao.tabela.linhas, reveal);
}

} // namespace pdv
