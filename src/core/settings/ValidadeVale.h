#pragma once

#include "core/domain/Devolucao.h" // VALIDADE_VALE_PADRAO_DIAS

#include <QtCore/QString>

namespace pdv {

class PreferenceStore;

// How many days a new store credit (vale-troca) is accepted, as the shop sets it in
// Configurações: 1 to 3650, 90 until set. Kept with this computer's other store settings.
inline constexpr int VALIDADE_VALE_MIN_DIAS = 1;
inline constexpr int VALIDADE_VALE_MAX_DIAS = 3650;

// The stored text read back: a whole number of days within the limits, else the default
// (a damaged or hand-edited value never stops a return).
int validadeValeDeTexto(const QString &texto);
// The days a return issuing a credit now gives it. Never fails.
int validadeValeDias(const PreferenceStore &store);
// Stores `dias`, held to the limits; false when the store could not be written.
bool salvarValidadeValeDias(PreferenceStore &store, int dias);

} // namespace pdv
