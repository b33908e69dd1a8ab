#include "ui/frame/InstanciaUnica.h"

#include "core/platform/KnownFolders.h"
#include "core/platform/SoDono.h"

#include <QtCore/QDir>

namespace pdv::ui {

bool InstanciaUnica::adquirir()
{
    const QString pasta = appDataFolder();
    // Without a data folder there is nothing to share; the start-up shows its own failure.
    if (pasta.isEmpty() || !QDir().mkpath(pasta))
        return true;
    pastaSoDoDono(pasta);
    m_trava = std::make_unique<QLockFile>(windowLockPath());
    m_trava->setStaleLockTime(0); // only a dead owner frees it, never its age
    return m_trava->tryLock(0);
}

QString InstanciaUnica::mensagemJaAberto()
{
    return QStringLiteral("O PDV já está aberto neste computador. Use a janela que já está aberta.");
}

} // namespace pdv::ui
