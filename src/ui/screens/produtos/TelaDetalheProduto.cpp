/*
 * Loads one product by the id in its route and shows it. The constructor builds a stack with a
 * loading page and a not-found page, checks the id, then starts the query through runAsync. The
 * answer either switches to the not-found page or goes to mostrar, which builds the details card
 * as the third page and adds the edit shortcut.
 */
#include "ui/screens/produtos/TelaDetalheProduto.h"

#include "core/services/ProdutoService.h"
#include "core/text/MoneyText.h"
#include "ui/common/RunAsync.h"
#include "ui/frame/AppContext.h"
#include "ui/screens/produtos/TelaFormProduto.h"
#include "ui/widgets/Badge.h"
#include "ui/widgets/Card.h"

#include <QtCore/QDebug>
#include <QtGui/QAction>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

namespace {

// Values double as page indexes in the stack, so their order must match the order in which the
// pages are inserted. Detalhes has no page until a product is loaded.
enum Pagina { Carregando, NaoEncontrado, Detalhes };

// Null and empty text both become a dash, so a cell never looks blank.
QString ouTraco(const std::optional<QString> &texto)
{
    return texto && !texto->isEmpty() ? *texto : QStringLiteral("—");
}

} // namespace

TelaDetalheProduto::TelaDetalheProduto(AppContext &ctx, const QString &rotaId, QWidget *parent)
    : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("telaDetalheProduto"));
    auto *voltar = new QPushButton(QStringLiteral("Voltar para produtos"), this);
    voltar->setObjectName(QStringLiteral("voltar"));
    voltar->setProperty("variant", QStringLiteral("ghost"));
    connect(voltar, &QPushButton::clicked, this, [this] { m_ctx.router.navigate(QStringLiteral("/produtos")); });

    auto *carregando = new QLabel(QStringLiteral("Carregando…"), this);
    auto *naoEncontrado = new QWidget(this);
    auto *naoLayout = new QVBoxLayout(naoEncontrado);
    auto *naoTitulo = new QLabel(QStringLiteral("Produto não encontrado"), naoEncontrado);
    naoTitulo->setObjectName(QStringLiteral("produtoNaoEncontrado"));
    naoTitulo->setProperty("role", QStringLiteral("cardTitle"));
    auto *irLista = new QPushButton(QStringLiteral("Ir para a lista"), naoEncontrado);
    irLista->setObjectName(QStringLiteral("irParaLista"));
    connect(irLista, &QPushButton::clicked, this, [this] { m_ctx.router.navigate(QStringLiteral("/produtos")); });
    naoLayout->addWidget(naoTitulo);
    naoLayout->addWidget(irLista, 0, Qt::AlignLeft);
    naoLayout->addStretch(1);

    m_paginas = new QStackedWidget(this);
    // An index past the end only appends, so the pages go in by ascending index to land on 0 and
    // 1.
    m_paginas->insertWidget(Carregando, carregando);
    m_paginas->insertWidget(NaoEncontrado, naoEncontrado);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(voltar, 0, Qt::AlignLeft);
    layout->addWidget(m_paginas);
    layout->addStretch(1);
    setMaximumWidth(900);

    // An id that does not parse ends here, with no query made.
    const auto id = idDaRota(rotaId);
    if (!id) {
        m_paginas->setCurrentIndex(NaoEncontrado);
        return;
    }
    m_paginas->setCurrentIndex(Carregando);
    // The query takes its own copy of the id and touches no widget; the stack is changed only in
    // the result callback.
    runAsync(
        this, [id = *id] { return ProdutoService().getById(id); },
        [this](const AsyncResult<std::optional<Produto>> &r) {
            if (!r.ok())
                qWarning().noquote() << "Falha ao carregar produto:" << r.error;
            // The order of the tests matters: the value is read only once ok() holds. It is itself
            // optional, empty when no product has that id, hence the second dereference for
            // mostrar. A failed query and a missing product show the same page; only the log tells
            // them apart.
            if (!r.ok() || !*r.value)
                m_paginas->setCurrentIndex(NaoEncontrado);
            else
                mostrar(**r.value);
        });
}

