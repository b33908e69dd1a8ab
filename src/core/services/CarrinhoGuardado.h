#pragma once

#include "core/domain/Carrinho.h"

#include <QtCore/QByteArray>
#include <QtCore/QStringList>

#include <optional>
#include <vector>

namespace pdv {

// The sale in progress kept on the disk, so a crash or a power cut does not lose it: the
// cart's lines (product, quantity, line discount as typed) and the codes of the store
// credits applied to it, in "venda-em-andamento.json" of the data folder, written
// atomically (a new file, synced, renamed over the old one).

// The file's content for the cart and its credits; empty when there is neither.
QByteArray conteudoCarrinhoGuardado(const Carrinho &carrinho, const QStringList &vales = {});

// Writes `conteudo` as the saved sale, or removes the file when it is empty. Throws
// BareError when the folder refuses. Blocking: run it off the GUI thread, one at a time.
void gravarCarrinhoGuardado(const QByteArray &conteudo);

// A saved sale brought back: the lines whose products are still active, each re-read from
// the catalogue (current name and price; promotions apply when the cart is priced), the
// names of the products left out because they were deactivated or deleted meanwhile, and
// the credits' codes as saved (the screen checks their balance and validity again).
struct CarrinhoRecuperado {
    std::vector<ItemCarrinho> itens;
    QStringList deixados;
    QStringList vales;
};

// The saved sale, or nothing when there is none. A file that cannot be read as a saved
// sale (cut short, garbage) is logged ("Venda em andamento ignorada: …"), removed and
// answered as nothing. Blocking.
std::optional<CarrinhoRecuperado> recuperarCarrinhoGuardado();

} // namespace pdv
