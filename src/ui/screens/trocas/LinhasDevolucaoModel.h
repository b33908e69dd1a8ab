#pragma once

#include "core/domain/Devolucao.h"

#include <QtCore/QAbstractTableModel>

#include <vector>

namespace pdv::ui {

// A sale's lines as a return chooses them: sold, already returned, how many come back now
// (typed in the table, held to what is left), whether they go back to stock, and what they
// are worth in what the customer paid.
class LinhasDevolucaoModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna { Produto, Vendidas, Devolvidas, Devolver, VoltaEstoque, Valor, Colunas };

    using QAbstractTableModel::QAbstractTableModel;

    void setLinhas(std::vector<LinhaDevolvivel> linhas);
    // The lines with at least one unit chosen, as the return asks for them.
    std::vector<ItemDevolucaoPedido> itensEscolhidos() const;
    // What the chosen units are worth together.
    Cents valorEscolhido() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    void escolhaMudou();

private:
    struct Linha {
        LinhaDevolvivel linha;
        qint64 devolver = 0;
        bool voltaEstoque = true;
    };
    Cents valorDe(const Linha &l) const;

    std::vector<Linha> m_linhas;
};

} // namespace pdv::ui
