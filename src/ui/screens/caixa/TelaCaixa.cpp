/*
 * Runs the cash register screen from four pieces of state: the register id, the summary of its
 * open shift, an error text and a loading flag. iniciar() finds the register, carregarResumo()
 * reads its shift, and mostrarEstado() derives the visible page, buttons, shortcuts and focus from
 * that state. Opening, closing, movements and reversals run CaixaService in jobs that work on
 * copied values, and a success leads back to carregarResumo(), so the page shows what was read
 * again. A change to the state must be followed by mostrarEstado(), or the page stays as it was.
 */
#include "ui/screens/caixa/TelaCaixa.h"

#include "core/services/CaixaService.h"
#include "core/services/Impressao.h"
#include "core/settings/ContagemCega.h"
#include "core/text/MoneyText.h"
#include "ui/common/RunAsync.h"
#include "ui/frame/AppContext.h"
#include "ui/frame/AtoControlado.h"
#include "ui/frame/Frame.h"
#include "ui/screens/caixa/DashboardCaixa.h"
#include "ui/screens/caixa/FormAberturaCaixa.h"
#include "ui/screens/caixa/FormFechamentoCaixa.h"
#include "ui/screens/caixa/PainelMovimentoManual.h"
#include "ui/widgets/Atalho.h"
#include "ui/widgets/BusyButton.h"
#include "ui/widgets/Card.h"
#include "ui/widgets/DialogHost.h"
#include "ui/widgets/Rotulo.h"
#include "ui/widgets/Spinner.h"

#include <QtCore/QDebug>
#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

