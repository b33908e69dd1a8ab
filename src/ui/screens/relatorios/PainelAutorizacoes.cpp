/*
 * Shows the authorisations recorded in a period and exports them to CSV. abrir() opens the panel
 * first and then starts the read, so the user sees the loading text while the query runs in the
 * background. The result fills AutorizacoesModel, which turns each record into display text, and
 * the export later takes its rows from that same model. The period is fixed when the panel is
 * built, and both the query and the export use it.
 */
#include "ui/screens/relatorios/PainelAutorizacoes.h"

#include "core/services/ConteudoExportacoes.h"
#include "core/text/DateText.h"
#include "core/text/MoneyText.h"
#include "ui/common/ExportarCsv.h"
#include "ui/common/RunAsync.h"
#include "ui/frame/AppContext.h"
#include "ui/widgets/BusyButton.h"

#include <QtCore/QDebug>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

void AutorizacoesModel::setRows(std::vector<RegistroAutorizacao> registros)
{
    // The reset makes the view drop what it knew of the old rows before it asks for the new ones.
    beginResetModel();
    m_registros = std::move(registros);
    endResetModel();
}

int AutorizacoesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_registros.size());
}

int AutorizacoesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Colunas;
}

QVariant AutorizacoesModel::data(const QModelIndex &index, int role) const
{
    // Roles other than display get nothing, so alignment, tooltips and the like stay at the view's
    // defaults.
    if (!index.isValid() || index.row() >= rowCount() || role != Qt::DisplayRole)
        return {};
    const RegistroAutorizacao &r = m_registros[size_t(index.row())];
    switch (index.column()) {
    case DataHora:
        return formatDateTime(parseDbTimestamp(r.data_hora));
    case Descricao:
        return r.descricao;
    case Valor:
        // The amount is optional: a record without one shows a dash, while an amount of zero is
        // still formatted as money.
        return r.valor ? formatMoeda(*r.valor) : QStringLiteral("—");
    case Operador:
        return r.operador;
    case Administrador:
        return r.administrador.isEmpty() ? QStringLiteral("—") : r.administrador;
    case Resultado:
        // The grant is tested first; cancelada() matters just for records that were not granted,
        // and what is left counts as refused.
        return r.concedida ? QStringLiteral("Autorizada")
                           : (r.cancelada() ? QStringLiteral("Cancelada") : QStringLiteral("Recusada"));
    default:
        return {};
    }
}

QVariant AutorizacoesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // Same order as Coluna; the range test below uses Colunas, so enum and titles have to grow
    // together.
    static const char16_t *const titulos[] = {u"Data/Hora", u"Ato",           u"Valor",
                                              u"Operador",  u"Administrador", u"Resultado"};
    return section >= 0 && section < Colunas ? QString::fromUtf16(titulos[section]) : QVariant();
}

PainelAutorizacoes *PainelAutorizacoes::abrir(AppContext &ctx, QWidget *janela, QDate de, QDate ate)
{
    auto *painel = new PainelAutorizacoes(ctx, janela, de, ate);
    painel->open(painel->m_tabela);
    painel->carregar();
    return painel;
}

PainelAutorizacoes::PainelAutorizacoes(AppContext &ctx, QWidget *janela, QDate de, QDate ate)
    : ModalPanel(QStringLiteral("Autorizações do período"), janela), m_ctx(ctx), m_de(de), m_ate(ate)
{
    setObjectName(QStringLiteral("painelAutorizacoes"));
    m_situacao = new QLabel(QStringLiteral("Carregando…"), this);
    m_situacao->setObjectName(QStringLiteral("autorizacoesSituacao"));
    m_situacao->setProperty("role", QStringLiteral("muted"));
    m_modelo = new AutorizacoesModel(this);
    m_tabela = new QTableView(this);
    m_tabela->setObjectName(QStringLiteral("autorizacoesTabela"));
    m_tabela->setModel(m_modelo);
    m_tabela->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabela->verticalHeader()->hide();
    m_tabela->setWordWrap(false);
    m_tabela->horizontalHeader()->setSectionResizeMode(AutorizacoesModel::Descricao, QHeaderView::Stretch);
    m_tabela->setMinimumSize(720, 280);
    m_exportar = new BusyButton(QStringLiteral("Exportar"), QStringLiteral("Exportando…"), this);
    m_exportar->setObjectName(QStringLiteral("autorizacoesExportar"));
    // Off until a read brings at least one record. It stays off after a failed read or an empty
    // period.
    m_exportar->setEnabled(false);
    connect(m_exportar, &QPushButton::clicked, this, [this] {
        // The rows and date keys are copied at the moment of the click, so the export job works on
        // its own data and never reaches into the model or the panel.
        exportarCsv(m_ctx.longJobs(), this, m_ctx.dialogs(), m_exportar,
                    [registros = m_modelo->rows(), de = dateKey(m_de), ate = dateKey(m_ate)] {
                        return exportacaoAutorizacoes(registros, de, ate);
                    });
    });
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(m_situacao, 1);
    rodape->addWidget(m_exportar);
    body()->addWidget(m_tabela, 1);
    body()->addLayout(rodape);
}

void PainelAutorizacoes::carregar()
{
    // The chosen days become the start and end instants in UTC that the query takes.
    const std::optional<IntervaloUtc> intervalo = dateRangeToUtc(dateKey(m_de), dateKey(m_ate));
    if (!intervalo)
        return;
    // The query captures the interval by value and nothing of the panel; widgets are touched in
    // the second function alone.
    runAsync(
        this, [intervalo = *intervalo] { return listarAutorizacoes(intervalo.inicio, intervalo.fim); },
        [this](const AsyncResult<std::vector<RegistroAutorizacao>> &r) {
            if (!r.ok()) {
                // The technical error goes to the log, and the panel shows a plain sentence.
                qWarning().noquote() << "Falha ao ler as autorizações:" << r.error;
                m_situacao->setText(QStringLiteral("Não foi possível ler as autorizações."));
                return;
            }
            m_modelo->setRows(*r.value);
            m_tabela->resizeColumnsToContents();
            // Set again after the resize to contents, so that the description keeps taking the
            // width the other columns leave.
            m_tabela->horizontalHeader()->setSectionResizeMode(AutorizacoesModel::Descricao, QHeaderView::Stretch);
            m_situacao->setText(r.value->empty() ? QStringLiteral("Nenhuma autorização no período")
                                                 : QStringLiteral("%1 registros").arg(r.value->size()));
            m_exportar->setEnabled(!r.value->empty());
        });
}

} // namespace pdv::ui
