#pragma once

#include "core/Money.h"
#include "core/domain/FormasPagamento.h"

#include <QtCore/QString>

#include <vector>

namespace pdv {

// The revenue of a period or a shift, the one rule every screen, printout and export
// uses. The methods add up to the completed sales (store credits included); the revenue
// is the money the shop keeps: a sale paid with a vale brings no new money, and a return
// takes off only what went back out (cash from the drawer, a reversal on the card). A
// return refunded in a vale takes nothing off until the vale is spent, and then as the
// vale received.
struct ComposicaoFaturamento {
    TotaisPorForma formas;        // what completed sales took by each method
    Cents devolucoesDinheiro = 0; // cash paid back for returns, as a positive amount
    Cents estornos = 0;           // returns reversed on the card or PIX, as a positive amount

    Cents totalFormas() const;
    Cents valesRecebidos() const { return formas.vale_troca; }
    Cents liquido() const { return totalFormas() - valesRecebidos() - devolucoesDinheiro - estornos; }
};

// One line of the way from the methods to the revenue, as the screens and the exports
// word it: "Total das formas", "− vales recebidos", "− devoluções em dinheiro",
// "− estornos no cartão" (only when there are any) and "Faturamento líquido". Amounts
// taken off are negative.
struct LinhaFaturamento {
    QString rotulo;
    Cents valor = 0;
};
std::vector<LinhaFaturamento> linhasFaturamento(const ComposicaoFaturamento &c);
// The same lines in one sentence for a screen: "Total das formas R$ 55,00 − vales
// recebidos R$ 10,00 − devoluções em dinheiro R$ 10,00 = Faturamento líquido R$ 35,00".
QString textoFaturamento(const ComposicaoFaturamento &c);

} // namespace pdv
