#pragma once

#include <QtWidgets/QTableView>

class QLabel;

namespace pdv::ui {

// A list's table that can show one line of text across its body instead of rows:
// "Carregando…" while the list loads, "Nenhum cliente encontrado" when it is empty. The
// header stays visible; the rows scroll inside the table, one fixed height each, so a list
// of tens of thousands of rows draws only what is on screen.
class TabelaComAviso : public QTableView {
    Q_OBJECT
public:
    explicit TabelaComAviso(QWidget *parent = nullptr);

    // Empty text hides the notice; a hint goes on a second line ("Tente ajustar sua busca…").
    void setAviso(const QString &texto, const QString &dica = {});
    QString textoDoAviso() const;

    // The row of the model under any proxies for a row of this view, and the current row
    // (-1 for none).
    int linhaDeOrigem(const QModelIndex &index) const;
    int linhaAtual() const;
    QLabel *aviso() const { return m_aviso; }
    // Rows tall enough for a name with a muted line under it.
    void setLinhasDuplas();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_aviso = nullptr;
};

} // namespace pdv::ui
