#pragma once

#include "core/domain/Promocao.h"

#include <QtCore/QAbstractTableModel>

#include <vector>

namespace pdv::ui {

// The promotions list: one promotion a row, with its product's name and current price.
// DisplayRole is the text shown, EditRole the raw value, UserRole the promotion id.
class PromocoesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna { Produto, Tipo, Oferta, Status, Acoes, NumColunas };

    explicit PromocoesModel(QObject *parent = nullptr);

    void setRows(std::vector<Promocao> promocoes);
    const Promocao &promocao(int row) const { return m_promocoes.at(size_t(row)); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // "Preço promocional", "Leve e pague", "Preço por pacote", "2ª unidade".
    static QString nomeDoTipo(const QString &tipo);

private:
    std::vector<Promocao> m_promocoes;
};

} // namespace pdv::ui
