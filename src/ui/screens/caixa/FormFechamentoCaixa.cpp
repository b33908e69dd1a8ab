/*
 * Builds the drawer count form and keeps its footer in step with the count. Each row reports its
 * quantity by signal; the handler stores it in m_contagem and calls atualizarRodape(), which
 * derives the total, the pieces, the difference and the visibility of the reason field from there.
 * submit() reads the same m_contagem, so what is sent matches the footer. In a blind count the
 * first submit() reveals the figures and the next one sends. The rows must exist before abrir()
 * picks the first focus and before the constructor chains the tab order.
 */
#include "ui/screens/caixa/FormFechamentoCaixa.h"

#include "core/services/CaixaService.h"
#include "core/text/MoneyText.h"
#include "ui/screens/caixa/CampoQuantidade.h"
#include "ui/screens/caixa/LinhaDenominacao.h"
#include "ui/screens/caixa/TextosCaixa.h"
#include "ui/widgets/BusyButton.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

namespace {

// Puts a title in row 0 and its figure in row 1 of the given column. The figure comes back without
// text: atualizarRodape() fills it, and rows 2 and below stay free for the piece count and the
// situation.
QLabel *figura(QGridLayout *grade, int coluna, const QString &titulo, const QString &nome, QWidget *parent)
{
    auto *rotulo = new QLabel(titulo, parent);
    rotulo->setProperty("role", QStringLiteral("muted"));
    auto *valor = new QLabel(parent);
    valor->setObjectName(nome);
    valor->setProperty("role", QStringLiteral("cardTitle"));
    valor->setAccessibleDescription(titulo); // read after the figure itself
    grade->addWidget(rotulo, 0, coluna);
    grade->addWidget(valor, 1, coluna);
    return valor;
}

} // namespace

FormFechamentoCaixa *FormFechamentoCaixa::abrir(QWidget *janela, Cents esperado, bool cega,
                                                Save<FechamentoContado> salvar)
{
    auto *form = new FormFechamentoCaixa(janela, esperado, cega, std::move(salvar));
    // front() needs at least one row; the constructor has already filled m_linhas through secao().
    form->open(form->m_linhas.front()->campo());
    return form;
}

