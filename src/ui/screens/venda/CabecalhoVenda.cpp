/*
 * Lays out a fixed title block on the left and a register block on the right, then fills the
 * register block from the sale in progress. The constructor ends with one call to mostrar, and
 * each caixaMudou repeats it, so the three labels it writes must exist before then. The sale is
 * held by reference and must outlive its use here.
 */
#include "ui/screens/venda/CabecalhoVenda.h"

#include "ui/screens/venda/VendaEmAndamento.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

CabecalhoVenda::CabecalhoVenda(VendaEmAndamento &venda, const QString &nomeLoja, QWidget *parent)
    : QWidget(parent), m_venda(venda)
{
    auto *titulo = new QLabel(QStringLiteral("Ponto de Venda"), this);
    titulo->setProperty("role", QStringLiteral("title"));
    auto *subtitulo = new QLabel(QStringLiteral("Operação de Caixa • %1").arg(nomeLoja), this);
    subtitulo->setObjectName(QStringLiteral("vendaLoja"));
    subtitulo->setProperty("role", QStringLiteral("muted"));
    auto *textos = new QVBoxLayout;
    textos->setSpacing(2);
    textos->addWidget(titulo);
    textos->addWidget(subtitulo);

    m_caixa = new QLabel(this);
    m_caixa->setObjectName(QStringLiteral("vendaCaixaNome"));
    m_caixa->setProperty("role", QStringLiteral("cardTitle"));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("vendaCaixaStatus"));
    m_ponto = new QLabel(QStringLiteral("●"), this);
    // The dot is only a glyph, so the accessible name tells a screen reader what it stands for.
    m_ponto->setAccessibleName(QStringLiteral("Situação do caixa"));
    auto *caixa = new QVBoxLayout;
    caixa->setSpacing(2);
    caixa->addWidget(m_caixa, 0, Qt::AlignRight);
    auto *status = new QHBoxLayout;
    status->addStretch(1);
    status->addWidget(m_ponto);
    status->addWidget(m_status);
    caixa->addLayout(status);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The stretch gives spare width to the titles and keeps the register at the right edge.
    layout->addLayout(textos, 1);
    layout->addLayout(caixa);

    connect(&m_venda, &VendaEmAndamento::caixaMudou, this, &CabecalhoVenda::mostrar);
    mostrar();
}

void CabecalhoVenda::mostrar()
{
    const VendaEmAndamento::CaixaAtual &c = m_venda.caixa();
    // The number is added only when the register has an id: "Caixa" with id 3 reads "Caixa #3",
    // and without one the name stands alone.
    m_caixa->setText(c.id ? QStringLiteral("%1 #%2").arg(c.nome).arg(*c.id) : c.nome);
    m_status->setText(c.aberto ? QStringLiteral("Caixa aberto") : QStringLiteral("Caixa fechado"));
    // One colour serves both the dot and the words, so the two cannot disagree.
    const QString cor = c.aberto ? QStringLiteral("#16a34a") : QStringLiteral("#dc2626");
    m_status->setStyleSheet(QStringLiteral("color: %1; font-weight: 600;").arg(cor));
    m_ponto->setStyleSheet(QStringLiteral("color: %1;").arg(cor));
}

} // namespace pdv::ui
