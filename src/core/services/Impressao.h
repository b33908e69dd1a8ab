#pragma once

#include "core/domain/Devolucao.h"
#include "core/domain/ResumoCaixa.h"
#include "core/domain/VendaInput.h"
#include "core/platform/PrintSpooler.h"
#include "core/printing/CupomData.h"
#include "core/settings/PrinterConfig.h"

#include <chrono>
#include <optional>
#include <vector>

namespace pdv {

// Which copies of a sale to print; an unset choice takes its default (customer copy
// yes, store copy as the printer settings say).
struct CopiasVenda {
    std::optional<bool> cliente;
    std::optional<bool> loja;
};

// All of these read the printer settings given (the current ones), build the bytes and
// send them as one raw job each. Throws RuleError "Nenhuma impressora configurada. Vá
// em Configurações > Impressão." when no printer is set, before building anything;
// spooler failures pass through unchanged (BareError). Blocking.
// The installed printers' names, in the spooler's order; empty when none can be listed.
QStringList impressorasInstaladas();

// The jobs one print sent, in order.
using TrabalhosImpressao = std::vector<PrintJob>;

PrintJob printCupom(const CupomData &d, ViaCupom via, const PrinterConfig &config);

// Customer copy then store copy, as two jobs; the first failure stops the second.
// Only the customer copy prints without a copy label.
TrabalhosImpressao printVenda(const CupomData &d, const PrinterConfig &config, const CopiasVenda &copias = {});

// A return's receipt, with the same copies as the sale's: customer copy then store copy.
void printDevolucao(const CupomDevolucao &d, const PrinterConfig &config, const CopiasVenda &copias = {});
// A store credit's slip.
PrintJob printValeTroca(const CupomValeTroca &v, const PrinterConfig &config);

void printResumoCaixa(const ResumoCaixaData &r, bool detalhado, const PrinterConfig &config);
// A shift's summary with what it reads apart: the card's instalments and, detailed, the
// shift's sales.
void printResumoSessao(const ResumoSessao &s, bool detalhado, const CabecalhoLoja &loja, const PrinterConfig &config);

// The sample receipt, without a copy label.
void printTeste(const PrinterConfig &config, const CabecalhoLoja &loja);

// How long a receipt's jobs are watched before the printer counts as not answering: one
// that is on takes a receipt in a second or two, one switched off never does.
inline constexpr std::chrono::milliseconds PRAZO_RESPOSTA_IMPRESSORA{6000};

// Watches the jobs at the spooler until every one has printed (true) or the time is up
// with some still queued (false: the printer did not answer and the receipt waits in the
// queue, to print whenever it comes back). A job cancelled or aborted at the spooler
// throws BareError.
bool aguardarImpressao(const TrabalhosImpressao &trabalhos,
                       std::chrono::milliseconds prazo = PRAZO_RESPOSTA_IMPRESSORA);
// Takes the jobs still queued out of their queue, so a receipt given up on does not
// print minutes later.
void cancelarImpressao(const TrabalhosImpressao &trabalhos);

// The cash drawer's opening pulse, as a raw job of its own (nothing else in it).
void abrirGaveta(const PrinterConfig &config);

// Whether the drawer opens by itself after a cash movement (top-up, withdrawal): the
// setting is on and a printer is set.
bool abreGavetaAposMovimento(const PrinterConfig &config);
// ... and after a sale: the same, when some of the sale is paid in cash.
bool abreGavetaAposVenda(const PrinterConfig &config, const std::vector<PagamentoInput> &pagamentos);
// ... and after a return refunded in cash, which comes out of the drawer.
bool abreGavetaAposDevolucao(const PrinterConfig &config, FormaReembolso forma, Cents reembolso);

} // namespace pdv
