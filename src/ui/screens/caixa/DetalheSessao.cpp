/*
 * Shows one cash session in a modal panel and lets it be printed as a summary or in full. The
 * constructor lays out the session's figures at once from the ResumoSessao, while the movement
 * table stays hidden behind a loading text until mostrarMovimentos delivers the rows. Printing is
 * delegated to the function given to abrir, which gets the chosen form and a callback to run when
 * it is done. Between the two, m_imprimindo blocks a second print and keeps cancel from closing
 * the panel.
 */
#include "ui/screens/caixa/DetalheSessao.h"

#include "core/text/DateText.h"
#include "core/text/MoneyText.h"
#include "ui/screens/caixa/HistoricoCaixaModel.h"
#include "ui/screens/caixa/MovimentosModel.h"
#include "ui/screens/caixa/TextosCaixa.h"
#include "ui/widgets/BusyButton.h"
#include "ui/widgets/Card.h"

#include <QtCore/QPointer>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

namespace {

// Puts the title in grid row linha and the value in the row below, so each figure takes two rows
// and a second line of figures has to start at row 2. The value label is returned for callers that
// style it further.
QLabel *figura(QGridLayout *grade, int linha, int coluna, const QString &titulo, const QString &valor,
               const QString &nome, QWidget *parent)
{
    auto *rotulo = new QLabel(titulo, parent);
    rotulo->setProperty("role", QStringLiteral("muted"));
    auto *texto = new QLabel(valor, parent);
    texto->setObjectName(nome);
    texto->setProperty("role", QStringLiteral("cardTitle"));
    texto->setAccessibleDescription(titulo); // read after the figure itself
    grade->addWidget(rotulo, linha, coluna);
    grade->addWidget(texto, linha + 1, coluna);
    return texto;
}

} // namespace

// Returns the open panel with its movements still pending; the caller keeps the pointer to pass
// them to mostrarMovimentos later.
DetalheSessao *DetalheSessao::abrir(QWidget *janela, const ResumoSessao &sessao, Imprimir impressao)
{
    auto *painel = new DetalheSessao(janela, sessao, std::move(impressao));
    painel->open(painel->m_resumo);
    return painel;
}

