/*
 * Runs the customers screen: search, table, form, deletion and export. Typing restarts a short
 * timer, whose timeout asks for the list through runAsync; the answer replaces the model's rows.
 * Loyalty progress loads separately and decides whether its column is shown. Saving reloads both,
 * deleting reloads the list alone. m_emVoo and m_repetir keep list queries from overlapping, and
 * callbacks that may come after the screen is gone hold it through a QPointer.
 */
#include "ui/screens/clientes/TelaClientes.h"

#include "core/services/ClienteService.h"
#include "core/services/FidelidadeService.h"
#include "core/services/ConteudoExportacoes.h"
#include "ui/common/ExportarCsv.h"
#include "ui/common/RunAsync.h"
#include "ui/frame/AppContext.h"
#include "ui/widgets/DialogHost.h"
#include "ui/frame/Frame.h"
#include "ui/screens/clientes/ClientesDelegate.h"
#include "ui/screens/clientes/ClientesModel.h"
#include "ui/screens/clientes/FormCliente.h"
#include "ui/widgets/BusyButton.h"
#include "ui/widgets/TabelaComAviso.h"
#include "ui/widgets/Atalho.h"
#include "ui/widgets/CabecalhoTela.h"
#include "ui/widgets/BotoesLinhaDelegate.h"

#include <QtCore/QDebug>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace pdv::ui {

// Builds the table and its delegates before connecting signals, and starts the two loads last,
// when the widgets their answers touch exist.
TelaClientes::TelaClientes(AppContext &ctx, QWidget *parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("telaClientes"));
    Frame::scrollsOnItsOwn(this);

    m_busca = new QLineEdit(this);
    m_busca->setObjectName(QStringLiteral("buscaClientes"));
    m_busca->setPlaceholderText(QStringLiteral("Buscar por nome, telefone ou email..."));
    m_busca->setAccessibleName(QStringLiteral("Buscar clientes"));
    m_busca->setClearButtonEnabled(true);
    m_busca->setMaximumWidth(480);

    m_modelo = new ClientesModel(this);
    m_tabela = new TabelaComAviso(this);
    m_tabela->setObjectName(QStringLiteral("tabelaClientes"));
    m_tabela->aviso()->setObjectName(QStringLiteral("clientesAviso"));
    m_tabela->setAccessibleName(QStringLiteral("Clientes"));
    // The model goes in before the header is set up below: the header has no sections to size
    // until it knows the columns.
    m_tabela->setModel(m_modelo);
    m_tabela->setLinhasDuplas();
    m_tabela->setItemDelegate(new ClientesDelegate(m_tabela));
    auto *botoes = new BotoesLinhaDelegate({QStringLiteral("Editar"), QStringLiteral("Excluir")}, m_tabela);
    botoes->setObjectName(QStringLiteral("acoesCliente"));
    // A column delegate takes precedence over the table's general one, so ClientesDelegate does
    // not draw this column.
    m_tabela->setItemDelegateForColumn(ClientesModel::Acoes, botoes);
    botoes->servirTeclado(m_tabela, ClientesModel::Acoes);
    QHeaderView *cabecalho = m_tabela->horizontalHeader();
    // The call without a column sets every section, so it must come before the one that makes the
    // name stretch.
    cabecalho->setSectionResizeMode(QHeaderView::Interactive);
    cabecalho->setSectionResizeMode(ClientesModel::Nome, QHeaderView::Stretch);
    // The name takes the spare width; phone and e-mail fit in a fixed column.
    cabecalho->resizeSection(ClientesModel::Contato, 210);
    cabecalho->resizeSection(ClientesModel::Fidelidade, 170);
    cabecalho->resizeSection(ClientesModel::DataCadastro, 130);
    // The width is measured from the button delegate with this screen's font, so the column
    // follows the captions and the font size.
    QStyleOptionViewItem medida;
    medida.fontMetrics = fontMetrics();
    cabecalho->resizeSection(ClientesModel::Acoes, botoes->sizeHint(medida, {}).width() + 8);
    // Until the plan is read the column stays out, as with the club off.
    m_tabela->setColumnHidden(ClientesModel::Fidelidade, true);
    m_tabela->setAviso(QStringLiteral("Carregando…"));

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(12);
    layout->addWidget(montarCabecalho());
    layout->addWidget(m_busca);
    layout->addWidget(m_tabela, 1);

    // A burst of keystrokes asks once, when typing pauses; one query at a time.
    m_esperaBusca = new QTimer(this);
    // Each change restarts the wait: with keystrokes at 0, 100 and 200 ms, the single query starts
    // at 350 ms.
    m_esperaBusca->setSingleShot(true);
    m_esperaBusca->setInterval(150);
    connect(m_esperaBusca, &QTimer::timeout, this, &TelaClientes::carregarLista);
    connect(m_busca, &QLineEdit::textChanged, m_esperaBusca, qOverload<>(&QTimer::start));
    // The button number is its position in the list given to the delegate: 0 is "Editar", 1 is
    // "Excluir".
    connect(botoes, &BotoesLinhaDelegate::clicado, this, [this](const QModelIndex &index, int botao) {
        if (botao == 0)
            abrirFormulario(index.row());
        else
            excluir(index.row());
    });
    // Enter or a double click on a row edits it (the drawn buttons take their own clicks).
    connect(m_tabela, &QAbstractItemView::activated, this, [this](const QModelIndex &i) { abrirFormulario(i.row()); });
    adicionarAtalhos();

    // The two loads may finish in either order, because the model matches progress to customers by
    // id.
    carregarLista();
    carregarProgresso();
    // Once shown, the cursor is in the search: the person types a name first.
    QTimer::singleShot(0, m_busca, [this] { m_busca->setFocus(); });
}

