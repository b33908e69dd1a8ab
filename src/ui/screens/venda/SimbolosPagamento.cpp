#include "ui/screens/venda/SimbolosPagamento.h"

#include "ui/widgets/MoneyField.h"

namespace pdv::ui {

QString simboloPagamento(const QString &forma)
{
    if (forma == u"dinheiro")
        return QStringLiteral("💵");
    if (forma == u"pix")
        return QStringLiteral("⚡");
    return QStringLiteral("💳");
}

void marcarPreenchido(MoneyField *campo)
{
    const bool preenchido = campo->valueOrZero() > 0;
    if (campo->property("preenchido").toBool() == preenchido && campo->property("preenchido").isValid())
        return;
    campo->setProperty("preenchido", preenchido);
    campo->setStyleSheet(preenchido ? QStringLiteral("border: 2px solid palette(highlight); font-weight: 600;")
                                    : QString());
}

} // namespace pdv::ui
