/*
 * Looks shared by the sale screen's widgets: a symbol per payment method, one style sheet, and the
 * highlight of filled amount fields. The functions keep no state of their own; marcarPreenchido()
 * remembers its last result in a property of the field.
 */
#include "ui/screens/venda/SimbolosPagamento.h"

#include "ui/widgets/MoneyField.h"

namespace pdv::ui {

QString simboloPagamento(FormaPagamento forma)
{
    // Symbols every system font carries, so the till shows them without extra fonts.
    switch (forma) {
    case FormaPagamento::Dinheiro:
        return QStringLiteral("$");
    case FormaPagamento::Pix:
        return QStringLiteral("⚡");
    case FormaPagamento::CartaoDebito:
    case FormaPagamento::CartaoCredito:
    case FormaPagamento::ValeTroca:
        // Cards and store credit share the rectangle returned below.
        break;
    }
    return QStringLiteral("▭");
}

QString estiloVenda()
{
    return QStringLiteral("QPushButton:checked { background: palette(highlight); color: palette(highlighted-text); "
                          "border: 1px solid palette(highlight); font-weight: 600; }"
                          "QPushButton[variant=\"primary\"]:disabled { background: #94a3b8; color: white; }");
}

void marcarPreenchido(MoneyField *campo)
{
    const bool preenchido = campo->valueOrZero() > 0;
    // An unset property also reads as false, so isValid() lets the first call through; later calls
    // restyle the field only when it changes between zero and filled.
    if (campo->property("preenchido").toBool() == preenchido && campo->property("preenchido").isValid())
        return;
    campo->setProperty("preenchido", preenchido);
    campo->setStyleSheet(preenchido ? QStringLiteral("border: 2px solid palette(highlight); font-weight: 600;")
                                    : QString());
}

} // namespace pdv::ui
