/*
 * Imports products from a text file in three pages: choose, preview, result. lerArquivo parses the
 * file in a worker into a PreviaImportacao, mostrarPrevia shows what would happen, and importar
 * writes that same preview without reading the file again. The preview is shared and constant, so
 * the dialog, the error list and the workers use one copy. Workers report through the atomics of
 * an Andamento that a timer polls, and m_ocupado blocks a second job and closing until the
 * callback clears it.
 */
#include "ui/screens/produtos/ImportarProdutosDialog.h"

#include "core/services/ArquivoCsvProdutos.h"
#include "core/services/ConteudoExportacoes.h"
#include "core/services/ImportacaoEmEtapas.h"
#include "ui/common/ExportarCsv.h"
#include "ui/common/RunAsync.h"
#include "ui/frame/AppContext.h"
#include "ui/frame/AtoControlado.h"
#include "ui/widgets/BusyButton.h"
#include "ui/widgets/DialogHost.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QDebug>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeData>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QDragEnterEvent>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include <atomic>

namespace pdv::ui {

namespace {

// The values double as page indexes in m_passos, so their order must match the order in which the
// pages are inserted.
enum Passo { Escolher, Previa, Resultado };

const QString &titulo()
{
    static const QString t = QStringLiteral("Importar produtos");
    return t;
}

// Adds an "s" unless n is 1: "1 produto", "0 produtos", "3 produtos". It suits only words that
// form their plural that way.
QString plural(qint64 n, const QString &palavra)
{
    return QStringLiteral("%1 %2%3").arg(n).arg(palavra, n == 1 ? QString() : QStringLiteral("s"));
}

QLabel *texto(const QString &conteudo, QWidget *parent, const QString &role = {})
{
    auto *label = new QLabel(conteudo, parent);
    label->setWordWrap(true);
    if (!role.isEmpty())
        label->setProperty("role", role);
    return label;
}

// The file the drag carries, when it carries exactly one local file.
QString arquivoArrastado(const QMimeData *mime)
{
    // Every refusal gives an empty string: no file, two files, or a web address. Callers just test
    // for empty.
    if (!mime || !mime->hasUrls() || mime->urls().size() != 1 || !mime->urls().first().isLocalFile())
        return {};
    return mime->urls().first().toLocalFile();
}

} // namespace

// Shared with the worker: how much of the file is read, or how many rows are written,
// out of how much.
struct ImportarProdutosDialog::Andamento {
    // Atomic because the worker writes them while the timer reads them on the interface thread.
    // The two are read separately, so a tick may briefly pair an old value with a new one.
    std::atomic<qint64> feitos{0};
    std::atomic<qint64> total{0};
};

// The refused rows' sentences, each made when the list shows it: a file may refuse
// hundreds of thousands of rows, and the preview must not copy them all as text.
class ImportarProdutosDialog::ModeloErros : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // Takes a share of the preview instead of copying its errors. The reset makes the view drop
    // its old rows and ask for the new ones.
    void mostrar(std::shared_ptr<const PreviaImportacao> previa)
    {
        beginResetModel();
        m_previa = std::move(previa);
        endResetModel();
    }

    int rowCount(const QModelIndex &pai = {}) const override
    {
        // A flat list, so a valid parent has no rows, and neither has the model before the first
        // preview. The count is capped because Qt counts rows in int.
        return pai.isValid() || !m_previa ? 0 : int(std::min<size_t>(m_previa->erros.size(), INT_MAX));
    }

    QVariant data(const QModelIndex &indice, int papel) const override
    {
        // The tooltip repeats the sentence for rows too long for the list's width, and screen
        // readers get the same text.
        if (!indice.isValid() || indice.row() >= rowCount() ||
            (papel != Qt::DisplayRole && papel != Qt::ToolTipRole && papel != Qt::AccessibleTextRole))
            return {};
        return m_previa->erros[size_t(indice.row())].frase();
    }

private:
    std::shared_ptr<const PreviaImportacao> m_previa;
};

