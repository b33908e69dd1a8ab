#pragma once

#include "core/domain/Cliente.h"
#include "core/domain/Produto.h"
#include "core/domain/ProdutoCsv.h"
#include "core/domain/ResumoCaixa.h"
#include "core/domain/Venda.h"
#include "core/text/Csv.h"

#include <QtCore/QStringList>

#include <vector>

namespace pdv {

// The header and rows of one export, ready for exportarCsv.
struct TabelaCsv {
    QStringList cabecalho;
    std::vector<CsvRow> linhas;
};

// Base names of the four exports' files.
QString nomeBaseVendas(const QString &de, const QString &ate); // "vendas_<de>_a_<ate>"
inline QString nomeBaseHistoricoCaixa()
{
    return QStringLiteral("historico-caixa");
}
inline QString nomeBaseProdutos()
{
    return QStringLiteral("produtos");
}
inline QString nomeBaseClientes()
{
    return QStringLiteral("clientes");
}
inline QString nomeBaseProdutosRecusados()
{
    return QStringLiteral("produtos-recusados");
}

// Each in the order given (the screens pass their lists as loaded).
TabelaCsv csvVendas(const std::vector<Venda> &vendas);
TabelaCsv csvHistoricoCaixa(const std::vector<ResumoSessao> &sessoes);
TabelaCsv csvProdutos(const std::vector<Produto> &produtos);
TabelaCsv csvClientes(const std::vector<Cliente> &clientes);

// The rows a product import refused, as they were read and under the file's own header,
// to be fixed in a spreadsheet and imported again.
TabelaCsv csvLinhasRecusadas(const QStringList &cabecalho, const std::vector<ErroLinhaCsv> &erros);

} // namespace pdv