QWidget *TelaClientes::montarCabecalho()
{
    auto *cabecalho = new CabecalhoTela(QStringLiteral("Relacionamento"), QStringLiteral("Clientes"),
                                        QStringLiteral("Cadastro e histórico de compras dos clientes"), this);

    auto *fidelidade = new QPushButton(QStringLiteral("Fidelidade"), cabecalho);
    fidelidade->setObjectName(QStringLiteral("irFidelidade"));
    m_exportar = new BusyButton(QStringLiteral("Exportar"), QStringLiteral("Exportando…"), cabecalho);
    m_exportar->setObjectName(QStringLiteral("exportarClientes"));
    auto *novo = new QPushButton(QStringLiteral("Novo Cliente"), cabecalho);
    novo->setObjectName(QStringLiteral("novoCliente"));
    novo->setProperty("variant", QStringLiteral("primary"));
    novo->setToolTip(QStringLiteral("Novo cliente (Ctrl+N)"));

    // The casts give the list one element type, as m_exportar is a BusyButton.
    for (QPushButton *b : {static_cast<QPushButton *>(fidelidade), static_cast<QPushButton *>(m_exportar), novo})
        cabecalho->adicionar(b);

    connect(fidelidade, &QPushButton::clicked, this, [this] { m_ctx.router.navigate(QStringLiteral("/fidelidade")); });
    connect(m_exportar, &QPushButton::clicked, this, &TelaClientes::exportar);
    // Row -1 stands for no customer, which opens the form empty.
    connect(novo, &QPushButton::clicked, this, [this] { abrirFormulario(-1); });
    return cabecalho;
}

