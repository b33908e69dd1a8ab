#pragma once

#include <QtWidgets/QWidget>

#include <vector>

class QLabel;
class QPushButton;

namespace pdv::ui {

class AppContext;
class InitialBadge;
class Logo;

// The frame's left column: the store's logo and name, the navigation with its key caps,
// "Usuários" (administrators only), "Configurações", the signed-in user with
// "Trocar usuário", and the version.
class Sidebar : public QWidget {
    Q_OBJECT
public:
    explicit Sidebar(AppContext &ctx, QWidget *parent = nullptr);

private:
    QPushButton *addEntry(const QString &name, const QString &path, const QString &icon, const QString &accel);
    void markCurrent(const QString &currentPath);

    AppContext &m_ctx;
    struct Entry {
        QPushButton *button;
        QString path;
    };
    std::vector<Entry> m_entries;
    Logo *m_logo = nullptr;
    QLabel *m_loja = nullptr;
    QPushButton *m_usuarios = nullptr;
    InitialBadge *m_inicial = nullptr;
    QLabel *m_nome = nullptr;
    QLabel *m_papel = nullptr;
};

} // namespace pdv::ui
