/*
 * Turns typing, arrow keys, Enter, hovering and clicks into calls on BuscaProdutos, and draws what
 * that object reports back. The results and the highlighted row belong to the search state; the
 * table only mirrors them when its signals arrive. A second strip under the field tells of a code
 * that matched nothing, and any change of the text hides it. Keyboard focus stays in the field, so
 * the arrow keys are caught there by an event filter and never reach the table.
 */
#include "ui/screens/venda/PainelBuscaProduto.h"

#include "ui/screens/venda/BuscaProdutos.h"
#include "ui/screens/venda/ResultadosProdutoModel.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace pdv::ui {

namespace {

// Longer result lists scroll inside this many rows.
constexpr int kLinhasVisiveis = 8;
// Pixels that mostrarResultados keeps for the name column before the detail column gets any width.
constexpr int kNomeMinimo = 140;

} // namespace

PainelBuscaProduto::PainelBuscaProduto(BuscaProdutos &busca, QWidget *parent) : QWidget(parent), m_busca(busca)
{
    m_campo = new QLineEdit(this);
    m_campo->setObjectName(QStringLiteral("vendaBusca"));
    m_campo->setPlaceholderText(QStringLiteral("Buscar (F2) — Nome, SKU ou código de barras..."));
    m_campo->setAccessibleName(QStringLiteral("Buscar produto"));
    m_campo->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::LeadingPosition);
    m_campo->setClearButtonEnabled(true);
    // The panel sees each key before the field does; see eventFilter.
    m_campo->installEventFilter(this);

    m_modelo = new ResultadosProdutoModel(this);
    m_lista = new QTableView(this);
    m_lista->setObjectName(QStringLiteral("vendaResultados"));
    m_lista->setModel(m_modelo);
    m_lista->setFocusPolicy(Qt::NoFocus); // the cursor stays in the field
    m_lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lista->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view emits entered() only with mouse tracking on; without it, hovering would not move
    // the highlight.
    m_lista->setMouseTracking(true);
    m_lista->viewport()->setMouseTracking(true);
    m_lista->setShowGrid(false);
    m_lista->horizontalHeader()->hide();
    m_lista->verticalHeader()->hide();
    m_lista->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_lista->horizontalHeader()->setSectionResizeMode(ResultadosProdutoModel::Nome, QHeaderView::Stretch);
    // Interactive lets mostrarResultados set this width itself; a ResizeToContents column ignores
    // setColumnWidth.
    m_lista->horizontalHeader()->setSectionResizeMode(ResultadosProdutoModel::Detalhe, QHeaderView::Interactive);
    m_lista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // narrow: the SKU and stock give way
    m_lista->setTextElideMode(Qt::ElideRight);
    m_lista->hide();

    m_naoEncontrado = new QWidget(this);
    m_naoEncontradoTexto = new QLabel(m_naoEncontrado);
    m_naoEncontradoTexto->setObjectName(QStringLiteral("vendaBuscaNaoEncontrado"));
    m_naoEncontradoTexto->setProperty("role", QStringLiteral("error"));
    // The code is shown exactly as received: one containing "<b>" is not taken for markup.
    m_naoEncontradoTexto->setTextFormat(Qt::PlainText);
    m_naoEncontradoTexto->setWordWrap(true); // a long code beside "Cadastrar produto" takes two lines
    m_cadastrar = new QPushButton(QStringLiteral("Cadastrar produto"), m_naoEncontrado);
    m_cadastrar->setObjectName(QStringLiteral("vendaCadastrarProduto"));
    // Inside a dialog, an auto-default button could be pressed by the Enter meant for the search
    // field.
    m_cadastrar->setAutoDefault(false);
    auto *linha = new QHBoxLayout(m_naoEncontrado);
    linha->setContentsMargins(2, 0, 0, 0);
    linha->addWidget(m_naoEncontradoTexto, 1);
    linha->addWidget(m_cadastrar);
    m_naoEncontrado->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_campo);
    layout->addWidget(m_naoEncontrado);
    layout->addWidget(m_lista);

    // Connected ahead of setTexto, so on each change the old message is hidden before the search
    // reacts to the new text.
    connect(m_campo, &QLineEdit::textChanged, m_naoEncontrado, &QWidget::hide);
    // Sends the code the message was shown for, whatever the field holds by now.
    connect(m_cadastrar, &QPushButton::clicked, this, [this] { emit cadastrarPedido(m_codigoNaoEncontrado); });

    connect(m_campo, &QLineEdit::textChanged, &m_busca, &BuscaProdutos::setTexto);
    connect(m_campo, &QLineEdit::returnPressed, &m_busca, &BuscaProdutos::enter);
    // The comparison ends the round trip from field to search and back, and spares the cursor:
    // setText moves it to the end and clears the undo history.
    connect(&m_busca, &BuscaProdutos::textoMudou, this, [this](const QString &texto) {
        if (m_campo->text() != texto)
            m_campo->setText(texto);
    });
    connect(&m_busca, &BuscaProdutos::resultadosMudaram, this, &PainelBuscaProduto::mostrarResultados);
    connect(&m_busca, &BuscaProdutos::destaqueMudou, this, &PainelBuscaProduto::mostrarDestaque);
    connect(m_lista, &QTableView::entered, this, [this](const QModelIndex &i) { m_busca.destacar(i.row()); });
    // A click in any column picks the whole row, since only the row number is passed on.
    connect(m_lista, &QTableView::clicked, this, [this](const QModelIndex &i) {
        m_busca.escolher(i.row());
        m_campo->setFocus();
    });
}

