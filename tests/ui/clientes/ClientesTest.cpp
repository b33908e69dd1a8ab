// The customers screen driven as the counter drives it, over a fresh data folder.
#include "LojaTeste.h"
#include "TempHome.h"
#include "support/ui/ScreenWindow.h"

#include "core/data/Database.h"
#include "core/services/CaixaService.h"
#include "core/text/DateText.h"
#include "ui/widgets/BotoesLinhaDelegate.h"
#include "ui/screens/clientes/ClientesModel.h"
#include "ui/screens/clientes/TelaClientes.h"
#include "ui/widgets/TabelaComAviso.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

namespace pdv {
namespace {

// The anonymous namespace keeps this helper private to the file, so the same name in another test
// file does not clash when they are linked together.
QString s(const char16_t *texto)
{
    return QString::fromUtf16(texto);
}

// Each test gets a new fixture, seeds its rows first and then calls abrir(), which builds the
// screen and waits for the first list. The helpers read the model directly, while input goes
// through the window as keys and clicks.
class ClientesTest : public ::testing::Test {
protected:
    // The screen opens on the data seeded before it.
    void abrir()
    {
        tela = new ui::TelaClientes(janela.ctx(), nullptr);
        // The screen hands over the path of an exported file here, so the test can compare it
        // afterwards.
        tela->setMostrarArquivo([this](const QString &caminho) { mostrado = caminho; });
        // The spy is attached before the screen is shown, so that a signal sent during the first
        // load is counted too.
        progresso = std::make_unique<QSignalSpy>(tela, &ui::TelaClientes::progressoMostrado);
        janela.show(tela);
        esperarLista();
    }

    // Waits until the list is in.
    void esperarLista()
    {
        // A failed ASSERT leaves only this helper. The calling test is marked as failed but goes
        // on running.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !tela->buscando(); }, 15000));
    }

    // Types into the search and waits for the list to follow.
    std::vector<QString> buscar(const QString &texto)
    {
        // The new text must replace the old one: the search test goes from "ana" to "99" to "zzz"
        // without clearing the field. The wait is only useful if buscando() is already true by the
        // time the typing is done.
        janela.type(s(u"buscaClientes"), texto);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !tela->buscando(); }, 15000));
        return nomes();
    }

    // Names come in the model's order, so comparing the whole vector checks the sorting as well as
    // the matches.
    std::vector<QString> nomes() const
    {
        std::vector<QString> r;
        for (const Cliente &c : tela->modelo()->clientes())
            r.push_back(c.nome);
        return r;
    }

    // An invalid index yields an empty string, so a missing cell and an empty one look the same
    // here.
    QString celula(int linha, int coluna, int papel = Qt::DisplayRole) const
    {
        return tela->modelo()->index(linha, coluna).data(papel).toString();
    }

    // Finds the first row with exactly this name, or -1 if there is none. Rows are looked up just
    // before each click because their positions depend on sorting and earlier deletions.
    int linhaDe(const QString &nome) const
    {
        const auto &cs = tela->modelo()->clientes();
        for (size_t i = 0; i < cs.size(); ++i) {
            if (cs[i].nome == nome)
                return int(i);
        }
        return -1;
    }

    // Clicks a row's drawn button as the mouse does.
    enum Botao { Editar, Excluir };
    // The buttons are painted by the column's delegate and are not widgets, so the click is aimed
    // at a computed rectangle. The enum value is passed as the button's position, Editar being 0
    // and Excluir 1, so its order must follow the delegate's.
    void clicarBotao(int linha, Botao botao)
    {
        ui::TabelaComAviso *t = tela->tabela();
        const QModelIndex i = tela->modelo()->index(linha, ui::ClientesModel::Acoes);
        // Scrolling comes first because visualRect() answers in viewport coordinates, which change
        // when the table scrolls.
        t->scrollTo(i);
        auto *botoes = qobject_cast<ui::BotoesLinhaDelegate *>(t->itemDelegateForColumn(ui::ClientesModel::Acoes));
        // The cast gives null if the column uses another kind of delegate, and the rectangle could
        // not be asked for.
        ASSERT_NE(botoes, nullptr);
        const QRect r = botoes->retanguloDoBotao(i, t->visualRect(i), t->fontMetrics(), botao);
        // The viewport receives the click because the rectangle is in its coordinates, not those
        // of the table's outer frame.
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, r.center());
    }

    // Writes a sale straight into the table, with no items or payments, and returns its id. The
    // fixed date keeps the result independent of the day the test runs.
    qint64 comprar(qint64 cliente, Cents total)
    {
        // The till is opened on the first purchase only, and later purchases of the same test
        // share that opening. Zero means that none has been made yet.
        if (!abertura)
            abertura = CaixaService().abrirCaixa(1, 0);
        return getDb()
            .execute(s(u"INSERT INTO vendas (caixa_id, abertura_id, cliente_id, subtotal, total_final, data_hora) "
                       u"VALUES (1, ?, ?, ?, ?, '2025-06-01 12:00:00')"),
                     {abertura, cliente, total, total})
            .lastInsertId;
    }

    // Declared before the window, so the temporary folder exists when the window is built and
    // outlives it when members are destroyed in reverse order.
    test::TempHome home;
    test::ScreenWindow janela;
    ui::TelaClientes *tela = nullptr;
    QString mostrado;
    // Replaced on each abrir(), so the count starts at zero for every newly opened screen.
    std::unique_ptr<QSignalSpy> progresso;
    qint64 abertura = 0;
};

