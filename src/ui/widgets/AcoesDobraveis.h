#pragma once

#include <QtCore/QList>
#include <QtCore/QStringList>

#include <functional>

class QFontMetrics;
class QRect;
class QTableView;
class QWidget;

namespace pdv::ui {

// A table's row actions fold into one "Ações ▾" button when the table is too narrow to
// show them beside a readable name (a 1024-pixel screen); its menu lists the same actions.
// BotoesLinhaDelegate folds a cell narrower than its buttons; acompanharColunaAcoes picks the column's width.

QString rotuloAcoesDobradas();
int larguraAcoesDobradas(const QFontMetrics &fm);

// The menu of a folded cell, under its button: `escolhido` gets the action's index.
void mostrarMenuAcoes(QWidget *vista, const QRect &botao, const QStringList &rotulos, const QList<int> &inativas,
                      const std::function<void(int)> &escolhido);

// Keeps `coluna` at `completa` pixels while the other columns and at least `minimoNome`
// pixels for the stretching name column fit the table's width, else at the folded width.
void acompanharColunaAcoes(QTableView *tabela, int coluna, int completa, int minimoNome = 120);

} // namespace pdv::ui
