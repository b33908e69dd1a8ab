/*
 * Takes the operator from start-up to a signed-in user. iniciar() checks the database in the
 * background, and its answer selects the next phase: creating the first administrator, choosing a
 * user and typing a PIN, or the damaged-database page. setFase() maps a phase to one of the card's
 * four pages, while the damaged page lives outside the card and replaces it. Background results
 * return to this object and may arrive after the screen has moved on, so several handlers check
 * the state again first. Signing in ends by setting usuarioAtual in the context.
 */
#include "ui/screens/acesso/TelaAcesso.h"

#include "core/auth/TentativasPin.h"
#include "core/Failure.h"
#include "core/auth/CadastroUsuario.h"
#include "core/auth/Login.h"
#include "core/domain/Pin.h"
#include "core/services/UsuarioService.h"
#include "core/services/RestauracaoBanco.h"
#include "ui/common/RunAsync.h"
#include "ui/frame/AppContext.h"
#include "ui/screens/acesso/PaginaBancoDanificado.h"
#include "ui/widgets/Badge.h"
#include "ui/widgets/BusyButton.h"
#include "ui/widgets/Logo.h"
#include "ui/widgets/Spinner.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace pdv::ui {

namespace {

QLabel *texto(const QString &text, const QString &role, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    if (!role.isEmpty())
        label->setProperty("role", role);
    return label;
}

// The length limit matches the longest PIN. The input hints only advise an on-screen keyboard and
// don't stop letters from a physical one, so the content still has to be validated on submit.
QLineEdit *campoPin(const QString &objectName, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setEchoMode(QLineEdit::Password);
    field->setMaxLength(6);
    field->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText |
                               Qt::ImhNoAutoUppercase);
    return field;
}

} // namespace

TelaAcesso::TelaAcesso(AppContext &ctx, QWidget *parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("telaAcesso"));

    m_logo = new Logo(72, this);
    m_titulo = new QLabel(this);
    m_titulo->setObjectName(QStringLiteral("acessoTitulo"));
    m_titulo->setProperty("role", QStringLiteral("title"));
    m_titulo->setAlignment(Qt::AlignCenter);
    // Logo and title follow the store's settings, so a change made while this screen is open shows
    // at once.
    m_ctx.lojaConfig.observe(this, [this](const LojaConfig &loja) {
        m_logo->setSource(loja.logo);
        m_titulo->setText(m_ctx.nomeLoja());
    });

    auto *card = new QFrame(this);
    m_card = card;
    card->setObjectName(QStringLiteral("accessCard"));
    card->setFixedWidth(420);
    // The builders only create the pages and fill the member pointers; the loop below moves them
    // into the card, hides them and gives them their place in its layout.
    m_carregando = montarCarregando();
    m_setup = montarSetup();
    m_escolha = montarEscolha();
    m_pin = montarPin();
    m_erro = new QLabel(card);
    m_erro->setObjectName(QStringLiteral("acessoErro"));
    m_erro->setProperty("role", QStringLiteral("error"));
    m_erro->setWordWrap(true);
    m_erro->hide();

    auto *cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(24, 24, 24, 24);
    // One page shown at a time; hidden pages take no room, so the card fits the page.
    for (QWidget *page : {m_carregando, m_setup, m_escolha, m_pin}) {
        page->setParent(card);
        page->hide();
        cardLayout->addWidget(page);
    }
    cardLayout->addWidget(m_erro);

    auto *column = new QVBoxLayout;
    column->addWidget(m_logo, 0, Qt::AlignHCenter);
    column->addWidget(m_titulo);
    column->addSpacing(12);
    column->addWidget(card, 0, Qt::AlignHCenter);
    // The damaged-database page is later added to this column, so m_coluna and m_card must be set
    // before the observer below is registered.
    m_coluna = column;
    auto *outer = new QVBoxLayout(this);
    outer->addStretch(1);
    outer->addLayout(column);
    outer->addStretch(2);

    // Damage the background check finds, now or later, replaces whatever this screen shows.
    m_ctx.bancoDanificado.observe(this, [this](const std::optional<SaudeBanco> &saude) {
        if (saude && m_fase != Fase::bancoDanificado)
            mostrarBancoDanificado(*saude);
    });
    // The observer may already have shown the damaged page while registering; starting the normal
    // flow would then put the phase back to loading.
    if (m_fase != Fase::bancoDanificado)
        iniciar();
}

