#include "ui/frame/AppContext.h"


namespace pdv::ui {

AppContext::AppContext(ColorScheme *colorScheme, QObject *parent)
    : QObject(parent), m_colorScheme(colorScheme ? colorScheme : createSystemColorScheme(this))
{
    if (!m_colorScheme->parent())
        m_colorScheme->setParent(this);
    m_longJobs.setObjectName(QStringLiteral("longJobs"));
    m_longJobs.setMaxThreadCount(2);
    m_segundoPlano.setObjectName(QStringLiteral("segundoPlano"));
    m_segundoPlano.setMaxThreadCount(1);
}

AppContext::~AppContext()
{
    // A job still running (a backup at the end of the day) finishes before the context goes;
    // the whole-file check is only reading, and stops.
    interromperVerificacaoDoBanco();
    m_segundoPlano.waitForDone();
    m_longJobs.waitForDone();
}

QString AppContext::nomeLoja() const
{
    const QString nome = lojaConfig.value().nome;
    return nome.isEmpty() ? QStringLiteral("PDV <lumivend>") : nome;
}

} // namespace pdv::ui
