#pragma once

#include <QtWidgets/QWidget>

class QStackedLayout;

namespace pdv::ui {

class AppContext;
class Frame;

// Decides what fills the window: the access screen while nobody is signed in, otherwise
// the frame. Runs the start-up tasks once, when first shown.
class RootLayout : public QWidget {
    Q_OBJECT
public:
    explicit RootLayout(AppContext &ctx, QWidget *parent = nullptr);
    ~RootLayout() override;

    Frame *frame() const { return m_frame; }
    QWidget *telaAcesso() const { return m_acesso; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showForUser();

    AppContext &m_ctx;
    QStackedLayout *m_stack = nullptr;
    Frame *m_frame = nullptr;
    QWidget *m_acesso = nullptr;
    bool m_started = false;
};

} // namespace pdv::ui
