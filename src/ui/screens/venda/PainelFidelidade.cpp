/*
 * Shows the loyalty of the sale's customer as one of two blocks: a progress bar with its counts,
 * or the earned reward with its gift list and buttons. The panel keeps no loyalty state of its
 * own: mostrar() reads the sale again and rewrites the widgets. It runs at the end of the
 * constructor and whenever the sale reports a changed customer or cart. The buttons and the gift
 * list only pass the cashier's choice to the sale or its operations, and do not touch the widgets
 * themselves.
 */
#include "ui/screens/venda/PainelFidelidade.h"

#include "core/text/MoneyText.h"
#include "ui/screens/venda/OperacoesVenda.h"
#include "ui/screens/venda/VendaEmAndamento.h"

#include <QtGui/QPainter>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace pdv::ui {

namespace {

// A gift box drawn in the button's text colour: the emoji has no glyph in the shop's fonts.
QIcon iconePresente(const QColor &cor)
{
    QPixmap pixmap(32, 32);
    // A new QPixmap holds undefined pixels, so it is filled before the painter draws on it.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(cor, 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(6, 14, 20, 14));           // the box
    p.drawRect(QRectF(4, 9, 24, 5));             // its lid
    p.drawLine(QPointF(16, 9), QPointF(16, 28)); // the ribbon
    p.drawEllipse(QRectF(9, 3, 7, 6));           // the bow
    p.drawEllipse(QRectF(16, 3, 7, 6));
    return QIcon(pixmap);
}

} // namespace

// Builds both blocks once; mostrar() later switches between them. The operations object is not
// stored, it only receives the redeem click, so it needs no member.
PainelFidelidade::PainelFidelidade(VendaEmAndamento &venda, OperacoesVenda &operacoes, QWidget *parent)
    : QFrame(parent), m_venda(venda)
{
    setObjectName(QStringLiteral("vendaFidelidade"));
    setProperty("card", true);

    m_progresso = new QWidget(this);
    m_plano = new QLabel(m_progresso);
    m_plano->setObjectName(QStringLiteral("fidelidadePlano"));
    m_plano->setProperty("role", QStringLiteral("muted"));
    m_contagem = new QLabel(m_progresso);
    m_contagem->setObjectName(QStringLiteral("fidelidadeContagem"));
    m_barra = new QProgressBar(m_progresso);
    m_barra->setObjectName(QStringLiteral("fidelidadeBarra"));
    // The bar counts in percent, whatever the plan's goal is; mostrar() does the conversion.
    m_barra->setRange(0, 100);
    m_barra->setTextVisible(false);
    m_barra->setMaximumHeight(8);
    m_faltam = new QLabel(m_progresso);
    m_faltam->setObjectName(QStringLiteral("fidelidadeFaltam"));
    m_faltam->setProperty("role", QStringLiteral("muted"));
    auto *linha = new QHBoxLayout;
    linha->addWidget(m_plano);
    linha->addStretch(1);
    linha->addWidget(m_contagem);
    auto *progresso = new QVBoxLayout(m_progresso);
    progresso->setContentsMargins(0, 0, 0, 0);
    progresso->addLayout(linha);
    progresso->addWidget(m_barra);
    progresso->addWidget(m_faltam);

    m_premio = new QWidget(this);
    auto *disponivel = new QLabel(QStringLiteral("★ Prêmio disponível"), m_premio);
    disponivel->setStyleSheet(QStringLiteral("color: #d97706; font-weight: 700;"));
    m_aplicado = new QLabel(m_premio);
    m_aplicado->setObjectName(QStringLiteral("fidelidadeAplicado"));
    m_aplicado->setStyleSheet(QStringLiteral("color: #16a34a; font-weight: 600;"));
    m_cancelar = new QPushButton(QStringLiteral("Cancelar"), m_premio);
    m_cancelar->setObjectName(QStringLiteral("fidelidadeCancelar"));
    m_semBrinde = new QLabel(m_premio);
    m_semBrinde->setObjectName(QStringLiteral("fidelidadeSemBrinde"));
    m_semBrinde->setWordWrap(true);
    m_semBrinde->setProperty("role", QStringLiteral("muted"));
    m_brinde = new QComboBox(m_premio);
    m_brinde->setObjectName(QStringLiteral("fidelidadeBrinde"));
    m_resgatar = new QPushButton(QStringLiteral("Resgatar prêmio"), m_premio);
    // The colour is read from the button's palette here, once, and painted into the icon; a later
    // palette change does not recolour it.
    m_resgatar->setIcon(iconePresente(m_resgatar->palette().color(QPalette::HighlightedText)));
    m_resgatar->setObjectName(QStringLiteral("fidelidadeResgatar"));
    m_resgatar->setProperty("variant", QStringLiteral("primary"));
    auto *aplicado = new QHBoxLayout;
    aplicado->addWidget(m_aplicado, 1);
    aplicado->addWidget(m_cancelar);
    auto *premio = new QVBoxLayout(m_premio);
    premio->setContentsMargins(0, 0, 0, 0);
    premio->addWidget(disponivel);
    premio->addLayout(aplicado);
    premio->addWidget(m_semBrinde);
    premio->addWidget(m_brinde);
    premio->addWidget(m_resgatar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_progresso);
    layout->addWidget(m_premio);

    connect(m_cancelar, &QPushButton::clicked, this, [this] { m_venda.cancelarResgate(); });
    connect(m_resgatar, &QPushButton::clicked, &operacoes, &OperacoesVenda::resgatar);
    // activated comes only from a choice by the user, so the clear() and setCurrentIndex() calls
    // in mostrar() do not write back to the sale. The prompt row carries no data, which gives an
    // invalid QVariant and so "no gift".
    connect(m_brinde, &QComboBox::activated, this, [this](int indice) {
        const QVariant id = m_brinde->itemData(indice);
        m_venda.setBrinde(id.isValid() ? std::optional<qint64>(id.toLongLong()) : std::nullopt);
    });
    connect(&m_venda, &VendaEmAndamento::clienteMudou, this, &PainelFidelidade::mostrar);
    connect(&m_venda, &VendaEmAndamento::carrinhoMudou, this, &PainelFidelidade::mostrar);
    // Must stay last: it writes to the widgets created above.
    mostrar();
}

