/*
 * Assembles the sale screen and routes events between its parts. VendaEmAndamento holds the cart,
 * customer and payment step; the searches feed it, the panels show it, and OperacoesVenda and
 * GuardaVenda work on it. The constructor creates and connects everything, but the work that needs
 * the window waits for the first showEvent(). From then on atualizarAcoes() decides which keys
 * work, seguirPagamento() opens the payment panel when the step opens, and loose typing is steered
 * to the product search.
 */
#include "ui/screens/venda/TelaVenda.h"

#include "core/services/ClienteService.h"
#include "core/services/ProdutoService.h"
#include "core/services/ValeTrocaService.h"
#include "ui/common/RunAsync.h"
#include "ui/frame/AppContext.h"
#include "ui/frame/Frame.h"
#include "ui/screens/venda/BuscaClientes.h"
#include "ui/screens/venda/BuscaProdutos.h"
#include "ui/screens/venda/CabecalhoVenda.h"
#include "ui/screens/venda/GuardaVenda.h"
#include "ui/screens/venda/OperacoesVenda.h"
#include "ui/screens/venda/PainelBuscaProduto.h"
#include "ui/screens/venda/PainelCarrinho.h"
#include "ui/screens/venda/PainelCliente.h"
#include "ui/screens/venda/PainelFidelidade.h"
#include "ui/screens/venda/PainelPagamento.h"
#include "ui/screens/venda/PainelResumo.h"
#include "ui/screens/venda/SimbolosPagamento.h"
#include "ui/screens/venda/VendaEmAndamento.h"
#include "ui/widgets/BusyButton.h"
#include "ui/widgets/DialogHost.h"
#include "ui/widgets/Overlay.h"

#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

