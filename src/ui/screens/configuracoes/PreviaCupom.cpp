/*
 * Shows a sample receipt in a modal panel and keeps it in step with the printer and store
 * settings. Changes to either setting lead to atualizar(), which resolves the column count,
 * rebuilds the preview lines and hands them to the paper widget. The new paper size then passes
 * through the scroll area's size hint to the panel.
 */
#include "ui/screens/configuracoes/PreviaCupom.h"

#include "core/printing/CupomLayout.h"
#include "ui/frame/AppContext.h"
#include "ui/screens/configuracoes/PapelCupom.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

namespace {

// Asks for the paper's whole size; the panel bounds it by the window, and what does not
// fit scrolls.
class RolagemPapel : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

    QSize sizeHint() const override
    {
        // The vertical bar's width is added because the horizontal bar is switched off: without
        // the extra room, the bar would cover the paper's right edge with no way to scroll to it.
        const QSize papel = widget() ? widget()->sizeHint() : QSize();
        return {papel.width() + verticalScrollBar()->sizeHint().width(), papel.height()};
    }
    QSize minimumSizeHint() const override { return {sizeHint().width(), 120}; }
};

} // namespace

PreviaCupom::PreviaCupom(AppContext &ctx, QWidget *window)
    : ModalPanel(QStringLiteral("Pré-visualização"), window), m_ctx(ctx)
{
    setObjectName(QStringLiteral("previaCupom"));
    setAccessibleLabel(QStringLiteral("Pré-visualização do cupom"));

    m_texto = new QLabel(this);
    m_texto->setObjectName(QStringLiteral("previaTexto"));
    m_texto->setTextFormat(Qt::RichText);
    m_texto->setWordWrap(true);
    m_texto->setProperty("role", QStringLiteral("muted"));
    m_texto->setMinimumWidth(400);
    body()->addWidget(m_texto);

    // Created without a parent because setWidget() below hands its ownership to the scroll area.
    m_papel = new PapelCupom;
    m_papel->setObjectName(QStringLiteral("papelCupom"));
    // A long receipt scrolls inside the box; the paper keeps its width.
    m_rolagem = new RolagemPapel(this);
    m_rolagem->setObjectName(QStringLiteral("previaRolagem"));
    m_rolagem->setFrameShape(QFrame::NoFrame);
    m_rolagem->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rolagem->setWidget(m_papel);
    m_rolagem->viewport()->setAutoFillBackground(false);
    body()->addWidget(m_rolagem, 1);

    // atualizar() uses the label, the paper and the scroll area without null checks, so the
    // observers are registered after all three exist.
    m_ctx.printerConfig.observe(this, [this](const PrinterConfig &) { atualizar(); });
    m_ctx.lojaConfig.observe(this, [this](const LojaConfig &) { atualizar(); });
}

void PreviaCupom::atualizar()
{
    const int colunas = resolveCharsPerLine(m_ctx.printerConfig.value());
    m_texto->setText(QStringLiteral("Como o cupom fica com <b>%1 colunas</b>. Mostra o layout e o alinhamento "
                                    "— o tamanho real da letra depende da impressora.")
                         .arg(colunas));
    m_papel->mostrar(colunas, buildCupomPreview(sampleCupomData(m_ctx.lojaConfig.value()), colunas, ViaCupom::Nenhuma));
    // The scroll area is not set to resize its widget, so the paper must take its new size hint
    // itself, after mostrar() has stored the new lines.
    m_papel->adjustSize();
    // The box follows the paper's size (a wider line makes a wider box).
    m_rolagem->updateGeometry();
}

} // namespace pdv::ui
