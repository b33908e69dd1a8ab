/*
 * Holds the state of the payment step and the rules for changing it, with no widgets of its own.
 * Setters ignore changes that alter nothing and emit mudou after the others; when the set of
 * entries or the mode changes, estruturaMudou goes first, so views can rebuild their rows before
 * refreshing them. The queries at the end apply the store credits first and judge the chosen
 * method or the split entries against what is left.
 */
#include "ui/screens/venda/EtapaPagamento.h"

#include "core/domain/FormasPagamento.h"
#include "core/text/MoneyText.h"

#include <algorithm>

namespace pdv::ui {

EtapaPagamento::EtapaPagamento(QObject *parent) : QObject(parent)
{
    novasEntradas();
}

void EtapaPagamento::novasEntradas()
{
    // Leaves one empty entry per method. Ids keep counting up and are not reused: the constructor
    // hands out 1 to 4 and the first abrir 5 to 8, so an id held from before matches no new entry.
    for (auto &lista : m_entradas)
        lista = {Entrada{m_proximoId++, {}}};
}

void EtapaPagamento::abrir()
{
    m_aberta = true;
    m_forma.reset();
    m_dividido = false;
    m_parcelas = 1;
    novasEntradas();
    emit estruturaMudou();
    emit mudou();
}

void EtapaPagamento::fechar()
{
    if (!m_aberta)
        return;
    m_aberta = false;
    emit mudou();
}

void EtapaPagamento::selecionar(const QString &forma)
{
    // A code that is not a known payment method is ignored, keeping the earlier choice.
    if (m_processando || !formaDeCodigo(forma))
        return;
    m_forma = forma;
    emit mudou();
}

void EtapaPagamento::alternarDividido()
{
    if (m_processando)
        return;
    // The chosen method and the typed entries are both kept, so switching back finds them as they
    // were.
    m_dividido = !m_dividido;
    emit estruturaMudou();
    emit mudou();
}

void EtapaPagamento::setRecebido(const QString &texto)
{
    if (texto == m_recebido)
        return;
    m_recebido = texto;
    emit mudou();
}

void EtapaPagamento::setEntrada(int metodo, int id, const QString &texto)
{
    // at() throws for a method outside the four lists; an id that is no longer there simply
    // changes nothing.
    for (Entrada &e : m_entradas.at(size_t(metodo))) {
        if (e.id == id && e.texto != texto) {
            e.texto = texto;
            emit mudou();
        }
    }
}

void EtapaPagamento::adicionarEntrada(int metodo)
{
    if (m_processando)
        return;
    m_entradas.at(size_t(metodo)).push_back(Entrada{m_proximoId++, {}});
    emit estruturaMudou();
    emit mudou();
}

void EtapaPagamento::removerEntrada(int metodo, int id)
{
    auto &lista = m_entradas.at(size_t(metodo));
    // The first entry of a method is never removed.
    if (m_processando || lista.empty() || lista.front().id == id)
        return;
    std::erase_if(lista, [id](const Entrada &e) { return e.id == id; });
    emit estruturaMudou();
    emit mudou();
}

void EtapaPagamento::setParcelas(int parcelas)
{
    // Clamped before the comparison, so asking for 0 while at 1 counts as no change and emits
    // nothing.
    parcelas = std::clamp(parcelas, 1, PARCELAS_MAXIMAS);
    if (m_processando || parcelas == m_parcelas)
        return;
    m_parcelas = parcelas;
    emit mudou();
}

bool EtapaPagamento::adicionarVale(const ValeAplicado &vale)
{
    // Also false while a sale is being sent, so false does not by itself mean a duplicate.
    if (m_processando || std::ranges::any_of(m_vales, [&](const ValeAplicado &v) { return v.codigo == vale.codigo; }))
        return false;
    m_vales.push_back(vale);
    emit mudou();
    return true;
}

void EtapaPagamento::removerVale(const QString &codigo)
{
    if (m_processando || std::erase_if(m_vales, [&](const ValeAplicado &v) { return v.codigo == codigo; }) == 0)
        return;
    emit mudou();
}

void EtapaPagamento::atualizarSaldoVale(const QString &codigo, Cents saldo)
{
    const auto vale = std::ranges::find(m_vales, codigo, &ValeAplicado::codigo);
    // Ignored during processing, so a caller that refreshes balances after a failed sale must
    // lower the flag first.
    if (m_processando || vale == m_vales.end() || vale->saldo == saldo)
        return;
    vale->saldo = saldo;
    emit mudou();
}

void EtapaPagamento::setProcessando(bool processando)
{
    if (processando == m_processando)
        return;
    m_processando = processando;
    emit mudou();
}

// The processing flag is left as it is: whoever raised it lowers it with setProcessando.
void EtapaPagamento::reiniciar()
{
    m_aberta = false;
    m_forma.reset();
    m_recebido.clear();
    m_dividido = false;
    m_parcelas = 1;
    m_vales.clear();
    novasEntradas();
    emit estruturaMudou();
    emit mudou();
}

std::vector<EntradaPagamento> EtapaPagamento::entradasPlanas() const
{
    std::vector<EntradaPagamento> planas;
    for (size_t i = 0; i < m_entradas.size(); ++i) {
        // Empty entries are passed on too. The list index doubles as the index in
        // FORMAS_PAGAMENTO, so both must keep the same order.
        for (const Entrada &e : m_entradas[i])
            planas.push_back({FORMAS_PAGAMENTO[i].codigo, e.texto});
    }
    return planas;
}

Cents EtapaPagamento::restante(Cents total) const
{
    return usarVales(m_vales, total).restante;
}

bool EtapaPagamento::podeConfirmar(Cents total) const
{
    const Cents resto = restante(total);
    const std::vector<EntradaPagamento> entradas = entradasPlanas();
    // Credits that pay everything need nothing else, unless amounts were typed beside them.
    if (!m_vales.empty() && resto == 0)
        return !m_dividido || statusPagamentoDividido(entradas, 0).pago == 0;
    // Without credits a total of zero also comes down to these rules, as the shortcut above needs
    // at least one credit.
    if (m_dividido)
        return statusPagamentoDividido(entradas, resto).podeConfirmar;
    return podeConfirmarPagamentoUnico(m_forma, m_recebido, resto);
}

Cents EtapaPagamento::valorPix(Cents total) const
{
    const QString pix = codigoForma(FormaPagamento::Pix);
    if (!m_dividido)
        return m_forma == pix ? restante(total) : 0;
    Cents soma = 0;
    for (const EntradaPagamento &e : entradasPlanas()) {
        // Unreadable text and negative amounts count as zero: PIX entries of 3000 cents,
        // unreadable text and -500 give 3000.
        if (e.forma_pagamento == pix)
            soma += std::max<Cents>(0, parseMoeda(e.valorTexto).value_or(0));
    }
    return soma;
}

} // namespace pdv::ui
