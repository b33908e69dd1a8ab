/*
 * Runs the operations of the sale screen that need services, the printer or a dialog, and puts
 * their results into VendaEmAndamento. Reads and printing run off the GUI thread on copied values,
 * and their callbacks touch the sale. A sale goes from pedirPagamento, which checks the register
 * and opens the payment step, to confirmar, which records it, then to the drawer, the receipt and
 * terminarVenda. The processing flag raised in confirmar stays up along that whole path, so the
 * next payment cannot start before the receipt is settled.
 */
#include "ui/screens/venda/OperacoesVenda.h"

#include "core/settings/OpcoesBalcao.h"

#include "core/Failure.h"
#include "core/auth/Permissoes.h"
#include "core/domain/AvisoCheckout.h"
#include "core/domain/Devolucao.h"
#include "core/services/CaixaService.h"
#include "core/services/CobrancaPixVenda.h"
#include "core/services/ConfirmacaoVenda.h"
#include "core/services/FidelidadeService.h"
#include "core/services/Impressao.h"
#include "core/services/LoadCupomData.h"
#include "core/services/PromocaoService.h"
#include "core/services/ValeTrocaService.h"
#include "core/services/VendaService.h"
#include "ui/common/RunAsync.h"
#include "ui/frame/AppContext.h"
#include "ui/frame/AtoControlado.h"
#include "ui/screens/venda/VendaEmAndamento.h"
#include "ui/widgets/DialogHost.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