TEST_F(ClientesTest, SearchMatchesNameEmailAndPhoneAsTyped)
{
    test::criarCliente(s(u"Mariana"));
    test::criarCliente(s(u"Ana Paula"));
    const qint64 bruno = test::criarCliente(s(u"Bruno"));
    const qint64 carla = test::criarCliente(s(u"Carla"));
    // Neither the name Bruno nor the name Carla contains the text searched for below, so they can
    // only be found by e-mail and by phone.
    test::sql(s(u"UPDATE clientes SET email = 'joana@loja.com' WHERE id = ?"), {bruno});
    test::sql(s(u"UPDATE clientes SET telefone = '11 99876-0000' WHERE id = ?"), {carla});
    abrir();
    // Mariana was created first and comes last: the list is sorted by name, not by insertion.
    EXPECT_EQ(nomes(), (std::vector<QString>{s(u"Ana Paula"), s(u"Bruno"), s(u"Carla"), s(u"Mariana")}));

    EXPECT_EQ(buscar(s(u"ana")), (std::vector<QString>{s(u"Ana Paula"), s(u"Bruno"), s(u"Mariana")}));
    // Found inside the phone number, in "99876".
    EXPECT_EQ(buscar(s(u"99")), (std::vector<QString>{s(u"Carla")}));
    EXPECT_EQ(buscar(s(u"zzz")), std::vector<QString>{});
    EXPECT_EQ(janela.find<QLabel>(s(u"clientesAviso"))->text(), s(u"Nenhum cliente encontrado"));
    EXPECT_EQ(buscar({}).size(), 4u);
    // The notice has to go away once there are rows again, not merely lose its text.
    EXPECT_EQ(janela.find<QLabel>(s(u"clientesAviso")), nullptr);
}

