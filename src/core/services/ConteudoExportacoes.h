#pragma once

#include "core/auth/RegistroAutorizacoes.h"
#include "core/domain/Cliente.h"
#include "core/domain/Devolucao.h"
#include "core/domain/Produto.h"
#include "core/domain/ProdutoCsv.h"
#include "core/domain/ResumoCaixa.h"
#include "core/domain/Venda.h"
#include "core/text/Csv.h"

#include <QtCore/QStringList>

#include <map>
#include <vector>

namespace pdv {

// What each CSV export holds and what its file is called, for the screens and pdvctl alike.

// The header and rows of one export.
struct TabelaCsv {
    QStringList cabecalho;
    std::vector<CsvRow> linhas;
};

// Each in the order given (the screens pass their lists as loaded).
// The sales with, last, how each was paid ("Cartão Crédito 3x 25,00; PIX 10,00"), from
// `pagamentos` by sale id (empty for a sale without any there).
TabelaCsv csvVendas(const std::vector<Venda> &vendas,
                    const std::map<qint64, std::vector<PagamentoVenda>> &pagamentos = {});
TabelaCsv csvHistoricoCaixa(const std::vector<ResumoSessao> &sessoes);
TabelaCsv csvProdutos(const std::vector<Produto> &produtos);
TabelaCsv csvClientes(const std::vector<Cliente> &clientes);
TabelaCsv csvAutorizacoes(const std::vector<RegistroAutorizacao> &registros);
TabelaCsv csvDevolucoes(const std::vector<Devolucao> &devolucoes);

// The rows a product import refused, as they were read and under the file's own header,
// to be fixed in a spreadsheet and imported again.
TabelaCsv csvLinhasRecusadas(const QStringList &cabecalho, const std::vector<ErroLinhaCsv> &erros);

// One export as it is saved: the file's base name and its table. A base name without a
// period is saved with the day of the export ("produtos-<date>.csv"); one of a period
// already holds its dates ("vendas-2025-03-01-a-2025-03-31.csv") and gets no other.
struct Exportacao {
    QString nomeBase;
    TabelaCsv tabela;
    bool comPeriodo = false;
};
// The file name an export is saved under.
QString nomeArquivo(const Exportacao &exportacao);

// The whole catalogue, active or not, and every customer, read now. Blocking.
Exportacao exportacaoProdutos();
Exportacao exportacaoClientes();
// A register's shifts (the history screen passes those it shows; pdvctl, every shift).
Exportacao exportacaoHistoricoCaixa(const std::vector<ResumoSessao> &sessoes);
// The sales of the period from `de` to `ate` (date keys, part of the file name), with
// their payments read for that period.
Exportacao exportacaoVendas(const std::vector<Venda> &vendas, const QString &de, const QString &ate);
// The administrators' authorisations and refusals of the period from `de` to `ate`.
Exportacao exportacaoAutorizacoes(const std::vector<RegistroAutorizacao> &registros, const QString &de,
                                  const QString &ate);
// The returns made in the period from `de` to `ate`.
Exportacao exportacaoDevolucoes(const std::vector<Devolucao> &devolucoes, const QString &de, const QString &ate);
Exportacao exportacaoLinhasRecusadas(const QStringList &cabecalho, const std::vector<ErroLinhaCsv> &erros);

} // namespace pdv