// The constructor is private, so the dialog is created and opened here, with the drop area passed
// to open() as the widget to start in.
ImportarProdutosDialog *ImportarProdutosDialog::abrir(AppContext &ctx, QWidget *janela, std::function<void()> importou)
{
    auto *dialogo = new ImportarProdutosDialog(ctx, janela, std::move(importou));
    dialogo->open(dialogo->m_areaSoltar);
    return dialogo;
}

ImportarProdutosDialog::ImportarProdutosDialog(AppContext &ctx, QWidget *janela, std::function<void()> importou)
    : ModalPanel(titulo(), janela), m_ctx(ctx), m_importou(std::move(importou))
{
    setObjectName(QStringLiteral("importarProdutosDialog"));
    setAcceptDrops(true);
    m_passos = new QStackedWidget(this);
    // insertWidget appends when the index is past the end, so the pages must go in by ascending
    // Passo for each to land on its own index.
    m_passos->insertWidget(Escolher, montarEscolha());
    m_passos->insertWidget(Previa, montarPrevia());
    m_passos->insertWidget(Resultado, montarResultado());
    m_passos->setMinimumWidth(560);
    body()->addWidget(m_passos);

    // Polls ten times a second while a job runs, so a worker that reports every row does not flood
    // the interface with events.
    m_relogio = new QTimer(this);
    m_relogio->setInterval(100);
    connect(m_relogio, &QTimer::timeout, this, [this] {
        if (!m_andamento || !m_barraAndamento)
            return;
        // QProgressBar works in int, so larger counts are capped. While the total is still 0 the
        // range is 0 to 0, which Qt draws as a busy bar.
        m_barraAndamento->setMaximum(int(std::min<qint64>(m_andamento->total, INT_MAX)));
        m_barraAndamento->setValue(int(std::min<qint64>(m_andamento->feitos, INT_MAX)));
    });
}

QWidget *ImportarProdutosDialog::montarEscolha()
{
    auto *pagina = new QWidget(this);
    auto *layout = new QVBoxLayout(pagina);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(texto(
        QStringLiteral("Envie um arquivo <b>.csv</b> ou <b>.txt</b> delimitado por \";\", com as colunas do modelo "
                       "de exportação (Nome, SKU, Preço de venda, Custo, ...). Preços em reais, como 49,90. "
                       "O SKU é opcional: linhas sem SKU recebem um código automático a partir de 1001, e linhas "
                       "com SKU já cadastrado atualizam esse produto, mantendo o estoque."),
        pagina));
    layout->addWidget(texto(QStringLiteral("Dica: clique em <b>Exportar</b> para gerar um modelo, edite no Excel e "
                                           "salve como <b>CSV</b> antes de reimportar."),
                            pagina, QStringLiteral("muted")));
    // A button, so that the keyboard and a click both open the file chooser. Drops are handled by
    // the dialog itself, which is the widget that accepts them.
    m_areaSoltar = new QPushButton(pagina);
    m_areaSoltar->setObjectName(QStringLiteral("areaSoltarArquivo"));
    m_areaSoltar->setMinimumHeight(110);
    m_areaSoltar->setAutoDefault(false);
    // How much of the file is read (a file at the size limit takes seconds).
    m_progressoLeitura = new QProgressBar(pagina);
    m_progressoLeitura->setObjectName(QStringLiteral("progressoLeitura"));
    m_progressoLeitura->hide();
    connect(m_areaSoltar, &QPushButton::clicked, this, &ImportarProdutosDialog::escolherArquivo);
    layout->addSpacing(8);
    layout->addWidget(m_areaSoltar);
    layout->addWidget(m_progressoLeitura);
    // Sets the first text. It touches the button and the progress bar, so both must exist by now.
    atualizarAreaSoltar();
    return pagina;
}

