/*
 * Keeps one decoded picture and paints it scaled and centred in a fixed square, or the
 * application's mark when there is none.
 */
#include "ui/widgets/Logo.h"

#include "ui/widgets/MarcaAplicacao.h"

#include <QtGui/QPainter>

namespace pdv::ui {

Logo::Logo(int side, QWidget *parent) : QWidget(parent), m_side(side)
{
    setFixedSize(side, side);
    setAccessibleName(QStringLiteral("Logotipo"));
}

void Logo::setSource(const QString &source)
{
    if (source == m_source)
        return;
    m_source = source;
    // Emptied first, so a source that fails to load, or data text with no comma, falls back to the
    // mark instead of showing the previous picture.
    m_image = QPixmap();
    static const QString dataPrefix = QStringLiteral("data:image/");
    if (source.startsWith(dataPrefix)) {
        const qsizetype comma = source.indexOf(u',');
        if (comma > 0)
            m_image.loadFromData(QByteArray::fromBase64(source.mid(comma + 1).toLatin1()));
    } else if (!source.isEmpty()) {
        m_image.load(source);
    }
    update();
}

void Logo::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!m_image.isNull()) {
        const QPixmap scaled = m_image.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // A 200x100 picture in a 40 px square scales to 40x20 and is drawn at (0, 10).
        painter.drawPixmap((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
        return;
    }
    pintarMarca(painter, QRectF(rect()).adjusted(1, 1, -1, -1));
}

} // namespace pdv::ui