TelaCaixa::TelaCaixa(AppContext &ctx, QWidget *parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("telaCaixa"));
    Frame::scrollsOnItsOwn(this);

    // Header.
    auto *titulos = new QVBoxLayout;
    titulos->setSpacing(2);
    titulos->addWidget(rotulo(QStringLiteral("Fluxo de Caixa"), QStringLiteral("muted"), this));
    titulos->addWidget(rotulo(QStringLiteral("Gestão de Caixa"), QStringLiteral("title"), this));
    titulos->addWidget(
        rotulo(QStringLiteral("Controle de entradas, saídas e fechamento"), QStringLiteral("muted"), this));
    m_caixaRotulo = rotulo({}, QStringLiteral("highlight"), this);
    m_caixaRotulo->setObjectName(QStringLiteral("caixaNumero"));
    m_caixaRotulo->hide();
    titulos->addWidget(m_caixaRotulo);

    auto *historico = new QPushButton(QStringLiteral("Histórico"), this);
    historico->setObjectName(QStringLiteral("caixaHistorico"));
    historico->setProperty("variant", QStringLiteral("ghost"));
    connect(historico, &QPushButton::clicked, this,
            [this] { m_ctx.router.navigate(QStringLiteral("/caixa/historico")); });
    m_fechar = new QPushButton(QStringLiteral("Fechar Caixa"), this);
    m_fechar->setObjectName(QStringLiteral("caixaFechar"));
    m_fechar->setProperty("variant", QStringLiteral("danger"));
    m_fechar->setToolTip(QStringLiteral("Fechar Caixa (F9)"));
    m_abrir = new QPushButton(QStringLiteral("Abrir Caixa"), this);
    m_abrir->setObjectName(QStringLiteral("caixaAbrir"));
    m_abrir->setProperty("variant", QStringLiteral("primary"));
    m_abrir->setToolTip(QStringLiteral("Abrir Caixa (F2)"));
    connect(m_fechar, &QPushButton::clicked, this, &TelaCaixa::fecharCaixa);
    connect(m_abrir, &QPushButton::clicked, this, &TelaCaixa::abrirCaixa);
    // Opening the drawer by hand, through the receipt printer: administrators only.
    m_abrirGaveta = new BusyButton(QStringLiteral("Abrir gaveta"), QStringLiteral("Abrindo…"), this);
    m_abrirGaveta->setObjectName(QStringLiteral("caixaAbrirGaveta"));
    m_abrirGaveta->setProperty("variant", QStringLiteral("ghost"));
    connect(m_abrirGaveta, &QPushButton::clicked, this, &TelaCaixa::abrirGavetaManual);
    // Hidden with nobody signed in or for a user without is_admin; abrirGavetaManual() tests the
    // same condition again at the click.
    m_ctx.usuarioAtual.observe(m_abrirGaveta, [this](const std::optional<Usuario> &usuario) {
        m_abrirGaveta->setVisible(usuario && usuario->is_admin);
    });
    auto *cabecalho = new QHBoxLayout;
    cabecalho->addLayout(titulos, 1);
    cabecalho->addWidget(m_abrirGaveta, 0, Qt::AlignTop);
    cabecalho->addWidget(historico, 0, Qt::AlignTop);
    cabecalho->addWidget(m_fechar, 0, Qt::AlignTop);
    cabecalho->addWidget(m_abrir, 0, Qt::AlignTop);

    m_acaoAbrir = adicionarAtalho(this, QStringLiteral("acao-caixa-abrir"), QStringLiteral("Abrir Caixa"),
                                  QKeySequence(Qt::Key_F2), [this] { abrirCaixa(); });
    m_acaoFechar = adicionarAtalho(this, QStringLiteral("acao-caixa-fechar"), QStringLiteral("Fechar Caixa"),
                                   QKeySequence(Qt::Key_F9), [this] { fecharCaixa(); });

    // Body: one of four states.
    m_corpo = new QStackedWidget(this);
    m_paginaCarregando = new QWidget(m_corpo);
    m_paginaCarregando->setObjectName(QStringLiteral("caixaCarregando"));
    auto *carregando = new QHBoxLayout(m_paginaCarregando);
    carregando->addStretch(1);
    carregando->addWidget(new Spinner(m_paginaCarregando));
    carregando->addWidget(new QLabel(QStringLiteral("Carregando dados..."), m_paginaCarregando));
    carregando->addStretch(1);

    auto *erro = new Card(QStringLiteral("Não foi possível carregar"), m_corpo);
    erro->setObjectName(QStringLiteral("caixaFalha"));
    m_erroTexto = rotulo({}, QStringLiteral("error"), erro);
    m_erroTexto->setObjectName(QStringLiteral("caixaErro"));
    erro->body()->addWidget(m_erroTexto);
    erro->body()->addStretch(1);
    m_paginaErro = erro;

    m_dashboard = new DashboardCaixa(m_corpo);
    connect(m_dashboard, &DashboardCaixa::estornarPedido, this, &TelaCaixa::estornar);

    auto *fechado = new Card(QStringLiteral("Caixa fechado"), m_corpo);
    fechado->setObjectName(QStringLiteral("caixaFechado"));
    fechado->body()->addWidget(rotulo(QStringLiteral("Abra o caixa informando o valor inicial em gaveta para registrar "
                                                     "vendas e movimentos do turno."),
                                      QStringLiteral("muted"), fechado));
    m_abrirAgora = new QPushButton(QStringLiteral("Abrir caixa agora"), fechado);
    m_abrirAgora->setObjectName(QStringLiteral("caixaAbrirAgora"));
    m_abrirAgora->setProperty("variant", QStringLiteral("primary"));
    // Outside a dialog a QPushButton answers Enter only with autoDefault set. mostrarEstado() puts
    // the focus here on the closed page, so Enter then opens the form.
    m_abrirAgora->setAutoDefault(true);
    connect(m_abrirAgora, &QPushButton::clicked, this, &TelaCaixa::abrirCaixa);
    fechado->body()->addWidget(m_abrirAgora, 0, Qt::AlignLeft);
    fechado->body()->addStretch(1);
    m_paginaFechado = fechado;

    // The list needs a single element type, hence the cast of the dashboard. setCurrentWidget in
    // mostrarEstado() needs a page that is already in the stack.
    for (QWidget *pagina : {m_paginaCarregando, m_paginaErro, static_cast<QWidget *>(m_dashboard), m_paginaFechado})
        m_corpo->addWidget(pagina);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(cabecalho);
    layout->addSpacing(8);
    layout->addWidget(m_corpo, 1);

    // The order matters: the panels are wired once the dashboard exists, and mostrarEstado()
    // touches the pages, buttons and actions created above. iniciar() comes last because it starts
    // the first load.
    ligarPaineis();
    mostrarEstado();
    iniciar();
}