FormFechamentoCaixa::FormFechamentoCaixa(QWidget *janela, Cents esperado, bool cega, Save<FechamentoContado> salvar)
    : FormPanel(QStringLiteral("Contagem da gaveta"),
                cega ? QStringLiteral("Conferir contagem") : QStringLiteral("Confirmar fechamento"),
                QStringLiteral("Fechando…"), janela),
      m_salvar(std::move(salvar)), m_esperado(esperado), m_cega(cega)
{
    setObjectName(QStringLiteral("formFechamentoCaixa"));
    auto *sobretitulo = new QLabel(QStringLiteral("Fechamento de caixa"), this);
    sobretitulo->setProperty("role", QStringLiteral("muted"));
    auto *texto =
        new QLabel(QStringLiteral("Digite a quantidade de cada peça — o valor é somado automaticamente."), this);
    texto->setWordWrap(true);
    body()->addWidget(sobretitulo);
    body()->addWidget(texto);

    auto *secoes = new QHBoxLayout;
    // The order of these two calls matters: secao() appends its rows to m_linhas, so coins come
    // before notes in the tab order, in the Enter walk and in the choice of the first field.
    secoes->addWidget(secao(QStringLiteral("Moedas"), true), 1, Qt::AlignTop);
    secoes->addWidget(secao(QStringLiteral("Cédulas"), false), 1, Qt::AlignTop);
    body()->addLayout(secoes);

    m_zerar = new QPushButton(QStringLiteral("Zerar contagem"), this);
    m_zerar->setObjectName(QStringLiteral("fecharZerar"));
    m_zerar->setAutoDefault(false);
    // Clearing goes through the rows, not straight to m_contagem: a row whose quantity changes
    // emits its signal, which zeroes its entry and refreshes the footer. Rows already at 0 emit
    // nothing.
    connect(m_zerar, &QPushButton::clicked, this, [this] {
        for (LinhaDenominacao *linha : m_linhas)
            linha->setQuantidade(0);
        m_linhas.front()->campo()->setFocus(Qt::OtherFocusReason);
    });
    auto *linhaZerar = new QHBoxLayout;
    linhaZerar->addStretch(1);
    linhaZerar->addWidget(m_zerar);
    body()->addLayout(linhaZerar);

    auto *rodape = new QFrame(this);
    rodape->setProperty("card", true);
    auto *grade = new QGridLayout(rodape);
    m_esperadoTexto =
        figura(grade, 0, QStringLiteral("Esperado pelo sistema"), QStringLiteral("fecharEsperado"), rodape);
    m_contado = figura(grade, 1, QStringLiteral("Valor contado"), QStringLiteral("fecharContado"), rodape);
    m_diferenca = figura(grade, 2, QStringLiteral("Diferença"), QStringLiteral("fecharDiferenca"), rodape);
    m_pecas = new QLabel(rodape);
    m_pecas->setObjectName(QStringLiteral("fecharPecas"));
    m_pecas->setProperty("role", QStringLiteral("muted"));
    m_situacao = new QLabel(rodape);
    m_situacao->setObjectName(QStringLiteral("fecharSituacao"));
    grade->addWidget(m_pecas, 2, 1);
    grade->addWidget(m_situacao, 2, 2);
    body()->addWidget(rodape);
    m_motivoRotulo = new QLabel(QStringLiteral("Motivo da diferença"), this);
    m_motivo = new QLineEdit(this);
    m_motivo->setObjectName(QStringLiteral("fecharMotivo"));
    m_motivo->setAccessibleName(m_motivoRotulo->text());
    m_motivo->setPlaceholderText(QStringLiteral("Ex.: troco dado a mais na venda das 15h"));
    m_motivo->setMaxLength(200);
    body()->addWidget(m_motivoRotulo);
    body()->addWidget(m_motivo);
    addFooter();
    box()->setMinimumWidth(760);

    // Tab: the thirteen counts in order, then "Zerar contagem", "Cancelar", "Confirmar fechamento".
    QWidget *anterior = nullptr;
    // Chains each count to the one before it. After the loop, anterior holds the last count, where
    // the rest of the chain begins.
    for (LinhaDenominacao *linha : m_linhas) {
        if (anterior)
            setTabOrder(anterior, linha->campo());
        anterior = linha->campo();
    }
    // This class keeps no pointer to the cancel button, so it is looked up by object name; the
    // name here must match the one the button carries.
    auto *cancelar = findChild<QPushButton *>(QStringLiteral("formCancelar"));
    // The reason field sits between the last count and "Zerar contagem". While it is hidden, Tab
    // passes over it, so the chain need not be rebuilt when it appears.
    setTabOrder(anterior, m_motivo);
    setTabOrder(m_motivo, m_zerar);
    setTabOrder(m_zerar, cancelar);
    setTabOrder(cancelar, confirmButton());
    // First fill, with nothing counted yet: it sets the figures, settles whether the reason shows
    // and turns "Zerar contagem" off.
    atualizarRodape();
}

// Builds one column, coins or notes, by filtering the shared DENOMINACOES table on its moeda flag.
// Besides returning the widget it appends to m_linhas and connects each row to the count, so it
// must run once per kind: a second call for the same kind would add duplicate rows.
QWidget *FormFechamentoCaixa::secao(const QString &titulo, bool moedas)
{
    auto *caixa = new QWidget(this);
    auto *layout = new QVBoxLayout(caixa);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto *cabecalho = new QHBoxLayout;
    auto *rotulo = new QLabel(titulo, caixa);
    rotulo->setProperty("role", QStringLiteral("cardTitle"));
    int quantas = 0;
    // Counted from the table, so the caption follows when a denomination is added or removed.
    for (const Denominacao &d : DENOMINACOES)
        quantas += d.moeda == moedas ? 1 : 0;
    auto *legenda = new QLabel(QStringLiteral("%1 denominações").arg(quantas), caixa);
    legenda->setProperty("role", QStringLiteral("muted"));
    cabecalho->addWidget(rotulo);
    cabecalho->addStretch(1);
    cabecalho->addWidget(legenda);
    layout->addLayout(cabecalho);
    for (size_t i = 0; i < DENOMINACOES.size(); ++i) {
        if (DENOMINACOES[i].moeda != moedas)
            continue;
        auto *linha = new LinhaDenominacao(DENOMINACOES[i], caixa);
        layout->addWidget(linha);
        m_linhas.push_back(linha);
        // i is the position in DENOMINACOES, which is what m_contagem expects, and not the
        // position in m_linhas; the two differ if the table does not list coins first. It is
        // captured by value because the loop variable is gone when the signal arrives.
        connect(linha, &LinhaDenominacao::quantidadeAlterada, this, [this, i](qint64 q) {
            m_contagem.definir(i, q);
            atualizarRodape();
        });
    }
    return caixa;
}

