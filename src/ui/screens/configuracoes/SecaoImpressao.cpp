/*
 * Lets the user choose the receipt printer and its options, preview a receipt and print a test.
 * The data goes in a circle: a control changes a copy of the stored PrinterConfig, the copy is set
 * in ctx.printerConfig, and the observer calls mostrar to fill the controls from the store. The
 * list of installed printers arrives separately from a background search, so the printer selection
 * is made both when the configuration changes and when the list is filled. The test print works on
 * copies of the settings and keeps its button busy until its result message has been dealt with.
 */
#include "ui/screens/configuracoes/SecaoImpressao.h"

#include "core/services/Impressao.h"
#include "ui/common/RunAsync.h"
#include "ui/frame/AppContext.h"
#include "ui/widgets/DialogHost.h"
#include "ui/screens/configuracoes/CampoColunas.h"
#include "ui/screens/configuracoes/PreviaCupom.h"
#include "ui/widgets/BusyButton.h"
#include "ui/widgets/OptionCards.h"
#include "ui/widgets/Switch.h"

#include <QtCore/QDebug>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

namespace {

// The count the paper width gives when no explicit one is set.
int colunasAutomaticas(const QString &largura)
{
    // Only the paper width comes from the caller. The other settings, the compact font included,
    // keep their defaults, so the automatic count shown does not move with the font switch.
    PrinterConfig padrao;
    padrao.paperWidth = larguraPapelDeCodigo(largura);
    return resolveCharsPerLine(padrao);
}

} // namespace