// Builds the page with empty labels and zero counts; mostrarPrevia fills them in for each file
// read.
QWidget *ImportarProdutosDialog::montarPrevia()
{
    auto *pagina = new QWidget(this);
    auto *layout = new QVBoxLayout(pagina);
    layout->setContentsMargins(0, 0, 0, 0);
    m_resumoPrevia = texto({}, pagina, QStringLiteral("muted"));
    m_resumoPrevia->setObjectName(QStringLiteral("resumoPrevia"));
    layout->addWidget(m_resumoPrevia);
    m_codificacao = texto({}, pagina, QStringLiteral("muted"));
    m_codificacao->setObjectName(QStringLiteral("avisoCodificacao"));
    layout->addWidget(m_codificacao);

    auto *contadores = new QHBoxLayout;
    // Adds a column with a large number over its caption and returns the number's label, which the
    // caller keeps to update later.
    const auto contador = [&](const QString &rotulo, const QString &nome) {
        auto *caixa = new QVBoxLayout;
        auto *numero = new QLabel(QStringLiteral("0"), pagina);
        numero->setObjectName(nome);
        numero->setProperty("role", QStringLiteral("title"));
        numero->setAccessibleDescription(rotulo); // read after the count itself
        caixa->addWidget(numero, 0, Qt::AlignHCenter);
        caixa->addWidget(texto(rotulo, pagina, QStringLiteral("muted")), 0, Qt::AlignHCenter);
        contadores->addLayout(caixa);
        return numero;
    };
    m_novos = contador(QStringLiteral("A importar"), QStringLiteral("contadorNovos"));
    m_atualizar = contador(QStringLiteral("A atualizar"), QStringLiteral("contadorAtualizar"));
    m_comErro = contador(QStringLiteral("Com erro"), QStringLiteral("contadorErros"));
    layout->addLayout(contadores);

    // Title, list and save button share one container, so a file without errors hides them in one
    // call.
    m_caixaErros = new QWidget(pagina);
    auto *errosLayout = new QVBoxLayout(m_caixaErros);
    errosLayout->setContentsMargins(0, 0, 0, 0);
    auto *errosTitulo = texto(QStringLiteral("Linhas ignoradas por erro"), m_caixaErros);
    errosTitulo->setProperty("role", QStringLiteral("error"));
    m_errosModel = new ModeloErros(this);
    m_erros = new QListView(m_caixaErros);
    m_erros->setObjectName(QStringLiteral("listaErros"));
    m_erros->setModel(m_errosModel);
    // Lets the view take one row's size for all. Otherwise it would measure each row and so build
    // the sentence of every refused one.
    m_erros->setUniformItemSizes(true);
    m_erros->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_erros->setMaximumHeight(140);
    // The refused rows as a file of their own, to fix in the spreadsheet and import again.
    m_salvarRecusadas =
        new BusyButton(QStringLiteral("Salvar linhas recusadas"), QStringLiteral("Salvando…"), m_caixaErros);
    m_salvarRecusadas->setObjectName(QStringLiteral("salvarRecusadas"));
    m_salvarRecusadas->setAutoDefault(false);
    connect(m_salvarRecusadas, &QPushButton::clicked, this, &ImportarProdutosDialog::salvarRecusadas);
    errosLayout->addWidget(errosTitulo);
    errosLayout->addWidget(m_erros);
    errosLayout->addWidget(m_salvarRecusadas, 0, Qt::AlignLeft);
    layout->addWidget(m_caixaErros);

    m_aviso = texto({}, pagina);
    m_aviso->setObjectName(QStringLiteral("avisoPrevia"));
    m_aviso->setTextFormat(Qt::RichText);
    layout->addWidget(m_aviso);
    m_categoriasNovas = texto({}, pagina);
    m_categoriasNovas->setObjectName(QStringLiteral("categoriasNovas"));
    m_categoriasNovas->setWordWrap(true);
    layout->addWidget(m_categoriasNovas);
    m_progresso = new QProgressBar(pagina);
    m_progresso->setObjectName(QStringLiteral("progressoImportacao"));
    m_progresso->hide();
    layout->addWidget(m_progresso);

    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), pagina);
    cancelar->setObjectName(QStringLiteral("cancelarImportacao"));
    cancelar->setAutoDefault(false);
    // Goes through closeEvent, so it has no effect while the import is running.
    connect(cancelar, &QPushButton::clicked, this, &QWidget::close);
    // The label is empty here because it depends on the counts; mostrarPrevia sets it.
    m_acao = new BusyButton({}, QStringLiteral("Processando..."), pagina);
    m_acao->setObjectName(QStringLiteral("confirmarImportacao"));
    m_acao->setProperty("variant", QStringLiteral("primary"));
    m_acao->setAutoDefault(false);
    connect(m_acao, &QPushButton::clicked, this, &ImportarProdutosDialog::importar);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(cancelar);
    botoes->addWidget(m_acao);
    layout->addLayout(botoes);
    return pagina;
}

