/*
 * Lays out receipts, return slips, exchange vouchers and cash summaries as printer bytes and sends
 * them to the configured printer, with the line width and font taken from PrinterConfig. Sales,
 * the test page and single receipts all go through printCupom. The jobs that printVenda collects
 * can then be given to aguardarImpressao to follow or to cancelarImpressao to call off. The drawer
 * is opened by a pulse sent through the same printer, and separate checks tell the caller whether
 * an operation calls for it.
 */
#include "core/services/Impressao.h"

#include "core/Failure.h"
#include "core/host/PrinterCommands.h"
#include "core/printing/CupomLayout.h"
#include "core/printing/EscPosBuilder.h"
#include "core/printing/ResumoCaixaLayout.h"
#include "core/services/VendaService.h"

#include <algorithm>
#include <thread>

namespace pdv {

namespace {

void exigirImpressora(const PrinterConfig &config)
{
    if (config.printerName.isEmpty())
        throw RuleError(QStringLiteral("Nenhuma impressora configurada. Vá em Configurações > Impressão."));
}

} // namespace

QStringList impressorasInstaladas()
{
    return listPrinters();
}

PrintJob printCupom(const CupomData &d, ViaCupom via, const PrinterConfig &config)
{
    exigirImpressora(config);
    // The simple layout applies to the store's copy alone; the customer's copy and a lone receipt
    // are built in full whatever the setting.
    const bool simples = via == ViaCupom::Loja && config.storeCopyMode == ModoViaLoja::simples;
    return printRaw(config.printerName,
                    buildCupomBytes(d, resolveCharsPerLine(config), via, simples, config.compactFont));
}

TrabalhosImpressao printVenda(const CupomData &d, const PrinterConfig &config, const CopiasVenda &copias)
{
    // A choice made for this sale wins. Without one, the customer's copy is printed and the
    // store's follows the printer setting.
    const bool cliente = copias.cliente.value_or(true);
    const bool loja = copias.loja.value_or(config.printStoreCopy);
    TrabalhosImpressao trabalhos;
    if (cliente && loja) {
        trabalhos.push_back(printCupom(d, ViaCupom::Cliente, config));
        trabalhos.push_back(printCupom(d, ViaCupom::Loja, config));
    } else if (cliente) {
        // A customer's copy printed alone goes out as Nenhuma, while the store's copy is Loja even
        // when alone. With neither copy wanted the list stays empty, and no printer is asked for.
        trabalhos.push_back(printCupom(d, ViaCupom::Nenhuma, config));
    } else if (loja) {
        trabalhos.push_back(printCupom(d, ViaCupom::Loja, config));
    }
    return trabalhos;
}

void printDevolucao(const CupomDevolucao &d, const PrinterConfig &config, const CopiasVenda &copias)
{
    // Checked before the copies are chosen, so a missing printer is refused even when no copy is
    // wanted.
    exigirImpressora(config);
    const int largura = resolveCharsPerLine(config);
    const bool cliente = copias.cliente.value_or(true);
    const bool loja = copias.loja.value_or(config.printStoreCopy);
    const auto imprimir = [&](ViaCupom via) {
        printRaw(config.printerName, buildDevolucaoBytes(d, largura, via, config.compactFont));
    };
    if (cliente && loja) {
        imprimir(ViaCupom::Cliente);
        imprimir(ViaCupom::Loja);
    } else if (cliente) {
        imprimir(ViaCupom::Nenhuma);
    } else if (loja) {
        imprimir(ViaCupom::Loja);
    }
}

PrintJob printValeTroca(const CupomValeTroca &v, const PrinterConfig &config)
{
    exigirImpressora(config);
    return printRaw(config.printerName, buildValeTrocaBytes(v, resolveCharsPerLine(config), config.compactFont));
}

void printResumoCaixa(const ResumoCaixaData &r, bool detalhado, const PrinterConfig &config)
{
    exigirImpressora(config);
    printRaw(config.printerName, buildResumoCaixaBytes(r, resolveCharsPerLine(config), detalhado, config.compactFont));
}

void printResumoSessao(const ResumoSessao &s, bool detalhado, const CabecalhoLoja &loja, const PrinterConfig &config)
{
    // printResumoCaixa checks this too, but asking first spares the sale queries when nothing
    // could be printed.
    exigirImpressora(config);
    ResumoCaixaData dados = resumoCaixaData(s, loja);
    const VendaService vendas;
    dados.credito_por_parcelas = vendas.getCreditoPorParcelas(s.abertura.id);
    // The sales are fetched only for the detailed summary; the short one goes without that query.
    if (detalhado) {
        std::vector<ResumoCaixaVenda> lista;
        for (const Venda &v : vendas.getVendasPorAbertura(s.abertura.id))
            lista.push_back({v.id, v.data_hora, v.total_final, v.status});
        dados.vendas = std::move(lista);
    }
    printResumoCaixa(dados, detalhado, config);
}

void printTeste(const PrinterConfig &config, const CabecalhoLoja &loja)
{
    printCupom(sampleCupomData(loja), ViaCupom::Nenhuma, config);
}

// Answers true once every job has printed and false when the deadline passes first; a stopped job
// throws. An empty list is true at once, and a deadline of zero still checks each job once.
bool aguardarImpressao(const TrabalhosImpressao &trabalhos, std::chrono::milliseconds prazo)
{
    using Relogio = std::chrono::steady_clock;
    const Relogio::time_point limite = Relogio::now() + prazo;
    // Works on a copy, so the caller's list stays whole and can still be passed to
    // cancelarImpressao after a false answer.
    std::vector<PrintJob> esperando = trabalhos;
    for (;;) {
        std::erase_if(esperando, [](const PrintJob &job) {
            switch (printJobState(job)) {
            case JobState::Printed:
                return true;
            case JobState::Stopped:
                throw BareError(QStringLiteral("O comprovante foi cancelado na fila da impressora."));
            case JobState::Waiting:
                break;
            }
            return false;
        });
        // Tested before the deadline, so jobs found printed in the last round still count as
        // success.
        if (esperando.empty())
            return true;
        if (Relogio::now() >= limite)
            return false;
        // The wait can overrun the deadline by about one pause: with 400 ms, the rounds fall near
        // 0, 150, 300 and 450 ms, and the last one gives up.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
}

void cancelarImpressao(const TrabalhosImpressao &trabalhos)
{
    for (const PrintJob &job : trabalhos)
        cancelPrintJob(job);
}

void abrirGaveta(const PrinterConfig &config)
{
    exigirImpressora(config);
    printRaw(config.printerName, EscPosBuilder(resolveCharsPerLine(config)).drawerPulse().build());
}

bool abreGavetaAposMovimento(const PrinterConfig &config)
{
    // Requiring a printer name here means that abrirGaveta, called with the same config after a
    // yes, does not refuse for lack of one.
    return config.openDrawerOnCash && !config.printerName.isEmpty();
}

bool abreGavetaAposVenda(const PrinterConfig &config, const std::vector<PagamentoInput> &pagamentos)
{
    // One cash payment above zero is enough, so a sale split between card and cash opens the
    // drawer, while a cash entry of zero does not.
    return abreGavetaAposMovimento(config) && std::any_of(pagamentos.begin(), pagamentos.end(), [](const auto &p) {
               return formaDeCodigo(p.forma_pagamento) == FormaPagamento::Dinheiro && p.valor > 0;
           });
}

bool abreGavetaAposDevolucao(const PrinterConfig &config, FormaReembolso forma, Cents reembolso)
{
    // A cash return that gives back nothing leaves the drawer shut.
    return abreGavetaAposMovimento(config) && forma == FormaReembolso::Dinheiro && reembolso > 0;
}

} // namespace pdv
