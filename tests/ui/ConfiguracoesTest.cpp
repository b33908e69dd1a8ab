// The settings screen driven as a user drives it, over a fresh home folder.
#include "QtPrinters.h"
#include "RawPrinterQueue.h"
#include "TempHome.h"
#include "support/ui/ScreenWindow.h"

#include "core/printing/CupomLayout.h"
#include "core/settings/ContagemCega.h"
#include "core/settings/ValidadeVale.h"
#include "ui/screens/configuracoes/PapelCupom.h"
#include "ui/screens/configuracoes/PreviaCupom.h"
#include "ui/screens/configuracoes/SecaoImpressao.h"
#include "ui/screens/configuracoes/TelaConfiguracoes.h"
#include "ui/widgets/OptionCards.h"
#include "ui/widgets/Switch.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

namespace pdv {
namespace {

// Exercises the settings screen through key presses and clicks, then checks the stores in the
// window's context, the widgets, and the bytes that reach a print queue. The main fixture builds
// the screen in SetUp and finds widgets by object name, so its tests mostly read as input followed
// by a store check. Data also runs the other way: some tests set a store directly and expect the
// open screen to follow. Tests that need a stored value or a known set of printers before the
// screen exists build it themselves.
class ConfiguracoesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_tela = new ui::TelaConfiguracoes(m_janela.ctx(), nullptr);
        m_janela.show(m_tela);
    }

    ui::AppContext &ctx() { return m_janela.ctx(); }
    template <typename T> T *achar(const QString &nome) { return m_janela.child<T>(nome); }

    QAbstractSpinBox *colunas() { return achar<QAbstractSpinBox>(QStringLiteral("colunasPorLinha")); }
    // The placeholder belongs to the spin box's inner line edit, which is reached as a child
    // because QAbstractSpinBox::lineEdit() is protected.
    QString placeholderColunas() { return colunas()->findChild<QLineEdit *>()->placeholderText(); }
    QPushButton *testar() { return achar<QPushButton>(QStringLiteral("testarImpressao")); }

    void clicar(const QString &nome) { m_janela.click(nome); }

    // Replaces the columns field's text as typed and commits it with Enter.
    void digitarColunas(const QString &texto)
    {
        colunas()->setFocus();
        colunas()->selectAll();
        // Backspace empties the field before anything is typed. An empty texto sends no keys at
        // all, so without this step Return would commit the old number instead of a blank.
        QTest::keyClick(colunas(), Qt::Key_Backspace);
        QTest::keyClicks(colunas(), texto);
        QTest::keyClick(colunas(), Qt::Key_Return);
    }

    ui::PreviaCupom *abrirPrevia()
    {
        clicar(QStringLiteral("preVisualizar"));
        auto *previa = m_tela->impressao()->previa();
        // GoogleTest's fatal assertions need a void function, so these checks only record a
        // failure and the pointer may still come back null. Callers assert on it before using it.
        EXPECT_NE(previa, nullptr);
        EXPECT_TRUE(previa && previa->isVisible());
        return previa;
    }

    // Members are built in this order and destroyed in reverse, so the temporary home is in place
    // before the window and its context exist and is removed after them.
    test::TempHome m_home;
    test::ScreenWindow m_janela;
    ui::TelaConfiguracoes *m_tela = nullptr;
};

// The preview's width in characters, checked through what it draws: the dividers are
// one full line of dashes.
int larguraDosDivisores(const ui::PapelCupom &papel)
{
    // Only the first divider is measured. With no divider the result is 0, which fails the
    // comparison with 32 or 40 instead of passing unnoticed.
    for (const PreviewLine &linha : papel.linhas()) {
        if (linha.text.startsWith(QStringLiteral("---")))
            return int(linha.text.size());
    }
    return 0;
}

