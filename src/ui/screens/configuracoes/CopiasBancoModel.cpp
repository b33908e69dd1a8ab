#include "ui/screens/configuracoes/CopiasBancoModel.h"

#include "core/text/DateText.h"

#include <QtCore/QLocale>

namespace pdv::ui {

CopiasBancoModel::CopiasBancoModel(QObject *parent) : QAbstractTableModel(parent)
{
}

void CopiasBancoModel::setRows(std::vector<CopiaBanco> copias)
{
    beginResetModel();
    m_copias = std::move(copias);
    endResetModel();
}

int CopiasBancoModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_copias.size());
}

int CopiasBancoModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Colunas;
}

QString CopiasBancoModel::formatTamanho(qint64 bytes)
{
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    if (bytes < 1024 * 1024)
        return QStringLiteral("%1 KB").arg(brasil.toString(qMax<qint64>(1, (bytes + 1023) / 1024)));
    return QStringLiteral("%1 MB").arg(brasil.toString(double(bytes) / (1024.0 * 1024.0), 'f', 1));
}

QVariant CopiasBancoModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const CopiaBanco &c = m_copias.at(size_t(index.row()));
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
        return texto ? QVariant(formatTamanho(c.tamanho)) : QVariant(c.tamanho);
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
