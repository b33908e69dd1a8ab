/*
 * Measures the program's own searches, reports and checkout on a large generated shop and sets
 * each against a floor: hand-written SQL run on the same database file through PisoSqlite.
 * rodarEscala prepares the shop, prints the table header and runs the chosen groups; in each,
 * mediana times both sides and linha prints one Markdown row with their ratio. A ratio near 1
 * means the layers above SQLite cost little. The floor statements are copies, so they are a fair
 * comparison only while they match what the repositories and services run. The checkout group
 * writes to the shop and undoes its sales at the end.
 */
#include "Escala.h"

#include "LojaEscala.h"
#include "PisoSqlite.h"

#include "core/data/Database.h"
#include "core/repositories/CaixaRepository.h"
#include "core/repositories/FidelidadeRepository.h"
#include "core/repositories/ProdutoRepository.h"
#include "core/repositories/VendaRepository.h"
#include "core/services/CaixaService.h"
#include "core/services/LoadCupomData.h"
#include "core/services/VendaService.h"
#include "core/text/DateText.h"

#include <QtCore/QFileInfo>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

namespace pdv::bench {

namespace {

using Valores = std::vector<PisoSqlite::Valor>;

// Median of the runs in milliseconds: one warm-up, then at least 5 and at most 51 runs,
// stopping once about a second has been spent.
double mediana(const std::function<void()> &trabalho)
{
    // The warm-up fills the caches and is not timed. With it the work runs at least six times,
    // which matters for work that writes, such as the checkout.
    trabalho();
    std::vector<double> tempos;
    double gasto = 0;
    while (tempos.size() < 5 || (tempos.size() < 51 && gasto < 1000)) {
        const auto inicio = std::chrono::steady_clock::now();
        trabalho();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
        tempos.push_back(ms);
        gasto += ms;
    }
    // The samples are printed before nth_element reorders them, so they show in the order they
    // were taken.
    if (qEnvironmentVariableIsSet("PDV_BENCH_AMOSTRAS")) {
        for (const double t : tempos)
            std::fprintf(stderr, "%.2f ", t);
        std::fprintf(stderr, "\n");
    }
    // Only the middle element has to be in place, so a full sort is not needed. For an even count
    // this is the upper middle: of 6 runs, the fourth fastest.
    std::nth_element(tempos.begin(), tempos.begin() + qsizetype(tempos.size() / 2), tempos.end());
    return tempos[tempos.size() / 2];
}

QString tempo(double ms)
{
    // Precision follows size: 0.0042 gives "4.2 µs", 0.37 "370 µs", 3.456 "3.46 ms" and 2500 "2.50
    // s".
    if (ms < 1)
        return QStringLiteral("%1 µs").arg(ms * 1000, 0, 'f', ms < 0.01 ? 1 : 0);
    if (ms < 1000)
        return QStringLiteral("%1 ms").arg(ms, 0, 'f', ms < 10 ? 2 : 1);
    return QStringLiteral("%1 s").arg(ms / 1000, 0, 'f', 2);
}

void linha(const QString &trabalho, const QString &tamanho, double nosso, double piso, const QString &nota = {})
{
    // The six columns must match the header printed by rodarEscala. The fifth is our time divided
    // by the floor's, so 1.50 means half as much again.
    std::printf("| %s | %s | %s | %s | %.2f | %s |\n", qPrintable(trabalho), qPrintable(tamanho),
                qPrintable(tempo(nosso)), qPrintable(tempo(piso)), nosso / piso, qPrintable(nota));
    // Flushed row by row so that results show during a long run even when the output goes to a
    // file or a pipe.
    std::fflush(stdout);
}

qint64 argumento(const QStringList &argumentos, const QString &nome, qint64 padrao)
{
    // The "=" is part of the prefix, so only the exact option name matches, and the first match
    // wins. A value that is not a number gives 0, not the default.
    for (const QString &a : argumentos) {
        if (a.startsWith(QStringLiteral("--") + nome + u'='))
            return a.section(u'=', 1).toLongLong();
    }
    return padrao;
}

QString milhares(qint64 n)
{
    // Only exact multiples are shortened: 2000000 gives "2M", 1500000 "1500k" and 1234 stays
    // "1234".
    return n >= 1000000 && n % 1000000 == 0 ? QStringLiteral("%1M").arg(n / 1000000)
           : n >= 1000 && n % 1000 == 0     ? QStringLiteral("%1k").arg(n / 1000)
                                            : QString::number(n);
}

const char *const kBuscaLike = "SELECT * FROM produtos WHERE (nome LIKE ? OR sku LIKE ? OR codigo_barras LIKE ?) AND "
                               "ativo = 1 ORDER BY nome";
// The index narrows the rows first and the LIKE conditions then check the same three columns as in
// kBuscaLike. The parameters are the phrase followed by the pattern three times.
const char *const kBuscaIndice =
    "SELECT * FROM produtos WHERE id IN (SELECT rowid FROM produtos_busca WHERE produtos_busca MATCH ?) AND (nome LIKE "
    "? OR sku LIKE ? OR codigo_barras LIKE ?) AND ativo = 1 ORDER BY nome";

void buscas(const QString &caminho, qint64 produtos)
{
    // A second connection to the file the repositories use, so both sides read the same rows.
    PisoSqlite piso(caminho);
    const ProdutoRepository repo;
    const QString tamanho = milhares(produtos) + QStringLiteral(" produtos");
    struct Termo {
        QString texto;
        QString nome;
    };
    const Termo termos[] = {
        {modeloEscala(7), QStringLiteral("4 letras, ~100 linhas")},
        {linhaEscala(42), QStringLiteral("4 letras, 1 % do catálogo")},
        {QStringLiteral("anel"), QStringLiteral("\"anel\", 1/6 do catálogo")},
        {QStringLiteral("an"), QStringLiteral("2 letras (varredura)")},
    };
    for (const Termo &t : termos) {
        // Patterns are converted to UTF-8 before the clock starts, so the floor pays for SQL
        // alone. The double quotes make MATCH take the text as one phrase, not as query syntax.
        const QByteArray padrao = utf8(u'%' + t.texto + u'%');
        const QByteArray frase = utf8(u'"' + t.texto + u'"');
        std::vector<qint64> ids;
        for (const Produto &p : repo.getAll(t.texto))
            ids.push_back(p.id);
        // Texts under three characters are measured against the LIKE scan, so for "an" the floor
        // and the scan below time the same statement.
        const bool indice = t.texto.size() >= 3;
        const double nosso = mediana([&] { repo.getAll(t.texto); });
        const double pisoMs = mediana([&] {
            if (indice)
                piso.rodar(kBuscaIndice, {frase, padrao, padrao, padrao});
            else
                piso.rodar(kBuscaLike, {padrao, padrao, padrao});
        });
        // Timed for every term, so the note shows what the search would cost without the index.
        const double varredura = mediana([&] { piso.rodar(kBuscaLike, {padrao, padrao, padrao}); });
        QString json = QStringLiteral("[");
        for (const qint64 id : ids)
            json += QString::number(id) + u',';
        // Drops the comma after the last id: 3 and 7 give "[3,7]". Without ids there is no comma,
        // and nothing is cut from "[", which ends up as "[]".
        json.chop(ids.empty() ? 0 : 1);
        json += u']';
        const QByteArray lista = utf8(json);
        // Fetches and sorts just the rows already known to match. The difference to our time is
        // the cost of finding them and of building the objects.
        const double porId = mediana([&] {
            piso.rodar("SELECT * FROM produtos WHERE id IN (SELECT value FROM json_each(?)) ORDER BY nome", {lista});
        });
        linha(QStringLiteral("getAll(\"%1\"): %2").arg(t.texto, t.nome), tamanho, nosso, pisoMs,
              QStringLiteral("%1 linhas; varredura LIKE %2; só as linhas por id, ordenadas: %3 (%4 ×)")
                  .arg(ids.size())
                  .arg(tempo(varredura), tempo(porId))
                  .arg(nosso / porId, 0, 'f', 2));
    }

    std::vector<QString> codigos;
    // Steps through the numbering to spread the codes over the catalogue (1563 at a time for
    // 100000 products), passing over inactive products and those without a barcode.
    for (qint64 i = 1; codigos.size() < 64; i += produtos / 64 + 1) {
        if (ativoEscala(i) && !codigoBarrasEscala(i).isEmpty())
            codigos.push_back(codigoBarrasEscala(i));
    }
    size_t k = 0;
    // One lookup is too short to time well, so a run does all the codes and the row shows the time
    // divided by their number.
    const double nosso = mediana([&] {
        for (const QString &c : codigos)
            repo.getByCodigoBarras(c);
    });
    std::vector<QByteArray> codigosUtf8;
    for (const QString &c : codigos)
        codigosUtf8.push_back(utf8(c));
    const double pisoMs = mediana([&] {
        for (const QByteArray &c : codigosUtf8)
            piso.rodar("SELECT * FROM produtos WHERE codigo_barras = ? AND ativo = 1 LIMIT 1", {c});
    });
    Q_UNUSED(k);
    linha(QStringLiteral("getByCodigoBarras (por código)"), tamanho, nosso / double(codigos.size()),
          pisoMs / double(codigos.size()));
}

void leiturasDeVendas(const QString &caminho, const TamanhoLoja &tam)
{
    PisoSqlite piso(caminho);
    const QString tamanho = milhares(tam.vendas) + QStringLiteral(" vendas");

    // A day in the last year of trading, its sales and its totals by method.
    const IntervaloUtc dia = *dateRangeToUtc(QStringLiteral("2025-06-12"), QStringLiteral("2025-06-12"));
    const VendaRepository vendas;
    // The repository takes the bounds as QString and the floor as UTF-8, converted once here,
    // outside the timings.
    const QByteArray inicio = utf8(dia.inicio), fim = utf8(dia.fim);
    {
        // An extra call, not timed, gives the row count for the note.
        const qint64 n = qint64(vendas.getVendasPorPeriodo(dia.inicio, dia.fim).size());
        const double nosso = mediana([&] { vendas.getVendasPorPeriodo(dia.inicio, dia.fim); });
        const double p = mediana([&] {
            piso.rodar("SELECT v.*, c.nome AS cliente_nome FROM vendas v LEFT JOIN clientes c ON c.id = v.cliente_id "
                       "WHERE v.data_hora BETWEEN ? AND ? ORDER BY v.data_hora DESC",
                       {inicio, fim});
        });
        linha(QStringLiteral("relatório do dia: vendas"), tamanho, nosso, p, QStringLiteral("%1 vendas no dia").arg(n));
    }
    {
        const double nosso = mediana([&] { vendas.getTotaisPorFormaPagamento(dia.inicio, dia.fim); });
        const double p = mediana([&] {
            piso.rodar("SELECT p.forma_pagamento AS forma_pagamento, SUM(p.valor) AS total FROM pagamentos_venda p "
                       "JOIN vendas v ON v.id = p.venda_id WHERE v.data_hora BETWEEN ? AND ? AND v.status = "
                       "'concluida' GROUP BY p.forma_pagamento",
                       {inicio, fim});
        });
        linha(QStringLiteral("relatório do dia: totais por forma"), tamanho, nosso, p);
    }

    // A receipt of a customer's sale, halfway through the history.
    const qint64 venda = piso.inteiro(
        "SELECT id FROM vendas WHERE cliente_id IS NOT NULL AND id > ? ORDER BY id LIMIT 1", {tam.vendas / 2});
    // Not null, as the sale was picked for having a customer; the floor needs it for the customer
    // and loyalty statements.
    const qint64 cliente = piso.inteiro("SELECT cliente_id FROM vendas WHERE id = ?", {venda});
    {
        const CabecalhoLoja loja;
        const double nosso = mediana([&] { loadCupomData(venda, loja); });
        // The floor runs seven separate statements, the number given in the note, and does not
        // join them into one, so the ratio shows the cost of the code around them.
        const double p = mediana([&] {
            piso.rodar("SELECT * FROM vendas WHERE id = ?", {venda});
            piso.rodar("SELECT p.nome AS nome, i.quantidade AS quantidade, i.preco_unitario AS preco_unitario, "
                       "i.subtotal AS subtotal FROM itens_venda i JOIN produtos p ON p.id = i.produto_id WHERE "
                       "i.venda_id = ?",
                       {venda});
            piso.rodar("SELECT * FROM pagamentos_venda WHERE venda_id = ?", {venda});
            piso.rodar("SELECT * FROM fidelidade_config WHERE id = 1");
            piso.rodar("SELECT * FROM clientes WHERE id = ?", {cliente});
            // Sums the customer's completed sales net of returns. Only sales after the last
            // redemption count or, for a customer who never redeemed, after registration; that is
            // why the customer's id is bound three times.
            piso.rodar("SELECT COALESCE(SUM(liquido), 0) AS soma FROM (SELECT v.total_final - COALESCE((SELECT "
                       "SUM(d.valor_total) FROM devolucoes d WHERE d.venda_id = v.id), 0) AS liquido, EXISTS (SELECT 1 "
                       "FROM devolucoes d WHERE d.venda_id = v.id) AS devolvida FROM vendas v WHERE v.cliente_id = ? "
                       "AND v.status = 'concluida' AND v.data_hora > COALESCE( (SELECT MAX(data_hora) FROM "
                       "fidelidade_resgates WHERE cliente_id = ?), (SELECT created_at FROM clientes WHERE id = ?) ))",
                       {cliente, cliente, cliente});
            piso.rodar("SELECT COUNT(*) AS n FROM fidelidade_resgates WHERE venda_id = ?", {venda});
        });
        linha(QStringLiteral("loadCupomData de uma venda com cliente"), tamanho, nosso, p,
              QStringLiteral("7 comandos"));
    }
    const FidelidadeRepository fidelidade;
    {
        const double nosso = mediana([&] { fidelidade.getProgresso(cliente); });
        // The settings are read inside the timing because getProgresso takes only the customer.
        // The batch version below receives them, so neither side reads them there.
        const double p = mediana([&] {
            piso.rodar("SELECT * FROM fidelidade_config WHERE id = 1");
            piso.rodar("SELECT COALESCE(SUM(liquido), 0) AS soma FROM (SELECT v.total_final - COALESCE((SELECT "
                       "SUM(d.valor_total) FROM devolucoes d WHERE d.venda_id = v.id), 0) AS liquido, EXISTS (SELECT 1 "
                       "FROM devolucoes d WHERE d.venda_id = v.id) AS devolvida FROM vendas v WHERE v.cliente_id = ? "
                       "AND v.status = 'concluida' AND v.data_hora > COALESCE( (SELECT MAX(data_hora) FROM "
                       "fidelidade_resgates WHERE cliente_id = ?), (SELECT created_at FROM clientes WHERE id = ?) ))",
                       {cliente, cliente, cliente});
        });
        linha(QStringLiteral("getProgresso de um cliente"), tamanho, nosso, p);
    }
    {
        const FidelidadeConfig config = fidelidade.getConfig();
        const qint64 n = qint64(fidelidade.getProgressoEmLote(config).size());
        const double nosso = mediana([&] { fidelidade.getProgressoEmLote(config); });
        const double p = mediana([&] {
            // The first part works out once where each customer's cycle starts, including ids that
            // remain only in the redemptions. In SQLite, CROSS JOIN fixes the order of the loops,
            // so it goes customer by customer and looks up the sales of each, which an ordinary
            // JOIN would leave to the planner.
            piso.rodar(
                "WITH ciclo AS MATERIALIZED (SELECT q.id AS id, COALESCE( (SELECT MAX(r.data_hora) FROM "
                "fidelidade_resgates r WHERE r.cliente_id = q.id), (SELECT c.created_at FROM clientes c WHERE c.id = "
                "q.id) ) AS inicio FROM (SELECT id FROM clientes UNION ALL SELECT cliente_id FROM (SELECT DISTINCT "
                "cliente_id FROM fidelidade_resgates) WHERE cliente_id NOT IN (SELECT id FROM clientes)) q) "
                "SELECT cliente_id, COUNT(*) AS n, COALESCE(SUM(liquido), 0) AS soma FROM (SELECT v.cliente_id AS "
                "cliente_id, v.total_final - COALESCE((SELECT SUM(d.valor_total) FROM devolucoes d WHERE d.venda_id = "
                "v.id), 0) AS liquido, EXISTS (SELECT 1 FROM devolucoes d WHERE d.venda_id = v.id) AS devolvida FROM "
                "ciclo CROSS JOIN vendas v ON v.cliente_id = ciclo.id AND v.data_hora > ciclo.inicio WHERE v.status = "
                "'concluida') GROUP BY cliente_id");
        });
        // Only for the note. It counts sales of any status, while the floor above keeps the
        // completed ones.
        const qint64 noCiclo = piso.inteiro(
            "SELECT COUNT(*) FROM vendas v WHERE v.cliente_id IS NOT NULL AND v.data_hora > COALESCE( (SELECT "
            "MAX(data_hora) FROM fidelidade_resgates r WHERE r.cliente_id = v.cliente_id), (SELECT created_at FROM "
            "clientes c WHERE c.id = v.cliente_id) )");
        linha(QStringLiteral("getProgressoEmLote (%1 clientes)").arg(tam.clientes), tamanho, nosso, p,
              QStringLiteral("%1 clientes com compras no ciclo; %2 vendas nos ciclos abertos").arg(n).arg(noCiclo));
    }

    const CaixaService caixa;
    const CaixaRepository caixas;
    // The largest id is taken for the open shift. The floor binds it directly to read the
    // movements and does not use the row its first statement finds.
    const qint64 aberta = piso.inteiro("SELECT MAX(id) FROM aberturas_caixa");
    {
        // Register 1 must have an open shift here, since the result is dereferenced directly.
        const qint64 movimentos = qint64(caixa.getResumoCaixa(1)->movimentos.size());
        const double nosso = mediana([&] { caixa.getResumoCaixa(1); });
        const double p = mediana([&] {
            piso.rodar("SELECT * FROM aberturas_caixa WHERE caixa_id = ? AND status = 'aberto' ORDER BY data_abertura "
                       "DESC LIMIT 1",
                       {qint64(1)});
            piso.rodar("SELECT * FROM movimentos_caixa WHERE abertura_id = ? ORDER BY data_hora ASC", {aberta});
        });
        linha(QStringLiteral("getResumoCaixa do turno aberto"), tamanho, nosso, p,
              QStringLiteral("%1 movimentos").arg(movimentos));
    }
    {
        // A shift from the middle of the history: with 730 shifts, number 365.
        const qint64 turno = aberta / 2;
        const double nosso = mediana([&] { caixas.getMovimentos(turno); });
        const double p = mediana([&] {
            piso.rodar("SELECT * FROM movimentos_caixa WHERE abertura_id = ? ORDER BY data_hora ASC", {turno});
        });
        linha(QStringLiteral("movimentos de um turno"), tamanho, nosso, p);
    }
    {
        // The last 30 days of shifts: the history screen's month.
        const QString de = QStringLiteral("2025-11-30 00:00:00"), ate = QStringLiteral("2025-12-31 23:59:59");
        const qint64 n = qint64(caixa.getHistorico(1, de, ate).size());
        const double nosso = mediana([&] { caixa.getHistorico(1, de, ate); });
        const QByteArray deUtf8 = utf8(de), ateUtf8 = utf8(ate);
        // The ids come from the same register and range that getHistorico is given, so the grouped
        // statements below cover the same shifts. They are collected before the timing.
        std::vector<qint64> ids;
        for (const AberturaCaixa &a : caixas.getAberturas(1, de, ate))
            ids.push_back(a.id);
        QString lista;
        // The ids are written into the SQL text because their number varies with the range: 3 and
        // 7 give "3, 7". SQLite also accepts the empty IN () that a range without shifts would
        // produce.
        for (const qint64 id : ids)
            lista += (lista.isEmpty() ? QString() : QStringLiteral(", ")) + QString::number(id);
        const QByteArray movimentos = utf8(QStringLiteral("SELECT abertura_id, tipo, SUM(valor) AS total FROM "
                                                          "movimentos_caixa WHERE abertura_id IN (%1) GROUP BY "
                                                          "abertura_id, tipo")
                                               .arg(lista));
        const QByteArray faturamento = utf8(QStringLiteral("SELECT abertura_id, SUM(total_final) AS faturamento, "
                                                           "COUNT(*) AS qtd_vendas FROM vendas WHERE abertura_id IN "
                                                           "(%1) AND status = 'concluida' GROUP BY abertura_id")
                                                .arg(lista));
        const QByteArray formas = utf8(QStringLiteral("SELECT v.abertura_id AS abertura_id, p.forma_pagamento AS "
                                                      "forma_pagamento, SUM(p.valor) AS total FROM pagamentos_venda p "
                                                      "JOIN vendas v ON v.id = p.venda_id WHERE v.abertura_id IN (%1) "
                                                      "AND v.status = 'concluida' GROUP BY v.abertura_id, "
                                                      "p.forma_pagamento")
                                           .arg(lista));
        const QByteArray vales = utf8(QStringLiteral("SELECT d.abertura_id AS abertura_id, SUM(v.valor) AS total FROM "
                                                     "vales_troca v JOIN devolucoes d ON d.id = v.devolucao_id WHERE "
                                                     "d.abertura_id IN (%1) GROUP BY d.abertura_id")
                                          .arg(lista));
        // Five statements whatever the number of shifts: the shifts, then movements by type,
        // revenue, payments by method and exchange vouchers, each grouped by shift. The byte
        // arrays must outlive this call, as only pointers to their text are passed.
        const double p = mediana([&] {
            piso.rodar("SELECT * FROM aberturas_caixa WHERE caixa_id = ? AND data_abertura BETWEEN ? AND ? ORDER BY "
                       "data_abertura DESC",
                       {qint64(1), deUtf8, ateUtf8});
            piso.rodar(movimentos.constData());
            piso.rodar(faturamento.constData());
            piso.rodar(formas.constData());
            piso.rodar(vales.constData());
        });
        linha(QStringLiteral("getHistorico de 30 dias"), tamanho, nosso, p, QStringLiteral("%1 turnos").arg(n));
    }
}

void venda(const QString &caminho, const TamanhoLoja &tam)
{
    PisoSqlite piso(caminho);
    const QString tamanho = milhares(tam.vendas) + QStringLiteral(" vendas");
    const ProdutoRepository produtos;
    std::vector<ItemCarrinhoVenda> itens;
    // The three ids are spread over the catalogue: 11, 33334 and 99997 for 100000 products. They
    // must exist, because the result of getById is dereferenced. Quantities are 1, 2 and 3, and
    // the copies keep the stock from before the sales for the clean-up.
    for (const qint64 id : {qint64(11), tam.produtos / 3 + 1, tam.produtos - 3})
        itens.push_back({*produtos.getById(id), qint64(itens.size() + 1), 0});
    Cents total = 0;
    for (const ItemCarrinhoVenda &i : itens)
        total += i.produto.preco_venda * i.quantidade;
    // Pix takes what is left after 5000 in cash, so the payments add up to the total, which has to
    // be above 5000.
    const std::vector<PagamentoInput> pagamentos = {{QStringLiteral("dinheiro"), 5000},
                                                    {QStringLiteral("pix"), total - 5000}};
    // Both marks are taken before the first sale; the clean-up deletes whatever has a larger id.
    const qint64 ultimaVenda = piso.inteiro("SELECT MAX(id) FROM vendas");
    const qint64 ultimoMovimento = piso.inteiro("SELECT MAX(id) FROM movimentos_caixa");

    const VendaService vendas;
    const double nosso = mediana([&] {
        vendas.realizarVenda({.caixaId = 1,
                              .itens = itens,
                              .pagamentos = pagamentos,
                              .clienteId = 42,
                              .operador = QStringLiteral("Ana")});
    });
    const double p = mediana([&] {
        // IMMEDIATE takes the write lock at the start, and one COMMIT covers the whole sale, so
        // each run pays for a single commit.
        piso.rodar("BEGIN IMMEDIATE");
        // The value read from this row serves as the shift's id in the inserts below.
        const qint64 abertura = piso.inteiro("SELECT * FROM aberturas_caixa WHERE caixa_id = ? AND status = 'aberto' "
                                             "ORDER BY data_abertura DESC LIMIT 1",
                                             {qint64(1)});
        // The last value is bound as NULL. Status and date are not listed, so they come from the
        // column defaults.
        piso.rodar("INSERT INTO vendas (caixa_id, abertura_id, cliente_id, subtotal, desconto_total, total_final, "
                   "operador, valor_recebido) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                   {qint64(1), abertura, qint64(42), total, qint64(0), total, QByteArray("Ana"), nullptr});
        // Read before the item inserts, which would move the last inserted id on to their own
        // rows.
        const qint64 id = piso.ultimoId();
        for (const ItemCarrinhoVenda &i : itens) {
            piso.rodar("INSERT INTO itens_venda (venda_id, produto_id, quantidade, preco_unitario, desconto_item, "
                       "subtotal) VALUES (?, ?, ?, ?, ?, ?)",
                       {id, i.produto.id, i.quantidade, i.produto.preco_venda, qint64(0),
                        i.produto.preco_venda * i.quantidade});
            piso.rodar("UPDATE produtos SET estoque_atual = estoque_atual - ?, updated_at = CURRENT_TIMESTAMP WHERE "
                       "id = ?",
                       {i.quantidade, i.produto.id});
        }
        for (const PagamentoInput &pg : pagamentos)
            piso.rodar("INSERT INTO pagamentos_venda (venda_id, forma_pagamento, valor) VALUES (?, ?, ?)",
                       {id, utf8(pg.forma_pagamento), pg.valor});
        // Only the cash part becomes a drawer movement; the pix part shows in the payments alone.
        piso.rodar("INSERT INTO movimentos_caixa (caixa_id, abertura_id, tipo, valor, observacao) VALUES (?, ?, "
                   "'venda', ?, ?)",
                   {qint64(1), abertura, qint64(5000), utf8(QStringLiteral("Venda #%1").arg(id))});
        piso.rodar("COMMIT");
    });
    linha(QStringLiteral("realizarVenda, 3 linhas"), tamanho, nosso, p);

    // The shop goes back to how it was generated.
    piso.rodar("BEGIN IMMEDIATE");
    // Items and payments go before the sales they point to. This removes the sales of both sides,
    // ours and the floor's.
    piso.rodar("DELETE FROM itens_venda WHERE venda_id > ?", {ultimaVenda});
    piso.rodar("DELETE FROM pagamentos_venda WHERE venda_id > ?", {ultimaVenda});
    piso.rodar("DELETE FROM vendas WHERE id > ?", {ultimaVenda});
    piso.rodar("DELETE FROM movimentos_caixa WHERE id > ?", {ultimoMovimento});
    // Writes back the stock copied before the first sale, so it does not matter how many runs
    // mediana made.
    for (const ItemCarrinhoVenda &i : itens)
        piso.rodar("UPDATE produtos SET estoque_atual = ? WHERE id = ?", {i.produto.estoque_atual, i.produto.id});
    piso.rodar("COMMIT");
}

} // namespace

int rodarEscala(const QStringList &argumentos)
{
    TamanhoLoja tam;
    tam.produtos = argumento(argumentos, QStringLiteral("produtos"), tam.produtos);
    tam.vendas = argumento(argumentos, QStringLiteral("vendas"), tam.vendas);
    // Names the one group to run: busca, leituras or venda. Without the option the text is empty
    // and all run; an unknown name leaves only the table header.
    const QString so = argumentos.filter(QStringLiteral("--so=")).value(0).section(u'=', 1);

    const auto inicio = std::chrono::steady_clock::now();
    // Preparing the shop is timed apart and reported on stderr, so stdout holds nothing but the
    // table.
    const QString caminho = usarLojaEscala(tam);
    std::fprintf(stderr, "loja pronta em %.1f s: %s (%.0f MB)\n",
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count(), qPrintable(caminho),
                 double(QFileInfo(caminho).size()) / 1e6);
    std::printf("| Trabalho | Tamanho | Nosso (mediana) | Piso | Razão | Nota |\n|---|---|---|---|---|---|\n");
    if (so.isEmpty() || so == u"busca")
        buscas(caminho, tam.produtos);
    // Both groups below need sales to pick from, so --vendas=0 leaves only the product searches.
    if (tam.vendas > 0 && (so.isEmpty() || so == u"leituras"))
        leiturasDeVendas(caminho, tam);
    if (tam.vendas > 0 && (so.isEmpty() || so == u"venda"))
        venda(caminho, tam);
    return 0;
}

} // namespace pdv::bench
