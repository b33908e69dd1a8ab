/*
 * Shows the promotions in a table and lets the user create, edit, switch on or off, and delete
 * them. carregar is the path by which rows reach the model: it runs on opening and again after
 * each switch or deletion, so the table shows stored data and is not patched in place. Switching
 * and deleting go through executarAtoControlado, which supplies the Solicitante that the service
 * takes. Creating and editing leave this screen through the router.
 */
#include "ui/screens/promocoes/TelaPromocoes.h"

#include "core/services/PromocaoService.h"
#include "ui/common/FocarDepois.h"
#include "ui/common/RunAsync.h"
#include "ui/frame/AppContext.h"
#include "ui/frame/AtoControlado.h"
#include "ui/widgets/DialogHost.h"
#include "ui/frame/Frame.h"
#include "ui/screens/promocoes/PromocoesModel.h"
#include "ui/widgets/AcoesDobraveis.h"
#include "ui/widgets/BotoesLinhaDelegate.h"
#include "ui/widgets/CabecalhoTela.h"
#include "ui/widgets/Atalho.h"
#include "ui/widgets/TabelaComAviso.h"

#include <QtCore/QDebug>
#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

namespace {

} // namespace

TelaPromocoes::TelaPromocoes(AppContext &ctx, QWidget *parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("telaPromocoes"));
    Frame::scrollsOnItsOwn(this);

    auto *cabecalho = new CabecalhoTela(QStringLiteral("Ofertas & Descontos"), QStringLiteral("Promoções"),
                                        QStringLiteral("Crie ofertas por produto que entram sozinhas no caixa"), this);
    auto *nova = new QPushButton(QStringLiteral("Nova Promoção"), this);
    nova->setObjectName(QStringLiteral("novaPromocao"));
    nova->setProperty("variant", QStringLiteral("primary"));
    nova->setAutoDefault(false);
    cabecalho->adicionar(nova);
    connect(nova, &QPushButton::clicked, this, [this] { m_ctx.router.navigate(QStringLiteral("/promocoes/nova")); });

    m_model = new PromocoesModel(this);
    m_tabela = new TabelaComAviso(this);
    m_tabela->setObjectName(QStringLiteral("tabelaPromocoes"));
    m_tabela->aviso()->setObjectName(QStringLiteral("promocoesAviso"));
    m_tabela->setModel(m_model);
    m_tabela->setLinhasDuplas();
    m_tabela->horizontalHeader()->setSectionResizeMode(PromocoesModel::Produto, QHeaderView::Stretch);
    m_tabela->setColumnWidth(PromocoesModel::Tipo, 150);
    m_tabela->setColumnWidth(PromocoesModel::Oferta, 220);
    // The order of these labels fixes the button numbers that clicado reports: 0 edits and 1
    // deletes. Change it together with the handler below.
    auto *acoes =
        new BotoesLinhaDelegate({QStringLiteral("Editar promoção"), QStringLiteral("Excluir promoção")}, this);
    acoes->setObjectName(QStringLiteral("acoesPromocao"));
    m_tabela->setItemDelegateForColumn(PromocoesModel::Acoes, acoes);
    acoes->servirTeclado(m_tabela, PromocoesModel::Acoes);
    // The width is asked of the delegate, using the table's own font metrics, so the column
    // follows the size of the buttons instead of a fixed number. The index is empty because no
    // particular row is being measured.
    QStyleOptionViewItem medida;
    medida.fontMetrics = m_tabela->fontMetrics();
    acompanharColunaAcoes(m_tabela, PromocoesModel::Acoes, acoes->sizeHint(medida, {}).width());


    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(12);
    layout->addWidget(cabecalho);
    layout->addWidget(m_tabela, 1);

    // The promotion is copied out of the model, so it stays valid even if a reload replaces the
    // rows while it is being handled.
    connect(acoes, &BotoesLinhaDelegate::clicado, this, [this](const QModelIndex &index, int qual) {
        const Promocao p = m_model->promocao(index.row());
        if (qual == 0)
            editar(p);
        else
            excluir(p);
    });
    // A single click is enough on the status cell; clicks on other columns do nothing here.
    connect(m_tabela, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (index.column() == PromocoesModel::Status)
            alternar(m_model->promocao(index.row()));
    });
    // Status and Acoes are left out because they have their own click handling. Otherwise
    // activating a status cell would open the form as well as switch the promotion.
    connect(m_tabela, &QAbstractItemView::activated, this, [this](const QModelIndex &index) {
        if (index.column() != PromocoesModel::Status && index.column() != PromocoesModel::Acoes)
            editar(m_model->promocao(index.row()));
    });

    adicionarAtalho(this, QStringLiteral("acao-nova-promocao"), QStringLiteral("Nova Promoção"), QKeySequence(Qt::CTRL | Qt::Key_N),
         [this] { m_ctx.router.navigate(QStringLiteral("/promocoes/nova")); });
    // This shortcut and the two below act on the current row and do nothing when there is none.
    adicionarAtalho(this, QStringLiteral("acao-alternar-promocao"), QStringLiteral("Ativar ou desativar"),
         QKeySequence(Qt::CTRL | Qt::Key_T), [this] {
             if (const auto p = selecionada())
                 alternar(*p);
         });
    adicionarAtalho(this, QStringLiteral("acao-editar-promocao"), QStringLiteral("Editar promoção"), QKeySequence(Qt::Key_F2), [this] {
        if (const auto p = selecionada())
            editar(*p);
    });
    adicionarAtalho(this, QStringLiteral("acao-excluir-promocao"), QStringLiteral("Excluir promoção"), QKeySequence(Qt::Key_Delete),
         [this] {
             if (const auto p = selecionada())
                 excluir(*p);
         });

    // Set before the load starts, so the empty table says it is loading until the callback
    // replaces the notice.
    m_tabela->setAviso(QStringLiteral("Carregando…"));
    focarDepois(m_tabela);
    carregar();
}

