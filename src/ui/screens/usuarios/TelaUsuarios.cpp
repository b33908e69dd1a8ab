/*
 * Lists the users for an administrator and lets them create users, reset PINs and change roles or
 * active state. The signed-in user decides which of two panels is visible, and m_liberada records
 * that decision for the load, the shortcut and the changes. Service calls run through runAsync,
 * and their results come back to update the model, the open form or a dialog. Row actions travel
 * by user id instead of row number, since a reload may move rows. A successful creation, role
 * change or activation change ends in a fresh load, so the table shows what was stored.
 */
#include "ui/screens/usuarios/TelaUsuarios.h"

#include "core/services/UsuarioService.h"
#include "core/auth/CadastroUsuario.h"
#include "ui/common/RunAsync.h"
#include "ui/frame/AppContext.h"
#include "ui/widgets/DialogHost.h"
#include "ui/frame/Frame.h"
#include "ui/screens/usuarios/FormNovoUsuario.h"
#include "ui/screens/usuarios/FormRedefinirPin.h"
#include "ui/screens/usuarios/UsuariosModel.h"
#include "ui/widgets/Rotulo.h"
#include "ui/widgets/TabelaComAviso.h"
#include "ui/widgets/Atalho.h"
#include "ui/widgets/CabecalhoTela.h"
#include "ui/widgets/AcoesDobraveis.h"
#include "ui/widgets/BotoesLinhaDelegate.h"

#include <QtCore/QDebug>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

// The order matters: the observer comes last because seguirUsuario runs at once and uses the
// model, the table and both panels.
TelaUsuarios::TelaUsuarios(AppContext &ctx, QWidget *parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("telaUsuarios"));
    Frame::scrollsOnItsOwn(this);

    m_restrito = montarRestrito();
    m_conteudo = new QWidget(this);
    m_modelo = new UsuariosModel(this);
    m_tabela = new TabelaComAviso(m_conteudo);
    m_tabela->setObjectName(QStringLiteral("tabelaUsuarios"));
    m_tabela->aviso()->setObjectName(QStringLiteral("usuariosAviso"));
    m_tabela->setAccessibleName(QStringLiteral("Usuários"));
    // Stops the table from using Tab to step from cell to cell.
    m_tabela->setTabKeyNavigation(false);
    m_tabela->setModel(m_modelo);
    m_tabela->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 20);
    QHeaderView *cabecalho = m_tabela->horizontalHeader();
    cabecalho->setSectionResizeMode(UsuariosModel::Usuario_, QHeaderView::Stretch);
    cabecalho->resizeSection(UsuariosModel::Perfil, 160);
    cabecalho->resizeSection(UsuariosModel::Status, 120);
    auto *acoes = new BotoesLinhaDelegate(m_tabela);
    acoes->setObjectName(QStringLiteral("acoesUsuario"));
    m_tabela->setItemDelegateForColumn(UsuariosModel::Acoes, acoes);
    acoes->servirTeclado(m_tabela, UsuariosModel::Acoes);
    // The delegate reports an index and a button number; the index is turned into a user id here,
    // and a row without a user is ignored.
    connect(acoes, &BotoesLinhaDelegate::clicado, this, [this](const QModelIndex &index, int botao) {
        const Usuario *u = m_modelo->usuario(index.row());
        if (!u)
            return;
        if (botao == UsuariosModel::RedefinirPin)
            redefinirPin(u->id);
        else if (botao == UsuariosModel::AlternarAdmin)
            alternarAdmin(u->id);
        else
            alternarAtivo(u->id);
    });
    // The longest label each of the three buttons may carry. Measuring these instead of the
    // present rows keeps the column wide enough when a role or active state flips its label.
    const QStringList maiores{QStringLiteral("Redefinir PIN"), QStringLiteral("Remover admin"),
                              QStringLiteral("Reativar")};
    // A throwaway delegate, used only for its size hint and never attached to a view.
    const BotoesLinhaDelegate medida(maiores, nullptr);
    QStyleOptionViewItem opcao;
    opcao.fontMetrics = fontMetrics();
    acompanharColunaAcoes(m_tabela, UsuariosModel::Acoes, medida.sizeHint(opcao, {}).width());
    auto *conteudo = new QVBoxLayout(m_conteudo);
    conteudo->setContentsMargins(0, 0, 0, 0);
    conteudo->setSpacing(12);
    conteudo->addWidget(montarCabecalho());
    conteudo->addWidget(m_tabela, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_restrito);
    layout->addWidget(m_conteudo, 1);
    // Both panels start hidden, so neither shows before the role has been checked.
    m_restrito->hide();
    m_conteudo->hide();

    // The shortcut belongs to the whole screen, not to the hidden content panel, so it has to
    // check m_liberada itself.
    adicionarAtalho(this, QStringLiteral("acao-novo-usuario"), QStringLiteral("Novo Usuário"),
                    QKeySequence(Qt::CTRL | Qt::Key_N), [this] {
                        if (m_liberada)
                            novoUsuario();
                    });

    // The viewer's role decides at once, and again whenever the signed-in user changes.
    m_ctx.usuarioAtual.observe(this, [this](const std::optional<Usuario> &) { seguirUsuario(); });
}

