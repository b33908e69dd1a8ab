#pragma once

#include "core/Money.h"

#include <QtCore/QString>

#include <optional>

namespace pdv {

// How the cash screen reads what is typed into its forms.

// The opening float: any amount the money rule reads, zero included. Throws RuleError
// "Informe um valor inicial válido (≥ 0)." otherwise.
Cents lerValorAbertura(const QString &texto);

// A top-up or withdrawal amount; nothing for a text that does not read or reads as zero
// (such a request is dropped without a word).
std::optional<Cents> lerValorMovimento(const QString &texto);

// The observation stored with a top-up or withdrawal: the trimmed text, or `padrao`
// ("Reforço", "Sangria") when nothing but blanks was typed.
QString observacaoMovimento(const QString &texto, const QString &padrao);

// The reason for cancelling a sale, trimmed. Throws RuleError "Informe um motivo com pelo
// menos 5 caracteres." when it is shorter.
QString lerMotivoCancelamento(const QString &texto);

} // namespace pdv
