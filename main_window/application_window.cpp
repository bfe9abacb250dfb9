#include "main_window/application_window.h"

ApplicationWindow::ApplicationWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Pivex"));
    resize(800, 600);
}
