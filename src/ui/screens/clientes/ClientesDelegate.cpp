#include "ui/screens/clientes/ClientesDelegate.h"

#include "ui/screens/clientes/ClientesModel.h"

#include <QtGui/QHelpEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolTip>

namespace pdv::ui {

namespace {

QString rotulo(ClientesDelegate::Botao botao)
{
    return botao == ClientesDelegate::Editar ? QStringLiteral("Editar") : QStringLiteral("Excluir");
}

QString dica(ClientesDelegate::Botao botao)
{
    return botao == ClientesDelegate::Editar ? QStringLiteral("Editar cliente") : QStringLiteral("Excluir cliente");
}

} // namespace

QRect ClientesDelegate::retanguloBotao(const QRect &celula, Botao botao, const QFontMetrics &fm)
{
    const int altura = fm.height() + 8;
    const int largura = qMax(fm.horizontalAdvance(rotulo(Editar)), fm.horizontalAdvance(rotulo(Excluir))) + 20;
    const int topo = celula.top() + (celula.height() - altura) / 2;
    const int esquerda = celula.left() + 6 + (botao == Excluir ? largura + 6 : 0);
    return {esquerda, topo, largura, altura};
}

void ClientesDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();

    if (index.column() == ClientesModel::Acoes) {
        opt.text.clear();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        for (Botao botao : {Editar, Excluir}) {
            QStyleOptionButton b;
            b.rect = retanguloBotao(option.rect, botao, option.fontMetrics);
            b.text = rotulo(botao);
            b.state = QStyle::State_Enabled | QStyle::State_Raised;
            b.palette = option.palette;
            if (botao == Excluir)
                b.palette.setColor(QPalette::ButtonText, QColor(0xdc, 0x26, 0x26));
            style->drawControl(QStyle::CE_PushButton, &b, painter, widget);
        }
        return;
    }

    const QString segunda = index.data(ClientesModel::SegundaLinhaRole).toString();
    const bool premio = index.data(ClientesModel::PremioRole).toBool();
    const bool duasLinhas = index.column() == ClientesModel::Nome || index.column() == ClientesModel::Contato;
    if (!duasLinhas && !premio) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QString primeira = opt.text;
    opt.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    const QRect area = option.rect.adjusted(6, 0, -6, 0);
    const QFontMetrics &fm = option.fontMetrics;
    const bool selecionada = option.state & QStyle::State_Selected;
    const QColor texto = option.palette.color(selecionada ? QPalette::HighlightedText : QPalette::Text);
    painter->save();
    if (premio) {
        const int largura = fm.horizontalAdvance(primeira) + 16;
        const QRect badge(area.left(), area.top() + (area.height() - fm.height() - 4) / 2, largura, fm.height() + 4);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(0x16, 0xa3, 0x4a));
        painter->drawRoundedRect(badge, 8, 8);
        painter->setPen(Qt::white);
        painter->drawText(badge, Qt::AlignCenter, primeira);
    } else if (segunda.isEmpty()) {
        // A contact without e-mail: one line, in the same place as the first of two.
        painter->setPen(texto);
        painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                          fm.elidedText(primeira, Qt::ElideRight, area.width()));
    } else {
        const int meio = area.top() + area.height() / 2;
        const QRect cima(area.left(), meio - fm.height() - 1, area.width(), fm.height());
        const QRect baixo(area.left(), meio + 1, area.width(), fm.height());
        painter->setPen(texto);
        painter->drawText(cima, Qt::AlignLeft | Qt::AlignVCenter,
                          fm.elidedText(primeira, Qt::ElideRight, area.width()));
        QColor apagada = texto;
        apagada.setAlphaF(0.6f);
        painter->setPen(apagada);
        // A note of several lines shows its first one.
        const QString linha = segunda.section(u'\n', 0, 0);
        painter->drawText(baixo, Qt::AlignLeft | Qt::AlignVCenter, fm.elidedText(linha, Qt::ElideRight, area.width()));
    }
    painter->restore();
}

QSize ClientesDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize tamanho = QStyledItemDelegate::sizeHint(option, index);
    if (index.column() == ClientesModel::Acoes)
        tamanho.setWidth(retanguloBotao(QRect(0, 0, 0, 0), Excluir, option.fontMetrics).right() + 8);
    return tamanho;
}

bool ClientesDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                   const QModelIndex &index)
{
    if (index.column() == ClientesModel::Acoes && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            const QPoint ponto = mouse->position().toPoint();
            if (retanguloBotao(option.rect, Editar, option.fontMetrics).contains(ponto)) {
                emit editarPedido(index.row());
                return true;
            }
            if (retanguloBotao(option.rect, Excluir, option.fontMetrics).contains(ponto)) {
                emit excluirPedido(index.row());
                return true;
            }
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

bool ClientesDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                 const QModelIndex &index)
{
    if (event->type() == QEvent::ToolTip && index.column() == ClientesModel::Acoes) {
        for (Botao botao : {Editar, Excluir}) {
            if (retanguloBotao(option.rect, botao, option.fontMetrics).contains(event->pos())) {
                QToolTip::showText(event->globalPos(), dica(botao), view);
                return true;
            }
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

} // namespace pdv::ui
