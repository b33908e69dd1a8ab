#pragma once

#include "core/domain/Caixa.h"

#include <QtCore/QAbstractTableModel>

#include <vector>

namespace pdv::ui {

// The movements of one shift, in the order given (oldest first): time, kind badge,
// observation, user, signed amount and the reversal action.
class MovimentosModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Acoes holds "Estornar" on a top-up or withdrawal that may still be reversed (the
    // shift's own screen shows it; the history hides it).
    enum Coluna { Hora, Tipo, Descricao, Usuario, Valor, Acoes, Colunas };

    using QAbstractTableModel::QAbstractTableModel;

    void setRows(std::vector<MovimentoCaixa> movimentos);
    const std::vector<MovimentoCaixa> &rows() const { return m_movimentos; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<MovimentoCaixa> m_movimentos;
};

// The badge colour of a movement kind: green for sales, red for withdrawals, blue for
// top-ups, grey for anything else.
QColor corTipoMovimento(const QString &tipo);

} // namespace pdv::ui