// Gives a copy of the name, taken before a job starts, so the job does not read the context. Empty
// when nobody is signed in, and passed on to the service that way.
std::optional<QString> TelaCaixa::nomeUsuario() const
{
    const std::optional<Usuario> &usuario = m_ctx.usuarioAtual.value();
    if (!usuario)
        return std::nullopt;
    return usuario->nome;
}

// Works with the first register returned. A failure or an empty list ends on the error page; on
// success m_carregando stays true and carregarResumo() takes over, so the loading page stays up
// between the two reads.
void TelaCaixa::iniciar()
{
    m_carregando = true;
    mostrarEstado();
    runAsync(
        this, [] { return CaixaService().getCaixas(); },
        [this](const AsyncResult<std::vector<Caixa>> &r) {
            if (!r.ok()) {
                qWarning().noquote() << "Falha ao inicializar caixa:" << r.error;
                m_erro = QStringLiteral("Erro ao inicializar.");
                m_resumo.reset();
                m_carregando = false;
                mostrarEstado();
                return;
            }
            if (r.value->empty()) {
                m_erro = QStringLiteral("Nenhum caixa cadastrado. Verifique o banco de dados.");
                m_resumo.reset();
                m_carregando = false;
                mostrarEstado();
                return;
            }
            m_caixaId = r.value->front().id;
            m_caixaRotulo->setText(QStringLiteral("Caixa #%1").arg(*m_caixaId));
            m_caixaRotulo->show();
            carregarResumo();
        });
}

// `focoDepois` is the object name of the widget that should get the focus afterwards; empty leaves
// the choice to mostrarEstado(). The old summary stays in m_resumo while the read runs, so
// fecharCaixa() has to test m_carregando as well.
void TelaCaixa::carregarResumo(const QString &focoDepois)
{
    m_carregando = true;
    m_erro.clear();
    mostrarEstado();
    if (!m_caixaId) {
        m_resumo.reset();
        m_carregando = false;
        mostrarEstado(focoDepois);
        return;
    }
    runAsync(
        this, [id = *m_caixaId] { return CaixaService().getResumoCaixaComVales(id); },
        [this, focoDepois](const AsyncResult<std::optional<ResumoCaixa>> &r) {
            // A good answer may hold no summary, which leads to the closed page; a failed read
            // clears the summary and sets m_erro, which leads to the error page.
            if (r.ok()) {
                m_resumo = *r.value;
            } else {
                qWarning().noquote() << "Falha ao carregar caixa:" << r.error;
                m_erro = QStringLiteral("Erro ao carregar caixa.");
                m_resumo.reset();
            }
            m_carregando = false;
            mostrarEstado(focoDepois);
        });
}

// The first match wins: loading hides an error, an error hides a shift, and with none of the three
// the register counts as closed.
void TelaCaixa::mostrarEstado(const QString &focoDepois)
{
    QWidget *pagina = m_carregando           ? m_paginaCarregando
                      : !m_erro.isEmpty()    ? m_paginaErro
                      : m_resumo.has_value() ? static_cast<QWidget *>(m_dashboard)
                                             : m_paginaFechado;
    m_erroTexto->setText(m_erro);
    if (m_resumo && !m_carregando)
        m_dashboard->mostrar(*m_resumo);
    m_corpo->setCurrentWidget(pagina);

    const bool aberto = m_resumo.has_value();
    // A missing summary alone does not mean closed: it is also missing during the first load and
    // after an error. A failed read, for example, gives aberto false but m_erro set, so podeAbrir
    // is false and F2 stays off.
    const bool podeAbrir = !aberto && !m_carregando && m_erro.isEmpty();
    m_fechar->setVisible(aberto);
    m_abrir->setVisible(podeAbrir);
    m_acaoFechar->setEnabled(aberto);
    m_acaoAbrir->setEnabled(podeAbrir);
    if (m_carregando)
        return;

    // The cursor goes where the person types next.
    QWidget *foco = !focoDepois.isEmpty() ? findChild<QWidget *>(focoDepois) : nullptr;
    // isVisible() is false for a widget on a page that is not raised, so a name that no longer
    // fits falls back to the page's default: the top-up amount on the dashboard, the open button
    // on the closed page, nothing on the error page.
    if (!foco || !foco->isVisible())
        foco = pagina == m_dashboard       ? static_cast<QWidget *>(m_dashboard->reforco()->campoValor())
               : pagina == m_paginaFechado ? static_cast<QWidget *>(m_abrirAgora)
                                           : nullptr;
    // While the constructor runs the screen itself is not visible yet, so no focus is taken then.
    if (foco && isVisible())
        foco->setFocus(Qt::OtherFocusReason);
}

