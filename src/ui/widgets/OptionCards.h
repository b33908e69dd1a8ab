#pragma once

#include <QtWidgets/QWidget>

class QButtonGroup;
class QAbstractButton;

namespace pdv::ui {

// A row of exclusive choices drawn as cards, each with a title and a line of detail
// (paper widths, densities, themes). Selecting one emits its key.
class OptionCards : public QWidget {
    Q_OBJECT
public:
    struct Option {
        QString key;
        QString title;
        QString detail;
    };

    explicit OptionCards(const QList<Option> &options, QWidget *parent = nullptr);

    QString selected() const;
    void setSelected(const QString &key); // does not emit
    QAbstractButton *button(const QString &key) const;

signals:
    void selectedChanged(const QString &key);

private:
    QButtonGroup *m_group = nullptr;
    QList<Option> m_options;
};

} // namespace pdv::ui