// The sale and the searches are created before the panels, which take references to them. All are
// children of the screen and go away with it.
TelaVenda::TelaVenda(AppContext &ctx, QWidget *parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("telaVenda"));
    Frame::scrollsOnItsOwn(this);
    setStyleSheet(estiloVenda());

    m_venda = new VendaEmAndamento(ctx.carrinho, this);
    m_busca = new BuscaProdutos(this);
    m_clientes = new BuscaClientes(this);
    m_operacoes = new OperacoesVenda(ctx, *m_venda, this);
    m_guarda = new GuardaVenda(ctx, *m_venda, this);

    m_painelBusca = new PainelBuscaProduto(*m_busca, this);
    auto *carrinho = new PainelCarrinho(*m_venda, this);
    m_painelCliente = new PainelCliente(*m_venda, *m_clientes, this);
    auto *fidelidade = new PainelFidelidade(*m_venda, *m_operacoes, this);
    auto *resumo = new PainelResumo(*m_venda, this);

    auto *principal = new QVBoxLayout;
    principal->addWidget(m_painelBusca);
    principal->addWidget(carrinho, 1);
    // Shown after a receipt failed to print, until the next sale.
    m_reimprimir = new BusyButton(QStringLiteral("Reimprimir último comprovante"), QStringLiteral("Imprimindo…"), this);
    m_reimprimir->setObjectName(QStringLiteral("vendaReimprimir"));
    m_reimprimir->setToolTip(QStringLiteral("Ctrl+P"));
    m_reimprimir->setProperty("variant", QStringLiteral("warning"));
    m_reimprimir->hide();
    auto *lateral = new QVBoxLayout;
    lateral->addWidget(m_reimprimir);
    lateral->addWidget(m_painelCliente);
    lateral->addWidget(fidelidade);
    lateral->addWidget(resumo);
    auto *devolucao = new QPushButton(QStringLiteral("Troca/Devolução (F6)"), this);
    devolucao->setObjectName(QStringLiteral("vendaDevolucao"));
    devolucao->setProperty("variant", QStringLiteral("ghost"));
    devolucao->setFocusPolicy(Qt::TabFocus);
    lateral->addWidget(devolucao, 0, Qt::AlignRight);
    lateral->addStretch(1);
    // The side column gets a widget of its own because a layout alone cannot be given a fixed
    // width.
    auto *lateralBox = new QWidget(this);
    lateralBox->setLayout(lateral);
    lateralBox->setFixedWidth(360);
    lateral->setContentsMargins(0, 0, 0, 0);
    auto *colunas = new QHBoxLayout;
    colunas->addLayout(principal, 1);
    colunas->addWidget(lateralBox);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new CabecalhoVenda(*m_venda, ctx.nomeLoja(), this));
    layout->addLayout(colunas, 1);

    m_acaoBuscar = acao(QStringLiteral("acao-venda-buscar"), Qt::Key_F2);
    m_acaoCliente = acao(QStringLiteral("acao-venda-cliente"), Qt::Key_F3);
    m_acaoPagar = acao(QStringLiteral("acao-venda-pagar"), Qt::Key_F12);
    connect(m_acaoBuscar, &QAction::triggered, m_painelBusca, &PainelBuscaProduto::focar);
    connect(m_acaoCliente, &QAction::triggered, m_painelCliente, &PainelCliente::focar);
    // F12 and the summary's pay button, connected below, end in the same slot, so both go through
    // the same checks.
    connect(m_acaoPagar, &QAction::triggered, m_operacoes, &OperacoesVenda::pedirPagamento);
    // A return starts from an empty counter: the cart in progress is not mixed with it, and
    // F6 over a cart says why instead of doing nothing.
    m_acaoDevolucao = acao(QStringLiteral("acao-venda-devolucao"), Qt::Key_F6);
    m_acaoDevolucao->setText(QStringLiteral("Troca/Devolução"));
    connect(m_acaoDevolucao, &QAction::triggered, this, [this] {
        if (m_venda->carrinho().vazio()) {
            m_ctx.router.navigate(QStringLiteral("/devolucao"));
        } else if (DialogHost *dialogs = m_ctx.dialogs()) {
            dialogs->showAlert(QStringLiteral("Há uma venda em andamento. Conclua a venda ou remova os itens do "
                                              "carrinho antes de fazer uma troca ou devolução."),
                               QStringLiteral("Troca/Devolução"));
        }
    });
    // The button triggers the action instead of repeating its code, and copies its enabled state
    // on each change, since a plain push button does not follow an action by itself.
    connect(devolucao, &QPushButton::clicked, m_acaoDevolucao, &QAction::trigger);
    connect(m_acaoDevolucao, &QAction::changed, devolucao,
            [this, devolucao] { devolucao->setEnabled(m_acaoDevolucao->isEnabled()); });
    // acao() takes a single int, so the modifier and the key are merged into one value.
    m_acaoReimprimir = acao(QStringLiteral("acao-venda-reimprimir"), (Qt::CTRL | Qt::Key_P).toCombined());
    connect(m_acaoReimprimir, &QAction::triggered, m_operacoes, &OperacoesVenda::reimprimir);
    connect(m_reimprimir, &QPushButton::clicked, m_operacoes, &OperacoesVenda::reimprimir);
    connect(m_operacoes, &OperacoesVenda::reimpressaoMudou, this, &TelaVenda::atualizarAcoes);
    connect(resumo, &PainelResumo::pagarPedido, m_operacoes, &OperacoesVenda::pedirPagamento);

    connect(m_busca, &BuscaProdutos::escolhido, m_venda, &VendaEmAndamento::adicionar);
    connect(m_busca, &BuscaProdutos::naoEncontrado, this, &TelaVenda::mostrarNaoEncontrado);
    connect(m_painelBusca, &PainelBuscaProduto::cadastrarPedido, this, [this](const QString &codigo) {
        // Encoded so that a typed code cannot break the query string: "A&B" travels as "A%26B" and
        // stays one value.
        m_ctx.router.navigate(QStringLiteral("/produtos/novo?venda=") +
                              QString::fromLatin1(QUrl::toPercentEncoding(codigo)));
    });
    connect(m_busca, &BuscaProdutos::falhou, this, [this](const QString &mensagem, const QString &titulo) {
        if (DialogHost *dialogs = m_ctx.dialogs())
            dialogs->showAlert(mensagem, titulo);
    });
    connect(m_clientes, &BuscaClientes::escolhido, this, [this](const Cliente &cliente) {
        // The customer is linked first, so that lerProgresso() runs for the new one; usarVale()
        // keeps the same order.
        m_venda->vincularCliente(cliente);
        m_operacoes->lerProgresso();
    });
    connect(m_painelCliente, &PainelCliente::focoLiberado, this, &TelaVenda::focarBusca);
    connect(m_painelBusca, &PainelBuscaProduto::deleteNoCampoVazio, this, [this] {
        // Delete in the empty search drops the customer only if it was carried over from the
        // previous sale and no item has been added; a customer linked for this sale stays.
        if (m_venda->clienteDaVendaAnterior() && m_venda->carrinho().vazio())
            m_venda->removerCliente();
    });
    connect(m_operacoes, &OperacoesVenda::vendaRegistrada, this, &TelaVenda::focarBusca);
    connect(m_operacoes, &OperacoesVenda::vendaConcluida, this, &TelaVenda::focarBusca);
    connect(&m_venda->pagamento(), &EtapaPagamento::mudou, this, &TelaVenda::seguirPagamento);
    connect(m_venda, &VendaEmAndamento::carrinhoMudou, this, &TelaVenda::atualizarAcoes);
    connect(m_venda, &VendaEmAndamento::carrinhoMudou, this, &TelaVenda::focarBuscaSeCarrinhoVazio);
    connect(m_venda, &VendaEmAndamento::clienteMudou, this, &TelaVenda::atualizarAcoes);
    connect(m_guarda, &GuardaVenda::valesRecuperados, this, [this](const QStringList &codigos) {
        for (const QString &codigo : codigos)
            usarVale(codigo);
    });
}

