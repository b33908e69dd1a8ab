/*
 * Shows the product catalogue in a table narrowed in two different places. The search text goes to
 * ProdutoService, whose answer becomes the rows of ProdutosModel, while category and low stock are
 * applied by FiltroProdutos to the rows already loaded. On opening, the categories load first and
 * the products follow; after that each change of the search text queries again, and m_pedido lets
 * only the newest answer through. mostrarEstado() then picks the table's notice from m_carregado
 * and the filtered row count.
 */
#include "ui/screens/produtos/TelaProdutos.h"

#include "core/services/CategoriaService.h"
#include "core/services/ProdutoService.h"
#include "core/services/ConteudoExportacoes.h"
#include "ui/common/ExportarCsv.h"
#include "ui/common/FocarDepois.h"
#include "ui/common/RunAsync.h"
#include "ui/frame/AppContext.h"
#include "ui/frame/AtoControlado.h"
#include "ui/widgets/DialogHost.h"
#include "ui/frame/Frame.h"
#include "ui/screens/produtos/CategoriasDialog.h"
#include "ui/screens/produtos/FiltroProdutos.h"
#include "ui/screens/produtos/ImportarProdutosDialog.h"
#include "ui/screens/produtos/ProdutosModel.h"
#include "ui/widgets/AcoesDobraveis.h"
#include "ui/widgets/BotoesLinhaDelegate.h"
#include "ui/widgets/BusyButton.h"
#include "ui/widgets/CabecalhoTela.h"
#include "ui/widgets/Atalho.h"
#include "ui/widgets/TabelaComAviso.h"

#include <QtCore/QDebug>
#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

