/*
 * Builds the sales report screen and keeps its figures, sales list and returns list tied to one
 * period. A change of period runs carregar(), which reads everything in one background job and
 * fills cards and models from that single result, while mostrarSituacao() handles the loading and
 * empty texts. Row buttons and shortcuts share the same methods, which find the row again by id in
 * the loaded model and ignore requests its state doesn't allow. Reprints are held to one at a time
 * per list, and a cancelled sale triggers a new load. Export and the keys follow the tab shown.
 */
#include "ui/screens/relatorios/TelaRelatorios.h"

#include "core/Failure.h"
#include "core/services/ConteudoExportacoes.h"
#include "core/services/Impressao.h"
#include "core/services/LoadCupomData.h"
#include "core/services/RelatorioPeriodo.h"
#include "core/services/VendaService.h"
#include "core/text/DateText.h"
#include "core/text/MoneyText.h"
#include "ui/common/ExportarCsv.h"
#include "ui/common/RunAsync.h"
#include "ui/frame/AppContext.h"
#include "ui/frame/AtoControlado.h"
#include "ui/frame/Frame.h"
#include "ui/screens/relatorios/DevolucoesPeriodoModel.h"
#include "ui/screens/relatorios/FormCancelarVenda.h"
#include "ui/screens/relatorios/PainelAutorizacoes.h"
#include "ui/screens/relatorios/VendasPeriodoModel.h"
#include "ui/widgets/AcoesDobraveis.h"
#include "ui/widgets/Atalho.h"
#include "ui/widgets/BotoesLinhaDelegate.h"
#include "ui/widgets/BusyButton.h"
#include "ui/widgets/CabecalhoTela.h"
#include "ui/widgets/CampoPeriodo.h"
#include "ui/widgets/Card.h"
#include "ui/widgets/CartaoIndicador.h"
#include "ui/widgets/DialogHost.h"
#include "ui/widgets/TabelaComAviso.h"

#include <QtCore/QDebug>
#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace pdv::ui {

namespace {

QLabel *rotulo(const QString &texto, const QString &papel, QWidget *parent)
{
    auto *label = new QLabel(texto, parent);
    label->setProperty("role", papel);
    return label;
}

} // namespace

