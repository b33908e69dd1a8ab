/*
 * Runs the product form as one screen of three stacked pages: loading, not found and the form
 * itself. The constructor builds all three and picks the first to show from the route id; for an
 * edit, carregar() then moves on to the form or to not found. Saving runs from salvar(), which
 * reads and checks the fields, to gravar(), which writes and navigates away on success. m_novo,
 * m_id and m_paraVenda together decide the wording, the kind of write and the route taken
 * afterwards.
 */
#include "ui/screens/produtos/TelaFormProduto.h"

#include "core/services/FormularioProduto.h"
#include "core/services/ProdutoService.h"
#include "ui/common/FocarDepois.h"
#include "ui/common/RunAsync.h"
#include "ui/frame/AppContext.h"
#include "ui/frame/AtoControlado.h"
#include "ui/screens/produtos/CamposProdutoForm.h"
#include "ui/widgets/BusyButton.h"
#include "ui/widgets/CabecalhoTela.h"
#include "ui/widgets/Card.h"
#include "ui/widgets/DialogHost.h"

#include <QtCore/QDebug>
#include <QtGui/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

namespace {

// The values double as page indexes of m_paginas. insertWidget appends when the index is past the
// end, so the constructor has to insert the pages in this same order for the numbers to hold.
enum Pagina { Carregando, NaoEncontrado, Formulario };

} // namespace