QWidget *TelaUsuarios::montarRestrito()
{
    auto *aviso = new QWidget(this);
    aviso->setObjectName(QStringLiteral("acessoRestrito"));
    auto *layout = new QVBoxLayout(aviso);
    layout->addWidget(rotulo(QStringLiteral("Acesso restrito"), QStringLiteral("title"), aviso));
    layout->addWidget(
        rotulo(QStringLiteral("Apenas administradores acessam a gestão de usuários."), QStringLiteral("muted"), aviso));
    layout->addStretch(1);
    return aviso;
}

// The header's parent is m_conteudo, which must exist before this is called.
QWidget *TelaUsuarios::montarCabecalho()
{
    auto *cabecalho = new CabecalhoTela(QStringLiteral("Controle de Acesso"), QStringLiteral("Usuários"),
                                        QStringLiteral("Quem pode operar o sistema e seus PINs"), m_conteudo);
    auto *novo = new QPushButton(QStringLiteral("Novo Usuário"), cabecalho);
    novo->setObjectName(QStringLiteral("novoUsuario"));
    novo->setProperty("variant", QStringLiteral("primary"));
    novo->setToolTip(QStringLiteral("Novo usuário (Ctrl+N)"));
    cabecalho->adicionar(novo);
    connect(novo, &QPushButton::clicked, this, &TelaUsuarios::novoUsuario);
    return cabecalho;
}

// Switches the panels when the viewer gains or lacks the role. Both the navigation and the focus
// change wait on a zero timer, so they run from the event loop after the current call, which may
// still be the constructor, has returned.
void TelaUsuarios::seguirUsuario()
{
    const std::optional<Usuario> &viewer = m_ctx.usuarioAtual.value();
    const bool admin = viewer && viewer->is_admin;
    // An administrator already let in needs no second load; this also keeps the cursor where it is
    // when the signed-in user is merely updated.
    if (admin && m_liberada)
        return;
    m_liberada = admin;
    if (!admin) {
        // Nothing of the list stays behind, not even in the model.
        m_modelo->setUsuarios({}, 0);
        m_conteudo->hide();
        m_restrito->show();
        // Signing out keeps the route for whoever signs in next (the screen is built
        // again for them); anybody signed in without the role goes to the sale.
        if (viewer)
            QTimer::singleShot(0, this, [this] { m_ctx.router.navigate(QStringLiteral("/")); });
        return;
    }
    m_restrito->hide();
    m_conteudo->show();
    carregar();
    // Once shown, the keys start in the list (Tab reaches each row's buttons).
    QTimer::singleShot(0, m_tabela, [this] { m_tabela->setFocus(); });
}

// Reads the list in the background and replaces all rows on return. The role is checked twice,
// before the read and after it, because the user may sign out in between.
void TelaUsuarios::carregar()
{
    if (!m_liberada)
        return;
    // The loading notice is only for an empty table; during a reload the old rows stay visible.
    if (m_modelo->rowCount() == 0)
        m_tabela->setAviso(QStringLiteral("Carregando…"));
    runAsync(
        this, [] { return UsuarioService().listTodos(); },
        [this](AsyncResult<std::vector<Usuario>> r) {
            m_tabela->setAviso({});
            // The viewer may have changed while the list was read.
            if (!m_liberada)
                return;
            if (!r.ok()) {
                // Rule errors are expected refusals with a message for the user, so only other
                // failures go to the log.
                if (!r.ruleError)
                    qWarning().noquote() << "Falha ao carregar usuários:" << r.error;
                m_ctx.dialogs()->showAlert(r.messageOr(QStringLiteral("Falha ao carregar usuários.")),
                                           QStringLiteral("Erro"));
                return;
            }
            // The cursor stays on the same user after the rows come back.
            const QModelIndex atual = m_tabela->currentIndex();
            // Remembers the user, not the row: with the cursor on user 7 in row 2, and that user
            // in row 3 after the reload, the cursor moves to row 3 in the same column. Zero stands
            // for no current row.
            const qint64 antes = atual.isValid() ? atual.data(Qt::UserRole).toLongLong() : 0;
            const std::optional<Usuario> &viewer = m_ctx.usuarioAtual.value();
            m_modelo->setUsuarios(std::move(*r.value), viewer ? viewer->id : 0);
            // A negative row means the user is no longer listed, and the cursor is then not
            // restored.
            if (const int linha = m_modelo->linhaDe(antes); linha >= 0)
                m_tabela->setCurrentIndex(m_modelo->index(linha, atual.column()));
        });
}