QWidget *TelaAcesso::montarCarregando()
{
    auto *page = new QWidget(this);
    auto *linha = new QHBoxLayout;
    linha->addStretch(1);
    linha->addWidget(new Spinner(page));
    m_carregandoTexto = texto(QStringLiteral("Carregando…"), QStringLiteral("muted"), page);
    m_carregandoTexto->setObjectName(QStringLiteral("acessoCarregando"));
    linha->addWidget(m_carregandoTexto, 1);
    linha->addStretch(1);
    // The one-time build of a file written by an earlier version: what moves, per index and
    // per product of the search table.
    m_preparacao = new QProgressBar(page);
    m_preparacao->setObjectName(QStringLiteral("acessoPreparacao"));
    m_preparacao->setAccessibleName(QStringLiteral("Preparando o banco de dados"));
    // A thousand steps give the bar tenths of a percent, so a long row count moves it smoothly.
    m_preparacao->setRange(0, 1000);
    m_preparacao->hide();
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(linha);
    layout->addWidget(m_preparacao);
    // The timer polls the build's progress five times a second. iniciar() starts it, and
    // mostrarPreparacao() stops it once the loading phase is over.
    m_relogioPreparacao = new QTimer(this);
    m_relogioPreparacao->setInterval(200);
    connect(m_relogioPreparacao, &QTimer::timeout, this, &TelaAcesso::mostrarPreparacao);
    return page;
}

// Turns the progress of the database build into a bar value and a caption. The finished steps
// count whole and the rows of the current step add a fraction: with 4 of 5 steps done and 500 of
// 1000 rows, (4 + 0.5) / 5 gives 0.9, so the bar stands at 900.
void TelaAcesso::mostrarPreparacao()
{
    if (m_fase != Fase::carregando) {
        m_relogioPreparacao->stop();
        return;
    }
    const std::optional<PreparacaoBanco> preparacao = preparacaoDoBanco();
    if (!preparacao)
        return; // an open with nothing to build, or the build just ended
    m_carregandoTexto->setText(QStringLiteral("Preparando o banco de dados para esta versão — só desta vez…"));
    // Zero totals are treated as no progress, which avoids dividing by zero before the counts are
    // known.
    const double linhas =
        preparacao->totalLinhas > 0 ? double(preparacao->linhas) / double(preparacao->totalLinhas) : 0.0;
    const double parte = preparacao->etapas > 0 ? (preparacao->feitas + linhas) / preparacao->etapas : 0.0;
    // The cap keeps the value inside the bar's range if the last step is counted as finished while
    // its rows are still reported.
    m_preparacao->setValue(int(std::min(parte, 1.0) * 1000));
    // The search table is the last step, and the only one that counts rows.
    m_preparacao->setFormat(preparacao->totalLinhas > 0 ? QStringLiteral("Busca de produtos: %1 de %2")
                                                              .arg(preparacao->linhas)
                                                              .arg(preparacao->totalLinhas)
                                                        : QStringLiteral("Etapa %1 de %2")
                                                              .arg(std::min(preparacao->feitas + 1, preparacao->etapas))
                                                              .arg(preparacao->etapas));
    m_preparacao->show();
}

