// pdvctl verbs for what leaves the program as bytes or files: printers, receipts,
// backups, CSV exports and the product import.

#include "Verb.h"

#include "core/Failure.h"
#include "core/host/FileCommands.h"
#include "core/host/PrinterCommands.h"
#include "core/printing/CupomLayout.h"
#include "core/repositories/CaixaRepository.h"
#include "core/repositories/CategoriaRepository.h"
#include "core/repositories/ClienteRepository.h"
#include "core/repositories/ProdutoRepository.h"
#include "core/repositories/VendaRepository.h"
#include "core/services/ArquivoCsvProdutos.h"
#include "core/services/BackupService.h"
#include "core/services/CaixaService.h"
#include "core/services/CsvExportacoes.h"
#include "core/services/ImportacaoProdutos.h"
#include "core/services/Impressao.h"
#include "core/services/LoadCupomData.h"
#include "core/settings/LojaConfig.h"
#include "core/settings/PreferenceStore.h"
#include "core/settings/PrinterConfig.h"
#include "core/text/DateText.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMap>
#include <QtCore/QSet>

#include <cstdio>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

namespace pdvctl {

namespace {

// Takes "--name value" out of args; nothing when absent. A flag without its value
// makes the verb fail with its usage.
struct Opcoes {
    QStringList posicionais;
    QMap<QString, QString> valores;
    QSet<QString> marcas;
};

std::optional<Opcoes> lerOpcoes(const QStringList &args, const QStringList &comValor, const QStringList &semValor)
{
    Opcoes o;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (comValor.contains(a)) {
            if (i + 1 >= args.size())
                return std::nullopt;
            o.valores.insert(a, args[++i]);
        } else if (semValor.contains(a)) {
            o.marcas.insert(a);
        } else if (a.startsWith(QStringLiteral("--"))) {
            return std::nullopt;
        } else {
            o.posicionais.append(a);
        }
    }
    return o;
}

int falha(Io &io, const pdv::Failure &f)
{
    io.err << f.message() << '\n';
    return 1;
}

int uso(Io &io, const char *texto)
{
    io.err << "uso: pdvctl " << texto << '\n';
    return 2;
}

// pdvctl printers: one installed printer per line.
int printers(const QStringList &args, Io &io)
{
    if (!args.isEmpty())
        return uso(io, "printers");
    for (const QString &nome : pdv::listPrinters())
        io.out << nome << '\n';
    return 0;
}

// pdvctl print-test [--printer NAME]: the sample receipt on the configured printer or NAME.
int printTest(const QStringList &args, Io &io)
{
    const auto o = lerOpcoes(args, {QStringLiteral("--printer")}, {});
    if (!o || !o->posicionais.isEmpty())
        return uso(io, "print-test [--printer NOME]");
    const pdv::PreferenceStore prefs;
    pdv::PrinterConfig config = pdv::loadPrinterConfig(prefs);
    if (o->valores.contains(QStringLiteral("--printer")))
        config.printerName = o->valores.value(QStringLiteral("--printer"));
    try {
        pdv::printTeste(config, pdv::loadLojaConfig(prefs));
        return 0;
    } catch (const pdv::Failure &f) {
        return falha(io, f);
    }
}

// pdvctl receipt <id> [--via cliente|loja] [--simples] [--width N]: the ESC/POS bytes.
int receipt(const QStringList &args, Io &io)
{
    const char *texto = "receipt <id da venda> [--via cliente|loja] [--simples] [--width N]";
    const auto o = lerOpcoes(args, {QStringLiteral("--via"), QStringLiteral("--width")}, {QStringLiteral("--simples")});
    if (!o || o->posicionais.size() != 1)
        return uso(io, texto);
    bool okId = false;
    const qint64 id = o->posicionais[0].toLongLong(&okId);
    const QString via = o->valores.value(QStringLiteral("--via"));
    if (!okId || (!via.isEmpty() && via != u"cliente" && via != u"loja"))
        return uso(io, texto);
    const pdv::PreferenceStore prefs;
    const pdv::PrinterConfig config = pdv::loadPrinterConfig(prefs);
    int largura = pdv::resolveCharsPerLine(config);
    if (o->valores.contains(QStringLiteral("--width"))) {
        bool okLargura = false;
        largura = o->valores.value(QStringLiteral("--width")).toInt(&okLargura);
        if (!okLargura || largura < 1 || largura > 1000)
            return uso(io, texto);
    }
    try {
        const pdv::CupomData d = pdv::loadCupomData(id, pdv::loadLojaConfig(prefs));
        const pdv::ViaCupom v = via == u"cliente" ? pdv::ViaCupom::Cliente
                                : via == u"loja"  ? pdv::ViaCupom::Loja
                                                  : pdv::ViaCupom::Nenhuma;
        const QByteArray bytes =
            pdv::buildCupomBytes(d, largura, v, o->marcas.contains(QStringLiteral("--simples")), config.compactFont);
        io.out.flush();
#ifdef Q_OS_WIN
        _setmode(_fileno(stdout), _O_BINARY);
#endif
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
        std::fflush(stdout);
        return 0;
    } catch (const pdv::Failure &f) {
        return falha(io, f);
    }
}

// pdvctl backup: the daily copy; prints the path written, or that today's exists.
int backup(const QStringList &args, Io &io)
{
    if (!args.isEmpty())
        return uso(io, "backup");
    try {
        const pdv::BackupDoDia b = pdv::fazerBackupDoDia();
        if (b.criado)
            io.out << b.caminho << '\n';
        else
            io.out << QStringLiteral("A cópia de hoje já existe: %1\n").arg(b.caminho);
        return 0;
    } catch (const pdv::Failure &f) {
        return falha(io, f);
    }
}

// pdvctl export produtos|clientes|historico|vendas [--de D --ate D]: the screen's file
// in Downloads (not shown in the file manager); prints its path.
int exportar(const QStringList &args, Io &io)
{
    const char *texto = "export produtos|clientes|historico|vendas [--de AAAA-MM-DD --ate AAAA-MM-DD]";
    const auto o = lerOpcoes(args, {QStringLiteral("--de"), QStringLiteral("--ate")}, {});
    if (!o || o->posicionais.size() != 1)
        return uso(io, texto);
    const QString tipo = o->posicionais[0];
    try {
        pdv::TabelaCsv tabela;
        QString base;
        if (tipo == u"produtos") {
            tabela = pdv::csvProdutos(pdv::ProdutoRepository().getAll());
            base = pdv::nomeBaseProdutos();
        } else if (tipo == u"clientes") {
            tabela = pdv::csvClientes(pdv::ClienteRepository().getAll());
            base = pdv::nomeBaseClientes();
        } else if (tipo == u"historico") {
            const auto caixas = pdv::CaixaRepository().getCaixas();
            if (!caixas.empty())
                tabela = pdv::csvHistoricoCaixa(pdv::CaixaService().getHistorico(caixas.front().id));
            else
                tabela = pdv::csvHistoricoCaixa({});
            base = pdv::nomeBaseHistoricoCaixa();
        } else if (tipo == u"vendas") {
            const QString de = o->valores.value(QStringLiteral("--de"));
            const QString ate = o->valores.value(QStringLiteral("--ate"));
            const auto intervalo = pdv::dateRangeToUtc(de, ate);
            if (!intervalo)
                return uso(io, texto);
            tabela = pdv::csvVendas(pdv::VendaRepository().getVendasPorPeriodo(intervalo->inicio, intervalo->fim));
            base = pdv::nomeBaseVendas(de, ate);
        } else {
            return uso(io, texto);
        }
        io.out << pdv::exportCsv(pdv::csvFileName(base), pdv::buildCsvText(tabela.cabecalho, tabela.linhas), {})
               << '\n';
        return 0;
    } catch (const pdv::Failure &f) {
        return falha(io, f);
    }
}

// pdvctl import produtos <file> [--dry-run]: the preview, then the result.
int importar(const QStringList &args, Io &io)
{
    const char *texto = "import produtos <arquivo> [--dry-run]";
    const auto o = lerOpcoes(args, {}, {QStringLiteral("--dry-run")});
    if (!o || o->posicionais.size() != 2 || o->posicionais[0] != u"produtos")
        return uso(io, texto);
    const QString caminho = o->posicionais[1];
    try {
        pdv::TextoCsv conteudo;
        try {
            conteudo = pdv::lerArquivoCsvProdutos(caminho);
        } catch (const pdv::BareError &e) {
            throw pdv::BareError(QStringLiteral("Não foi possível ler o arquivo: ") + e.message());
        }
        const pdv::ProdutoRepository produtos;
        const pdv::PreviaImportacao previa = pdv::prepararImportacao(std::move(conteudo), produtos);

        io.out
            << QStringLiteral("%1 — %2 linha(s) lida(s)\n").arg(QFileInfo(caminho).fileName()).arg(previa.totalDados);
        io.out << QStringLiteral("A importar: %1\n").arg(previa.novos.size());
        io.out << QStringLiteral("A atualizar: %1\n").arg(previa.aAtualizar.size());
        if (const QString aviso = pdv::avisoDaCodificacao(previa.codificacao); !aviso.isEmpty())
            io.out << aviso << '\n';
        io.out << QStringLiteral("Com erro: %1\n").arg(previa.erros.size());
        for (const pdv::ErroLinhaCsv &erro : previa.erros)
            io.out << QStringLiteral("  %1\n").arg(erro.frase());
        if (o->marcas.contains(QStringLiteral("--dry-run")))
            return 0;

        const pdv::ResultadoImportacao r = pdv::importarProdutos(previa, produtos, pdv::CategoriaRepository());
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

std::vector<Verb> outputVerbs()
{
    return {
        {QStringLiteral("printers"), QStringLiteral("printers"), &printers},
        {QStringLiteral("print-test"), QStringLiteral("print-test [--printer NOME]"), &printTest},
        {QStringLiteral("receipt"),
         QStringLiteral("receipt <id da venda> [--via cliente|loja] [--simples] [--width N]"), &receipt},
        {QStringLiteral("backup"), QStringLiteral("backup"), &backup},
        {QStringLiteral("export"),
         QStringLiteral("export produtos|clientes|historico|vendas [--de AAAA-MM-DD --ate AAAA-MM-DD]"), &exportar},
        {QStringLiteral("import"), QStringLiteral("import produtos <arquivo> [--dry-run]"), &importar},
    };
}

} // namespace pdvctl
