/*
 * Edits a loyalty plan as plain text and leaves parsing and checking to the caller. setCampos()
 * fills the controls and campos() reads them back; in between, the two lists decide through
 * seguirTipos() which groups of fields show, and that method also announces the plan kind. The
 * goal has two fields, one per kind, kept equal by a pair of connections. Saving is a request: the
 * button and Enter in a field both emit salvarPedido, and nothing is stored here.
 */
#include "ui/screens/fidelidade/FormPlanoFidelidade.h"

#include "core/text/MoneyText.h"
#include "ui/widgets/BusyButton.h"
#include "ui/widgets/Switch.h"

#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

namespace {

QLabel *rotulo(const QString &texto, QWidget *campo, QWidget *parent)
{
    auto *label = new QLabel(texto, parent);
    label->setBuddy(campo);
    QFont fonte = label->font();
    fonte.setBold(true);
    label->setFont(fonte);
    return label;
}

QLabel *dica(const QString &texto, QWidget *parent)
{
    auto *label = new QLabel(texto, parent);
    label->setProperty("role", QStringLiteral("muted"));
    label->setWordWrap(true);
    return label;
}

// Fields that appear and disappear together share one of these. Its margins are zero so that they
// line up with the fields placed directly in the form.
QWidget *grupo(QWidget *parent)
{
    auto *w = new QWidget(parent);
    auto *layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    return w;
}

void escolher(QComboBox *lista, const QString &valor)
{
    // findData() gives -1 for a value the list doesn't hold; the first entry is chosen then, as
    // index -1 would leave the list blank and campos() with an empty kind.
    const int i = lista->findData(valor);
    lista->setCurrentIndex(i < 0 ? 0 : i);
}

} // namespace

