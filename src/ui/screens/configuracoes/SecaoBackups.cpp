/*
 * Lists the kept database copies and runs backup and restore jobs on them. Both kinds of job
 * follow one pattern: m_ocupado is set and the button marked busy, the work runs asynchronously,
 * and the callback clears both, refreshes the buttons and reports the result. m_ocupado is shared,
 * so a backup and a restore started from this section cannot overlap. atualizarBotoes() derives
 * what is enabled from the signed-in user, m_ocupado and the selection, and has to run after any
 * of them changes.
 */
#include "ui/screens/configuracoes/SecaoBackups.h"

#include "core/services/BackupService.h"
#include "core/services/RestauracaoBanco.h"
#include "core/text/DateText.h"
#include "ui/common/RunAsync.h"
#include "ui/frame/AppContext.h"
#include "ui/frame/AtoControlado.h"
#include "ui/screens/configuracoes/CopiasBancoModel.h"
#include "ui/widgets/BusyButton.h"
#include "ui/widgets/DialogHost.h"

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

namespace {

QString pastaPeloDialogo(QWidget *parent)
{
    return QFileDialog::getExistingDirectory(parent, QStringLiteral("Salvar cópia em…"));
}

// The function-local static is one value for the whole process, returned by reference so that
// setEscolhaDePasta() can replace it for every section.
SecaoBackups::EscolhaDePasta &escolhaDePasta()
{
    static SecaoBackups::EscolhaDePasta escolha = &pastaPeloDialogo;
    return escolha;
}

} // namespace

void SecaoBackups::setEscolhaDePasta(EscolhaDePasta escolha)
{
    // An empty function brings the folder dialog back, so the stored chooser stays callable and
    // salvarEm() needs no check.
    escolhaDePasta() = escolha ? std::move(escolha) : EscolhaDePasta(&pastaPeloDialogo);
}

SecaoBackups::SecaoBackups(AppContext &ctx, QWidget *parent)
    : SecaoConfiguracao(QStringLiteral("Backups"),
                        QStringLiteral("Cópias do banco de dados (vendas, caixas, produtos, clientes e usuários) "
                                       "guardadas neste computador. Uma cópia é feita no primeiro uso de cada dia "
                                       "e as 14 anteriores são mantidas; cada cópia é conferida antes de entrar na "
                                       "lista."),
                        parent),
      m_ctx(ctx)
{
    setObjectName(QStringLiteral("secaoBackups"));

    m_model = new CopiasBancoModel(this);
    m_lista = new QTableView(this);
    m_lista->setObjectName(QStringLiteral("listaBackups"));
    // The model is set before the selectionChanged connection below, because setModel() gives the
    // view a new selection model and a connection to the earlier one would be lost.
    m_lista->setModel(m_model);
    m_lista->setAccessibleName(QStringLiteral("Cópias guardadas"));
    m_lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lista->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lista->verticalHeader()->hide();
    m_lista->horizontalHeader()->setSectionResizeMode(CopiasBancoModel::Nome, QHeaderView::Stretch);
    m_lista->horizontalHeader()->setSectionResizeMode(CopiasBancoModel::Data, QHeaderView::ResizeToContents);
    m_lista->horizontalHeader()->setSectionResizeMode(CopiasBancoModel::Tamanho, QHeaderView::ResizeToContents);
    m_lista->setMinimumHeight(180);
    m_lista->setMaximumHeight(240);

    m_situacao = new QLabel(this);
    m_situacao->setObjectName(QStringLiteral("situacaoBackups"));
    m_situacao->setProperty("role", QStringLiteral("muted"));

    m_agora = new BusyButton(QStringLiteral("Fazer backup agora"), QStringLiteral("Fazendo backup…"), this);
    m_agora->setObjectName(QStringLiteral("fazerBackupAgora"));
    m_salvarEm = new BusyButton(QStringLiteral("Salvar cópia em…"), QStringLiteral("Salvando…"), this);
    m_salvarEm->setObjectName(QStringLiteral("salvarCopiaEm"));
    m_restaurar = new BusyButton(QStringLiteral("Restaurar"), QStringLiteral("Restaurando…"), this);
    m_restaurar->setObjectName(QStringLiteral("restaurarBackup"));
    m_restaurar->setProperty("variant", QStringLiteral("danger"));

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(m_agora);
    botoes->addWidget(m_salvarEm);
    botoes->addStretch(1);
    botoes->addWidget(m_restaurar);

    body()->addWidget(m_situacao);
    body()->addWidget(m_lista);
    body()->addLayout(botoes);

    connect(m_agora, &QPushButton::clicked, this, &SecaoBackups::fazerAgora);
    connect(m_salvarEm, &QPushButton::clicked, this, &SecaoBackups::salvarEm);
    connect(m_restaurar, &QPushButton::clicked, this, &SecaoBackups::restaurar);
    connect(m_lista->selectionModel(), &QItemSelectionModel::selectionChanged, this, &SecaoBackups::atualizarBotoes);
    // Activating a row, for example with Enter, takes the same path as the button; restaurar()
    // therefore checks for itself whether restoring is allowed.
    connect(m_lista, &QTableView::activated, this, &SecaoBackups::restaurar);
    m_somenteAdmin = new QLabel(
        QStringLiteral("Somente um administrador faz ou salva cópias; restaurar pede o PIN de um administrador."),
        this);
    m_somenteAdmin->setObjectName(QStringLiteral("backupsSomenteAdmin"));
    m_somenteAdmin->setProperty("role", QStringLiteral("muted"));
    body()->addWidget(m_somenteAdmin);
    // Registered after the note is created, since atualizarBotoes() also switches its visibility.
    m_ctx.usuarioAtual.observe(this, [this](const std::optional<Usuario> &) { atualizarBotoes(); });
    carregar();
}

