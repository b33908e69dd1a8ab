#include "core/services/Impressao.h"

#include "core/Failure.h"
#include "core/host/PrinterCommands.h"
#include "core/printing/CupomLayout.h"
#include "core/printing/EscPosBuilder.h"
#include "core/printing/ResumoCaixaLayout.h"
#include "core/services/VendaService.h"

#include <algorithm>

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

void printCupom(const CupomData &d, ViaCupom via, const PrinterConfig &config)
{
    exigirImpressora(config);
    const bool simples = via == ViaCupom::Loja && config.storeCopyMode == ModoViaLoja::simples;
    printRaw(config.printerName, buildCupomBytes(d, resolveCharsPerLine(config), via, simples, config.compactFont));
}

void printVenda(const CupomData &d, const PrinterConfig &config, const CopiasVenda &copias)
{
    const bool cliente = copias.cliente.value_or(true);
    const bool loja = copias.loja.value_or(config.printStoreCopy);
    if (cliente && loja) {
        printCupom(d, ViaCupom::Cliente, config);
        printCupom(d, ViaCupom::Loja, config);
    } else if (cliente) {
        printCupom(d, ViaCupom::Nenhuma, config);
    } else if (loja) {
        printCupom(d, ViaCupom::Loja, config);
    }
}

void printDevolucao(const CupomDevolucao &d, const PrinterConfig &config, const CopiasVenda &copias)
{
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

void printValeTroca(const CupomValeTroca &v, const PrinterConfig &config)
{
    exigirImpressora(config);
    printRaw(config.printerName, buildValeTrocaBytes(v, resolveCharsPerLine(config), config.compactFont));
}

void printResumoCaixa(const ResumoCaixaData &r, bool detalhado, const PrinterConfig &config)
{
    exigirImpressora(config);
    printRaw(config.printerName, buildResumoCaixaBytes(r, resolveCharsPerLine(config), detalhado, config.compactFont));
}

void printResumoSessao(const ResumoSessao &s, bool detalhado, const CabecalhoLoja &loja, const PrinterConfig &config)
{
    exigirImpressora(config);
    ResumoCaixaData dados = resumoCaixaData(s, loja);
    const VendaService vendas;
    dados.credito_por_parcelas = vendas.getCreditoPorParcelas(s.abertura.id);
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

void abrirGaveta(const PrinterConfig &config)
{
    exigirImpressora(config);
    printRaw(config.printerName, EscPosBuilder(resolveCharsPerLine(config)).drawerPulse().build());
}

bool abreGavetaAposMovimento(const PrinterConfig &config)
{
    return config.openDrawerOnCash && !config.printerName.isEmpty();
}

bool abreGavetaAposVenda(const PrinterConfig &config, const std::vector<PagamentoInput> &pagamentos)
{
    return abreGavetaAposMovimento(config) && std::any_of(pagamentos.begin(), pagamentos.end(), [](const auto &p) {
               return formaDeCodigo(p.forma_pagamento) == FormaPagamento::Dinheiro && p.valor > 0;
           });
}

} // namespace pdv
