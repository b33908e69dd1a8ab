#pragma once

#include "core/Failure.h"

namespace pdv {

// A refusal of the sale screen's own checks: the sentence and the title of its alert.
class AvisoCheckout : public RuleError {
public:
    AvisoCheckout(QString titulo, QString mensagem) : RuleError(std::move(mensagem)), m_titulo(std::move(titulo)) {}
    const QString &titulo() const noexcept { return m_titulo; }

private:
    QString m_titulo;
};

} // namespace pdv