TelaRelatorios::TelaRelatorios(AppContext &ctx, QWidget *parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("telaRelatorios"));
    Frame::scrollsOnItsOwn(this);

    // Header: titles, period, export.
    auto *cabecalho = new CabecalhoTela(QStringLiteral("Vendas"), QStringLiteral("Relatórios e Insights"),
                                        QStringLiteral("Acompanhe o desempenho da sua loja"), this);
    m_periodo = new CampoPeriodo(QStringLiteral("relatorios"), QDate::currentDate(), cabecalho);
    m_exportar = new BusyButton(QStringLiteral("Exportar"), QStringLiteral("Exportando…"), this);
    m_exportar->setObjectName(QStringLiteral("relatoriosExportar"));
    auto *autorizacoes = new QPushButton(QStringLiteral("Autorizações"), this);
    autorizacoes->setObjectName(QStringLiteral("relatoriosAutorizacoes"));
    autorizacoes->setToolTip(QStringLiteral("Autorizações de administrador e recusas no período"));
    // The dates are read at the click; the panel then keeps them, even if the period is changed
    // here later.
    connect(autorizacoes, &QPushButton::clicked, this,
            [this] { PainelAutorizacoes::abrir(m_ctx, window(), m_periodo->de(), m_periodo->ate()); });
    cabecalho->adicionar(m_periodo);
    cabecalho->adicionar(autorizacoes);
    cabecalho->adicionar(m_exportar);

    // Cards.
    // The revenue by the one rule (ComposicaoFaturamento); the methods' card shows the way to it.
    m_faturamento =
        new CartaoIndicador(QStringLiteral("cartaoFaturamento"), QStringLiteral("Faturamento do período"), {}, this);
    m_qtdVendas = new CartaoIndicador(QStringLiteral("cartaoVendas"), QStringLiteral("Vendas Realizadas"), {}, this);
    auto *estoque = new QPushButton(this);
    estoque->setObjectName(QStringLiteral("cartaoEstoqueBaixo"));
    estoque->setProperty("card", true);
    estoque->setToolTip(QStringLiteral("Ver produtos com estoque baixo"));
    estoque->setAccessibleName(QStringLiteral("Estoque Baixo"));
    // A push button computes its size hint from its own text and icon, not from a layout placed
    // inside it. Without a borrowed height this card would come out lower than its neighbours.
    estoque->setMinimumHeight(m_faturamento->sizeHint().height());
    auto *estoqueLayout = new QVBoxLayout(estoque);
    estoqueLayout->addWidget(rotulo(QStringLiteral("Estoque Baixo"), QStringLiteral("muted"), estoque));
    m_estoqueBaixo = rotulo({}, QStringLiteral("title"), estoque);
    m_estoqueBaixo->setObjectName(QStringLiteral("cartaoEstoqueBaixoValor"));
    estoqueLayout->addWidget(m_estoqueBaixo);
    estoqueLayout->addStretch(1);
    connect(estoque, &QPushButton::clicked, this,
            [this] { m_ctx.router.navigate(QStringLiteral("/produtos?estoque=baixo")); });
    auto *cartoes = new QHBoxLayout;
    cartoes->addWidget(m_faturamento, 1);
    cartoes->addWidget(m_qtdVendas, 1);
    cartoes->addWidget(estoque, 1);

    // Payment figures.
    auto *formas = new Card(QStringLiteral("Vendas por forma de pagamento"), this);
    auto *gradeFormas = new QGridLayout;
    // The store credits redeemed too, so that the methods add up to the sales; the line
    // under them takes that total to the revenue.
    const char16_t *const nomes[] = {u"Dinheiro", u"Débito", u"Crédito", u"PIX", u"Vale-troca"};
    // Names, ids and the amounts in mostrarFaturamento() share one order, and the loops run over
    // the size of m_formas. A new payment method therefore needs an entry at the same position in
    // all three arrays and a larger m_formas.
    const char16_t *const ids[] = {u"formaDinheiro", u"formaDebito", u"formaCredito", u"formaPix", u"formaVale"};
    for (int i = 0; i < int(std::size(m_formas)); ++i) {
        gradeFormas->addWidget(rotulo(QString::fromUtf16(nomes[i]), QStringLiteral("muted"), formas), 0, i);
        m_formas[i] = rotulo({}, QStringLiteral("cardTitle"), formas);
        m_formas[i]->setObjectName(QString::fromUtf16(ids[i]));
        m_formas[i]->setAccessibleName(QString::fromUtf16(nomes[i]));
        gradeFormas->addWidget(m_formas[i], 1, i);
    }
    formas->body()->addLayout(gradeFormas);
    m_conciliacao = rotulo({}, QStringLiteral("muted"), formas);
    m_conciliacao->setObjectName(QStringLiteral("formasConciliacao"));
    m_conciliacao->setWordWrap(true);
    formas->body()->addWidget(m_conciliacao);

    // Sales and returns, one list each on a tab.
    auto *quadro = new Card({}, this);
    m_listas = new QTabWidget(quadro);
    m_listas->setObjectName(QStringLiteral("relatoriosListas"));
    m_listas->setDocumentMode(true);
    auto *paginaVendas = new QWidget(m_listas);
    // The screen owns the model through the parent argument; setModel() on a view does not take
    // ownership.
    m_modelo = new VendasPeriodoModel(this);
    m_tabela = new TabelaComAviso(paginaVendas);
    m_tabela->setObjectName(QStringLiteral("relatoriosVendas"));
    m_tabela->setModel(m_modelo);
    m_tabela->horizontalHeader()->setSectionResizeMode(VendasPeriodoModel::Cliente, QHeaderView::Stretch);
    auto *acoes = new BotoesLinhaDelegate(m_tabela);
    acompanharColunaAcoes(m_tabela, VendasPeriodoModel::Acoes, 290);
    m_tabela->setItemDelegateForColumn(VendasPeriodoModel::Acoes, acoes);
    acoes->servirTeclado(m_tabela, VendasPeriodoModel::Acoes);
    // Any button number other than Reimprimir and Devolver ends in cancelar(), so a new button
    // needs its own branch before the last one. The id comes from the row's user role, not from
    // the row number, which could point at another sale after a reload.
    connect(acoes, &BotoesLinhaDelegate::clicado, this, [this](const QModelIndex &index, int botao) {
        const qint64 id = index.data(Qt::UserRole).toLongLong();
        if (botao == VendasPeriodoModel::Reimprimir)
            reimprimir(id);
        else if (botao == VendasPeriodoModel::Devolver)
            m_ctx.router.navigate(QStringLiteral("/devolucao?venda=%1").arg(id));
        else
            cancelar(id);
    });
    m_situacao = rotulo({}, QStringLiteral("muted"), paginaVendas);
    m_situacao->setObjectName(QStringLiteral("relatoriosSituacao"));
    m_situacao->setAlignment(Qt::AlignCenter);
    auto *layoutVendas = new QVBoxLayout(paginaVendas);
    layoutVendas->setContentsMargins(0, 6, 0, 0);
    layoutVendas->addWidget(m_tabela, 1);
    layoutVendas->addWidget(m_situacao);
    m_listas->addTab(paginaVendas, QStringLiteral("Últimas Vendas"));

    auto *paginaDevolucoes = new QWidget(m_listas);
    m_modeloDevolucoes = new DevolucoesPeriodoModel(this);
    m_tabelaDevolucoes = new TabelaComAviso(paginaDevolucoes);
    m_tabelaDevolucoes->setObjectName(QStringLiteral("relatoriosDevolucoes"));
    m_tabelaDevolucoes->setModel(m_modeloDevolucoes);
    m_tabelaDevolucoes->horizontalHeader()->setSectionResizeMode(DevolucoesPeriodoModel::Itens, QHeaderView::Stretch);
    auto *acoesDevolucoes = new BotoesLinhaDelegate(m_tabelaDevolucoes);
    acompanharColunaAcoes(m_tabelaDevolucoes, DevolucoesPeriodoModel::Acoes, 190);
    m_tabelaDevolucoes->setItemDelegateForColumn(DevolucoesPeriodoModel::Acoes, acoesDevolucoes);
    acoesDevolucoes->servirTeclado(m_tabelaDevolucoes, DevolucoesPeriodoModel::Acoes);
    // One method serves both buttons: button 0 gives false and prints the receipt, button 1 gives
    // true and prints the vale.
    connect(acoesDevolucoes, &BotoesLinhaDelegate::clicado, this, [this](const QModelIndex &index, int botao) {
        reimprimirDevolucao(index.data(Qt::UserRole).toLongLong(), botao == DevolucoesPeriodoModel::ReimprimirVale);
    });
    auto *layoutDevolucoes = new QVBoxLayout(paginaDevolucoes);
    layoutDevolucoes->setContentsMargins(0, 6, 0, 0);
    layoutDevolucoes->addWidget(m_tabelaDevolucoes, 1);
    // This has to remain the second tab: mostrandoDevolucoes(), the tab title with the count and
    // the switching shortcut all rely on index 1.
    m_listas->addTab(paginaDevolucoes, QStringLiteral("Devoluções"));
    // Connected after both pages are in, because adding the first tab already changes the current
    // index and would call mostrarLista() half way through construction. The call near the end of
    // the constructor sets the first tooltip instead.
    connect(m_listas, &QTabWidget::currentChanged, this, &TelaRelatorios::mostrarLista);
    quadro->body()->addWidget(m_listas, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(cabecalho);
    layout->addLayout(cartoes);
    layout->addWidget(formas);
    layout->addWidget(quadro, 1);

    // Keys on the selected row of the list shown.
    adicionarAtalho(this, QStringLiteral("acao-relatorios-reimprimir"), QStringLiteral("Reimprimir comprovante"),
                    QKeySequence(Qt::CTRL | Qt::Key_P), [this] {
                        // On the returns tab the key prints the receipt, never the vale, which has
                        // just its button. With no row selected, devolucao() gives nullptr and
                        // nothing happens.
                        if (mostrandoDevolucoes()) {
                            if (const Devolucao *d = m_modeloDevolucoes->devolucao(m_tabelaDevolucoes->linhaAtual()))
                                reimprimirDevolucao(d->id, false);
                        } else if (const auto v = vendaSelecionada()) {
                            reimprimir(v->id);
                        }
                    });
    adicionarAtalho(this, QStringLiteral("acao-relatorios-cancelar"), QStringLiteral("Cancelar venda"),
                    QKeySequence(Qt::Key_Delete), [this] {
                        // The sales table keeps its selection while hidden; without this test
                        // Delete on the returns tab would open the cancellation of a sale the user
                        // can't see.
                        if (mostrandoDevolucoes())
                            return;
                        if (const auto v = vendaSelecionada())
                            cancelar(v->id);
                    });
    adicionarAtalho(this, QStringLiteral("acao-relatorios-listas"), QStringLiteral("Vendas / Devoluções"),
                    QKeySequence(Qt::CTRL | Qt::Key_Tab),
                    [this] { m_listas->setCurrentIndex(mostrandoDevolucoes() ? 0 : 1); });
    adicionarAtalho(this, QStringLiteral("acao-relatorios-exportar"), QStringLiteral("Exportar"),
                    QKeySequence(Qt::CTRL | Qt::Key_E), [this] {
                        // The shortcut doesn't pass through the button, so a disabled button would
                        // not stop it by itself.
                        if (m_exportar->isEnabled())
                            exportar();
                    });

    connect(m_exportar, &QPushButton::clicked, this, &TelaRelatorios::exportar);
    connect(m_periodo, &CampoPeriodo::mudou, this, &TelaRelatorios::carregar);
    // Runs before the first load, while m_focoInicial is still false, so it sets the tooltip and
    // leaves the focus alone.
    mostrarLista();
    carregar();
}

