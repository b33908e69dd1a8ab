/*
 * Edits a product's promotion, with a preview that follows the typing. m_campos holds the input of
 * all kinds at once: the widgets write into it as they change, and both the preview and the save
 * read from it instead of from the widgets. A save passes through salvar(), which checks the
 * input, conferirAtiva(), which looks for another active promotion, and gravar(), which writes and
 * leaves. The first two may stop to ask a question, and the next step runs only on a yes.
 */
#include "ui/screens/promocoes/PromocaoForm.h"

#include "core/services/PromocaoService.h"
#include "core/text/MoneyText.h"
#include "ui/common/RunAsync.h"
#include "ui/frame/AppContext.h"
#include "ui/frame/AtoControlado.h"
#include "ui/widgets/Badge.h"
#include "ui/widgets/BusyButton.h"
#include "ui/widgets/Card.h"
#include "ui/widgets/DialogHost.h"

#include <QtCore/QDebug>
#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

namespace {

// The position in this list is also the position in the kind box and the page number.
// TipoPromocao::levePague is 1 here, the second box entry and the second page built, so a new kind
// has to go in the same place in all three.
const QStringList &tipos()
{
    static const QStringList t{TipoPromocao::precoFixo, TipoPromocao::levePague, TipoPromocao::precoQtd,
                               TipoPromocao::segundaUnidade};
    return t;
}

QLabel *ajuda(const QString &texto, QWidget *parent)
{
    auto *label = new QLabel(texto, parent);
    label->setProperty("role", QStringLiteral("muted"));
    label->setWordWrap(true);
    return label;
}

} // namespace

