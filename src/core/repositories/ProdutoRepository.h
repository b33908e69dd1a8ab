#pragma once

#include "core/domain/Produto.h"
#include "core/repositories/CampoAlterado.h"

#include <QtCore/QSet>
#include <QtCore/QString>

#include <optional>
#include <vector>

namespace pdv {

struct ResultadoCreateMany {
    qint64 inseridos = 0;
    qint64 ignorados = 0;
};

struct ResultadoUpdateMany {
    qint64 atualizados = 0;
    qint64 falhas = 0;
};

// The catalogue's products. Stateless; every operation opens with getDb, and database
// failures pass through as BareError.
class ProdutoRepository {
public:
    // Records per INSERT of createMany: 11 values a record keeps a statement under 900.
    static constexpr qsizetype kLoteCreateMany = 81;

    // With a non-empty filter: active products whose name, SKU or barcode contains it
    // (LIKE, typed wildcards act as such), ordered by name; terms with a run of three
    // characters find their candidates through the trigram index first. Without: every
    // product, active or not.
    std::vector<Produto> getAll(const QString &filtro = {}) const;
    qint64 countEstoqueBaixo(qint64 limite = LIMITE_ESTOQUE_BAIXO) const;
    std::optional<Produto> getById(qint64 id) const;
    // Active products only.
    std::optional<Produto> getByCodigoBarras(const QString &codigo) const;
    qint64 create(const ProdutoInput &produto) const;
    // Stored SKUs in upper case, empty ones left out.
    QSet<QString> getExistingSkus() const;
    // One above the largest all-digit SKU, and at least 1001.
    qint64 getProximoSkuNumerico() const;
    // Inserts in statements of kLoteCreateMany records; duplicates are skipped and counted.
    ResultadoCreateMany createMany(const std::vector<ProdutoInput> &produtos) const;
    // Updates by SKU (case-insensitive), never the stock or the SKU; failures are counted.
    ResultadoUpdateMany updateManyBySku(const std::vector<ProdutoInput> &produtos) const;
    // Writes the given columns in their order; id, created_at and updated_at are left out.
    void update(qint64 id, const CamposAlterados &campos) const;
    void updateEstoque(qint64 id, qint64 delta) const;
    // Deactivates the product; products are never deleted.
    void inativar(qint64 id) const;
};

} // namespace pdv