void TelaClientes::adicionarAtalhos()
{
    adicionarAtalho(this, QStringLiteral("acao-novo-cliente"), QStringLiteral("Novo Cliente"),
                    QKeySequence(Qt::CTRL | Qt::Key_N), [this] { abrirFormulario(-1); });
    adicionarAtalho(this, QStringLiteral("acao-buscar-cliente"), QStringLiteral("Buscar"),
                    QKeySequence(Qt::CTRL | Qt::Key_F), [this] {
                        m_busca->setFocus();
                        // With the old search selected, the next key typed replaces it.
                        m_busca->selectAll();
                    });
    // From the search, the arrow down goes into the list.
    adicionarAtalho(
        m_busca, QStringLiteral("acao-ir-lista-clientes"), QStringLiteral("Ir para a lista"), QKeySequence(Qt::Key_Down),
        [this] {
            // With nothing listed, the focus stays in the search.
            if (m_modelo->rowCount() == 0)
                return;
            m_tabela->setFocus();
            // A row that is already current is kept; otherwise the first one is taken.
            if (m_tabela->linhaAtual() < 0)
                m_tabela->selectRow(0);
        },
        Qt::WidgetShortcut);
    // Row keys act on the table only, never while typing in the search.
    adicionarAtalho(
        m_tabela, QStringLiteral("acao-editar-cliente"), QStringLiteral("Editar cliente"), QKeySequence(Qt::Key_F2),
        [this] {
            // The check is needed because abrirFormulario(-1) would open a blank form for a new
            // customer.
            if (m_tabela->linhaAtual() >= 0)
                abrirFormulario(m_tabela->linhaAtual());
        },
        Qt::WidgetShortcut);
    // No row check here: excluir gets a null customer for -1 and returns.
    adicionarAtalho(m_tabela, QStringLiteral("acao-excluir-cliente"), QStringLiteral("Excluir cliente"),
                    QKeySequence(QKeySequence::Delete), [this] { excluir(m_tabela->linhaAtual()); }, Qt::WidgetShortcut);
}

// True from a keystroke until the list that answers it is in, covering both the typing pause and
// the query.
bool TelaClientes::buscando() const
{
    return m_esperaBusca->isActive() || m_emVoo;
}

void TelaClientes::carregarLista()
{
    // While a query runs, the next one waits for it and reads the search as it is then:
    // a list of tens of thousands is never read twice at once.
    if (m_emVoo) {
        // A flag and not a count: however many requests arrive during a query, one more follows.
        // If "an" is running while "ana" and then "anab" are asked for, only "anab" is queried
        // next.
        m_repetir = true;
        return;
    }
    m_emVoo = true;
    // The text is copied here so that the work does not read the widget.
    const QString busca = m_busca->text();
    runAsync(
        this, [busca] { return ClienteService().getAll(busca); },
        [this](AsyncResult<std::vector<Cliente>> r) {
            // Cleared before the repeat below, or carregarLista would take the finished query for
            // a running one and only set m_repetir again.
            m_emVoo = false;
            if (m_repetir) {
                // The answer is for an outdated search, so it is dropped, whether it succeeded or
                // failed, and the list is asked for again.
                m_repetir = false;
                carregarLista();
                return;
            }
            // A failed load keeps what the list showed before.
            if (!r.ok()) {
                qWarning().noquote() << "Falha ao carregar clientes:" << r.error;
                m_tabela->setAviso(m_modelo->rowCount() ? QString() : QStringLiteral("Nenhum cliente encontrado"));
                return;
            }
            // The row the person was on stays current when it is still listed.
            const int antes = m_tabela->linhaAtual();
            // Taken before setClientes, which resets the selection and replaces the customers. An
            // id of 0 means that no row was current.
            const qint64 idAntes = antes >= 0 ? m_modelo->cliente(antes)->id : 0;
            m_modelo->setClientes(std::move(*r.value));
            m_tabela->setAviso(m_modelo->rowCount() ? QString() : QStringLiteral("Nenhum cliente encontrado"));
            if (idAntes) {
                const auto &clientes = m_modelo->clientes();
                const auto it = std::find_if(clientes.begin(), clientes.end(),
                                             [idAntes](const Cliente &c) { return c.id == idAntes; });
                // The position in the vector is the table row. A customer no longer listed leaves
                // the table without a selected row.
                if (it != clientes.end())
                    m_tabela->selectRow(int(it - clientes.begin()));
            }
        });
}

