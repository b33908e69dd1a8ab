#include "core/services/ConfirmacaoVenda.h"

#include <algorithm>

namespace pdv {

VendaPreparada prepararVenda(const DadosCheckout &dados)
{
    const CartTotals totais = calcularCartTotals(dados.itens);
    const Cents total = std::max<Cents>(0, totais.total - dados.descontoFidelidade - dados.descontoSazonal);
    const PagamentoConfirmado pagamento = dados.dividido
                                              ? confirmarPagamentoDividido(dados.entradas, total)
                                              : confirmarPagamentoUnico(dados.formaSelecionada, dados.recebidoTexto, total);
    VendaPreparada venda;
    venda.caixaId = dados.caixaId;
    venda.itens = itensParaVenda(dados.itens);
    venda.pagamentos = pagamento.pagamentos;
    venda.clienteId = dados.clienteId;
    venda.operador = dados.operador;
    venda.descontoFidelidade = dados.descontoFidelidade;
    venda.descontoManual = dados.descontoSazonal;
    if (dados.planoResgatado)
        venda.resgate = ResgateSolicitado{dados.planoResgatado->tipo, dados.planoResgatado->premio_tipo,
                                          dados.planoResgatado->premio_valor};
    venda.valorRecebido = pagamento.valorRecebido;
    return venda;
}

qint64 enviarVenda(const VendaService &servico, const VendaPreparada &v)
{
    return servico.realizarVenda(v.caixaId, v.itens, v.pagamentos, v.clienteId, v.operador, v.descontoFidelidade,
                                 v.descontoManual, v.resgate, v.valorRecebido);
}

} // namespace pdv