void TelaRelatorios::carregar()
{
    // If the period yields no interval, nothing is requested and the lists and figures stay as
    // they are.
    const std::optional<IntervaloUtc> intervalo = dateRangeToUtc(dateKey(m_periodo->de()), dateKey(m_periodo->ate()));
    if (!intervalo)
        return;
    m_carregando = true;
    // Each load takes the next number, and its answer is used just if that number is still the
    // latest. If the period changes twice in a row, requests 1 and 2 are out; the answer to 1
    // finds m_pedido at 2 and is dropped, whichever arrives first.
    const int pedido = ++m_pedido;
    // Called with m_carregando set, this empties both lists at once, so no button can act on a row
    // of the previous period.
    mostrarSituacao();
    runAsync(
        this, [intervalo = *intervalo] { return lerRelatorioPeriodo(intervalo); },
        [this, pedido](const AsyncResult<RelatorioPeriodo> &r) {
            if (pedido != m_pedido)
                return;
            if (!r.ok()) {
                // The loading row and the figures already shown stay.
                qWarning().noquote() << "Falha ao carregar relatórios:" << r.error;
                return;
            }
            const RelatorioPeriodo &p = *r.value;
            mostrarFaturamento(p.faturamento);
            m_qtdVendas->setValor(QString::number(p.concluidas));
            m_estoqueBaixo->setText(QStringLiteral("%1 %2")
                                        .arg(p.estoqueBaixo)
                                        .arg(p.estoqueBaixo == 1 ? QStringLiteral("item") : QStringLiteral("itens")));
            // A single day needs no date in the rows: from the 10th to the 10th lists the hour,
            // from the 10th to the 12th lists date and hour.
            const bool comData = m_periodo->de() != m_periodo->ate();
            // The date choice goes in before the rows and before the columns are measured;
            // measured the other way round, the time column would get the width of the wrong
            // format.
            m_modelo->setComData(comData);
            m_modeloDevolucoes->setComData(comData);
            m_modelo->setRows(p.vendas);
            m_modeloDevolucoes->setRows(p.devolucoes, p.unidadesDevolvidas);
            // The short columns take their contents' width; what came back gets the rest.
            for (const int coluna :
                 {DevolucoesPeriodoModel::Id, DevolucoesPeriodoModel::Hora, DevolucoesPeriodoModel::Venda,
                  DevolucoesPeriodoModel::Valor, DevolucoesPeriodoModel::Reembolso})
                m_tabelaDevolucoes->resizeColumnToContents(coluna);
            // Must be cleared before mostrarSituacao(), which would otherwise empty the rows just
            // set.
            m_carregando = false;
            mostrarSituacao();
            // The first time, the cursor goes to the list shown, where the next key picks a row.
            if (!m_focoInicial) {
                // Marked even when the focus is not moved, so this happens once; from here on
                // mostrarLista() moves the focus when the tab changes. Someone still editing the
                // period keeps the cursor there.
                m_focoInicial = true;
                if (!m_periodo->editando())
                    (mostrandoDevolucoes() ? m_tabelaDevolucoes : m_tabela)->setFocus(Qt::OtherFocusReason);
            }
        });
}

