/*
 * Turns sales, returns, authorisations, shifts, products, customers and refused import rows into
 * CSV tables, and gives each table its file name. The csv… functions only format the lists they
 * are given, while the exportacao… functions add the base name and, for products, customers and
 * the payments of sales, read the database first. Cells meet their headings by position alone, so
 * a column must be added or moved at the same place in both the header and the row. A value that
 * is absent becomes a null cell rather than a zero or a made-up text.
 */
#include "core/services/ConteudoExportacoes.h"

#include "core/auth/Permissoes.h"
#include "core/repositories/ClienteRepository.h"
#include "core/repositories/ProdutoRepository.h"
#include "core/repositories/VendaRepository.h"
#include "core/text/DateText.h"

namespace pdv {

namespace {

CsvCell numero(qint64 n)
{
    return QString::number(n);
}
CsvCell dinheiro(Cents valor)
{
    return formatCsvMoney(valor);
}
// An unset amount gives a null cell, so the file can tell "not known" from a real 0,00.
CsvCell dinheiro(const std::optional<Cents> &valor)
{
    return valor ? CsvCell(formatCsvMoney(*valor)) : std::nullopt;
}
CsvCell dataHora(const QString &timestamp)
{
    return formatDateTime(parseDbTimestamp(timestamp));
}

// An act as Settings names it ("Cancelar uma venda"); a key no longer listed as stored.
QString rotuloDoAto(const QString &chave)
{
    for (const DefinicaoAto &d : atosControlados()) {
        if (chave == QStringView(d.chave))
            return QString::fromUtf16(d.rotulo);
    }
    return chave;
}

// "vendas-2025-03-05" for one day, "vendas-2025-03-01-a-2025-03-31" for more.
QString nomeDoPeriodo(const QString &base, const QString &de, const QString &ate)
{
    // The two keys are compared as text, so one day counts as such only when both are written
    // alike.
    return de == ate ? QStringLiteral("%1-%2").arg(base, de) : QStringLiteral("%1-%2-a-%3").arg(base, de, ate);
}

} // namespace

QString nomeArquivo(const Exportacao &exportacao)
{
    // Passing a period's name through csvFileName as well would put the export day after the dates
    // it already holds.
    return exportacao.comPeriodo ? exportacao.nomeBase + QStringLiteral(".csv") : csvFileName(exportacao.nomeBase);
}

TabelaCsv csvVendas(const std::vector<Venda> &vendas, const std::map<qint64, std::vector<PagamentoVenda>> &pagamentos)
{
    TabelaCsv t{{QStringLiteral("ID"), QStringLiteral("Data/Hora"), QStringLiteral("Operador"),
                 QStringLiteral("Subtotal"), QStringLiteral("Desconto"), QStringLiteral("Total"),
                 QStringLiteral("Status"), QStringLiteral("Pagamento")},
                {}};
    for (const Venda &v : vendas) {
        QStringList partes;
        // A sale missing from the map keeps `partes` empty, and the join below then gives an empty
        // payment cell; the sale itself is still listed.
        if (const auto it = pagamentos.find(v.id); it != pagamentos.end()) {
            for (const PagamentoVenda &p : it->second)
                partes.append(labelCupomPagamento(p.forma_pagamento, p.parcelas) + u' ' + formatCsvMoney(p.valor));
        }
        // The payments share one cell, so two of them are joined as "PIX 10,00; …" and the row
        // keeps its eight columns.
        t.linhas.push_back({numero(v.id), dataHora(v.data_hora), v.operador, dinheiro(v.subtotal),
                            dinheiro(v.desconto_total), dinheiro(v.total_final), rotuloStatusVenda(v),
                            partes.join(QStringLiteral("; "))});
    }
    return t;
}

TabelaCsv csvDevolucoes(const std::vector<Devolucao> &devolucoes)
{
    TabelaCsv t{{QStringLiteral("ID"), QStringLiteral("Data/Hora"), QStringLiteral("Venda"), QStringLiteral("Valor"),
                 QStringLiteral("Reembolso"), QStringLiteral("Valor reembolsado"), QStringLiteral("Motivo"),
                 QStringLiteral("Operador")},
                {}};
    for (const Devolucao &d : devolucoes) {
        // A refund code that reembolsoDeCodigo does not know is written as stored, so the row
        // still shows what was recorded.
        const std::optional<FormaReembolso> forma = reembolsoDeCodigo(d.forma_reembolso);
        t.linhas.push_back({numero(d.id), dataHora(d.data_hora), numero(d.venda_id), dinheiro(d.valor_total),
                            forma ? dadosReembolso(*forma).label : d.forma_reembolso, dinheiro(d.valor_reembolso),
                            d.motivo, d.operador});
    }
    return t;
}

TabelaCsv csvAutorizacoes(const std::vector<RegistroAutorizacao> &registros)
{
    TabelaCsv t{{QStringLiteral("ID"), QStringLiteral("Data/Hora"), QStringLiteral("Ato"), QStringLiteral("Descrição"),
                 QStringLiteral("Valor"), QStringLiteral("Operador"), QStringLiteral("Administrador"),
                 QStringLiteral("Resultado")},
                {}};
    for (const RegistroAutorizacao &r : registros) {
        // The result is decided in order: a granted record reads "autorizada" whatever cancelada()
        // says, and only one not granted is split into "cancelada" and "recusada".
        t.linhas.push_back({numero(r.id), dataHora(r.data_hora), rotuloDoAto(r.ato), r.descricao,
                            r.valor ? dinheiro(*r.valor) : std::nullopt, r.operador, r.administrador,
                            r.concedida ? QStringLiteral("autorizada")
                                        : (r.cancelada() ? QStringLiteral("cancelada") : QStringLiteral("recusada"))});
    }
    return t;
}

TabelaCsv csvHistoricoCaixa(const std::vector<ResumoSessao> &sessoes)
{
    // Each row adds up: the methods to "Total das formas"; that less "Vale-troca",
    // "Devoluções em dinheiro" and "Estornos no cartão" to "Faturamento"; the drawer's
    // figures to "Saldo esperado", and "Contado" less it to "Diferença".
    TabelaCsv t{{QStringLiteral("Sessão"),
                 QStringLiteral("Abertura"),
                 QStringLiteral("Aberto por"),
                 QStringLiteral("Fechamento"),
                 QStringLiteral("Fechado por"),
                 QStringLiteral("Valor abertura"),
                 QStringLiteral("Faturamento"),
                 QStringLiteral("Dinheiro"),
                 QStringLiteral("PIX"),
                 QStringLiteral("Débito"),
                 QStringLiteral("Crédito"),
                 QStringLiteral("Vale-troca"),
                 QStringLiteral("Total das formas"),
                 QStringLiteral("Devoluções em dinheiro"),
                 QStringLiteral("Estornos no cartão"),
                 QStringLiteral("Vales emitidos"),
                 QStringLiteral("Vendas dinheiro"),
                 QStringLiteral("Reforços"),
                 QStringLiteral("Sangrias"),
                 QStringLiteral("Saldo esperado"),
                 QStringLiteral("Contado"),
                 QStringLiteral("Diferença"),
                 QStringLiteral("Motivo da diferença"),
                 QStringLiteral("Status"),
                 QStringLiteral("Qtd vendas")},
                {}};
    for (const ResumoSessao &s : sessoes) {
        const AberturaCaixa &a = s.abertura;
        // The breakdown is taken once per shift, and the methods, their total, the deductions and
        // the net figure below all come from it, which keeps the row's sums consistent. With
        // methods of 1000,00, of which 50,00 in "Vale-troca", and 30,00 and 20,00 in the two
        // refund columns, "Faturamento" is 900,00.
        const ComposicaoFaturamento c = s.faturamento();
        const TotaisPorForma &f = c.formas;
        // These 25 cells follow the 25 headings above one by one. A swap between two amounts would
        // still compile and would only show as a row that no longer adds up. The closing time is
        // tested here because dataHora needs a text, so a shift without one gets a null cell.
        t.linhas.push_back({numero(a.id),
                            dataHora(a.data_abertura),
                            a.aberto_por,
                            a.data_fechamento ? dataHora(*a.data_fechamento) : std::nullopt,
                            a.fechado_por,
                            dinheiro(a.valor_abertura),
                            dinheiro(c.liquido()),
                            dinheiro(f.dinheiro),
                            dinheiro(f.pix),
                            dinheiro(f.cartao_debito),
                            dinheiro(f.cartao_credito),
                            dinheiro(f.vale_troca),
                            dinheiro(c.totalFormas()),
                            dinheiro(c.devolucoesDinheiro),
                            dinheiro(c.estornos),
                            dinheiro(s.vales_emitidos),
                            dinheiro(s.total_vendas_dinheiro),
                            dinheiro(s.total_reforcos),
                            dinheiro(s.total_sangrias),
                            dinheiro(s.saldo_esperado),
                            dinheiro(a.valor_fechamento),
                            dinheiro(s.diferenca),
                            a.motivo_diferenca,
                            rotuloStatusAbertura(a.status),
                            numero(s.qtd_vendas)});
    }
    return t;
}

TabelaCsv csvProdutos(const std::vector<Produto> &produtos)
{
    TabelaCsv t{{QStringLiteral("Nome"), QStringLiteral("SKU"), QStringLiteral("Código de barras"),
                 QStringLiteral("Categoria"), QStringLiteral("Preço de venda"), QStringLiteral("Custo"),
                 QStringLiteral("Estoque"), QStringLiteral("Ativo"), QStringLiteral("Descrição"), QStringLiteral("Cor"),
                 QStringLiteral("Material")},
                {}};
    for (const Produto &p : produtos) {
        // Of the two codes, only the barcode goes through formatCsvText, which keeps its leading
        // zeros in a spreadsheet; the SKU is written as plain text.
        t.linhas.push_back({p.nome, p.sku, formatCsvText(p.codigo_barras), p.categoria, dinheiro(p.preco_venda),
                            dinheiro(p.custo), numero(p.estoque_atual),
                            p.ativo ? QStringLiteral("Sim") : QStringLiteral("Não"), p.descricao, p.cor, p.material});
    }
    return t;
}

TabelaCsv csvClientes(const std::vector<Cliente> &clientes)
{
    TabelaCsv t{
        {QStringLiteral("Nome"), QStringLiteral("Telefone"), QStringLiteral("Email"), QStringLiteral("Observações")},
        {}};
    for (const Cliente &c : clientes)
        t.linhas.push_back({c.nome, c.telefone, c.email, c.observacoes});
    return t;
}

TabelaCsv csvLinhasRecusadas(const QStringList &cabecalho, const std::vector<ErroLinhaCsv> &erros)
{
    TabelaCsv t{cabecalho, {}};
    t.linhas.reserve(erros.size());
    // The cells as the import read them, written again as any export writes text: a cell
    // that was neutralised in the file is neutralised once in this one too, and a barcode
    // is protected as the catalogue export writes it (="0789…"), so the spreadsheet that
    // fixes the rows keeps its leading zeros. A code the import refused stays as it was.
    const std::optional<qsizetype> barras = colunaCodigoBarrasCsv(cabecalho);
    for (const ErroLinhaCsv &erro : erros) {
        CsvRow linha;
        linha.reserve(size_t(erro.celulas.size()));
        // The loop follows the row's own cells, not the header, so a row refused with too few or
        // too many cells comes out with that same number.
        for (qsizetype i = 0; i < erro.celulas.size(); ++i) {
            const QString texto = textoDaCelulaCsv(erro.celulas[i]);
            // The barcode is read first and then written again from `valor`, so a cell already
            // holding the protected form is not wrapped a second time. When no code is read,
            // `valor` is unset and the text goes out as it came.
            const CodigoBarrasCsv codigo = i == barras ? lerCodigoBarrasCsv(texto) : CodigoBarrasCsv{};
            linha.emplace_back(codigo.valor ? formatCsvText(codigo.valor) : texto);
        }
        t.linhas.push_back(std::move(linha));
    }
    return t;
}

Exportacao exportacaoProdutos()
{
    return {QStringLiteral("produtos"), csvProdutos(ProdutoRepository().getAll())};
}

Exportacao exportacaoClientes()
{
    return {QStringLiteral("clientes"), csvClientes(ClienteRepository().getAll())};
}

Exportacao exportacaoHistoricoCaixa(const std::vector<ResumoSessao> &sessoes)
{
    // comPeriodo stays false, so the file is named by the day of the export, whatever dates the
    // shifts have.
    return {QStringLiteral("historico-caixa"), csvHistoricoCaixa(sessoes)};
}

Exportacao exportacaoVendas(const std::vector<Venda> &vendas, const QString &de, const QString &ate)
{
    std::map<qint64, std::vector<PagamentoVenda>> pagamentos;
    // The payments are fetched for the whole period in one query and grouped by sale, instead of
    // one query per sale. The sales in `vendas` should therefore belong to that same period: one
    // outside it would be listed with an empty payment cell. If the dates give no interval, the
    // query is skipped and that happens to each sale.
    if (const std::optional<IntervaloUtc> periodo = dateRangeToUtc(de, ate)) {
        // Payments are appended as they arrive, so the order of the query is the order inside the
        // cell.
        for (PagamentoVenda &p : VendaRepository().getPagamentosPorPeriodo(periodo->inicio, periodo->fim))
            pagamentos[p.venda_id].push_back(std::move(p));
    }
    // The final true marks the name as already dated, which nomeArquivo relies on.
    return {nomeDoPeriodo(QStringLiteral("vendas"), de, ate), csvVendas(vendas, pagamentos), true};
}

Exportacao exportacaoDevolucoes(const std::vector<Devolucao> &devolucoes, const QString &de, const QString &ate)
{
    // The dates only name the file; the list is not filtered by them, so it must already be that
    // period's.
    return {nomeDoPeriodo(QStringLiteral("devolucoes"), de, ate), csvDevolucoes(devolucoes), true};
}

Exportacao exportacaoAutorizacoes(const std::vector<RegistroAutorizacao> &registros, const QString &de,
                                  const QString &ate)
{
    // Here too `de` and `ate` go into the name alone, and the caller's records are exported as
    // given.
    return {nomeDoPeriodo(QStringLiteral("autorizacoes"), de, ate), csvAutorizacoes(registros), true};
}

Exportacao exportacaoLinhasRecusadas(const QStringList &cabecalho, const std::vector<ErroLinhaCsv> &erros)
{
    // The name differs from the catalogue's "produtos", so the rows to fix are not mistaken for a
    // full export.
    return {QStringLiteral("produtos-recusados"), csvLinhasRecusadas(cabecalho, erros)};
}

} // namespace pdv
