#include "LojaTeste.h"

#include "core/data/Database.h"
#include "core/repositories/ProdutoRepository.h"

#include <stdexcept>

namespace pdv::test {

Produto criarProduto(const QString &nome, qint64 preco, qint64 estoque, const std::optional<QString> &codigoBarras)
{
    static int sequencia = 0;
    ProdutoInput input;
    input.nome = nome;
    input.sku = QStringLiteral("T%1").arg(++sequencia);
    input.codigo_barras = codigoBarras;
    input.preco_venda = preco;
    input.custo = preco / 2;
    input.estoque_atual = estoque;
    const ProdutoRepository repo;
    const auto produto = repo.getById(repo.create(input));
    if (!produto)
        throw std::runtime_error("produto de teste não gravado");
    return *produto;
}

qint64 criarCliente(const QString &nome, const QString &createdAt)
{
    return getDb()
        .execute(QStringLiteral("INSERT INTO clientes (nome, created_at) VALUES (?, ?)"), {nome, createdAt})
        .lastInsertId;
}

void sql(const QString &comando, const SqlParams &params)
{
    getDb().execute(comando, params);
}

qint64 numero(const QString &consulta, const SqlParams &params)
{
    const SqlRows linhas = getDb().select(consulta, params);
    return linhas.empty() ? 0 : linhas.front().values().at(0).toInt();
}

std::optional<QString> texto(const QString &consulta, const SqlParams &params)
{
    const SqlRows linhas = getDb().select(consulta, params);
    return linhas.empty() ? std::nullopt : linhas.front().values().at(0).toOptionalText();
}

} // namespace pdv::test
