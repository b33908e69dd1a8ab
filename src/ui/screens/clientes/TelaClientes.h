#pragma once

#include "core/platform/FileReveal.h"

#include <QtWidgets/QWidget>

class QLineEdit;
class QTimer;

namespace pdv::ui {

class AppContext;
class BusyButton;
class ClientesModel;
class TabelaComAviso;

// "/clientes": the customer file. The search reloads the list as the person types; the
// loyalty progress of all customers comes from one grouped query, and its column shows
// only while the club is on. Enter (or F2) on a row edits it, Delete asks and deletes it,
// Ctrl+N opens a new customer, Ctrl+F goes back to the search.
class TelaClientes : public QWidget {
    Q_OBJECT
public:
    TelaClientes(AppContext &ctx, QWidget *parent);

    ClientesModel *modelo() const { return m_modelo; }
    TabelaComAviso *tabela() const { return m_tabela; }
    // A search is waiting for typing to pause or for its answer.
    bool buscando() const;
    // How a saved export is shown (the file manager unless replaced).
    void setMostrarArquivo(RevealFile mostrar) { m_mostrarArquivo = std::move(mostrar); }

signals:
    // The loyalty plan and everybody's progress were read and are shown (or hidden).
    void progressoMostrado();

private:
    QWidget *montarCabecalho();
    void adicionarAtalhos();
    void carregarLista();
    void carregarProgresso();
    void abrirFormulario(int linha);
    void excluir(int linha);
    void exportar();

    AppContext &m_ctx;
    QLineEdit *m_busca = nullptr;
    TabelaComAviso *m_tabela = nullptr;
    ClientesModel *m_modelo = nullptr;
    BusyButton *m_exportar = nullptr;
    RevealFile m_mostrarArquivo = revealInFileManager;
    QTimer *m_esperaBusca = nullptr;
    // A list query is running; another was asked for meanwhile.
    bool m_emVoo = false;
    bool m_repetir = false;
};

} // namespace pdv::ui
