// The export helper's answer to the user, over a fresh home folder.
#include "QtPrinters.h"
#include "TempHome.h"

#include "core/Failure.h"
#include "core/text/DateText.h"
#include "ui/common/ExportarCsv.h"
#include "ui/widgets/BusyButton.h"
#include "ui/widgets/DialogHost.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QThreadPool>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <memory>

namespace pdv {
namespace {

// The least an export needs around it: a window, the dialogs that report the outcome, the button
// that shows it is busy, and a thread pool of its own.
struct Janela {
    Janela()
    {
        widget.resize(800, 600);
        dialogos = new ui::DialogHost(&widget);
        botao = new ui::BusyButton(QStringLiteral("Exportar"), QStringLiteral("Exportando…"), &widget);
        widget.show();
    }
    QWidget widget;
    ui::DialogHost *dialogos = nullptr;
    ui::BusyButton *botao = nullptr;
    // Declared last, so destroyed first: the pool's destructor waits for its running tasks, which
    // therefore end before the window goes away.
    QThreadPool tarefasLongas;
};

TEST(ExportarCsv, SavedFileIsAnnouncedWithItsPathAndTheButtonStaysBusyUntilThen)
{
    test::TempHome home;
    Janela janela;
    // Shared with the callback by value, so the string lives as long as either side needs it.
    auto mostrado = std::make_shared<QString>();
    // One header row and one data row, picked for the edge cases: a cell holding the separator
    // itself, and a cell with no value.
    const auto ler = [] {
        return Exportacao{QStringLiteral("clientes"),
                          {{QStringLiteral("Nome"), QStringLiteral("Observações")},
                           {{QStringLiteral("Ana; filha"), std::nullopt}}}};
    };
    ui::exportarCsv(&janela.tarefasLongas, &janela.widget, janela.dialogos, janela.botao, ler,
                    [mostrado](const QString &caminho) { *mostrado = caminho; });
    // Checked before any event is processed: the button has to turn busy inside the call itself,
    // leaving no gap for a second click.
    EXPECT_TRUE(janela.botao->isBusy());
    QTRY_VERIFY_WITH_TIMEOUT(janela.dialogos->isOpen(), 20000);

    // The path as the system writes it (backslashes on Windows).
    const QString caminho = QDir::toNativeSeparators(
        QDir(home.downloadsFolder()).filePath(QStringLiteral("clientes-%1.csv").arg(todayKey())));
    EXPECT_EQ(janela.dialogos->title(), QStringLiteral("Exportação concluída"));
    EXPECT_EQ(janela.dialogos->message(), QStringLiteral("Arquivo salvo em:\n") + caminho);
    EXPECT_EQ(*mostrado, caminho);
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    // The file starts with the UTF-8 byte order mark, rows are parted by CRLF with none after the
    // last, the cell with a semicolon is quoted, and the missing value leaves nothing after its
    // separator. The literal is split before "es" because a hex escape takes every hex digit that
    // follows, and "e" is one.
    EXPECT_EQ(arquivo.readAll(), QByteArray("\xEF\xBB\xBFNome;Observa\xC3\xA7\xC3\xB5"
                                            "es\r\n\"Ana; filha\";"));

    EXPECT_TRUE(janela.botao->isBusy()); // until the user has seen it
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(janela.botao->isBusy());
}

TEST(ExportarCsv, AFileSystemRefusalShowsTheFallback)
{
    test::TempHome home;
    // A file where the Downloads folder should be (Windows makes the folder at once: it is
    // taken away first).
    const QString downloads = home.downloadsFolder();
    // The folder has to go first, since a file cannot be created under a name that a folder holds.
    QDir(downloads).removeRecursively();
    QFile bloqueio(downloads);
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();

    Janela janela;
    bool mostrou = false;
    // The rows are read without trouble here, a header and no data, so the failure can come only
    // from writing the file.
    ui::exportarCsv(
        &janela.tarefasLongas, &janela.widget, janela.dialogos, janela.botao,
        [] { return Exportacao{QStringLiteral("produtos"), {{QStringLiteral("Nome")}, {}}}; },
        [&mostrou](const QString &) { mostrou = true; });
    QTRY_VERIFY_WITH_TIMEOUT(janela.dialogos->isOpen(), 20000);
    EXPECT_EQ(janela.dialogos->title(), QStringLiteral("Exportação"));
    EXPECT_EQ(janela.dialogos->message(), QStringLiteral("Não foi possível exportar o arquivo."));
    // The callback that receives the path belongs to success alone; after a refusal there is no
    // file to show.
    EXPECT_FALSE(mostrou);
}

TEST(ExportarCsv, RowsThatCannotBeReadShowTheFallbackAndFreeTheButton)
{
    test::TempHome home;
    Janela janela;
    // The return type is spelled out because a lambda that only throws would be deduced as
    // returning void. The text of the error must not reach the user, who gets the same sentence as
    // for a failed write.
    ui::exportarCsv(&janela.tarefasLongas, &janela.widget, janela.dialogos, janela.botao,
                    []() -> Exportacao { throw BareError(QStringLiteral("database is locked")); });
    QTRY_VERIFY_WITH_TIMEOUT(janela.dialogos->isOpen(), 20000);
    EXPECT_EQ(janela.dialogos->message(), QStringLiteral("Não foi possível exportar o arquivo."));
    // As after a success, dismissing the dialog is what frees the button, so the export can be
    // tried again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(janela.botao->isBusy());
}

} // namespace
} // namespace pdv