SecaoImpressao::SecaoImpressao(AppContext &ctx, QWidget *parent)
    : SecaoConfiguracao(QStringLiteral("Impressão"),
                        QStringLiteral("Impressora térmica para o comprovante de venda (não fiscal). "
                                       "As opções ficam salvas neste computador."),
                        parent),
      m_ctx(ctx)
{
    setObjectName(QStringLiteral("secaoImpressao"));

    // Printer: a line of status while searching or when none was found, else the list.
    m_situacaoImpressoras = new QLabel(this);
    m_situacaoImpressoras->setObjectName(QStringLiteral("impressoraSituacao"));
    m_situacaoImpressoras->setProperty("role", QStringLiteral("muted"));
    m_situacaoImpressoras->setWordWrap(true);
    m_impressora = new QComboBox(this);
    m_impressora->setObjectName(QStringLiteral("impressora"));
    m_impressora->setPlaceholderText(QStringLiteral("Selecione a impressora"));
    m_impressora->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_impressora->setMinimumWidth(280);
    adicionarRotulo(QStringLiteral("Impressora"), m_impressora);
    m_situacaoImpressoras->setAccessibleName(QStringLiteral("Impressora"));
    body()->addWidget(m_situacaoImpressoras);
    body()->addWidget(m_impressora, 0, Qt::AlignLeft);
    // activated fires only when the user picks an entry. Filling the list or calling
    // setCurrentIndex does not fire it, so a refresh cannot overwrite the stored printer name.
    connect(m_impressora, &QComboBox::activated, this, [this](int indice) {
        const QString nome = m_impressora->itemText(indice);
        alterar([&nome](PrinterConfig &c) { c.printerName = nome; });
    });

    m_largura = new OptionCards(
        {{QStringLiteral("80"), QStringLiteral("80 mm"), QStringLiteral("Bobina padrão (48 colunas)")},
         {QStringLiteral("58"), QStringLiteral("58 mm"), QStringLiteral("Bobina estreita (32 colunas)")}},
        this);
    m_largura->setObjectName(QStringLiteral("larguraPapel"));
    adicionarRotulo(QStringLiteral("Largura do papel"), m_largura);
    body()->addWidget(m_largura);
    connect(m_largura, &OptionCards::selectedChanged, this, [this](const QString &largura) {
        alterar([&largura](PrinterConfig &c) { c.paperWidth = larguraPapelDeCodigo(largura); });
    });

    m_colunas = new CampoColunas(this);
    m_colunas->setObjectName(QStringLiteral("colunasPorLinha"));
    m_colunas->setMinimumWidth(160);
    adicionarRotulo(QStringLiteral("Colunas por linha"), m_colunas);
    body()->addWidget(m_colunas, 0, Qt::AlignLeft);
    adicionarDica(QStringLiteral("Deixe vazio para o padrão da largura. Diminua se o cupom sair desalinhado ou grande "
                                 "demais (ex.: Bematech MP-4200 TH). Entre 24 e 80."));
    connect(m_colunas, &CampoColunas::confirmado, this, &SecaoImpressao::confirmarColunas);

    m_fonteCompacta = adicionarSwitch(
        QStringLiteral("Fonte compacta"), QStringLiteral("fonteCompacta"),
        QStringLiteral("Letra menor (Font B), cabe mais colunas. Ajuda quando o cupom sai grande demais."),
        &PrinterConfig::compactFont);
    m_autoPrint = adicionarSwitch(QStringLiteral("Imprimir automaticamente"), QStringLiteral("imprimirAutomaticamente"),
                                  QStringLiteral("Imprime o comprovante assim que a venda é concluída."),
                                  &PrinterConfig::autoPrint);
    m_viaLoja = adicionarSwitch(QStringLiteral("Imprimir 2ª via (loja)"), QStringLiteral("imprimirViaLoja"),
                                QStringLiteral("Imprime também a via da loja, logo após a via do cliente."),
                                &PrinterConfig::printStoreCopy);
    m_viaLoja->setAccessibleName(QStringLiteral("Imprimir 2ª via da loja"));

    // The label and the cards share one container so that mostrar can hide both in one step when
    // the store copy is off.
    m_conteudoViaLoja = new QWidget(this);
    m_conteudoViaLoja->setObjectName(QStringLiteral("conteudoViaLoja"));
    auto *viaLayout = new QVBoxLayout(m_conteudoViaLoja);
    viaLayout->setContentsMargins(0, 6, 0, 0);
    auto *rotuloVia = new QLabel(QStringLiteral("Conteúdo da via da loja"), m_conteudoViaLoja);
    QFont negrito = rotuloVia->font();
    negrito.setBold(true);
    rotuloVia->setFont(negrito);
    m_modoViaLoja = new OptionCards(
        {{QStringLiteral("completa"), QStringLiteral("Completa"), QStringLiteral("Itens, descontos e totais")},
         {QStringLiteral("simples"), QStringLiteral("Simples"), QStringLiteral("Venda, data, total e pagamento")}},
        m_conteudoViaLoja);
    m_modoViaLoja->setObjectName(QStringLiteral("modoViaLoja"));
    m_modoViaLoja->setAccessibleName(QStringLiteral("Conteúdo da via da loja"));
    viaLayout->addWidget(rotuloVia);
    viaLayout->addWidget(m_modoViaLoja);
    body()->addWidget(m_conteudoViaLoja);
    connect(m_modoViaLoja, &OptionCards::selectedChanged, this, [this](const QString &modo) {
        alterar([&modo](PrinterConfig &c) { c.storeCopyMode = modoViaLojaDeCodigo(modo); });
    });

    m_qrPix = adicionarSwitch(QStringLiteral("QR Code PIX no comprovante"), QStringLiteral("imprimirQrPix"),
                              QStringLiteral("Na via do cliente de uma venda com PIX, o mesmo QR Code mostrado no "
                                             "pagamento (precisa da chave PIX em Dados da loja)."),
                              &PrinterConfig::printPixQr);
    m_gaveta = adicionarSwitch(QStringLiteral("Abrir gaveta em vendas em dinheiro"), QStringLiteral("abrirGaveta"),
                               QStringLiteral("A impressora abre a gaveta depois de cada venda com dinheiro, "
                                              "sangria ou reforço."),
                               &PrinterConfig::openDrawerOnCash);

    m_preVisualizar = new QPushButton(QStringLiteral("Pré-visualizar"), this);
    m_preVisualizar->setObjectName(QStringLiteral("preVisualizar"));
    m_testar = new BusyButton(QStringLiteral("Testar impressão"), QStringLiteral("Imprimindo…"), this);
    m_testar->setObjectName(QStringLiteral("testarImpressao"));
    m_testar->setProperty("variant", QStringLiteral("primary"));
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(m_preVisualizar);
    botoes->addWidget(m_testar);
    botoes->addStretch(1);
    body()->addSpacing(8);
    body()->addLayout(botoes);
    connect(m_preVisualizar, &QPushButton::clicked, this, &SecaoImpressao::abrirPrevia);
    connect(m_testar, &QPushButton::clicked, this, &SecaoImpressao::testarImpressao);

    // Observed only after all the controls exist, because mostrar uses every one of them without a
    // null check.
    m_ctx.printerConfig.observe(this, [this](const PrinterConfig &config) { mostrar(config); });
    // m_procurando starts true, so this first call puts up the searching line that stays until the
    // result of the search arrives.
    mostrarImpressoras();
    procurarImpressoras();
}

