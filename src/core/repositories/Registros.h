/*
 * Declares the row converters the repositories share and two templates that apply them to a query
 * result. A repository passes the rows and the address of a converter, and the record type is
 * deduced from that function's return type. One template converts the whole result, the other just
 * its first row.
 */
#pragma once

#include "core/data/SqlValue.h"
#include "core/domain/Caixa.h"
#include "core/domain/Categoria.h"
#include "core/domain/Cliente.h"
#include "core/domain/Devolucao.h"
#include "core/domain/Produto.h"
#include "core/domain/Promocao.h"
#include "core/domain/Usuario.h"
#include "core/domain/Venda.h"

#include <vector>

namespace pdv {

// Rows of the SQL bridge turned into records, column by column.
Produto produtoDeLinha(const SqlRow &linha);
Categoria categoriaDeLinha(const SqlRow &linha);
Promocao promocaoDeLinha(const SqlRow &linha);
Venda vendaDeLinha(const SqlRow &linha);
ItemVenda itemVendaDeLinha(const SqlRow &linha);
PagamentoVenda pagamentoVendaDeLinha(const SqlRow &linha);
Caixa caixaDeLinha(const SqlRow &linha);
AberturaCaixa aberturaDeLinha(const SqlRow &linha);
MovimentoCaixa movimentoDeLinha(const SqlRow &linha);
Cliente clienteDeLinha(const SqlRow &linha);
Usuario usuarioDeLinha(const SqlRow &linha);
Devolucao devolucaoDeLinha(const SqlRow &linha);
ItemDevolucao itemDevolucaoDeLinha(const SqlRow &linha);
ValeTroca valeTrocaDeLinha(const SqlRow &linha);

// Keeps the order of the rows, so a query's ORDER BY carries over to the vector. No rows give an
// empty vector.
template <typename Registro>
std::vector<Registro> mapearLinhas(const SqlRows &linhas, Registro (*converte)(const SqlRow &))
{
    std::vector<Registro> registros;
    registros.reserve(linhas.size());
    for (const SqlRow &linha : linhas)
        registros.push_back(converte(linha));
    return registros;
}

// Suits lookups by key: an empty result becomes nullopt, and rows after the first are ignored.
template <typename Registro>
std::optional<Registro> primeiraLinha(const SqlRows &linhas, Registro (*converte)(const SqlRow &))
{
    if (linhas.empty())
        return std::nullopt;
    return converte(linhas.front());
}

// "?, ?, ?" with one mark per value.
QString marcadores(qsizetype quantidade);

} // namespace pdv