// Fetches the plan's state and the counts together, so the column's visibility and its contents
// come from the same read.
void TelaClientes::carregarProgresso()
{
    struct Progresso {
        bool ativo = false;
        std::map<qint64, ProgressoFidelidade> porCliente;
    };
    runAsync(
        this,
        [] {
            const auto progresso = FidelidadeService().getProgressoDosClientes();
            return Progresso{progresso.planoAtivo, progresso.porCliente};
        },
        [this](AsyncResult<Progresso> r) {
            // On failure the column and the earlier counts stay as they were, and
            // progressoMostrado is not emitted.
            if (!r.ok()) {
                qWarning().noquote() << "Falha ao carregar progresso de fidelidade:" << r.error;
                return;
            }
            m_tabela->setColumnHidden(ClientesModel::Fidelidade, !r.value->ativo);
            m_modelo->setProgresso(std::move(r.value->porCliente));
            emit progressoMostrado();
        });
}

// A negative row opens a blank form for a new customer; any other row edits that customer, and one
// out of range does nothing.
void TelaClientes::abrirFormulario(int linha)
{
    std::optional<Cliente> atual;
    if (linha >= 0) {
        const Cliente *c = m_modelo->cliente(linha);
        if (!c)
            return;
        // A copy, because a list reload while the form is open would leave the pointer dangling.
        atual = *c;
    }
    // The id travels apart from the input: empty for a new customer, set for an edit.
    const std::optional<qint64> id = atual ? std::optional<qint64>(atual->id) : std::nullopt;
    // The form belongs to the window, not to this screen, so its save callback may run after the
    // screen is destroyed.
    const QPointer<TelaClientes> self(this);
    FormCliente::abrir(window(), atual, [self, id](const ClienteInput &input, FormPanel::Done done) {
        if (!self)
            return;
        runAsync(
            self.data(),
            [id, input] {
                ClienteService().salvar(id, input);
            },
            [self, done](const AsyncResult<std::monostate> &r) {
                if (!r.ok()) {
                    // A broken rule is an expected answer for the person, so only other failures
                    // are logged.
                    if (!r.ruleError)
                        qWarning().noquote() << "Falha ao salvar cliente:" << r.error;
                    // done must be called on both paths: with a message when the save failed, and
                    // empty when it worked.
                    done(r.messageOr(QStringLiteral("Não foi possível salvar o cliente.")));
                    return;
                }
                done({});
                // The new data may change a customer's place in the list or whether it matches the
                // search, so the list is read again instead of patched.
                self->carregarLista();
                self->carregarProgresso();
            });
    });
}

void TelaClientes::excluir(int linha)
{
    const Cliente *c = m_modelo->cliente(linha);
    if (!c)
        return;
    // The callbacks keep the id, not the pointer, since the list may be reloaded while the
    // question is open.
    const qint64 id = c->id;
    const QString titulo = QStringLiteral("Excluir cliente");
    const QPointer<TelaClientes> self(this);
    m_ctx.dialogs()->showConfirm(
        QStringLiteral("Excluir o cliente \"%1\"? Esta ação não pode ser desfeita.").arg(c->nome), titulo,
        [self, id, titulo](bool confirmado) {
            // The screen may have gone while the question was open; in that case, as with a
            // refusal, nothing is deleted.
            if (!self || !confirmado)
                return;
            runAsync(
                self.data(), [id] { ClienteService().remove(id); },
                [self, titulo](const AsyncResult<std::monostate> &r) {
                    if (r.ok()) {
                        // Progress need not be reloaded: an entry left for the removed id is not
                        // looked up by any row.
                        self->carregarLista();
                        return;
                    }
                    qWarning().noquote() << "Falha ao excluir cliente:" << r.error;
                    self->m_ctx.dialogs()->showAlert(
                        QStringLiteral("Não foi possível excluir. O cliente pode ter vendas vinculadas."), titulo);
                });
        });
}

// The rows come from exportacaoClientes and not from the model, so neither the search nor a list
// still loading affects the export.
void TelaClientes::exportar()
{
    // The whole file by name, whatever the search shows.
    exportarCsv(m_ctx.longJobs(), this, m_ctx.dialogs(), m_exportar, [] { return exportacaoClientes(); },
                m_mostrarArquivo);
}

} // namespace pdv::ui
