#pragma once

#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

namespace pdv::ui {

// The store's logo when one is set (a file path or a "data:image/…;base64," text),
// otherwise the application's own mark, drawn in code.
class Logo : public QWidget {
    Q_OBJECT
public:
    explicit Logo(int side, QWidget *parent = nullptr);
    void setSource(const QString &source);
    QSize sizeHint() const override { return {m_side, m_side}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_side;
    QString m_source;
    QPixmap m_image;
};

} // namespace pdv::ui