PromocaoForm::PromocaoForm(AppContext &ctx, const Produto &produto, const std::optional<Promocao> &promocao,
                           QWidget *parent)
    : QWidget(parent), m_ctx(ctx), m_produto(produto), m_campos(camposDaPromocao(promocao))
{
    setObjectName(QStringLiteral("promocaoForm"));
    // Stays unset for a new promotion. conferirAtiva() compares it with the active promotion's id,
    // and gravar() passes it on to the write.
    if (promocao)
        m_id = promocao->id;

    m_erro = new QLabel(this);
    m_erro->setObjectName(QStringLiteral("erroPromocao"));
    m_erro->setProperty("role", QStringLiteral("error"));
    m_erro->setWordWrap(true);
    m_erro->hide();

    // The product card.
    auto *cartao = new Card({}, this);
    auto *cartaoLayout = new QHBoxLayout;
    cartaoLayout->addWidget(new InitialBadge(produto.nome, cartao));
    auto *textos = new QVBoxLayout;
    auto *nome = new QLabel(produto.nome, cartao);
    nome->setObjectName(QStringLiteral("produtoPromocao"));
    nome->setProperty("role", QStringLiteral("cardTitle"));
    auto *preco = new QLabel(
        QStringLiteral("Preço atual: %1 • SKU %2").arg(formatMoeda(produto.preco_venda), produto.sku), cartao);
    preco->setProperty("role", QStringLiteral("muted"));
    textos->addWidget(nome);
    textos->addWidget(preco);
    cartaoLayout->addLayout(textos, 1);
    cartao->body()->addLayout(cartaoLayout);

    m_tipo = new QComboBox(this);
    m_tipo->setObjectName(QStringLiteral("tipoPromocao"));
    m_tipo->setAccessibleName(QStringLiteral("Tipo de promoção"));
    m_tipo->addItem(QStringLiteral("De X por Y — preço promocional"), TipoPromocao::precoFixo);
    m_tipo->addItem(QStringLiteral("Leve X, pague Y"), TipoPromocao::levePague);
    m_tipo->addItem(QStringLiteral("Leve X por um preço fechado"), TipoPromocao::precoQtd);
    m_tipo->addItem(QStringLiteral("2ª unidade com desconto"), TipoPromocao::segundaUnidade);
    // indexOf() gives -1 for a kind that is not in the list, and max turns that into 0, the first
    // entry. The change signal is connected further down, so this call does not run its handler.
    m_tipo->setCurrentIndex(std::max<qsizetype>(0, tipos().indexOf(m_campos.tipo)));

    // One page of fields per kind.
    m_paginas = new QStackedWidget(this);
    // Builds one page of labelled fields with its help text and appends it to m_paginas. The calls
    // below must follow the order of tipos(). The form layout is returned for the page that hides
    // rows later.
    const auto pagina = [this](const QList<std::pair<QString, QWidget *>> &linhas, const QString &textoAjuda) {
        auto *p = new QWidget(m_paginas);
        auto *form = new QFormLayout(p);
        form->setContentsMargins(0, 0, 0, 0);
        for (const auto &[rotulo, widget] : linhas) {
            // The label serves as accessible name only where the widget has none of its own.
            if (widget->accessibleName().isEmpty())
                widget->setAccessibleName(rotulo);
            form->addRow(rotulo, widget);
        }
        form->addRow(ajuda(textoAjuda, p));
        m_paginas->addWidget(p);
        return form;
    };
    auto *fixo = campo(QStringLiteral("precoFixo"), QStringLiteral("Ex.: 7,90"), &CamposPromocao::precoFixo);
    pagina({{QStringLiteral("Novo preço por unidade (R$)"), fixo}},
           QStringLiteral("O produto passa a custar esse valor cada, enquanto a promoção estiver ativa."));
    auto *leve = campo(QStringLiteral("leveQtd"), {}, &CamposPromocao::leve);
    auto *pague = campo(QStringLiteral("pagueQtd"), {}, &CamposPromocao::pague);
    pagina({{QStringLiteral("Leve (quantidade)"), leve}, {QStringLiteral("Pague (quantidade)"), pague}},
           QStringLiteral("Ex.: leve 3, pague 2 — a cada 3 unidades, 1 sai de graça."));
    // The package size edits the same member as the "Leve" field on the page before, so a quantity
    // typed for one kind carries over to the other.
    auto *pacote = campo(QStringLiteral("pacoteQtd"), {}, &CamposPromocao::leve);
    auto *precoPacote =
        campo(QStringLiteral("precoPacote"), QStringLiteral("Ex.: 10,00"), &CamposPromocao::precoPacote);
    pagina({{QStringLiteral("Quantidade do pacote"), pacote}, {QStringLiteral("Preço do pacote (R$)"), precoPacote}},
           QStringLiteral("Ex.: leve 3 por R$ 10. Quem levar menos que o pacote paga o preço normal."));
    // Both fields are kept so that mostrarTipo() can copy the shared quantity into them; typing in
    // one does not update the other by itself.
    m_camposLeve = {leve, pacote};
    m_modoSegunda = new QComboBox(this);
    m_modoSegunda->setObjectName(QStringLiteral("modoSegunda"));
    m_modoSegunda->addItem(QStringLiteral("Percentual (%)"));
    m_modoSegunda->addItem(QStringLiteral("Valor fixo (R$)"));
    // Entry 0 is the percentage and entry 1 the fixed amount, and the handler below reads the
    // index the same way. Keep the two in step.
    m_modoSegunda->setCurrentIndex(m_campos.segundaPercentual ? 0 : 1);
    auto *percentual = campo(QStringLiteral("percentualSegunda"), {}, &CamposPromocao::percentual);
    auto *valorSegunda =
        campo(QStringLiteral("valorSegunda"), QStringLiteral("Ex.: 3,00"), &CamposPromocao::valorSegunda);
    auto *formSegunda =
        pagina({{QStringLiteral("Desconto da 2ª unidade"), m_modoSegunda},
                {QStringLiteral("Percentual de desconto (%)"), percentual},
                {QStringLiteral("Valor de desconto (R$)"), valorSegunda}},
               QStringLiteral("A cada 2 unidades, a 2ª sai com esse desconto. Leve 4 = 2 unidades com desconto."));
    m_linhaPercentual = percentual;
    m_linhaValorSegunda = valorSegunda;
    // setRowVisible hides the label along with its field. The hidden value stays in m_campos, so
    // switching back brings it up again.
    connect(m_modoSegunda, &QComboBox::currentIndexChanged, this, [this, formSegunda](int i) {
        m_campos.segundaPercentual = i == 0;
        formSegunda->setRowVisible(m_linhaPercentual, m_campos.segundaPercentual);
        formSegunda->setRowVisible(m_linhaValorSegunda, !m_campos.segundaPercentual);
        atualizarPrevia();
    });
    // The starting mode was set before the handler was connected, so the rows are put in order
    // here once by hand.
    formSegunda->setRowVisible(m_linhaPercentual, m_campos.segundaPercentual);
    formSegunda->setRowVisible(m_linhaValorSegunda, !m_campos.segundaPercentual);

    // "Como fica".
    m_previa = new Card(QStringLiteral("Como fica"), this);
    m_previa->setObjectName(QStringLiteral("previaPromocao"));
    // Body access needs the Card type; the cast holds because m_previa was created as a Card just
    // above.
    auto *previaCard = static_cast<Card *>(m_previa);
    m_previaQuantidade = new QLabel(m_previa);
    m_previaQuantidade->setObjectName(QStringLiteral("previaQuantidade"));
    m_previaBruto = new QLabel(m_previa);
    m_previaBruto->setObjectName(QStringLiteral("previaBruto"));
    // The price before the discount is struck through, so it reads as the old price next to the
    // total.
    QFont riscado = m_previaBruto->font();
    riscado.setStrikeOut(true);
    m_previaBruto->setFont(riscado);
    m_previaBruto->setProperty("role", QStringLiteral("muted"));
    m_previaTotal = new QLabel(m_previa);
    m_previaTotal->setObjectName(QStringLiteral("previaTotal"));
    m_previaTotal->setProperty("role", QStringLiteral("cardTitle"));
    m_previaDesconto = new QLabel(m_previa);
    m_previaDesconto->setObjectName(QStringLiteral("previaDesconto"));
    m_previaDesconto->setProperty("role", QStringLiteral("highlight"));
    auto *linhaPrevia = new QHBoxLayout;
    linhaPrevia->addWidget(m_previaQuantidade);
    linhaPrevia->addStretch(1);
    linhaPrevia->addWidget(m_previaBruto);
    linhaPrevia->addWidget(m_previaTotal);
    linhaPrevia->addWidget(m_previaDesconto);
    previaCard->body()->addLayout(linhaPrevia);

    m_ativo = new QCheckBox(QStringLiteral("Promoção ativa (aplica no PDV imediatamente)"), this);
    m_ativo->setObjectName(QStringLiteral("promocaoAtiva"));
    m_ativo->setChecked(m_campos.ativo);
    // Only the field is updated; the preview is not recalculated for this box.
    connect(m_ativo, &QCheckBox::toggled, this, [this](bool ligado) { m_campos.ativo = ligado; });

    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("cancelarPromocao"));
    cancelar->setAutoDefault(false);
    connect(cancelar, &QPushButton::clicked, this, [this] { m_ctx.router.navigate(QStringLiteral("/promocoes")); });
    m_salvar = new BusyButton(QStringLiteral("Salvar promoção"), QStringLiteral("Salvando…"), this);
    m_salvar->setObjectName(QStringLiteral("salvarPromocao"));
    m_salvar->setProperty("variant", QStringLiteral("primary"));
    m_salvar->setAutoDefault(false);
    connect(m_salvar, &QPushButton::clicked, this, &PromocaoForm::salvar);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(cancelar);
    botoes->addWidget(m_salvar);

    auto *rotuloTipo = new QLabel(QStringLiteral("Tipo de promoção"), this);
    rotuloTipo->setBuddy(m_tipo);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(m_erro);
    layout->addWidget(cartao);
    layout->addWidget(rotuloTipo);
    layout->addWidget(m_tipo);
    layout->addWidget(m_paginas);
    layout->addWidget(m_previa);
    layout->addWidget(m_ativo);
    layout->addLayout(botoes);

    auto *salvarAcao = new QAction(QStringLiteral("Salvar promoção"), this);
    salvarAcao->setObjectName(QStringLiteral("acao-salvar-promocao"));
    salvarAcao->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    // The shortcut works while the focus is inside this form, and for that the action must also be
    // added to the widget.
    salvarAcao->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(salvarAcao, &QAction::triggered, this, &PromocaoForm::salvar);
    addAction(salvarAcao);

    // The kind has to be stored first, because mostrarTipo() takes the page from m_campos.tipo and
    // not from the box.
    connect(m_tipo, &QComboBox::currentIndexChanged, this, [this] {
        m_campos.tipo = m_tipo->currentData().toString();
        mostrarTipo();
    });
    // Shows the first page and preview; no signal has done so up to here.
    mostrarTipo();
    // Focus given to the form as a whole lands on the kind box.
    setFocusProxy(m_tipo);
}

