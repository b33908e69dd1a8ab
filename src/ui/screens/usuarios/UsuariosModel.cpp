/*
 * Feeds a table view from a vector of users that is replaced as a whole, so row indexes taken
 * before a reload no longer hold. Each request for a cell goes through a bounds-checked row lookup
 * and then a switch on column and role, which yields display text, raw values, colours or the
 * button labels for the delegate. A change being saved is tracked by user id and not by row, so
 * the right buttons stay off even if a reload moves that user.
 */
#include "ui/screens/usuarios/UsuariosModel.h"

#include "ui/widgets/BotoesLinhaDelegate.h"

#include <QtGui/QBrush>
#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QPalette>
#include <QtGui/QPixmap>

namespace pdv::ui {

namespace {

// The round badge with the name's first character, in capitals.
QPixmap inicial(const QString &nome)
{
    // The side follows the application font, so a font 16 high gives a badge of 24. On a display
    // with ratio 2 the pixmap holds 48 device pixels but is still painted in 24 logical units,
    // which keeps it sharp.
    const int lado = QFontMetrics(QGuiApplication::font()).height() + 8;
    const qreal escala = qGuiApp->devicePixelRatio();
    QPixmap imagem(QSize(lado, lado) * escala);
    imagem.setDevicePixelRatio(escala);
    // A new pixmap has undefined contents; without this the corners around the circle would show
    // them.
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QGuiApplication::palette().brush(QPalette::Highlight));
    p.drawEllipse(QRect(0, 0, lado, lado));
    QFont fonte = QGuiApplication::font();
    fonte.setBold(true);
    p.setFont(fonte);
    p.setPen(Qt::white);
    // Trimming comes before taking the first character, so a leading space does not give a blank
    // badge. An empty name leaves the plain circle.
    p.drawText(QRect(0, 0, lado, lado), Qt::AlignCenter, nome.trimmed().left(1).toUpper());
    return imagem;
}

} // namespace

void UsuariosModel::setUsuarios(std::vector<Usuario> usuarios, qint64 voceId)
{
    beginResetModel();
    m_usuarios = std::move(usuarios);
    m_voceId = voceId;
    endResetModel();
}

// The pointer goes into m_usuarios and holds only until the next setUsuarios; a row out of range
// gives nullptr.
const Usuario *UsuariosModel::usuario(int linha) const
{
    if (linha < 0 || linha >= rowCount())
        return nullptr;
    return &m_usuarios[size_t(linha)];
}

int UsuariosModel::linhaDe(qint64 id) const
{
    for (size_t i = 0; i < m_usuarios.size(); ++i) {
        if (m_usuarios[i].id == id)
            return int(i);
    }
    return -1;
}

void UsuariosModel::setOcupado(qint64 id)
{
    // The new id is stored before the signals go out, because a view may read data() again as soon
    // as it hears them. Both rows are announced: going from 7 to 8 turns the buttons of 7 back on
    // and those of 8 off. An id with no row is skipped.
    const qint64 antes = m_ocupado;
    m_ocupado = id;
    for (const qint64 mudou : {antes, id}) {
        const int linha = linhaDe(mudou);
        if (linha >= 0)
            emit dataChanged(index(linha, Acoes), index(linha, Acoes));
    }
}

int UsuariosModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_usuarios.size());
}

int UsuariosModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : NumColunas;
}

QVariant UsuariosModel::data(const QModelIndex &index, int role) const
{
    const Usuario *u = index.isValid() ? usuario(index.row()) : nullptr;
    if (!u)
        return {};
    // Answered before the column is looked at, so a cell in whichever column identifies its user.
    if (role == Qt::UserRole)
        return u->id;
    switch (index.column()) {
    case Usuario_:
        if (role == Qt::DisplayRole)
            return u->id == m_voceId ? u->nome + QStringLiteral(" (você)") : u->nome;
        if (role == Qt::EditRole)
            return u->nome;
        if (role == Qt::DecorationRole)
            return inicial(u->nome);
        break;
    case Perfil:
        if (role == Qt::DisplayRole)
            return u->is_admin ? QStringLiteral("Administrador") : QStringLiteral("Operador");
        if (role == Qt::EditRole)
            return u->is_admin;
        if (role == Qt::ForegroundRole && u->is_admin)
            return QGuiApplication::palette().brush(QPalette::Highlight);
        if (role == Qt::FontRole && u->is_admin) {
            QFont negrito;
            negrito.setBold(true);
            return negrito;
        }
        break;
    case Acoes:
        // A button's position is its AcaoUsuario value, so the labels and the enum must change
        // together. The last two name what a click will do, not the present state: an active user
        // gets "Inativar".
        if (role == BotoesLinhaDelegate::RotulosRole)
            return QStringList{QStringLiteral("Redefinir PIN"),
                               u->is_admin ? QStringLiteral("Remover admin") : QStringLiteral("Tornar admin"),
                               u->ativo ? QStringLiteral("Inativar") : QStringLiteral("Reativar")};
        if (role == BotoesLinhaDelegate::InativasRole && u->id == m_ocupado)
            return QVariant::fromValue(QList<int>{RedefinirPin, AlternarAdmin, AlternarAtivo});
        break;
    case Status:
        if (role == Qt::DisplayRole)
            return u->ativo ? QStringLiteral("● Ativo") : QStringLiteral("Inativo");
        if (role == Qt::EditRole)
            return u->ativo;
        if (role == Qt::ForegroundRole)
            return QBrush(u->ativo ? QColor(0x16, 0xa3, 0x4a) : QColor(0x9c, 0xa3, 0xaf));
        break;
    default:
        break;
    }
    return {};
}

QVariant UsuariosModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Usuario_:
        return QStringLiteral("Usuário");
    case Perfil:
        return QStringLiteral("Perfil");
    case Status:
        return QStringLiteral("Status");
    case Acoes:
        return QStringLiteral("Ações");
    default:
        return {};
    }
}

} // namespace pdv::ui
