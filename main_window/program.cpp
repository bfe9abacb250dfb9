#include "main_window/program.h"

#include <QApplication>
#include <QTimer>

#include "main_window/appearance.h"
#include "main_window/shutdown.h"
#include "main_window/startup.h"

namespace ui {

int Executer_Programme(QApplication& application) {
    QApplication::setApplicationName(QStringLiteral("Pivex"));
    // Qt's own texts in French, the windows' font and colours, before any window.
    Preparer_Apparence(application);
    // The main window hides to the tray: the program ends through its quitting procedure.
    QApplication::setQuitOnLastWindowClosed(false);
    // The start-up runs inside the event loop, so that its waits and the start-up window's
    // countdown are served and the program can end from any of its steps.
    QTimer::singleShot(0, [] { Form_Load(); });
    // The session ends (log-off, shutdown): the program quits rather than refusing it.
    QObject::connect(&application, &QGuiApplication::commitDataRequest, [] { Quitter_Application(); });
    // So does the end of the session's processes (SIGTERM), the loss of the terminal (SIGHUP)
    // and Ctrl+C in that terminal (SIGINT).
    Quitter_Sur_Signaux_De_Fin();
    const int code = QApplication::exec();
    Finir_Fermeture();
    return code;
}

}  // namespace ui