// Recomputes the whole footer from m_contagem and m_esperado, so it can run after any change. It
// runs at construction, on each quantity change and when a blind count is revealed.
void FormFechamentoCaixa::atualizarRodape()
{
    const Cents contado = m_contagem.valorContado();
    const qint64 pecas = m_contagem.pecas();
    const Cents diferenca = m_contagem.diferenca(m_esperado);
    m_contado->setText(formatMoeda(contado));
    m_pecas->setText(
        QStringLiteral("%1 %2").arg(pecas).arg(pecas == 1 ? QStringLiteral("peça") : QStringLiteral("peças")));
    // During a blind count the reason stays hidden even for a large difference, since its
    // appearance alone would tell the operator that the count is off.
    const bool pedeMotivo = mostraEsperado() && pedeMotivoDiferenca(diferenca);
    m_motivoRotulo->setVisible(pedeMotivo);
    m_motivo->setVisible(pedeMotivo);
    m_zerar->setEnabled(pecas > 0);
    // Nothing derived from the expected cash may show at this point: the difference becomes a
    // dash, and its colour and the situation text are cleared too, as either would hint at the
    // result.
    if (!mostraEsperado()) {
        m_esperadoTexto->setText(QStringLiteral("Oculto até a contagem"));
        m_diferenca->setText(QStringLiteral("—"));
        m_diferenca->setStyleSheet({});
        m_situacao->clear();
        return;
    }
    m_esperadoTexto->setText(formatMoeda(m_esperado));
    m_diferenca->setText(textoDiferenca(diferenca));
    const QString cor = corDiferenca(diferenca);
    // An empty colour clears the style sheet, so a colour left from an earlier count does not
    // linger.
    m_diferenca->setStyleSheet(cor.isEmpty() ? QString() : QStringLiteral("color: %1;").arg(cor));
    // The sign decides the word: 0 matches, +200 cents is a surplus of two reais, -200 a shortage
    // of the same size.
    m_situacao->setText(diferenca == 0  ? QStringLiteral("Confere")
                        : diferenca > 0 ? QStringLiteral("Sobra")
                                        : QStringLiteral("Falta"));
    m_situacao->setStyleSheet(cor.isEmpty() ? QString() : QStringLiteral("color: %1;").arg(cor));
}

// Enter in a count moves the focus instead of confirming, so a half-finished count is not sent by
// habit. With thirteen rows, index 4 goes to 5, while index 12 has no successor and goes to the
// confirm button. Enter anywhere else, and other keys, take the FormPanel route.
void FormFechamentoCaixa::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        for (size_t i = 0; i < m_linhas.size(); ++i) {
            if (m_linhas[i]->campo()->hasFocus()) {
                event->accept();
                if (i + 1 < m_linhas.size())
                    m_linhas[i + 1]->campo()->setFocus(Qt::TabFocusReason);
                else
                    confirmButton()->setFocus(Qt::TabFocusReason);
                return;
            }
        }
    }
    FormPanel::keyPressEvent(event);
}

// Has two stages in a blind count: the first call only reveals and returns, without sending.
// m_conferido is not set back afterwards, so later corrections to the count show their difference
// at once and the next call goes on to the checks below.
void FormFechamentoCaixa::submit()
{
    if (!mostraEsperado()) {
        // The count is in: now the expected cash and the difference show, and the closing
        // is confirmed once more (with the reason, when one is asked).
        m_conferido = true;
        confirmButton()->setLabel(QStringLiteral("Confirmar fechamento"));
        // Must come before the focus choice: this refresh decides whether m_motivo is visible, and
        // the next line tests exactly that.
        atualizarRodape();
        (m_motivo->isVisible() ? static_cast<QWidget *>(m_motivo) : confirmButton())->setFocus(Qt::OtherFocusReason);
        return;
    }
    const Cents diferenca = m_contagem.diferenca(m_esperado);
    // A reason made of spaces counts as missing. The form then stays open with the error shown and
    // the cursor in the field to fill.
    if (pedeMotivoDiferenca(diferenca) && m_motivo->text().trimmed().isEmpty()) {
        showError(CaixaService::mensagemSemMotivo(diferenca));
        m_motivo->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The amount is taken from m_contagem, not from the footer text; the reason is trimmed, and
    // empty when none was typed.
    send(m_salvar, FechamentoContado{m_contagem.valorContado(), m_motivo->text().trimmed()});
}

} // namespace pdv::ui
