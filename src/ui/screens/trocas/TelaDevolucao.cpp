/*
 * Lets the user find a sale, choose the pieces that come back and record the return as a refund or
 * as an exchange. Control runs from buscar to abrirVenda, directly or through the list of sales
 * found, then mostrarVenda fills the lines; confirmar checks the choice and registrar sends it.
 * Services run off the interface through runAsync or executarAtoControlado, and their callbacks
 * update the widgets. m_vendaId, m_troca and the lines model carry the state between these steps,
 * so confirmar has to set m_troca before registrar reads it. After recording, concluir prints and
 * either goes on to the sale screen or shows the sale again.
 */
#include "ui/screens/trocas/TelaDevolucao.h"

#include "core/Failure.h"
#include "core/services/CaixaService.h"
#include "core/services/DevolucaoService.h"
#include "core/services/Impressao.h"
#include "core/services/LoadCupomData.h"
#include "core/settings/ValidadeVale.h"
#include "core/text/MoneyText.h"
#include "ui/common/FocarDepois.h"
#include "ui/frame/AppContext.h"
#include "ui/frame/AtoControlado.h"
#include "ui/screens/trocas/LinhasDevolucaoModel.h"
#include "ui/screens/trocas/VendasEncontradasModel.h"
#include "ui/widgets/Atalho.h"
#include "ui/widgets/BusyButton.h"
#include "ui/widgets/CabecalhoTela.h"
#include "ui/widgets/Card.h"
#include "ui/widgets/DialogHost.h"
#include "ui/widgets/TabelaComAviso.h"

#include <QtCore/QDate>
#include <QtCore/QDebug>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

namespace {

// What the worker answers: the return recorded, or the drawer's question to ask first.
struct RespostaDevolucao {
    // Empty means that nothing was recorded and the question below has to be put to the user
    // first.
    std::optional<DevolucaoRegistrada> registrada;
    QString perguntaAcimaDoSaldo;
};

} // namespace