void TelaPromocoes::carregar()
{
    runAsync(
        this, [] { return PromocaoService().listComProduto(); },
        [this](const AsyncResult<std::vector<Promocao>> &r) {
            // Read before setRows, because the model reset clears the view's current index. With
            // no current row the value is -1, which becomes 0.
            const int linha = std::max(0, m_tabela->currentIndex().row());
            if (!r.ok()) {
                qWarning().noquote() << "Falha ao carregar promoções:" << r.error;
                m_model->setRows({});
            } else {
                m_model->setRows(*r.value);
            }
            if (m_model->rowCount() == 0)
                m_tabela->setAviso(QStringLiteral("Nenhuma promoção cadastrada"),
                                   QStringLiteral("Crie a primeira oferta para um produto do catálogo"));
            else
                m_tabela->setAviso({});
            // Restores the place by row number, limited to the last row. After deleting row 4 of 5
            // rows counted from 0, 4 rows remain and min(4, 3) selects row 3. An empty list is
            // skipped, as it has no row to select.
            if (m_model->rowCount() > 0)
                m_tabela->setCurrentIndex(m_model->index(std::min(linha, m_model->rowCount() - 1), 0));
        });
}

std::optional<Promocao> TelaPromocoes::selecionada() const
{
    // A negative row means nothing is current. The check must come first, because promocao uses
    // at, which throws on an index out of range.
    const int linha = m_tabela->linhaAtual();
    if (linha < 0)
        return std::nullopt;
    return m_model->promocao(linha);
}

void TelaPromocoes::editar(const Promocao &p)
{
    m_ctx.router.navigate(QStringLiteral("/promocoes/%1/editar").arg(p.id));
}

// Asks for a definite state, the opposite of the one the row shows, and not for a flip. A row
// shown as active sends false, so if it was meanwhile switched off elsewhere the request still
// means off.
void TelaPromocoes::alternar(const Promocao &p)
{
    executarAtoControlado(
        m_ctx, this,
        [id = p.id, ligar = !p.ativo](const Solicitante &quem) { PromocaoService().setAtivo(id, ligar, quem); },
        [this](const AsyncResult<std::monostate> &r) {
            if (!r.ok()) {
                if (!r.ruleError)
                    qWarning().noquote() << "Falha ao alterar promoção:" << r.error;
                m_ctx.dialogs()->showAlert(r.messageOr(QStringLiteral("Não foi possível alterar a promoção.")),
                                           QStringLiteral("Promoção"));
            }
            // Runs after a failure too, so the row goes back to what is stored, which may have
            // changed since the last load.
            carregar();
        });
}

// Nothing is removed until the user confirms. The id is captured by value, since the reference p
// may no longer be valid when the answer comes.
void TelaPromocoes::excluir(const Promocao &p)
{
    const QString pergunta =
        QStringLiteral("Excluir a promoção de \"%1\"?\n\nEsta ação é permanente. As vendas já feitas não são afetadas.")
            .arg(p.produto_nome.value_or(QString()));
    // The dialog answers later, when the user may have left this page. QPointer turns null when
    // the screen is destroyed, which the callbacks can test.
    const QPointer<TelaPromocoes> self(this);
    m_ctx.dialogs()->showConfirm(pergunta, QStringLiteral("Excluir promoção"), [self, id = p.id](bool sim) {
        if (!sim || !self)
            return;
        executarAtoControlado(
            self->m_ctx, self.data(), [id](const Solicitante &quem) { PromocaoService().remove(id, quem); },
            [self](const AsyncResult<std::monostate> &r) {
                // Tested again, because the screen can also go away between the confirmation and
                // the end of the removal. Showing the alert and reloading both need it alive.
                if (!self)
                    return;
                if (!r.ok()) {
                    // Broken rules are shown to the user but not logged; other failures get both.
                    if (!r.ruleError)
                        qWarning().noquote() << "Falha ao excluir promoção:" << r.error;
                    self->m_ctx.dialogs()->showAlert(
                        r.messageOr(QStringLiteral("Não foi possível excluir a promoção.")),
                        QStringLiteral("Promoção"));
                }
                self->carregar();
            });
    });
}

} // namespace pdv::ui
