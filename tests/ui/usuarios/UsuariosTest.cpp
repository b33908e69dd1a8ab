// The users screen: administrators manage users; nobody else ever sees the list.
#include "LojaTeste.h"
#include "TempHome.h"
#include "support/ui/AppHarness.h"
#include "support/ui/ScreenWindow.h"

#include "core/data/Database.h"
#include "core/repositories/UsuarioRepository.h"
#include "ui/screens/usuarios/TelaUsuarios.h"
#include "ui/screens/usuarios/UsuariosModel.h"
#include "ui/widgets/BotoesLinhaDelegate.h"
#include "ui/widgets/TabelaComAviso.h"

#include <gtest/gtest.h>

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableView>

namespace pdv {
namespace {

// Drives the users screen with clicks and keys and compares what it shows with the database behind
// it. The fixture signs in an administrator, abrir builds the screen and waits for its rows, and
// the other helpers read the model, press a row's drawn buttons or fill in the form. A save ends
// some time after the key that starts it, so tests poll for a row count, a dialog or a stored
// value before they compare. The route test goes through the whole window instead, with its own
// sign-ins.
QString s(const char16_t *texto)
{
    return QString::fromUtf16(texto);
}

// Reads the user afresh from the database at each call, so a test can poll it while a save is
// under way. Inactive users are found too; an unknown id gives nullopt, which callers that
// dereference the result at once do not expect.
std::optional<Usuario> usuario(qint64 id)
{
    for (const Usuario &u : UsuarioRepository().listTodos()) {
        if (u.id == id)
            return u;
    }
    return std::nullopt;
}

// The helpers that go through tela need abrir first. An ASSERT inside a helper ends that helper,
// not the test that called it.
class UsuariosTela : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The viewer has to be an administrator before the screen is built, or the list would be
        // withheld.
        ana = test::AppHarness::addUser(s(u"Ana"), s(u"1234"), true);
        janela.ctx().usuarioAtual.set(usuario(ana));
    }

    void abrir()
    {
        tela = new ui::TelaUsuarios(janela.ctx(), nullptr);
        janela.show(tela);
        // The number of rows to wait for is counted in the database at this moment, so a test adds
        // its users before calling abrir.
        esperarLinhas(int(UsuarioRepository().listTodos().size()));
    }

    void esperarLinhas(int n)
    {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return tela->modelo()->rowCount() == n; }, 15000));
    }

    QModelIndex acoesDe(qint64 id) const
    {
        // The row is looked up by id at each call because a user's place can change: inactive
        // users go last.
        return tela->modelo()->index(tela->modelo()->linhaDe(id), ui::UsuariosModel::Acoes);
    }
    // The user's row buttons as drawn, and whether they take clicks (not while a change is saved).
    QStringList botoes(qint64 id) const { return acoesDe(id).data(ui::BotoesLinhaDelegate::RotulosRole).toStringList(); }
    bool livres(qint64 id) const
    {
        // The role carries the positions of the buttons that are off; an empty list means that all
        // of them take clicks. A cell without data reads as free too.
        return acoesDe(id).data(ui::BotoesLinhaDelegate::InativasRole).value<QList<int>>().isEmpty();
    }
    // The buttons are painted by the delegate and are not widgets, so there is no object to find
    // by name. The delegate is asked where it draws the button, and the click goes to the middle
    // of that rectangle.
    void acionar(qint64 id, ui::UsuariosModel::AcaoUsuario botao)
    {
        QTableView *t = tela->tabela();
        const QModelIndex celula = acoesDe(id);
        auto *delegate = qobject_cast<ui::BotoesLinhaDelegate *>(t->itemDelegateForColumn(ui::UsuariosModel::Acoes));
        ASSERT_NE(delegate, nullptr);
        const QRect r = delegate->retanguloDoBotao(celula, t->visualRect(celula), t->fontMetrics(), botao);
        // visualRect answers in viewport coordinates, so the viewport gets the click and not the
        // table around it.
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, r.center());
    }

    QString celula(int linha, int coluna) const { return tela->modelo()->index(linha, coluna).data().toString(); }

    // Waits for the dialog and answers its title and message, leaving it open.
    std::pair<QString, QString> dialogo()
    {
        // A dialog that is already open satisfies this at once, so the earlier one has to be
        // answered before waiting for the next. After 15 seconds without one, the empty pair makes
        // the caller's comparison fail.
        if (!QTest::qWaitFor([&] { return janela.dialogs().isOpen(); }, 15000))
            return {};
        return {janela.dialogs().title(), janela.dialogs().message()};
    }

    void criar(const QString &nome, const QString &pin, const QString &confirmacao)
    {
        janela.click(s(u"novoUsuario"));
        ASSERT_NE(janela.waitFor(s(u"formNovoUsuario")), nullptr);
        janela.type(s(u"novoUsuarioNome"), nome);
        janela.type(s(u"novoUsuarioPin"), pin);
        janela.type(s(u"novoUsuarioConfirmacao"), confirmacao);
        // Return submits the form and criar does not wait for the outcome: callers follow with
        // erroDoFormulario or esperarLinhas.
        janela.key(Qt::Key_Return);
    }

    QString erroDoFormulario()
    {
        QLabel *erro = nullptr;
        // The label is searched again at each poll, as it does not exist until a refusal. One left
        // from an earlier refusal would be read at once, which is why tests close the form between
        // attempts.
        const auto apareceu = [&] { return (erro = janela.find<QLabel>(s(u"formErro"))) != nullptr; };
        // The result of the wait is dropped because erro tells the same: still null after the
        // timeout, it becomes an empty text.
        static_cast<void>(QTest::qWaitFor(apareceu, 15000));
        return erro ? erro->text() : QString();
    }

    // Declared before janela, so it is built first and destroyed last, and outlives the window.
    test::TempHome home;
    test::ScreenWindow janela;
    ui::TelaUsuarios *tela = nullptr;
    qint64 ana = 0;
};

