/*
 * Builds the page for a damaged database from a SaudeBanco, and its layout depends on whether that
 * carries a sound copy. With one, the button leads through a confirmation to a restore on the
 * long-jobs pool; without one, it just asks to start over. Both ways end in the recomecar signal,
 * and the receiver is the one that removes the page and checks the database again. A failed
 * restore stays here, with the error shown and the button ready for another try.
 */
#include "ui/screens/acesso/PaginaBancoDanificado.h"

#include "core/text/DateText.h"
#include "core/text/TamanhoArquivo.h"
#include "ui/common/RunAsync.h"
#include "ui/frame/AppContext.h"
#include "ui/widgets/BusyButton.h"
#include "ui/widgets/DialogHost.h"

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtGui/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

namespace {

// Builds one wrapped paragraph. The text can be selected with the mouse, so a path or technical
// detail can be copied for support; an empty role leaves the property unset.
QLabel *texto(const QString &conteudo, const QString &role, const QString &nome, QWidget *parent)
{
    auto *label = new QLabel(conteudo, parent);
    label->setObjectName(nome);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (!role.isEmpty())
        label->setProperty("role", role);
    return label;
}

} // namespace

// The health report is copied into m_saude because restaurar() needs the copy's data long after
// the caller's reference may be gone.
PaginaBancoDanificado::PaginaBancoDanificado(AppContext &ctx, const SaudeBanco &saude, QWidget *parent)
    : QFrame(parent), m_ctx(ctx), m_saude(saude)
{
    setObjectName(QStringLiteral("bancoDanificado"));
    setProperty("card", true);
    setFixedWidth(520);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(10);
    layout->addWidget(texto(QStringLiteral("Banco de dados"), QStringLiteral("muted"), {}, this));
    // A file the whole-file check found damaged had opened: saying it did not would be untrue.
    layout->addWidget(texto(saude.achadoNaVerificacao ? QStringLiteral("O banco de dados está danificado")
                                                      : QStringLiteral("O banco de dados não pôde ser aberto"),
                            QStringLiteral("cardTitle"), QStringLiteral("bancoDanificadoTitulo"), this));
    layout->addWidget(texto(QStringLiteral("O arquivo de dados deste computador está danificado — por exemplo, depois "
                                           "de uma queda de energia ou de um problema no disco. Nada foi apagado nem "
                                           "substituído."),
                            {}, QStringLiteral("bancoDanificadoExplicacao"), this));
    if (!saude.motivo.isEmpty())
        layout->addWidget(texto(QStringLiteral("Detalhe técnico: %1").arg(saude.motivo), QStringLiteral("muted"),
                                QStringLiteral("bancoDanificadoDetalhe"), this));

    if (saude.copiaBoa) {
        const CopiaBanco &copia = *saude.copiaBoa;
        layout->addWidget(texto(
            QStringLiteral("A cópia mais recente em bom estado é de %1 (%2, %3). Restaurá-la traz de volta os dados "
                           "até aquele momento: o que foi registrado depois dela não estará no PDV. O arquivo "
                           "danificado fica guardado na pasta de backups.")
                .arg(formatDateTime(copia.gravadaEm), copia.nome, formatTamanhoArquivo(copia.tamanho)),
            {}, QStringLiteral("bancoDanificadoCopia"), this));
        // m_restaurar exists in this branch alone; in the other it stays null, so code that uses
        // it must first know there is a copy.
        m_restaurar = new BusyButton(QStringLiteral("Restaurar a cópia de %1").arg(formatDateTime(copia.gravadaEm)),
                                     QStringLiteral("Restaurando…"), this);
        m_restaurar->setObjectName(QStringLiteral("bancoDanificadoRestaurar"));
        m_restaurar->setProperty("variant", QStringLiteral("primary"));
        connect(m_restaurar, &QPushButton::clicked, this, &PaginaBancoDanificado::restaurar);
        // m_acao points to whichever button was built, so focus and the Enter shortcut work the
        // same in both branches.
        m_acao = m_restaurar;
    } else {
        layout->addWidget(texto(QStringLiteral("Nenhuma cópia em bom estado foi encontrada na pasta de backups. Peça "
                                               "ajuda técnica e não apague o arquivo: %1")
                                    .arg(caminhoDoBanco()),
                                {}, QStringLiteral("bancoDanificadoSemCopia"), this));
        auto *denovo = new QPushButton(QStringLiteral("Tentar de novo"), this);
        denovo->setObjectName(QStringLiteral("bancoDanificadoTentar"));
        connect(denovo, &QPushButton::clicked, this, &PaginaBancoDanificado::recomecar);
        m_acao = denovo;
    }
    // The error label is created empty and hidden, and takes room above the button once a restore
    // fails.
    m_erro = texto({}, QStringLiteral("error"), QStringLiteral("bancoDanificadoErro"), this);
    m_erro->hide();
    layout->addWidget(m_erro);
    layout->addWidget(m_acao);

    auto *confirmar = new QAction(this);
    confirmar->setObjectName(QStringLiteral("acao-banco-danificado"));
    confirmar->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    // The shortcut answers while the focus is on the page or one of its children, so Enter pressed
    // elsewhere in the window doesn't start a restore.
    confirmar->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(confirmar, &QAction::triggered, m_acao, &QPushButton::click);
    addAction(confirmar);
}