TEST_F(ConfiguracoesTest, ColumnsFollowThePaperWidthAndTheTypedCountInFieldAndPreview)
{
    clicar(QStringLiteral("option-58"));
    EXPECT_EQ(ctx().printerConfig.value().paperWidth, LarguraPapel::mm58);
    // The automatic count is never written into the field: the text stays blank and the 32 that
    // goes with 58 mm paper appears only as the placeholder.
    EXPECT_EQ(colunas()->text(), QString());
    EXPECT_EQ(placeholderColunas(), QStringLiteral("Automático (32)"));

    ui::PreviaCupom *previa = abrirPrevia();
    ASSERT_NE(previa, nullptr);
    const auto *papel = previa->papel();
    const auto *texto = achar<QLabel>(QStringLiteral("previaTexto"));
    EXPECT_EQ(previa->findChild<QWidget *>(QStringLiteral("modalBox"))->accessibleName(),
              QStringLiteral("Pré-visualização do cupom"));
    const auto *logo = papel->findChild<QWidget *>();
    EXPECT_TRUE(logo && logo->accessibleName() == QStringLiteral("Logo do PDV"));
    EXPECT_EQ(papel->colunas(), 32);
    EXPECT_EQ(larguraDosDivisores(*papel), 32);
    EXPECT_TRUE(texto->text().contains(QStringLiteral("<b>32 colunas</b>")));
    // Kept as the reference for the two later width checks: 40 columns must draw a wider paper,
    // and clearing the field must bring back exactly this width.
    const int larguraPapel32 = papel->width();

    // The open preview follows every change.
    digitarColunas(QStringLiteral("40"));
    EXPECT_EQ(ctx().printerConfig.value().charsPerLine, 40);
    EXPECT_EQ(papel->colunas(), 40);
    EXPECT_EQ(larguraDosDivisores(*papel), 40);
    EXPECT_GT(papel->width(), larguraPapel32);
    EXPECT_TRUE(texto->text().contains(QStringLiteral("<b>40 colunas</b>")));

    // A blank commit removes the stored count rather than storing 0, so the preview falls back to
    // the 32 columns of the 58 mm paper.
    digitarColunas(QString());
    EXPECT_EQ(ctx().printerConfig.value().charsPerLine, std::nullopt);
    EXPECT_EQ(papel->colunas(), 32);
    EXPECT_EQ(papel->width(), larguraPapel32);

    // The name is set in the store without touching any field, which shows that the open preview
    // listens to the store and not to the line edits. The configuration is copied first so its
    // other fields keep their values.
    LojaConfig loja = ctx().lojaConfig.value();
    loja.nome = QStringLiteral("Loja Exemplo");
    ctx().lojaConfig.set(loja);
    EXPECT_EQ(papel->linhas().first().text, QStringLiteral("Loja Exemplo"));
    EXPECT_EQ(papel->linhas().first().align, Alinhamento::Centro);
}

TEST_F(ConfiguracoesTest, TypedColumnsFollowTheRuleWhenCommitted)
{
    // Pairs the typed text with the count expected in the store. 100 ends as 80 and 12abc as 24,
    // while abc has no number and leaves the 40 alone. Spaces count as blank and clear the stored
    // value, so abc and spaces must not be treated alike.
    struct Caso {
        const char *digitado;
        std::optional<int> guardado;
    };
    // Starting from 40 stored each time.
    const Caso casos[] = {
        {"100", 80}, {"12abc", 24}, {"30", 30}, {"abc", 40}, {"   ", std::nullopt},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.digitado);
        // Going back to 40 through the store keeps the rows independent. It also lets the abc row
        // tell "kept the old value" apart from "cleared it".
        PrinterConfig config = ctx().printerConfig.value();
        config.charsPerLine = 40;
        ctx().printerConfig.set(config);

        digitarColunas(QString::fromUtf8(caso.digitado));
        EXPECT_EQ(ctx().printerConfig.value().charsPerLine, caso.guardado);
        // The field then shows what is stored.
        EXPECT_EQ(colunas()->text(), caso.guardado ? QString::number(*caso.guardado) : QString());
    }
}

TEST_F(ConfiguracoesTest, StepArrowsAndLeavingTheFieldCommitToo)
{
    EXPECT_EQ(placeholderColunas(), QStringLiteral("Automático (48)"));
    colunas()->setFocus();
    // A step needs no Return. With nothing stored, the first Up counts from the 48 in the
    // placeholder and stores 49; the two Downs then go through 48 to 47.
    QTest::keyClick(colunas(), Qt::Key_Up); // from the automatic count
    EXPECT_EQ(ctx().printerConfig.value().charsPerLine, 49);
    QTest::keyClick(colunas(), Qt::Key_Down);
    QTest::keyClick(colunas(), Qt::Key_Down);
    EXPECT_EQ(ctx().printerConfig.value().charsPerLine, 47);

    colunas()->selectAll();
    QTest::keyClicks(colunas(), QStringLiteral("26"));
    EXPECT_EQ(ctx().printerConfig.value().charsPerLine, 47); // not yet committed
    // Moving the focus to another field is the only commit here, as no Return is sent. The
    // comparison is retried while events run, so the store may change slightly later than the
    // focus.
    achar<QLineEdit>(QStringLiteral("lojaNome"))->setFocus();
    QTRY_COMPARE(ctx().printerConfig.value().charsPerLine, 26);
}

