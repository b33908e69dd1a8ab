#pragma once

#include <QtWidgets/QMainWindow>

namespace pdv::ui {

// The application's one window: "PDV - lumivend", 1280 × 800, at least 1024 × 700.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
};

} // namespace pdv::ui