TelaDevolucao::TelaDevolucao(AppContext &ctx, std::optional<qint64> venda, QWidget *parent)
    : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("telaDevolucao"));
    auto *cabecalho = new CabecalhoTela(QStringLiteral("Vendas"), QStringLiteral("Troca/Devolução"),
                                        QStringLiteral("Peças que voltam de uma venda: em dinheiro, vale-troca ou "
                                                       "estorno no cartão/PIX"),
                                        this);
    auto *voltar = new QPushButton(QStringLiteral("Voltar ao PDV"), this);
    voltar->setObjectName(QStringLiteral("devolucaoVoltar"));
    voltar->setProperty("variant", QStringLiteral("ghost"));
    connect(voltar, &QPushButton::clicked, this, [this] { m_ctx.router.navigate(QStringLiteral("/")); });
    cabecalho->adicionar(voltar);

    m_numero = new QLineEdit(this);
    m_numero->setObjectName(QStringLiteral("devolucaoVenda"));
    m_numero->setPlaceholderText(
        QStringLiteral("Número da venda, código do cupom, nome da cliente ou produto vendido"));
    m_numero->setAccessibleName(QStringLiteral("Número da venda, cliente ou produto"));
    connect(m_numero, &QLineEdit::returnPressed, this, &TelaDevolucao::buscar);
    m_buscar = new BusyButton(QStringLiteral("Buscar venda"), QStringLiteral("Buscando…"), this);
    m_buscar->setObjectName(QStringLiteral("devolucaoBuscar"));
    m_buscar->setAutoDefault(false);
    connect(m_buscar, &QPushButton::clicked, this, &TelaDevolucao::buscar);
    m_data = new QDateEdit(this);
    m_data->setObjectName(QStringLiteral("devolucaoData"));
    m_data->setAccessibleName(QStringLiteral("Data da venda"));
    m_data->setCalendarPopup(true);
    m_data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // The minimum date doubles as "no day": at that value the field shows the special text set
    // below, and buscar passes no date. 01/01/2000 itself therefore cannot be searched as a day.
    m_data->setMinimumDate(QDate(2000, 1, 1));
    // Computed once, when the screen is built; the extra day lets a screen left open past midnight
    // still pick the new date.
    m_data->setMaximumDate(QDate::currentDate().addDays(1));
    m_data->setSpecialValueText(QStringLiteral("Qualquer data"));
    m_data->setDate(m_data->minimumDate());
    auto *linhaBusca = new QHBoxLayout;
    linhaBusca->addWidget(m_numero, 1);
    linhaBusca->addWidget(m_data);
    linhaBusca->addWidget(m_buscar);

    m_encontradas = new VendasEncontradasModel(this);
    m_resultados = new TabelaComAviso(this);
    m_resultados->setObjectName(QStringLiteral("devolucaoResultados"));
    m_resultados->setModel(m_encontradas);
    // The general mode goes first and the stretched column second; the other way round, this call
    // would overwrite the stretch.
    m_resultados->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_resultados->horizontalHeader()->setSectionResizeMode(VendasEncontradasModel::Cliente, QHeaderView::Stretch);
    m_resultados->setMaximumHeight(200);
    // Stays hidden until a search has answered; opening a sale by its number never needs the list.
    m_resultados->hide();
    // Enter or a double click on a sale found opens it.
    connect(m_resultados, &QTableView::activated, this, [this](const QModelIndex &index) {
        if (const Venda *v = m_encontradas->venda(m_resultados->linhaDeOrigem(index)))
            abrirVenda(v->id);
    });

    m_venda = new QLabel(this);
    m_venda->setObjectName(QStringLiteral("devolucaoResumoVenda"));
    m_venda->setProperty("role", QStringLiteral("cardTitle"));

    m_modelo = new LinhasDevolucaoModel(this);
    m_tabela = new TabelaComAviso(this);
    m_tabela->setObjectName(QStringLiteral("devolucaoItens"));
    m_tabela->setModel(m_modelo);
    // Includes the trigger that opens an editor as soon as a cell becomes current. Cells that the
    // model's flags do not mark editable stay closed.
    m_tabela->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // Arrows move between lines; Tab goes on to the reason.
    m_tabela->setTabKeyNavigation(false);
    m_tabela->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_tabela->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tabela->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_tabela->horizontalHeader()->setSectionResizeMode(LinhasDevolucaoModel::Produto, QHeaderView::Stretch);
    m_tabela->setAviso(QStringLiteral("Busque a venda para ver as peças."));
    // Covers both a quantity edited in the table and a new sale loaded, since setLinhas emits the
    // same signal.
    connect(m_modelo, &LinhasDevolucaoModel::escolhaMudou, this, &TelaDevolucao::atualizarTotal);

    m_motivo = new QLineEdit(this);
    m_motivo->setObjectName(QStringLiteral("devolucaoMotivo"));
    m_motivo->setPlaceholderText(QStringLiteral("Motivo (mínimo 5 caracteres): tamanho, defeito, presente…"));
    m_motivo->setAccessibleName(QStringLiteral("Motivo da devolução"));
    m_forma = new QComboBox(this);
    m_forma->setObjectName(QStringLiteral("devolucaoForma"));
    m_forma->setAccessibleName(QStringLiteral("Como devolver"));
    // The code travels as the item's data and registrar reads it back from there, so the label can
    // be reworded without touching the request.
    for (const DadosFormaReembolso &f : FORMAS_REEMBOLSO)
        m_forma->addItem(f.label, f.codigo);
    // Vale-troca is preselected. The lookup needs the items already added; before that findData
    // would give -1 and leave nothing selected.
    m_forma->setCurrentIndex(m_forma->findData(codigoReembolso(FormaReembolso::ValeTroca)));
    m_total = new QLabel(this);
    m_total->setObjectName(QStringLiteral("devolucaoTotal"));
    m_total->setProperty("role", QStringLiteral("cardTitle"));
    m_erro = new QLabel(this);
    m_erro->setObjectName(QStringLiteral("devolucaoErro"));
    m_erro->setProperty("role", QStringLiteral("error"));
    m_erro->setWordWrap(true);
    m_erro->hide();
    m_confirmar = new BusyButton(QStringLiteral("Confirmar devolução (F10)"), QStringLiteral("Registrando…"), this);
    m_confirmar->setObjectName(QStringLiteral("devolucaoConfirmar"));
    m_confirmar->setProperty("variant", QStringLiteral("primary"));
    m_confirmar->setAutoDefault(false);
    connect(m_confirmar, &QPushButton::clicked, this, [this] { confirmar(); });
    // The key does not pass through the button, so confirmar itself checks whether a return is
    // already being recorded.
    adicionarAtalho(this, QStringLiteral("acao-devolucao-confirmar"), QStringLiteral("Confirmar devolução"),
                    QKeySequence(Qt::Key_F10), [this] { confirmar(); });
    m_trocar = new BusyButton(QStringLiteral("Trocar por outros produtos (F8)"), QStringLiteral("Registrando…"), this);
    m_trocar->setObjectName(QStringLiteral("devolucaoTrocar"));
    m_trocar->setAutoDefault(false);
    m_trocar->setToolTip(QStringLiteral("O valor vira vale-troca e vai direto para a venda dos produtos novos"));
    // The lambda sets troca explicitly; connected directly, confirmar would receive the checked
    // state that clicked carries.
    connect(m_trocar, &QPushButton::clicked, this, [this] { confirmar(true); });
    adicionarAtalho(this, QStringLiteral("acao-devolucao-trocar"), QStringLiteral("Trocar por outros produtos"),
                    QKeySequence(Qt::Key_F8), [this] { confirmar(true); });

    auto *rodape = new QHBoxLayout;
    rodape->addWidget(m_motivo, 2);
    rodape->addWidget(m_forma, 1);
    auto *fechamento = new QHBoxLayout;
    fechamento->addWidget(m_total, 1);
    fechamento->addWidget(m_trocar);
    fechamento->addWidget(m_confirmar);

    auto *card = new Card(QString(), this);
    card->body()->addLayout(linhaBusca);
    card->body()->addWidget(m_resultados);
    card->body()->addWidget(m_venda);
    card->body()->addWidget(m_tabela, 1);
    card->body()->addLayout(rodape);
    card->body()->addWidget(m_erro);
    card->body()->addLayout(fechamento);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(cabecalho);
    layout->addWidget(card, 1);
    // Gives the label its text before a sale is loaded, as the signal has not been emitted yet.
    atualizarTotal();

    // The counter's register: a cash refund comes out of its open shift.
    runAsync(
        this, [] { return CaixaService().getCaixas(); },
        [this](const AsyncResult<std::vector<Caixa>> &r) {
            // The first register listed is used. With none, or when the query fails, m_caixaId
            // stays empty and registrar sends 0, for which the worker does not look up a balance.
            if (r.ok() && !r.value->empty())
                m_caixaId = r.value->front().id;
        });
    // A sale given by the route takes the same path as one typed in, so the field must be filled
    // before buscar reads it.
    if (venda) {
        m_numero->setText(QString::number(*venda));
        buscar();
    }
    focarDepois(m_numero);
}