int SecaoBackups::linhaEscolhida() const
{
    // Returns -1 when nothing is selected, which both callers test before using the row.
    const QModelIndexList linhas = m_lista->selectionModel()->selectedRows();
    return linhas.isEmpty() ? -1 : linhas.first().row();
}

void SecaoBackups::atualizarBotoes()
{
    // Copies hold the whole shop and a restore rewinds its history: an administrator makes
    // and saves them; an operator's restore asks an administrator's PIN.
    const std::optional<Usuario> &usuario = m_ctx.usuarioAtual.value();
    const bool admin = usuario && usuario->is_admin;
    m_agora->setEnabled(admin && !m_ocupado);
    m_salvarEm->setEnabled(admin && !m_ocupado);
    // Unlike the other two buttons, this one needs a signed-in user of any kind plus a selected
    // row. An operator with a row chosen gets only Restaurar and sees the note; with nobody signed
    // in, all three are disabled.
    m_restaurar->setEnabled(usuario && !m_ocupado && linhaEscolhida() >= 0);
    m_somenteAdmin->setVisible(!admin);
}

void SecaoBackups::carregar()
{
    m_situacao->setText(QStringLiteral("Carregando…"));
    m_situacao->show();
    runAsync(
        this, [] { return listarCopias(); },
        [this](const AsyncResult<std::vector<CopiaBanco>> &r) {
            m_model->setRows(r.ok() ? *r.value : std::vector<CopiaBanco>{});
            if (m_model->rowCount() > 0) {
                m_situacao->hide();
                // The reset in setRows() dropped the selection, so the first row is chosen again
                // and Restaurar has a target.
                m_lista->selectRow(0);
            } else {
                m_situacao->setText(QStringLiteral("Nenhuma cópia guardada ainda."));
            }
            // Needed even when the list is empty: a model reset clears the selection without
            // emitting selectionChanged, so Restaurar could otherwise stay enabled with no row.
            atualizarBotoes();
        });
}

void SecaoBackups::fazerAgora()
{
    gravar(m_agora, QString());
}

void SecaoBackups::salvarEm()
{
    if (m_ocupado)
        return;
    // The dialog runs its own event loop, so things may change while it is open; gravar() checks
    // m_ocupado again for that reason.
    const QString pasta = escolhaDePasta()(window());
    // Cancelling gives an empty path. It must stop here, because gravar() receives an empty folder
    // from fazerAgora() and would start an ordinary backup.
    if (!pasta.isEmpty())
        gravar(m_salvarEm, pasta);
}

