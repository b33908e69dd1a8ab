#pragma once

#include "ui/screens/configuracoes/SecaoConfiguracao.h"

#include <functional>

class QLabel;
class QPushButton;
class QTableView;

namespace pdv::ui {

class AppContext;
class BusyButton;
class CopiasBancoModel;

// "Backups": the database copies kept in the data folder (date and size), a copy made
// now, a copy saved in any folder (a USB stick), and a restore of the chosen copy after a
// confirmation that says what it replaces; the restore signs out, so the access screen
// opens on the restored database. Every file and database step runs off the GUI thread.
class SecaoBackups : public SecaoConfiguracao {
    Q_OBJECT
public:
    explicit SecaoBackups(AppContext &ctx, QWidget *parent = nullptr);

    // How "Salvar cópia em…" asks for the folder (a folder dialog); tests answer it.
    using EscolhaDePasta = std::function<QString(QWidget *parent)>;
    static void setEscolhaDePasta(EscolhaDePasta escolha);

    CopiasBancoModel *model() const { return m_model; }

private:
    void carregar();
    void fazerAgora();
    void salvarEm();
    void restaurar();
    void gravar(BusyButton *botao, const QString &pasta);
    void atualizarBotoes();
    int linhaEscolhida() const;

    AppContext &m_ctx;
    CopiasBancoModel *m_model = nullptr;
    QTableView *m_lista = nullptr;
    QLabel *m_situacao = nullptr;
    QLabel *m_somenteAdmin = nullptr;
    BusyButton *m_agora = nullptr;
    BusyButton *m_salvarEm = nullptr;
    BusyButton *m_restaurar = nullptr;
    bool m_ocupado = false;
};

} // namespace pdv::ui
