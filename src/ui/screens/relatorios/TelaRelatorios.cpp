#include "ui/screens/relatorios/TelaRelatorios.h"

#include "core/repositories/ProdutoRepository.h"
#include "core/repositories/VendaRepository.h"
#include "core/services/CsvExportacoes.h"
#include "core/services/Impressao.h"
#include "core/services/LoadCupomData.h"
#include "core/services/VendaService.h"
#include "core/text/DateText.h"
#include "core/text/MoneyText.h"
#include "ui/common/ExportarCsv.h"
#include "ui/common/RunAsync.h"
#include "ui/frame/AppContext.h"
#include "ui/frame/DialogHost.h"
#include "ui/frame/Frame.h"
#include "ui/screens/relatorios/FormCancelarVenda.h"
#include "ui/screens/relatorios/VendasPeriodoModel.h"
#include "ui/widgets/AcoesDobraveis.h"
#include "ui/widgets/AcoesLinhaDelegate.h"
#include "ui/widgets/BusyButton.h"
#include "ui/widgets/Card.h"
#include "ui/widgets/CartaoIndicador.h"

#include <QtCore/QDebug>
#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace pdv::ui {

namespace {

struct Periodo {
    std::vector<Venda> vendas;
    TotaisPorForma formas;
    qint64 estoqueBaixo = 0;
};

QLabel *rotulo(const QString &texto, const QString &papel, QWidget *parent)
{
    auto *label = new QLabel(texto, parent);
    label->setProperty("role", papel);
    return label;
}

QDateEdit *campoData(const QString &nome, const QString &rotuloAcessivel, QWidget *parent)
{
    auto *campo = new QDateEdit(QDate::currentDate(), parent);
    campo->setObjectName(nome);
    campo->setAccessibleName(rotuloAcessivel);
    campo->setCalendarPopup(true);
    campo->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return campo;
}

} // namespace