void TelaDevolucao::mostrarErro(const QString &texto)
{
    m_erro->setText(texto);
    m_erro->setVisible(!texto.isEmpty());
}

// Chooses between opening one sale and searching. With no day set, "1234" opens sale 1234, while
// "Ana" or a 13-digit barcode searches; with a day set, "1234" is searched as well. An empty field
// also searches, with an empty term.
void TelaDevolucao::buscar()
{
    const QString texto = m_numero->text().trimmed();
    const std::optional<QDate> dia =
        m_data->date() == m_data->minimumDate() ? std::nullopt : std::optional<QDate>(m_data->date());
    // A sale's number (what the receipt's barcode holds) is a few digits; anything else, or
    // a day chosen, searches: a product's barcode is a long run of digits.
    static const QRegularExpression numeroVenda(QStringLiteral("^[0-9]{1,7}$"));
    if (dia || !numeroVenda.match(texto).hasMatch()) {
        buscarVendas(texto, dia);
        return;
    }
    // The pattern has limited the text to seven digits, so the conversion can neither fail nor
    // overflow; "0000042" opens sale 42.
    abrirVenda(texto.toLongLong());
}

void TelaDevolucao::buscarVendas(const QString &termo, std::optional<QDate> dia)
{
    // Numbers the request so that its callback can tell whether a newer search has started. A late
    // answer is then dropped whole, without clearing the busy state that belongs to the newer one.
    const int pedido = ++m_pedidoBusca;
    m_buscar->setBusy(true);
    runAsync(
        this, [termo, dia] { return DevolucaoService().buscarVendas(termo, dia); },
        [this, pedido](const AsyncResult<std::vector<Venda>> &r) {
            if (pedido != m_pedidoBusca)
                return;
            m_buscar->setBusy(false);
            if (!r.ok()) {
                // A refusal by a business rule is an expected answer for the user, so it is shown
                // but not logged; other failures also leave a trace in the log.
                if (!r.ruleError)
                    qWarning().noquote() << "Falha ao buscar vendas para devolução:" << r.error;
                mostrarErro(r.messageOr(QStringLiteral("Não foi possível buscar as vendas.")));
                m_numero->setFocus();
                return;
            }
            mostrarErro({});
            // The model gets a copy because the result is const here, and it is still read below.
            m_encontradas->setRows(*r.value);
            m_resultados->setAviso(r.value->empty() ? QStringLiteral("Nenhuma venda encontrada.") : QString(),
                                   r.value->empty() ? QStringLiteral("Tente outro nome, produto ou data.") : QString());
            // Shown for an empty result too, since the table itself carries the "nothing found"
            // notice.
            m_resultados->show();
            if (!r.value->empty()) {
                // With the first sale current and the list focused, Enter opens it without the
                // mouse.
                m_resultados->setCurrentIndex(m_resultados->model()->index(0, 0));
                m_resultados->setFocus(Qt::OtherFocusReason);
            }
        });
}