TEST_F(ClientesTest, FormStoresTrimmedTextEmptyPhoneAndNullEmailAndClearsNotes)
{
    abrir();
    janela.click(s(u"novoCliente"));
    ASSERT_NE(janela.waitFor(s(u"formCliente")), nullptr);
    EXPECT_EQ(janela.focusName(), s(u"clienteNome"));
    // Blanks alone count as no name, so the form stays open and shows the error.
    janela.type(s(u"clienteNome"), s(u"   "));
    janela.key(Qt::Key_Return);
    EXPECT_EQ(janela.find<QLabel>(s(u"formErro"))->text(), s(u"O nome é obrigatório."));

    janela.type(s(u"clienteNome"), s(u"  Ana Paula "));
    janela.find<QPlainTextEdit>(s(u"clienteObservacoes"))->setPlainText(s(u"Prefere PIX"));
    // The focus goes back to the one-line field because Return inside the notes would start a new
    // line and not save.
    janela.find<QLineEdit>(s(u"clienteNome"))->setFocus();
    janela.key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tela->modelo()->rowCount() == 1; }, 15000));
    EXPECT_EQ(janela.find(s(u"formCliente")), nullptr);
    const SqlRow linha = getDb().select(s(u"SELECT * FROM clientes")).at(0);
    EXPECT_EQ(linha.text(u"nome"), s(u"Ana Paula"));
    // text() gives the same result for an empty and a missing value, so optText() is used to tell
    // them apart. The phone is stored as an empty string and the e-mail as NULL.
    EXPECT_EQ(linha.text(u"telefone"), QString());
    EXPECT_TRUE(linha.optText(u"telefone").has_value());
    EXPECT_FALSE(linha.optText(u"email").has_value());
    EXPECT_EQ(celula(0, ui::ClientesModel::Contato), s(u"N/A"));
    // The notes appear as the second line of the name cell, under a role of their own.
    EXPECT_EQ(celula(0, ui::ClientesModel::Nome, ui::ClientesModel::SegundaLinhaRole), s(u"Prefere PIX"));
    EXPECT_EQ(celula(0, ui::ClientesModel::DataCadastro), formatDate(parseDbTimestamp(linha.text(u"created_at"))));

    // Editing: the row's button opens the form with the values; cleared notes become NULL.
    clicarBotao(0, Editar);
    ASSERT_NE(janela.waitFor(s(u"formCliente")), nullptr);
    EXPECT_EQ(janela.find<QLineEdit>(s(u"clienteNome"))->text(), s(u"Ana Paula"));
    janela.find<QPlainTextEdit>(s(u"clienteObservacoes"))->clear();
    janela.type(s(u"clienteEmail"), s(u"ana@loja.com"));
    janela.key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return janela.find(s(u"formCliente")) == nullptr; }, 15000));
    // The form can close before the list has reloaded. Waiting for the new e-mail makes sure that
    // the checks below read the updated row.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return celula(0, ui::ClientesModel::Contato, ui::ClientesModel::SegundaLinhaRole) == s(u"ana@loja.com");
        },
        15000));
    EXPECT_EQ(celula(0, ui::ClientesModel::Nome, ui::ClientesModel::SegundaLinhaRole), s(u"Sem observações"));
    EXPECT_FALSE(getDb().select(s(u"SELECT observacoes FROM clientes")).at(0).optText(u"observacoes").has_value());
}

TEST_F(ClientesTest, DeletingAsksAndACustomerWithASaleStays)
{
    const qint64 ana = test::criarCliente(s(u"Ana"));
    test::criarCliente(s(u"Bruno"));
    // The sale refers to Ana, which is what makes the deletion fail. Bruno has none and can be
    // removed.
    comprar(ana, 1000);
    abrir();

    clicarBotao(linhaDe(s(u"Ana")), Excluir);
    ASSERT_TRUE(janela.dialogs().isOpen());
    EXPECT_EQ(janela.dialogs().title(), s(u"Excluir cliente"));
    EXPECT_EQ(janela.dialogs().message(), s(u"Excluir o cliente \"Ana\"? Esta ação não pode ser desfeita."));
    janela.key(Qt::Key_Return);
    // The refusal comes as a second dialog with the same title as the question, so only the
    // message tells the two apart.
    ASSERT_TRUE(QTest::qWaitFor([&] { return janela.dialogs().isOpen(); }, 15000));
    EXPECT_EQ(janela.dialogs().title(), s(u"Excluir cliente"));
    EXPECT_EQ(janela.dialogs().message(), s(u"Não foi possível excluir. O cliente pode ter vendas vinculadas."));
    janela.key(Qt::Key_Return);
    // Both rows must still be there after the refusal.
    EXPECT_EQ(test::numero(s(u"SELECT COUNT(*) FROM clientes")), 2);

    // Cancelling leaves Bruno; confirming removes him.
    clicarBotao(linhaDe(s(u"Bruno")), Excluir);
    janela.key(Qt::Key_Escape);
    EXPECT_EQ(test::numero(s(u"SELECT COUNT(*) FROM clientes")), 2);
    clicarBotao(linhaDe(s(u"Bruno")), Excluir);
    janela.key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tela->modelo()->rowCount() == 1; }, 15000));
    EXPECT_EQ(nomes(), std::vector<QString>{s(u"Ana")});
}