TelaRelatorios::TelaRelatorios(AppContext &ctx, QWidget *parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("telaRelatorios"));
    Frame::scrollsOnItsOwn(this);

    // Header: titles, period, export.
    auto *titulos = new QVBoxLayout;
    titulos->addWidget(rotulo(QStringLiteral("Relatórios e Insights"), QStringLiteral("title"), this));
    titulos->addWidget(rotulo(QStringLiteral("Acompanhe o desempenho da sua loja"), QStringLiteral("muted"), this));
    m_de = campoData(QStringLiteral("relatoriosDe"), QStringLiteral("De"), this);
    m_ate = campoData(QStringLiteral("relatoriosAte"), QStringLiteral("Até"), this);
    m_de->setMaximumDate(QDate::currentDate());
    m_ate->setMaximumDate(QDate::currentDate());
    m_ate->setMinimumDate(m_de->date());
    m_exportar = new BusyButton(QStringLiteral("Exportar"), QStringLiteral("Exportando…"), this);
    m_exportar->setObjectName(QStringLiteral("relatoriosExportar"));
    m_exportar->setToolTip(QStringLiteral("Exportar as vendas do período para CSV"));
    auto *cabecalho = new QHBoxLayout;
    cabecalho->addLayout(titulos, 1);
    auto *rotuloDe = rotulo(QStringLiteral("De"), QStringLiteral("muted"), this);
    rotuloDe->setBuddy(m_de);
    auto *rotuloAte = rotulo(QStringLiteral("Até"), QStringLiteral("muted"), this);
    rotuloAte->setBuddy(m_ate);
    for (QWidget *w :
         {static_cast<QWidget *>(rotuloDe), static_cast<QWidget *>(m_de), static_cast<QWidget *>(rotuloAte),
          static_cast<QWidget *>(m_ate), static_cast<QWidget *>(m_exportar)})
        cabecalho->addWidget(w);

    // Cards.
    m_faturamento =
        new CartaoIndicador(QStringLiteral("cartaoFaturamento"), QStringLiteral("Faturamento do período"), {}, this);
    m_qtdVendas = new CartaoIndicador(QStringLiteral("cartaoVendas"), QStringLiteral("Vendas Realizadas"), {}, this);
    auto *estoque = new QPushButton(this);
    estoque->setObjectName(QStringLiteral("cartaoEstoqueBaixo"));
    estoque->setProperty("card", true);
    estoque->setToolTip(QStringLiteral("Ver produtos com estoque baixo"));
    estoque->setAccessibleName(QStringLiteral("Estoque Baixo"));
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
    const char16_t *const nomes[] = {u"Dinheiro", u"Débito", u"Crédito", u"PIX"};
    const char16_t *const ids[] = {u"formaDinheiro", u"formaDebito", u"formaCredito", u"formaPix"};
    for (int i = 0; i < 4; ++i) {
        gradeFormas->addWidget(rotulo(QString::fromUtf16(nomes[i]), QStringLiteral("muted"), formas), 0, i);
        m_formas[i] = rotulo({}, QStringLiteral("cardTitle"), formas);
        m_formas[i]->setObjectName(QString::fromUtf16(ids[i]));
        m_formas[i]->setAccessibleName(QString::fromUtf16(nomes[i]));
        gradeFormas->addWidget(m_formas[i], 1, i);
    }
    formas->body()->addLayout(gradeFormas);

    // Sales.
    auto *quadro = new Card(QStringLiteral("Últimas Vendas"), this);
    m_modelo = new VendasPeriodoModel(this);
    m_tabela = new QTableView(quadro);
    m_tabela->setObjectName(QStringLiteral("relatoriosVendas"));
    m_tabela->setModel(m_modelo);
    m_tabela->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tabela->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabela->verticalHeader()->hide();
    m_tabela->verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + 16);
    m_tabela->setShowGrid(false);
    m_tabela->setWordWrap(false);
    m_tabela->horizontalHeader()->setSectionResizeMode(VendasPeriodoModel::Cliente, QHeaderView::Stretch);
    m_tabela->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto *acoes = new AcoesLinhaDelegate(m_tabela);
    acompanharColunaAcoes(m_tabela, VendasPeriodoModel::Acoes, 200);
    m_tabela->setItemDelegateForColumn(VendasPeriodoModel::Acoes, acoes);
    connect(acoes, &AcoesLinhaDelegate::acionado, this, [this](const QModelIndex &index, int botao) {
        const qint64 id = index.data(Qt::UserRole).toLongLong();
        if (botao == VendasPeriodoModel::Reimprimir)
            reimprimir(id);
        else
            cancelar(id);
    });
    m_situacao = rotulo({}, QStringLiteral("muted"), quadro);
    m_situacao->setObjectName(QStringLiteral("relatoriosSituacao"));
    m_situacao->setAlignment(Qt::AlignCenter);
    quadro->body()->addWidget(m_tabela, 1);
    quadro->body()->addWidget(m_situacao);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(cabecalho);
    layout->addLayout(cartoes);
    layout->addWidget(formas);
    layout->addWidget(quadro, 1);

    // Keys on the selected sale.
    const auto acao = [this](const QString &nome, const QString &texto, const QKeySequence &tecla,
                             std::function<void()> fazer) {
        auto *a = new QAction(texto, this);
        a->setObjectName(nome);
        a->setShortcut(tecla);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(a, &QAction::triggered, this, std::move(fazer));
        addAction(a);
    };
    acao(QStringLiteral("acao-relatorios-reimprimir"), QStringLiteral("Reimprimir comprovante"),
         QKeySequence(Qt::CTRL | Qt::Key_P), [this] {
             if (const auto v = vendaSelecionada())
                 reimprimir(v->id);
         });
    acao(QStringLiteral("acao-relatorios-cancelar"), QStringLiteral("Cancelar venda"), QKeySequence(Qt::Key_Delete),
         [this] {
             if (const auto v = vendaSelecionada())
                 cancelar(v->id);
         });
    acao(QStringLiteral("acao-relatorios-exportar"), QStringLiteral("Exportar"), QKeySequence(Qt::CTRL | Qt::Key_E),
         [this] {
             if (m_exportar->isEnabled())
                 exportar();
         });

    connect(m_exportar, &QPushButton::clicked, this, &TelaRelatorios::exportar);
    connect(m_de, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        m_ate->setMinimumDate(d);
        carregar();
    });
    connect(m_ate, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        m_de->setMaximumDate(d);
        carregar();
    });
    carregar();
}

void TelaRelatorios::carregar()
{
    const std::optional<IntervaloUtc> intervalo = dateRangeToUtc(dateKey(m_de->date()), dateKey(m_ate->date()));
    if (!intervalo)
        return;
    m_carregando = true;
    const int pedido = ++m_pedido;
    mostrarSituacao();
    runAsync(
        this,
        [intervalo = *intervalo] {
            const VendaRepository vendas;
            Periodo p;
            p.vendas = vendas.getVendasPorPeriodo(intervalo.inicio, intervalo.fim);
            for (const TotalPorFormaPagamento &t : vendas.getTotaisPorFormaPagamento(intervalo.inicio, intervalo.fim)) {
                if (t.forma_pagamento == QLatin1String("dinheiro"))
                    p.formas.dinheiro += t.total;
                else if (t.forma_pagamento == QLatin1String("cartao_debito"))
                    p.formas.cartao_debito += t.total;
                else if (t.forma_pagamento == QLatin1String("cartao_credito"))
                    p.formas.cartao_credito += t.total;
                else if (t.forma_pagamento == QLatin1String("pix"))
                    p.formas.pix += t.total;
            }
            p.estoqueBaixo = ProdutoRepository().countEstoqueBaixo();
            return p;
        },
        [this, pedido](const AsyncResult<Periodo> &r) {
            if (pedido != m_pedido)
                return;
            if (!r.ok()) {
                // The loading row and the figures already shown stay.
                qWarning().noquote() << "Falha ao carregar relatórios:" << r.error;
                return;
            }
            const Periodo &p = *r.value;
            Cents faturamento = 0;
            qint64 concluidas = 0;
            for (const Venda &v : p.vendas) {
                if (v.status == StatusVenda::concluida) {
                    faturamento += v.total_final;
                    ++concluidas;
                }
            }
            m_faturamento->setValor(formatMoeda(faturamento));
            m_qtdVendas->setValor(QString::number(concluidas));
            m_estoqueBaixo->setText(QStringLiteral("%1 %2")
                                        .arg(p.estoqueBaixo)
                                        .arg(p.estoqueBaixo == 1 ? QStringLiteral("item") : QStringLiteral("itens")));
            const Cents valores[] = {p.formas.dinheiro, p.formas.cartao_debito, p.formas.cartao_credito, p.formas.pix};
            for (int i = 0; i < 4; ++i)
                m_formas[i]->setText(formatMoeda(valores[i]));
            m_modelo->setRows(p.vendas);
            m_carregando = false;
            mostrarSituacao();
            // The first time, the cursor goes to the list, where the next key picks a sale.
            if (!m_focoInicial) {
                m_focoInicial = true;
                if (!m_de->hasFocus() && !m_ate->hasFocus())
                    m_tabela->setFocus(Qt::OtherFocusReason);
            }
        });
}