// Reached from two buttons and F2, so it repeats the test behind podeAbrir. The form gets its
// answer through `done`: an empty text means success, any other text is the failure.
void TelaCaixa::abrirCaixa()
{
    if (m_resumo || m_carregando || !m_erro.isEmpty())
        return;
    // The form is given the window rather than this screen, so its answer can come after the
    // screen has gone; the QPointer is null then.
    const QPointer<TelaCaixa> self(this);
    FormAberturaCaixa::abrir(window(), [self](const PedidoAbertura &pedido, FormPanel::Done done) {
        if (!self)
            return;
        runAsync(
            self.data(),
            [id = self->m_caixaId, pedido, nome = self->nomeUsuario()] {
                // The id was copied as an optional, so its absence is dealt with inside the job:
                // the throw comes back as a failed result and reaches the form through done.
                if (!id)
                    throw RuleError(QStringLiteral("Nenhum caixa cadastrado. Verifique o banco de dados."));
                return CaixaService().abrirCaixa(*id, pedido.valor, pedido.observacao, nome);
            },
            [self, done](const AsyncResult<qint64> &r) {
                if (!r.ok()) {
                    // Rule errors are expected answers for the person at the till and stay out of
                    // the log; other failures are logged. Closing, movements and reversals make
                    // the same split.
                    if (!r.ruleError)
                        qWarning().noquote() << "Falha ao abrir caixa:" << r.error;
                    done(r.messageOr(QStringLiteral("Não foi possível abrir o caixa.")));
                    return;
                }
                done({});
                if (self)
                    self->carregarResumo();
            });
    });
}

void TelaCaixa::fecharCaixa()
{
    if (!m_resumo || m_carregando)
        return;
    const QPointer<TelaCaixa> self(this);
    // Taken now because the reload after the closing replaces m_resumo, and oferecerResumo() still
    // needs the id of the shift just closed.
    const qint64 aberturaId = m_resumo->abertura.id;
    FormFechamentoCaixa::abrir(window(), m_resumo->saldo_atual, contagemCega(m_ctx.preferences),
                               [self, aberturaId](const FechamentoContado &fechamento, FormPanel::Done done) {
                                   if (!self)
                                       return;
                                   runAsync(
                                       self.data(),
                                       [id = self->m_caixaId.value_or(0), fechamento, nome = self->nomeUsuario()] {
                                           CaixaService().fecharCaixa(id, fechamento.contado, nome, fechamento.motivo);
                                       },
                                       [self, done, aberturaId](const AsyncResult<std::monostate> &r) {
                                           if (!r.ok()) {
                                               if (!r.ruleError)
                                                   qWarning().noquote() << "Falha ao fechar caixa:" << r.error;
                                               done(r.messageOr(QStringLiteral("Não foi possível fechar o caixa.")));
                                               return;
                                           }
                                           done({});
                                           if (!self)
                                               return;
                                           self->carregarResumo();
                                           self->oferecerResumo(aberturaId);
                                       });
                               });
}

