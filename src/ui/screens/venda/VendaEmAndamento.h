#pragma once

#include "core/domain/CalculoCarrinho.h"
#include "core/domain/Cliente.h"
#include "core/domain/Fidelidade.h"
#include "core/domain/PremioFidelidade.h"
#include "core/services/ConfirmacaoVenda.h"
#include "ui/screens/venda/EtapaPagamento.h"

#include <QtCore/QObject>

#include <optional>
#include <vector>

namespace pdv::ui {

// The sale being rung up, without widgets: the cart (which lives in the application
// context and outlives the screen) and everything else the screen forgets when it is
// left: the register shown in the header, the loyalty plan, the linked customer and
// progress, the redemption, the seasonal discount and the payment step. Every number it
// answers comes from the cart and checkout rules of the core; the panels observe it.
class VendaEmAndamento : public QObject {
    Q_OBJECT
public:
    struct CaixaAtual {
        std::optional<qint64> id;
        QString nome = QStringLiteral("Caixa");
        bool aberto = false;
    };

    explicit VendaEmAndamento(Carrinho &carrinho, QObject *parent = nullptr);

    // Cart and totals.
    const Carrinho &carrinho() const { return m_carrinho; }
    const std::vector<ItemCarrinhoDetalhado> &itens() const { return m_itens; }
    const TotaisVenda &totais() const { return m_totais; }
    void setPromocoes(PromocoesAtivas promocoes);
    const PromocoesAtivas &promocoes() const { return m_promocoes; }
    void adicionar(const Produto &produto, qint64 quantidade = 1);
    void remover(qint64 produtoId);
    void setQuantidade(qint64 produtoId, qint64 quantidade);
    void setDescontoItem(qint64 produtoId, DescontoModo modo, const QString &texto);

    // The discount limit of whoever rings the sale up, in whole percent; nothing when she
    // may give any discount alone. A typed discount above it is flagged as it is typed.
    const std::optional<int> &limiteDesconto() const { return m_limiteDesconto; }
    void setLimiteDesconto(std::optional<int> limitePct);
    // The sale-wide discount typed above that limit.
    bool sazonalAcimaDoLimite() const;

    // Seasonal discount of the whole sale.
    DescontoModo modoSazonal() const { return m_modoSazonal; }
    const QString &textoSazonal() const { return m_textoSazonal; }
    void setSazonal(DescontoModo modo, const QString &texto);

    // The register in the header.
    const CaixaAtual &caixa() const { return m_caixa; }
    void setCaixa(const CaixaAtual &caixa);

    // Loyalty: the plan (nothing when it could not be read), the linked customer and
    // the customer's progress (nothing until read, or while the club is off).
    const std::optional<FidelidadeConfig> &plano() const { return m_plano; }
    void setPlano(const std::optional<FidelidadeConfig> &plano);
    const std::optional<Cliente> &cliente() const { return m_cliente; }
    const std::optional<ProgressoFidelidade> &progresso() const { return m_progresso; }
    void vincularCliente(const Cliente &cliente);
    void removerCliente();
    // The customer was kept from the previous sale and nobody has confirmed her for this
    // one: the screen says so, and her reward is not offered until confirmarCliente.
    bool clienteDaVendaAnterior() const { return m_clienteMantido; }
    void confirmarCliente();
    void setProgresso(qint64 clienteId, const std::optional<ProgressoFidelidade> &progresso);
    // A customer is linked (and confirmed for this sale), the club is on and the customer
    // has earned the reward.
    bool premioDisponivel() const;

    // The redemption of the reward.
    const ResgateCarrinho &resgate() const { return m_resgate; }
    std::optional<qint64> brinde() const { return m_brinde; }
    void setBrinde(std::optional<qint64> produtoId);
    // The cart lines that can be the gift of a product reward.
    std::vector<ItemCarrinhoDetalhado> opcoesBrinde() const;
    // Throws AvisoCheckout ("Fidelidade") when the reward cannot be redeemed.
    void resgatar();
    void cancelarResgate();

    EtapaPagamento &pagamento() { return m_pagamento; }
    const EtapaPagamento &pagamento() const { return m_pagamento; }
    // F10 in the payment step: split needs the exact sum; single mode a chosen method
    // (too little cash is refused by the confirmation itself, with its message).
    bool podeAcionarConfirmacao() const;

    // What the checkout rules take when the operator confirms.
    DadosCheckout dadosCheckout(const std::optional<QString> &operador) const;
    // After a recorded sale: empty cart, seasonal text cleared (its mode stays), payment
    // step reset, redemption cancelled. The customer stays linked, flagged as the previous
    // sale's, unless `desvincularCliente` lets her go.
    void limparAposVenda(bool desvincularCliente = false);

signals:
    // Lines, totals, redemption amount or seasonal discount.
    void carrinhoMudou();
    // Customer, progress, plan, redemption or gift choice.
    void clienteMudou();
    void caixaMudou();

private:
    void recalcular();

    Carrinho &m_carrinho;
    PromocoesAtivas m_promocoes;
    std::vector<ItemCarrinhoDetalhado> m_itens;
    TotaisVenda m_totais;
    std::optional<int> m_limiteDesconto;
    DescontoModo m_modoSazonal = DescontoModo::valor;
    QString m_textoSazonal;
    CaixaAtual m_caixa;
    std::optional<FidelidadeConfig> m_plano;
    std::optional<Cliente> m_cliente;
    bool m_clienteMantido = false;
    std::optional<ProgressoFidelidade> m_progresso;
    ResgateCarrinho m_resgate;
    std::optional<qint64> m_brinde;
    EtapaPagamento m_pagamento;
};

} // namespace pdv::ui
