#pragma once

#include "core/domain/Usuario.h"

#include <QtCore/QAbstractTableModel>

#include <vector>

namespace pdv::ui {

// The users list in the store's order (active first, each group by name). The signed-in
// user's row reads "(você)" after the name. EditRole holds raw values (name, the flags);
// Qt::UserRole the user's id.
class UsuariosModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna { Usuario_, Perfil, Status, Acoes, NumColunas };

    using QAbstractTableModel::QAbstractTableModel;

    void setUsuarios(std::vector<Usuario> usuarios, qint64 voceId);
    const Usuario *usuario(int linha) const;
    int linhaDe(qint64 id) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<Usuario> m_usuarios;
    qint64 m_voceId = 0;
};

} // namespace pdv::ui
