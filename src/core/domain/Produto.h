#pragma once

#include "core/Money.h"

#include <QtCore/QString>

#include <optional>

namespace pdv {

// A product is low on stock at this many units or fewer.
inline constexpr qint64 LIMITE_ESTOQUE_BAIXO = 5;

// One row of `produtos`.
struct Produto {
    qint64 id = 0;
    QString nome;
    QString sku;
    std::optional<QString> codigo_barras;
    std::optional<QString> categoria;
    Cents preco_venda = 0;
    Cents custo = 0;
    qint64 estoque_atual = 0;
    bool ativo = true;
    std::optional<QString> descricao;
    std::optional<QString> cor;
    std::optional<QString> material;
    QString created_at;
    QString updated_at;
};

// What create, createMany and updateManyBySku write.
struct ProdutoInput {
    QString nome;
    QString sku;
    std::optional<QString> codigo_barras;
    std::optional<QString> categoria;
    Cents preco_venda = 0;
    Cents custo = 0;
    qint64 estoque_atual = 0;
    bool ativo = true;
    std::optional<QString> descricao;
    std::optional<QString> cor;
    std::optional<QString> material;
};

} // namespace pdv
