#pragma once

#include <QtWidgets/QLabel>

namespace pdv::ui {

// A small rounded tag ("Admin", "Ativa", stock warnings). The variant picks its colours
// in the stylesheet: "neutral", "success", "warning", "danger", "info".
class Badge : public QLabel {
    Q_OBJECT
public:
    explicit Badge(const QString &text, const QString &variant = QStringLiteral("neutral"), QWidget *parent = nullptr);
    void setVariant(const QString &variant);
};

// A round badge with the first character of a name, in capitals.
class InitialBadge : public QLabel {
    Q_OBJECT
public:
    explicit InitialBadge(const QString &name, QWidget *parent = nullptr);
    void setName(const QString &name);
};

} // namespace pdv::ui