// Shared by both backup buttons: botao is the one that shows progress, and pasta is empty for a
// plain backup or the folder the person chose.
void SecaoBackups::gravar(BusyButton *botao, const QString &pasta)
{
    if (m_ocupado)
        return;
    m_ocupado = true;
    botao->setBusy(true);
    atualizarBotoes();
    // pasta is captured by value, so the job has its own copy after this method has returned.
    runAsyncOn(
        m_ctx.longJobs(), this, [pasta] { return fazerBackupAgora(pasta); },
        [this, botao](const AsyncResult<QString> &r) {
            // Cleared before atualizarBotoes(), which would otherwise leave the buttons disabled.
            m_ocupado = false;
            botao->setBusy(false);
            atualizarBotoes();
            if (r.ok())
                carregar();
            else if (!r.ruleError)
                qWarning().noquote() << "Falha ao fazer o backup:" << r.error;
            const QString mensagem = r.ok() ? QStringLiteral("Cópia salva em %1").arg(*r.value)
                                            : r.messageOr(QStringLiteral("Falha ao fazer o backup."));
            if (DialogHost *dialogos = m_ctx.dialogs())
                dialogos->showAlert(mensagem, QStringLiteral("Backups"));
        });
}

void SecaoBackups::restaurar()
{
    // Row activation arrives here without passing through the button, so the button's enabled
    // state serves as the common test of user, selection and running job.
    if (!m_restaurar->isEnabled())
        return;
    const int linha = linhaEscolhida();
    DialogHost *dialogos = m_ctx.dialogs();
    if (m_ocupado || linha < 0 || !dialogos)
        return;
    // Copied by value because the answer comes later: a reload meanwhile would leave a row number
    // or reference pointing at another copy, or at none.
    const CopiaBanco copia = m_model->copia(linha);
    const QString pergunta =
        QStringLiteral("Restaurar a cópia \"%1\", de %2?\n\nO banco de dados atual deste computador — vendas, "
                       "caixas, produtos, clientes e usuários — será substituído por esta cópia: o que foi "
                       "registrado depois dela deixa de aparecer. Antes, o banco atual é guardado nesta lista "
                       "como uma cópia própria.\n\nDepois da restauração, o PDV volta para a tela de acesso.")
            .arg(copia.nome, formatDateTime(copia.gravadaEm));
    dialogos->showConfirm(pergunta, QStringLiteral("Restaurar backup"), [this, copia](bool sim) {
        // Another job may have started while the question was open, so m_ocupado is tested again
        // before it is claimed.
        if (!sim || m_ocupado)
            return;
        m_ocupado = true;
        m_restaurar->setBusy(true);
        atualizarBotoes();
        // An operator's restore asks an administrator's PIN on the spot, as every gated act does.
        executarAtoControladoLongo(
            m_ctx, this, [caminho = copia.caminho](const Solicitante &quem) { return restaurarCopia(caminho, quem); },
            [this](const AsyncResult<QString> &r) {
                m_ocupado = false;
                m_restaurar->setBusy(false);
                atualizarBotoes();
                // Looked up again instead of reusing the pointer from before the job; it may be
                // null, and both outcomes below allow for that.
                DialogHost *host = m_ctx.dialogs();
                if (!r.ok()) {
                    if (!r.ruleError)
                        qWarning().noquote() << "Falha ao restaurar o backup:" << r.error;
                    // Only a failed restore reloads the list, since success ends in signing out.
                    carregar();
                    if (host)
                        host->showAlert(r.messageOr(QStringLiteral("Falha ao restaurar o backup.")),
                                        QStringLiteral("Backups"));
                    return;
                }
                QString aviso = QStringLiteral("Backup restaurado. Entre novamente para continuar.");
                // An empty path means there is no replaced database to point to, so that sentence
                // is left out.
                if (!r.value->isEmpty())
                    aviso += QStringLiteral("\nO banco substituído foi guardado em %1").arg(*r.value);
                // Signing out shows the access screen, which reads the restored users.
                AppContext *ctx = &m_ctx;
                // Captures the context and not this section, so signing out does not depend on the
                // section still existing when the alert is closed.
                const auto sair = [ctx] { ctx->usuarioAtual.set(std::nullopt); };
                // Signing out waits until the alert is dismissed, so the message can be read
                // first; with no dialog host it happens at once, and the old session does not go
                // on over the restored database.
                if (host)
                    host->showAlert(aviso, QStringLiteral("Backups"), sair);
                else
                    sair();
            });
    });
}

} // namespace pdv::ui