namespace {

// Gives a button the object name and settings shared by the header and the low-stock strip. The
// export button is a BusyButton, so the constructor repeats these steps for it.
QPushButton *botao(const QString &texto, const QString &nome, QWidget *parent)
{
    auto *b = new QPushButton(texto, parent);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// soEstoqueBaixo is fixed for the life of the screen: it sets the filter once and decides whether
// the strip exists. Leaving that view means navigating to the plain route, not switching the
// filter off.
TelaProdutos::TelaProdutos(AppContext &ctx, bool soEstoqueBaixo, QWidget *parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("telaProdutos"));
    Frame::scrollsOnItsOwn(this);

    auto *cabecalho = new CabecalhoTela(QStringLiteral("Estoque & Catálogo"), QStringLiteral("Produtos"),
                                        QStringLiteral("Gerencie o estoque e preços da sua loja"), this);
    auto *importar = botao(QStringLiteral("Importar"), QStringLiteral("importarProdutos"), this);
    m_exportar = new BusyButton(QStringLiteral("Exportar"), QStringLiteral("Exportando…"), this);
    m_exportar->setObjectName(QStringLiteral("exportarProdutos"));
    m_exportar->setAutoDefault(false);
    auto *categorias = botao(QStringLiteral("Categorias"), QStringLiteral("abrirCategorias"), this);
    auto *promocoes = botao(QStringLiteral("Promoções"), QStringLiteral("linkPromocoes"), this);
    auto *novo = botao(QStringLiteral("Novo Produto"), QStringLiteral("novoProduto"), this);
    novo->setProperty("variant", QStringLiteral("primary"));
    // The casts give the braced list a single element type; QPushButton and BusyButton pointers
    // side by side would not compile in this loop.
    for (QWidget *acao :
         {static_cast<QWidget *>(importar), static_cast<QWidget *>(m_exportar), static_cast<QWidget *>(categorias),
          static_cast<QWidget *>(promocoes), static_cast<QWidget *>(novo)})
        cabecalho->adicionar(acao);

    m_busca = new QLineEdit(this);
    m_busca->setObjectName(QStringLiteral("buscaProdutos"));
    m_busca->setPlaceholderText(QStringLiteral("Buscar por Nome, SKU ou código..."));
    m_busca->setAccessibleName(QStringLiteral("Buscar produtos"));
    m_busca->setClearButtonEnabled(true);
    m_categoria = new QComboBox(this);
    m_categoria->setObjectName(QStringLiteral("filtroCategoria"));
    m_categoria->setAccessibleName(QStringLiteral("Categoria"));
    // The filter is given an entry's data, not its label. This first entry carries an empty
    // QString, meaning no category chosen.
    m_categoria->addItem(QStringLiteral("Todas as Categorias"), QString());
    m_categoria->setMinimumContentsLength(18);
    auto *filtros = new QHBoxLayout;
    filtros->addWidget(m_busca, 1);
    filtros->addWidget(m_categoria);

    m_model = new ProdutosModel(this);
    m_filtro = new FiltroProdutos(this);
    m_filtro->setSourceModel(m_model);
    m_filtro->setSoEstoqueBaixo(soEstoqueBaixo);

    m_tabela = new TabelaComAviso(this);
    m_tabela->setObjectName(QStringLiteral("tabelaProdutos"));
    m_tabela->aviso()->setObjectName(QStringLiteral("produtosAviso"));
    // The view shows the filter, so its rows are not the model's rows. Anything passed to
    // m_model->produto() has to come from linhaDeOrigem() or linhaAtual(), not from a plain view
    // index.
    m_tabela->setModel(m_filtro);
    m_tabela->setLinhasDuplas();
    m_tabela->horizontalHeader()->setSectionResizeMode(ProdutosModel::Produto_, QHeaderView::Stretch);
    // The order of these texts is what the clicado handler below relies on: 0 edits, 1 deactivates
    // and the remaining one opens the details. Reorder both together.
    auto *acoes = new BotoesLinhaDelegate(
        {QStringLiteral("Editar produto"), QStringLiteral("Inativar produto"), QStringLiteral("Ver detalhes")}, this);
    acoes->setObjectName(QStringLiteral("acoesProduto"));
    m_tabela->setItemDelegateForColumn(ProdutosModel::Acoes, acoes);
    acoes->servirTeclado(m_tabela, ProdutosModel::Acoes);
    // The column width is measured before any row exists, so sizeHint() gets an empty index and an
    // option carrying the table's own font metrics.
    QStyleOptionViewItem medida;
    medida.fontMetrics = m_tabela->fontMetrics();
    m_tabela->setColumnWidth(ProdutosModel::Sku, 110);
    m_tabela->setColumnWidth(ProdutosModel::Preco, 150);
    m_tabela->setColumnWidth(ProdutosModel::Estoque, 90);
    m_tabela->setColumnWidth(ProdutosModel::Status, 90);
    acompanharColunaAcoes(m_tabela, ProdutosModel::Acoes, acoes->sizeHint(medida, {}).width());


    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(12);
    layout->addWidget(cabecalho);
    if (soEstoqueBaixo) {
        auto *faixa = new QWidget(this);
        faixa->setObjectName(QStringLiteral("faixaEstoqueBaixo"));
        auto *texto = new QLabel(QStringLiteral("Estoque baixo (≤ %1 un)").arg(LIMITE_ESTOQUE_BAIXO), faixa);
        texto->setProperty("badge", true);
        texto->setProperty("variant", QStringLiteral("warning"));
        auto *limpar = botao(QStringLiteral("Limpar filtro"), QStringLiteral("limparFiltro"), faixa);
        limpar->setProperty("variant", QStringLiteral("ghost"));
        connect(limpar, &QPushButton::clicked, this, [this] { m_ctx.router.navigate(QStringLiteral("/produtos")); });
        auto *faixaLayout = new QHBoxLayout(faixa);
        faixaLayout->setContentsMargins(0, 0, 0, 0);
        faixaLayout->addWidget(texto);
        faixaLayout->addWidget(limpar);
        faixaLayout->addStretch(1);
        layout->addWidget(faixa);
    }
    layout->addLayout(filtros);
    layout->addWidget(m_tabela, 1);

    // The callback reloads categories as well as products, so the combo box and the table are both
    // brought up to date.
    connect(importar, &QPushButton::clicked, this,
            [this] { ImportarProdutosDialog::abrir(m_ctx, window(), [this] { recarregarTudo(); }); });
    connect(m_exportar, &QPushButton::clicked, this, &TelaProdutos::exportar);
    connect(categorias, &QPushButton::clicked, this,
            [this] { CategoriasDialog::abrir(m_ctx, window(), [this] { recarregarTudo(); }); });
    connect(promocoes, &QPushButton::clicked, this, [this] { m_ctx.router.navigate(QStringLiteral("/promocoes")); });
    connect(novo, &QPushButton::clicked, this, [this] { m_ctx.router.navigate(QStringLiteral("/produtos/novo")); });
    // A query starts at each change without a delay; carregarProdutos() deals with answers that
    // overlap.
    connect(m_busca, &QLineEdit::textChanged, this, &TelaProdutos::carregarProdutos);
    // Enter moves from the search to the first visible row, from where the row shortcuts work.
    // With no rows the focus stays in the search field.
    connect(m_busca, &QLineEdit::returnPressed, this, [this] {
        if (m_filtro->rowCount() == 0)
            return;
        m_tabela->setFocus();
        m_tabela->selectRow(0);
    });
    // Changing the category only hides or shows loaded rows and starts no query, so the notice has
    // to be refreshed here.
    connect(m_categoria, &QComboBox::currentIndexChanged, this, [this] {
        m_filtro->setCategoria(m_categoria->currentData().toString());
        mostrarEstado();
    });
    connect(acoes, &BotoesLinhaDelegate::clicado, this, [this](const QModelIndex &index, int qual) {
        // Held as a local copy, so the actions below do not depend on the row staying in the
        // model.
        const Produto p = m_model->produto(m_tabela->linhaDeOrigem(index));
        if (qual == 0)
            abrir(p, QStringLiteral("/editar"));
        else if (qual == 1)
            inativar(p);
        else
            abrir(p, {});
    });
    connect(m_tabela, &QAbstractItemView::activated, this, [this] {
        if (const auto p = selecionado())
            abrir(*p, {});
    });
    montarAcoes();

    focarDepois(m_busca);
    // m_carregado is still false, so this puts up "Carregando…" until the first product answer
    // arrives.
    mostrarEstado();
    carregarCategorias([this] { carregarProdutos(); });
}

void TelaProdutos::montarAcoes()
{
    adicionarAtalho(this, QStringLiteral("acao-buscar-produto"), QStringLiteral("Buscar"), QKeySequence(Qt::CTRL | Qt::Key_F), [this] {
        // The old text is selected so that typing replaces it.
        m_busca->setFocus();
        m_busca->selectAll();
    });
    adicionarAtalho(this, QStringLiteral("acao-novo-produto"), QStringLiteral("Novo Produto"), QKeySequence(Qt::CTRL | Qt::Key_N),
         [this] { m_ctx.router.navigate(QStringLiteral("/produtos/novo")); });
    // This shortcut and the Delete one act on the current row and do nothing when there is none.
    adicionarAtalho(this, QStringLiteral("acao-editar-produto"), QStringLiteral("Editar produto"), QKeySequence(Qt::Key_F2), [this] {
        if (const auto p = selecionado())
            abrir(*p, QStringLiteral("/editar"));
    });
    adicionarAtalho(this, QStringLiteral("acao-inativar-produto"), QStringLiteral("Inativar produto"), QKeySequence(Qt::Key_Delete),
         [this] {
             if (const auto p = selecionado())
                 inativar(*p);
         });
}

// Refills the category box and keeps the current choice where it still exists. depois runs after a
// failure too, so products still load when the categories could not be read.
void TelaProdutos::carregarCategorias(std::function<void()> depois)
{
    runAsync(
        this, [] { return CategoriaService().listAtivas(); },
        [this, depois = std::move(depois)](const AsyncResult<std::vector<Categoria>> &r) {
            if (r.ok()) {
                const QString atual = m_categoria->currentData().toString();
                // Without the blocker, clear() and the inserts would fire currentIndexChanged, and
                // its handler would replace the chosen category in the filter halfway through the
                // refill.
                QSignalBlocker bloqueio(m_categoria);
                m_categoria->clear();
                m_categoria->addItem(QStringLiteral("Todas as Categorias"), QString());
                for (const Categoria &c : *r.value)
                    m_categoria->addItem(c.nome, c.nome);
                // The choice is found again by name. If "Bebidas" was chosen and is no longer
                // among the active categories, findData() gives -1 and the box falls back to entry
                // 0, all categories.
                const int i = m_categoria->findData(atual);
                m_categoria->setCurrentIndex(i < 0 ? 0 : i);
                // The blocked signals did not reach the filter, so it is told by hand, which
                // matters when the choice fell back.
                m_filtro->setCategoria(m_categoria->currentData().toString());
            } else {
                qWarning().noquote() << "Falha ao carregar categorias:" << r.error;
            }
            if (depois)
                depois();
        });
}

void TelaProdutos::carregarProdutos()
{
    // Numbers the request so that late answers can be told apart. With requests 4 and 5 both out,
    // m_pedido is 5; whenever the answer to 4 arrives, 4 != 5 and it is dropped.
    const int pedido = ++m_pedido;
    // The search goes as typed: an empty text lists every product, active or not.
    runAsync(
        this, [filtro = m_busca->text()] { return ProdutoService().getAll(filtro); },
        [this, pedido](const AsyncResult<std::vector<Produto>> &r) {
            if (pedido != m_pedido)
                return; // an older keystroke's answer
            // A failed load empties the table, so rows of an earlier search do not stand as the
            // answer to this one.
            if (!r.ok()) {
                qWarning().noquote() << "Falha ao carregar produtos:" << r.error;
                m_model->setRows({});
            } else {
                m_model->setRows(std::move(*r.value));
            }
            // Set after a failure too, and not cleared again. The loading notice therefore belongs
            // to the first load; later searches leave the old rows up until their answer comes.
            m_carregado = true;
            mostrarEstado();
        });
}

void TelaProdutos::recarregarTudo()
{
    carregarCategorias([this] { carregarProdutos(); });
}

// m_carregado is tested first because the table is also empty before the first answer and would
// read as nothing found. The count is the filter's, so rows hidden by category or stock count as
// absent.
void TelaProdutos::mostrarEstado()
{
    if (!m_carregado)
        m_tabela->setAviso(QStringLiteral("Carregando…"));
    else if (m_filtro->rowCount() == 0)
        m_tabela->setAviso(QStringLiteral("Nenhum produto encontrado"),
                           QStringLiteral("Tente ajustar sua busca ou cadastrar um novo item"));
    else
        m_tabela->setAviso({});
}

// Gives the product of the current row, or nothing when linhaAtual() is negative.
std::optional<Produto> TelaProdutos::selecionado() const
{
    const int linha = m_tabela->linhaAtual();
    if (linha < 0)
        return std::nullopt;
    return m_model->produto(linha);
}

// sufixo is added to the product's route: id 12 with "/editar" gives "/produtos/12/editar", and an
// empty one gives "/produtos/12".
void TelaProdutos::abrir(const Produto &p, const QString &sufixo)
{
    m_ctx.router.navigate(QStringLiteral("/produtos/%1%2").arg(p.id).arg(sufixo));
}

void TelaProdutos::inativar(const Produto &p)
{
    const QString pergunta = QStringLiteral("Inativar \"%1\"?\n\nO produto some da lista e da busca do PDV, "
                                            "mas o histórico de vendas é mantido.")
                                 .arg(p.nome);
    // The question is answered later, when the screen may already be gone. self turns null in that
    // case and is tested before this is used; the id is copied because p is only a reference.
    const QPointer<TelaProdutos> self(this);
    m_ctx.dialogs()->showConfirm(pergunta, QStringLiteral("Inativar produto"), [this, self, id = p.id](bool sim) {
        if (!sim || !self)
            return;
        executarAtoControlado(
            m_ctx, this, [id](const Solicitante &quem) { ProdutoService().inativar(id, quem); },
            [this](const AsyncResult<std::monostate> &r) {
                // The user sees an alert for any failure, but a broken rule is an ordinary refusal
                // and is kept out of the log.
                if (!r.ok()) {
                    if (!r.ruleError)
                        qWarning().noquote() << "Falha ao inativar produto:" << r.error;
                    m_ctx.dialogs()->showAlert(r.messageOr(QStringLiteral("Não foi possível inativar o produto.")),
                                               QStringLiteral("Erro"));
                    return;
                }
                // Asks the service again with the current search text instead of taking the row
                // out by hand.
                carregarProdutos();
            });
    });
}

// The export work captures nothing from the screen, so neither the search text nor the filters can
// narrow it.
void TelaProdutos::exportar()
{
    // Every product, active or not, whatever the search shows.
    exportarCsv(m_ctx.longJobs(), this, m_ctx.dialogs(), m_exportar, [] { return exportacaoProdutos(); });
}

} // namespace pdv::ui
