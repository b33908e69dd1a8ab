/*
 * Loads the loyalty plan, lets the form edit it and saves it through executarAtoControlado(). A
 * spinner stands in for the form until the read ends, well or badly. On a save the form's texts
 * are first turned into a plan, where a broken rule stops it with an alert; the plan then goes to
 * the service together with the Solicitante the act is given. m_salvando spans that second
 * stretch, so another request meanwhile is dropped.
 */
#include "ui/screens/fidelidade/TelaFidelidade.h"

#include "core/Failure.h"
#include "core/services/FidelidadeService.h"
#include "ui/common/RunAsync.h"
#include "ui/frame/AppContext.h"
#include "ui/frame/AtoControlado.h"
#include "ui/screens/fidelidade/ComoFunciona.h"
#include "ui/screens/fidelidade/FormPlanoFidelidade.h"
#include "ui/widgets/Atalho.h"
#include "ui/widgets/BusyButton.h"
#include "ui/widgets/DialogHost.h"
#include "ui/widgets/Spinner.h"

#include <QtCore/QDebug>
#include <QtGui/QAction>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

TelaFidelidade::TelaFidelidade(AppContext &ctx, QWidget *parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("telaFidelidade"));

    m_carregando = new QWidget(this);
    m_carregando->setObjectName(QStringLiteral("fidelidadeCarregando"));
    auto *spinner = new QHBoxLayout(m_carregando);
    spinner->addWidget(new Spinner(m_carregando));
    spinner->addStretch(1);

    m_conteudo = new QWidget(this);
    m_form = new FormPlanoFidelidade(m_conteudo);
    m_comoFunciona = new ComoFunciona(m_conteudo);
    m_form->setMaximumWidth(560);
    m_comoFunciona->setMaximumWidth(420);
    auto *colunas = new QHBoxLayout(m_conteudo);
    colunas->setContentsMargins(0, 0, 0, 0);
    colunas->setSpacing(16);
    // The cards share the width 3 to 2 up to 560 and 420 pixels; what is left beyond goes to the
    // stretch at the end. AlignTop keeps the shorter card from being drawn out to the height of
    // the taller.
    colunas->addWidget(m_form, 3, Qt::AlignTop);
    colunas->addWidget(m_comoFunciona, 2, Qt::AlignTop);
    colunas->addStretch(1);
    // The hidden state is also what salvar() tests, so Ctrl+S does nothing while the plan is
    // loading.
    m_conteudo->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(12);
    layout->addWidget(montarCabecalho());
    layout->addWidget(m_carregando);
    layout->addWidget(m_conteudo);
    layout->addStretch(1);

    // Made before carregar(), whose setCampos() emits the stored kind and so moves the highlight
    // to it.
    connect(m_form, &FormPlanoFidelidade::tipoPlanoMudou, m_comoFunciona, &ComoFunciona::destacar);
    connect(m_form, &FormPlanoFidelidade::salvarPedido, this, &TelaFidelidade::salvar);
    adicionarAtalho(this, QStringLiteral("acao-salvar-plano"), QStringLiteral("Salvar plano"),
                    QKeySequence(Qt::CTRL | Qt::Key_S), [this] { salvar(); });

    carregar();
}

QWidget *TelaFidelidade::montarCabecalho()
{
    auto *cabecalho = new QWidget(this);
    auto *voltar = new QPushButton(QStringLiteral("←"), cabecalho);
    voltar->setObjectName(QStringLiteral("voltarClientes"));
    // The arrow alone says nothing to a screen reader.
    voltar->setAccessibleName(QStringLiteral("Voltar para Clientes"));
    voltar->setToolTip(QStringLiteral("Voltar para Clientes"));
    voltar->setProperty("variant", QStringLiteral("ghost"));
    voltar->setAutoDefault(false);
    auto *titulo = new QLabel(QStringLiteral("Clube de Fidelidade"), cabecalho);
    titulo->setProperty("role", QStringLiteral("title"));
    auto *subtitulo = new QLabel(QStringLiteral("Escolha o plano de vantagens oferecido aos clientes"), cabecalho);
    subtitulo->setProperty("role", QStringLiteral("muted"));
    auto *textos = new QVBoxLayout;
    textos->addWidget(titulo);
    textos->addWidget(subtitulo);
    auto *layout = new QHBoxLayout(cabecalho);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(voltar, 0, Qt::AlignTop);
    layout->addLayout(textos, 1);
    connect(voltar, &QPushButton::clicked, this, [this] { m_ctx.router.navigate(QStringLiteral("/clientes")); });
    return cabecalho;
}

void TelaFidelidade::carregar()
{
    runAsync(
        this, [] { return FidelidadeService().getConfig(); },
        [this](const AsyncResult<FidelidadeConfig> &r) {
            // A failed read leaves the form at its starting values.
            if (r.ok())
                m_form->setCampos(camposDoPlano(*r.value));
            else
                qWarning().noquote() << "Falha ao carregar plano de fidelidade:" << r.error;
            m_carregando->hide();
            // Shown before the focus is asked for, since a hidden control can't take it at once.
            m_conteudo->show();
            m_form->focar();
        });
}

void TelaFidelidade::avisar(const QString &mensagem)
{
    m_ctx.dialogs()->showAlert(mensagem, QStringLiteral("Fidelidade"));
}

void TelaFidelidade::salvar()
{
    // Button, Enter and Ctrl+S all end up here, and the shortcut isn't stopped by a busy button or
    // a hidden form.
    if (m_salvando || !m_conteudo->isVisible())
        return;
    FidelidadeConfig plano;
    try {
        // Read before anything is marked busy, so a refusal returns with nothing to undo.
        plano = lerPlanoFidelidade(m_form->campos());
    } catch (const RuleError &e) {
        avisar(e.message());
        return;
    }
    m_salvando = true;
    m_form->salvar()->setBusy(true);
    // `plano` is copied into the act, so edits made in the form while it runs don't change what is
    // stored.
    executarAtoControlado(
        m_ctx, this, [plano](const Solicitante &quem) { FidelidadeService().saveConfig(plano, quem); },
        [this](const AsyncResult<std::monostate> &r) {
            // Reset ahead of success and failure alike; left true, it would block saving for as
            // long as the screen lives.
            m_salvando = false;
            m_form->salvar()->setBusy(false);
            if (r.ok()) {
                avisar(QStringLiteral("Plano de fidelidade salvo."));
                return;
            }
            // A rule's refusal is shown to the user without a log entry; other failures leave one
            // too.
            if (!r.ruleError)
                qWarning().noquote() << "Falha ao salvar plano de fidelidade:" << r.error;
            avisar(r.messageOr(QStringLiteral("Não foi possível salvar o plano.")));
        });
}

} // namespace pdv::ui