// Reads the session only while building: each figure is copied into label text, and later changes
// to the session do not reach the panel.
DetalheSessao::DetalheSessao(QWidget *janela, const ResumoSessao &sessao, Imprimir impressao)
    : ModalPanel(QStringLiteral("Sessão #%1").arg(sessao.abertura.id), janela), m_imprimir(std::move(impressao))
{
    setObjectName(QStringLiteral("detalheSessao"));
    const AberturaCaixa &a = sessao.abertura;
    // Decides between the two period texts: opening and closing times with the duration, or "Em
    // aberto" with the duration so far.
    const bool fechado = a.status == StatusAbertura::fechado;

    auto *titulo = new QLabel(formatDateTime(parseDbTimestamp(a.data_abertura)), this);
    titulo->setObjectName(QStringLiteral("detalheTitulo"));
    titulo->setProperty("role", QStringLiteral("title"));
    auto *periodo = new QLabel(
        fechado ? QStringLiteral("Fechado em %1 · %2")
                      .arg(formatDateTime(parseDbTimestamp(a.data_fechamento.value_or(QString()))), duracaoSessao(a))
                : QStringLiteral("Em aberto · %1").arg(duracaoSessao(a)),
        this);
    periodo->setObjectName(QStringLiteral("detalhePeriodo"));
    periodo->setProperty("role", QStringLiteral("muted"));
    body()->addWidget(titulo);
    body()->addWidget(periodo);
    // Gathers whichever names are known, treating an empty name like a missing one. The separator
    // belongs to the second entry, so both together read "Aberto por A · Fechado por B". With
    // neither, no label is made and no blank line is left.
    QStringList nomes;
    if (a.aberto_por && !a.aberto_por->isEmpty())
        nomes << QStringLiteral("Aberto por ") + *a.aberto_por;
    if (a.fechado_por && !a.fechado_por->isEmpty())
        nomes << QStringLiteral("· Fechado por ") + *a.fechado_por;
    if (!nomes.isEmpty()) {
        auto *pessoas = new QLabel(nomes.join(QLatin1Char(' ')), this);
        pessoas->setObjectName(QStringLiteral("detalhePessoas"));
        pessoas->setProperty("role", QStringLiteral("muted"));
        body()->addWidget(pessoas);
    }

    auto *grade = new QGridLayout;
    figura(grade, 0, 0, QStringLiteral("Valor de abertura"), formatMoeda(a.valor_abertura),
           QStringLiteral("detalheAbertura"), this);
    // Kept in a variable because the net figure here and the reconciliation text under the grid
    // must come from the same breakdown.
    const ComposicaoFaturamento faturamento = sessao.faturamento();
    figura(grade, 0, 1, QStringLiteral("Faturamento"), formatMoeda(faturamento.liquido()),
           QStringLiteral("detalheFaturamento"), this);
    figura(grade, 0, 2, QStringLiteral("Vendas em dinheiro"), formatMoeda(sessao.total_vendas_dinheiro),
           QStringLiteral("detalheVendasDinheiro"), this);
    figura(grade, 0, 3, QStringLiteral("Reforços / Sangrias"),
           QStringLiteral("+%1 / -%2").arg(formatMoeda(sessao.total_reforcos), formatMoeda(sessao.total_sangrias)),
           QStringLiteral("detalheReforcosSangrias"), this);
    // Returns and store credits, on a second line once the shift has any.
    if (sessao.total_devolucoes_dinheiro > 0 || sessao.vales_emitidos > 0 ||
        sessao.pagamentos_por_forma.vale_troca > 0) {
        // Starts at grid row 2 because the figures above fill rows 0 and 1 with their titles and
        // values. All three appear together even if only one amount is above zero.
        figura(grade, 2, 0, QStringLiteral("Devoluções em dinheiro"),
               QStringLiteral("-") + formatMoeda(sessao.total_devolucoes_dinheiro),
               QStringLiteral("detalheDevolucoesDinheiro"), this);
        figura(grade, 2, 1, QStringLiteral("Vales emitidos"), formatMoeda(sessao.vales_emitidos),
               QStringLiteral("detalheValesEmitidos"), this);
        // Store credits received are read from the payments by method, as credit handed in by a
        // customer counts as a form of payment.
        figura(grade, 2, 2, QStringLiteral("Vales recebidos"), formatMoeda(sessao.pagamentos_por_forma.vale_troca),
               QStringLiteral("detalheValesRecebidos"), this);
    }
    body()->addLayout(grade);
    auto *conciliacao = new QLabel(textoFaturamento(faturamento), this);
    conciliacao->setObjectName(QStringLiteral("detalheConciliacao"));
    conciliacao->setProperty("role", QStringLiteral("muted"));
    conciliacao->setWordWrap(true);
    body()->addWidget(conciliacao);

    auto *conferencia = new Card({}, this);
    auto *gradeConf = new QGridLayout;
    figura(gradeConf, 0, 0, QStringLiteral("Esperado"), formatMoeda(sessao.saldo_esperado),
           QStringLiteral("detalheEsperado"), conferencia);
    // The dash means that no count was recorded. A drawer counted at zero does have a value and is
    // shown as a formatted amount, so the two cases stay distinct.
    figura(gradeConf, 0, 1, QStringLiteral("Contado"),
           a.valor_fechamento ? formatMoeda(*a.valor_fechamento) : QStringLiteral("—"),
           QStringLiteral("detalheContado"), conferencia);
    // The label is kept, unlike the other two, because its colour depends on the difference.
    QLabel *diferenca = figura(gradeConf, 0, 2, QStringLiteral("Diferença"), textoDiferenca(sessao.diferenca),
                               QStringLiteral("detalheDiferenca"), conferencia);
    // An empty colour means that the difference needs no emphasis; the label then keeps the style
    // of its role, and no rule without a value is set.
    if (!corDiferenca(sessao.diferenca).isEmpty())
        diferenca->setStyleSheet(QStringLiteral("color: %1;").arg(corDiferenca(sessao.diferenca)));
    conferencia->body()->addLayout(gradeConf);
    if (a.motivo_diferenca && !a.motivo_diferenca->isEmpty()) {
        auto *motivo = new QLabel(QStringLiteral("Motivo da diferença: ") + *a.motivo_diferenca, conferencia);
        motivo->setObjectName(QStringLiteral("detalheMotivoDiferenca"));
        motivo->setWordWrap(true);
        conferencia->body()->addWidget(motivo);
    }
    body()->addWidget(conferencia);

    if (a.observacao && !a.observacao->isEmpty()) {
        auto *obs = new Card(QStringLiteral("Observação da abertura"), this);
        auto *texto = new QLabel(*a.observacao, obs);
        texto->setObjectName(QStringLiteral("detalheObservacao"));
        texto->setWordWrap(true);
        obs->body()->addWidget(texto);
        body()->addWidget(obs);
    }

    auto *secao = new QLabel(QStringLiteral("Movimentações do turno"), this);
    secao->setProperty("role", QStringLiteral("cardTitle"));
    // Loading text shown while the table is hidden; mostrarMovimentos later leaves exactly one of
    // the two visible.
    m_situacao = new QLabel(QStringLiteral("Carregando…"), this);
    m_situacao->setObjectName(QStringLiteral("detalheSituacao"));
    m_situacao->setProperty("role", QStringLiteral("muted"));
    m_modelo = new MovimentosModel(this);
    m_tabela = new QTableView(this);
    m_tabela->setObjectName(QStringLiteral("detalheMovimentos"));
    m_tabela->setModel(m_modelo);
    // Hiding the header only removes it from view. It still governs the column widths, so the
    // stretch set below takes effect.
    m_tabela->horizontalHeader()->hide();
    m_tabela->verticalHeader()->hide();
    m_tabela->setShowGrid(false);
    m_tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabela->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tabela->horizontalHeader()->setSectionResizeMode(MovimentosModel::Descricao, QHeaderView::Stretch);
    m_tabela->setColumnHidden(MovimentosModel::Acoes, true); // a closed shift's history is read only
    m_tabela->setMinimumHeight(160);
    m_tabela->hide();
    body()->addWidget(secao);
    body()->addWidget(m_situacao);
    body()->addWidget(m_tabela, 1);

    m_resumo = new BusyButton(QStringLiteral("Imprimir resumo"), QStringLiteral("Imprimindo…"), this);
    m_resumo->setObjectName(QStringLiteral("detalheImprimirResumo"));
    m_completo = new BusyButton(QStringLiteral("Imprimir completo"), QStringLiteral("Imprimindo…"), this);
    m_completo->setObjectName(QStringLiteral("detalheImprimirCompleto"));
    m_completo->setProperty("variant", QStringLiteral("primary"));
    // The flag passed on chooses the form: false prints the summary, true the complete report.
    connect(m_resumo, &QPushButton::clicked, this, [this] { imprimir(false); });
    connect(m_completo, &QPushButton::clicked, this, [this] { imprimir(true); });
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(m_resumo);
    botoes->addWidget(m_completo);
    body()->addLayout(botoes);
    box()->setMinimumWidth(720);
}

