#include "Escala.h"

#include "LojaEscala.h"
#include "PicoMemoria.h"

#include "core/Failure.h"
#include "core/services/ArquivoCsvProdutos.h"
#include "core/services/ConteudoExportacoes.h"
#include "core/services/ImportacaoProdutos.h"
#include "core/repositories/ProdutoRepository.h"
#include "core/text/Csv.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <chrono>
#include <cstdio>

namespace pdv::bench {

namespace {

const char *const kCores[] = {"Dourado", "Prateado", "Rosé", "Preto", "Azul", "Verde", ""};
const char *const kMateriais[] = {"Latão", "Aço inoxidável", "Prata 925", "Resina", "Zamac", ""};
const char *const kDescricoes[] = {
    "Peça leve, fecho de pressão, acompanha saquinho de veludo e certificado de garantia de um ano.",
    "Banho de ouro 18k com três camadas; antialérgico; não escurece com o uso diário.",
    "Modelo \"clássico\" da coleção de verão, pedras de zircônia cravejadas à mão.",
    "Ajustável, tamanho único. Limpar com flanela seca, evitar contato com perfume e água do mar.",
    "",
};

// The catalogue's product `i` as the shop stores it: a generated name, SKU and barcode,
// prices, a stock that may be below zero, one in twenty inactive, a description, colour
// and material most of the time.
Produto produtoEscala(qint64 i, qint64 total)
{
    Produto p;
    p.nome = nomeProdutoEscala(i, total);
    p.sku = skuEscala(i);
    const QString codigo = codigoBarrasEscala(i);
    if (!codigo.isEmpty())
        p.codigo_barras = codigo;
    p.categoria = QStringList{QStringLiteral("Anéis"), QStringLiteral("Brincos"), QStringLiteral("Colares"),
                              QStringLiteral("Pulseiras"), QStringLiteral("Acessórios")}[int(i % 5)];
    p.preco_venda = 990 + Cents(i * 37 % 12000);
    p.custo = p.preco_venda * 2 / 5;
    p.estoque_atual = i % 53 - 3;
    p.ativo = i % 20 != 0;
    const auto opcional = [](const char *texto) {
        return *texto ? std::optional<QString>(QString::fromUtf8(texto)) : std::nullopt;
    };
    p.descricao = opcional(kDescricoes[i % 5]);
    p.cor = opcional(kCores[i % 7]);
    p.material = opcional(kMateriais[i % 6]);
    return p;
}

// Writes a product file the size of `bytes` (give or take a row) as the product export
// writes it: its header, its cells, ";" between them, CR LF between rows, the UTF-8 mark.
// Row by row, so the writing itself holds no more than a stretch of rows. Answers the rows.
qint64 escreverExportacao(const QString &caminho, qint64 bytes)
{
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "leitura-csv: %s\n", qPrintable(f.errorString()));
        std::exit(1);
    }
    constexpr qint64 kTrecho = 1000;
    const qint64 estimativa = bytes / 190 + 1; // rows the names are generated for
    qint64 escritos = 0;
    qint64 linhas = 0;
    for (qint64 inicio = 1;; inicio += kTrecho) {
        std::vector<Produto> trecho;
        for (qint64 i = inicio; i < inicio + kTrecho; ++i)
            trecho.push_back(produtoEscala(i, estimativa));
        const TabelaCsv tabela = csvProdutos(trecho);
        if (inicio == 1) {
            QStringList titulos;
            for (const QString &t : tabela.cabecalho)
                titulos.append(escapeCsvCell(t));
            const QByteArray cabeca = "\xEF\xBB\xBF" + titulos.join(u';').toUtf8();
            f.write(cabeca);
            escritos += cabeca.size();
        }
        for (const CsvRow &row : tabela.linhas) {
            QStringList celulas;
            for (const CsvCell &celula : row)
                celulas.append(escapeCsvCell(celula));
            const QByteArray linha = "\r\n" + celulas.join(u';').toUtf8();
            if (escritos + linha.size() > bytes)
                return linhas;
            f.write(linha);
            escritos += linha.size();
            ++linhas;
        }
    }
}

} // namespace

// Reads a product file at the size limit (or "--mb=N", or the file "--arquivo=<path>") as the import's preview does: the
// file read within its bound, decoded, its rows read and planned against an empty
// catalogue. One process each, so the peak memory is the reading's.
int rodarLeituraCsvEscala(const QStringList &argumentos)
{
    qint64 bytes = TAMANHO_MAXIMO_CSV_PRODUTOS - 64 * 1024;
    QString arquivo;
    for (const QString &a : argumentos) {
        if (a.startsWith(QStringLiteral("--mb=")))
            bytes = a.section(u'=', 1).toLongLong() * 1024 * 1024;
        else if (a.startsWith(QStringLiteral("--arquivo=")))
            arquivo = a.section(u'=', 1);
    }
    QTemporaryDir pasta;
    qint64 linhas = -1;
    if (arquivo.isEmpty()) {
        arquivo = pasta.path() + QStringLiteral("/produtos.csv");
        linhas = escreverExportacao(arquivo, bytes);
    }
    usarCatalogoTemporario(0);
    const double antes = picoMiB();
    const auto inicio = std::chrono::steady_clock::now();
    PreviaImportacao previa;
    try {
        previa = prepararImportacao(lerArquivoCsvProdutos(arquivo), ProdutoRepository());
    } catch (const RuleError &e) {
        std::printf("recusado: %s\n", qPrintable(e.message()));
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
    std::printf("| leitura de %.1f MiB, %lld linhas | %.2f s | pico de memória %.0f MiB (%.0f MiB antes) | "
                "%zu novos, %zu erros |\n",
                double(QFile(arquivo).size()) / (1024 * 1024), static_cast<long long>(linhas), ms / 1000, picoMiB(),
                antes, previa.novos.size(), previa.erros.size());
    return 0;
}

} // namespace pdv::bench
