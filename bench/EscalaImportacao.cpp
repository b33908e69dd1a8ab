/*
 * Times one product import through the application's reader, planner and repositories, then the
 * same rows through plain SQLite statements, and prints both times as one Markdown row. A
 * generated CSV in a temporary folder feeds both sides. Each side gets its own fresh temporary
 * catalogue, so neither meets rows the other has written. The order matters: the peak memory is
 * read after our import and before the floor allocates anything.
 */
#include "Escala.h"

#include "LojaEscala.h"
#include "PicoMemoria.h"
#include "PisoSqlite.h"

#include "core/domain/ProdutoCsv.h"
#include "core/repositories/CategoriaRepository.h"
#include "core/repositories/ProdutoRepository.h"
#include "core/services/ArquivoCsvProdutos.h"
#include "core/services/ImportacaoProdutos.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace pdv::bench {

namespace {

double desde(std::chrono::steady_clock::time_point inicio)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
}

} // namespace

// One import per process, so the peak memory is the import's: "--importacao=novos" into
// an empty catalogue, "--importacao=atualizar" over a catalogue of the file's size (new
// prices, same names), "--importacao=renomear" the same with every name changed.
int rodarImportacaoEscala(const QStringList &argumentos)
{
    // Renaming is an update with one more change, so it switches atualizar on too. Anything else,
    // the option left out included, runs as an import of new rows.
    const bool renomear = argumentos.contains(QStringLiteral("--importacao=renomear"));
    const bool atualizar = renomear || argumentos.contains(QStringLiteral("--importacao=atualizar"));
    qint64 linhas = 100000;
    for (const QString &a : argumentos) {
        if (a.startsWith(QStringLiteral("--linhas=")))
            linhas = a.section(u'=', 1).toLongLong();
    }
    QTemporaryDir pasta;
    const QString arquivo = pasta.path() + QStringLiteral("/produtos.csv");
    {
        // The inner scope closes the file, which flushes it, before the import opens it by path.
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly);
        f.write(csvEscala(linhas, atualizar, renomear));
    }
    // Ours first, so the peak memory the process reports is the import's.
    usarCatalogoTemporario(atualizar ? linhas : 0);
    // Taken after the CSV and the catalogue are made, so the "antes" figure already holds their
    // cost and the later peak can be compared with it.
    const double antes = picoMiB();
    const auto inicio = std::chrono::steady_clock::now();
    const PreviaImportacao previa = prepararImportacao(lerArquivoCsvProdutos(arquivo), ProdutoRepository());
    const double leitura = desde(inicio);
    const ResultadoImportacao r = importarProdutos(previa, ProdutoRepository(), CategoriaRepository());
    // Counted from the same start as leitura, so our time includes reading and planning, while the
    // floor's covers its transaction alone.
    const double nosso = desde(inicio);
    const double pico = picoMiB();
    // Then the floor, on its own copy: one transaction of prepared statements over the same
    // rows, read by the same reader (not timed).
    double pisoMs = 0;
    {
        std::vector<ProdutoInput> rows = parseProdutosCsv(lerArquivoCsvProdutos(arquivo)).produtos;
        PisoSqlite piso(usarCatalogoTemporario(atualizar ? linhas : 0));
        const auto inicioPiso = std::chrono::steady_clock::now();
        piso.rodar("BEGIN IMMEDIATE");
        // The eleven values follow the INSERT's column order. The two closing nulls are cor and
        // material, columns the generated file doesn't have.
        const auto valores = [](const ProdutoInput &p) {
            return std::vector<PisoSqlite::Valor>{
                utf8(p.nome),
                utf8(p.sku),
                p.codigo_barras ? PisoSqlite::Valor(utf8(*p.codigo_barras)) : PisoSqlite::Valor(nullptr),
                utf8(p.categoria.value_or(QString())),
                p.preco_venda,
                p.custo,
                p.estoque_atual,
                qint64(p.ativo),
                p.descricao ? PisoSqlite::Valor(utf8(*p.descricao)) : PisoSqlite::Valor(nullptr),
                nullptr,
                nullptr};
        };
        if (atualizar) {
            for (const ProdutoInput &p : rows) {
                std::vector<PisoSqlite::Valor> v = valores(p);
                // The indexes pick from valores and leave out v[1], the SKU, which is the key
                // here, and v[6], the stock, which an update keeps. The key is upper-cased to
                // match UPPER(sku); generated SKUs are plain ASCII, so Qt and SQLite agree on the
                // result.
                piso.rodar(
                    "UPDATE produtos SET nome = ?, codigo_barras = ?, categoria = ?, preco_venda = ?, custo = ?, "
                    "ativo = ?, descricao = ?, cor = ?, material = ?, updated_at = CURRENT_TIMESTAMP WHERE "
                    "UPPER(sku) = ?",
                    {v[0], v[2], v[3], v[4], v[5], v[7], v[8], v[9], v[10], utf8(p.sku.toUpper())});
            }
        } else {
            // The same statements as ours: 81 rows a prepared INSERT.
            const auto sqlDe = [](size_t n) {
                QByteArray sql = "INSERT OR IGNORE INTO produtos (nome, sku, codigo_barras, categoria, preco_venda, "
                                 "custo, estoque_atual, ativo, descricao, cor, material) VALUES ";
                for (size_t k = 0; k < n; ++k)
                    sql += k ? ", (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)" : "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
                return sql;
            };
            // The full-batch text is built once and reused; a new text is needed only for a
            // shorter last batch. With 81 rows a batch, 100000 rows make 1234 full batches and a
            // last one of 46.
            const QByteArray cheio = sqlDe(size_t(ProdutoRepository::kLoteCreateMany));
            for (size_t lote = 0; lote < rows.size(); lote += size_t(ProdutoRepository::kLoteCreateMany)) {
                const size_t fim = std::min(rows.size(), lote + size_t(ProdutoRepository::kLoteCreateMany));
                std::vector<PisoSqlite::Valor> v;
                for (size_t k = lote; k < fim; ++k) {
                    const std::vector<PisoSqlite::Valor> linha = valores(rows[k]);
                    v.insert(v.end(), linha.begin(), linha.end());
                }
                // An empty text stands for a full batch and selects cheio on the next line.
                const QByteArray resto =
                    fim - lote == size_t(ProdutoRepository::kLoteCreateMany) ? QByteArray() : sqlDe(fim - lote);
                piso.rodar(resto.isEmpty() ? cheio.constData() : resto.constData(), v);
            }
        }
        // The commit comes before the clock is read, so its writing counts in the floor's time.
        piso.rodar("COMMIT");
        pisoMs = desde(inicioPiso);
    }

    std::printf("| importação de %lld linhas, %s | %lld produtos | %.2f s | %.2f s | %.2f | %lld inseridos, %lld "
                "atualizados, %lld erros; ler e planejar %.2f s; pico de memória %.0f MiB (%.0f MiB antes) |\n",
                static_cast<long long>(linhas),
                renomear    ? "atualizando, todos os nomes mudam"
                : atualizar ? "atualizando preços"
                            : "novas",
                static_cast<long long>(atualizar ? linhas : 0), nosso / 1000, pisoMs / 1000, nosso / pisoMs,
                static_cast<long long>(r.inseridos), static_cast<long long>(r.atualizados),
                static_cast<long long>(r.erros), leitura / 1000, pico, antes);
    return 0;
}

} // namespace pdv::bench
