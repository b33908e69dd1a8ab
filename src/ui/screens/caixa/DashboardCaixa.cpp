/*
 * Builds the screen of a running shift once, in the constructor, and afterwards only rewrites its
 * figures and rows from the ResumoCaixa passed to mostrar. The totals arrive ready in that
 * summary; the number of cash sales is counted here from its movements. The same movement list
 * fills the table model, and a click on a row's button goes back through that model to find the
 * movement and leaves as estornarPedido. Reversing it is left to whoever receives the signal, and
 * the new state shows on the next call of mostrar.
 */
#include "ui/screens/caixa/DashboardCaixa.h"

#include "core/text/MoneyText.h"
#include "ui/screens/caixa/MovimentosModel.h"
#include "ui/widgets/BotoesLinhaDelegate.h"
#include "ui/screens/caixa/PainelMovimentoManual.h"
#include "ui/widgets/Badge.h"
#include "ui/widgets/Card.h"
#include "ui/widgets/CartaoIndicador.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace pdv::ui {

DashboardCaixa::DashboardCaixa(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("caixaDashboard"));
    m_saldo = new CartaoIndicador(QStringLiteral("cartaoSaldo"), QStringLiteral("Saldo em Caixa"),
                                  QStringLiteral("Saldo atualizado"), this);
    m_vendas =
        new CartaoIndicador(QStringLiteral("cartaoVendasDinheiro"), QStringLiteral("Vendas em dinheiro"), {}, this);
    m_reforcos = new CartaoIndicador(QStringLiteral("cartaoReforcos"), QStringLiteral("Reforços"),
                                     QStringLiteral("Entradas manuais"), this);
    m_sangrias = new CartaoIndicador(QStringLiteral("cartaoSangrias"), QStringLiteral("Sangrias"),
                                     QStringLiteral("Saídas manuais"), this);
    m_devolucoes = new CartaoIndicador(QStringLiteral("cartaoDevolucoes"), QStringLiteral("Devoluções em dinheiro"),
                                       {}, this);
    // Starts hidden so that no empty card shows before the first summary; mostrar decides on each
    // call whether it appears.
    m_devolucoes->hide();
    auto *cartoes = new QHBoxLayout;
    // Equal stretch gives the visible cards the same share of the width. A hidden widget takes no
    // room in a box layout, so four cards fill the row until the fifth is shown.
    for (CartaoIndicador *c : {m_saldo, m_vendas, m_reforcos, m_sangrias, m_devolucoes})
        cartoes->addWidget(c, 1);

    auto *quadro = new Card({}, this);
    auto *titulo = new QLabel(QStringLiteral("Movimentações do turno"), quadro);
    titulo->setProperty("role", QStringLiteral("cardTitle"));
    m_contagem = new Badge(QStringLiteral("0 movimentos"), QStringLiteral("neutral"), quadro);
    m_contagem->setObjectName(QStringLiteral("caixaMovimentosContagem"));
    auto *cabecalho = new QHBoxLayout;
    cabecalho->addWidget(titulo);
    cabecalho->addWidget(m_contagem);
    cabecalho->addStretch(1);
    m_modelo = new MovimentosModel(this);
    m_tabela = new QTableView(quadro);
    m_tabela->setObjectName(QStringLiteral("caixaMovimentos"));
    m_tabela->setModel(m_modelo);
    m_tabela->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabela->verticalHeader()->hide();
    m_tabela->setShowGrid(false);
    m_tabela->setWordWrap(false);
    // Needs the model attached first, because the header has no sections before that. The
    // description takes whatever width the other columns leave.
    m_tabela->horizontalHeader()->setSectionResizeMode(MovimentosModel::Descricao, QHeaderView::Stretch);
    m_tabela->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto *acoes = new BotoesLinhaDelegate(m_tabela);
    m_tabela->setItemDelegateForColumn(MovimentosModel::Acoes, acoes);
    acoes->servirTeclado(m_tabela, MovimentosModel::Acoes);
    // The row is looked up in the model's current rows, and a row number past their end is ignored
    // instead of read out of bounds.
    connect(acoes, &BotoesLinhaDelegate::clicado, this, [this](const QModelIndex &index) {
        if (index.row() < int(m_modelo->rows().size()))
            emit estornarPedido(m_modelo->rows()[size_t(index.row())]);
    });
    quadro->body()->addLayout(cabecalho);
    quadro->body()->addWidget(m_tabela, 1);

    // Both panels are the same class, told apart by their key and texts. Nothing is connected to
    // them here; the owner reaches them through reforco() and sangria().
    m_reforco =
        new PainelMovimentoManual(QStringLiteral("reforco"), QStringLiteral("Reforço"),
                                  QStringLiteral("Entrada de valor"), QStringLiteral("Registrar reforço"), this);
    m_sangria =
        new PainelMovimentoManual(QStringLiteral("sangria"), QStringLiteral("Sangria"),
                                  QStringLiteral("Retirada de valor"), QStringLiteral("Registrar sangria"), this);
    auto *paineis = new QVBoxLayout;
    paineis->addWidget(m_reforco);
    paineis->addWidget(m_sangria);
    // Takes the spare height, so the two panels stay together at the top beside a tall table.
    paineis->addStretch(1);

    auto *meio = new QHBoxLayout;
    meio->addWidget(quadro, 3);
    meio->addLayout(paineis, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(cartoes);
    layout->addLayout(meio, 1);
}

void DashboardCaixa::mostrar(const ResumoCaixa &resumo)
{
    m_saldo->setValor(formatMoeda(resumo.saldo_atual));
    m_vendas->setValor(formatMoeda(resumo.total_vendas));
    // Counts only movements of type venda: three sales and one top-up give "3 entradas em
    // espécie", while the badge above the table counts all four.
    const auto entradas = std::count_if(resumo.movimentos.begin(), resumo.movimentos.end(),
                                        [](const MovimentoCaixa &m) { return m.tipo == TipoMovimento::venda; });
    m_vendas->setLegenda(QStringLiteral("%1 entradas em espécie").arg(entradas));
    m_reforcos->setValor(formatMoeda(resumo.total_reforcos));
    m_sangrias->setValor(formatMoeda(resumo.total_sangrias));
    // Returns and store credits only once the shift has some.
    m_devolucoes->setValor(formatMoeda(resumo.total_devolucoes));
    // Both amounts go into one arg call, which fills %1 and %2 in a single pass.
    m_devolucoes->setLegenda(QStringLiteral("Vales: %1 emitidos · %2 recebidos")
                                 .arg(formatMoeda(resumo.vales_emitidos), formatMoeda(resumo.vales_resgatados)));
    // One amount above zero is enough to show the card, so a shift with only an issued store
    // credit has it too. With all three at zero it is hidden again.
    m_devolucoes->setVisible(resumo.total_devolucoes > 0 || resumo.vales_emitidos > 0 || resumo.vales_resgatados > 0);
    m_contagem->setText(QStringLiteral("%1 movimentos").arg(resumo.movimentos.size()));
    m_modelo->setRows(resumo.movimentos);
    // Comes after setRows, since the widths are measured from the new contents, and is repeated on
    // each call because these columns do not resize by themselves.
    m_tabela->resizeColumnToContents(MovimentosModel::Hora);
    m_tabela->resizeColumnToContents(MovimentosModel::Tipo);
    m_tabela->resizeColumnToContents(MovimentosModel::Acoes);
}

} // namespace pdv::ui
