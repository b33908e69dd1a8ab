#pragma once

#include "core/domain/Venda.h"

#include <QtCore/QAbstractTableModel>

#include <optional>
#include <vector>

namespace pdv::ui {

// The sales of a period as received (newest first), both statuses. A concluded sale's last
// cell holds its actions (reprint, return, cancel); one returned in full ("Devolvida") only
// reprints; a cancelled one shows "—" there.
class VendasPeriodoModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna { Id, Hora, Operador, Cliente, Status, Total, Acoes, Colunas };
    enum Acao { Reimprimir = 0, Devolver = 1, Cancelar = 2 };

    using QAbstractTableModel::QAbstractTableModel;

    void setRows(std::vector<Venda> vendas);
    const std::vector<Venda> &rows() const { return m_vendas; }
    const Venda *venda(int linha) const;
    // The sale whose receipt is being printed again: its reprint button is off and says so.
    void setReimprimindo(std::optional<qint64> vendaId);

    // A period longer than a day lists the date with the hour (and the column says so).
    void setComData(bool comData);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<Venda> m_vendas;
    std::optional<qint64> m_reimprimindo;
    bool m_comData = false;
};

} // namespace pdv::ui