// Creates a line field tied to one text member of CamposPromocao. The member pointer lets a single
// handler serve all the fields: it stores the typed text and refreshes the preview. Enter in any
// of them saves.
QLineEdit *PromocaoForm::campo(const QString &nome, const QString &placeholder, QString CamposPromocao::*membro)
{
    auto *c = new QLineEdit(this);
    c->setObjectName(nome);
    c->setPlaceholderText(placeholder);
    c->setText(m_campos.*membro);
    // textEdited fires for the user's typing and not for setText(), so the copying in
    // mostrarTipo() does not come back through this handler.
    connect(c, &QLineEdit::textEdited, this, [this, membro](const QString &texto) {
        m_campos.*membro = texto;
        atualizarPrevia();
    });
    connect(c, &QLineEdit::returnPressed, this, &PromocaoForm::salvar);
    return c;
}

// Brings the page, the shared quantity and the preview in line with m_campos. If 3 was typed under
// "Leve" and the kind changes to the package, the package field shows 3 too. An unknown kind shows
// page 0.
void PromocaoForm::mostrarTipo()
{
    m_paginas->setCurrentIndex(int(std::max<qsizetype>(0, tipos().indexOf(m_campos.tipo))));
    // The take quantity is one value for "Leve e pague" and the package size.
    for (QLineEdit *leve : m_camposLeve)
        leve->setText(m_campos.leve);
    atualizarPrevia();
}