FormPlanoFidelidade::FormPlanoFidelidade(QWidget *parent) : Card({}, parent)
{
    setObjectName(QStringLiteral("formPlano"));
    auto *b = body();

    m_ativo = new Switch(QStringLiteral("Clube ativo"), this);
    m_ativo->setObjectName(QStringLiteral("clubeAtivo"));
    b->addWidget(m_ativo);
    b->addWidget(dica(QStringLiteral("Quando ligado, o progresso aparece no caixa ao selecionar o cliente."), this));

    m_tipo = new QComboBox(this);
    m_tipo->setObjectName(QStringLiteral("tipoPlano"));
    // The item data, not the text, is what campos() returns and seguirTipos() compares, so
    // rewording an entry doesn't change the plan.
    m_tipo->addItem(QStringLiteral("Selos por valor gasto"), TipoPlano::selos);
    m_tipo->addItem(QStringLiteral("Número de compras"), TipoPlano::compras);
    m_tipo->setAccessibleName(QStringLiteral("Como o cliente acumula"));
    b->addSpacing(8);
    b->addWidget(rotulo(QStringLiteral("Como o cliente acumula"), m_tipo, this));
    b->addWidget(m_tipo);

    m_selos = grupo(this);
    m_selos->setObjectName(QStringLiteral("camposSelos"));
    // campoTexto() makes the field a child of the form; adding it to the group's layout moves it
    // under the group, so hiding the group hides the field.
    m_valorPorSelo = campoTexto(QStringLiteral("valorPorSelo"), QStringLiteral("Valor por selo (R$)"), false);
    m_metaSelos = campoTexto(QStringLiteral("metaSelos"), QStringLiteral("Selos para o prêmio"), true);
    m_selos->layout()->addWidget(rotulo(QStringLiteral("Valor por selo (R$)"), m_valorPorSelo, m_selos));
    m_selos->layout()->addWidget(m_valorPorSelo);
    QLabel *porSelo = dica(QStringLiteral("A cada R$ gastos, o cliente ganha 1 selo."), m_selos);
    porSelo->setObjectName(QStringLiteral("dicaValorPorSelo"));
    m_selos->layout()->addWidget(porSelo);
    // The hint names the amount as it is typed ("A cada R$ 30,00 gastos…").
    connect(m_valorPorSelo, &QLineEdit::textChanged, porSelo, [porSelo](const QString &texto) {
        // Empty, unreadable and zero amounts fall back to the wording without a number. The label
        // is the context object, so the connection ends with it.
        const std::optional<Cents> valor = parseMoeda(texto);
        porSelo->setText(valor && *valor > 0
                             ? QStringLiteral("A cada %1 gastos, o cliente ganha 1 selo.").arg(formatMoeda(*valor))
                             : QStringLiteral("A cada R$ gastos, o cliente ganha 1 selo."));
    });
    m_selos->layout()->addWidget(rotulo(QStringLiteral("Selos para o prêmio"), m_metaSelos, m_selos));
    m_selos->layout()->addWidget(m_metaSelos);

    m_compras = grupo(this);
    m_compras->setObjectName(QStringLiteral("camposCompras"));
    m_metaCompras = campoTexto(QStringLiteral("metaCompras"), QStringLiteral("Compras para o prêmio"), true);
    m_valorMinimo = campoTexto(QStringLiteral("valorMinimo"), QStringLiteral("Valor mínimo da compra (R$)"), false);
    m_compras->layout()->addWidget(rotulo(QStringLiteral("Compras para o prêmio"), m_metaCompras, m_compras));
    m_compras->layout()->addWidget(m_metaCompras);
    m_compras->layout()->addWidget(rotulo(QStringLiteral("Valor mínimo da compra (R$)"), m_valorMinimo, m_compras));
    m_compras->layout()->addWidget(m_valorMinimo);
    m_compras->layout()->addWidget(
        dica(QStringLiteral("A compra só conta se passar deste valor. Use 0 para contar qualquer compra."), m_compras));
    for (QWidget *g : {m_selos, m_compras}) {
        g->setParent(this);
        b->addWidget(g);
    }
    // One goal, shown in the field of the chosen kind.
    for (auto [de, para] : {std::pair{m_metaSelos, m_metaCompras}, std::pair{m_metaCompras, m_metaSelos}}) {
        // Typing 10 in one field sets 10 in the other, whose own textChanged comes back, finds the
        // texts equal and stops. The test also spares the field being typed in a setText(), which
        // would move its cursor.
        connect(de, &QLineEdit::textChanged, para, [para](const QString &texto) {
            if (para->text() != texto)
                para->setText(texto);
        });
    }

    m_premioTipo = new QComboBox(this);
    m_premioTipo->setObjectName(QStringLiteral("tipoPremio"));
    m_premioTipo->addItem(QStringLiteral("Desconto em %"), TipoPremio::percentual);
    m_premioTipo->addItem(QStringLiteral("Desconto em R$"), TipoPremio::valor);
    m_premioTipo->addItem(QStringLiteral("Produto grátis até R$"), TipoPremio::produto);
    m_premioTipo->setAccessibleName(QStringLiteral("Prêmio ao atingir a meta"));
    b->addSpacing(8);
    b->addWidget(rotulo(QStringLiteral("Prêmio ao atingir a meta"), m_premioTipo, this));
    b->addWidget(m_premioTipo);

    m_campoPercentual = grupo(this);
    m_percentual = campoTexto(QStringLiteral("percentual"), QStringLiteral("Percentual de desconto (%)"), true);
    m_percentual->setMaxLength(3);
    m_campoPercentual->layout()->addWidget(
        rotulo(QStringLiteral("Percentual de desconto (%)"), m_percentual, m_campoPercentual));
    m_campoPercentual->layout()->addWidget(m_percentual);
    m_campoValor = grupo(this);
    // One amount field serves two rewards, the discount in R$ and the price ceiling of a free
    // product; seguirTipos() rewords its label.
    m_valorPremio = campoTexto(QStringLiteral("valorPremio"), QStringLiteral("Valor do desconto (R$)"), false);
    m_rotuloValorPremio = rotulo(QStringLiteral("Valor do desconto (R$)"), m_valorPremio, m_campoValor);
    m_rotuloValorPremio->setObjectName(QStringLiteral("rotuloValorPremio"));
    m_dicaProduto =
        dica(QStringLiteral("O cliente leva grátis um produto cujo preço seja até este valor."), m_campoValor);
    m_campoValor->layout()->addWidget(m_rotuloValorPremio);
    m_campoValor->layout()->addWidget(m_valorPremio);
    m_campoValor->layout()->addWidget(m_dicaProduto);
    b->addWidget(m_campoPercentual);
    b->addWidget(m_campoValor);

    m_salvar = new BusyButton(QStringLiteral("Salvar plano"), QStringLiteral("Salvando…"), this);
    m_salvar->setObjectName(QStringLiteral("salvarPlano"));
    m_salvar->setProperty("variant", QStringLiteral("primary"));
    b->addSpacing(12);
    b->addWidget(m_salvar, 0, Qt::AlignLeft);

    // Connected once the widgets exist: the first addItem() on an empty list already changes its
    // index, and seguirTipos() uses groups and labels that are built later than that.
    connect(m_tipo, &QComboBox::currentIndexChanged, this, &FormPlanoFidelidade::seguirTipos);
    connect(m_premioTipo, &QComboBox::currentIndexChanged, this, &FormPlanoFidelidade::seguirTipos);
    connect(m_salvar, &QPushButton::clicked, this, &FormPlanoFidelidade::salvarPedido);
    // The keys go down the form in reading order, whatever the fields' groups.
    QWidget *ordem[] = {m_ativo,       m_tipo,       m_valorPorSelo, m_metaSelos,   m_metaCompras,
                        m_valorMinimo, m_premioTipo, m_percentual,   m_valorPremio, m_salvar};
    // Chains neighbours: m_ativo to m_tipo, m_tipo to m_valorPorSelo and so on to the button. Tab
    // passes over the fields of a hidden group, so one list serves whichever kinds are chosen.
    for (size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
    // Brings the shown groups in line with the lists before the form is first seen; until then
    // none of them has been hidden.
    setCampos({});
}

void FormPlanoFidelidade::focar()
{
    m_ativo->setFocus();
}

QLineEdit *FormPlanoFidelidade::campoTexto(const QString &nome, const QString &rotuloTexto, bool inteiro)
{
    auto *campo = new QLineEdit(this);
    campo->setObjectName(nome);
    campo->setAccessibleName(rotuloTexto);
    campo->setMaximumWidth(260);
    if (inteiro) {
        // Whole numbers only; an empty field is left to the save to refuse.
        campo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), campo));
        campo->setInputMethodHints(Qt::ImhDigitsOnly);
    } else {
        campo->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    }
    // QLineEdit holds returnPressed back while its validator doesn't accept the text; the pattern
    // above accepts zero digits, so Enter in an empty number field still asks for the save.
    connect(campo, &QLineEdit::returnPressed, this, &FormPlanoFidelidade::salvarPedido);
    return campo;
}

