/*
 * Manages the category list in a modal panel where each row can be renamed or deleted. The rows
 * are never edited in place: montarLista rebuilds them all from m_categorias and m_renomeando, and
 * every change of state ends in that rebuild. Adding, renaming and deleting go through
 * CategoriaService off the form's own code path, then carregar fetches the list again and m_mudou
 * tells the opener. m_ocupado makes adding and renaming exclude each other while one is running.
 */
#include "ui/screens/produtos/CategoriasDialog.h"

#include "core/services/CadastroCategorias.h"
#include "core/services/CategoriaService.h"
#include "ui/common/RunAsync.h"
#include "ui/frame/AppContext.h"
#include "ui/frame/AtoControlado.h"
#include "ui/widgets/DialogHost.h"

#include <QtCore/QDebug>
#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

// The way in, as the constructor is private. It passes the new-category field to open() as the
// widget to start in.
CategoriasDialog *CategoriasDialog::abrir(AppContext &ctx, QWidget *janela, std::function<void()> mudou)
{
    auto *dialogo = new CategoriasDialog(ctx, janela, std::move(mudou));
    dialogo->open(dialogo->m_nova);
    return dialogo;
}

// Builds the fixed part, the add line, the error label and the scroll area, and starts the first
// load. The rows appear when that load returns.
CategoriasDialog::CategoriasDialog(AppContext &ctx, QWidget *janela, std::function<void()> mudou)
    : ModalPanel(QStringLiteral("Categorias"), janela), m_ctx(ctx), m_mudou(std::move(mudou))
{
    setObjectName(QStringLiteral("categoriasDialog"));
    setAccessibleLabel(QStringLiteral("Gerenciar categorias"));
    m_nova = new QLineEdit(this);
    m_nova->setObjectName(QStringLiteral("novaCategoria"));
    m_nova->setPlaceholderText(QStringLiteral("Nova categoria"));
    m_nova->setAccessibleName(QStringLiteral("Nova categoria"));
    auto *add = new QPushButton(QStringLiteral("Adicionar"), this);
    add->setObjectName(QStringLiteral("adicionarCategoria"));
    add->setAutoDefault(false);
    auto *linhaNova = new QHBoxLayout;
    linhaNova->addWidget(m_nova, 1);
    linhaNova->addWidget(add);
    m_erro = new QLabel(this);
    m_erro->setObjectName(QStringLiteral("erroCategorias"));
    m_erro->setProperty("role", QStringLiteral("error"));
    m_erro->hide();

    m_lista = new QWidget(this);
    m_linhas = new QVBoxLayout(m_lista);
    m_linhas->setContentsMargins(0, 0, 0, 0);
    auto *rolagem = new QScrollArea(this);
    // Lets the row container follow the width of the scroll area, so the names stretch and the
    // buttons stay at the right edge.
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidget(m_lista);
    rolagem->setMinimumSize(460, 280);

    body()->addLayout(linhaNova);
    body()->addWidget(m_erro);
    body()->addWidget(rolagem, 1);

    connect(add, &QPushButton::clicked, this, &CategoriasDialog::adicionar);
    connect(m_nova, &QLineEdit::returnPressed, this, &CategoriasDialog::adicionar);
    carregar();
}

// Replaces m_categorias and redraws. A failed load is logged and leaves the rows on screen
// untouched.
void CategoriasDialog::carregar()
{
    runAsync(
        this, [] { return CategoriaService().listAtivas(); },
        [this](const AsyncResult<std::vector<Categoria>> &r) {
            if (!r.ok()) {
                qWarning().noquote() << "Falha ao carregar categorias:" << r.error;
                return;
            }
            m_categorias = *r.value;
            montarLista();
        });
}

