/*
 * Lets the cashier link a customer to the sale, showing either a search field or the card of the
 * customer already linked. The link itself lives in VendaEmAndamento and the matches in
 * BuscaClientes; this panel passes input to them and redraws on their signals. Its one state of
 * its own, m_substituindo, puts the field in the card's place while the customer remains linked.
 * Whenever the swap between field and card takes the cursor's place away, focoLiberado asks the
 * outside to move the focus on.
 */
#include "ui/screens/venda/PainelCliente.h"

#include "ui/screens/venda/BuscaClientes.h"
#include "ui/screens/venda/VendaEmAndamento.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

PainelCliente::PainelCliente(VendaEmAndamento &venda, BuscaClientes &busca, QWidget *parent)
    : QFrame(parent), m_venda(venda), m_busca(busca)
{
    m_campo = new QLineEdit(this);
    m_campo->setObjectName(QStringLiteral("vendaClienteBusca"));
    m_campo->setPlaceholderText(QStringLiteral("Vincular cliente (F3) — opcional…"));
    m_campo->setAccessibleName(QStringLiteral("Vincular cliente"));
    m_campo->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QLineEdit::LeadingPosition);
    // Esc and the arrow keys are caught before the field handles them; see eventFilter.
    m_campo->installEventFilter(this);

    // A handful of matches at most: a plain list view over the customers found.
    m_lista = new QListWidget(this);
    m_lista->setObjectName(QStringLiteral("vendaClientes"));
    // Clicking a match must not take the cursor out of the field.
    m_lista->setFocusPolicy(Qt::NoFocus);
    // itemEntered is emitted only with mouse tracking on.
    m_lista->setMouseTracking(true);
    m_lista->viewport()->setMouseTracking(true);
    m_lista->setMaximumHeight(160);
    m_lista->hide();

    m_cartao = new QFrame(this);
    m_cartao->setObjectName(QStringLiteral("vendaClienteCartao"));
    m_cartao->setProperty("card", true);
    m_nome = new QLabel(m_cartao);
    m_nome->setObjectName(QStringLiteral("vendaClienteNome"));
    m_nome->setProperty("role", QStringLiteral("cardTitle"));
    m_telefone = new QLabel(m_cartao);
    m_telefone->setObjectName(QStringLiteral("vendaClienteTelefone"));
    m_telefone->setProperty("role", QStringLiteral("muted"));
    m_remover = new QPushButton(QStringLiteral("✕"), m_cartao);
    m_remover->setObjectName(QStringLiteral("vendaClienteRemover"));
    m_remover->setProperty("variant", QStringLiteral("ghost"));
    m_remover->setAccessibleName(QStringLiteral("Remover cliente da venda"));
    m_remover->setToolTip(m_remover->accessibleName());
    m_anterior = new QLabel(m_cartao);
    m_anterior->setObjectName(QStringLiteral("vendaClienteAnterior"));
    m_anterior->setProperty("role", QStringLiteral("warning"));
    m_anterior->setWordWrap(true);
    m_confirmar = new QPushButton(QStringLiteral("Confirmar cliente"), m_cartao);
    m_confirmar->setObjectName(QStringLiteral("vendaClienteConfirmar"));
    m_confirmar->setAccessibleName(QStringLiteral("Confirmar a cliente nesta venda"));
    // Reachable with Tab, but a mouse click on it leaves the focus where it was.
    m_confirmar->setFocusPolicy(Qt::TabFocus);
    auto *textos = new QVBoxLayout;
    textos->setSpacing(0);
    textos->addWidget(m_anterior);
    textos->addWidget(m_nome);
    textos->addWidget(m_telefone);
    textos->addWidget(m_confirmar, 0, Qt::AlignLeft);
    auto *cartao = new QHBoxLayout(m_cartao);
    cartao->addLayout(textos, 1);
    cartao->addWidget(m_remover, 0, Qt::AlignTop);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_campo);
    layout->addWidget(m_lista);
    layout->addWidget(m_cartao);

    // textEdited fires for the user's edits only, so the clear() in mostrarCliente is not passed
    // on as typing.
    connect(m_campo, &QLineEdit::textEdited, &m_busca, &BuscaClientes::setTexto);
    connect(m_campo, &QLineEdit::returnPressed, &m_busca, &BuscaClientes::enter);
    connect(&m_busca, &BuscaClientes::resultadosMudaram, this, &PainelCliente::mostrarResultados);
    // Row -1 clears the current row; it has no item to scroll to, hence the check.
    connect(&m_busca, &BuscaClientes::destaqueMudou, this, [this](int linha) {
        m_lista->setCurrentRow(linha);
        if (linha >= 0)
            m_lista->scrollToItem(m_lista->item(linha));
    });
    connect(m_lista, &QListWidget::itemEntered, this,
            [this](QListWidgetItem *item) { m_busca.destacar(m_lista->row(item)); });
    // The row number is all the search needs, because mostrarResultados adds the items in the
    // order of its results.
    connect(m_lista, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { m_busca.escolher(m_lista->row(item)); });
    connect(m_remover, &QPushButton::clicked, this, [this] { m_venda.removerCliente(); });
    connect(m_confirmar, &QPushButton::clicked, this, [this] { m_venda.confirmarCliente(); });
    // The flag has to fall before the redraw, since mostrarCliente decides by it between field and
    // card.
    connect(&m_venda, &VendaEmAndamento::clienteMudou, this, [this] {
        m_substituindo = false; // a customer chosen or removed ends the replacing
        mostrarCliente();
    });
    // The cart matters here because the line about the previous sale's customer depends on the
    // cart being empty.
    connect(&m_venda, &VendaEmAndamento::carrinhoMudou, this, &PainelCliente::mostrarCliente);
    mostrarCliente();
}

