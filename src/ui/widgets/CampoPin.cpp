/*
 * Builds a line edit set up for entering a short secret number.
 */
#include "ui/widgets/CampoPin.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QLineEdit>

namespace pdv::ui {

QLineEdit *novoCampoPin(const QString &objectName, const QString &rotulo, QWidget *parent)
{
    auto *campo = new QLineEdit(parent);
    campo->setObjectName(objectName);
    campo->setAccessibleName(rotulo);
    campo->setEchoMode(QLineEdit::Password);
    campo->setMaxLength(6);
    // The pattern also accepts an empty or partial entry, so acceptable input does not mean six
    // digits. The field is the validator's parent and deletes it.
    campo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), campo));
    campo->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText |
                               Qt::ImhNoAutoUppercase);
    return campo;
}

} // namespace pdv::ui
