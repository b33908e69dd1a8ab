/*
 * Explains the two kinds of plan in two blocks and marks the chosen one, starting with the stamps
 * until destacar() is called with another kind.
 */
#include "ui/screens/fidelidade/ComoFunciona.h"

#include "core/domain/Fidelidade.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

namespace {

// `nome` matters beyond lookups: destacar() builds its style selector from it, so the two blocks
// need different names. `destaque` is shown as rich text and may hold bold tags.
QFrame *bloco(const QString &nome, const QString &titulo, const QString &texto, const QString &destaque,
              QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(nome);
    frame->setProperty("card", true);
    auto *layout = new QVBoxLayout(frame);
    auto *t = new QLabel(titulo, frame);
    t->setProperty("role", QStringLiteral("cardTitle"));
    auto *p1 = new QLabel(texto, frame);
    p1->setWordWrap(true);
    auto *p2 = new QLabel(destaque, frame);
    p2->setTextFormat(Qt::RichText);
    p2->setWordWrap(true);
    p2->setProperty("role", QStringLiteral("muted"));
    layout->addWidget(t);
    layout->addWidget(p1);
    layout->addWidget(p2);
    return frame;
}

} // namespace

ComoFunciona::ComoFunciona(QWidget *parent) : Card(QStringLiteral("Como funciona"), parent)
{
    setObjectName(QStringLiteral("comoFunciona"));
    m_selos = bloco(QStringLiteral("blocoSelos"), QStringLiteral("Selos por valor gasto"),
                    QStringLiteral("O cliente ganha 1 selo a cada valor gasto que você define (ex.: R$ 30). O prêmio "
                                   "sai ao juntar a quantidade de selos da meta."),
                    QStringLiteral("Premia <b>quanto</b> o cliente gasta, não quantas vezes vem — é o mais justo "
                                   "para o caixa."),
                    this);
    m_compras = bloco(QStringLiteral("blocoCompras"), QStringLiteral("Número de compras"),
                      QStringLiteral("Cada compra vale 1, independente do valor — o prêmio sai ao atingir a meta de "
                                     "compras."),
                      QStringLiteral("Use o <b>valor mínimo</b> para evitar que o cliente fatie uma compra grande em "
                                     "várias pequenas só para somar mais rápido."),
                      this);
    body()->addWidget(m_selos);
    body()->addWidget(m_compras);
    body()->addStretch(1);
    // Comes after both blocks exist, since destacar() dereferences the two pointers.
    destacar(TipoPlano::selos);
}

void ComoFunciona::destacar(const QString &tipo)
{
    for (QFrame *b : {m_selos, m_compras}) {
        // True when both tests agree. For TipoPlano::compras the stamps block gives false == true,
        // so it is not chosen, and the purchases block false == false, so it is; a kind that is
        // neither also marks the purchases.
        const bool escolhido = (b == m_selos) == (tipo == TipoPlano::selos);
        b->setProperty("destacado", escolhido);
        // The selector carries the object name because QLabel is a QFrame too: a plain QFrame rule
        // would draw the border around the texts inside as well. An empty sheet takes the border
        // off again.
        b->setStyleSheet(
            escolhido ? QStringLiteral("QFrame#%1 { border: 2px solid palette(highlight); }").arg(b->objectName())
                      : QString());
    }
}

} // namespace pdv::ui
