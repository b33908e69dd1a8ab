#pragma once

#include "core/domain/Carrinho.h"
#include "core/domain/Promocao.h"
#include "core/domain/Venda.h"

#include <map>
#include <optional>
#include <vector>

namespace pdv {

// A cart line with its reductions: the promotion first, then the typed line discount on
// what the promotion left.
struct ItemCarrinhoDetalhado {
    ItemCarrinho item;
    std::optional<Promocao> promo;
    Cents descontoPromo = 0;
    Cents descontoManual = 0;
    Cents descontoTotal = 0;
    Cents subtotalBruto = 0;
    Cents subtotalLiquido = 0;
};

struct TotaisCarrinho {
    Cents subtotal = 0;
    Cents desconto = 0;
    Cents total = 0;
};

// The whole sale's amounts: the cart, the loyalty reward, the seasonal discount on what
// the reward left, and what is left to pay.
struct TotaisVenda {
    TotaisCarrinho carrinho;
    Cents descontoFidelidade = 0;
    Cents descontoSazonal = 0;
    Cents totalAPagar = 0;
};

using PromocoesAtivas = std::map<qint64, Promocao>; // by product id

ItemCarrinhoDetalhado detalharItem(const ItemCarrinho &item, const PromocoesAtivas &promocoes);
std::vector<ItemCarrinhoDetalhado> detalharCarrinho(const std::vector<ItemCarrinho> &itens,
                                                    const PromocoesAtivas &promocoes);
TotaisCarrinho cartTotals(const std::vector<ItemCarrinhoDetalhado> &itens);

TotaisVenda calcularTotaisVenda(const TotaisCarrinho &carrinho, Cents descontoFidelidade, DescontoModo modoSazonal,
                                const QString &textoSazonal);

// The lines as the sale service takes them, in cart order.
std::vector<ItemCarrinhoVenda> itensParaVenda(const std::vector<ItemCarrinhoDetalhado> &itens);

} // namespace pdv