// Recalculates from the raw texts at each change, so half-typed input is normal here. When no
// preview comes back the whole card is hidden and its labels keep their old texts unseen.
void PromocaoForm::atualizarPrevia()
{
    const auto previa = calcularPreviaPromocao(m_produto, m_campos);
    m_previa->setVisible(previa.has_value());
    if (!previa)
        return;
    m_previaQuantidade->setText(QStringLiteral("Levando %1 un.").arg(previa->quantidade));
    m_previaTotal->setText(formatMoeda(previa->total));
    m_previaBruto->setText(formatMoeda(previa->bruto));
    m_previaDesconto->setText(QStringLiteral("(-%1)").arg(formatMoeda(previa->desconto)));
    // With a discount of 0 the struck price and the discount label are hidden, leaving the
    // quantity and the total.
    m_previaBruto->setVisible(previa->desconto > 0);
    m_previaDesconto->setVisible(previa->desconto > 0);
}

// An empty message hides the line, which is how salvar() clears the error of an earlier try.
void PromocaoForm::mostrarErro(const QString &mensagem)
{
    m_erro->setText(mensagem);
    m_erro->setVisible(!mensagem.isEmpty());
}

// First step of a save, reached from the button, Enter and Ctrl+S. Only the button shows the busy
// state, so the check here is what stops the other two from starting a second save.
void PromocaoForm::salvar()
{
    if (m_salvar->isBusy())
        return;
    mostrarErro({});
    PromocaoDoFormulario lido;
    try {
        // Broken rules arrive as a RuleError. The message goes above the fields, and m_campos is
        // left as it was for another try.
        lido = lerFormularioPromocao(m_produto, m_campos);
    } catch (const RuleError &e) {
        mostrarErro(e.message());
        return;
    }
    // No confirmation text means there is nothing to ask, and the save goes straight on.
    if (!lido.confirmacao) {
        conferirAtiva(lido.promocao);
        return;
    }
    // The form may be closed before the answer comes, and self is null then. lido is captured by
    // value, so what gets saved is the input the question was about.
    const QPointer<PromocaoForm> self(this);
    m_ctx.dialogs()->showConfirm(*lido.confirmacao, QStringLiteral("Promoção"), [self, lido](bool sim) {
        if (sim && self)
            self->conferirAtiva(lido.promocao);
    });
}