QWidget *TelaAcesso::montarSetup()
{
    auto *page = new QWidget(this);
    m_setupNome = new QLineEdit(page);
    m_setupNome->setObjectName(QStringLiteral("setupNome"));
    m_setupNome->setPlaceholderText(QStringLiteral("Ex.: Ana"));
    m_setupPin = campoPin(QStringLiteral("setupPin"), page);
    m_setupPin->setAccessibleName(QStringLiteral("PIN (4 a 6 dígitos)"));
    m_setupConfirmacao = campoPin(QStringLiteral("setupConfirmacao"), page);
    m_setupConfirmacao->setAccessibleName(QStringLiteral("Confirmar PIN"));
    m_setupSubmit = new BusyButton(QStringLiteral("Criar e entrar"), QStringLiteral("Criando…"), page);
    m_setupSubmit->setObjectName(QStringLiteral("setupSubmit"));
    m_setupSubmit->setProperty("variant", QStringLiteral("primary"));

    auto *form = new QFormLayout;
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    form->addRow(QStringLiteral("Nome"), m_setupNome);
    form->addRow(QStringLiteral("PIN (4 a 6 dígitos)"), m_setupPin);
    form->addRow(QStringLiteral("Confirmar PIN"), m_setupConfirmacao);

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(texto(QStringLiteral("Primeiro acesso"), QStringLiteral("muted"), page));
    layout->addWidget(texto(QStringLiteral("Crie o administrador"), QStringLiteral("cardTitle"), page));
    layout->addWidget(texto(QStringLiteral("Este usuário poderá gerenciar os demais. Guarde bem o PIN."),
                            QStringLiteral("muted"), page));
    layout->addLayout(form);
    layout->addWidget(m_setupSubmit);

    // Enter in any of the three fields submits the form, the same as the button;
    // criarAdministrador() itself ignores a second call while busy.
    for (QLineEdit *field : {m_setupNome, m_setupPin, m_setupConfirmacao})
        connect(field, &QLineEdit::returnPressed, this, &TelaAcesso::criarAdministrador);
    connect(m_setupSubmit, &QPushButton::clicked, this, &TelaAcesso::criarAdministrador);
    return page;
}

QWidget *TelaAcesso::montarEscolha()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(texto(QStringLiteral("Quem está operando?"), QStringLiteral("cardTitle"), page));
    layout->addWidget(texto(QStringLiteral("Selecione seu usuário para entrar."), QStringLiteral("muted"), page));
    // This inner layout holds nothing but user buttons, so an index in it is also the user's
    // position; mostrarUsuarios(), focarUsuario() and eventFilter() rely on that.
    m_listaUsuarios = new QVBoxLayout;
    layout->addLayout(m_listaUsuarios);
    m_semUsuarios = texto(QStringLiteral("Nenhum usuário ativo."), QStringLiteral("muted"), page);
    m_semUsuarios->setObjectName(QStringLiteral("semUsuarios"));
    layout->addWidget(m_semUsuarios);
    return page;
}

QWidget *TelaAcesso::montarPin()
{
    auto *page = new QWidget(this);
    auto *voltar = new QPushButton(QStringLiteral("Trocar"), page);
    voltar->setObjectName(QStringLiteral("loginTrocar"));
    voltar->setProperty("variant", QStringLiteral("ghost"));
    m_ola = texto(QString(), QStringLiteral("cardTitle"), page);
    m_ola->setObjectName(QStringLiteral("loginOla"));
    m_loginPin = campoPin(QStringLiteral("loginPin"), page);
    m_loginPin->setAccessibleName(QStringLiteral("PIN"));
    m_loginSubmit = new BusyButton(QStringLiteral("Entrar"), QStringLiteral("Entrando…"), page);
    m_loginSubmit->setObjectName(QStringLiteral("loginSubmit"));
    m_loginSubmit->setProperty("variant", QStringLiteral("primary"));

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(voltar, 0, Qt::AlignLeft);
    layout->addWidget(m_ola);
    layout->addWidget(texto(QStringLiteral("Digite seu PIN para entrar."), QStringLiteral("muted"), page));
    layout->addWidget(m_loginPin);
    layout->addWidget(m_loginSubmit);

    connect(voltar, &QPushButton::clicked, this, &TelaAcesso::trocar);
    connect(m_loginPin, &QLineEdit::returnPressed, this, &TelaAcesso::entrar);
    // One tick a second lowers the remaining wait. mostrarEspera() starts the timer; it stops when
    // the count reaches zero or the operator goes back to the list.
    m_relogioEspera = new QTimer(this);
    m_relogioEspera->setInterval(1000);
    connect(m_relogioEspera, &QTimer::timeout, this, [this] {
        --m_esperaRestante;
        atualizarEspera();
    });
    connect(m_loginSubmit, &QPushButton::clicked, this, &TelaAcesso::entrar);
    return page;
}

