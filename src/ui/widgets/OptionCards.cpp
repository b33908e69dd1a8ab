/*
 * Maps option keys to checkable buttons through a shared index: a card's id in the group is its
 * option's position in m_options, so the two must stay in step.
 */
#include "ui/widgets/OptionCards.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>

namespace pdv::ui {

OptionCards::OptionCards(const QList<Option> &options, QWidget *parent)
    : QWidget(parent), m_group(new QButtonGroup(this)), m_options(options)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (qsizetype i = 0; i < options.size(); ++i) {
        const Option &option = options.at(i);
        const QString label = option.detail.isEmpty() ? option.title : option.title + u'\n' + option.detail;
        auto *card = new QPushButton(label, this);
        card->setObjectName(QStringLiteral("option-") + option.key);
        card->setCheckable(true);
        card->setProperty("optionCard", true);
        card->setAccessibleName(option.title);
        m_group->addButton(card, int(i));
        layout->addWidget(card);
    }
    // idClicked answers clicks, not setChecked(), which keeps setSelected() silent. Clicking the
    // card already selected emits its key again.
    connect(m_group, &QButtonGroup::idClicked, this,
            [this](int id) { emit selectedChanged(m_options.at(id).key); });
}

QString OptionCards::selected() const
{
    const int id = m_group->checkedId();
    // checkedId() is -1 until a card is checked.
    return id < 0 ? QString() : m_options.at(id).key;
}

void OptionCards::setSelected(const QString &key)
{
    // An unknown key leaves the selection as it was. With duplicate keys the last match ends up
    // checked, while button() returns the first.
    for (qsizetype i = 0; i < m_options.size(); ++i) {
        if (m_options.at(i).key == key)
            m_group->button(int(i))->setChecked(true);
    }
}

QAbstractButton *OptionCards::button(const QString &key) const
{
    for (qsizetype i = 0; i < m_options.size(); ++i) {
        if (m_options.at(i).key == key)
            return m_group->button(int(i));
    }
    return nullptr;
}

} // namespace pdv::ui
