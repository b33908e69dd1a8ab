// The shape every form of the application copies: one result, validation sentences from
// the core, the save answered by the caller, focus back where the person was typing.
#include "support/ui/UiDriver.h"

#include "core/Failure.h"
#include "ui/widgets/BusyButton.h"
#include "ui/widgets/FormPanel.h"

#include <gtest/gtest.h>

#include <QtCore/QPointer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

using namespace pdv;

namespace {

// A one-field form: the name is required, as the core's rules would say.
class FormNome : public ui::FormPanel {
public:
    // The constructor is private, so a form is always created and opened together, with the name
    // field passed to open() to receive the focus. The form is deleted some time after it closes,
    // which is why the tests keep it in a QPointer.
    static FormNome *abrir(QWidget *janela, ui::FormPanel::Save<QString> salvar)
    {
        auto *form = new FormNome(janela, std::move(salvar));
        form->open(form->m_nome);
        return form;
    }

private:
    FormNome(QWidget *janela, ui::FormPanel::Save<QString> salvar)
        : FormPanel(QStringLiteral("Novo cliente"), QStringLiteral("Salvar"), QStringLiteral("Salvando…"), janela),
          m_salvar(std::move(salvar))
    {
        m_nome = new QLineEdit(this);
        m_nome->setObjectName(QStringLiteral("nome"));
        body()->addWidget(m_nome);
        addFooter();
    }

    // A broken rule is thrown and caught here, so its sentence appears in the form and send() is
    // not reached. The value is trimmed for the check and for the save, while the field keeps what
    // was typed. Only RuleError is handled; other exceptions pass through.
    void submit() override
    {
        try {
            if (m_nome->text().trimmed().isEmpty())
                throw RuleError(QStringLiteral("Informe o nome."));
            send(m_salvar, m_nome->text().trimmed());
        } catch (const RuleError &e) {
            showError(e.message());
        }
    }

    ui::FormPanel::Save<QString> m_salvar;
    QLineEdit *m_nome = nullptr;
};

// The window behind the form, with a search field that holds the focus beforehand, so the tests
// can tell whether closing the form gives it back. root() tells the driver which window to work
// on.
class Janela : public test::UiDriver {
public:
    Janela()
    {
        widget.resize(800, 600);
        busca = new QLineEdit(&widget);
        busca->setObjectName(QStringLiteral("busca"));
        (new QVBoxLayout(&widget))->addWidget(busca);
        widget.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&widget));
        widget.activateWindow();
        busca->setFocus();
    }
    QWidget &root() override { return widget; }

    QWidget widget;
    QLineEdit *busca = nullptr;
};

} // namespace

TEST(FormPanel, AnswersOneRecordAndClosesOnlyWhenTheSaveSucceeds)
{
    Janela janela;
    std::vector<QString> salvos;
    ui::FormPanel::Done responder;
    // The save does not answer by itself: it keeps the continuation in responder, which holds the
    // form in its saving state until the test decides the outcome.
    QPointer<FormNome> form = FormNome::abrir(&janela.widget, [&](const QString &nome, ui::FormPanel::Done done) {
        salvos.push_back(nome);
        responder = std::move(done);
    });
    EXPECT_EQ(janela.focusName(), QStringLiteral("nome"));

    // Refused by the rule: the sentence shows, nothing is saved.
    janela.key(Qt::Key_Return);
    EXPECT_TRUE(salvos.empty());
    EXPECT_EQ(janela.find<QLabel>(QStringLiteral("formErro"))->text(), QStringLiteral("Informe o nome."));

    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" Ana "));
    janela.key(Qt::Key_Return);
    // " Ana " was typed and "Ana" is what gets saved.
    ASSERT_EQ(salvos, std::vector<QString>{QStringLiteral("Ana")});
    auto *salvar = janela.find<ui::BusyButton>(QStringLiteral("formConfirmar"));
    EXPECT_FALSE(salvar->isEnabled());
    EXPECT_EQ(salvar->text(), QStringLiteral("Salvando…"));
    EXPECT_EQ(janela.find<QLabel>(QStringLiteral("formErro")), nullptr);

    // While saving, neither Enter nor Escape does anything.
    janela.key(Qt::Key_Return);
    janela.key(Qt::Key_Escape);
    // Still one save after a second Enter, and the form is still there after Escape: closing it
    // now would leave the pending answer with no form to go to.
    EXPECT_EQ(salvos.size(), 1u);
    ASSERT_FALSE(form.isNull());

    // A refused save keeps the form open with what was typed.
    responder(QStringLiteral("Já existe um cliente com esse nome."));
    EXPECT_TRUE(salvar->isEnabled());
    EXPECT_EQ(janela.find<QLabel>(QStringLiteral("formErro"))->text(),
              QStringLiteral("Já existe um cliente com esse nome."));
    // The spaces are still there: a refusal gives back the text as typed, not the trimmed value
    // that was sent.
    EXPECT_EQ(janela.find<QLineEdit>(QStringLiteral("nome"))->text(), QStringLiteral(" Ana "));

    janela.click(QStringLiteral("formConfirmar"));
    ASSERT_EQ(salvos.size(), 2u);
    // An empty answer means the save succeeded; one with text is a refusal and is shown in the
    // form. The deletion may come later, so the next line waits for the QPointer to turn null.
    responder({});
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.isNull(); }));
    // Back where the person was typing before the form opened.
    EXPECT_EQ(janela.focusName(), QStringLiteral("busca"));
}

TEST(FormPanel, EscapeCancelButtonAndClickOutsideNeverSave)
{
    // The three ways out: 0 is Escape, 1 the cancel button, 2 a click near the corner of the form
    // widget, outside its box.
    for (int modo = 0; modo < 3; ++modo) {
        SCOPED_TRACE(modo);
        Janela janela;
        bool salvou = false;
        QPointer<FormNome> form =
            FormNome::abrir(&janela.widget, [&](const QString &, ui::FormPanel::Done) { salvou = true; });
        // A valid name is typed first, so that a save started by mistake would pass the rule and
        // set salvou. With an empty field the rule would stop it and hide the error.
        janela.type(QStringLiteral("nome"), QStringLiteral("Ana"));
        if (modo == 0)
            janela.key(Qt::Key_Escape);
        else if (modo == 1)
            janela.click(QStringLiteral("formCancelar"));
        else
            QTest::mouseClick(form, Qt::LeftButton, {}, QPoint(3, 3));
        ASSERT_TRUE(QTest::qWaitFor([&] { return form.isNull(); }));
        EXPECT_FALSE(salvou);
        EXPECT_EQ(janela.focusName(), QStringLiteral("busca"));
    }
}
