/*
 * Runs a two-step page in which m_busca and m_escolhido take turns being visible. Typing calls
 * buscar, whose answer fills m_encontrados and the list; escolher takes a row from it, resets the
 * search and builds a form, and trocarProduto goes back. m_pedido numbers the searches, so an
 * answer counts only while its number is still the current one. Code that abandons a search must
 * raise that number.
 */
#include "ui/screens/promocoes/TelaNovaPromocao.h"

#include "core/services/ProdutoService.h"
#include "core/text/MoneyText.h"
#include "ui/common/FocarDepois.h"
#include "ui/common/RunAsync.h"
#include "ui/frame/AppContext.h"
#include "ui/screens/promocoes/PromocaoForm.h"
#include "ui/widgets/CabecalhoTela.h"

#include <QtCore/QDebug>
#include <QtGui/QKeyEvent>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

TelaNovaPromocao::TelaNovaPromocao(AppContext &ctx, QWidget *parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("telaNovaPromocao"));
    auto *voltar = new QPushButton(QStringLiteral("Voltar para promoções"), this);
    voltar->setObjectName(QStringLiteral("voltar"));
    voltar->setProperty("variant", QStringLiteral("ghost"));
    voltar->setAutoDefault(false);
    connect(voltar, &QPushButton::clicked, this, [this] { m_ctx.router.navigate(QStringLiteral("/promocoes")); });
    auto *cabecalho = new CabecalhoTela(QStringLiteral("Cadastro"), QStringLiteral("Nova promoção"),
                                        QStringLiteral("Escolha o produto e o tipo de oferta"), this);

    // Step 1: the product.
    m_busca = new QWidget(this);
    auto *buscaLayout = new QVBoxLayout(m_busca);
    buscaLayout->setContentsMargins(0, 0, 0, 0);
    auto *pergunta = new QLabel(QStringLiteral("Para qual produto?"), m_busca);
    pergunta->setProperty("role", QStringLiteral("cardTitle"));
    m_campoBusca = new QLineEdit(m_busca);
    m_campoBusca->setObjectName(QStringLiteral("buscaProdutoPromocao"));
    m_campoBusca->setPlaceholderText(QStringLiteral("Buscar por Nome, SKU ou código de barras…"));
    m_campoBusca->setAccessibleName(QStringLiteral("Para qual produto?"));
    pergunta->setBuddy(m_campoBusca);
    m_model = new QStandardItemModel(this);
    m_resultados = new QListView(m_busca);
    m_resultados->setObjectName(QStringLiteral("resultadosProduto"));
    m_resultados->setModel(m_model);
    m_resultados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Lets the view measure one item and reuse its size, which holds because the rows are single
    // lines in the same font.
    m_resultados->setUniformItemSizes(true);
    m_resultados->setMinimumHeight(240);
    m_resultados->hide();
    m_nada = new QLabel(m_busca);
    m_nada->setObjectName(QStringLiteral("nenhumProduto"));
    m_nada->setProperty("role", QStringLiteral("muted"));
    m_nada->hide();
    buscaLayout->addWidget(pergunta);
    buscaLayout->addWidget(m_campoBusca);
    buscaLayout->addWidget(m_resultados);
    buscaLayout->addWidget(m_nada);

    // Step 2: the form.
    m_escolhido = new QWidget(this);
    m_formLayout = new QVBoxLayout(m_escolhido);
    m_formLayout->setContentsMargins(0, 0, 0, 0);
    auto *trocar = new QPushButton(QStringLiteral("Trocar produto"), m_escolhido);
    trocar->setObjectName(QStringLiteral("trocarProduto"));
    trocar->setAutoDefault(false);
    connect(trocar, &QPushButton::clicked, this, &TelaNovaPromocao::trocarProduto);
    m_formLayout->addWidget(trocar, 0, Qt::AlignLeft);
    // Starts hidden, since there is no form until escolher creates one below the change button.
    m_escolhido->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(12);
    layout->addWidget(voltar, 0, Qt::AlignLeft);
    layout->addWidget(cabecalho);
    layout->addWidget(m_busca);
    layout->addWidget(m_escolhido);
    layout->addStretch(1);
    setMaximumWidth(900);

    connect(m_campoBusca, &QLineEdit::textChanged, this, &TelaNovaPromocao::buscar);
    // Enter takes the first match; Down goes into the list.
    connect(m_campoBusca, &QLineEdit::returnPressed, this, [this] {
        // The list's current row wins when there is one, with row 0 as the fallback. With no
        // matches Enter does nothing.
        if (!m_encontrados.empty())
            escolher(m_resultados->currentIndex().isValid() ? m_resultados->currentIndex().row() : 0);
    });
    connect(m_resultados, &QAbstractItemView::activated, this,
            [this](const QModelIndex &index) { escolher(index.row()); });
    focarDepois(m_campoBusca);
}