QWidget *ImportarProdutosDialog::montarResultado()
{
    auto *pagina = new QWidget(this);
    auto *layout = new QVBoxLayout(pagina);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *cabeca = texto(QStringLiteral("Importação concluída"), pagina, QStringLiteral("cardTitle"));
    m_resultado = texto({}, pagina);
    m_resultado->setObjectName(QStringLiteral("resumoResultado"));
    m_detalhes = texto({}, pagina, QStringLiteral("muted"));
    m_detalhes->setObjectName(QStringLiteral("detalhesResultado"));
    auto *concluir = new QPushButton(QStringLiteral("Concluir"), pagina);
    concluir->setObjectName(QStringLiteral("concluirImportacao"));
    concluir->setProperty("variant", QStringLiteral("primary"));
    concluir->setAutoDefault(false);
    connect(concluir, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(cabeca);
    layout->addWidget(m_resultado);
    layout->addWidget(m_detalhes);
    layout->addWidget(concluir, 0, Qt::AlignRight);
    return pagina;
}

// Picks the text by state: reading wins over dragging, and dragging over idle. Call it after any
// change to m_ocupado or m_arrastando, since nothing else refreshes the text.
void ImportarProdutosDialog::atualizarAreaSoltar()
{
    if (m_ocupado)
        m_areaSoltar->setText(QStringLiteral("Lendo %1...").arg(m_nomeArquivo));
    else if (m_arrastando)
        m_areaSoltar->setText(QStringLiteral("Solte o arquivo aqui"));
    else
        m_areaSoltar->setText(QStringLiteral("Arraste o CSV ou TXT aqui ou clique para escolher"));
    m_progressoLeitura->setVisible(m_ocupado && m_passos->currentIndex() == Escolher);
}

// Starts progress for one job. The counters are new each time, so a worker still holding older
// ones cannot move this bar. Call it before building the worker's lambda, which copies
// m_andamento.
void ImportarProdutosDialog::acompanhar(QProgressBar *barra)
{
    m_andamento = std::make_shared<Andamento>();
    m_barraAndamento = barra;
    barra->setRange(0, 0); // busy until the worker says how much there is
    m_relogio->start();
}

// Drops only the dialog's share of the counters; a worker that still holds its copy can go on
// writing to it.
void ImportarProdutosDialog::pararDeAcompanhar()
{
    m_relogio->stop();
    m_andamento.reset();
    m_barraAndamento = nullptr;
}

// The flag goes first because atualizarAreaSoltar reads it.
void ImportarProdutosDialog::setOcupado(bool ocupado)
{
    m_ocupado = ocupado;
    m_areaSoltar->setEnabled(!ocupado);
    atualizarAreaSoltar();
}

void ImportarProdutosDialog::alertar(const QString &mensagem)
{
    m_ctx.dialogs()->showAlert(mensagem, titulo());
}

void ImportarProdutosDialog::escolherArquivo()
{
    if (m_ocupado)
        return;
    // Opened without a nested event loop; the choice arrives through fileSelected.
    auto *escolha = new QFileDialog(window(), titulo(), QString(),
                                    QStringLiteral("Planilhas CSV ou texto (*.csv *.txt *.CSV *.TXT)"));
    escolha->setObjectName(QStringLiteral("escolhaArquivo"));
    escolha->setFileMode(QFileDialog::ExistingFile);
    escolha->setAttribute(Qt::WA_DeleteOnClose);
    // The chooser belongs to the window and not to this dialog, so it may outlive it; the guard
    // turns a late choice into nothing.
    const QPointer<ImportarProdutosDialog> self(this);
    connect(escolha, &QFileDialog::fileSelected, this, [self](const QString &caminho) {
        if (self)
            self->lerArquivo(caminho);
    });
    escolha->open();
}

// Common path for chosen and dropped files. It checks the name, then parses in a worker; the
// preview page appears only if that succeeds, and after a failure the user is still on the first
// page.
void ImportarProdutosDialog::lerArquivo(const QString &caminho)
{
    if (m_ocupado)
        return;
    const QString nome = QFileInfo(caminho).fileName();
    // A dropped file has not passed the chooser's filter, so the extension is tested here,
    // ignoring case: "LISTA.CSV" passes and "lista.xlsx" gets the advice below.
    if (!nome.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) &&
        !nome.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive)) {
        alertar(QStringLiteral("Selecione um arquivo .csv ou .txt (delimitado por \";\"). Se o seu arquivo é Excel "
                               "(.xlsx), abra no Excel e use \"Salvar como\" → CSV."));
        return;
    }
    // Set before setOcupado, which puts this name in the "Lendo" text.
    m_nomeArquivo = nome;
    setOcupado(true);
    acompanhar(m_progressoLeitura);
    // The worker gets copies of the path and of the counters' pointer and never touches the
    // dialog; widgets are used only in the callback.
    runAsyncOn(
        m_ctx.longJobs(), this,
        [caminho, andamento = m_andamento] {
            return std::make_shared<const PreviaImportacao>(
                prepararImportacao(lerArquivoCsvProdutos(caminho), [andamento](qint64 lidos, qint64 total) {
                    // The total goes first, so the bar does not see progress before it has a
                    // range.
                    andamento->total = total;
                    andamento->feitos = lidos;
                }));
        },
        [this](const AsyncResult<std::shared_ptr<const PreviaImportacao>> &r) {
            // Both steps come before the outcome is checked, so a failure also stops the timer and
            // frees the dialog.
            pararDeAcompanhar();
            setOcupado(false);
            if (!r.ok()) {
                if (!r.ruleError)
                    qWarning().noquote() << "Ler CSV:" << r.error;
                alertar(r.messageOr(QStringLiteral("Não foi possível ler o arquivo.")));
                return;
            }
            m_previa = *r.value;
            mostrarPrevia();
        });
}

