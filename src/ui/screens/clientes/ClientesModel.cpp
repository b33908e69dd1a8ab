/*
 * Holds the loaded customers and their loyalty progress as two separate stores, joined by customer
 * id only when a cell is read. Either store can therefore be replaced without the other, in any
 * order. A new list resets the whole model, while new progress repaints just its own column. Cell
 * requests go through data(), which hands the loyalty column to fidelidade().
 */
#include "ui/screens/clientes/ClientesModel.h"

#include "core/text/DateText.h"

namespace pdv::ui {

// The reset makes attached views drop their selection and current row, so a caller that wants to
// keep them must note the row's id first. Pointers from cliente() also die here.
void ClientesModel::setClientes(std::vector<Cliente> clientes)
{
    beginResetModel();
    m_clientes = std::move(clientes);
    endResetModel();
}

void ClientesModel::setProgresso(std::map<qint64, ProgressoFidelidade> progresso)
{
    m_progresso = std::move(progresso);
    // With no rows the last index would be row -1, which is not a valid range to announce.
    if (!m_clientes.empty())
        emit dataChanged(index(0, Fidelidade), index(rowCount() - 1, Fidelidade));
}

// Returns null for a row out of range, including -1. The pointer goes into m_clientes and holds
// only until the next setClientes.
const Cliente *ClientesModel::cliente(int linha) const
{
    if (linha < 0 || linha >= rowCount())
        return nullptr;
    return &m_clientes[size_t(linha)];
}

int ClientesModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(m_clientes.size());
}

int ClientesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : NumColunas;
}

// The order of the tests matters: the flag and the raw count are answered first, and what remains
// is display text. A count of 3 with a goal of 10 reads "3 / 10", an eligible customer gets the
// badge text instead, and one missing from the map reads "0 / –".
QVariant ClientesModel::fidelidade(const Cliente &cliente, int role) const
{
    const auto it = m_progresso.find(cliente.id);
    if (role == PremioRole)
        return it != m_progresso.end() && it->second.elegivel;
    if (role == Qt::EditRole)
        return it == m_progresso.end() ? qint64(0) : it->second.atual;
    if (it == m_progresso.end())
        return QStringLiteral("0 / \u2013");
    if (it->second.elegivel)
        return QStringLiteral("Prêmio disponível");
    return QStringLiteral("%1 / %2").arg(it->second.atual).arg(it->second.meta);
}

QVariant ClientesModel::data(const QModelIndex &index, int role) const
{
    const Cliente *c = index.isValid() ? cliente(index.row()) : nullptr;
    if (!c)
        return {};
    // Answered before the column is looked at, so every cell of a row gives the id.
    if (role == Qt::UserRole)
        return c->id;
    switch (index.column()) {
    case Nome:
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return c->nome;
        // The dereference is reached only with a non-empty note, since a missing one counts as
        // empty in the test.
        if (role == SegundaLinhaRole)
            return c->observacoes.value_or(QString()).isEmpty() ? QStringLiteral("Sem observações") : *c->observacoes;
        break;
    case Contato: {
        const QString telefone = c->telefone.value_or(QString());
        if (role == Qt::DisplayRole)
            return telefone.isEmpty() ? QStringLiteral("N/A") : telefone;
        if (role == Qt::EditRole)
            return telefone;
        if (role == SegundaLinhaRole)
            return c->email.value_or(QString());
        break;
    }
    case Fidelidade:
        if (role == Qt::DisplayRole || role == Qt::EditRole || role == PremioRole)
            return fidelidade(*c, role);
        break;
    case DataCadastro:
        if (role == Qt::DisplayRole)
            return formatDate(parseDbTimestamp(c->created_at));
        if (role == Qt::EditRole)
            return c->created_at;
        break;
    default:
        break;
    }
    return {};
}

QVariant ClientesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Nome:
        return QStringLiteral("Nome");
    case Contato:
        return QStringLiteral("Contato");
    case Fidelidade:
        return QStringLiteral("Fidelidade");
    case DataCadastro:
        return QStringLiteral("Data Cadastro");
    case Acoes:
        return QStringLiteral("Ações");
    default:
        return {};
    }
}

} // namespace pdv::ui
