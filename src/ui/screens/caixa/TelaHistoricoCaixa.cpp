/*
 * Shows the shifts of a period with their totals, and opens, prints or exports them. iniciar()
 * finds the register once; from then on a change of period runs carregar(), which puts the answer
 * into the model, and mostrar() derives the page, the cards and the empty notice from the model,
 * the loading flag and the error text. The detail panel and printing work on a copy of a row, so a
 * reload does not alter what they were given. The export does not use the model: it queries again.
 */
#include "ui/screens/caixa/TelaHistoricoCaixa.h"

#include "core/services/CaixaService.h"
#include "core/services/ConteudoExportacoes.h"
#include "core/services/Impressao.h"
#include "core/text/DateText.h"
#include "core/text/MoneyText.h"
#include "ui/common/ExportarCsv.h"
#include "ui/common/RunAsync.h"
#include "ui/frame/AppContext.h"
#include "ui/frame/Frame.h"
#include "ui/screens/caixa/DetalheSessao.h"
#include "ui/screens/caixa/HistoricoCaixaModel.h"
#include "ui/screens/caixa/TextosCaixa.h"
#include "ui/widgets/BotoesLinhaDelegate.h"
#include "ui/widgets/BusyButton.h"
#include "ui/widgets/CabecalhoTela.h"
#include "ui/widgets/CampoPeriodo.h"
#include "ui/widgets/Card.h"
#include "ui/widgets/CartaoIndicador.h"
#include "ui/widgets/DialogHost.h"
#include "ui/widgets/Rotulo.h"
#include "ui/widgets/Spinner.h"
#include "ui/widgets/TabelaComAviso.h"

#include <QtCore/QDebug>
#include <QtCore/QPointer>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace pdv::ui {

namespace {

} // namespace

