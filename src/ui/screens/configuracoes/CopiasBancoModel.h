#pragma once

#include "core/services/BackupService.h"

#include <QtCore/QAbstractTableModel>

#include <vector>

namespace pdv::ui {

// The kept database copies, newest first: file name, date and size. DisplayRole is the
// text shown, EditRole the raw value (date, bytes) so sorting follows it, UserRole the path.
class CopiasBancoModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna { Nome, Data, Tamanho, Colunas };

    explicit CopiasBancoModel(QObject *parent = nullptr);

    void setRows(std::vector<CopiaBanco> copias);
    const CopiaBanco &copia(int row) const { return m_copias.at(size_t(row)); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // 850 KB, 12,4 MB: the size as the list shows it.

private:
    std::vector<CopiaBanco> m_copias;
};

} // namespace pdv::ui