// Changing a list runs seguirTipos() by signal, but a list already on the wanted entry emits
// nothing, hence the explicit call at the end. One setCampos() can therefore emit tipoPlanoMudou
// one to three times, and a listener has to bear repeats.
void FormPlanoFidelidade::setCampos(const CamposPlanoFidelidade &c)
{
    m_ativo->setChecked(c.ativo);
    escolher(m_tipo, c.tipo);
    escolher(m_premioTipo, c.premioTipo);
    m_valorPorSelo->setText(c.valorPorSelo);
    m_metaSelos->setText(c.meta);
    m_metaCompras->setText(c.meta);
    m_valorMinimo->setText(c.valorMinimoCompra);
    m_percentual->setText(c.percentual);
    m_valorPremio->setText(c.valorPremio);
    seguirTipos();
}

// Returns the texts as typed, including those in hidden groups, so the amounts of the kind not
// chosen travel along. The goal comes from the field of the chosen kind.
CamposPlanoFidelidade FormPlanoFidelidade::campos() const
{
    CamposPlanoFidelidade c;
    c.ativo = m_ativo->isChecked();
    c.tipo = m_tipo->currentData().toString();
    c.meta = c.tipo == TipoPlano::selos ? m_metaSelos->text() : m_metaCompras->text();
    c.valorPorSelo = m_valorPorSelo->text();
    c.valorMinimoCompra = m_valorMinimo->text();
    c.premioTipo = m_premioTipo->currentData().toString();
    c.percentual = m_percentual->text();
    c.valorPremio = m_valorPremio->text();
    return c;
}

// Also runs when the reward alone changed, and then emits the same plan kind again.
void FormPlanoFidelidade::seguirTipos()
{
    const QString tipo = m_tipo->currentData().toString();
    m_selos->setVisible(tipo == TipoPlano::selos);
    m_compras->setVisible(tipo == TipoPlano::compras);
    const QString premio = m_premioTipo->currentData().toString();
    m_campoPercentual->setVisible(premio == TipoPremio::percentual);
    // Tested as "not a percentage" because two rewards share this group: with TipoPremio::produto
    // the label reads "Teto do produto (R$)" and the hint shows, with TipoPremio::valor the hint
    // goes.
    m_campoValor->setVisible(premio != TipoPremio::percentual);
    const QString rotuloValor = premio == TipoPremio::produto ? QStringLiteral("Teto do produto (R$)")
                                                              : QStringLiteral("Valor do desconto (R$)");
    m_rotuloValorPremio->setText(rotuloValor);
    m_valorPremio->setAccessibleName(rotuloValor);
    m_dicaProduto->setVisible(premio == TipoPremio::produto);
    emit tipoPlanoMudou(tipo);
}

} // namespace pdv::ui