// Brings the texts around both lists in line with m_carregando and the row counts. It is called
// when a load starts and again once the new rows are in the models, since the empty notices and
// the tab's count are read from them.
void TelaRelatorios::mostrarSituacao()
{
    if (m_carregando) {
        // Clearing the models also takes the count off the returns tab, as the title below is
        // built from the row count.
        m_modelo->setRows({});
        m_modeloDevolucoes->setRows({});
        m_situacao->setText(QStringLiteral("Carregando..."));
        m_tabelaDevolucoes->setAviso(QStringLiteral("Carregando..."));
    } else {
        m_situacao->setText(m_modelo->rowCount() == 0 ? QStringLiteral("Nenhuma venda no período") : QString());
        m_tabelaDevolucoes->setAviso(
            m_modeloDevolucoes->rowCount() == 0 ? QStringLiteral("Nenhuma devolução no período") : QString());
    }
    // Hidden when there is nothing to say, so the label takes no height from the table.
    m_situacao->setVisible(!m_situacao->text().isEmpty());
    const int devolucoes = m_modeloDevolucoes->rowCount();
    // Three returns give "Devoluções (3)"; none gives the bare title.
    m_listas->setTabText(1, devolucoes > 0 ? QStringLiteral("Devoluções (%1)").arg(devolucoes)
                                           : QStringLiteral("Devoluções"));
    // The revenue card has no value until the first call, so zeros fill the cards while the first
    // load runs. Later loads find a value there and leave the previous figures in place until the
    // new ones arrive.
    if (m_faturamento->valor().isEmpty()) {
        mostrarFaturamento({});
        m_qtdVendas->setValor(QStringLiteral("0"));
        m_estoqueBaixo->setText(QStringLiteral("0 itens"));
    }
}

