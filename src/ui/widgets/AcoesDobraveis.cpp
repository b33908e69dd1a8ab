/*
 * Lets a table's actions column shrink to a single menu button. acompanharColunaAcoes attaches a
 * ColunaAcoes object, which picks the full or the folded width whenever the table's viewport is
 * resized. The label and its measured width come from the two functions the delegate also uses, so
 * the column and the painted button agree. mostrarMenuAcoes opens the menu and reports the chosen
 * action by its index.
 */
#include "ui/widgets/AcoesDobraveis.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTableView>

namespace pdv::ui {

namespace {

// Follows the table's width and sets the actions column for it.
class ColunaAcoes : public QObject {
public:
    ColunaAcoes(QTableView *tabela, int coluna, int completa, int minimoNome)
        : QObject(tabela), m_tabela(tabela), m_coluna(coluna), m_completa(completa), m_minimoNome(minimoNome)
    {
        tabela->viewport()->installEventFilter(this);
        // Fits the column right away instead of waiting for the first resize.
        ajustar();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_tabela->viewport() && event->type() == QEvent::Resize)
            ajustar();
        // The event is only observed; returning false lets the table handle it as usual.
        return false;
    }

private:
    void ajustar()
    {
        const QHeaderView *cabecalho = m_tabela->horizontalHeader();
        int outras = 0;
        for (int c = 0; c < cabecalho->count(); ++c) {
            // Stretching columns are left out because their width is whatever the others leave
            // over; minimoNome stands in for them below.
            if (c != m_coluna && !cabecalho->isSectionHidden(c) &&
                cabecalho->sectionResizeMode(c) != QHeaderView::Stretch)
                outras += cabecalho->sectionSize(c);
        }
        // With a viewport of 800, other columns of 300, completa 360 and minimoNome 120, 140
        // pixels remain and the column stays full. At 760 only 100 remain and it folds.
        const bool cabe = m_tabela->viewport()->width() - outras - m_completa >= m_minimoNome;
        const int largura = cabe ? m_completa : larguraAcoesDobradas(m_tabela->fontMetrics()) + 12;
        if (cabecalho->sectionSize(m_coluna) != largura)
            m_tabela->setColumnWidth(m_coluna, largura);
    }

    QTableView *m_tabela;
    int m_coluna;
    int m_completa;
    int m_minimoNome;
};

} // namespace

QString rotuloAcoesDobradas()
{
    return QStringLiteral("Ações ▾");
}

int larguraAcoesDobradas(const QFontMetrics &fm)
{
    return fm.horizontalAdvance(rotuloAcoesDobradas()) + 24;
}

void mostrarMenuAcoes(QWidget *vista, const QRect &botao, const QStringList &rotulos, const QList<int> &inativas,
                      const std::function<void(int)> &escolhido)
{
    auto *menu = new QMenu(vista);
    menu->setObjectName(QStringLiteral("menuAcoesLinha"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (int i = 0; i < rotulos.size(); ++i) {
        QAction *acao = menu->addAction(rotulos.at(i));
        // An inactive action is listed but disabled, so each index still matches its place in
        // `rotulos`.
        acao->setEnabled(!inativas.contains(i));
        // `escolhido` is copied into the connection because popup returns at once, and the choice
        // comes after this function has ended.
        QObject::connect(acao, &QAction::triggered, menu, [escolhido, i] { escolhido(i); });
    }
    menu->popup(vista->mapToGlobal(botao.bottomLeft()));
}

void acompanharColunaAcoes(QTableView *tabela, int coluna, int completa, int minimoNome)
{
    // Not a leak: the object makes the table its parent and is deleted with it.
    new ColunaAcoes(tabela, coluna, completa, minimoNome);
}

} // namespace pdv::ui