TelaHistoricoCaixa::TelaHistoricoCaixa(AppContext &ctx, QWidget *parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("telaHistoricoCaixa"));
    Frame::scrollsOnItsOwn(this);

    auto *voltar = new QPushButton(QStringLiteral("Voltar ao caixa"), this);
    voltar->setObjectName(QStringLiteral("historicoVoltar"));
    voltar->setProperty("variant", QStringLiteral("ghost"));
    connect(voltar, &QPushButton::clicked, this, [this] { m_ctx.router.navigate(QStringLiteral("/caixa")); });
    auto *cabecalho = new CabecalhoTela(QStringLiteral("Auditoria de Caixa"), QStringLiteral("Histórico de Caixa"),
                                        QStringLiteral("Aberturas, fechamentos e conferência por turno"), this);
    // The period starts 30 days before today: on 31 March it starts on 1 March.
    m_periodo = new CampoPeriodo(QStringLiteral("historico"), QDate::currentDate().addDays(-30), cabecalho);
    m_exportar = new BusyButton(QStringLiteral("Exportar"), QStringLiteral("Exportando…"), this);
    m_exportar->setObjectName(QStringLiteral("historicoExportar"));
    m_exportar->setToolTip(QStringLiteral("Exportar todo o histórico para CSV"));
    cabecalho->adicionar(m_periodo);
    cabecalho->adicionar(m_exportar);

    m_corpo = new QStackedWidget(this);
    m_paginaCarregando = new QWidget(m_corpo);
    m_paginaCarregando->setObjectName(QStringLiteral("historicoCarregando"));
    auto *carregando = new QHBoxLayout(m_paginaCarregando);
    carregando->addStretch(1);
    carregando->addWidget(new Spinner(m_paginaCarregando));
    carregando->addWidget(new QLabel(QStringLiteral("Carregando histórico..."), m_paginaCarregando));
    carregando->addStretch(1);

    auto *erro = new Card(QStringLiteral("Não foi possível carregar"), m_corpo);
    erro->setObjectName(QStringLiteral("historicoFalha"));
    m_erroTexto = rotulo({}, QStringLiteral("error"), erro);
    m_erroTexto->setObjectName(QStringLiteral("historicoErro"));
    erro->body()->addWidget(m_erroTexto);
    erro->body()->addStretch(1);
    m_paginaErro = erro;

    m_paginaLista = new QWidget(m_corpo);
    m_paginaLista->setObjectName(QStringLiteral("historicoLista"));
    m_qtd =
        new CartaoIndicador(QStringLiteral("cartaoSessoes"), QStringLiteral("Sessões no período"), {}, m_paginaLista);
    m_faturamento = new CartaoIndicador(QStringLiteral("cartaoFaturamento"), QStringLiteral("Faturamento"),
                                        QStringLiteral("Vendas menos vales recebidos e devoluções"), m_paginaLista);
    m_sangrias = new CartaoIndicador(QStringLiteral("cartaoSangrias"), QStringLiteral("Sangrias"),
                                     QStringLiteral("Retiradas no período"), m_paginaLista);
    m_divergencias =
        new CartaoIndicador(QStringLiteral("cartaoDivergencias"), QStringLiteral("Divergências"), {}, m_paginaLista);
    auto *cartoes = new QHBoxLayout;
    for (CartaoIndicador *c : {m_qtd, m_faturamento, m_sangrias, m_divergencias})
        cartoes->addWidget(c, 1);

    m_modelo = new HistoricoCaixaModel(this);
    m_tabela = new TabelaComAviso(m_paginaLista);
    m_tabela->setObjectName(QStringLiteral("historicoSessoes"));
    // The model goes in before the column settings below: the header has no sections to configure
    // until it knows the columns.
    m_tabela->setModel(m_modelo);
    // Three lines per shift.
    m_tabela->verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).lineSpacing() * 3 + 12);
    m_tabela->setWordWrap(true);
    // The figures take what they need; the two stretching columns share the rest.
    m_tabela->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_tabela->horizontalHeader()->setMinimumSectionSize(40);
    // The call without a column sets all of them, so these exceptions have to come after it. Fixed
    // keeps Detalhes at the 110 pixels given below.
    m_tabela->horizontalHeader()->setSectionResizeMode(HistoricoCaixaModel::Detalhes, QHeaderView::Fixed);
    m_tabela->horizontalHeader()->setSectionResizeMode(HistoricoCaixaModel::Abertura, QHeaderView::Stretch);
    m_tabela->horizontalHeader()->setSectionResizeMode(HistoricoCaixaModel::Fechamento, QHeaderView::Stretch);
    m_tabela->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_tabela->setColumnWidth(HistoricoCaixaModel::Detalhes, 110);
    auto *detalhes = new BotoesLinhaDelegate(m_tabela);
    m_tabela->setItemDelegateForColumn(HistoricoCaixaModel::Detalhes, detalhes);
    detalhes->servirTeclado(m_tabela, HistoricoCaixaModel::Detalhes);
    // The cell carries the opening id in Qt::UserRole, and detalhar() looks the shift up by that
    // id, not by its position.
    connect(detalhes, &BotoesLinhaDelegate::clicado, this,
            [this](const QModelIndex &index, int) { detalhar(index.data(Qt::UserRole).toLongLong()); });
    // Enter on a row opens its detail, as the button does.
    connect(m_tabela, &QTableView::activated, this,
            [this](const QModelIndex &index) { detalhar(index.data(Qt::UserRole).toLongLong()); });

    auto *vazio = new Card(QStringLiteral("Nenhuma sessão no período"), m_paginaLista);
    vazio->setObjectName(QStringLiteral("historicoVazio"));
    vazio->body()->addWidget(rotulo(QStringLiteral("Ajuste as datas do filtro para ver aberturas anteriores."),
                                    QStringLiteral("muted"), vazio));
    m_vazio = vazio;
    auto *lista = new QVBoxLayout(m_paginaLista);
    lista->setContentsMargins(0, 0, 0, 0);
    lista->addLayout(cartoes);
    lista->addWidget(m_tabela, 1);
    lista->addWidget(m_vazio);
    // While the table is visible its stretch of 1 takes the spare height; with the table hidden,
    // this spacer can take it and leave the card near the top.
    lista->addStretch(0);

    for (QWidget *pagina : {m_paginaCarregando, m_paginaErro, m_paginaLista})
        m_corpo->addWidget(pagina);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(voltar, 0, Qt::AlignLeft);
    layout->addWidget(cabecalho);
    layout->addSpacing(8);
    layout->addWidget(m_corpo, 1);

    connect(m_exportar, &QPushButton::clicked, this, &TelaHistoricoCaixa::exportar);
    // Dates changed before iniciar() has found the register are not lost: carregar() returns at
    // once then, and the first load reads the fields as they stand.
    connect(m_periodo, &CampoPeriodo::mudou, this, &TelaHistoricoCaixa::carregar);
    mostrar();
    iniciar();
}

