#pragma once

#include "core/auth/RegistroAutorizacoes.h"
#include "ui/widgets/ModalPanel.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QDate>

#include <vector>

class QLabel;
class QTableView;

namespace pdv::ui {

class AppContext;
class BusyButton;

// The record of the period's authorisations, oldest first: time, what was asked, amount,
// operator, administrator and whether it was authorised or refused.
class AutorizacoesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna { DataHora, Descricao, Valor, Operador, Administrador, Resultado, Colunas };
    using QAbstractTableModel::QAbstractTableModel;

    void setRows(std::vector<RegistroAutorizacao> registros);
    const std::vector<RegistroAutorizacao> &rows() const { return m_registros; }
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<RegistroAutorizacao> m_registros;
};

// "Autorizações do período": the record for the reports' period, read only, and its CSV export.
class PainelAutorizacoes : public ModalPanel {
    Q_OBJECT
public:
    static PainelAutorizacoes *abrir(AppContext &ctx, QWidget *janela, QDate de, QDate ate);
    AutorizacoesModel *modelo() const { return m_modelo; }

private:
    PainelAutorizacoes(AppContext &ctx, QWidget *janela, QDate de, QDate ate);
    void carregar();

    AppContext &m_ctx;
    QDate m_de;
    QDate m_ate;
    AutorizacoesModel *m_modelo = nullptr;
    QTableView *m_tabela = nullptr;
    QLabel *m_situacao = nullptr;
    BusyButton *m_exportar = nullptr;
};

} // namespace pdv::ui