// Fills the preview page from m_previa, which must be set. The new rows (n) and the rows to update
// (m) decide the notice, the button's label and whether there is anything to import.
void ImportarProdutosDialog::mostrarPrevia()
{
    const qint64 n = qint64(m_previa->novos.size());
    const qint64 m = qint64(m_previa->aAtualizar.size());
    m_resumoPrevia->setText(QStringLiteral("%1 — %2 linha(s) lida(s)").arg(m_nomeArquivo).arg(m_previa->totalDados));
    m_codificacao->setText(avisoDaCodificacao(m_previa->codificacao));
    m_codificacao->setVisible(!m_codificacao->text().isEmpty());
    m_novos->setText(QString::number(n));
    m_atualizar->setText(QString::number(m));
    m_comErro->setText(QString::number(m_previa->erros.size()));
    m_errosModel->mostrar(m_previa);
    m_caixaErros->setVisible(!m_previa->erros.empty());

    // Three cases: nothing to do, some updates (the stock is kept), or only new products, which
    // need no notice.
    if (n == 0 && m == 0)
        m_aviso->setText(QStringLiteral("Nenhum produto para importar ou atualizar."));
    else if (m > 0)
        m_aviso->setText(QStringLiteral("Os %1 já cadastrado(s) terão os dados atualizados pelo arquivo "
                                        "<b>(o estoque atual é preservado)</b>.")
                             .arg(m));
    else
        m_aviso->clear();
    m_aviso->setVisible(!m_aviso->text().isEmpty());
    // The categories the import will register, named (a long list ends with how many more).
    const QStringList &categorias = m_previa->categoriasNovas;
    QString textoCategorias;
    // Left out when no row will be written, as the sentence promises categories that the import
    // creates.
    if (!categorias.isEmpty() && n + m > 0) {
        constexpr qsizetype maximo = 20;
        // With 23 new categories the text lists 20 and ends with " e mais 3", while the sentence
        // still counts 23.
        QString nomes = categorias.mid(0, maximo).join(QStringLiteral(", "));
        if (categorias.size() > maximo)
            nomes += QStringLiteral(" e mais %1").arg(categorias.size() - maximo);
        textoCategorias =
            categorias.size() == 1
                ? QStringLiteral("Categoria nova que será criada: %1.").arg(nomes)
                : QStringLiteral("%1 categorias novas serão criadas: %2.").arg(categorias.size()).arg(nomes);
    }
    m_categoriasNovas->setText(textoCategorias);
    m_categoriasNovas->setVisible(!m_categoriasNovas->text().isEmpty());

    // With n=3 and m=2 the label is "Importar 3 e atualizar 2"; with n=0 and m=1, "Atualizar 1
    // produto". With both 0 it reads "Importar 0 produtos" on a disabled button.
    if (n > 0 && m > 0)
        m_acao->setLabel(QStringLiteral("Importar %1 e atualizar %2").arg(n).arg(m));
    else if (m > 0)
        m_acao->setLabel(QStringLiteral("Atualizar %1").arg(plural(m, QStringLiteral("produto"))));
    else
        m_acao->setLabel(QStringLiteral("Importar %1").arg(plural(n, QStringLiteral("produto"))));
    m_acao->setEnabled(n + m > 0);
    m_passos->setCurrentIndex(Previa);
    atualizarAreaSoltar();
    if (m_acao->isEnabled())
        m_acao->setFocus();
    fit();
}

