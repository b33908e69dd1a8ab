#pragma once

#include "core/domain/ResumoCaixa.h"

#include <QtCore/QAbstractTableModel>

#include <vector>

namespace pdv::ui {

// The shifts of a period, newest first, with their reconciliation; the last cell holds
// the row's "Detalhes" button.
class HistoricoCaixaModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna { Abertura, Fechamento, Duracao, Faturamento, Esperado, Contado, Diferenca, Status, Detalhes, Colunas };

    using QAbstractTableModel::QAbstractTableModel;

    void setRows(std::vector<ResumoSessao> sessoes);
    const std::vector<ResumoSessao> &rows() const { return m_sessoes; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<ResumoSessao> m_sessoes;
};

// The shift's duration: opening to closing, or to now while it is open.
QString duracaoSessao(const AberturaCaixa &abertura);

} // namespace pdv::ui