TEST_F(ClientesTest, LoyaltyColumnShowsOnlyWhileTheClubIsOnWithEachCustomersProgress)
{
    // All three customers are dated before the purchases, which comprar() puts at 2025-06-01.
    const qint64 ana = test::criarCliente(s(u"Ana"), s(u"2025-01-01 10:00:00"));
    const qint64 bia = test::criarCliente(s(u"Bia"), s(u"2025-01-01 10:00:00"));
    test::criarCliente(s(u"Caio"), s(u"2025-01-01 10:00:00"));
    comprar(ana, 1000);
    comprar(ana, 1000);
    comprar(bia, 1000);
    // With a goal of two purchases, Ana reaches it with 2, Bia is halfway with 1 and Caio has not
    // started.
    test::sql(s(u"UPDATE fidelidade_config SET ativo = 1, tipo = 'compras', meta = 2 WHERE id = 1"));
    abrir();
    // Loyalty progress is announced by its own signal, so having the list in is not enough to read
    // the column.
    ASSERT_TRUE(QTest::qWaitFor([&] { return progresso->count() > 0; }, 15000));
    EXPECT_FALSE(tela->tabela()->isColumnHidden(ui::ClientesModel::Fidelidade));
    EXPECT_EQ(tela->modelo()->headerData(ui::ClientesModel::Fidelidade, Qt::Horizontal, Qt::DisplayRole).toString(),
              s(u"Fidelidade"));
    EXPECT_EQ(celula(0, ui::ClientesModel::Fidelidade), s(u"Prêmio disponível"));
    // The reward state is also given as a flag under its own role, apart from the text shown.
    EXPECT_TRUE(tela->modelo()->index(0, ui::ClientesModel::Fidelidade).data(ui::ClientesModel::PremioRole).toBool());
    EXPECT_EQ(celula(1, ui::ClientesModel::Fidelidade), s(u"1 / 2"));
    // A customer with no purchases gets an en dash in place of the goal.
    EXPECT_EQ(celula(2, ui::ClientesModel::Fidelidade), s(u"0 / \u2013"));

    {
        // The tester watches the model while its rows are replaced. The block ends its life before
        // the screen, and the model with it, is deleted below.
        QAbstractItemModelTester tester(tela->modelo(), QAbstractItemModelTester::FailureReportingMode::Warning);
        // The list is copied first because clientes() refers to the model's own data, which this
        // call replaces.
        tela->modelo()->setClientes(std::vector<Cliente>(tela->modelo()->clientes()));
    }

    // The plan saved with the club off (parameters kept): the column goes.
    test::sql(s(u"UPDATE fidelidade_config SET ativo = 0 WHERE id = 1"));
    // A second screen is built so that the changed plan is read from the database again, as on a
    // new visit.
    delete tela;
    abrir();
    // The signal comes with the club off too, and only after it does the hidden column mean
    // anything.
    ASSERT_TRUE(QTest::qWaitFor([&] { return progresso->count() > 0; }, 15000));
    EXPECT_TRUE(tela->tabela()->isColumnHidden(ui::ClientesModel::Fidelidade));
}

TEST_F(ClientesTest, ExportWritesEveryCustomerWhateverTheSearch)
{
    test::criarCliente(s(u"Bruno"));
    const qint64 ana = test::criarCliente(s(u"Ana"));
    // The escape puts a real line break in the notes, so the export has to quote that field.
    test::sql(s(u"UPDATE clientes SET telefone = '119', observacoes = 'linha 1\nlinha 2' WHERE id = ?"), {ana});
    abrir();
    // The list now shows Bruno alone, yet the file below must hold Ana as well.
    buscar(s(u"Bru"));
    janela.click(s(u"exportarClientes"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return janela.dialogs().isOpen(); }, 20000));
    // The path as the system writes it (backslashes on Windows).
    const QString caminho =
        QDir::toNativeSeparators(QDir(home.downloadsFolder()).filePath(s(u"clientes-%1.csv").arg(todayKey())));
    EXPECT_EQ(janela.dialogs().title(), s(u"Exportação concluída"));
    EXPECT_EQ(mostrado, caminho);
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    // The file starts with a byte order mark, separates fields by semicolons and rows by CR LF,
    // and has no line end after the last row. The break inside the notes stays a plain LF within
    // quotes. Bruno's three missing values leave "Bruno;;;".
    EXPECT_EQ(QString::fromUtf8(arquivo.readAll()),
              s(u"\uFEFFNome;Telefone;Email;Observações\r\nAna;119;;\"linha 1\nlinha 2\"\r\nBruno;;;"));
    // The button stays disabled until the alert is dismissed, so a second export cannot be started
    // from it meanwhile.
    EXPECT_FALSE(janela.find<QPushButton>(s(u"exportarClientes"))->isEnabled());
    janela.key(Qt::Key_Return);
    EXPECT_TRUE(janela.find<QPushButton>(s(u"exportarClientes"))->isEnabled());
}