// Meant to run once per screen, since each call adds another card and another F2 action.
void TelaDetalheProduto::mostrar(const Produto &p)
{
    auto *card = new Card({}, this);
    card->setObjectName(QStringLiteral("detalhesProduto"));
    auto *topo = new QHBoxLayout;
    topo->addWidget(new InitialBadge(p.nome, card));
    auto *textos = new QVBoxLayout;
    auto *kicker = new QLabel(QStringLiteral("Detalhes"), card);
    kicker->setProperty("role", QStringLiteral("muted"));
    auto *nome = new QLabel(p.nome, card);
    nome->setObjectName(QStringLiteral("nomeProduto"));
    nome->setProperty("role", QStringLiteral("title"));
    nome->setWordWrap(true); // a long name takes two lines; "Editar" stays in reach
    auto *sku = new QLabel(p.sku, card);
    sku->setProperty("role", QStringLiteral("muted"));
    textos->addWidget(kicker);
    textos->addWidget(nome);
    textos->addWidget(sku);
    topo->addLayout(textos, 1);
    auto *editar = new QPushButton(QStringLiteral("Editar"), card);
    editar->setObjectName(QStringLiteral("editarProduto"));
    editar->setProperty("variant", QStringLiteral("primary"));
    // The id is copied because p is a reference that may be gone by the time of the click.
    connect(editar, &QPushButton::clicked, this,
            [this, id = p.id] { m_ctx.router.navigate(QStringLiteral("/produtos/%1/editar").arg(id)); });
    topo->addWidget(editar, 0, Qt::AlignTop);
    card->body()->addLayout(topo);

    auto *grade = new QGridLayout;
    int i = 0;
    // Places a label with its value beneath it, two cells across. Each pair takes two grid rows:
    // for i = 3 the label goes to row 2, column 1, and the value to row 3, column 1.
    const auto celula = [&](const QString &rotulo, const QString &valor, const QString &nomeObjeto) {
        auto *r = new QLabel(rotulo, card);
        r->setProperty("role", QStringLiteral("muted"));
        auto *v = new QLabel(valor, card);
        v->setObjectName(nomeObjeto);
        v->setWordWrap(true);
        v->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grade->addWidget(r, (i / 2) * 2, i % 2);
        grade->addWidget(v, (i / 2) * 2 + 1, i % 2);
        ++i;
    };
    celula(QStringLiteral("Preço de venda"), formatMoeda(p.preco_venda), QStringLiteral("detalhePreco"));
    celula(QStringLiteral("Custo"), formatMoeda(p.custo), QStringLiteral("detalheCusto"));
    celula(QStringLiteral("Estoque"), QStringLiteral("%1 unidades").arg(p.estoque_atual),
           QStringLiteral("detalheEstoque"));
    celula(QStringLiteral("Status"), p.ativo ? QStringLiteral("Ativo") : QStringLiteral("Inativo"),
           QStringLiteral("detalheStatus"));
    celula(QStringLiteral("Categoria"), ouTraco(p.categoria), QStringLiteral("detalheCategoria"));
    celula(QStringLiteral("Código de barras"), ouTraco(p.codigo_barras), QStringLiteral("detalheCodigo"));
    if (p.descricao && !p.descricao->isEmpty()) {
        // Moves to the left column if i is odd, and the extra step after the cell leaves the right
        // one empty. After the six cells above, i is 6: the description takes rows 6 and 7, i ends
        // at 8, and "Cor" starts on row 8.
        i += i % 2;
        celula(QStringLiteral("Descrição"), *p.descricao, QStringLiteral("detalheDescricao"));
        ++i;
    }
    // One of the two is enough to show both, the absent one as a dash, which keeps the row's two
    // columns filled.
    if ((p.cor && !p.cor->isEmpty()) || (p.material && !p.material->isEmpty())) {
        celula(QStringLiteral("Cor"), ouTraco(p.cor), QStringLiteral("detalheCor"));
        celula(QStringLiteral("Material"), ouTraco(p.material), QStringLiteral("detalheMaterial"));
    }
    card->body()->addSpacing(8);
    card->body()->addLayout(grade);
    // Two pages exist by now, so the card lands on index 2, the value of Detalhes. The stack takes
    // ownership of it.
    m_paginas->insertWidget(Detalhes, card);
    m_paginas->setCurrentIndex(Detalhes);

    auto *editarAcao = new QAction(QStringLiteral("Editar"), this);
    editarAcao->setObjectName(QStringLiteral("acao-editar-produto"));
    editarAcao->setShortcut(QKeySequence(Qt::Key_F2));
    // F2 answers only while the focus is on this screen or a widget inside it. It clicks the
    // button, so key and mouse share one path to the form.
    editarAcao->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(editarAcao, &QAction::triggered, editar, &QPushButton::click);
    addAction(editarAcao);
    // Done after the card's page is current; it puts the focus inside the screen, which F2 needs,
    // and lets the keyboard press "Editar" at once.
    editar->setFocus();
}

} // namespace pdv::ui