void TelaRelatorios::mostrarSituacao()
{
    if (m_carregando) {
        m_modelo->setRows({});
        m_situacao->setText(QStringLiteral("Carregando..."));
    } else {
        m_situacao->setText(m_modelo->rowCount() == 0 ? QStringLiteral("Nenhuma venda no período") : QString());
    }
    m_situacao->setVisible(!m_situacao->text().isEmpty());
    if (m_faturamento->valor().isEmpty()) {
        m_faturamento->setValor(formatMoeda(0));
        m_qtdVendas->setValor(QStringLiteral("0"));
        m_estoqueBaixo->setText(QStringLiteral("0 itens"));
        for (QLabel *forma : m_formas)
            forma->setText(formatMoeda(0));
    }
}

std::optional<Venda> TelaRelatorios::vendaSelecionada() const
{
    const QModelIndex atual = m_tabela->currentIndex();
    const Venda *v = atual.isValid() ? m_modelo->venda(atual.row()) : nullptr;
    if (!v)
        return std::nullopt;
    return *v;
}

void TelaRelatorios::reimprimir(qint64 vendaId)
{
    const auto it = std::find_if(m_modelo->rows().begin(), m_modelo->rows().end(),
                                 [vendaId](const Venda &v) { return v.id == vendaId; });
    if (m_reimprimindo || it == m_modelo->rows().end() || it->status != StatusVenda::concluida)
        return;
    m_reimprimindo = vendaId;
    m_modelo->setReimprimindo(vendaId);
    runAsyncOn(
        m_ctx.longJobs(), this,
        [vendaId, loja = m_ctx.lojaConfig.value(), impressora = m_ctx.printerConfig.value()] {
            printCupom(loadCupomData(vendaId, loja), ViaCupom::Nenhuma, impressora);
        },
        [this](const AsyncResult<std::monostate> &r) {
            m_reimprimindo.reset();
            m_modelo->setReimprimindo(std::nullopt);
            if (!r.ok()) {
                if (!r.ruleError)
                    qWarning().noquote() << "Falha ao reimprimir comprovante:" << r.error;
                m_ctx.dialogs()->showAlert(r.messageOr(QStringLiteral("Não foi possível reimprimir o comprovante.")),
                                           QStringLiteral("Reimpressão"));
            }
        });
}

void TelaRelatorios::cancelar(qint64 vendaId)
{
    const auto it = std::find_if(m_modelo->rows().begin(), m_modelo->rows().end(),
                                 [vendaId](const Venda &v) { return v.id == vendaId; });
    if (it == m_modelo->rows().end() || it->status != StatusVenda::concluida)
        return;
    const QPointer<TelaRelatorios> self(this);
    FormCancelarVenda::abrir(window(), *it, [self, vendaId](const QString &motivo, FormPanel::Done done) {
        if (!self)
            return;
        runAsync(
            self.data(), [vendaId, motivo] { VendaService().cancelarVenda(vendaId, motivo); },
            [self, vendaId, done](const AsyncResult<std::monostate> &r) {
                if (!r.ok()) {
                    qWarning().noquote() << "Falha ao cancelar venda:" << r.error;
                    done(r.messageOr(QStringLiteral("Não foi possível cancelar a venda.")));
                    return;
                }
                done({});
                if (!self)
                    return;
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
    const TabelaCsv tabela = csvVendas(m_modelo->rows());
    m_exportar->setBusy(true);
    const QPointer<BusyButton> botao(m_exportar);
    exportarCsv(this, m_ctx.dialogs(), nomeBaseVendas(dateKey(m_de->date()), dateKey(m_ate->date())), tabela.cabecalho,
                tabela.linhas, [botao] {
                    if (botao)
                        botao->setBusy(false);
                });
}

} // namespace pdv::ui