// Begins, or begins again after a restore, the whole flow. The loading page is reset first because
// an earlier run may have left the build's caption and bar on it.
void TelaAcesso::iniciar()
{
    setFase(Fase::carregando);
    m_carregandoTexto->setText(QStringLiteral("Carregando…"));
    m_preparacao->hide();
    m_relogioPreparacao->start();
    struct Inicio {
        bool existe = false;
        std::vector<Usuario> usuarios;
        std::optional<SaudeBanco> danificado;
    };
    // The first query of the run also opens and migrates the database (and, once, builds what
    // a file of an earlier version lacks, shown as it goes); a file that does not open, or
    // that the background check has found damaged, is not signed into.
    runAsync(
        this,
        [] {
            const UsuarioService repo;
            Inicio inicio;
            // The health check comes before the user queries, so a damaged file returns early with
            // no attempt to read its users.
            if (SaudeBanco saude = verificarBanco(); saude.danificado) {
                inicio.danificado = std::move(saude);
                return inicio;
            }
            inicio.existe = repo.existeAlgum();
            if (inicio.existe)
                inicio.usuarios = repo.listAtivos();
            return inicio;
        },
        [this](const AsyncResult<Inicio> &r) {
            if (m_fase == Fase::bancoDanificado)
                return; // the background check answered first
            if (!r.ok()) {
                // A failed start still leads to the login page, with the message under whatever
                // users were loaded before, possibly none.
                setErro(r.messageOr(QStringLiteral("Falha ao iniciar o login.")));
                mostrarUsuarios();
                setFase(Fase::login);
                return;
            }
            if (r.value->danificado) {
                mostrarBancoDanificado(*r.value->danificado);
                return;
            }
            if (!r.value->existe) {
                setFase(Fase::setup);
                m_setupNome->setFocus();
                return;
            }
            m_usuarios = r.value->usuarios;
            // The buttons must exist before the phase changes, since showing the list puts the
            // focus on its first one.
            mostrarUsuarios();
            setFase(Fase::login);
        });
}

void TelaAcesso::mostrarBancoDanificado(const SaudeBanco &saude)
{
    // The phase is set directly because no card page belongs to it: the whole card is hidden
    // instead. A pending answer of iniciar() sees this phase and gives way.
    m_fase = Fase::bancoDanificado;
    m_card->hide();
    // A page left from an earlier report is replaced rather than stacked; deleting null does
    // nothing.
    delete m_danificado;
    m_danificado = new PaginaBancoDanificado(m_ctx, saude, this);
    m_coluna->addWidget(m_danificado, 0, Qt::AlignHCenter);
    connect(m_danificado, &PaginaBancoDanificado::recomecar, this, [this] {
        // Clearing the stored damage first matters: the observer ignores an empty value, and a
        // later report of damage is again free to take over the screen.
        m_ctx.bancoDanificado.set(std::nullopt);
        m_danificado->hide();
        // The page is still emitting the signal that led here, so it is deleted once control is
        // back in the event loop. Clearing the pointer keeps the next damaged page from deleting
        // it a second time.
        m_danificado->deleteLater();
        m_danificado = nullptr;
        m_card->show();
        iniciar();
    });
    m_danificado->show();
    m_danificado->focar();
}

void TelaAcesso::mostrarUsuarios()
{
    // takeAt() hands the item over to the caller but leaves its widget alive, so both are deleted;
    // it returns null when the layout is empty, which ends the loop.
    while (QLayoutItem *item = m_listaUsuarios->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const Usuario &usuario : m_usuarios) {
        auto *botao = new QPushButton(m_escolha);
        botao->setObjectName(QStringLiteral("usuario-%1").arg(usuario.id));
        botao->setAccessibleName(usuario.nome);
        botao->setMinimumHeight(44);
        auto *linha = new QHBoxLayout(botao);
        linha->addWidget(new InitialBadge(usuario.nome, botao));
        linha->addWidget(new QLabel(usuario.nome, botao), 1);
        if (usuario.is_admin)
            linha->addWidget(new Badge(QStringLiteral("Admin"), QStringLiteral("info"), botao));
        // Each button keeps its own copy of the user, so a click doesn't depend on m_usuarios
        // staying unchanged.
        connect(botao, &QPushButton::clicked, this, [this, usuario] { escolher(usuario); });
        botao->setAutoDefault(true); // Enter on a name picks it
        // The arrow keys are handled in eventFilter(), which is why each button reports its events
        // to this screen.
        botao->installEventFilter(this);
        m_listaUsuarios->addWidget(botao);
    }
    m_semUsuarios->setVisible(m_usuarios.empty());
}