void PaginaBancoDanificado::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    // The width is fixed at 520, so the layout can tell how tall the wrapped texts become at that
    // width; without this minimum the paragraphs could be squeezed and cut.
    setMinimumHeight(layout()->totalHeightForWidth(width()));
}

void PaginaBancoDanificado::focar()
{
    m_acao->setFocus(Qt::OtherFocusReason);
}

void PaginaBancoDanificado::restaurar()
{
    DialogHost *dialogos = m_ctx.dialogs();
    // The order matters: checking copiaBoa first guarantees that m_restaurar isn't null when
    // isBusy() is called. A busy button means a restore is already running.
    if (!m_saude.copiaBoa || !dialogos || m_restaurar->isBusy())
        return;
    const CopiaBanco copia = *m_saude.copiaBoa;
    dialogos->showConfirm(
        QStringLiteral("O arquivo de dados danificado será substituído pela cópia \"%1\", de %2. O que foi registrado "
                       "depois dela não estará no PDV. O arquivo danificado fica guardado na pasta de backups.")
            .arg(copia.nome, formatDateTime(copia.gravadaEm)),
        QStringLiteral("Restaurar backup"), [this, caminho = copia.caminho](bool sim) {
            // A refusal leaves the page as it was; the button turns busy only after the yes.
            if (!sim)
                return;
            m_restaurar->setBusy(true);
            m_erro->hide();
            // The path travels by value into the worker, which therefore touches no member of the
            // page.
            runAsyncOn(
                m_ctx.longJobs(), this,
                [caminho] {
                    // Before any sign-in, with the users' table maybe unreadable: the way back is
                    // the shop's IT's.
                    return restaurarCopia(caminho, Solicitante::ti());
                },
                [this](const AsyncResult<QString> &r) {
                    m_restaurar->setBusy(false);
                    if (r.ok()) {
                        // The receiver may dispose of the page in answer to this signal, so
                        // nothing after it uses the object.
                        emit recomecar();
                        return;
                    }
                    // A refusal by a business rule is an expected answer and is only shown; other
                    // failures also go to the log with their technical text.
                    if (!r.ruleError)
                        qWarning().noquote() << "Falha ao restaurar o backup:" << r.error;
                    m_erro->setText(r.messageOr(QStringLiteral("Falha ao restaurar o backup.")));
                    m_erro->show();
                    // The focus returns to the button, so Enter tries again.
                    focar();
                });
        });
}

} // namespace pdv::ui