void ImportarProdutosDialog::salvarRecusadas()
{
    if (m_salvarRecusadas->isBusy())
        return;
    // The export holds its own share of the preview, so the refused rows stay valid however long
    // the saving takes.
    exportarCsv(m_ctx.longJobs(), this, m_ctx.dialogs(), m_salvarRecusadas,
                [previa = m_previa] { return exportacaoLinhasRecusadas(previa->cabecalho, previa->erros); });
}

// Writes the previewed rows in a worker. On success it moves to the result page and runs
// m_importou; on failure it stays on the preview, which is kept so the user can try again.
void ImportarProdutosDialog::importar()
{
    if (m_ocupado || m_previa->novos.size() + m_previa->aAtualizar.size() == 0)
        return;
    m_ocupado = true;
    m_acao->setBusy(true);
    acompanhar(m_progresso);
    // The total is already known, so the bar starts with a real range instead of the busy look
    // that acompanhar gives it.
    m_andamento->total = qint64(m_previa->novos.size() + m_previa->aAtualizar.size());
    m_progresso->setRange(0, int(std::min<qint64>(m_andamento->total, INT_MAX)));
    m_progresso->setValue(0);
    m_progresso->show();
    executarAtoControladoLongo(
        m_ctx, this,
        [previa = m_previa, andamento = m_andamento](const Solicitante &quem) {
            return importarProdutosEmEtapas(
                *previa,
                [andamento](qint64 feitos, qint64 total) {
                    andamento->feitos = feitos;
                    andamento->total = total;
                },
                quem);
        },
        [this](const AsyncResult<ResultadoImportacao> &r) {
            // Everything set for the run is undone before the result is examined, so the dialog
            // can be closed again even after an error.
            pararDeAcompanhar();
            m_progresso->hide();
            m_ocupado = false;
            m_acao->setBusy(false);
            if (!r.ok()) {
                if (!r.ruleError)
                    qWarning().noquote() << "Importar produtos:" << r.error;
                alertar(r.messageOr(QStringLiteral("Falha ao importar os produtos.")));
                return;
            }
            mostrarResultado(*r.value);
            if (m_importou)
                m_importou();
        });
}

