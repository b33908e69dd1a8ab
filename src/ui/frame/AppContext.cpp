#include "ui/frame/AppContext.h"

#include "core/auth/UsuarioAtual.h"

#include <QtCore/QPointer>
#include <QtCore/QThread>

namespace pdv::ui {

AppContext::AppContext(ColorScheme *colorScheme, QObject *parent)
    : QObject(parent), m_colorScheme(colorScheme ? colorScheme : createSystemColorScheme(this))
{
    if (!m_colorScheme->parent())
        m_colorScheme->setParent(this);
    m_longJobs.setObjectName(QStringLiteral("longJobs"));
    m_longJobs.setMaxThreadCount(2);

    usuarioAtual.set(getUsuarioAtual());
    // Sign-in runs on a worker thread: hop to the GUI thread before touching the store.
    const QPointer<AppContext> self(this);
    m_usuarioToken = UsuarioAtual::instancia().observar([self](const std::optional<Usuario> &usuario) {
        if (!self)
            return;
        if (QThread::currentThread() == self->thread()) {
            self->usuarioAtual.set(usuario);
            return;
        }
        QMetaObject::invokeMethod(
            self.data(),
            [self, usuario] {
                if (self)
                    self->usuarioAtual.set(usuario);
            },
            Qt::QueuedConnection);
    });
}

AppContext::~AppContext()
{
    // A job still running (a backup at the end of the day) finishes before the context goes.
    m_longJobs.waitForDone();
    UsuarioAtual::instancia().deixarDeObservar(m_usuarioToken);
}

QString AppContext::nomeLoja() const
{
    const QString nome = lojaConfig.value().nome;
    return nome.isEmpty() ? QStringLiteral("PDV <lumivend>") : nome;
}

} // namespace pdv::ui
