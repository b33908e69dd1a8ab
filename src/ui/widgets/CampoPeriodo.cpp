/*
 * Joins two date editors into one period by letting each limit the other: a change in one first
 * moves the other's bound, then emits `mudou`. The dates live in the editors alone, so `de` and
 * `ate` read them directly.
 */
#include "ui/widgets/CampoPeriodo.h"

#include <QtWidgets/QDateEdit>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

namespace pdv::ui {

namespace {

QDateEdit *campoData(const QString &nome, const QString &rotulo, const QDate &data, QWidget *parent)
{
    auto *campo = new QDateEdit(data, parent);
    campo->setObjectName(nome);
    campo->setAccessibleName(rotulo);
    campo->setCalendarPopup(true);
    campo->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // Lowering the maximum also pulls back a later date: if `data` is tomorrow, the field shows
    // today.
    campo->setMaximumDate(QDate::currentDate());
    return campo;
}

QLabel *rotulo(const QString &texto, QWidget *campo, QWidget *parent)
{
    auto *label = new QLabel(texto, parent);
    label->setProperty("role", QStringLiteral("muted"));
    label->setBuddy(campo);
    return label;
}

} // namespace

CampoPeriodo::CampoPeriodo(const QString &nome, const QDate &de, QWidget *parent) : QWidget(parent)
{
    const QDate hoje = QDate::currentDate();
    m_de = campoData(nome + QStringLiteral("De"), QStringLiteral("De"), de, this);
    m_ate = campoData(nome + QStringLiteral("Ate"), QStringLiteral("Até"), hoje, this);
    m_de->setMaximumDate(hoje);
    // Reads the field, not `de`, because the maximum may have pulled the date back. The limits are
    // set before the connections below, so building the widget emits nothing.
    m_ate->setMinimumDate(m_de->date());

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(rotulo(QStringLiteral("De"), m_de, this));
    layout->addWidget(m_de);
    layout->addWidget(rotulo(QStringLiteral("Até"), m_ate, this));
    layout->addWidget(m_ate);
    setFocusProxy(m_de);

    // Moving the start from the 10th to the 12th stops the end from going before the 12th.
    connect(m_de, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        m_ate->setMinimumDate(d);
        emit mudou();
    });
    connect(m_ate, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        m_de->setMaximumDate(d);
        emit mudou();
    });
}

QDate CampoPeriodo::de() const
{
    return m_de->date();
}

QDate CampoPeriodo::ate() const
{
    return m_ate->date();
}

bool CampoPeriodo::editando() const
{
    return m_de->hasFocus() || m_ate->hasFocus();
}

} // namespace pdv::ui