TelaFormProduto::TelaFormProduto(AppContext &ctx, const std::optional<QString> &rotaId, QWidget *parent)
    : QWidget(parent), m_ctx(ctx), m_novo(!rotaId)
{
    setObjectName(m_novo ? QStringLiteral("telaNovoProduto") : QStringLiteral("telaEditarProduto"));
    // m_id may stay empty in an edit too, when the route text holds no readable id. So m_novo
    // being false does not prove that m_id is set.
    if (rotaId)
        m_id = idDaRota(*rotaId);

    // Kept in a member because cadastrarParaVenda() changes its text later.
    auto *voltar = m_voltar =
        new QPushButton(m_novo ? QStringLiteral("Voltar para produtos") : QStringLiteral("Voltar ao produto"), this);
    voltar->setObjectName(QStringLiteral("voltar"));
    voltar->setProperty("variant", QStringLiteral("ghost"));
    voltar->setAutoDefault(false);
    // The route is worked out at the click, not here, since cadastrarParaVenda() can still set
    // m_paraVenda after construction.
    connect(voltar, &QPushButton::clicked, this, [this] { m_ctx.router.navigate(voltarPara()); });

    // Not found (edit only).
    auto *naoEncontrado = new QWidget(this);
    auto *naoLayout = new QVBoxLayout(naoEncontrado);
    auto *naoTitulo = new QLabel(QStringLiteral("Produto não encontrado"), naoEncontrado);
    naoTitulo->setObjectName(QStringLiteral("produtoNaoEncontrado"));
    naoTitulo->setProperty("role", QStringLiteral("cardTitle"));
    auto *irLista = new QPushButton(QStringLiteral("Ir para a lista"), naoEncontrado);
    irLista->setObjectName(QStringLiteral("irParaLista"));
    // A fixed route rather than voltarPara(): for an id that reads but names no product,
    // voltarPara() would lead to that missing product's own page.
    connect(irLista, &QPushButton::clicked, this, [this] { m_ctx.router.navigate(QStringLiteral("/produtos")); });
    naoLayout->addWidget(naoTitulo);
    naoLayout->addWidget(irLista, 0, Qt::AlignLeft);
    naoLayout->addStretch(1);

    // The form.
    auto *formulario = new QWidget(this);
    auto *cabecalho =
        m_novo
            ? new CabecalhoTela(QStringLiteral("Cadastro"), QStringLiteral("Novo produto"),
                                QStringLiteral("Preencha os dados para incluir no catálogo e no estoque"), formulario)
            : new CabecalhoTela(QStringLiteral("Edição"), QStringLiteral("Editar produto"),
                                QStringLiteral("Atualize dados, preço ou estoque"), formulario);
    m_erro = new QLabel(formulario);
    m_erro->setObjectName(QStringLiteral("erroProduto"));
    m_erro->setProperty("role", QStringLiteral("error"));
    m_erro->setWordWrap(true);
    m_erro->hide();
    m_campos = new CamposProdutoForm(m_novo, formulario);
    auto *card = new Card({}, formulario);
    card->body()->addWidget(m_erro);
    card->body()->addWidget(m_campos);

    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), formulario);
    cancelar->setObjectName(QStringLiteral("cancelar"));
    cancelar->setAutoDefault(false);
    connect(cancelar, &QPushButton::clicked, this, [this] { m_ctx.router.navigate(voltarPara()); });
    m_salvar = new BusyButton(m_novo ? QStringLiteral("Salvar produto") : QStringLiteral("Salvar alterações"),
                              QStringLiteral("Salvando…"), formulario);
    m_salvar->setObjectName(QStringLiteral("salvarProduto"));
    m_salvar->setProperty("variant", QStringLiteral("primary"));
    m_salvar->setAutoDefault(false);
    connect(m_salvar, &QPushButton::clicked, this, &TelaFormProduto::salvar);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(cancelar);
    botoes->addWidget(m_salvar);
    card->body()->addSpacing(8);
    card->body()->addLayout(botoes);

    auto *formLayout = new QVBoxLayout(formulario);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->setSpacing(12);
    formLayout->addWidget(cabecalho);
    formLayout->addWidget(card);
    formLayout->addStretch(1);
    for (QLineEdit *campo : m_campos->linhas())
        connect(campo, &QLineEdit::returnPressed, this, &TelaFormProduto::salvar);

    auto *salvarAcao = new QAction(QStringLiteral("Salvar"), this);
    salvarAcao->setObjectName(QStringLiteral("acao-salvar-produto"));
    salvarAcao->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    // Ctrl+S answers only while the focus is on this screen or one of its children. That context
    // works through the widget holding the action, hence the addAction below.
    salvarAcao->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(salvarAcao, &QAction::triggered, this, &TelaFormProduto::salvar);
    addAction(salvarAcao);

    auto *carregando = new QLabel(QStringLiteral("Carregando…"), this);
    carregando->setObjectName(QStringLiteral("produtoCarregando"));
    m_paginas = new QStackedWidget(this);
    m_paginas->insertWidget(Carregando, carregando);
    m_paginas->insertWidget(NaoEncontrado, naoEncontrado);
    m_paginas->insertWidget(Formulario, formulario);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(voltar, 0, Qt::AlignLeft);
    layout->addWidget(m_paginas);
    layout->addStretch(1);
    setMaximumWidth(900);

    // An unreadable id goes to not found without a query. carregar() dereferences m_id, so it may
    // be called only from the last branch.
    if (m_novo) {
        m_paginas->setCurrentIndex(Formulario);
        focarDepois(m_campos);
    } else if (!m_id) {
        m_paginas->setCurrentIndex(NaoEncontrado);
    } else {
        m_paginas->setCurrentIndex(Carregando);
        carregar();
    }
}

// Does nothing on an edit, so a loaded product is not overwritten. Call it right after
// construction, before anything is typed, because it hands the form a fresh set of fields with
// only the barcode filled in.
void TelaFormProduto::cadastrarParaVenda(const QString &codigoBarras)
{
    if (!m_novo)
        return;
    m_paraVenda = true;
    m_voltar->setText(QStringLiteral("Voltar para a venda"));
    CamposProduto campos;
    campos.codigo_barras = codigoBarras;
    m_campos->setCampos(campos);
}

// The sale wins over the rest; then the list, for a new product or an id that did not read;
// otherwise the product's page, so an m_id of 42 gives "/produtos/42".
QString TelaFormProduto::voltarPara() const
{
    if (m_paraVenda)
        return QStringLiteral("/");
    return m_novo || !m_id ? QStringLiteral("/produtos") : QStringLiteral("/produtos/%1").arg(*m_id);
}

