#pragma once

#include "core/Money.h"

#include <QtCore/QString>

#include <optional>

namespace pdv {

namespace TipoPlano {
inline const QString compras = QStringLiteral("compras");
inline const QString selos = QStringLiteral("selos");
} // namespace TipoPlano

namespace TipoPremio {
inline const QString percentual = QStringLiteral("percentual");
inline const QString valor = QStringLiteral("valor");
inline const QString produto = QStringLiteral("produto");
} // namespace TipoPremio

// The single loyalty plan (row 1 of `fidelidade_config`), defaults applied.
struct FidelidadeConfig {
    qint64 id = 1;
    bool ativo = false;
    QString tipo = TipoPlano::selos;
    qint64 meta = 10;
    Cents valor_por_selo = 3000;
    Cents valor_minimo_compra = 0;
    QString premio_tipo = TipoPremio::percentual;
    qint64 premio_valor = 10;
    QString updated_at;
};

// A customer's progress in the current cycle.
struct ProgressoFidelidade {
    qint64 atual = 0;
    qint64 meta = 0;
    bool elegivel = false;
    qint64 restante = 0;
};

// The reward being used in a sale: the plan's values as the sale screen read them.
struct ResgateSolicitado {
    QString tipo_plano;
    QString premio_tipo;
    qint64 premio_valor = 0;
};

} // namespace pdv