SecaoImpressao::~SecaoImpressao()
{
    // The preview lives over the window; it goes with the screen.
    if (m_previa) {
        // hide takes the preview off the screen at once, while deleteLater waits for the event
        // loop. The QPointer is null if the preview was already destroyed.
        m_previa->hide();
        m_previa->deleteLater();
    }
}

// Adds a switch bound to one bool of PrinterConfig through a pointer to member. It does not set
// the initial state: mostrar does that from the store, so a new switch needs a line there too.
Switch *SecaoImpressao::adicionarSwitch(const QString &rotulo, const QString &nome, const QString &dica,
                                        bool PrinterConfig::*campo)
{
    auto *chave = new Switch(rotulo, this);
    chave->setObjectName(nome);
    body()->addSpacing(6);
    body()->addWidget(chave, 0, Qt::AlignLeft);
    adicionarDica(dica);
    // clicked, unlike toggled, is not emitted by setChecked. That lets mostrar fill the switches
    // without each of them writing to the store.
    connect(chave, &Switch::clicked, this,
            [this, campo](bool ligado) { alterar([campo, ligado](PrinterConfig &c) { c.*campo = ligado; }); });
    return chave;
}

void SecaoImpressao::procurarImpressoras()
{
    runAsync(
        this, [] { return impressorasInstaladas(); },
        [this](const AsyncResult<QStringList> &r) {
            // A list that cannot be read counts as no printer at all.
            m_impressoras = r.value.value_or(QStringList());
            // Must be cleared before mostrarImpressoras, which reads it to choose between the
            // searching text and the result.
            m_procurando = false;
            mostrarImpressoras();
        });
}

void SecaoImpressao::mostrarImpressoras()
{
    // The list shows only when the search is over and found something. While searching, or with an
    // empty result, the status line takes its place with the matching text.
    const bool lista = !m_procurando && !m_impressoras.isEmpty();
    m_situacaoImpressoras->setText(m_procurando ? QStringLiteral("Procurando impressoras…")
                                                : QStringLiteral("Nenhuma impressora encontrada no sistema. "
                                                                 "Verifique se ela está instalada no Windows."));
    m_situacaoImpressoras->setVisible(!lista);
    m_impressora->setVisible(lista);
    // Clearing loses the selection, so it is looked up again by name once the items are back.
    // indexOf gives -1 for a name that is not listed, which QComboBox takes as no selection.
    m_impressora->clear();
    m_impressora->addItems(m_impressoras);
    // A chosen printer that is no longer installed keeps its name; the list shows the
    // placeholder until another is chosen.
    m_impressora->setCurrentIndex(int(m_impressoras.indexOf(m_ctx.printerConfig.value().printerName)));
}

void SecaoImpressao::mostrar(const PrinterConfig &config)
{
    // Before the search ends m_impressoras is empty and this selects nothing; mostrarImpressoras
    // selects the stored printer once the names are in.
    m_impressora->setCurrentIndex(int(m_impressoras.indexOf(config.printerName)));
    m_largura->setSelected(codigoLarguraPapel(config.paperWidth));
    const int automatico = colunasAutomaticas(codigoLarguraPapel(config.paperWidth));
    // Text being typed is left alone; it is committed (and shown again) when it leaves.
    if (m_colunas->hasFocus())
        m_colunas->mostrarAutomatico(automatico);
    else
        m_colunas->mostrar(config.charsPerLine, automatico);
    m_fonteCompacta->setChecked(config.compactFont);
    m_autoPrint->setChecked(config.autoPrint);
    m_viaLoja->setChecked(config.printStoreCopy);
    m_conteudoViaLoja->setVisible(config.printStoreCopy);
    m_modoViaLoja->setSelected(codigoModoViaLoja(config.storeCopyMode));
    m_qrPix->setChecked(config.printPixQr);
    m_gaveta->setChecked(config.openDrawerOnCash);
    // The stored printer name may have changed, and the test button depends on it.
    atualizarBotaoTeste();
}

