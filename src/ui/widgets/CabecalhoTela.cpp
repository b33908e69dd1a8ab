/*
 * Lays out a screen's heading: the stacked texts on the left take the spare width, which keeps the
 * row of controls at the right edge.
 */
#include "ui/widgets/CabecalhoTela.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

CabecalhoTela::CabecalhoTela(const QString &kicker, const QString &titulo, const QString &subtitulo, QWidget *parent)
    : QWidget(parent)
{
    auto *sobretitulo = new QLabel(kicker, this);
    sobretitulo->setProperty("role", QStringLiteral("muted"));
    // A hidden label takes no room in the layout, so without a kicker the title moves up.
    sobretitulo->setVisible(!kicker.isEmpty());
    auto *title = new QLabel(titulo, this);
    title->setObjectName(QStringLiteral("tituloTela"));
    title->setProperty("role", QStringLiteral("title"));
    auto *subtitle = new QLabel(subtitulo, this);
    subtitle->setProperty("role", QStringLiteral("muted"));
    subtitle->setWordWrap(true);

    auto *textos = new QVBoxLayout;
    textos->setSpacing(2);
    textos->addWidget(sobretitulo);
    textos->addWidget(title);
    textos->addWidget(subtitle);
    // Starts empty; `adicionar` fills it from left to right in the order of the calls.
    m_acoes = new QHBoxLayout;
    m_acoes->setSpacing(8);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(textos, 1);
    layout->addLayout(m_acoes);
}

void CabecalhoTela::adicionar(QWidget *controle)
{
    // The cast gives null for other widgets, such as a date field, which are added unchanged.
    if (auto *botao = qobject_cast<QPushButton *>(controle))
        botao->setAutoDefault(false);
    m_acoes->addWidget(controle, 0, Qt::AlignBottom);
}

} // namespace pdv::ui