TEST_F(UsuariosTela, ListMarksTheViewerAndPutsInactiveUsersLast)
{
    const qint64 bia = test::AppHarness::addUser(s(u"Bia"), s(u"1111"), false);
    test::AppHarness::addUser(s(u"Caio"), s(u"2222"), false);
    // By name Bia would come before Caio; inactive, she has to come after him.
    test::sql(s(u"UPDATE usuarios SET ativo = 0 WHERE id = ?"), {bia});
    abrir();
    // Checks the model's consistency now and at its later signals; in this mode findings are
    // logged as warnings.
    QAbstractItemModelTester tester(tela->modelo(), QAbstractItemModelTester::FailureReportingMode::Warning);
    EXPECT_EQ(celula(0, ui::UsuariosModel::Usuario_), s(u"Ana (você)"));
    EXPECT_EQ(celula(0, ui::UsuariosModel::Perfil), s(u"Administrador"));
    EXPECT_EQ(celula(1, ui::UsuariosModel::Usuario_), s(u"Caio"));
    EXPECT_EQ(celula(1, ui::UsuariosModel::Perfil), s(u"Operador"));
    EXPECT_EQ(celula(2, ui::UsuariosModel::Usuario_), s(u"Bia"));
    EXPECT_EQ(celula(2, ui::UsuariosModel::Status), s(u"Inativo"));
    // The second and third labels name the change on offer, so they follow the user's state: an
    // inactive operator here, an active administrator below.
    EXPECT_EQ(botoes(bia), (QStringList{s(u"Redefinir PIN"), s(u"Tornar admin"), s(u"Reativar")}));
    EXPECT_EQ(botoes(ana), (QStringList{s(u"Redefinir PIN"), s(u"Remover admin"), s(u"Inativar")}));
}

TEST_F(UsuariosTela, NewUserRefusalsAndTheDuplicateNameKeepTheDialog)
{
    abrir();
    // Each attempt has one thing wrong. Here the PINs are good and the name is a single space,
    // which counts as empty.
    criar(s(u" "), s(u"1234"), s(u"1234"));
    EXPECT_EQ(erroDoFormulario(), s(u"Informe o nome."));
    janela.key(Qt::Key_Escape);
    // Both PINs match, so their length of two is what gets refused.
    criar(s(u"Bia"), s(u"12"), s(u"12"));
    EXPECT_EQ(erroDoFormulario(), s(u"PIN deve ter de 4 a 6 dígitos."));
    janela.key(Qt::Key_Escape);
    criar(s(u"Bia"), s(u"1234"), s(u"4321"));
    EXPECT_EQ(erroDoFormulario(), s(u"Os PINs não conferem."));
    janela.key(Qt::Key_Escape);

    // "Ana" exists (she is the viewer): the database refuses, the dialog stays as typed.
    criar(s(u"Ana"), s(u"5678"), s(u"5678"));
    EXPECT_EQ(erroDoFormulario(), s(u"Já existe um usuário com esse nome."));
    EXPECT_EQ(janela.find<QLineEdit>(s(u"novoUsuarioNome"))->text(), s(u"Ana"));
    // The PIN typed before the refusal stays in the field, still masked.
    EXPECT_EQ(janela.find<QLineEdit>(s(u"novoUsuarioPin"))->echoMode(), QLineEdit::Password);
    // Just the viewer: none of the four refused attempts left a row.
    EXPECT_EQ(test::numero(s(u"SELECT COUNT(*) FROM usuarios")), 1);

    // Only the name is typed again; the PIN 5678 is the one kept from the refused attempt, as the
    // check at the end shows. The spaces around the name are trimmed, or the query for 'Bia' would
    // find nothing.
    janela.type(s(u"novoUsuarioNome"), s(u" Bia "));
    janela.find<QCheckBox>(s(u"novoUsuarioAdmin"))->setChecked(true);
    janela.key(Qt::Key_Return);
    esperarLinhas(2);
    EXPECT_EQ(janela.find(s(u"formNovoUsuario")), nullptr);
    EXPECT_EQ(test::numero(s(u"SELECT is_admin FROM usuarios WHERE nome = 'Bia'")), 1);
    EXPECT_TRUE(UsuarioRepository().verificar(s(u"Bia"), s(u"5678")));
}