// Takes the first register returned. With one found, carregar() takes over the loading flag and
// the page; the failed and empty cases fall through to end the loading and show the error here.
void TelaHistoricoCaixa::iniciar()
{
    m_carregando = true;
    runAsync(
        this, [] { return CaixaService().getCaixas(); },
        [this](const AsyncResult<std::vector<Caixa>> &r) {
            if (!r.ok()) {
                qWarning().noquote() << "Falha ao inicializar histórico:" << r.error;
                m_erro = QStringLiteral("Erro ao inicializar.");
            } else if (r.value->empty()) {
                m_erro = QStringLiteral("Nenhum caixa cadastrado.");
            } else {
                m_caixaId = r.value->front().id;
                carregar();
                return;
            }
            m_carregando = false;
            mostrar();
        });
}

void TelaHistoricoCaixa::carregar()
{
    if (!m_caixaId)
        return;
    // Raised before the period is checked, so a bad period also outdates a query still running.
    // Example: query 4 is out, the dates change and query 5 starts; answer 4 finds m_pedido at 5
    // and is dropped, whichever of the two arrives first.
    const int pedido = ++m_pedido;
    const std::optional<IntervaloUtc> intervalo = dateRangeToUtc(dateKey(m_periodo->de()), dateKey(m_periodo->ate()));
    if (!intervalo) {
        // No query runs for a period that does not convert; the error page stays until the dates
        // change again.
        m_erro = QStringLiteral("Período inválido.");
        m_carregando = false;
        mostrar();
        return;
    }
    m_carregando = true;
    m_erro.clear();
    mostrar();
    runAsync(
        this,
        [id = *m_caixaId, intervalo = *intervalo] {
            return CaixaService().getHistorico(id, intervalo.inicio, intervalo.fim);
        },
        [this, pedido](const AsyncResult<std::vector<ResumoSessao>> &r) {
            // An outdated answer leaves m_carregando alone as well: the flag now belongs to the
            // newer request, whose own answer will clear it.
            if (pedido != m_pedido)
                return;
            if (r.ok()) {
                m_modelo->setRows(*r.value);
            } else {
                qWarning().noquote() << "Falha ao carregar histórico:" << r.error;
                // Emptied so that the rows of an earlier period do not stay behind in the model.
                m_modelo->setRows({});
                m_erro = r.messageOr(QStringLiteral("Erro ao carregar histórico."));
            }
            m_carregando = false;
            mostrar();
        });
}

// Loading wins over an error, and an error over the list. In both cases the cards and the table
// keep their old values, out of sight on the list page, and are filled again when the list is
// shown.
void TelaHistoricoCaixa::mostrar()
{
    m_erroTexto->setText(m_erro);
    m_corpo->setCurrentWidget(m_carregando ? m_paginaCarregando : !m_erro.isEmpty() ? m_paginaErro : m_paginaLista);
    if (m_carregando || !m_erro.isEmpty())
        return;

    Cents faturamento = 0;
    Cents sangrias = 0;
    Cents liquido = 0;
    int divergencias = 0;
    for (const ResumoSessao &s : m_modelo->rows()) {
        faturamento += s.faturamento().liquido();
        sangrias += s.total_sangrias;
        // A shift without a difference, or with zero, does not count. Differences of -500, 200 and
        // 0 give divergencias 2 and liquido -300: the count ignores the sign, while in the sum
        // opposite signs offset each other.
        if (s.diferenca && *s.diferenca != 0) {
            ++divergencias;
            liquido += *s.diferenca;
        }
    }
    m_qtd->setValor(QString::number(m_modelo->rowCount()));
    m_faturamento->setValor(formatMoeda(faturamento));
    m_sangrias->setValor(formatMoeda(sangrias));
    m_divergencias->setValor(QString::number(divergencias));
    m_divergencias->setTom(divergencias > 0 ? QStringLiteral("warning") : QString());
    m_divergencias->setLegenda(liquido != 0 ? QStringLiteral("Líquido: ") + textoDiferenca(liquido)
                                            : QStringLiteral("Fechamentos conferem"));
    m_divergencias->setCorLegenda(corDiferenca(liquido));
    const bool vazio = m_modelo->rowCount() == 0;
    m_tabela->setVisible(!vazio);
    m_vazio->setVisible(vazio);
    // The first list shown takes the cursor: arrows pick a shift, Enter opens it.
    if (!m_focoInicial && !vazio) {
        // Marked even when the person is editing a date, so a later reload does not pull the
        // cursor away. An empty list does not use up the chance.
        m_focoInicial = true;
        if (!m_periodo->editando())
            m_tabela->setFocus(Qt::OtherFocusReason);
    }
}

