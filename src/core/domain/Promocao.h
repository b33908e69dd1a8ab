/*
 * Carries a promotion as plain data: a full row for reading, and a narrower input without the id,
 * the timestamps and the product fields. The kind travels as text in `tipo`, beside optional
 * parameters whose empty state is distinct from zero.
 */
#pragma once

#include "core/Money.h"

#include <QtCore/QString>

#include <optional>

namespace pdv {

namespace TipoPromocao {
// Inline, so the source files that include this header share one QString per name.
inline const QString precoFixo = QStringLiteral("preco_fixo");
inline const QString levePague = QStringLiteral("leve_pague");
inline const QString precoQtd = QStringLiteral("preco_qtd");
inline const QString segundaUnidade = QStringLiteral("segunda_unidade");
} // namespace TipoPromocao

// One row of `promocoes`; the product fields are filled only by listComProduto.
struct Promocao {
    qint64 id = 0;
    qint64 produto_id = 0;
    QString tipo;
    bool ativo = true;
    std::optional<Cents> valor_cents;
    std::optional<qint64> leve_qtd;
    std::optional<qint64> pague_qtd;
    std::optional<qint64> desconto_pct;
    QString created_at;
    QString updated_at;
    std::optional<QString> produto_nome;
    std::optional<Cents> produto_preco_venda;
};

struct PromocaoInput {
    qint64 produto_id = 0;
    QString tipo;
    bool ativo = true;
    std::optional<Cents> valor_cents;
    std::optional<qint64> leve_qtd;
    std::optional<qint64> pague_qtd;
    std::optional<qint64> desconto_pct;
};

} // namespace pdv