// The main line gives both counts even when zero, as in "1 importado, 0 atualizados."; the details
// below list only the counts above zero and are hidden when there are none.
void ImportarProdutosDialog::mostrarResultado(const ResultadoImportacao &r)
{
    m_resultado->setText(QStringLiteral("%1, %2.").arg(plural(r.inseridos, QStringLiteral("importado")),
                                                       plural(r.atualizados, QStringLiteral("atualizado"))));
    QStringList linhas;
    if (r.atualizados > 0)
        linhas << QStringLiteral("%1 já cadastrado(s) — dados atualizados (estoque preservado).").arg(r.atualizados);
    if (r.erros > 0)
        linhas << QStringLiteral("%1 linha(s) com erro — ignorada(s).").arg(r.erros);
    if (r.ignorados > 0)
        linhas << QStringLiteral("%1 ignorado(s) por conflito de código de barras.").arg(r.ignorados);
    if (r.falhas > 0)
        linhas << QStringLiteral("%1 atualização(ões) falharam (ex.: código de barras já usado por outro produto).")
                      .arg(r.falhas);
    m_detalhes->setText(linhas.join(u'\n'));
    m_detalhes->setVisible(!linhas.isEmpty());
    m_passos->setCurrentIndex(Resultado);
    // The button has no member of its own and is found by object name; renaming it in
    // montarResultado without changing this would dereference null.
    findChild<QPushButton *>(QStringLiteral("concluirImportacao"))->setFocus();
    fit();
}

void ImportarProdutosDialog::closeEvent(QCloseEvent *event)
{
    // Nothing closes the dialog while a file is read or imported.
    if (m_ocupado) {
        event->ignore();
        return;
    }
    ModalPanel::closeEvent(event);
}

void ImportarProdutosDialog::dragEnterEvent(QDragEnterEvent *event)
{
    // A drag that is not accepted here brings no drop, so the area does not invite a file it would
    // refuse.
    if (m_ocupado || m_passos->currentIndex() != Escolher || arquivoArrastado(event->mimeData()).isEmpty())
        return;
    event->acceptProposedAction();
    m_arrastando = true;
    atualizarAreaSoltar();
}

void ImportarProdutosDialog::dragLeaveEvent(QDragLeaveEvent *)
{
    m_arrastando = false;
    atualizarAreaSoltar();
}

void ImportarProdutosDialog::dropEvent(QDropEvent *event)
{
    // Cleared first, because Qt sends a drop in place of a leave event and the "Solte o arquivo
    // aqui" text would otherwise stay.
    m_arrastando = false;
    atualizarAreaSoltar();
    const QString caminho = arquivoArrastado(event->mimeData());
    // Tested again at the drop, as the dialog's state may have changed since the drag came in.
    if (caminho.isEmpty() || m_ocupado || m_passos->currentIndex() != Escolher)
        return;
    event->acceptProposedAction();
    lerArquivo(caminho);
}

} // namespace pdv::ui
