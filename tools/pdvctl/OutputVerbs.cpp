// pdvctl verbs for what leaves the program as bytes or files: printers, receipts,
// backups, CSV exports and the product import.

#include "Verb.h"

#include "core/Failure.h"
#include "core/host/FileCommands.h"
#include "core/printing/CupomLayout.h"
#include "core/services/ArquivoCsvProdutos.h"
#include "core/services/BackupService.h"
#include "core/services/CaixaService.h"
#include "core/services/ConteudoExportacoes.h"
#include "core/services/ImportacaoProdutos.h"
#include "core/services/Impressao.h"
#include "core/services/LoadCupomData.h"
#include "core/services/RelatorioPeriodo.h"
#include "core/settings/LojaConfig.h"
#include "core/settings/PreferenceStore.h"
#include "core/settings/PrinterConfig.h"
#include "core/text/DateText.h"

#include <QtCore/QFileInfo>

#include <cstdio>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

namespace pdvctl {

namespace {

// pdvctl printers: one installed printer per line.
void declararPrinters(QCommandLineParser &)
{
}
// Takes no arguments, and any that are given lead to the usage text. With no printer installed it
// prints nothing and still returns 0.
int printers(const Argumentos &args, Io &io)
{
    if (!args.positionalArguments().isEmpty())
        return uso(io, args);
    for (const QString &nome : pdv::impressorasInstaladas())
        io.out << nome << '\n';
    return 0;
}

// The same option object is added to the parser and later used to read the value, so the name
// can't differ between the two places.
const QCommandLineOption kImpressora(QStringLiteral("printer"), QStringLiteral("A impressora, em vez da configurada."),
                                     QStringLiteral("nome"));

// pdvctl print-test [--printer NAME]: the sample receipt on the configured printer or NAME.
void declararPrintTest(QCommandLineParser &p)
{
    p.addOption(kImpressora);
}
int printTest(const Argumentos &args, Io &io)
{
    if (!args.positionalArguments().isEmpty())
        return uso(io, args);
    const pdv::PreferenceStore prefs;
    pdv::PrinterConfig config = pdv::loadPrinterConfig(prefs);
    // Only the printer's name is replaced. The other settings stay as configured, and the change
    // lives in this local copy, not in the stored preferences.
    if (args.isSet(kImpressora))
        config.printerName = args.value(kImpressora);
    try {
        pdv::printTeste(config, pdv::loadLojaConfig(prefs));
        return 0;
    } catch (const pdv::Failure &f) {
        return falha(io, f);
    }
}

// The parser takes any text after --via. The two accepted words are checked in receipt().
const QCommandLineOption kVia(QStringLiteral("via"), QStringLiteral("A via impressa no rodapé: cliente ou loja."),
                              QStringLiteral("cliente|loja"));
// Has no value name, so it is a plain flag: being present is all that counts.
const QCommandLineOption kSimples(QStringLiteral("simples"), QStringLiteral("O comprovante simples, sem os itens."));
const QCommandLineOption kLargura(QStringLiteral("width"),
                                  QStringLiteral("Caracteres por linha, em vez dos da impressora configurada."),
                                  QStringLiteral("N"));

// pdvctl receipt <id> [--via cliente|loja] [--simples] [--width N]: the ESC/POS bytes.
void declararReceipt(QCommandLineParser &p)
{
    p.addPositionalArgument(QStringLiteral("id"), QStringLiteral("O id da venda."));
    p.addOptions({kVia, kSimples, kLargura});
}
// Checks the id, the copy and the width before the sale is loaded, so a bad argument ends in the
// usage text with no bytes written.
int receipt(const Argumentos &args, Io &io)
{
    if (args.positionalArguments().size() != 1)
        return uso(io, args);
    bool okId = false;
    // The whole text must be a number: "12a" clears okId and is refused, not read as 12.
    const qint64 id = args.positionalArguments()[0].toLongLong(&okId);
    const QString via = args.value(kVia);
    // Without --via the value is empty, which is allowed and means that no copy is named.
    if (!okId || (!via.isEmpty() && via != u"cliente" && via != u"loja"))
        return uso(io, args);
    const pdv::PreferenceStore prefs;
    const pdv::PrinterConfig config = pdv::loadPrinterConfig(prefs);
    int largura = pdv::resolveCharsPerLine(config);
    if (args.isSet(kLargura)) {
        bool okLargura = false;
        largura = args.value(kLargura).toInt(&okLargura);
        // Covers text that isn't a number as well as widths outside 1 to 1000. "0" and "1001" are
        // refused, "48" is used as given.
        if (!okLargura || largura < 1 || largura > 1000)
            return uso(io, args);
    }
    try {
        const pdv::CupomData d = pdv::loadCupomData(id, pdv::loadLojaConfig(prefs));
        // Other words were refused above, so the last case is reached only when --via is empty.
        const pdv::ViaCupom v = via == u"cliente" ? pdv::ViaCupom::Cliente
                                : via == u"loja"  ? pdv::ViaCupom::Loja
                                                  : pdv::ViaCupom::Nenhuma;
        const QByteArray bytes = pdv::buildCupomBytes(d, largura, v, args.isSet(kSimples), config.compactFont);
        // The bytes below go straight to stdout, past this text stream. Flushing first keeps
        // anything it still holds ahead of them.
        io.out.flush();
#ifdef Q_OS_WIN
        // In text mode Windows writes each line feed byte as two bytes, which would corrupt the
        // printer commands. The setting stays for the rest of the process.
        _setmode(_fileno(stdout), _O_BINARY);
#endif
        // Written by length, since the commands can contain zero bytes that would end a C string
        // early.
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
        std::fflush(stdout);
        return 0;
    } catch (const pdv::Failure &f) {
        return falha(io, f);
    }
}

// pdvctl backup: the daily copy; prints the path written, or that today's exists.
void declararBackup(QCommandLineParser &)
{
}
int backup(const Argumentos &args, Io &io)
{
    if (!args.positionalArguments().isEmpty())
        return uso(io, args);
    try {
        const pdv::BackupDoDia b = pdv::fazerBackupDoDia();
        // Both outcomes return 0. A new copy prints the bare path, while an existing one prints a
        // sentence with the path in it.
        if (b.criado)
            io.out << b.caminho << '\n';
        else
            io.out << QStringLiteral("A cópia de hoje já existe: %1\n").arg(b.caminho);
        return 0;
    } catch (const pdv::Failure &f) {
        return falha(io, f);
    }
}

// Read only for vendas and devolucoes. The other kinds accept both dates and ignore them.
const QCommandLineOption kDe(QStringLiteral("de"), QStringLiteral("O primeiro dia das vendas."),
                             QStringLiteral("AAAA-MM-DD"));
const QCommandLineOption kAte(QStringLiteral("ate"), QStringLiteral("O último dia das vendas."),
                              QStringLiteral("AAAA-MM-DD"));

// pdvctl export produtos|clientes|historico|vendas|devolucoes [--de D --ate D]: the screen's file
// in Downloads (not shown in the file manager); prints its path.
void declararExport(QCommandLineParser &p)
{
    p.addPositionalArgument(QStringLiteral("tipo"),
                            QStringLiteral("O que exportar (vendas e devolucoes pedem --de e --ate)."),
                            QStringLiteral("produtos|clientes|historico|vendas|devolucoes"));
    p.addOptions({kDe, kAte});
}
// Each branch only fills in the Exportacao. The file is written in one place at the end, so an
// unknown kind or a bad period leaves no file behind.
int exportar(const Argumentos &args, Io &io)
{
    if (args.positionalArguments().size() != 1)
        return uso(io, args);
    const QString tipo = args.positionalArguments()[0];
    try {
        pdv::Exportacao exportacao;
        if (tipo == u"produtos") {
            exportacao = pdv::exportacaoProdutos();
        } else if (tipo == u"clientes") {
            exportacao = pdv::exportacaoClientes();
        } else if (tipo == u"historico") {
            // The first register's every shift.
            const pdv::CaixaService caixa;
            const auto caixas = caixa.getCaixas();
            // With no register there is no first one to ask, so an empty history is exported
            // instead.
            exportacao = pdv::exportacaoHistoricoCaixa(caixas.empty() ? std::vector<pdv::ResumoSessao>{}
                                                                      : caixa.getHistorico(caixas.front().id));
        } else if (tipo == u"vendas" || tipo == u"devolucoes") {
            const QString de = args.value(kDe);
            const QString ate = args.value(kAte);
            // A missing option reads as empty text and goes through the same check as a mistyped
            // date. Without a valid period the command stops with a message naming the kind asked
            // for.
            const auto periodo = pdv::dateRangeToUtc(de, ate);
            if (!periodo)
                return uso(io, args,
                           QStringLiteral("%1 pede um período válido: --de AAAA-MM-DD --ate AAAA-MM-DD").arg(tipo));
            // The sales are looked up by the converted UTC period, while the export also receives
            // the two days as they were typed.
            exportacao = tipo == u"vendas" ? pdv::exportacaoVendas(pdv::vendasDoPeriodo(*periodo), de, ate)
                                           : pdv::exportacaoDevolucoes(pdv::devolucoesDoPeriodo(*periodo), de, ate);
        } else {
            return uso(io, args);
        }
        io.out << pdv::exportCsv(pdv::nomeArquivo(exportacao),
                                 pdv::buildCsvText(exportacao.tabela.cabecalho, exportacao.tabela.linhas), {})
               << '\n';
        return 0;
    } catch (const pdv::Failure &f) {
        return falha(io, f);
    }
}

// A flag without a value. It stops importar() after the preview.
const QCommandLineOption kSimulacao(QStringLiteral("dry-run"), QStringLiteral("Só mostra o que seria importado."));

// pdvctl import produtos <file> [--dry-run]: the preview, then the result.
void declararImport(QCommandLineParser &p)
{
    // The word is an ordinary positional argument that the parser doesn't compare with anything.
    // importar() insists on it.
    p.addPositionalArgument(QStringLiteral("produtos"), QStringLiteral("O que importar."), QStringLiteral("produtos"));
    p.addPositionalArgument(QStringLiteral("arquivo"), QStringLiteral("A planilha CSV."));
    p.addOption(kSimulacao);
}
// Reads the file, prepares a preview, prints it and only then imports from that same preview, so
// the lists shown are the ones the import is given.
int importar(const Argumentos &args, Io &io)
{
    const QStringList posicionais = args.positionalArguments();
    if (posicionais.size() != 2 || posicionais[0] != u"produtos")
        return uso(io, args);
    const QString caminho = posicionais[1];
    try {
        pdv::BytesCsv conteudo;
        // The inner try covers only the reading, so the added words go only on its failures. One
        // raised while preparing or importing keeps its own text.
        try {
            conteudo = pdv::lerArquivoCsvProdutos(caminho);
        } catch (const pdv::BareError &e) {
            throw pdv::BareError(QStringLiteral("Não foi possível ler o arquivo: ") + e.message());
        }
        // The file's bytes are moved into the preview, so conteudo must not be used after this
        // line.
        const pdv::PreviaImportacao previa = pdv::prepararImportacao(std::move(conteudo));

        io.out
            << QStringLiteral("%1 — %2 linha(s) lida(s)\n").arg(QFileInfo(caminho).fileName()).arg(previa.totalDados);
        io.out << QStringLiteral("A importar: %1\n").arg(previa.novos.size());
        io.out << QStringLiteral("A atualizar: %1\n").arg(previa.aAtualizar.size());
        if (const QString aviso = pdv::avisoDaCodificacao(previa.codificacao); !aviso.isEmpty())
            io.out << aviso << '\n';
        // Lines with errors are listed but don't stop the command. Without --dry-run the import
        // still follows.
        io.out << QStringLiteral("Com erro: %1\n").arg(previa.erros.size());
        for (const pdv::ErroLinhaCsv &erro : previa.erros)
            io.out << QStringLiteral("  %1\n").arg(erro.frase());
        // Leaves before the import with the full preview printed, and returns 0 even when some
        // lines have errors.
        if (args.isSet(kSimulacao))
            return 0;

        const pdv::ResultadoImportacao r = pdv::importarProdutos(previa);
        // Failures of single rows show up only in these counts. The exit code is still 0, so a
        // script has to read falhas and erros.
        io.out << QStringLiteral("inseridos: %1\natualizados: %2\nignorados: %3\nfalhas: %4\nerros: %5\n")
                      .arg(r.inseridos)
                      .arg(r.atualizados)
                      .arg(r.ignorados)
                      .arg(r.falhas)
                      .arg(r.erros);
        return 0;
    } catch (const pdv::Failure &f) {
        return falha(io, f);
    }
}

} // namespace

// Each verb pairs the function that declares its arguments with the one that runs it. The two must
// stay matched, because the running one reads options that only its partner adds to the parser.
std::vector<Verb> outputVerbs()
{
    return {
        {QStringLiteral("printers"), QStringLiteral("Lista as impressoras instaladas."), &declararPrinters, &printers},
        {QStringLiteral("print-test"), QStringLiteral("Imprime o comprovante de teste."), &declararPrintTest,
         &printTest},
        {QStringLiteral("receipt"), QStringLiteral("Escreve os bytes ESC/POS do comprovante de uma venda."),
         &declararReceipt, &receipt},
        {QStringLiteral("backup"), QStringLiteral("Faz a cópia do dia do banco."), &declararBackup, &backup},
        {QStringLiteral("export"), QStringLiteral("Salva uma exportação CSV na pasta Downloads."), &declararExport,
         &exportar},
        {QStringLiteral("import"), QStringLiteral("Importa produtos de uma planilha CSV."), &declararImport, &importar},
    };
}

} // namespace pdvctl
