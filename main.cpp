#include <QApplication>

#include "main_window/application_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pivex"));
    ui::Application::Instance().show();
    const int code = app.exec();
    ui::Application::Decharger();
    return code;
}