QAction *TelaVenda::acao(const QString &nome, int tecla)
{
    auto *a = new QAction(this);
    a->setObjectName(nome);
    a->setShortcut(QKeySequence(tecla));
    // Anywhere in the window while the screen is shown (a hidden screen's actions never
    // fire); switched off while anything is open over the window.
    a->setShortcutContext(Qt::WindowShortcut);
    // A shortcut works only once its action has been added to a widget.
    addAction(a);
    return a;
}

// The first showing does the start-up work. Later ones return early; running it again would double
// the connections and add the product and credit once more.
void TelaVenda::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_iniciada)
        return;
    // Set before the calls below, because atualizarAcoes() does nothing while it is false.
    m_iniciada = true;
    // Known once the screen is inside its window: dialogs and panels cover the whole window.
    connect(OverlayStack::of(window()), &OverlayStack::changed, this, &TelaVenda::atualizarAcoes);
    // A message that opened as the screen did (a recovered sale) has nowhere to give the
    // cursor back: it comes to the search, where the cashier types next.
    connect(OverlayStack::of(window()), &OverlayStack::changed, this, [this] {
        if (OverlayStack::of(window())->empty() && !QApplication::focusWidget())
            focarBusca();
    });
    // With no widget focused the keys go to the window itself, past this screen.
    window()->installEventFilter(this);
    atualizarAcoes();
    m_operacoes->iniciar();
    m_guarda->iniciar();
    focarBusca();
    // Left by the route before the screen was shown; zero and an empty code mean there is nothing
    // to add.
    if (m_adicionarAoAbrir > 0)
        adicionarProduto(m_adicionarAoAbrir);
    if (!m_valeAoAbrir.isEmpty())
        usarVale(m_valeAoAbrir);
}

// Looks the credit up in the first function, which captures only the code, and changes the sale in
// the second, once the result is in.
void TelaVenda::usarVale(const QString &codigo)
{
    // The credit of an exchange, and the customer of the sale it came from (the same
    // person is at the counter), linked unless the cashier already linked one.
    struct ValeDaTroca {
        ValeTroca vale;
        std::optional<Cliente> cliente;
    };
    runAsync(
        this,
        [codigo] {
            ValeDaTroca troca{ValeTrocaService().utilizavel(codigo), std::nullopt};
            // A credit without a customer is still valid; only the linking is skipped.
            if (troca.vale.cliente_id)
                troca.cliente = ClienteService().getById(*troca.vale.cliente_id);
            return troca;
        },
        [this](const AsyncResult<ValeDaTroca> &r) {
            if (r.ok()) {
                m_venda->pagamento().adicionarVale({r.value->vale.codigo, r.value->vale.saldo});
                // Asked when the result arrives, not when the lookup starts, so a customer the
                // cashier linked in the meantime is kept.
                if (r.value->cliente && !m_venda->cliente()) {
                    m_venda->vincularCliente(*r.value->cliente);
                    m_operacoes->lerProgresso();
                }
                return;
            }
            // A broken rule, such as a credit that cannot be used, is an answer for the cashier;
            // only other failures go to the log as well.
            if (!r.ruleError)
                qWarning().noquote() << "Falha ao consultar o vale-troca:" << r.error;
            m_guarda->gravar(); // a credit kept on the disk that no longer pays leaves it
            if (DialogHost *dialogs = m_ctx.dialogs())
                dialogs->showAlert(r.messageOr(QStringLiteral("Não foi possível consultar o vale-troca.")),
                                   QStringLiteral("Vale-troca"));
        });
}

void TelaVenda::mostrarNaoEncontrado(const QString &codigo)
{
    // At a counter a silent miss lets an item walk out uncharged: a line and the bell.
    const auto &usuario = m_ctx.usuarioAtual.value();
    // The second argument is true only for a signed-in administrator; with no user it is false.
    m_painelBusca->mostrarNaoEncontrado(codigo, usuario && usuario->is_admin);
    QApplication::beep();
}

void TelaVenda::adicionarProduto(qint64 produtoId)
{
    runAsync(
        this, [produtoId] { return ProdutoService().getById(produtoId); },
        [this](const AsyncResult<std::optional<Produto>> &r) {
            // A failed read is only logged. A product that no longer exists or is inactive is left
            // out of the cart without a message.
            if (!r.ok())
                qWarning().noquote() << "Falha ao ler o produto cadastrado:" << r.error;
            else if (*r.value && (*r.value)->ativo)
                m_venda->adicionar(**r.value);
        });
}

