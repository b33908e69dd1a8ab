#pragma once

#include "core/domain/Venda.h"

#include <QtCore/QAbstractTableModel>

#include <vector>

namespace pdv::ui {

// The sales a search of the return screen found (by customer, product or day), newest
// first: date and time, number, customer, total and status ("Devolvida" once every unit
// came back).
class VendasEncontradasModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna { DataHora, Numero, Cliente, Total, Status, Colunas };

    using QAbstractTableModel::QAbstractTableModel;

    void setRows(std::vector<Venda> vendas);
    const Venda *venda(int linha) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<Venda> m_vendas;
};

} // namespace pdv::ui
