#pragma once

#include "core/domain/Categoria.h"
#include "ui/widgets/ModalPanel.h"

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace pdv::ui {

class AppContext;

// "Gerenciar categorias": add a category (an inactive one of the same name comes back),
// rename one (the products that carry the old name follow), deactivate one (products keep
// the name). `mudou` runs after every change so the list can reload.
class CategoriasDialog : public ModalPanel {
    Q_OBJECT
public:
    static CategoriasDialog *abrir(AppContext &ctx, QWidget *janela, std::function<void()> mudou);

private:
    CategoriasDialog(AppContext &ctx, QWidget *janela, std::function<void()> mudou);

    void carregar();
    void montarLista();
    void adicionar();
    void renomear(qint64 id, const QString &nome);
    void excluir(const Categoria &categoria);

    AppContext &m_ctx;
    std::function<void()> m_mudou;
    QLineEdit *m_nova = nullptr;
    QLabel *m_erro = nullptr;
    QWidget *m_lista = nullptr;
    QVBoxLayout *m_linhas = nullptr;
    std::vector<Categoria> m_categorias;
    std::optional<qint64> m_renomeando;
    bool m_ocupado = false;
};

} // namespace pdv::ui