void TelaFormProduto::carregar()
{
    // The id is copied into the work, which therefore does not reach into the widget.
    runAsync(
        this, [id = *m_id] { return ProdutoService().getById(id); },
        [this](const AsyncResult<std::optional<Produto>> &r) {
            if (!r.ok())
                qWarning().noquote() << "Falha ao carregar produto:" << r.error;
            // r.ok() is tested first because the value is read only after a success. The first *
            // gives the optional product and the second the product. A failed load and a missing
            // product end on the same page, but only the failure is logged.
            if (!r.ok() || !*r.value) {
                m_paginas->setCurrentIndex(NaoEncontrado);
                return;
            }
            // The fields are filled before the page is switched, as salvar() accepts input as soon
            // as the form page is current.
            m_campos->setCampos(camposDoProduto(**r.value));
            m_paginas->setCurrentIndex(Formulario);
            focarDepois(m_campos);
        });
}

void TelaFormProduto::mostrarErro(const QString &mensagem)
{
    m_erro->setText(mensagem);
    m_erro->setVisible(!mensagem.isEmpty());
}

void TelaFormProduto::salvar()
{
    // Enter and Ctrl+S do not pass through the button, so they can arrive during a save or, for
    // Ctrl+S, on another page. Both cases are dropped here.
    if (m_salvar->isBusy() || m_paginas->currentIndex() != Formulario)
        return;
    mostrarErro({});
    ProdutoDoFormulario lido;
    try {
        lido = lerFormularioProduto(m_campos->campos());
    } catch (const RuleError &e) {
        mostrarErro(e.message());
        return;
    }
    // A price of nothing, or below the cost, is most often a slip of the keyboard.
    if (const std::optional<QString> aviso = avisoDePreco(lido.produto)) {
        // The answer comes through a callback, so salvar() returns and gravar() gets the copy of
        // lido taken now. A "no" saves nothing and puts the cursor in the price field.
        m_ctx.dialogs()->showConfirm(*aviso + QStringLiteral(" Salvar mesmo assim?"),
                                     QStringLiteral("Conferir o preço"), [this, lido](bool sim) {
                                         if (sim)
                                             gravar(lido);
                                         else
                                             m_campos->preco()->setFocus();
                                     });
        return;
    }
    gravar(lido);
}

void TelaFormProduto::gravar(const ProdutoDoFormulario &lido)
{
    // Checked again because the price question may be answered well after salvar() made its own
    // check.
    if (m_salvar->isBusy())
        return;
    m_salvar->setBusy(true);
    const bool novo = m_novo;
    const std::optional<qint64> id = m_id;
    executarAtoControlado(
        m_ctx, this,
        [lido, novo, id](const Solicitante &quem) {
            // Both paths yield the product's id, which the callback needs for its route. In an
            // edit *id is set, because the form page is reached only through carregar().
            if (novo)
                return salvarNovoProduto(lido, quem);
            salvarEdicaoProduto(*id, lido, quem);
            return *id;
        },
        [this](const AsyncResult<qint64> &r) {
            // Released on success and failure alike; left busy after an error, the form would
            // refuse every later try.
            m_salvar->setBusy(false);
            if (!r.ok()) {
                // The form shows the database's own text here, so the owner can tell what went wrong.
                if (!r.ruleError)
                    qWarning().noquote() << "Falha ao salvar produto:" << r.error;
                const QString fallback = m_novo ? QStringLiteral("Não foi possível salvar o produto.")
                                                : QStringLiteral("Não foi possível salvar.");
                mostrarErro(r.error.isEmpty() ? fallback : r.error);
                return;
            }
            // Must come before the m_novo test: a product made for the sale is also new and would
            // otherwise end at the list. With id 57 the sale opens as "/?adicionar=57".
            if (m_paraVenda)
                m_ctx.router.navigate(QStringLiteral("/?adicionar=%1").arg(*r.value));
            else if (m_novo)
                m_ctx.router.navigate(QStringLiteral("/produtos"));
            else
                m_ctx.router.navigate(QStringLiteral("/produtos/%1").arg(*r.value));
        });
}

} // namespace pdv::ui
