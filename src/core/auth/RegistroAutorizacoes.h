#pragma once

#include "core/Money.h"

#include <QtCore/QString>

#include <optional>
#include <vector>

namespace pdv {

// One line of the record of authorisations: every administrator's yes given on the spot
// and every refusal of one (a wrong PIN, or a request given up on). Written only by the
// permission check; no screen edits it.
struct RegistroAutorizacao {
    qint64 id = 0;
    QString data_hora; // as stored (UTC)
    QString ato;       // the act's key
    QString descricao;
    std::optional<Cents> valor;
    QString operador;
    QString administrador;
    bool concedida = false;

    // A request the operator gave up on at the PIN panel: refused, and no administrator named.
    bool cancelada() const { return !concedida && administrador.isEmpty(); }
};

// Blocking; inside the caller's transaction when there is one.
void registrarAutorizacao(const RegistroAutorizacao &registro);

// The record between two stored times (inclusive), oldest first.
std::vector<RegistroAutorizacao> listarAutorizacoes(const QString &inicio, const QString &fim);

} // namespace pdv