// Replaces the loading state with the rows, or with the empty message when there are none. A
// missing list is handled as an empty one. Visibility follows the model's row count, so the text
// and the table cannot both show.
void DetalheSessao::mostrarMovimentos(std::optional<std::vector<MovimentoCaixa>> movimentos)
{
    m_modelo->setRows(movimentos.value_or(std::vector<MovimentoCaixa>{}));
    const bool vazio = m_modelo->rowCount() == 0;
    m_situacao->setText(vazio ? QStringLiteral("Nenhum movimento registrado nesta sessão.") : QString());
    m_situacao->setVisible(vazio);
    m_tabela->setVisible(!vazio);
    // The widths depend on the rows just set; the description column takes the rest by its stretch
    // mode.
    m_tabela->resizeColumnToContents(MovimentosModel::Hora);
    m_tabela->resizeColumnToContents(MovimentosModel::Tipo);
}

// Ignored during a print, so the panel stays open until the callback has cleared m_imprimindo.
void DetalheSessao::cancel()
{
    if (!m_imprimindo)
        close();
}

// Runs one print at a time: a call during another print, or without a print function, does
// nothing. The pressed button turns busy and the other is disabled until the print function
// reports back.
void DetalheSessao::imprimir(bool completo)
{
    if (m_imprimindo || !m_imprimir)
        return;
    // Set before the print function is called, because that function may run the callback at once.
    // Set afterwards, the flag would stay true and block both closing and printing.
    m_imprimindo = true;
    (completo ? m_completo : m_resumo)->setBusy(true);
    (completo ? m_resumo : m_completo)->setEnabled(false);
    // The callback may come after the panel has been destroyed. QPointer turns null in that case,
    // and the callback returns without touching the dead object; a captured this could not tell.
    const QPointer<DetalheSessao> self(this);
    m_imprimir(completo, [self] {
        if (!self)
            return;
        // From here cancel can close the panel again and another print may start. The callback
        // carries no result, so the same steps follow whatever the outcome of the print.
        self->m_imprimindo = false;
        self->m_resumo->setBusy(false);
        self->m_completo->setBusy(false);
    });
}

} // namespace pdv::ui
