#pragma once

#include "core/services/ImportacaoProdutos.h"
#include "ui/widgets/ModalPanel.h"

#include <functional>
#include <memory>

class QLabel;
class QListView;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTimer;

namespace pdv::ui {

class AppContext;
class BusyButton;

// "Importar produtos": choose a file (drop it anywhere on the dialog, or click the drop
// area), see what it would do (and save its refused rows apart to fix them), import it,
// read the result. Reading and importing run on the long-jobs pool, so a file of 100 000
// rows never holds the window; both show how far they are. `importou` runs after a successful import (the list
// reloads).
class ImportarProdutosDialog : public ModalPanel {
    Q_OBJECT
public:
    static ImportarProdutosDialog *abrir(AppContext &ctx, QWidget *janela, std::function<void()> importou);

    // Reads the file as if it had been chosen or dropped (also the tests' way in).
    void lerArquivo(const QString &caminho);

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    ImportarProdutosDialog(AppContext &ctx, QWidget *janela, std::function<void()> importou);

    QWidget *montarEscolha();
    QWidget *montarPrevia();
    QWidget *montarResultado();
    void escolherArquivo();
    void setOcupado(bool ocupado);
    void acompanhar(QProgressBar *barra);
    void pararDeAcompanhar();
    void atualizarAreaSoltar();
    void mostrarPrevia();
    void salvarRecusadas();
    void importar();
    void mostrarResultado(const ResultadoImportacao &r);
    void alertar(const QString &mensagem);

    AppContext &m_ctx;
    std::function<void()> m_importou;
    QStackedWidget *m_passos = nullptr;
    QPushButton *m_areaSoltar = nullptr;
    QProgressBar *m_progressoLeitura = nullptr;
    QLabel *m_resumoPrevia = nullptr;
    QLabel *m_codificacao = nullptr;
    QLabel *m_novos = nullptr;
    QLabel *m_atualizar = nullptr;
    QLabel *m_comErro = nullptr;
    QWidget *m_caixaErros = nullptr;
    class ModeloErros;
    ModeloErros *m_errosModel = nullptr;
    QListView *m_erros = nullptr;
    BusyButton *m_salvarRecusadas = nullptr;
    QLabel *m_aviso = nullptr;
    QLabel *m_categoriasNovas = nullptr;
    BusyButton *m_acao = nullptr;
    QProgressBar *m_progresso = nullptr;
    QLabel *m_resultado = nullptr;
    QLabel *m_detalhes = nullptr;
    QTimer *m_relogio = nullptr;

    struct Andamento;
    std::shared_ptr<Andamento> m_andamento;   // of the reading or the import under way
    QProgressBar *m_barraAndamento = nullptr; // the bar that shows it
    // Shared with the import job, so a large file's plan is not copied to run it.
    std::shared_ptr<const PreviaImportacao> m_previa = std::make_shared<const PreviaImportacao>();
    QString m_nomeArquivo;
    bool m_ocupado = false;
    bool m_arrastando = false;
};

} // namespace pdv::ui
