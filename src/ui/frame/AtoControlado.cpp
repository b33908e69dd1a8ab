/*
 * Copies the signed-in user into a requester, left at its defaults when nobody is signed in, and
 * finds the dialogs' window.
 */
#include "ui/frame/AtoControlado.h"

#include "ui/widgets/DialogHost.h"

namespace pdv::ui {

Solicitante solicitanteAtual(const AppContext &ctx)
{
    Solicitante quem;
    if (const std::optional<Usuario> &usuario = ctx.usuarioAtual.value())
        quem.usuario = *usuario;
    return quem;
}

QWidget *janelaDe(const AppContext &ctx)
{
    return ctx.dialogs() ? ctx.dialogs()->window() : nullptr;
}

} // namespace pdv::ui