// Discards every row and builds them again. It runs after each load and whenever rename mode is
// entered or left, so text typed in an unsaved rename field is lost on a rebuild.
void CategoriasDialog::montarLista()
{
    while (QLayoutItem *item = m_linhas->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            // The rebuild often starts from a click on a button inside one of these rows, so
            // deleting at once would destroy the sender during its own signal. Hiding first takes
            // the old row off the screen until the event loop deletes it.
            w->deleteLater();
        }
        delete item;
    }
    if (m_categorias.empty()) {
        auto *vazia = new QLabel(QStringLiteral("Nenhuma categoria ainda. Adicione a primeira acima."), m_lista);
        vazia->setObjectName(QStringLiteral("categoriasVazio"));
        vazia->setProperty("role", QStringLiteral("muted"));
        m_linhas->addWidget(vazia);
    }
    QLineEdit *focar = nullptr;
    for (const Categoria &c : m_categorias) {
        auto *linha = new QWidget(m_lista);
        linha->setObjectName(QStringLiteral("categoria-%1").arg(c.id));
        auto *layout = new QHBoxLayout(linha);
        layout->setContentsMargins(0, 2, 0, 2);
        // An empty m_renomeando equals no id, so all rows are plain. It holds a single id: with
        // row 3 in rename mode, pressing "Renomear" on row 5 turns row 3 back into a label.
        if (m_renomeando == c.id) {
            auto *campo = new QLineEdit(c.nome, linha);
            campo->setObjectName(QStringLiteral("renomearCampo"));
            campo->setAccessibleName(QStringLiteral("Novo nome"));
            auto *salvar = new QPushButton(QStringLiteral("Salvar"), linha);
            salvar->setObjectName(QStringLiteral("salvarRenomear"));
            auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), linha);
            cancelar->setObjectName(QStringLiteral("cancelarRenomear"));
            for (QPushButton *b : {salvar, cancelar})
                b->setAutoDefault(false);
            layout->addWidget(campo, 1);
            layout->addWidget(salvar);
            layout->addWidget(cancelar);
            // Copies the id, because `c` refers into m_categorias, which the next load replaces.
            const auto confirmar = [this, campo, id = c.id] { renomear(id, campo->text()); };
            connect(campo, &QLineEdit::returnPressed, this, confirmar);
            connect(salvar, &QPushButton::clicked, this, confirmar);
            connect(cancelar, &QPushButton::clicked, this, [this] {
                m_renomeando.reset();
                montarLista();
            });
            focar = campo;
        } else {
            auto *nome = new QLabel(c.nome, linha);
            auto *renomear = new QPushButton(QStringLiteral("Renomear"), linha);
            renomear->setObjectName(QStringLiteral("renomear-%1").arg(c.id));
            auto *excluir = new QPushButton(QStringLiteral("Excluir"), linha);
            excluir->setObjectName(QStringLiteral("excluir-%1").arg(c.id));
            for (QPushButton *b : {renomear, excluir})
                b->setAutoDefault(false);
            layout->addWidget(nome, 1);
            layout->addWidget(renomear);
            layout->addWidget(excluir);
            connect(renomear, &QPushButton::clicked, this, [this, id = c.id] {
                m_renomeando = id;
                montarLista();
            });
            // Captures a copy of the category for the same reason. The explicit `this->` is needed
            // because the local button `excluir` hides the method of that name.
            connect(excluir, &QPushButton::clicked, this, [this, c] { this->excluir(c); });
        }
        m_linhas->addWidget(linha);
        linha->show(); // now, so the focus can go into it
    }
    // Takes up the spare height, so a few rows stay at the top instead of spreading out.
    m_linhas->addStretch(1);
    // A rename field takes the focus with its text selected, so typing replaces the old name.
    // Otherwise the focus returns to the add field, but not before the panel is open: the first
    // load starts in the constructor.
    if (focar) {
        focar->setFocus();
        focar->selectAll();
    } else if (isOpen()) {
        m_nova->setFocus();
    }
}

// Adds the trimmed name. A blank name, or a press while another request runs, is ignored without a
// message. After a failure the text stays in the field, with the reason below it.
void CategoriasDialog::adicionar()
{
    const QString nome = m_nova->text().trimmed();
    if (nome.isEmpty() || m_ocupado)
        return;
    m_ocupado = true;
    runAsync(
        this, [nome] { return CategoriaService().adicionar(nome); },
        [this](const AsyncResult<Categoria> &r) {
            m_ocupado = false;
            if (!r.ok()) {
                // A rule error is an answer meant for the user, so it is shown but not logged;
                // other failures are logged and shown.
                if (!r.ruleError)
                    qWarning().noquote() << "Falha ao adicionar categoria:" << r.error;
                m_erro->setText(r.messageOr(QStringLiteral("Não foi possível adicionar a categoria.")));
                m_erro->show();
                return;
            }
            m_nova->clear();
            m_erro->hide();
            carregar();
            if (m_mudou)
                m_mudou();
        });
}

void CategoriasDialog::renomear(qint64 id, const QString &nome)
{
    if (m_ocupado)
        return;
    // Confirming a blank name acts as a cancel: the row goes back to its label and the service is
    // not called.
    if (nome.trimmed().isEmpty()) {
        m_renomeando.reset();
        montarLista();
        return;
    }
    m_ocupado = true;
    runAsync(
        this, [id, nome] { CategoriaService().renomear(id, nome); },
        [this](const AsyncResult<std::monostate> &r) {
            m_ocupado = false;
            if (!r.ok()) {
                if (!r.ruleError)
                    qWarning().noquote() << "Falha ao renomear categoria:" << r.error;
                // Stays in rename mode with the name typed.
                m_ctx.dialogs()->showAlert(r.messageOr(QStringLiteral("Não foi possível renomear a categoria.")),
                                           QStringLiteral("Categorias"));
                return;
            }
            // Leaves rename mode before the reload, so the rebuilt row shows a label again.
            m_renomeando.reset();
            carregar();
            if (m_mudou)
                m_mudou();
        });
}

// Asks first, then deactivates the category under executarAtoControlado, which supplies the
// Solicitante that the service call needs.
void CategoriasDialog::excluir(const Categoria &categoria)
{
    const QString pergunta = QStringLiteral("Excluir a categoria \"%1\"?\n\nEla some da lista de seleção. "
                                            "Os produtos que já a usam mantêm o nome.")
                                 .arg(categoria.nome);
    // The answer arrives later, when this dialog may already be gone; the pointer then reads null
    // and nothing is done. Only the id is captured, since `categoria` is a reference that need not
    // outlive this call.
    const QPointer<CategoriasDialog> self(this);
    m_ctx.dialogs()->showConfirm(
        pergunta, QStringLiteral("Excluir categoria"), [this, self, id = categoria.id](bool sim) {
            if (!sim || !self)
                return;
            executarAtoControlado(
                m_ctx, this, [id](const Solicitante &quem) { CategoriaService().inativar(id, quem); },
                [this](const AsyncResult<std::monostate> &r) {
                    if (!r.ok() && !r.ruleError)
                        qWarning().noquote() << "Falha ao excluir categoria:" << r.error;
                    if (!r.ok())
                        m_ctx.dialogs()->showAlert(r.messageOr(QStringLiteral("Não foi possível excluir a categoria.")),
                                                   QStringLiteral("Categorias"));
                    carregar();
                    if (m_mudou)
                        m_mudou();
                });
        });
}

} // namespace pdv::ui
