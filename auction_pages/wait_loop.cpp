#include "auction_pages/wait_loop.h"

#include <QCoreApplication>
#include <QEventLoop>

#include "foundations/globals.h"

namespace Gestion_Application {

namespace {
int Profondeur = 0;
struct Compter_Attente {
    Compter_Attente() { ++Profondeur; }
    ~Compter_Attente() { --Profondeur; }
};
}  // namespace

int Profondeur_Attente() { return Profondeur; }

bool Attendre_Avec_DoEvents(const std::function<bool()>& condition) {
    const Compter_Attente compteur;
    for (;;) {
        if (condition()) return true;
        if (Application_En_Fermeture) return false;
        // Sleeps until something happens; every change that can end the wait is an event.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

}  // namespace Gestion_Application