// Adds nothing to the fixture but a suite name of its own, by which a test filter can pick the
// keyboard tests.
class ClientesKeyboard : public ClientesTest {};

// The keyboard alone: search, into the list, edit, delete, and a new customer.
TEST_F(ClientesKeyboard, SearchEditDeleteAndCreateWithoutTheMouse)
{
    test::criarCliente(s(u"Ana"));
    test::criarCliente(s(u"Bruno"));
    test::criarCliente(s(u"Mariana"));
    abrir();
    // On a real X server the window takes the keyboard a moment after it is shown.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela.window()));
    ASSERT_EQ(janela.focusName(), s(u"buscaClientes"));

    // These keys go to the focused widget without naming it, so the focus checks between steps
    // also guard where the next text lands.
    QTest::keyClicks(QApplication::focusWidget(), s(u"mar"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return nomes() == std::vector<QString>{s(u"Mariana")}; }, 15000));
    janela.key(Qt::Key_Down);
    EXPECT_EQ(janela.focusName(), s(u"tabelaClientes"));
    janela.key(Qt::Key_Return);
    ASSERT_NE(janela.waitFor(s(u"formCliente")), nullptr);
    EXPECT_EQ(janela.focusName(), s(u"clienteNome"));
    // End drops any selection and puts the cursor after "Mariana", so the surname is added and
    // does not replace the name.
    janela.key(Qt::Key_End);
    QTest::keyClicks(QApplication::focusWidget(), s(u" Souza"));
    janela.key(Qt::Key_Tab);
    EXPECT_EQ(janela.focusName(), s(u"clienteTelefone"));
    QTest::keyClicks(QApplication::focusWidget(), s(u"11 5555-0000"));
    janela.key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return janela.find(s(u"formCliente")) == nullptr; }, 15000));
    // Looking the phone up by the new name proves that both fields were saved.
    EXPECT_EQ(test::texto(s(u"SELECT telefone FROM clientes WHERE nome = 'Mariana Souza'")), s(u"11 5555-0000"));
    // Back in the list, where the form was opened from.
    EXPECT_EQ(janela.focusName(), s(u"tabelaClientes"));

    // The list reloads with the same search, which still matches the new name.
    ASSERT_TRUE(QTest::qWaitFor([&] { return nomes() == std::vector<QString>{s(u"Mariana Souza")}; }, 15000));
    // The edited customer is still the current row: Delete acts on it.
    janela.key(Qt::Key_Delete);
    ASSERT_TRUE(janela.dialogs().isOpen());
    janela.key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tela->modelo()->rowCount() == 0; }, 15000));
    // The list is empty only because the search still holds "mar". Ana and Bruno remain in the
    // table.
    EXPECT_EQ(test::numero(s(u"SELECT COUNT(*) FROM clientes")), 2);

    janela.key(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(janela.focusName(), s(u"buscaClientes"));
    janela.key(Qt::Key_N, Qt::ControlModifier);
    ASSERT_NE(janela.waitFor(s(u"formCliente")), nullptr);
    QTest::keyClicks(QApplication::focusWidget(), s(u"Carlos"));
    janela.key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return janela.find(s(u"formCliente")) == nullptr; }, 15000));
    EXPECT_EQ(test::numero(s(u"SELECT COUNT(*) FROM clientes WHERE nome = 'Carlos'")), 1);
    // The form was opened from the search field this time, so the focus returns there and not to
    // the list.
    EXPECT_EQ(janela.focusName(), s(u"buscaClientes"));
}

} // namespace
} // namespace pdv