// Common end of a typed number and of a sale picked from the list. The number is written back to
// the field so that it matches the sale being opened in both cases.
void TelaDevolucao::abrirVenda(qint64 vendaId)
{
    m_numero->setText(QString::number(vendaId));
    m_buscar->setBusy(true);
    runAsync(
        this, [vendaId] { return DevolucaoService().linhasDevolviveis(vendaId); },
        [this, vendaId](const AsyncResult<std::vector<LinhaDevolvivel>> &r) {
            m_buscar->setBusy(false);
            if (!r.ok()) {
                if (!r.ruleError)
                    qWarning().noquote() << "Falha ao buscar a venda para devolução:" << r.error;
                mostrarErro(r.messageOr(QStringLiteral("Não foi possível buscar a venda.")));
                // The number is left selected, so that typing the next one replaces it.
                m_numero->selectAll();
                m_numero->setFocus();
                return;
            }
            mostrarVenda(vendaId, *r.value);
        });
}

void TelaDevolucao::mostrarVenda(qint64 vendaId, std::vector<LinhaDevolvivel> linhas)
{
    mostrarErro({});
    m_vendaId = vendaId;
    // Summed before setLinhas, which moves the lines out of this vector. With lines of 0 and 2
    // units left the total is 2 and the plain title is shown; a total of 0 says that everything
    // came back.
    qint64 restantes = 0;
    for (const LinhaDevolvivel &l : linhas)
        restantes += l.restantes();
    m_venda->setText(restantes > 0 ? QStringLiteral("Venda #%1").arg(vendaId)
                                   : QStringLiteral("Venda #%1: todas as peças já foram devolvidas").arg(vendaId));
    m_modelo->setLinhas(std::move(linhas));
    m_tabela->setAviso(m_modelo->rowCount() == 0 ? QStringLiteral("Esta venda não tem itens.") : QString());
    // The cursor goes to the first line's quantity: typing a digit there starts the edit.
    const int primeira = [&] {
        for (int row = 0; row < m_modelo->rowCount(); ++row) {
            // Asks the model's own flags instead of repeating the rule on what is left, so the
            // cursor lands on a cell that really can be edited.
            if (m_modelo->flags(m_modelo->index(row, LinhasDevolucaoModel::Devolver)) & Qt::ItemIsEditable)
                return row;
        }
        return -1;
    }();
    // With nothing left to return, or no lines at all, the focus stays where it was.
    if (primeira >= 0) {
        m_tabela->setCurrentIndex(m_modelo->index(primeira, LinhasDevolucaoModel::Devolver));
        m_tabela->setFocus();
    }
}

void TelaDevolucao::atualizarTotal()
{
    m_total->setText(QStringLiteral("Valor da devolução: %1").arg(formatMoeda(m_modelo->valorEscolhido())));
}

// Reads m_troca to decide which of the two buttons shows that it is working, so m_troca may not
// change between the start and the end of a request. Both buttons are disabled meanwhile,
// whichever was used.
void TelaDevolucao::setRegistrando(bool registrando)
{
    m_confirmar->setBusy(registrando && !m_troca);
    m_trocar->setBusy(registrando && m_troca);
    m_confirmar->setEnabled(!registrando);
    m_trocar->setEnabled(!registrando);
}