TEST_F(ConfiguracoesTest, StoreCopyModeShowsOnlyWhileTheStoreCopyIsOn)
{
    auto *conteudo = achar<QWidget>(QStringLiteral("conteudoViaLoja"));
    auto *viaLoja = achar<QAbstractButton>(QStringLiteral("imprimirViaLoja"));
    EXPECT_EQ(viaLoja->accessibleName(), QStringLiteral("Imprimir 2ª via da loja"));
    // The mode cards exist from the start and are only hidden, which is why they can be looked up
    // before the switch is turned on.
    EXPECT_FALSE(conteudo->isVisible());

    clicar(QStringLiteral("imprimirViaLoja"));
    EXPECT_TRUE(ctx().printerConfig.value().printStoreCopy);
    EXPECT_TRUE(viaLoja->isChecked());
    EXPECT_TRUE(conteudo->isVisible());
    clicar(QStringLiteral("option-simples"));
    EXPECT_EQ(ctx().printerConfig.value().storeCopyMode, ModoViaLoja::simples);

    // Turning the store copy off hides the mode but must not reset it: simples is still stored
    // afterwards.
    clicar(QStringLiteral("imprimirViaLoja"));
    EXPECT_FALSE(ctx().printerConfig.value().printStoreCopy);
    EXPECT_FALSE(conteudo->isVisible());
    EXPECT_EQ(ctx().printerConfig.value().storeCopyMode, ModoViaLoja::simples);

    // The other switches write their own field.
    clicar(QStringLiteral("fonteCompacta"));
    // This switch starts on, so one click turns it off, while the same single click turns the
    // compact font on.
    clicar(QStringLiteral("imprimirAutomaticamente"));
    EXPECT_TRUE(ctx().printerConfig.value().compactFont);
    EXPECT_FALSE(ctx().printerConfig.value().autoPrint);
}

TEST_F(ConfiguracoesTest, ThemeAndDensityCardsSetTheirStores)
{
    // The search starts at the theme section because other groups on the screen have option cards
    // too, and findChild on the whole screen could return one of those.
    auto *cartoes = achar<QWidget>(QStringLiteral("secaoTema"))->findChild<ui::OptionCards *>();
    EXPECT_EQ(cartoes->selected(), QStringLiteral("system"));
    clicar(QStringLiteral("option-dark"));
    EXPECT_EQ(ctx().themePreference.value(), Tema::Escuro);
    clicar(QStringLiteral("option-confortavel"));
    EXPECT_EQ(ctx().uiDensity.value(), Densidade::Confortavel);
    // Here the store changes first and the cards must follow, the reverse of the clicks above.
    ctx().themePreference.set(Tema::Claro);
    EXPECT_EQ(cartoes->selected(), QStringLiteral("light"));
}

TEST_F(ConfiguracoesTest, StoreFieldsWriteTheIdentityOnEveryKeystroke)
{
    auto *nome = achar<QLineEdit>(QStringLiteral("lojaNome"));
    auto *rodape = achar<QLineEdit>(QStringLiteral("lojaRodape"));
    EXPECT_EQ(nome->placeholderText(), QStringLiteral("Orvalina da Ana"));
    EXPECT_EQ(rodape->text(), QStringLiteral("Obrigado pela preferência!"));

    QStringList vistos;
    // Recording the name at each change signal catches what a check of the final value would miss:
    // three keys must give three stores, L, Lu and Lu with its trailing space.
    QObject::connect(&ctx().lojaConfig, &ui::ObservableSignal::changed, nome,
                     [&] { vistos << ctx().lojaConfig.value().nome; });
    QTest::keyClicks(nome, QStringLiteral("Lu "));
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("L"), QStringLiteral("Lu"), QStringLiteral("Lu ")}));
    EXPECT_EQ(ctx().nomeLoja(), QStringLiteral("Lu ")); // kept as typed

    rodape->selectAll();
    // Deleting the footer stores an empty string. The default text must not come back by itself,
    // and the name typed earlier must survive the write, since both fields share one configuration
    // value.
    QTest::keyClick(rodape, Qt::Key_Delete);
    EXPECT_EQ(ctx().lojaConfig.value().rodape, QString());
    EXPECT_EQ(ctx().lojaConfig.value().nome, QStringLiteral("Lu "));
}