// Asks first and prints only on yes. The summary is read again by its opening id inside the job,
// so the printout does not depend on m_resumo, which the reload is replacing.
void TelaCaixa::oferecerResumo(qint64 aberturaId)
{
    // With no printer there is nothing to offer: the summary stays in the history.
    if (m_ctx.printerConfig.value().printerName.isEmpty())
        return;
    const QPointer<TelaCaixa> self(this);
    m_ctx.dialogs()->showConfirm(
        QStringLiteral("Caixa fechado. Imprimir o resumo do caixa?"), QStringLiteral("Resumo do caixa"),
        [self, aberturaId](bool imprimir) {
            if (!self || !imprimir)
                return;
            // The store and printer settings are copied into the job here, so a later change in
            // the context does not reach a printout already requested. An opening id that finds no
            // session prints nothing and raises no alert.
            runAsyncOn(
                self->m_ctx.longJobs(), self.data(),
                [aberturaId, loja = self->m_ctx.lojaConfig.value(), impressora = self->m_ctx.printerConfig.value()] {
                    const std::optional<ResumoSessao> sessao = CaixaService().getSessao(aberturaId);
                    if (sessao)
                        printResumoSessao(*sessao, false, loja, impressora);
                },
                [self](const AsyncResult<std::monostate> &r) {
                    if (r.ok() || !self)
                        return;
                    if (!r.ruleError)
                        qWarning().noquote() << "Falha ao imprimir o resumo do caixa:" << r.error;
                    self->m_ctx.dialogs()->showAlert(
                        r.messageOr(QStringLiteral("Não foi possível imprimir o resumo do caixa.")),
                        QStringLiteral("Impressão"));
                });
        });
}

// Gives both panels the same callback, with `sangria` choosing the service call, the texts and the
// balance test. The callback owes its panel a call of done on every path, refusal and failure
// included: the button stays busy until then.
void TelaCaixa::ligarPaineis()
{
    struct Ligacao {
        PainelMovimentoManual *painel;
        bool sangria;
    };
    for (const Ligacao &l : {Ligacao{m_dashboard->reforco(), false}, Ligacao{m_dashboard->sangria(), true}}) {
        const QString foco = l.painel->campoValor()->objectName();
        const bool sangria = l.sangria;
        l.painel->setRegistrar([this, foco, sangria](const PedidoMovimento &pedido, FormPanel::Done done) {
            if (!m_caixaId || !m_resumo) {
                done(QStringLiteral("Caixa fechado."));
                return;
            }
            // Holds the act itself so that it can run now or after the confirmation. It captures
            // by value because the confirmation may be answered after this callback has returned.
            const auto registrar = [this, foco, sangria, pedido, done](bool acimaDoSaldo) {
                executarAtoControlado(
                    m_ctx, this,
                    [id = m_caixaId.value_or(0), pedido, sangria, acimaDoSaldo](const Solicitante &quem) {
                        const CaixaService servico;
                        return sangria
                                   ? servico.registrarSangria(id, pedido.valor, pedido.observacao, quem, acimaDoSaldo)
                                   : servico.registrarReforco(id, pedido.valor, pedido.observacao, quem);
                    },
                    [this, done, foco, sangria](const AsyncResult<qint64> &r) {
                        if (r.ok()) {
                            // done({}) clears the fields and frees the button, then the reload
                            // returns the cursor to this panel's amount for the next entry. The
                            // drawer comes last: the movement is stored by then, and a failed
                            // pulse does not undo it.
                            done({});
                            carregarResumo(foco);
                            abrirGavetaAposMovimento();
                            return;
                        }
                        if (!r.ruleError)
                            qWarning().noquote()
                                << (sangria ? "Falha ao registrar sangria:" : "Falha ao registrar reforço:") << r.error;
                        const QString mensagem = r.messageOr(sangria ? QStringLiteral("Erro ao registrar sangria.")
                                                                     : QStringLiteral("Erro ao registrar reforço."));
                        // The panel looks only at whether the text is empty and does not display
                        // it, so the alert below carries the message while done keeps the typed
                        // values.
                        done(mensagem);
                        m_ctx.dialogs()->showAlert(mensagem,
                                                   sangria ? QStringLiteral("Sangria") : QStringLiteral("Reforço"));
                    });
            };
            // A withdrawal above what the drawer should hold is most often a typo (an extra
            // zero): it goes through only when confirmed, and then by an administrator.
            if (sangria && pedido.valor > m_resumo->saldo_atual) {
                // With a balance of 30000 cents, a request of 50000 gets here and one of exactly
                // 30000 does not. The balance is the one last loaded.
                const QString motivo = CaixaService::mensagemAcimaDoSaldo(pedido.valor, m_resumo->saldo_atual);
                m_ctx.dialogs()->showConfirm(
                    motivo + QStringLiteral("\n\nSó um administrador pode confirmá-la. Confirmar mesmo assim?"),
                    QStringLiteral("Sangria acima do saldo"), [registrar, done, motivo](bool confirmada) {
                        // Declining answers the panel with the reason, which frees the button and
                        // keeps the amount for correction.
                        if (confirmada)
                            registrar(true);
                        else
                            done(motivo);
                    });
                return;
            }
            registrar(false);
        });
    }
}