TEST_F(UsuariosTela, LastAdministratorIsKeptAndOnlyDeactivatingAsks)
{
    // Bia is an operator, so Ana is the one administrator and both changes to her must be refused.
    const qint64 bia = test::AppHarness::addUser(s(u"Bia"), s(u"1111"), false);
    abrir();
    for (const auto botao : {ui::UsuariosModel::AlternarAdmin, ui::UsuariosModel::AlternarAtivo}) {
        SCOPED_TRACE(botao);
        acionar(ana, botao);
        const auto pergunta = dialogo();
        EXPECT_EQ(pergunta.first, botao == ui::UsuariosModel::AlternarAdmin ? s(u"Confirmar") : s(u"Inativar usuário"));
        // The question is accepted first: the refusal comes as a second dialog, after the attempt.
        janela.key(Qt::Key_Return);
        EXPECT_EQ(dialogo(), std::pair(s(u"Erro"), s(u"Não é possível remover o último administrador ativo.")));
        janela.key(Qt::Key_Return);
        // Until the attempt is over the row's buttons are off, and the next round's click would do
        // nothing.
        EXPECT_TRUE(QTest::qWaitFor([&] { return livres(ana); }, 15000));
    }
    const std::optional<Usuario> depois = usuario(ana);
    EXPECT_TRUE(depois->is_admin && depois->ativo);

    // Deactivating asks, with the user's name; reactivating acts at once.
    acionar(bia, ui::UsuariosModel::AlternarAtivo);
    EXPECT_EQ(dialogo().second,
              s(u"Inativar \"Bia\"? Ele não poderá mais fazer login (o histórico de vendas é mantido)."));
    janela.key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !usuario(bia)->ativo; }, 15000));
    // The database changes before the table shows it. Clicking earlier could meet the old label or
    // a button still off.
    ASSERT_TRUE(QTest::qWaitFor([&] { return botoes(bia).value(2) == s(u"Reativar"); }, 15000));
    acionar(bia, ui::UsuariosModel::AlternarAtivo);
    // Checked right after the click, with no wait: a question would be open by now.
    EXPECT_FALSE(janela.dialogs().isOpen());
    ASSERT_TRUE(QTest::qWaitFor([&] { return usuario(bia)->ativo; }, 15000));

    // Granting the role asks with its own sentence.
    QTest::qWait(100);
    acionar(bia, ui::UsuariosModel::AlternarAdmin);
    EXPECT_EQ(dialogo().second, s(u"Tornar \"Bia\" administrador? Ele poderá gerenciar usuários."));
    // Escape declines, so the role must stay as it was.
    janela.key(Qt::Key_Escape);
    EXPECT_FALSE(usuario(bia)->is_admin);
}

TEST_F(UsuariosTela, ResettingAPinTakesTheNewOneAndSaysSo)
{
    const qint64 bia = test::AppHarness::addUser(s(u"Bia"), s(u"1111"), false);
    abrir();
    acionar(bia, ui::UsuariosModel::RedefinirPin);
    ASSERT_NE(janela.waitFor(s(u"formRedefinirPin")), nullptr);
    janela.type(s(u"redefinirPin"), s(u"4321"));
    janela.type(s(u"redefinirConfirmacao"), s(u"4322"));
    janela.key(Qt::Key_Return);
    // The mismatch leaves the form open with the first PIN in place, so correcting the
    // confirmation is enough.
    EXPECT_EQ(erroDoFormulario(), s(u"Os PINs não conferem."));
    janela.type(s(u"redefinirConfirmacao"), s(u"4321"));
    janela.key(Qt::Key_Return);
    EXPECT_EQ(dialogo(), std::pair(s(u"Usuários"), s(u"PIN redefinido com sucesso.")));
    EXPECT_EQ(janela.find(s(u"formRedefinirPin")), nullptr);
    EXPECT_TRUE(UsuarioRepository().verificar(s(u"Bia"), s(u"4321")));
    // The new PIN replaces the old one; they do not both work.
    EXPECT_FALSE(UsuarioRepository().verificar(s(u"Bia"), s(u"1111")));
}