// Entry point of both buttons and both keys: refuses a second request, commits an open editor,
// checks that there is a sale and a quantity, then makes the first attempt.
void TelaDevolucao::confirmar(bool troca)
{
    if (m_confirmar->isBusy() || m_trocar->isBusy())
        return;
    // A quantity still being typed counts: leaving its editor commits it.
    if (QWidget *foco = QApplication::focusWidget(); foco && foco != m_tabela && m_tabela->isAncestorOf(foco))
        m_tabela->setFocus();
    if (!m_vendaId) {
        mostrarErro(QStringLiteral("Busque primeiro a venda."));
        m_numero->setFocus();
        return;
    }
    // Has to come after the editor has been left above; before that, a quantity just typed would
    // still count as zero.
    if (m_modelo->itensEscolhidos().empty()) {
        mostrarErro(QStringLiteral("Informe em \"Devolver agora\" quantas peças voltam."));
        m_tabela->setFocus();
        return;
    }
    m_troca = troca;
    // The first attempt does not accept going above the drawer's balance; only the user's answer
    // to the question does that.
    registrar(false);
}

// Runs once, or a second time with acimaDoSaldo set after the user agrees. Each run builds the
// request anew from the fields. It relies on confirmar having found a sale, as m_vendaId is
// dereferenced unchecked.
void TelaDevolucao::registrar(bool acimaDoSaldo)
{
    // An exchange is refunded as vale-troca whatever the list shows, and an unknown code in the
    // list falls back to the same. Without a register the id sent is 0.
    PedidoDevolucao pedido{
        .vendaId = *m_vendaId,
        .itens = m_modelo->itensEscolhidos(),
        .motivo = m_motivo->text(),
        .forma = m_troca ? FormaReembolso::ValeTroca
                         : reembolsoDeCodigo(m_forma->currentData().toString()).value_or(FormaReembolso::ValeTroca),
        .caixaId = m_caixaId.value_or(0),
        .acimaDoSaldo = acimaDoSaldo,
        .validadeValeDias = validadeValeDias(m_ctx.preferences)};
    mostrarErro({});
    setRegistrando(true);
    // Read here, on the interface's side, so that the worker compares a fixed amount and does not
    // touch the model.
    const Cents valor = m_modelo->valorEscolhido();
    executarAtoControlado(
        m_ctx, this,
        [pedidoSemQuem = pedido, valor](const Solicitante &quem) {
            // Captured values are const inside the lambda, so the person asking is filled into a
            // copy.
            PedidoDevolucao comQuem = pedidoSemQuem;
            comQuem.solicitante = quem;
            // Cash above the drawer's is asked first, as a withdrawal is (the core holds the
            // same rule).
            if (comQuem.forma == FormaReembolso::Dinheiro && !comQuem.acimaDoSaldo && comQuem.caixaId > 0) {
                // Only an amount strictly above the balance asks: a refund of 150,00 with 100,00
                // in the drawer returns the question and records nothing, while one of exactly
                // 100,00 goes through. A missing summary skips the question, leaving the decision
                // to devolver.
                const std::optional<ResumoCaixa> resumo = CaixaService().getResumoCaixa(comQuem.caixaId);
                if (resumo && valor > resumo->saldo_atual)
                    return RespostaDevolucao{std::nullopt,
                                             DevolucaoService::mensagemAcimaDoSaldo(valor, resumo->saldo_atual)};
            }
            return RespostaDevolucao{DevolucaoService().devolver(comQuem), {}};
        },
        [this](const AsyncResult<RespostaDevolucao> &r) {
            // Released before the outcome is examined, so that each branch, including a second
            // registrar after the question, starts from idle buttons.
            setRegistrando(false);
            if (r.ok() && r.value->registrada) {
                concluir(*r.value->registrada);
                return;
            }
            // Success without a recorded return means the question. Answering no leaves the choice
            // and the reason as they were, ready to be changed.
            if (r.ok()) {
                m_ctx.dialogs()->showConfirm(r.value->perguntaAcimaDoSaldo + QStringLiteral(" Devolver mesmo assim?"),
                                             QStringLiteral("Devolução em dinheiro"), [this](bool sim) {
                                                 if (sim)
                                                     registrar(true);
                                             });
                return;
            }
            // Neither a rule's refusal nor a missing permission is a malfunction, so both reach
            // the user without a log entry.
            if (!r.ruleError && !r.semPermissao)
                qWarning().noquote() << "Falha ao registrar a devolução:" << r.error;
            mostrarErro(r.messageOr(QStringLiteral("Não foi possível registrar a devolução.")));
        });
}

