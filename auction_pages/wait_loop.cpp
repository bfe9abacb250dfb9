#include "auction_pages/wait_loop.h"

#include <QCoreApplication>
#include <QEventLoop>

#include "foundations/globals.h"

namespace Gestion_Application {

bool Attendre_Avec_DoEvents(const std::function<bool()>& condition) {
    for (;;) {
        if (condition()) return true;
        if (Application_En_Fermeture) return false;
        // Sleeps until something happens; every change that can end the wait is an event.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

}  // namespace Gestion_Application