TEST_F(UsuariosTela, AViewerWhoIsNoLongerAnAdministratorSeesNothingOfTheList)
{
    test::AppHarness::addUser(s(u"Bia"), s(u"1111"), false);
    abrir();
    // A changed copy goes into the context while the database still says administrator: the screen
    // must follow the signed-in user it is given.
    Usuario operador = *usuario(ana);
    operador.is_admin = false;
    janela.ctx().usuarioAtual.set(operador);
    // No wait here: the rows have to be gone as soon as the user changes, before the route moves
    // to the sale screen.
    EXPECT_EQ(tela->modelo()->rowCount(), 0);
    EXPECT_EQ(janela.find(s(u"tabelaUsuarios")), nullptr);
    EXPECT_NE(janela.find(s(u"acessoRestrito")), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return janela.ctx().router.currentPath() == s(u"/"); }, 15000));
}

// Through the whole window: typing the route, and a screen left open when the user changes.
TEST(UsuariosRota, AnOperatorLandsOnTheSaleScreenByAnyPath)
{
    test::AppHarness app;
    const qint64 ana = test::AppHarness::addUser(s(u"Ana"), s(u"1234"), true);
    const qint64 bia = test::AppHarness::addUser(s(u"Bia"), s(u"5678"), false);
    app.start();
    app.signIn(bia, s(u"5678"));
    app.ctx().router.navigate(s(u"/usuarios"));
    // Looked for straight after navigating, so that a list shown briefly before the redirect would
    // be caught.
    EXPECT_EQ(app.find(s(u"tabelaUsuarios")), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.ctx().router.currentPath() == s(u"/"); }, 15000));
    EXPECT_EQ(app.find(s(u"telaUsuarios")), nullptr);

    app.click(s(u"trocarUsuario"));
    app.signIn(ana, s(u"1234"));
    app.ctx().router.navigate(s(u"/usuarios"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The table is found anew at each poll, since the screen may not be there yet; two
            // rows are Ana and Bia.
            auto *tabela = app.find<QTableView>(s(u"tabelaUsuarios"));
            return tabela && tabela->model()->rowCount() == 2;
        },
        15000));

    // Ana leaves the list open and Bia signs in: the route stays, the list does not.
    app.click(s(u"trocarUsuario"));
    app.signIn(bia, s(u"5678"));
    // Again without a wait: the operator must not get even a moment of the list left open.
    EXPECT_EQ(app.find(s(u"tabelaUsuarios")), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.ctx().router.currentPath() == s(u"/"); }, 15000));
}

// Adds nothing to the fixture; the separate suite name lets a gtest filter pick the keyboard test
// alone.
class UsuariosKeyboard : public UsuariosTela {};

TEST_F(UsuariosKeyboard, CreateAUserWithoutTheMouse)
{
    abrir();
    // On a real X server the window takes the keyboard a moment after it is shown.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela.window()));
    EXPECT_EQ(janela.focusName(), s(u"tabelaUsuarios"));
    janela.key(Qt::Key_N, Qt::ControlModifier);
    ASSERT_NE(janela.waitFor(s(u"formNovoUsuario")), nullptr);
    EXPECT_EQ(janela.focusName(), s(u"novoUsuarioNome"));
    // Keys go to whichever widget has the focus, so a wrong tab order puts the text in the wrong
    // field and shows up below.
    QTest::keyClicks(QApplication::focusWidget(), s(u"Caio"));
    janela.key(Qt::Key_Tab);
    EXPECT_EQ(janela.focusName(), s(u"novoUsuarioPin"));
    // Only digits get into a PIN field.
    QTest::keyClicks(QApplication::focusWidget(), s(u"12a34"));
    EXPECT_EQ(janela.find<QLineEdit>(s(u"novoUsuarioPin"))->text(), s(u"1234"));
    janela.key(Qt::Key_Tab);
    // This is the confirmation field, between the PIN and the administrator box.
    QTest::keyClicks(QApplication::focusWidget(), s(u"1234"));
    janela.key(Qt::Key_Tab);
    EXPECT_EQ(janela.focusName(), s(u"novoUsuarioAdmin"));
    // Space ticks the box, and Return submits the form from there.
    janela.key(Qt::Key_Space);
    janela.key(Qt::Key_Return);
    esperarLinhas(2);
    EXPECT_EQ(test::numero(s(u"SELECT is_admin FROM usuarios WHERE nome = 'Caio'")), 1);
}

} // namespace
} // namespace pdv
