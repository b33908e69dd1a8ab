#pragma once

#include "core/data/SqlValue.h"
#include "core/repositories/CampoAlterado.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace pdv {

// "UPDATE <tabela> SET c1 = ?, c2 = ?, updated_at = CURRENT_TIMESTAMP WHERE id = ?" over
// the given columns in their order, leaving out id, created_at and updated_at; nothing
// when no column remains. A column outside the allowed list fails with BareError, so a
// column name can never carry SQL of its own.
struct AtualizacaoParcial {
    QString sql;
    SqlParams params;
};

std::optional<AtualizacaoParcial> montarAtualizacaoParcial(const QString &tabela,
                                                           const QStringList &colunasPermitidas,
                                                           const CamposAlterados &campos, qint64 id);

} // namespace pdv
