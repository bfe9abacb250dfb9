#include <QApplication>

#include "main_window/application_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pivex"));
    ApplicationWindow fenetre;
    fenetre.show();
    return app.exec();
}
