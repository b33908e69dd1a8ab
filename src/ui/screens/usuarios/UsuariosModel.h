#pragma once

#include "core/domain/Usuario.h"

#include <QtCore/QAbstractTableModel>

#include <vector>

namespace pdv::ui {

// The users list in the store's order (active first, each group by name). The signed-in
// user's row reads "(você)" after the name. EditRole holds raw values (name, the flags);
// Qt::UserRole the user's id. The actions column gives each row's buttons
// (BotoesLinhaDelegate::RotulosRole, in AcaoUsuario's order), all off while that row's
// change is being saved.
class UsuariosModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna { Usuario_, Perfil, Status, Acoes, NumColunas };
    enum AcaoUsuario { RedefinirPin, AlternarAdmin, AlternarAtivo };

    using QAbstractTableModel::QAbstractTableModel;

    void setUsuarios(std::vector<Usuario> usuarios, qint64 voceId);
    const Usuario *usuario(int linha) const;
    int linhaDe(qint64 id) const;
    // The user whose change is being saved (their buttons are off), or none with 0.
    void setOcupado(qint64 id);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<Usuario> m_usuarios;
    qint64 m_voceId = 0;
    qint64 m_ocupado = 0;
};

} // namespace pdv::ui