void PainelBuscaProduto::focar()
{
    m_campo->setFocus(Qt::ShortcutFocusReason);
    m_campo->selectAll();
}

// To be called after any change to the field's text, because textChanged hides the strip again.
void PainelBuscaProduto::mostrarNaoEncontrado(const QString &codigo, bool podeCadastrar)
{
    m_codigoNaoEncontrado = codigo;
    m_naoEncontradoTexto->setText(QStringLiteral("Nenhum produto com o código %1.").arg(codigo));
    m_naoEncontradoTexto->setAccessibleName(m_naoEncontradoTexto->text());
    m_cadastrar->setVisible(podeCadastrar);
    m_naoEncontrado->show();
}

bool PainelBuscaProduto::eventFilter(QObject *watched, QEvent *event)
{
    // Del is taken only when there is nothing to delete; with text in the field it goes on to
    // normal editing.
    if (watched == m_campo && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete && m_campo->text().isEmpty()) {
        emit deleteNoCampoVazio();
        return true;
    }
    // With no results, Up and Down are left to the field.
    if (watched == m_campo && event->type() == QEvent::KeyPress && !m_busca.resultados().empty()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            m_busca.mover(key == Qt::Key_Down ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PainelBuscaProduto::mostrarResultados()
{
    m_modelo->setRows(m_busca.resultados());
    const int linhas = m_modelo->rowCount();
    m_lista->setVisible(linhas > 0);
    if (linhas > 0) {
        // Brings the detail column back to its content width; otherwise it would stay as narrow as
        // an earlier, longer result had left it.
        m_lista->resizeColumnsToContents();
        // The price and the button stay whole; the name keeps a readable width; the SKU and
        // stock line takes what is left, elided.
        const QHeaderView *cabecalho = m_lista->horizontalHeader();
        const int fixas = cabecalho->sectionSize(ResultadosProdutoModel::Preco) +
                          cabecalho->sectionSize(ResultadosProdutoModel::Acao);
        // With a viewport of 500, price and button 140 together, 220 is left: a detail of 300 is
        // cut to 220 and the name gets 140, while a detail of 100 stays and the name stretches to
        // 260. In a viewport of 250 the rest is -30, so the detail gets 0.
        const int sobra = m_lista->viewport()->width() - fixas - kNomeMinimo;
        if (cabecalho->sectionSize(ResultadosProdutoModel::Detalhe) > sobra)
            m_lista->setColumnWidth(ResultadosProdutoModel::Detalhe, std::max(0, sobra));
        const int altura = m_lista->verticalHeader()->defaultSectionSize();
        // With 30-pixel rows and a 1-pixel frame, 3 results give 92 and 12 results give 242.
        m_lista->setFixedHeight(altura * std::min(linhas, kLinhasVisiveis) + 2 * m_lista->frameWidth());
    }
}

void PainelBuscaProduto::mostrarDestaque(int linha)
{
    // A negative row means that nothing is highlighted.
    if (linha < 0) {
        m_lista->clearSelection();
        return;
    }
    const QModelIndex indice = m_modelo->index(linha, 0);
    m_lista->selectRow(linha);
    m_lista->scrollTo(indice);
}

} // namespace pdv::ui