// The vale-troca's validity is stored once confirmed (Enter, an arrow), never half typed.
TEST_F(ConfiguracoesTest, ValeValidityIsStoredWhenConfirmed)
{
    auto *campo = achar<QSpinBox>(QStringLiteral("validadeValeDias"));
    EXPECT_EQ(campo->value(), VALIDADE_VALE_PADRAO_DIAS);
    campo->setFocus();
    campo->selectAll();
    QTest::keyClicks(campo, QStringLiteral("120"));
    // The raw preference is read here, not validadeValeDias, because that function gives the
    // default when nothing usable is stored and could not show that the key is still absent.
    EXPECT_FALSE(ctx().preferences.text(prefs::ValidadeVale).has_value());
    QTest::keyClick(campo, Qt::Key_Return);
    EXPECT_EQ(validadeValeDias(ctx().preferences), 120);
    QTest::keyClick(campo, Qt::Key_Up);
    EXPECT_EQ(validadeValeDias(ctx().preferences), 121);
    EXPECT_EQ(campo->maximum(), VALIDADE_VALE_MAX_DIAS);
}

// "Contagem às cegas no fechamento": off until switched, stored as it is switched; a
// damaged stored value reads as off.
TEST_F(ConfiguracoesTest, BlindCountIsStoredAsSwitched)
{
    auto *chave = achar<ui::Switch>(QStringLiteral("contagemCega"));
    EXPECT_FALSE(chave->isChecked());
    EXPECT_FALSE(contagemCega(ctx().preferences));
    chave->click();
    EXPECT_TRUE(contagemCega(ctx().preferences));
    chave->click();
    EXPECT_FALSE(contagemCega(ctx().preferences));
    // Written straight to the preferences, past the switch, to stand for a value the switch itself
    // would not store.
    ctx().preferences.setText(prefs::ContagemCega, QStringLiteral("talvez"));
    EXPECT_FALSE(contagemCega(ctx().preferences));
}

TEST(ConfiguracoesValidadeVale, ADamagedStoredValueShowsAndGivesTheDefault)
{
    test::TempHome home;
    // The bad value has to be stored after the temporary home exists and before the screen is
    // built. The shared fixture builds its screen in SetUp, too early for this, so the test
    // creates its own. Zero days is not accepted, so both the field and the reader must give the
    // default.
    PreferenceStore().setText(prefs::ValidadeVale, QStringLiteral("0"));
    test::ScreenWindow janela;
    janela.show(new ui::TelaConfiguracoes(janela.ctx(), nullptr));
    EXPECT_EQ(janela.child<QSpinBox>(QStringLiteral("validadeValeDias"))->value(), VALIDADE_VALE_PADRAO_DIAS);
    EXPECT_EQ(validadeValeDias(janela.ctx().preferences), VALIDADE_VALE_PADRAO_DIAS);
}

TEST_F(ConfiguracoesTest, PreviewClosesOnTheCloseButtonOutsideOrEscapeButNotInside)
{
    enum class Acao { Fechar, Fora, Escape, Dentro };
    // Each round opens a new preview and must leave none behind. Dentro is the case that must not
    // close it, so that round closes the preview itself.
    for (Acao acao : {Acao::Fechar, Acao::Fora, Acao::Escape, Acao::Dentro}) {
        SCOPED_TRACE(int(acao));
        ui::PreviaCupom *previa = abrirPrevia();
        ASSERT_NE(previa, nullptr);
        switch (acao) {
        case Acao::Fechar:
            QTest::mouseClick(previa->findChild<QPushButton *>(QStringLiteral("modalClose")), Qt::LeftButton);
            break;
        case Acao::Fora:
            // The point (3, 3) lies in the corner of the overlay, away from the box with the
            // receipt, so it counts as a click outside.
            QTest::mouseClick(previa, Qt::LeftButton, {}, QPoint(3, 3));
            break;
        case Acao::Escape:
            QTest::keyClick(previa, Qt::Key_Escape);
            break;
        case Acao::Dentro:
            QTest::mouseClick(previa->papel(), Qt::LeftButton);
            break;
        }
        if (acao == Acao::Dentro) {
            EXPECT_TRUE(previa->isVisible());
            previa->close();
        }
        // Retried while events run, so the next round starts only once the section has let go of
        // this preview.
        QTRY_COMPARE(m_tela->impressao()->previa(), nullptr);
    }
}

