#pragma once

#include "core/domain/Fidelidade.h"

namespace pdv {

// What the loyalty plan form holds: the choices and the texts as typed. The fields of the
// kinds not chosen keep their texts but are neither checked nor stored.
struct CamposPlanoFidelidade {
    bool ativo = false;
    QString tipo = TipoPlano::selos;
    QString meta = QStringLiteral("10");
    QString valorPorSelo = QStringLiteral("30,00");
    QString valorMinimoCompra = QStringLiteral("0,00");
    QString premioTipo = TipoPremio::percentual;
    QString percentual = QStringLiteral("10");
    QString valorPremio = QStringLiteral("0,00");
};

// The form's fields for a stored plan: the money texts in their editable form; the reward
// value goes to the percentage or to the amount, as the reward kind says.
CamposPlanoFidelidade camposDoPlano(const FidelidadeConfig &plano);

// The plan to store. Checks, in this order, each failing with its sentence: the goal is a
// whole number of at least 1; a "selos" plan has a spend per stamp above zero; a "compras"
// plan has a readable minimum (zero allowed); a percentage reward is 1 to 100, any other
// reward an amount above zero. The parameter of the plan kind not chosen is stored as 0.
FidelidadeConfig lerPlanoFidelidade(const CamposPlanoFidelidade &campos);

} // namespace pdv