namespace pdv::ui {

namespace {

// The failed receipt outlives the screen (the operator may fix the printer in the settings
// and come back): sale id and the copies asked for, kept on the context until the next sale.
const char *const kReimpressao = "pdv.reimpressao";

} // namespace

OperacoesVenda::OperacoesVenda(AppContext &ctx, VendaEmAndamento &venda, QObject *parent)
    : QObject(parent), m_ctx(ctx), m_venda(venda)
{
}

// Without a dialog host the continuation runs at once, so a flow that waits on it does not stall.
void OperacoesVenda::alerta(const QString &mensagem, const QString &titulo, std::function<void()> depois)
{
    if (DialogHost *dialogs = m_ctx.dialogs())
        dialogs->showAlert(mensagem, titulo, std::move(depois));
    else if (depois)
        depois();
}

// concluirVenda passes terminarVenda through here, so the continuation must run even without a
// dialog host, or the processing flag would stay up.
void OperacoesVenda::aviso(const QString &mensagem, const QString &titulo, std::function<void()> depois)
{
    if (DialogHost *dialogs = m_ctx.dialogs())
        dialogs->showNotice(mensagem, titulo, std::move(depois));
    else if (depois)
        depois();
}

// Starts four independent reads that may finish in any order. Each one handles its own failure, so
// one that cannot be read does not hold back the others.
void OperacoesVenda::iniciar()
{
    // Any failure reading the register shows it closed.
    runAsync(
        this,
        [] {
            VendaEmAndamento::CaixaAtual atual;
            const CaixaService repo;
            // The first active register in the list is the one used, even if it is closed and a
            // later one is open. With none active the id stays unset and pedirPagamento refuses.
            for (const Caixa &c : repo.getCaixas()) {
                if (!c.ativo)
                    continue;
                atual.id = c.id;
                atual.nome = c.nome;
                atual.aberto = repo.getAberturaAtiva(c.id).has_value();
                break;
            }
            return atual;
        },
        [this](const AsyncResult<VendaEmAndamento::CaixaAtual> &r) {
            if (!r.ok())
                qWarning().noquote() << "Falha ao ler o caixa:" << r.error;
            m_venda.setCaixa(r.ok() ? *r.value : VendaEmAndamento::CaixaAtual{});
        });
    // The limit the cashier's typed discounts are flagged against; unread, nothing is flagged
    // (the sale itself still checks).
    if (const auto &usuario = m_ctx.usuarioAtual.value()) {
        runAsync(
            this,
            [quem = Solicitante{*usuario, {}}]() -> std::optional<int> {
                const RegrasPermissao regras = lerRegrasPermissao();
                // A user who may exceed the limit alone gets no limit at all, so none of their
                // discounts is flagged.
                if (quem.podeSozinho(Ato::descontoAcimaDoLimite, regras))
                    return std::nullopt;
                return regras.limiteDescontoPct;
            },
            [this](const AsyncResult<std::optional<int>> &r) {
                if (!r.ok())
                    qWarning().noquote() << "Falha ao ler o limite de desconto:" << r.error;
                else
                    m_venda.setLimiteDesconto(*r.value);
            });
    }
    // Without the plan the screen simply has no loyalty panel.
    runAsync(
        this, [] { return FidelidadeService().getConfig(); },
        [this](const AsyncResult<FidelidadeConfig> &r) {
            if (!r.ok())
                qWarning().noquote() << "Falha ao ler a fidelidade:" << r.error;
            // On failure r.value is empty, which clears the plan; lerProgresso then returns
            // without reading.
            m_venda.setPlano(r.value);
            // Progress needs both plan and customer, and the customer may have been chosen before
            // the plan arrived.
            lerProgresso();
        });
    runAsync(
        this,
        [] {
            PromocoesAtivas ativas;
            // Keyed by product, so if a product is listed with two active promotions the later one
            // in the list stands.
            for (const Promocao &p : PromocaoService().listAtivas())
                ativas[p.produto_id] = p;
            return ativas;
        },
        [this](const AsyncResult<PromocoesAtivas> &r) {
            if (!r.ok()) {
                qWarning().noquote() << "Falha ao carregar promoções:" << r.error;
                // Unlike the plan, promotions already set are kept when the read fails.
                return;
            }
            m_venda.setPromocoes(*r.value);
        });
}

void OperacoesVenda::lerProgresso()
{
    const auto &plano = m_venda.plano();
    const auto &cliente = m_venda.cliente();
    if (!plano || !plano->ativo || !cliente)
        return;
    // The id goes along with the result, since another customer may be chosen while the read is
    // running.
    const qint64 id = cliente->id;
    runAsync(
        this, [id, config = *plano] { return FidelidadeService().getProgresso(id, config); },
        [this, id](const AsyncResult<std::optional<ProgressoFidelidade>> &r) {
            if (!r.ok()) {
                qWarning().noquote() << "Falha ao ler o progresso de fidelidade:" << r.error;
                return;
            }
            m_venda.setProgresso(id, *r.value);
        });
}

// The register is checked again at each request, as it may have been closed since the screen
// opened. The payment step opens only in the callback, after the check and, for a zero total,
// after the operator agrees.
void OperacoesVenda::pedirPagamento()
{
    EtapaPagamento &pagamento = m_venda.pagamento();
    if (m_venda.carrinho().vazio() || pagamento.aberta() || pagamento.processando() || m_conferindoCaixa)
        return;
    const std::optional<qint64> caixaId = m_venda.caixa().id;
    if (!caixaId) {
        alerta(QStringLiteral("Nenhum caixa cadastrado no sistema."), QStringLiteral("Caixa"));
        return;
    }
    // Blocks a second request while the check is running, when the payment step is not yet open
    // and could not block it itself.
    m_conferindoCaixa = true;
    struct Conferencia {
        AberturaCaixa abertura;
        std::optional<qint64> numeroPrevisto; // for the PIX charge, when the store takes PIX
    };
    runAsync(
        this,
        [caixaId, pix = !m_ctx.lojaConfig.value().chavePix.trimmed().isEmpty()] {
            Conferencia c{conferirCaixaParaPagamento(caixaId), std::nullopt};
            // The number is only a forecast, so a Failure here is logged and leaves it empty, and
            // payment still opens. A failed register check, outside this try, stops the payment.
            try {
                if (pix)
                    c.numeroPrevisto = VendaService().proximoNumero();
            } catch (const Failure &falha) {
                qWarning().noquote() << "Falha ao ler o número da venda:" << falha.message();
            }
            return c;
        },
        [this](const AsyncResult<Conferencia> &r) {
            // Lowered before any return, or one failed check would block all later requests.
            m_conferindoCaixa = false;
            VendaEmAndamento::CaixaAtual caixa = m_venda.caixa();
            // Any failure shows the register as closed, including a read error that says nothing
            // about its real state.
            caixa.aberto = r.ok();
            m_venda.setCaixa(caixa);
            if (!r.ok()) {
                // A broken rule is an expected refusal and goes only to the operator; other errors
                // are logged as well.
                if (!r.ruleError)
                    qWarning().noquote() << "Falha ao ler o caixa:" << r.error;
                alerta(r.messageOr(QStringLiteral("Não foi possível verificar o caixa.")),
                       r.titleOr(QStringLiteral("Caixa")));
                return;
            }
            // Stored before abrir, whose signals may make listeners read it. An empty result also
            // replaces the number left from an earlier opening.
            m_venda.pagamento().setNumeroPrevisto(r.value->numeroPrevisto);
            // The cart was not locked during the check and may have been emptied meanwhile.
            if (m_venda.carrinho().vazio())
                return;
            // A sale of nothing is most often a discount typed in the wrong field.
            if (m_venda.totais().totalAPagar == 0) {
                m_ctx.dialogs()->showConfirm(QStringLiteral("O total desta venda é R$ 0,00. Confirmar mesmo assim?"),
                                             QStringLiteral("Venda de total zero"), [this](bool sim) {
                                                 // The cart is looked at once more, because it may
                                                 // have changed while the question was open.
                                                 if (sim && !m_venda.carrinho().vazio())
                                                     m_venda.pagamento().abrir();
                                             });
                return;
            }
            m_venda.pagamento().abrir();
        });
}

// Validates, records and then settles the sale. Everything needed after recording (payments,
// credit codes, whether the drawer opens) is taken from the prepared sale beforehand, because the
// sale in progress is cleared once it is recorded.
void OperacoesVenda::confirmar()
{
    EtapaPagamento &pagamento = m_venda.pagamento();
    if (pagamento.processando() || !m_venda.caixa().id || m_venda.carrinho().vazio())
        return;
    std::optional<QString> operador;
    if (const auto &usuario = m_ctx.usuarioAtual.value())
        operador = usuario->nome;
    VendaPreparada preparada;
    // Preparation happens before the processing flag goes up, so a refusal can simply return and
    // leave the fields open to correction.
    try {
        preparada = prepararVenda(m_venda.dadosCheckout(operador));
    } catch (const AvisoCheckout &recusa) {
        // Back in the refused field with its text selected: what is typed next replaces it.
        aviso(recusa.message(), recusa.titulo(), [] {
            if (auto *campo = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
                campo->selectAll();
        });
        return;
    }
    // Set before the sale is sent: a second F10 or click records nothing more.
    pagamento.setProcessando(true);
    const bool abrirGavetaDepois = abreGavetaAposVenda(m_ctx.printerConfig.value(), preparada.pagamentos);
    QStringList vales;
    // Only payments that carry a credit code are collected: the credits this sale really uses,
    // whose remaining balance may need a slip.
    for (const PagamentoInput &p : preparada.pagamentos) {
        if (p.codigoVale)
            vales << normalizarCodigoVale(*p.codigoVale);
    }
    executarAtoControlado(
        m_ctx, this,
        [preparada](const Solicitante &quem) {
            // The captured sale stays unchanged and each call works on its own copy, so the
            // requester of one call does not carry over to another.
            VendaPreparada comQuem = preparada;
            comQuem.solicitante = quem;
            return VendaService().realizarVenda(comQuem);
        },
        [this, abrirGavetaDepois, vales](const AsyncResult<qint64> &r) {
            if (!r.ok()) {
                if (!r.ruleError)
                    qWarning().noquote() << "Falha ao finalizar venda:" << r.error;
                // Must come before conferirVales, since EtapaPagamento ignores balance updates and
                // removals of credits while processing.
                m_venda.pagamento().setProcessando(false);
                alerta(r.messageOr(mensagemFalhaVenda({})), QStringLiteral("Erro na venda"));
                // The sale may have failed because a credit was spent or expired elsewhere, so the
                // credits are read again before the next try.
                if (!vales.isEmpty())
                    conferirVales();
                return;
            }
            const qint64 id = *r.value;
            // A new recorded sale replaces the pending reprint of an earlier one.
            esquecerReimpressao();
            // Cart and credits go as soon as the sale is recorded, so a later printing failure
            // cannot lead to recording it twice.
            m_venda.limparAposVenda(desvincularClienteAoConcluir(m_ctx.preferences));
            emit vendaRegistrada(id);
            // Reads the points again when the customer stays linked; with the customer unlinked it
            // returns at once.
            lerProgresso();
            if (abrirGavetaDepois)
                abrirGaveta([this, id, vales] { imprimirEConcluir(id, vales); });
            else
                imprimirEConcluir(id, vales);
        });
}

// Brings the applied credits in line with what is stored. If one credit now holds 2000 cents and
// another is refused by a rule, the first gets the new balance and the second leaves the sale.
void OperacoesVenda::conferirVales()
{
    QStringList codigos;
    for (const ValeAplicado &vale : m_venda.pagamento().vales())
        codigos << vale.codigo;
    using Saldos = std::vector<std::pair<QString, std::optional<Cents>>>; // nothing: no longer pays
    runAsync(
        this,
        [codigos] {
            Saldos saldos;
            const ValeTrocaService vales;
            for (const QString &codigo : codigos) {
                try {
                    saldos.emplace_back(codigo, vales.utilizavel(codigo).saldo);
                } catch (const RuleError &) {
                    // Only a rule refusal removes a credit. Any other error ends the whole read
                    // and leaves the credits as they were.
                    saldos.emplace_back(codigo, std::nullopt);
                }
            }
            return saldos;
        },
        [this](const AsyncResult<Saldos> &r) {
            if (!r.ok()) {
                qWarning().noquote() << "Falha ao consultar os vales-troca:" << r.error;
                return;
            }
            for (const auto &[codigo, saldo] : *r.value) {
                if (saldo)
                    m_venda.pagamento().atualizarSaldoVale(codigo, *saldo);
                else
                    m_venda.pagamento().removerVale(codigo);
            }
        });
}

void OperacoesVenda::abrirGaveta(std::function<void()> depois)
{
    // The drawer opens before the receipt prints: the change is handed over while it prints.
    runAsyncOn(
        m_ctx.longJobs(), this, [config = m_ctx.printerConfig.value()] { pdv::abrirGaveta(config); },
        [depois = std::move(depois)](const AsyncResult<std::monostate> &r) {
            if (!r.ok())
                qWarning().noquote() << "Falha ao abrir a gaveta:" << r.error;
            // Runs whether or not the drawer opened, because the receipt and the end of the sale
            // hang on it.
            depois();
        });
}

// Decides which copies to print. Each branch ends in concluirVenda or imprimirCupom, so the sale
// gets finished with no printer set or with printing declined.
void OperacoesVenda::imprimirEConcluir(qint64 vendaId, const QStringList &vales)
{
    const PrinterConfig config = m_ctx.printerConfig.value();
    if (config.printerName.isEmpty()) {
        concluirVenda(vendaId, std::nullopt);
        return;
    }
    // The argument is the answer about the customer's copy; the store's copy follows the settings
    // alone. Declining the first still prints the second if it is turned on.
    const auto imprimir = [this, vendaId, vales, viaLoja = config.printStoreCopy](bool viaCliente) {
        if (!viaCliente && !viaLoja) {
            concluirVenda(vendaId, std::nullopt);
            return;
        }
        // Credit slips belong to the customer, so without the customer's copy no codes are passed
        // on.
        imprimirCupom(vendaId, viaCliente ? vales : QStringList(), viaCliente, viaLoja);
    };
    if (config.autoPrint) {
        imprimir(true);
    } else if (DialogHost *dialogs = m_ctx.dialogs()) {
        dialogs->showConfirm(QStringLiteral("Quer imprimir a via do cliente?"), QStringLiteral("Impressão"), imprimir);
    } else {
        // With nobody to ask, the customer's copy is left out, as if the answer were no.
        imprimir(false);
    }
}

namespace {

// The jobs a receipt sent, and whether the printer took them all while they were watched.
struct EnvioCupom {
    TrabalhosImpressao trabalhos;
    bool respondeu = true;
};

} // namespace

// Prints the receipt and any credit slips as one batch, then waits for the printer. There are
// three outcomes: an error keeps a reprint pending and finishes with the failure in the notice, a
// printer that answers finishes normally, and a silent one lets the operator reprint or cancel.
void OperacoesVenda::imprimirCupom(qint64 vendaId, const QStringList &vales, bool viaCliente, bool viaLoja)
{
    runAsyncOn(
        m_ctx.longJobs(), this,
        [vendaId, vales, viaCliente, viaLoja, config = m_ctx.printerConfig.value(), loja = m_ctx.lojaConfig.value()] {
            CupomData cupom = loadCupomData(vendaId, loja);
            // The PIX code becomes part of the receipt's data, so it has to be attached before
            // printVenda reads it.
            anexarQrPix(cupom, loja, config);
            EnvioCupom envio;
            envio.trabalhos = printVenda(cupom, config, CopiasVenda{viaCliente, viaLoja});
            // What is left on a store credit goes with the customer on its slip.
            for (const QString &codigo : vales) {
                // A credit used up entirely gets no slip: one of 5000 cents with 3000 spent prints
                // a slip for 2000, one with 5000 spent prints nothing.
                if (const CupomValeTroca vale = loadCupomValeTroca(codigo, loja); vale.saldo > 0)
                    envio.trabalhos.push_back(printValeTroca(vale, config));
            }
            // A spooler takes any job; only the printer taking it says the receipt is out.
            envio.respondeu = aguardarImpressao(envio.trabalhos);
            return envio;
        },
        [this, vendaId, vales, viaCliente, viaLoja](const AsyncResult<EnvioCupom> &r) {
            if (!r.ok()) {
                qWarning().noquote() << "Falha ao imprimir o comprovante:" << r.error;
                // Recorded before the notice, so the reprint is already on offer when the operator
                // closes it.
                setReimpressao(vendaId, viaCliente, viaLoja);
                concluirVenda(vendaId, r.error);
                return;
            }
            if (r.value->respondeu) {
                concluirVenda(vendaId, std::nullopt);
                return;
            }
            qWarning().noquote() << "A impressora não respondeu ao comprovante da venda" << vendaId;
            const TrabalhosImpressao trabalhos = r.value->trabalhos;
            const auto responder = [this, vendaId, vales, viaCliente, viaLoja, trabalhos](bool reimprimir) {
                // Either way the queued copy goes: a reprint takes its place, and a receipt
                // given up on must not come out minutes later in the next customer's hands.
                runAsyncOn(
                    m_ctx.longJobs(), this, [trabalhos] { cancelarImpressao(trabalhos); },
                    [this, vendaId, vales, viaCliente, viaLoja, reimprimir](const AsyncResult<std::monostate> &c) {
                        // A failed cancellation is only logged: the operator's choice is carried
                        // out all the same.
                        if (!c.ok())
                            qWarning().noquote() << "Falha ao cancelar a impressão:" << c.error;
                        if (reimprimir) {
                            // Starts the whole batch over with the same copies and slips, and asks
                            // again if the printer still does not answer. The processing flag
                            // stays up through each round.
                            imprimirCupom(vendaId, vales, viaCliente, viaLoja);
                            return;
                        }
                        setReimpressao(vendaId, viaCliente, viaLoja);
                        // Skips concluirVenda, because the question just answered already said
                        // that the sale was recorded.
                        terminarVenda();
                    });
            };
            DialogHost *dialogs = m_ctx.dialogs();
            if (!dialogs) {
                // With nobody to choose, the queued jobs are cancelled and the receipt is kept for
                // a later reprint.
                responder(false);
                return;
            }
            dialogs->showChoice(mensagemVendaRegistrada(vendaId) +
                                    QStringLiteral("\n\nA impressora não respondeu: o cupom ficou na fila."),
                                QStringLiteral("Venda concluída"), QStringLiteral("Reimprimir"),
                                QStringLiteral("Cancelar impressão"), responder);
        });
}

// The sale is recorded by now, so a printing failure only adds to the message and does not change
// the outcome.
void OperacoesVenda::concluirVenda(qint64 vendaId, const std::optional<QString> &falha)
{
    aviso(mensagemVendaRegistrada(vendaId, falha), QStringLiteral("Venda concluída"), [this] { terminarVenda(); });
}

void OperacoesVenda::terminarVenda()
{
    // Lowered before vendaConcluida is emitted, so a listener can already start the next sale.
    m_venda.pagamento().setProcessando(false);
    emit vendaConcluida();
}

// The redemption rules live in the sale itself; a refusal arrives as an exception and is shown as
// an alert.
void OperacoesVenda::resgatar()
{
    try {
        m_venda.resgatar();
    } catch (const AvisoCheckout &recusa) {
        alerta(recusa.message(), recusa.titulo());
    }
}

bool OperacoesVenda::reimpressaoPendente() const
{
    // An absent property reads as an invalid QVariant, which is what tells "nothing pending" from
    // a stored list.
    return m_ctx.property(kReimpressao).isValid();
}

void OperacoesVenda::setReimpressao(qint64 vendaId, bool viaCliente, bool viaLoja)
{
    // The order of the three values (sale, customer's copy, store's copy) is what reimprimir reads
    // back by index, so both must change together.
    m_ctx.setProperty(kReimpressao, QVariantList{vendaId, viaCliente, viaLoja});
    emit reimpressaoMudou();
}

void OperacoesVenda::esquecerReimpressao()
{
    if (!reimpressaoPendente())
        return;
    // Setting an invalid QVariant removes a dynamic property, which makes reimpressaoPendente
    // false again.
    m_ctx.setProperty(kReimpressao, QVariant());
    emit reimpressaoMudou();
}

// Prints the pending receipt again, with the copies first asked for. The pending entry stays until
// printing succeeds, so a failed attempt can be repeated.
void OperacoesVenda::reimprimir()
{
    const QVariantList pendente = m_ctx.property(kReimpressao).toList();
    // A missing property gives an empty list and stops here, as does a second click while a
    // reprint is running.
    if (pendente.size() != 3 || m_reimprimindo)
        return;
    const qint64 vendaId = pendente.at(0).toLongLong();
    const CopiasVenda copias{pendente.at(1).toBool(), pendente.at(2).toBool()};
    m_reimprimindo = true;
    emit reimpressaoMudou();
    runAsyncOn(
        m_ctx.longJobs(), this,
        [vendaId, copias, config = m_ctx.printerConfig.value(), loja = m_ctx.lojaConfig.value()] {
            printVenda(loadCupomData(vendaId, loja), config, copias);
        },
        [this, vendaId](const AsyncResult<std::monostate> &r) {
            // Lowered before either branch emits reimpressaoMudou, so listeners see that the
            // reprint has ended.
            m_reimprimindo = false;
            if (r.ok()) {
                esquecerReimpressao();
                alerta(QStringLiteral("Comprovante da venda #%1 reimpresso.").arg(vendaId),
                       QStringLiteral("Impressão"));
                return;
            }
            qWarning().noquote() << "Falha ao reimprimir o comprovante:" << r.error;
            // The pending entry is unchanged, but listeners must still learn that the attempt is
            // over.
            emit reimpressaoMudou();
            alerta(QStringLiteral("A impressão do comprovante falhou: %1").arg(r.error), QStringLiteral("Impressão"));
        });
}

} // namespace pdv::ui