TEST_F(ConfiguracoesTest, FailedTestPrintShowsTheFallbackAndFreesTheButton)
{
    // A fresh home has no printer chosen, and the button stays off until a name is stored. Any
    // stored name is enough: the one set below enables it although no such printer exists.
    EXPECT_FALSE(testar()->isEnabled());
    // A printer chosen earlier that the spooler does not know (any more).
    PrinterConfig config = ctx().printerConfig.value();
    config.printerName = QStringLiteral("impressora_que_sumiu");
    ctx().printerConfig.set(config);
    ASSERT_TRUE(testar()->isEnabled());

    clicar(QStringLiteral("testarImpressao"));
    // Checked right after the click, before events run again: the button must already be locked,
    // so a second click cannot start another print while the first is pending.
    EXPECT_FALSE(testar()->isEnabled());
    EXPECT_EQ(testar()->text(), QStringLiteral("Imprimindo…"));
    QTRY_VERIFY_WITH_TIMEOUT(m_janela.dialogs().isOpen(), 20000);
    EXPECT_EQ(m_janela.dialogs().title(), QStringLiteral("Impressão"));
    EXPECT_EQ(m_janela.dialogs().message(), QStringLiteral("Falha ao imprimir o teste."));

    // Sent to whichever widget has the focus, so the alert closes only if it really took the
    // keyboard. The button is usable again once the alert is gone.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(m_janela.dialogs().isOpen());
    EXPECT_TRUE(testar()->isEnabled());
    EXPECT_EQ(testar()->text(), QStringLiteral("Testar impressão"));
}

// With a real CUPS raw queue the screen is built inside the fixture, so the queue is
// there when the list is read.
class ConfiguracoesImpressoraTest : public ::testing::Test {
protected:
    // The queue comes first so that it exists before the window and is removed after it.
    test::RawPrinterQueue m_fila;
    test::TempHome m_home;
    test::ScreenWindow m_janela;
};

