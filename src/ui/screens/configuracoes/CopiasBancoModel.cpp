/*
 * Presents a vector of database copies as a flat, read-only table. setRows() replaces the whole
 * vector under a model reset, and data() then answers per role from the row's entry, giving
 * formatted text for display and the raw value for editing and sorting.
 */
#include "ui/screens/configuracoes/CopiasBancoModel.h"

#include "core/text/TamanhoArquivo.h"

#include "core/text/DateText.h"

#include <QtCore/QLocale>

namespace pdv::ui {

CopiasBancoModel::CopiasBancoModel(QObject *parent) : QAbstractTableModel(parent)
{
}

void CopiasBancoModel::setRows(std::vector<CopiaBanco> copias)
{
    // A reset also clears the selection of attached views, so whoever calls this has to select a
    // row again.
    beginResetModel();
    m_copias = std::move(copias);
    endResetModel();
}

int CopiasBancoModel::rowCount(const QModelIndex &parent) const
{
    // Rows have no children, so a valid parent reports zero, as Qt asks of table models.
    return parent.isValid() ? 0 : int(m_copias.size());
}

int CopiasBancoModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Colunas;
}

QVariant CopiasBancoModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const CopiaBanco &c = m_copias.at(size_t(index.row()));
    // The path is the same for every column, so any cell of a row can be asked for it.
    if (role == Qt::UserRole)
        return c.caminho;
    if (role == Qt::TextAlignmentRole)
        return index.column() == Tamanho ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const bool texto = role == Qt::DisplayRole;
    switch (index.column()) {
    case Nome:
        return c.nome;
    case Data:
        return texto ? QVariant(formatDateTime(c.gravadaEm)) : QVariant(c.gravadaEm);
    case Tamanho:
        return texto ? QVariant(formatTamanhoArquivo(c.tamanho)) : QVariant(c.tamanho);
    default:
        return {};
    }
}

QVariant CopiasBancoModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Nome:
        return QStringLiteral("Cópia");
    case Data:
        return QStringLiteral("Data");
    case Tamanho:
        return QStringLiteral("Tamanho");
    default:
        return {};
    }
}

} // namespace pdv::ui
