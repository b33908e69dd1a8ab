#pragma once

#include <QtWidgets/QWidget>

#include <optional>
#include <utility>

class QGridLayout;
class QLabel;

namespace pdv::ui {

class EtapaPagamento;
class MoneyField;
class VendaEmAndamento;

// Split payment: every method's entries (the first with its key caption and a plus
// button that completes it with what is missing, further ones numbered with a minus
// button) and the status under them.
class EntradasDivididas : public QWidget {
    Q_OBJECT
public:
    EntradasDivididas(VendaEmAndamento &venda, QWidget *parent = nullptr);

    // F1…F4 in split mode: the cursor in that method's first entry, its text selected.
    void focarMetodo(int metodo);
    void setBloqueado(bool bloqueado);

private:
    void montar();
    void mostrarStatus();
    void completar(int metodo, int id, MoneyField *campo);
    MoneyField *campo(int metodo, int posicao) const;

    VendaEmAndamento &m_venda;
    EtapaPagamento &m_pagamento;
    QWidget *m_linhas = nullptr;
    QGridLayout *m_grade = nullptr;
    QLabel *m_status = nullptr;
    // Where the cursor goes once the rows are laid out again: method and entry position.
    std::optional<std::pair<int, int>> m_focoPendente;
};

} // namespace pdv::ui