// The form is opened on the window, not on this screen, so the screen may be gone when an answer
// arrives. The callbacks therefore hold a QPointer and test it before touching the screen, while
// done still reports the result to the form.
void TelaUsuarios::novoUsuario()
{
    const QPointer<TelaUsuarios> self(this);
    FormNovoUsuario::abrir(window(), [self](const NovoUsuario &novo, FormPanel::Done done) {
        if (!self)
            return;
        // The PIN lives in this copy only until its key is derived and stored.
        runAsync(
            self.data(), [novo] { UsuarioService().criar(novo); },
            [self, done](const AsyncResult<std::monostate> &r) {
                if (r.ok()) {
                    // An empty answer tells the form that saving succeeded; any text is the error
                    // to show.
                    done({});
                    if (self)
                        self->carregar();
                    return;
                }
                // Tested before the general failure branch, so a name already taken gets its own
                // sentence in the form and is not logged as a fault.
                if (const std::optional<QString> repetido = nomeDeUsuarioRepetido(r.error)) {
                    done(*repetido);
                    return;
                }
                if (!r.ruleError)
                    qWarning().noquote() << "Falha ao criar usuário:" << r.error;
                done(r.messageOr(QStringLiteral("Falha ao criar o usuário.")));
            });
    });
}

// Looks the user up by id at the time of the click and does nothing if the row has gone. Only the
// id and the typed PIN go to the background work, so a later reload of the model can't affect it.
void TelaUsuarios::redefinirPin(qint64 id)
{
    const int linha = m_modelo->linhaDe(id);
    if (linha < 0)
        return;
    const QPointer<TelaUsuarios> self(this);
    FormRedefinirPin::abrir(window(), *m_modelo->usuario(linha), [self, id](const QString &pin, FormPanel::Done done) {
        if (!self)
            return;
        runAsync(
            self.data(), [id, pin] { UsuarioService().redefinirPin(id, pin); },
            [self, done](const AsyncResult<std::monostate> &r) {
                if (!r.ok()) {
                    if (!r.ruleError)
                        qWarning().noquote() << "Falha ao redefinir PIN:" << r.error;
                    done(r.messageOr(QStringLiteral("Falha ao redefinir o PIN.")));
                    return;
                }
                done({});
                if (self)
                    self->m_ctx.dialogs()->showAlert(QStringLiteral("PIN redefinido com sucesso."),
                                                     QStringLiteral("Usuários"));
            });
    });
}

// Asks first, then writes the value that the question described. The new role is fixed here and
// captured: for an administrator novo is false, so a yes always calls setAdmin(id, false), even if
// the list was reloaded while the dialog was open.
void TelaUsuarios::alternarAdmin(qint64 id)
{
    const int linha = m_modelo->linhaDe(id);
    // m_linhaOcupada covers the whole table: while one user's change is running, no question opens
    // for another.
    if (linha < 0 || m_linhaOcupada)
        return;
    // A copy, because a pointer into the model would not outlive a reload.
    const Usuario u = *m_modelo->usuario(linha);
    const bool novo = !u.is_admin;
    const QString pergunta =
        novo ? QStringLiteral("Tornar \"%1\" administrador? Ele poderá gerenciar usuários.").arg(u.nome)
             : QStringLiteral("Remover o acesso de administrador de \"%1\"?").arg(u.nome);
    const QPointer<TelaUsuarios> self(this);
    m_ctx.dialogs()->showConfirm(pergunta, QStringLiteral("Confirmar"), [self, id, novo](bool sim) {
        if (self && sim)
            self->alterar(id, [id, novo] { UsuarioService().setAdmin(id, novo); });
    });
}

// Reactivating runs at once, while deactivating, which takes away the login, asks for confirmation
// first.
void TelaUsuarios::alternarAtivo(qint64 id)
{
    const int linha = m_modelo->linhaDe(id);
    if (linha < 0 || m_linhaOcupada)
        return;
    const Usuario u = *m_modelo->usuario(linha);
    if (!u.ativo) {
        alterar(id, [id] { UsuarioService().setAtivo(id, true); });
        return;
    }
    const QPointer<TelaUsuarios> self(this);
    m_ctx.dialogs()->showConfirm(
        QStringLiteral("Inativar \"%1\"? Ele não poderá mais fazer login (o histórico de vendas é mantido).")
            .arg(u.nome),
        QStringLiteral("Inativar usuário"), [self, id](bool sim) {
            if (self && sim)
                self->alterar(id, [id] { UsuarioService().setAtivo(id, false); });
        });
}

// Shared path of the role and active changes: marks the row busy, runs the work in the background,
// then clears the mark. The work must capture its values by copy, since it runs after the caller
// has returned.
void TelaUsuarios::alterar(qint64 id, std::function<void()> trabalho)
{
    // Checked again here because the viewer may have lost the role while the confirmation was
    // open.
    if (!m_liberada)
        return;
    m_linhaOcupada = id;
    m_modelo->setOcupado(id);
    runAsync(this, std::move(trabalho), [this](const AsyncResult<std::monostate> &r) {
        // Cleared before the result is looked at, so a failed change also leaves the rows usable
        // again.
        m_linhaOcupada.reset();
        m_modelo->setOcupado(0);
        if (r.ok()) {
            carregar();
            return;
        }
        if (!r.ruleError)
            qWarning().noquote() << "Falha ao alterar usuário:" << r.error;
        m_ctx.dialogs()->showAlert(r.messageOr(QStringLiteral("Falha ao alterar.")), QStringLiteral("Erro"));
    });
}

} // namespace pdv::ui
