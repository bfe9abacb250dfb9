#pragma once
#include <QMainWindow>

// The main window (form Application): a thin view over the core state.
class ApplicationWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit ApplicationWindow(QWidget* parent = nullptr);
};