void TelaRelatorios::mostrarFaturamento(const ComposicaoFaturamento &f)
{
    m_faturamento->setValor(formatMoeda(f.liquido()));
    // The second amount is derived as the total of the methods minus the net revenue, so the
    // legend always adds up: methods of 100,00 and a net of 85,00 show 15,00 taken off.
    m_faturamento->setLegenda(QStringLiteral("Vendas %1, menos vales recebidos e devoluções %2")
                                  .arg(formatMoeda(f.totalFormas()), formatMoeda(f.totalFormas() - f.liquido())));
    // Same order as the names and ids given to m_formas in the constructor.
    const Cents valores[] = {f.formas.dinheiro, f.formas.cartao_debito, f.formas.cartao_credito, f.formas.pix,
                             f.formas.vale_troca};
    for (int i = 0; i < int(std::size(m_formas)); ++i)
        m_formas[i]->setText(formatMoeda(valores[i]));
    m_conciliacao->setText(textoFaturamento(f));
}

std::optional<Venda> TelaRelatorios::vendaSelecionada() const
{
    // linhaAtual() may name no row; the model then gives no sale and the caller gets an empty
    // optional. The sale is returned as a copy, which stays valid when a reload replaces the rows.
    const Venda *v = m_modelo->venda(m_tabela->linhaAtual());
    if (!v)
        return std::nullopt;
    return *v;
}