// The one place where the keys are switched on and off. It is called on every change of overlays,
// cart, customer, payment or reprint, and works everything out afresh, so the order of those
// signals does not matter.
void TelaVenda::atualizarAcoes()
{
    // The cart can change before the first showing, when the screen may not yet be in its final
    // window and has no overlay stack to ask.
    if (!m_iniciada)
        return;
    // Free means nothing open over the window and no sale being recorded. Payment also needs
    // items; the return key does not look at the cart, because its handler explains the refusal.
    const bool livre = OverlayStack::of(window())->empty() && !m_venda->pagamento().processando();
    m_acaoBuscar->setEnabled(livre);
    m_acaoCliente->setEnabled(livre);
    m_acaoPagar->setEnabled(livre && !m_venda->carrinho().vazio());
    m_acaoDevolucao->setEnabled(livre);
    const bool reimpressao = m_operacoes->reimpressaoPendente();
    m_reimprimir->setVisible(reimpressao);
    m_reimprimir->setBusy(m_operacoes->reimprimindo());
    // While a reprint runs the button shows as busy and Ctrl+P is off, so a second one cannot be
    // started from the keyboard.
    m_acaoReimprimir->setEnabled(livre && reimpressao && !m_operacoes->reimprimindo());
}

void TelaVenda::focarBusca()
{
    m_painelBusca->campo()->setFocus(Qt::OtherFocusReason);
}

void TelaVenda::focarBuscaSeCarrinhoVazio()
{
    if (!m_venda->carrinho().vazio())
        return;
    // The last line's card goes later than this signal: look once it has gone.
    QTimer::singleShot(0, this, [this] {
        const QWidget *foco = QApplication::focusWidget();
        // Everything is checked again, since an item may have been added or a dialog opened before
        // the timer ran. The cursor moves only from nowhere or from a non-text widget of this
        // screen: a cashier typing in the customer field is left alone.
        if (m_venda->carrinho().vazio() && isVisible() && OverlayStack::of(window())->empty() &&
            (!foco || (isAncestorOf(foco) && !qobject_cast<const QLineEdit *>(foco))))
            focarBusca();
    });
}

// Answers true when the key was handed to the search, and the caller must then treat it as
// consumed; false leaves it to normal handling.
bool TelaVenda::encaminharParaBusca(QKeyEvent *evento)
{
    // A scanner's digits or a typed name, with the cursor on a button, on the cart or on
    // nothing: they belong to the search, whatever was clicked last. Text fields, shortcuts
    // and anything open over the screen keep their keys.
    const QString texto = evento->text();
    // Enter, Backspace and Escape carry control characters or no text, so they fail the print test
    // and keep their usual meaning. Shift is not in the list, as capitals need it.
    if (texto.isEmpty() || !texto.at(0).isPrint() ||
        (evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    if (!isVisible() || !OverlayStack::of(window())->empty() || m_venda->pagamento().processando())
        return false;
    QWidget *foco = QApplication::focusWidget();
    if (foco && (!isAncestorOf(foco) || qobject_cast<QLineEdit *>(foco) || qobject_cast<QAbstractSpinBox *>(foco)))
        return false;
    focarBusca();
    // Moving the focus affects only the keys that follow. This one was already delivered
    // elsewhere, so a copy is sent to the field; without it a scanned 789 would arrive as 89.
    QKeyEvent copia(evento->type(), evento->key(), evento->modifiers(), texto, evento->isAutoRepeat(),
                    ushort(evento->count()));
    QApplication::sendEvent(m_painelBusca->campo(), &copia);
    return true;
}

// Reached by keys that the focused child did not use, such as a digit pressed over a button.
void TelaVenda::keyPressEvent(QKeyEvent *event)
{
    if (encaminharParaBusca(event))
        return;
    QWidget::keyPressEvent(event);
}

bool TelaVenda::eventFilter(QObject *watched, QEvent *event)
{
    // Covers the case keyPressEvent() cannot see, a window with no focused widget. Answering true
    // stops the key there, so it is not handled twice.
    if (watched == window() && event->type() == QEvent::KeyPress && !QApplication::focusWidget() &&
        encaminharParaBusca(static_cast<QKeyEvent *>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

// Follows the step's state instead of being told to open: the signal also arrives for changes made
// inside the panel, and the isOpen() test keeps those from opening a second one.
void TelaVenda::seguirPagamento()
{
    atualizarAcoes();
    if (m_venda->pagamento().aberta() && (!m_pagamento || !m_pagamento->isOpen()))
        m_pagamento = PainelPagamento::abrir(*m_venda, *m_operacoes, window());
}

} // namespace pdv::ui