TEST_F(ConfiguracoesImpressoraTest, TestPrintSendsTheSampleReceiptToTheChosenPrinter)
{
    // An empty name means the queue could not be created. The test stops here with the reason,
    // since nothing below can work without it.
    ASSERT_FALSE(m_fila.name().isEmpty()) << m_fila.error().toStdString();
    ui::AppContext &ctx = m_janela.ctx();
    LojaConfig loja;
    loja.nome = QStringLiteral("Loja Exemplo");
    ctx.lojaConfig.set(loja);
    PrinterConfig config;
    config.printerName = QStringLiteral("impressora_que_sumiu");
    config.paperWidth = LarguraPapel::mm58;
    config.compactFont = true;
    // Stored before the screen is built, so the search for printers starts with a chosen name that
    // it will not find.
    ctx.printerConfig.set(config);

    auto *tela = new ui::TelaConfiguracoes(ctx, nullptr);
    // Looked up on the screen itself, which is not in the window yet. The searching text must be
    // read before events run, as the result of the search replaces it.
    auto *situacao = tela->findChild<QLabel *>(QStringLiteral("impressoraSituacao"));
    ASSERT_NE(situacao, nullptr);
    EXPECT_EQ(situacao->text(), QStringLiteral("Procurando impressoras…"));
    m_janela.show(tela);
    auto *lista = m_janela.child<QComboBox>(QStringLiteral("impressora"));
    auto *testar = m_janela.find<QPushButton>(QStringLiteral("testarImpressao"));
    QTRY_VERIFY_WITH_TIMEOUT(!tela->impressao()->procurando(), 20000);

    // The chosen printer is not installed: the placeholder shows and the name stays.
    ASSERT_TRUE(lista->isVisible());
    EXPECT_FALSE(situacao->isVisible());
    EXPECT_EQ(lista->currentIndex(), -1);
    EXPECT_EQ(lista->placeholderText(), QStringLiteral("Selecione a impressora"));
    EXPECT_EQ(ctx.printerConfig.value().printerName, QStringLiteral("impressora_que_sumiu"));

    const int indice = lista->findText(m_fila.name());
    ASSERT_GE(indice, 0);
    lista->setFocus();
    // The list starts at -1, with nothing selected, so reaching an entry takes one press more than
    // its index: index 2 needs three presses, through 0 and 1. The printers passed on the way are
    // stored too, and only the last one counts.
    for (int i = 0; i <= indice; ++i)
        QTest::keyClick(lista, Qt::Key_Down);
    ASSERT_EQ(ctx.printerConfig.value().printerName, m_fila.name());

    // One sample is taken before the click and another after the job arrives. If the minute turns
    // from 10:59 to 11:00 in between, the printed receipt still matches one of them.
    const CupomData antes = sampleCupomData(loja);
    QTest::mouseClick(testar, Qt::LeftButton);
    EXPECT_EQ(testar->text(), QStringLiteral("Imprimindo…"));
    const auto jobs = m_fila.waitForJobs(1);
    const CupomData depois = sampleCupomData(loja);
    ASSERT_EQ(jobs.size(), 1u);
    // The sample is dated now; the minute may turn during the test.
    const QByteArray esperado = buildCupomBytes(antes, 32, ViaCupom::Nenhuma, false, true);
    // The 32 columns are the automatic count of the 58 mm paper set above, as no count was stored.
    const QByteArray esperadoDepois = buildCupomBytes(depois, 32, ViaCupom::Nenhuma, false, true);
    EXPECT_TRUE(jobs[0] == esperado || jobs[0] == esperadoDepois) << jobs[0].toHex(' ').toStdString();

    QTRY_VERIFY_WITH_TIMEOUT(m_janela.dialogs().isOpen(), 20000);
    EXPECT_EQ(m_janela.dialogs().title(), QStringLiteral("Impressão"));
    EXPECT_EQ(m_janela.dialogs().message(), QStringLiteral("Comprovante de teste enviado para a impressora."));
    EXPECT_EQ(testar->text(), QStringLiteral("Imprimindo…")); // until the alert is dismissed
    // Escape dismisses the alert just as Return does in the failure test, and the button is freed
    // either way.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(testar->isEnabled());
    // The whole list is compared, so a second job sent by mistake would fail here too.
    EXPECT_EQ(m_fila.jobTitles(), QStringList{QStringLiteral("Comprovante PDV")});
}

TEST(ConfiguracoesSemImpressoras, ShowsThatNoneWasFoundAndKeepsTestPrintOff)
{
    // Waits for every other printing test to remove its queue first.
    const auto trava = test::CupsQueueLock::exclusive();
    // The lock keeps out only the other tests' queues, so the system's own are checked here. If
    // there are any, the empty state cannot be shown and the test is skipped; if lpstat cannot be
    // run, the test goes on.
    const auto lpstat = test::runCupsTool(QStringLiteral("lpstat"), {QStringLiteral("-e")});
    if (lpstat && !lpstat->trimmed().isEmpty())
        GTEST_SKIP() << "este sistema tem filas de impressão próprias";
    test::TempHome home;
    test::ScreenWindow janela;
    auto *tela = new ui::TelaConfiguracoes(janela.ctx(), nullptr);
    janela.show(tela);
    QTRY_VERIFY_WITH_TIMEOUT(!tela->impressao()->procurando(), 20000);
    auto *situacao = janela.find<QLabel>(QStringLiteral("impressoraSituacao"));
    // The message and the printer list take turns: with no printer the message shows and the list
    // is hidden, the opposite of the test with a real queue.
    EXPECT_TRUE(situacao->isVisible());
    EXPECT_EQ(situacao->text(), QStringLiteral("Nenhuma impressora encontrada no sistema. "
                                               "Verifique se ela está instalada no Windows."));
    EXPECT_FALSE(janela.child<QComboBox>(QStringLiteral("impressora"))->isVisible());
    EXPECT_FALSE(janela.find<QPushButton>(QStringLiteral("testarImpressao"))->isEnabled());
}

} // namespace
} // namespace pdv