bool TelaRelatorios::mostrandoDevolucoes() const
{
    return m_listas->currentIndex() == 1;
}

void TelaRelatorios::mostrarLista()
{
    // The one export button serves both tabs, so its tooltip has to change with the list that
    // exportar() would take.
    m_exportar->setToolTip(mostrandoDevolucoes() ? QStringLiteral("Exportar as devoluções do período para CSV")
                                                 : QStringLiteral("Exportar as vendas do período para CSV"));
    // The cursor follows to the list shown, where the next key picks a row.
    if (m_focoInicial)
        (mostrandoDevolucoes() ? m_tabelaDevolucoes : m_tabela)->setFocus(Qt::OtherFocusReason);
}

void TelaRelatorios::reimprimir(qint64 vendaId)
{
    const auto it = std::find_if(m_modelo->rows().begin(), m_modelo->rows().end(),
                                 [vendaId](const Venda &v) { return v.id == vendaId; });
    // Three cases end here quietly: another sale's receipt is still printing, the sale is no
    // longer in the loaded list, or it is not a concluded one. The shortcut also comes through
    // here, so the check can't be left to the buttons.
    if (m_reimprimindo || it == m_modelo->rows().end() || it->status != StatusVenda::concluida)
        return;
    // The member blocks a second request, and the model's copy is what shows the row as busy; both
    // are set before the job starts and cleared together when it ends.
    m_reimprimindo = vendaId;
    m_modelo->setReimprimindo(vendaId);
    // Shop and printer settings are copied here, before the job starts, so the job doesn't read
    // the context while it runs and a change of settings can't reach a print half way.
    runAsyncOn(
        m_ctx.longJobs(), this,
        [vendaId, loja = m_ctx.lojaConfig.value(), impressora = m_ctx.printerConfig.value()] {
            printCupom(loadCupomData(vendaId, loja), ViaCupom::Nenhuma, impressora);
        },
        [this](const AsyncResult<std::monostate> &r) {
            // Cleared before the result is looked at, so a failed print also frees the buttons for
            // another try.
            m_reimprimindo.reset();
            m_modelo->setReimprimindo(std::nullopt);
            if (!r.ok()) {
                // A broken rule is an answer meant for the user and goes just to the alert; other
                // failures are also logged with their technical text.
                if (!r.ruleError)
                    qWarning().noquote() << "Falha ao reimprimir comprovante:" << r.error;
                m_ctx.dialogs()->showAlert(r.messageOr(QStringLiteral("Não foi possível reimprimir o comprovante.")),
                                           QStringLiteral("Reimpressão"));
            }
        });
}

void TelaRelatorios::reimprimirDevolucao(qint64 devolucaoId, bool vale)
{
    const auto &rows = m_modeloDevolucoes->rows();
    const auto it =
        std::find_if(rows.begin(), rows.end(), [devolucaoId](const Devolucao &d) { return d.id == devolucaoId; });
    // The guard is separate from the one for sales, so a receipt and a return's papers may be
    // requested side by side, but not two returns. A vale is refused here when the refund took
    // another form.
    if (m_reimprimindoDevolucao || it == rows.end() || (vale && !DevolucoesPeriodoModel::emitiuVale(*it)))
        return;
    m_reimprimindoDevolucao = devolucaoId;
    m_modeloDevolucoes->setReimprimindo(devolucaoId);
    runAsyncOn(
        m_ctx.longJobs(), this,
        [devolucaoId, vale, loja = m_ctx.lojaConfig.value(), impressora = m_ctx.printerConfig.value()] {
            // Read for both papers: the receipt prints it directly, and the vale needs the code it
            // carries to load its own slip.
            const CupomDevolucao cupom = loadCupomDevolucao(devolucaoId, loja);
            if (!vale) {
                // A reprint gives the customer's copy alone, not the shop's.
                printDevolucao(cupom, impressora, {.cliente = true, .loja = false});
                return;
            }
            // The list judges by the form of refund, while the slip needs an actual code. If the
            // stored return has none, the error thrown here travels in the result and its text
            // reaches the alert.
            if (!cupom.codigoVale)
                throw RuleError(QStringLiteral("A devolução #%1 não emitiu vale-troca.").arg(devolucaoId));
            printValeTroca(loadCupomValeTroca(*cupom.codigoVale, loja), impressora);
        },
        [this](const AsyncResult<std::monostate> &r) {
            m_reimprimindoDevolucao.reset();
            m_modeloDevolucoes->setReimprimindo(std::nullopt);
            if (!r.ok()) {
                if (!r.ruleError)
                    qWarning().noquote() << "Falha ao reimprimir devolução:" << r.error;
                m_ctx.dialogs()->showAlert(r.messageOr(QStringLiteral("Não foi possível reimprimir o comprovante.")),
                                           QStringLiteral("Reimpressão"));
            }
        });
}

