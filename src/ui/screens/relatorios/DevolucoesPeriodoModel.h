#pragma once

#include "core/domain/Devolucao.h"

#include <QtCore/QAbstractTableModel>

#include <map>
#include <optional>
#include <vector>

namespace pdv::ui {

// The returns of a period as received (newest first): number, time, sale, what came back,
// value, how it was refunded and who did it. The last cell holds the row's reprints: the
// return's receipt, and the vale-troca's slip when the return issued one.
class DevolucoesPeriodoModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna { Id, Hora, Venda, Itens, Valor, Reembolso, Operador, Acoes, Colunas };
    enum Acao { Reimprimir = 0, ReimprimirVale = 1 };

    using QAbstractTableModel::QAbstractTableModel;

    // `unidades`: what each return brought back, by return id.
    void setRows(std::vector<Devolucao> devolucoes, std::map<qint64, std::vector<UnidadesDevolvidas>> unidades = {});
    const std::vector<Devolucao> &rows() const { return m_devolucoes; }
    const Devolucao *devolucao(int linha) const;
    // "2× Colar, 1× Brinco": what a return brought back, in the order returned.
    QString itens(qint64 devolucaoId) const;
    // The return whose papers are being printed again: its buttons are off and say so.
    void setReimprimindo(std::optional<qint64> devolucaoId);

    static bool emitiuVale(const Devolucao &d);

    // A period longer than a day lists the date with the hour (and the column says so).
    void setComData(bool comData);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<Devolucao> m_devolucoes;
    std::map<qint64, std::vector<UnidadesDevolvidas>> m_unidades;
    std::optional<qint64> m_reimprimindo;
    bool m_comData = false;
};

} // namespace pdv::ui