// Redraws everything from the sale. The order matters: the visibility test comes first because the
// plan and the progress may be absent, and they are dereferenced freely after it.
void PainelFidelidade::mostrar()
{
    const auto &plano = m_venda.plano();
    const auto &progresso = m_venda.progresso();
    // A customer kept from the previous sale is not offered her reward until the cashier
    // confirms she is the one at the counter.
    const bool visivel = plano && plano->ativo && m_venda.cliente() && progresso &&
                         !(progresso->elegivel && m_venda.clienteDaVendaAnterior());
    setVisible(visivel);
    if (!visivel)
        return;

    // Both lines test the same flag, so exactly one of the two blocks shows.
    m_progresso->setVisible(!progresso->elegivel);
    m_premio->setVisible(progresso->elegivel);
    if (!progresso->elegivel) {
        m_plano->setText(plano->tipo == TipoPlano::selos ? QStringLiteral("Selos") : QStringLiteral("Compras"));
        m_contagem->setText(QStringLiteral("%1 / %2").arg(progresso->atual).arg(progresso->meta));
        // Whole percent, rounded down and capped: 3 of 10 gives 30, 7 of 9 gives 77, and 12 of 10
        // gives 120, cut to 100. A goal of zero counts as full, which also avoids dividing by
        // zero.
        const qint64 pct = progresso->meta > 0 ? std::min<qint64>(100, progresso->atual * 100 / progresso->meta) : 100;
        m_barra->setValue(int(pct));
        m_faltam->setText(QStringLiteral("Faltam %1 para o prêmio.").arg(progresso->restante));
        return;
    }

    const bool aplicado = m_venda.resgate().ativo();
    m_aplicado->setText(QStringLiteral("Prêmio aplicado (- %1)").arg(formatMoeda(m_venda.resgate().valor())));
    m_aplicado->setVisible(aplicado);
    m_cancelar->setVisible(aplicado);

    // Only a product reward needs a gift from the cart. The hint and the list exclude each other:
    // the hint shows when no cart item qualifies, the list when at least one does, and neither
    // once the reward is applied.
    const bool produto = plano->premio_tipo == TipoPremio::produto;
    const auto opcoes = m_venda.opcoesBrinde();
    m_semBrinde->setText(QStringLiteral("Adicione ao carrinho um produto de até %1 para dar de brinde.")
                             .arg(formatMoeda(plano->premio_valor)));
    m_semBrinde->setVisible(!aplicado && produto && opcoes.empty());
    m_brinde->setVisible(!aplicado && produto && !opcoes.empty());
    if (produto) {
        // The rows are rebuilt on each call, since the cart decides which products qualify.
        m_brinde->clear();
        m_brinde->addItem(QStringLiteral("Escolha o produto brinde…"));
        // Row 0 is a prompt, disabled so that it cannot be picked from the list, though code can
        // still make it current. The cast relies on the combo box's default model being a
        // QStandardItemModel.
        qobject_cast<QStandardItemModel *>(m_brinde->model())->item(0)->setEnabled(false);
        int escolhido = 0;
        for (const ItemCarrinhoDetalhado &linha : opcoes) {
            const Produto &p = linha.item.produto;
            m_brinde->addItem(QStringLiteral("%1 (%2)").arg(p.nome, formatMoeda(p.preco_venda)), p.id);
            // With no gift chosen the optional is empty and equals no id, so the prompt stays.
            // Otherwise count() - 1 is the row just added: the second product sits in row 2.
            if (m_venda.brinde() == p.id)
                escolhido = m_brinde->count() - 1;
        }
        // A gift that is no longer among the options leaves row 0 current, which also disables the
        // redeem button below.
        m_brinde->setCurrentIndex(escolhido);
    }
    m_resgatar->setVisible(!aplicado);
    // Reads the row set just above, so it has to come after the refill. A reward that is not a
    // product needs only a cart with items.
    m_resgatar->setEnabled(!m_venda.carrinho().vazio() && !(produto && m_brinde->currentIndex() <= 0));
}

} // namespace pdv::ui
