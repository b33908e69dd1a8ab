#pragma once

// A sale screen over a fresh data folder: a small catalogue, an open shift (unless a test
// closes it) and helpers that read what the screen shows.
#include "LojaTeste.h"
#include "TempHome.h"
#include "support/ui/ScreenWindow.h"

#include "core/domain/Produto.h"
#include "ui/screens/venda/TelaVenda.h"

#include <gtest/gtest.h>

#include <QtWidgets/QLabel>

#include <functional>

namespace pdv::test {

inline QString s(const char16_t *texto)
{
    return QString::fromUtf16(texto);
}

// What the dialog host shows, to compare in one go.
struct Aviso {
    QString titulo;
    QString mensagem;
    bool operator==(const Aviso &) const = default;
};

inline std::ostream &operator<<(std::ostream &os, const Aviso &a)
{
    return os << a.titulo.toStdString() << ": " << a.mensagem.toStdString();
}

class VendaFixture : public ::testing::Test {
protected:
    // Opens a shift of register 1 and builds the screen.
    // `antes` runs once the catalogue is in (promotions, loyalty plan, customers).
    void abrirTela(bool abrirCaixa = true, const std::function<void()> &antes = {});

    ui::TelaVenda &tela() { return *m_tela; }
    ui::AppContext &ctx() { return m_janela.ctx(); }
    ScreenWindow &janela() { return m_janela; }

    QString texto(const QString &nome);
    // Types into the product search and waits for the type-ahead list.
    void buscar(const QString &texto);
    // A scanner: the code typed into the search field, then Enter; waits for the line.
    void escanear(const QString &codigo, size_t linhasEsperadas);
    // Waits until the dialog host shows something and answers it.
    Aviso esperarAviso();
    // Dismisses the open alert with Enter, as the cashier does.
    void dispensarAviso();
    void esperarLinhas(size_t n);
    qint64 vendas() const;

    TempHome m_home;
    ScreenWindow m_janela;
    ui::TelaVenda *m_tela = nullptr;
    Produto anel;
    Produto anelPrata;
    Produto brinco;
    Produto inativo;
};

} // namespace pdv::test
