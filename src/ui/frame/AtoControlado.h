#pragma once

#include "core/auth/Permissoes.h"
#include "ui/common/RunAsync.h"
#include "ui/frame/AppContext.h"
#include "ui/frame/PainelAutorizacao.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

namespace pdv::ui {

// Who the signed-in user is, as a requester of gated acts.
Solicitante solicitanteAtual(const AppContext &ctx);

// The window the panels open over.
QWidget *janelaDe(const AppContext &ctx);

// Runs a gated act off the GUI thread as the signed-in user: `ato(const Solicitante &)`
// does it through the core, which checks the rule. When the core answers that an
// administrator must authorise it, "Autorização do administrador" asks for one's PIN and
// the act runs again with that authorisation (once per request it refuses); Escape there
// hands `pronto` the refusal itself, so the screen keeps its state and shows the sentence.
template <typename Ato, typename Pronto>
void executarAtoControlado(QThreadPool *pool, AppContext &ctx, QObject *dono, Ato ato, Pronto pronto, Solicitante quem)
{
    const QPointer<QObject> guarda(dono);
    runAsyncOn(pool, dono, [ato, quem] { return ato(quem); },
             [pool, &ctx, guarda, ato, pronto, quem](const auto &r) mutable {
                 if (!guarda)
                     return;
                 if (!r.semPermissao) {
                     pronto(r);
                     return;
                 }
                 PainelAutorizacao::abrir(janelaDe(ctx), *r.semPermissao, quem.usuario.nome,
                                          [pool, &ctx, guarda, ato, pronto, quem, r](std::optional<Autorizacao> a) mutable {
                                              if (!guarda)
                                                  return;
                                              if (!a) {
                                                  pronto(r);
                                                  return;
                                              }
                                              quem.autorizacoes.push_back(std::move(*a));
                                              executarAtoControlado(pool, ctx, guarda.data(), ato, pronto, quem);
                                          });
             });
}

// The counter's short acts, on the global pool.
template <typename Ato, typename Pronto> void executarAtoControlado(AppContext &ctx, QObject *dono, Ato ato, Pronto pronto)
{
    executarAtoControlado(QThreadPool::globalInstance(), ctx, dono, std::move(ato), std::move(pronto),
                          solicitanteAtual(ctx));
}

// A long act (an import) on the long jobs' pool.
template <typename Ato, typename Pronto>
void executarAtoControladoLongo(AppContext &ctx, QObject *dono, Ato ato, Pronto pronto)
{
    executarAtoControlado(ctx.longJobs(), ctx, dono, std::move(ato), std::move(pronto), solicitanteAtual(ctx));
}

} // namespace pdv::ui