void TelaNovaPromocao::buscar(const QString &texto)
{
    // Raised before the length check, so that shortening the text also cancels a search under way.
    // Typing "a" makes it 1, "ar" makes it 2 and starts a search, and deleting the "r" makes it 3
    // and clears the list. When the answer to 2 arrives, 2 differs from 3 and it is dropped.
    const int pedido = ++m_pedido;
    const QString termo = texto.trimmed();
    // Counted after trimming, so "a " is still one character and clears the results instead of
    // searching.
    if (termo.size() < 2) {
        m_encontrados.clear();
        m_model->clear();
        m_resultados->hide();
        m_nada->hide();
        return;
    }
    runAsync(
        this, [termo] { return ProdutoService().getAll(termo); },
        [this, pedido, texto](const AsyncResult<std::vector<Produto>> &r) {
            if (pedido != m_pedido)
                return; // an older keystroke's answer
            if (!r.ok())
                qWarning().noquote() << "Falha ao buscar produtos:" << r.error;
            m_encontrados = r.ok() ? *r.value : std::vector<Produto>{};
            m_model->clear();
            // The list rows are added in the order of m_encontrados, so a row number in the view
            // is also an index into the vector. escolher depends on this; sorting or filtering one
            // without the other would pick the wrong product.
            for (const Produto &p : m_encontrados) {
                auto *item = new QStandardItem(
                    QStringLiteral("%1    SKU %2    %3").arg(p.nome, p.sku, formatMoeda(p.preco_venda)));
                item->setData(p.id, Qt::UserRole);
                m_model->appendRow(item);
            }
            m_resultados->setVisible(!m_encontrados.empty());
            m_nada->setText(QStringLiteral("Nenhum produto encontrado para \"%1\".").arg(texto));
            m_nada->setVisible(m_encontrados.empty());
            // Selects the first match, so the highlighted row is the one Enter will take.
            if (!m_encontrados.empty())
                m_resultados->setCurrentIndex(m_model->index(0, 0));
        });
}

// Rows outside the current matches are ignored, which also covers a call after the list was
// emptied.
void TelaNovaPromocao::escolher(int linha)
{
    if (linha < 0 || size_t(linha) >= m_encontrados.size())
        return;
    // Copied, because clearing m_encontrados below destroys the element while the form still needs
    // the product.
    const Produto produto = m_encontrados[size_t(linha)];
    // Without the blocker, clear would emit textChanged and run buscar in the middle of this
    // change of step.
    QSignalBlocker bloqueio(m_campoBusca);
    m_campoBusca->clear();
    // As buscar does not run here, the number is raised by hand. Otherwise a late answer would
    // refill the matches behind the form.
    ++m_pedido;
    m_encontrados.clear();
    m_model->clear();
    m_resultados->hide();
    m_nada->hide();
    m_busca->hide();
    // std::nullopt means there is no stored promotion, so the form starts a new one.
    m_form = new PromocaoForm(m_ctx, produto, std::nullopt, m_escolhido);
    m_formLayout->addWidget(m_form);
    m_escolhido->show();
    focarDepois(m_form);
}

// Discards the form with whatever was typed in it; the next choice builds another. The search
// field comes back empty because escolher cleared it.
void TelaNovaPromocao::trocarProduto()
{
    if (m_form) {
        m_form->hide();
        // Deletion waits for the event loop, so the form is hidden first to leave the page at
        // once. The pointer is then reset so a later call does not touch a form that is going
        // away.
        m_form->deleteLater();
        m_form = nullptr;
    }
    m_escolhido->hide();
    m_busca->show();
    m_campoBusca->setFocus();
}

} // namespace pdv::ui