// Changes one setting by reading the whole configuration, applying mudanca and setting the result,
// so the other settings are kept. mudanca runs before this returns, which is why the callers'
// lambdas may capture their locals by reference.
void SecaoImpressao::alterar(const std::function<void(PrinterConfig &)> &mudanca)
{
    PrinterConfig config = m_ctx.printerConfig.value();
    mudanca(config);
    m_ctx.printerConfig.set(config);
}

// Commits the text of the columns field and then refreshes the field itself. The refresh cannot be
// left to the observer: mostrar skips the typed text while the field has focus, and no set happens
// when the value is unchanged. With 80 stored and "100" typed, novo equals atual, nothing is set,
// and the last line is what turns the text back to 80.
void SecaoImpressao::confirmarColunas(const QString &texto)
{
    const PrinterConfig atual = m_ctx.printerConfig.value();
    const PrinterConfig novo = withCharsPerLineText(atual, texto);
    if (novo != atual)
        m_ctx.printerConfig.set(novo);
    // The field shows what is stored: "100" reads 80 and text without a number goes back.
    m_colunas->mostrar(novo.charsPerLine, colunasAutomaticas(codigoLarguraPapel(novo.paperWidth)));
}

void SecaoImpressao::abrirPrevia()
{
    // One preview at a time: a further click raises the one that exists. The QPointer goes null
    // when that one is destroyed, and the next click then builds another. Its parent is the
    // window, not this section, so the destructor has to remove it.
    if (!m_previa) {
        m_previa = new PreviaCupom(m_ctx, window());
        m_previa->open();
    }
    m_previa->raise();
}

// Sends a test receipt in the background: mark as busy, print on the long jobs queue, report the
// outcome, then release the button through concluir.
void SecaoImpressao::testarImpressao()
{
    // Without a printer name there is nowhere to print, and m_imprimindo keeps a second test from
    // starting before the first is finished.
    if (m_imprimindo || m_ctx.printerConfig.value().printerName.isEmpty())
        return;
    m_imprimindo = true;
    atualizarBotaoTeste();
    // Copies are taken here on the GUI thread and captured by value, so edits made while the job
    // runs do not reach it.
    const PrinterConfig config = m_ctx.printerConfig.value();
    const LojaConfig loja = m_ctx.lojaConfig.value();
    runAsyncOn(
        m_ctx.longJobs(), this, [config, loja] { printTeste(config, loja); },
        [this](const AsyncResult<std::monostate> &r) {
            // Success is assumed first; a failed result replaces the text below.
            QString mensagem = QStringLiteral("Comprovante de teste enviado para a impressora.");
            if (!r.ok()) {
                // A refusal of the spooler is bare text: the user gets this screen's sentence.
                if (!r.ruleError)
                    qWarning().noquote() << "Falha ao imprimir o teste:" << r.error;
                mensagem = r.messageOr(QStringLiteral("Falha ao imprimir o teste."));
            }
            // concluir is handed to the dialog and may run after this section is gone, so it holds
            // a QPointer and not a bare this.
            const QPointer<SecaoImpressao> self(this);
            const auto concluir = [self] {
                if (!self)
                    return;
                // Cleared here and not when the job ends, so the button stays busy until the
                // dialog host calls back. With no dialog host concluir is called directly,
                // otherwise the button would never be released.
                self->m_imprimindo = false;
                self->atualizarBotaoTeste();
            };
            if (DialogHost *dialogos = m_ctx.dialogs())
                dialogos->showAlert(mensagem, QStringLiteral("Impressão"), concluir);
            else
                concluir();
        });
}

void SecaoImpressao::atualizarBotaoTeste()
{
    // The busy state is applied first. During a test the enabled state is left alone, and the call
    // from concluir sets it again from the printer name.
    m_testar->setBusy(m_imprimindo);
    if (!m_imprimindo)
        m_testar->setEnabled(!m_ctx.printerConfig.value().printerName.isEmpty());
}

} // namespace pdv::ui
