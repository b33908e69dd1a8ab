#pragma once

#include <QtGui/QIcon>
#include <QtGui/QImage>

class QPainter;
class QRectF;

namespace pdv::ui {

// The application's own mark (a blue rounded square reading "PDV"), drawn in code: the
// sidebar and access screen show it when the store has no logo, the window and the
// desktop menu use it as the icon.
void pintarMarca(QPainter &painter, const QRectF &box);
QImage imagemMarca(int lado);
QIcon iconeAplicacao();

} // namespace pdv::ui
