#include "auction_pages/wait_loop.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QList>
#include <QThread>

#include "foundations/globals.h"

namespace Gestion_Application {

namespace {
int Profondeur = 0;
QList<Veille_Fermeture*> Veilles;
struct Compter_Attente {
    Compter_Attente() { ++Profondeur; }
    ~Compter_Attente() { --Profondeur; }
};
}  // namespace

int Profondeur_Attente() { return Profondeur; }

bool Aucune_Attente() { return Profondeur == 0 && QThread::currentThread()->loopLevel() <= 1; }

void Annoncer_Fermeture() {
    Application_En_Fermeture = true;
    // A wait told to end may end another as it goes: each is looked up again before its turn.
    const QList<Veille_Fermeture*> veilles = Veilles;
    for (Veille_Fermeture* veille : veilles)
        if (Veilles.contains(veille)) veille->arreter_();
}

Veille_Fermeture::Veille_Fermeture(std::function<void()> arreter) : arreter_(std::move(arreter)) {
    Veilles.append(this);
    if (Application_En_Fermeture) arreter_();
}

Veille_Fermeture::~Veille_Fermeture() { Veilles.removeOne(this); }

bool Attendre_Avec_DoEvents(const std::function<bool()>& condition) {
    const Compter_Attente compteur;
    for (;;) {
        if (Application_En_Fermeture) return false;
        if (condition()) return true;
        // Sleeps until something happens; every change that can end the wait is an event.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

}  // namespace Gestion_Application