// Builds one message out of what the return produced: its number and amount, then the vale's code,
// value and expiry if one was issued, then the notice about the prize if it applies.
void TelaDevolucao::concluir(const DevolucaoRegistrada &registrada)
{
    QString texto =
        QStringLiteral("Devolução #%1 registrada: %2.").arg(registrada.id).arg(formatMoeda(registrada.valorReembolso));
    if (registrada.vale)
        texto +=
            QStringLiteral("\nVale-troca %1 no valor de %2, válido até %3.")
                .arg(registrada.vale->codigo, formatMoeda(registrada.vale->valor),
                     QDate::fromString(registrada.vale->validade, Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy")));
    if (registrada.premioJaResgatado)
        texto += u'\n' + mensagemPremioJaResgatado();
    // Queued as a job of its own, so the dialogs below do not wait for the printer.
    imprimir(registrada);
    if (m_troca && registrada.vale) {
        // The exchange goes on at the sale screen, the credit already in its payment.
        const QString codigo = registrada.vale->codigo;
        texto += QStringLiteral("\nO vale já está na venda: passe os produtos novos.");
        // The move to the sale screen happens when the alert closes. By then the recorded return
        // is out of scope, hence the code captured by value.
        m_ctx.dialogs()->showAlert(texto, QStringLiteral("Troca"),
                                   [this, codigo] { m_ctx.router.navigate(QStringLiteral("/?vale=") + codigo); });
        return;
    }
    // The sale shows again with what came back, ready for another return of it.
    const qint64 vendaId = *m_vendaId;
    // A further return of the same sale has to state its own reason.
    m_motivo->clear();
    m_ctx.dialogs()->showAlert(texto, QStringLiteral("Devolução registrada"), [this, vendaId] {
        m_numero->setText(QString::number(vendaId));
        buscar();
    });
}

// Prints the receipt and, if a vale was issued, its slip, after opening the drawer when the refund
// calls for it. The return is already recorded by now, so a failure here undoes nothing.
void TelaDevolucao::imprimir(const DevolucaoRegistrada &registrada)
{
    const PrinterConfig config = m_ctx.printerConfig.value();
    // With no printer configured the whole job is skipped, the drawer included.
    if (config.printerName.isEmpty())
        return;
    // Settled before the job starts, from the form and the amount of this refund; the job works on
    // copies of the configuration and of the return's data.
    const bool gaveta = abreGavetaAposDevolucao(config, registrada.forma, registrada.valorReembolso);
    runAsyncOn(
        m_ctx.longJobs(), this,
        [id = registrada.id, vale = registrada.vale, gaveta, config, loja = m_ctx.lojaConfig.value()] {
            // The drawer first, as after a cash sale: the money is handed over while the
            // receipt prints. A drawer that does not open keeps no receipt from printing.
            if (gaveta) {
                try {
                    abrirGaveta(config);
                } catch (const Failure &falha) {
                    qWarning().noquote() << "Falha ao abrir a gaveta:" << falha.message();
                }
            }
            // The store's copy follows the printer's setting, while the first flag is fixed.
            printDevolucao(loadCupomDevolucao(id, loja), config, CopiasVenda{true, config.printStoreCopy});
            if (vale)
                printValeTroca(loadCupomValeTroca(vale->codigo, loja), config);
        },
        [this](const AsyncResult<std::monostate> &r) {
            if (r.ok())
                return;
            // The alert says first that the return was recorded, so that a printing error is not
            // taken as a reason to record it again.
            qWarning().noquote() << "Falha ao imprimir o comprovante da devolução:" << r.error;
            m_ctx.dialogs()->showAlert(QStringLiteral("A devolução foi registrada, mas o comprovante não foi impresso: "
                                                      "%1")
                                           .arg(r.error),
                                       QStringLiteral("Impressão"));
        });
}

} // namespace pdv::ui
