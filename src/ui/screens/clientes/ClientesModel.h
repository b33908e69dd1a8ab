#pragma once

#include "core/domain/Cliente.h"
#include "core/domain/Fidelidade.h"

#include <QtCore/QAbstractTableModel>

#include <map>
#include <vector>

namespace pdv::ui {

// The customers list: one row per customer as loaded (by name), with the loyalty progress
// of the whole file beside it. Display text is what the table shows; EditRole holds the
// raw value (name, progress count, stored timestamp); Qt::UserRole the customer's id;
// SegundaLinhaRole the muted line under the name and the phone.
class ClientesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna { Nome, Contato, Fidelidade, DataCadastro, Acoes, NumColunas };
    static constexpr int SegundaLinhaRole = Qt::UserRole + 1;
    // True on the "Fidelidade" cell of a customer whose reward is available.
    static constexpr int PremioRole = Qt::UserRole + 2;

    using QAbstractTableModel::QAbstractTableModel;

    void setClientes(std::vector<Cliente> clientes);
    // A customer absent from the map has no counted purchase in the current cycle.
    void setProgresso(std::map<qint64, ProgressoFidelidade> progresso);

    const std::vector<Cliente> &clientes() const { return m_clientes; }
    const Cliente *cliente(int linha) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QVariant fidelidade(const Cliente &cliente, int role) const;

    std::vector<Cliente> m_clientes;
    std::map<qint64, ProgressoFidelidade> m_progresso;
};

} // namespace pdv::ui