// Opens the panel at once with the summary already in the model and fills in the movements when
// their query ends. An id that is no longer among the rows opens nothing.
void TelaHistoricoCaixa::detalhar(qint64 aberturaId)
{
    const auto &rows = m_modelo->rows();
    const auto it = std::find_if(rows.begin(), rows.end(),
                                 [aberturaId](const ResumoSessao &s) { return s.abertura.id == aberturaId; });
    if (it == rows.end())
        return;
    // A copy, since setRows can replace the rows while the panel is open and a print request from
    // it comes later.
    const ResumoSessao sessao = *it;
    const QPointer<TelaHistoricoCaixa> self(this);
    const QPointer<DetalheSessao> painel =
        DetalheSessao::abrir(window(), sessao, [self, sessao](bool completo, std::function<void()> pronto) {
            if (self)
                self->imprimir(sessao, completo, std::move(pronto));
        });
    runAsync(
        this, [aberturaId] { return CaixaService().getMovimentos(aberturaId); },
        [painel](const AsyncResult<std::vector<MovimentoCaixa>> &r) {
            if (!r.ok())
                qWarning().noquote() << "Falha ao carregar movimentos:" << r.error;
            // The panel can be closed before the answer comes, hence the test. After a failure it
            // is still called, with r.value as it is, so that the end of the query reaches it.
            if (painel)
                painel->mostrarMovimentos(r.value);
        });
}

// Prints in a job that holds copies of the shift and the settings. `pronto` must hold a function:
// it is called without a test, after success and failure alike, which is how the caller learns
// that the printing has ended.
void TelaHistoricoCaixa::imprimir(const ResumoSessao &s, bool completo, std::function<void()> pronto)
{
    runAsyncOn(
        m_ctx.longJobs(), this,
        [s, completo, loja = m_ctx.lojaConfig.value(), impressora = m_ctx.printerConfig.value()] {
            printResumoSessao(s, completo, loja, impressora);
        },
        [this, pronto](const AsyncResult<std::monostate> &r) {
            if (!r.ok()) {
                if (!r.ruleError)
                    qWarning().noquote() << "Falha ao imprimir relatório de caixa:" << r.error;
                m_ctx.dialogs()->showAlert(
                    r.messageOr(QStringLiteral("Não foi possível imprimir o relatório de caixa.")),
                    QStringLiteral("Impressão"));
            }
            pronto();
        });
}

QDateEdit *TelaHistoricoCaixa::campoDe() const
{
    return m_periodo->campoDe();
}

QDateEdit *TelaHistoricoCaixa::campoAte() const
{
    return m_periodo->campoAte();
}

void TelaHistoricoCaixa::exportar()
{
    if (!m_caixaId)
        return;
    // The whole history, whatever the period shown.
    exportarCsv(m_ctx.longJobs(), this, m_ctx.dialogs(), m_exportar,
                [id = *m_caixaId] { return exportacaoHistoricoCaixa(CaixaService().getHistorico(id)); });
}

} // namespace pdv::ui