// With a customer linked, the field opens in place of the card and the sale is left untouched. A
// second call while replacing only returns the cursor to the field and selects its text.
void PainelCliente::focar()
{
    if (m_venda.cliente() && !m_substituindo) {
        m_substituindo = true;
        mostrarCliente();
    }
    // Comes after the redraw because a hidden field can't take the focus.
    m_campo->setFocus(Qt::ShortcutFocusReason);
    m_campo->selectAll();
}

bool PainelCliente::eventFilter(QObject *watched, QEvent *event)
{
    // Esc is consumed only while a customer is being replaced; at other times it goes on to its
    // usual handling.
    if (watched == m_campo && event->type() == QEvent::KeyPress && m_substituindo &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        // Replacing given up: the linked customer's card comes back.
        m_substituindo = false;
        mostrarCliente();
        emit focoLiberado();
        return true;
    }
    // Up and Down move the search's highlight, and the list follows through destaqueMudou; with no
    // results the keys stay with the field.
    if (watched == m_campo && event->type() == QEvent::KeyPress && !m_busca.resultados().empty()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            m_busca.mover(key == Qt::Key_Down ? 1 : -1);
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

// Redraws from the sale's customer and m_substituindo, so it can be called at any time; when
// neither field nor card changes places, the focus is left alone.
void PainelCliente::mostrarCliente()
{
    const auto &cliente = m_venda.cliente();
    // Read before anything is hidden, because hiding the focused widget takes its focus away.
    const bool tinhaFoco = m_campo->hasFocus() || m_remover->hasFocus() || m_confirmar->hasFocus();
    const bool mostraCartao = cliente.has_value() && !m_substituindo;
    // isVisibleTo compares with the card's own shown or hidden state, which holds even while the
    // whole panel is off screen. A cart change during typing gives false here and the cursor
    // stays; pressing ✕ with the focus on it gives true and the focus is released.
    const bool mudouVinculo = mostraCartao != m_cartao->isVisibleTo(this);
    m_campo->setVisible(!mostraCartao);
    m_cartao->setVisible(mostraCartao);
    if (mostraCartao) {
        m_campo->clear();
        m_lista->hide();
        // Kept from the previous sale: said on the card until this sale's first item, and
        // confirmed (for her reward) by the button.
        const bool anterior = m_venda.clienteDaVendaAnterior();
        m_anterior->setText(QStringLiteral("Cliente da venda anterior: %1 — Del remove").arg(cliente->nome));
        // For a customer kept from the previous sale, an empty cart shows both this line and the
        // button; after the first item only the button stays.
        m_anterior->setVisible(anterior && m_venda.carrinho().vazio());
        m_confirmar->setVisible(anterior);
        // An empty text takes back the description once the line is gone, so assistive tools don't
        // go on reading it.
        m_cartao->setAccessibleDescription(m_anterior->isVisibleTo(m_cartao) ? m_anterior->text() : QString());
        m_nome->setText(cliente->nome);
        // A missing phone and an empty one are treated alike: the label is hidden and takes no
        // room.
        const QString telefone = cliente->telefone.value_or(QString());
        m_telefone->setText(telefone);
        m_telefone->setVisible(!telefone.isEmpty());
    }
    // The field or the card goes away under the cursor: the cursor goes on to where the
    // cashier types next.
    if (tinhaFoco && mudouVinculo)
        emit focoLiberado();
}

// Rebuilds the list from scratch; item n is result n, which the hover and click handlers count on
// when they pass row numbers back.
void PainelCliente::mostrarResultados()
{
    m_lista->clear();
    for (const Cliente &c : m_busca.resultados()) {
        // Without a phone the name stands alone, with no trailing dash.
        const QString texto =
            c.telefone && !c.telefone->isEmpty() ? QStringLiteral("%1 — %2").arg(c.nome, *c.telefone) : c.nome;
        m_lista->addItem(texto);
    }
    m_lista->setVisible(m_lista->count() > 0 && !m_venda.cliente());
}

} // namespace pdv::ui
