#pragma once

#include <QtCore/QSortFilterProxyModel>

namespace pdv::ui {

// What the product list shows of the loaded rows, without a new query: one category
// (exact name; empty for all) and, in the low-stock view, only LIMITE_ESTOQUE_BAIXO units
// or fewer.
class FiltroProdutos : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit FiltroProdutos(QObject *parent = nullptr);

    void setCategoria(const QString &categoria);
    void setSoEstoqueBaixo(bool ligado);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QString m_categoria;
    bool m_soEstoqueBaixo = false;
};

} // namespace pdv::ui