void TelaCaixa::estornar(const MovimentoCaixa &movimento)
{
    if (!m_caixaId)
        return;
    // The question words the direction, so the amount is shown without a sign: -5000 and 5000 both
    // give 5000.
    const Cents valor = movimento.valor < 0 ? -movimento.valor : movimento.valor;
    // The id fills %1 first; the three texts then go in through a single arg call, so a percent
    // sign in one of them is not taken for a place marker.
    const QString pergunta =
        QStringLiteral("Estornar o movimento #%1 (%2 %3)? O movimento oposto é registrado com a nota "
                       "“%4”; nada é apagado.")
            .arg(movimento.id)
            .arg(movimento.tipo == TipoMovimento::sangria ? QStringLiteral("sangria de") : QStringLiteral("reforço de"),
                 formatMoeda(valor), CaixaService::notaDeEstorno(movimento.id));
    // The id is copied because `movimento` is a reference that need not live until the question is
    // answered.
    m_ctx.dialogs()->showConfirm(pergunta, QStringLiteral("Estornar movimento"), [this, id = movimento.id](bool sim) {
        if (!sim || !m_caixaId)
            return;
        executarAtoControlado(
            m_ctx, this,
            [caixaId = *m_caixaId, id](const Solicitante &quem) {
                return CaixaService().estornarMovimento(caixaId, id, quem);
            },
            [this](const AsyncResult<qint64> &r) {
                if (!r.ok()) {
                    if (!r.ruleError)
                        qWarning().noquote() << "Falha ao estornar movimento:" << r.error;
                    m_ctx.dialogs()->showAlert(r.messageOr(QStringLiteral("Não foi possível estornar o movimento.")),
                                               QStringLiteral("Estorno"));
                    return;
                }
                carregarResumo();
            });
    });
}

// A failure here goes to the log and not to an alert, since the movement is already registered.
void TelaCaixa::abrirGavetaAposMovimento()
{
    const PrinterConfig config = m_ctx.printerConfig.value();
    if (!abreGavetaAposMovimento(config))
        return;
    runAsyncOn(
        m_ctx.longJobs(), this, [config] { abrirGaveta(config); },
        [](const AsyncResult<std::monostate> &r) {
            if (!r.ok())
                qWarning().noquote() << "Falha ao abrir a gaveta:" << r.error;
        });
}

// Unlike the pulse after a movement, this one does not consult abreGavetaAposMovimento and reports
// a failure in an alert, because the person asked for the drawer itself.
void TelaCaixa::abrirGavetaManual()
{
    const std::optional<Usuario> &usuario = m_ctx.usuarioAtual.value();
    if (m_abrirGaveta->isBusy() || !usuario || !usuario->is_admin)
        return;
    // Set before the job starts and cleared first thing in the answer, so the button is usable
    // again after a failure too; meanwhile a second click returns at the test above.
    m_abrirGaveta->setBusy(true);
    runAsyncOn(
        m_ctx.longJobs(), this, [config = m_ctx.printerConfig.value()] { abrirGaveta(config); },
        [this](const AsyncResult<std::monostate> &r) {
            m_abrirGaveta->setBusy(false);
            if (r.ok())
                return;
            if (!r.ruleError)
                qWarning().noquote() << "Falha ao abrir a gaveta:" << r.error;
            m_ctx.dialogs()->showAlert(r.messageOr(QStringLiteral("Não foi possível abrir a gaveta.")),
                                       QStringLiteral("Gaveta"));
        });
}

} // namespace pdv::ui
