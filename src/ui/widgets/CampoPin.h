#pragma once

class QLineEdit;
class QString;
class QWidget;

namespace pdv::ui {

// A PIN field: masked, digits only, at most 6, no prediction or autocompletion.
QLineEdit *novoCampoPin(const QString &objectName, const QString &rotulo, QWidget *parent);

} // namespace pdv::ui
