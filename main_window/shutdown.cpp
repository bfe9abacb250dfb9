#include "main_window/shutdown.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdlib>

#include "foundations/globals.h"

namespace ui {

namespace {
std::function<void(int)>& Terminateur() {
    static std::function<void(int)> terminer;
    return terminer;
}
}  // namespace

void Terminer_Programme(int code) {
    if (Terminateur()) {
        Terminateur()(code);
        return;
    }
    // Every wait loop stops at once, then the main loop returns to main().
    Application_En_Fermeture = true;
    if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(code);
    else std::exit(code);
}

void Definir_Terminer_Programme(std::function<void(int)> terminer) { Terminateur() = std::move(terminer); }

}  // namespace ui