// Second step: before saving an active promotion, finds out whether the product already has
// another one active. An inactive one replaces nothing and goes straight to gravar().
void PromocaoForm::conferirAtiva(const PromocaoInput &promocao)
{
    if (!promocao.ativo) {
        gravar(promocao);
        return;
    }
    // Busy during the lookup too, so a second save cannot start while the first is waiting for its
    // answer.
    m_salvar->setBusy(true);
    runAsync(
        this, [produto = promocao.produto_id] { return PromocaoService().getByProdutoId(produto); },
        [this, promocao](const AsyncResult<std::optional<Promocao>> &r) {
            // Released before the outcome is known: after an error or an open question the button
            // must work again, and gravar() sets it busy once more when the save goes on.
            m_salvar->setBusy(false);
            if (!r.ok()) {
                qWarning().noquote() << "Falha ao salvar promoção:" << r.error;
                mostrarErro(r.messageOr(QStringLiteral("Não foi possível salvar a promoção.")));
                return;
            }
            const std::optional<Promocao> &ativa = *r.value;
            // Nothing is replaced when no promotion is active or when the active one is the one
            // being edited. With m_id 7, an active id 7 is written at once, while an active id 9
            // leads to the question first.
            if (!ativa || ativa->id == m_id) {
                gravar(promocao);
                return;
            }
            const QPointer<PromocaoForm> self(this);
            m_ctx.dialogs()->showConfirm(perguntaSubstituirPromocao(m_produto.nome), QStringLiteral("Promoção"),
                                         [self, promocao](bool sim) {
                                             if (sim && self)
                                                 self->gravar(promocao);
                                         });
        });
}

// Last step, reached with the rules checked and any questions answered. The id and the input are
// copied into the act, so it does not read the form's members.
void PromocaoForm::gravar(const PromocaoInput &promocao)
{
    m_salvar->setBusy(true);
    executarAtoControlado(
        m_ctx, this, [id = m_id, promocao](const Solicitante &quem) { salvarPromocao(id, promocao, quem); },
        [this](const AsyncResult<std::monostate> &r) {
            m_salvar->setBusy(false);
            if (!r.ok()) {
                // A broken rule is shown but not logged; other failures are both logged and shown.
                if (!r.ruleError)
                    qWarning().noquote() << "Falha ao salvar promoção:" << r.error;
                mostrarErro(r.messageOr(QStringLiteral("Não foi possível salvar a promoção.")));
                return;
            }
            // Leaves only after a successful write. After an error the form stays open with its
            // fields as typed.
            m_ctx.router.navigate(QStringLiteral("/promocoes"));
        });
}

} // namespace pdv::ui