void TelaRelatorios::cancelar(qint64 vendaId)
{
    const auto it = std::find_if(m_modelo->rows().begin(), m_modelo->rows().end(),
                                 [vendaId](const Venda &v) { return v.id == vendaId; });
    // Only a concluded sale with nothing returned may be cancelled. A click or key that arrives
    // while the list is being reloaded finds no row and is ignored as well.
    if (it == m_modelo->rows().end() || it->status != StatusVenda::concluida || it->devolvida)
        return;
    // The form hangs on the window, not on this screen, so the screen may be gone by the time the
    // user confirms or the cancellation finishes. The pointer turns null then, and it is tested
    // before each use.
    const QPointer<TelaRelatorios> self(this);
    // The form uses the sale just while it is being built, so the reference into the model's rows
    // need not survive a reload; afterwards the id is enough.
    FormCancelarVenda::abrir(window(), *it, [self, vendaId](const QString &motivo, FormPanel::Done done) {
        if (!self)
            return;
        // The act receives from here the Solicitante that the service requires, and it captures
        // the id and the reason by value, with nothing of the screen.
        executarAtoControlado(
            self->m_ctx, self.data(),
            [vendaId, motivo](const Solicitante &quem) { VendaService().cancelarVenda(vendaId, motivo, quem); },
            [self, vendaId, done](const AsyncResult<std::monostate> &r) {
                if (!r.ok()) {
                    if (!r.ruleError)
                        qWarning().noquote() << "Falha ao cancelar venda:" << r.error;
                    // A message passed to done() reports the failure to the form; the empty one
                    // further down reports success.
                    done(r.messageOr(QStringLiteral("Não foi possível cancelar a venda.")));
                    return;
                }
                // The form is answered before the screen is tested, because it is waiting for an
                // answer even if the screen no longer exists.
                done({});
                if (!self)
                    return;
                // The cancellation changes more than the row: revenue, number of sales and low
                // stock may all move, so the whole period is read again.
                self->carregar();
                self->m_ctx.dialogs()->showAlert(
                    QStringLiteral("Venda #%1 cancelada. Estoque e caixa foram estornados.").arg(vendaId),
                    QStringLiteral("Venda cancelada"));
            });
    });
}

void TelaRelatorios::exportar()
{
    // What is loaded, as it is listed: no new query.
    if (mostrandoDevolucoes()) {
        // The rows are copied into the job together with the period's keys, so a reload during the
        // export can't change what is written.
        exportarCsv(m_ctx.longJobs(), this, m_ctx.dialogs(), m_exportar,
                    [devolucoes = m_modeloDevolucoes->rows(), de = dateKey(m_periodo->de()),
                     ate = dateKey(m_periodo->ate())] { return exportacaoDevolucoes(devolucoes, de, ate); });
        return;
    }
    exportarCsv(m_ctx.longJobs(), this, m_ctx.dialogs(), m_exportar,
                [vendas = m_modelo->rows(), de = dateKey(m_periodo->de()), ate = dateKey(m_periodo->ate())] {
                    return exportacaoVendas(vendas, de, ate);
                });
}

} // namespace pdv::ui
