/*
 * Keeps the state of one sale and tells the panels when it changes. Methods that alter the cart,
 * the promotions or the seasonal discount end in recalcular, which prices the lines again, checks
 * the redemption, computes the totals and emits carrinhoMudou. Changes to the customer, plan or
 * gift emit clienteMudou. The cart is held by reference and must outlive this object.
 */
#include "ui/screens/venda/VendaEmAndamento.h"

#include "core/domain/DescontoManual.h"

#include <algorithm>

namespace pdv::ui {

VendaEmAndamento::VendaEmAndamento(Carrinho &carrinho, QObject *parent) : QObject(parent), m_carrinho(carrinho)
{
    // The cart may already hold lines from before this object existed, so lines and totals are
    // built at once.
    recalcular();
}

void VendaEmAndamento::recalcular()
{
    // The order matters: the priced lines give the cart total, that total decides whether the
    // redemption stands, and only then can the sale's totals be computed.
    m_itens = detalharCarrinho(m_carrinho.itens(), m_promocoes);
    const TotaisCarrinho cart = cartTotals(m_itens);
    // Any change of the cart total undoes the redemption: it must be redeemed again.
    if (m_resgate.conferir(cart.total)) {
        m_brinde.reset();
        emit clienteMudou();
    }
    m_totais = calcularTotaisVenda(cart, m_resgate.valor(), m_modoSazonal, m_textoSazonal);
    emit carrinhoMudou();
}

void VendaEmAndamento::setPromocoes(PromocoesAtivas promocoes)
{
    m_promocoes = std::move(promocoes);
    recalcular();
}

void VendaEmAndamento::adicionar(const Produto &produto, qint64 quantidade)
{
    m_carrinho.addItem(produto, quantidade);
    recalcular();
}

void VendaEmAndamento::remover(qint64 produtoId)
{
    m_carrinho.removeItem(produtoId);
    // A product that has left the cart can no longer be the chosen gift.
    if (m_brinde == produtoId)
        m_brinde.reset();
    recalcular();
    emit clienteMudou();
}

void VendaEmAndamento::setQuantidade(qint64 produtoId, qint64 quantidade)
{
    m_carrinho.updateQuantity(produtoId, quantidade);
    recalcular();
}

void VendaEmAndamento::setDescontoItem(qint64 produtoId, DescontoModo modo, const QString &texto)
{
    m_carrinho.setDescontoItem(produtoId, modo, texto);
    recalcular();
}

void VendaEmAndamento::setLimiteDesconto(std::optional<int> limitePct)
{
    if (limitePct == m_limiteDesconto)
        return;
    m_limiteDesconto = limitePct;
    // The limit only flags discounts and changes no amount, so the panels are told without a
    // recalculation.
    emit carrinhoMudou();
}

bool VendaEmAndamento::sazonalAcimaDoLimite() const
{
    // The seasonal discount is measured against what is left after the loyalty discount: with a
    // cart of 100,00 and 10,00 of loyalty, the base is 90,00. Without a limit the answer is false.
    const Cents base = m_totais.carrinho.total - m_totais.descontoFidelidade;
    return m_limiteDesconto && descontoAcimaDoLimite(m_totais.descontoSazonal, base, *m_limiteDesconto);
}

void VendaEmAndamento::setSazonal(DescontoModo modo, const QString &texto)
{
    // Setting the same mode and text again neither recalculates nor signals.
    if (modo == m_modoSazonal && texto == m_textoSazonal)
        return;
    m_modoSazonal = modo;
    m_textoSazonal = texto;
    recalcular();
}

void VendaEmAndamento::setCaixa(const CaixaAtual &caixa)
{
    m_caixa = caixa;
    emit caixaMudou();
}

void VendaEmAndamento::setPlano(const std::optional<FidelidadeConfig> &plano)
{
    m_plano = plano;
    emit clienteMudou();
}

void VendaEmAndamento::vincularCliente(const Cliente &cliente)
{
    m_cliente = cliente;
    m_clienteMantido = false;
    m_progresso.reset();
    // A redemption belongs to the customer it was made for. The new customer is in place and the
    // old progress gone before this call, because it may emit signals itself and the panels read
    // the state then.
    cancelarResgate();
    emit clienteMudou();
}

void VendaEmAndamento::removerCliente()
{
    m_cliente.reset();
    m_clienteMantido = false;
    m_progresso.reset();
    cancelarResgate();
    emit clienteMudou();
}

void VendaEmAndamento::setProgresso(qint64 clienteId, const std::optional<ProgressoFidelidade> &progresso)
{
    // An answer for a customer no longer linked is dropped.
    if (!m_cliente || m_cliente->id != clienteId)
        return;
    m_progresso = progresso;
    emit clienteMudou();
}

void VendaEmAndamento::confirmarCliente()
{
    if (!m_clienteMantido)
        return;
    m_clienteMantido = false;
    emit clienteMudou();
}

bool VendaEmAndamento::premioDisponivel() const
{
    // The plan, customer and progress are each tested before use; resgatar relies on this answer
    // when it dereferences m_plano.
    return m_plano && m_plano->ativo && m_cliente && !m_clienteMantido && m_progresso && m_progresso->elegivel;
}

void VendaEmAndamento::setBrinde(std::optional<qint64> produtoId)
{
    if (produtoId == m_brinde)
        return;
    m_brinde = produtoId;
    emit clienteMudou();
}

std::vector<ItemCarrinhoDetalhado> VendaEmAndamento::opcoesBrinde() const
{
    return m_plano ? pdv::opcoesBrinde(m_itens, *m_plano) : std::vector<ItemCarrinhoDetalhado>{};
}

void VendaEmAndamento::resgatar()
{
    if (!premioDisponivel())
        return;
    // When this throws, the lines below are skipped: nothing is recalculated and no signal is
    // sent.
    m_resgate.resgatar(*m_plano, m_itens, m_brinde);
    recalcular();
    emit clienteMudou();
}

void VendaEmAndamento::cancelarResgate()
{
    // Read before clearing, so that cancelling when there is neither a redemption nor a gift costs
    // no recalculation and sends no signal.
    const bool estava = m_resgate.ativo() || m_brinde;
    m_resgate.cancelar();
    m_brinde.reset();
    if (estava) {
        recalcular();
        emit clienteMudou();
    }
}

bool VendaEmAndamento::podeAcionarConfirmacao() const
{
    // When the payment is split or nothing remains to be paid, for instance because credits cover
    // the total, the payment step decides. A chosen method is required only in the remaining case.
    if (m_pagamento.dividido() || m_pagamento.restante(m_totais.totalAPagar) == 0)
        return m_pagamento.podeConfirmar(m_totais.totalAPagar);
    return m_pagamento.forma().has_value();
}

DadosCheckout VendaEmAndamento::dadosCheckout(const std::optional<QString> &operador) const
{
    DadosCheckout d;
    // Zero stands for no register.
    d.caixaId = m_caixa.id.value_or(0);
    d.itens = m_itens;
    if (m_cliente)
        d.clienteId = m_cliente->id;
    d.operador = operador;
    d.descontoFidelidade = m_totais.descontoFidelidade;
    d.descontoSazonal = m_totais.descontoSazonal;
    // The plan travels only with an active redemption, so its presence tells the checkout that a
    // reward is being used.
    if (m_resgate.ativo())
        d.planoResgatado = m_plano;
    d.dividido = m_pagamento.dividido();
    d.entradas = m_pagamento.entradasPlanas();
    d.formaSelecionada = m_pagamento.forma();
    d.vales = m_pagamento.vales();
    d.parcelasCredito = m_pagamento.parcelas();
    d.recebidoTexto = m_pagamento.recebidoTexto();
    return d;
}

void VendaEmAndamento::limparAposVenda(bool desvincularCliente)
{
    if (desvincularCliente) {
        m_cliente.reset();
        m_progresso.reset();
    }
    // Set after the optional unlinking, so the flag is true only if a customer really remains.
    m_clienteMantido = m_cliente.has_value();
    m_carrinho.clear();
    m_textoSazonal.clear();
    m_pagamento.reiniciar();
    m_resgate.cancelar();
    m_brinde.reset();
    // Comes after all the clearing, so the totals and the carrinhoMudou it sends describe the
    // empty sale.
    recalcular();
    emit clienteMudou();
}

} // namespace pdv::ui