void TelaAcesso::focarUsuario(int indice)
{
    const int n = m_listaUsuarios->count();
    if (n == 0)
        return;
    // An index past either end is brought to the nearest button. The button is also the timer's
    // context, so the call is dropped if the list is rebuilt first.
    QWidget *botao = m_listaUsuarios->itemAt(std::clamp(indice, 0, n - 1))->widget();
    // After the page is drawn, as the PIN field, so the first arrow or Enter already counts.
    QTimer::singleShot(0, botao, [botao] { botao->setFocus(Qt::OtherFocusReason); });
}

bool TelaAcesso::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            const int aqui = m_listaUsuarios->indexOf(qobject_cast<QWidget *>(watched));
            if (aqui >= 0) {
                // The focus wraps around. With three users, Up on the first gives (0 + 2) % 3 = 2,
                // the last, and Down on the last gives (2 + 1) % 3 = 0, the first. Adding n - 1
                // instead of subtracting 1 avoids a negative remainder.
                const int n = m_listaUsuarios->count();
                m_listaUsuarios->itemAt((aqui + (key == Qt::Key_Down ? 1 : n - 1)) % n)->widget()->setFocus(
                    Qt::TabFocusReason);
                // True consumes the key, so the button doesn't also move the focus by its own
                // rule.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TelaAcesso::escolher(const Usuario &usuario)
{
    m_selecionado = usuario;
    m_loginPin->clear();
    setErro({});
    m_ola->setText(QStringLiteral("Olá, %1").arg(usuario.nome));
    mostrarPagina(m_pin);
    // Focus after the view is drawn, so the operator can type the PIN at once.
    QTimer::singleShot(0, m_loginPin, [field = m_loginPin] { field->setFocus(); });
    // A user still waiting after too many wrong PINs (this run or an earlier one) sees it at once.
    mostrarEspera();
}

// Asks in the background how long the selected user must still wait, and starts the countdown only
// if there is a wait. It runs both when a name is picked and after a failed sign-in.
void TelaAcesso::mostrarEspera()
{
    if (!m_selecionado)
        return;
    runAsync(
        this, [nome = m_selecionado->nome] { return esperaParaTentar(nome); },
        [this, nome = m_selecionado->nome](const AsyncResult<std::optional<qint64>> &r) {
            // The operator may have gone back or picked someone else meanwhile; an answer for
            // another name must not lock the current user's field.
            if (!r.ok() || !*r.value || !m_selecionado || m_selecionado->nome != nome)
                return;
            m_esperaRestante = **r.value;
            atualizarEspera();
            m_relogioEspera->start();
        });
}

// Applies the remaining seconds to the page. From 2, it shows 2, then 1, and at 0 stops the timer,
// clears the message, and enables and focuses the PIN field.
void TelaAcesso::atualizarEspera()
{
    const bool esperando = m_esperaRestante > 0;
    m_loginPin->setEnabled(!esperando);
    m_loginSubmit->setEnabled(!esperando);
    if (esperando) {
        setErro(mensagemEspera(m_esperaRestante));
        return;
    }
    m_relogioEspera->stop();
    setErro({});
    m_loginPin->setFocus();
}

// Returns to the list and undoes all that belongs to the chosen user. The countdown and the
// disabled fields must be reset here, or the next user would inherit this one's wait.
void TelaAcesso::trocar()
{
    m_relogioEspera->stop();
    m_esperaRestante = 0;
    m_loginPin->setEnabled(true);
    m_loginSubmit->setEnabled(true);
    // With no selection, a late answer about the wait is ignored and the login phase shows the
    // list instead of the PIN page.
    m_selecionado.reset();
    m_loginPin->clear();
    setErro({});
    mostrarPagina(m_escolha);
}

void TelaAcesso::entrar()
{
    // Enter in the field arrives here without going through the button, so the busy flag is what
    // prevents a second attempt while one is running.
    if (!m_selecionado || m_busy)
        return;
    setErro({});
    const QString pin = m_loginPin->text();
    // A PIN of the wrong shape is turned down here, before the background sign-in is started.
    if (!pinValido(pin)) {
        setErro(QStringLiteral("PIN deve ter de 4 a 6 dígitos."));
        return;
    }
    setBusy(true);
    // Name and PIN are captured by value, as the field and the selection can change while the
    // worker runs. Three outcomes return: an error, an empty result for a wrong PIN, and the user.
    runAsync(
        this, [nome = m_selecionado->nome, pin] { return login(nome, pin); },
        [this](const AsyncResult<std::optional<Usuario>> &r) {
            setBusy(false);
            if (!r.ok()) {
                setErro(r.messageOr(QStringLiteral("Falha ao entrar.")));
                m_loginPin->clear();
                mostrarEspera(); // too many wrong PINs: the countdown
            } else if (!*r.value) {
                setErro(QStringLiteral("PIN incorreto."));
                m_loginPin->clear();
                m_loginPin->setFocus();
            } else {
                // The root layout swaps this screen for the frame.
                m_ctx.usuarioAtual.set(*r.value);
            }
        });
}

void TelaAcesso::criarAdministrador()
{
    if (m_busy)
        return;
    setErro({});
    NovoUsuario novo;
    try {
        // The form is checked before any background work; a broken rule comes as an exception, and
        // its message goes straight to the error label with the fields left as typed.
        novo = lerNovoUsuario(m_setupNome->text(), m_setupPin->text(), m_setupConfirmacao->text(), true);
    } catch (const RuleError &recusa) {
        setErro(recusa.message());
        return;
    }
    setBusy(true);
    runAsync(
        this,
        [novo] {
            // Creation and sign-in run in one job, in this order, so the new administrator enters
            // without typing the PIN again. An empty login result after a successful creation has
            // its own message, since the user already exists by then.
            UsuarioService().criar(novo);
            return login(novo.nome, novo.pin);
        },
        [this](const AsyncResult<std::optional<Usuario>> &r) {
            setBusy(false);
            if (!r.ok())
                setErro(r.messageOr(QStringLiteral("Falha ao criar o usuário.")));
            else if (!*r.value)
                setErro(QStringLiteral("Usuário criado, mas falha ao entrar. Tente o login."));
            else
                m_ctx.usuarioAtual.set(*r.value);
        });
}

void TelaAcesso::setFase(Fase fase)
{
    m_fase = fase;
    switch (fase) {
    case Fase::carregando:
        mostrarPagina(m_carregando);
        break;
    case Fase::setup:
        mostrarPagina(m_setup);
        break;
    case Fase::login:
        // A user already chosen keeps the PIN page; otherwise the list is shown.
        mostrarPagina(m_selecionado ? m_pin : m_escolha);
        break;
    case Fase::bancoDanificado:
        break;
    }
}

void TelaAcesso::mostrarPagina(QWidget *page)
{
    for (QWidget *other : {m_carregando, m_setup, m_escolha, m_pin})
        other->setVisible(other == page);
    // The first name takes the focus each time the list appears, so it can be used from the
    // keyboard alone.
    if (page == m_escolha)
        focarUsuario(0);
}

void TelaAcesso::setErro(const QString &erro)
{
    m_erro->setText(erro);
    // An empty text hides the label, so clearing an error also gives its room in the card back.
    m_erro->setVisible(!erro.isEmpty());
}

// Setup and login share one flag because their pages are never shown together; both buttons change
// with it.
void TelaAcesso::setBusy(bool busy)
{
    m_busy = busy;
    m_setupSubmit->setBusy(busy);
    m_loginSubmit->setBusy(busy);
}

} // namespace pdv::ui
