#include "aux_windows/main_window_link.h"

#include <QCoreApplication>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <cstdlib>

#include "foundations/globals.h"

namespace ui {

namespace {

QWidget* Fenetre = nullptr;

std::function<void(int)>& Terminateur() {
    static std::function<void(int)> terminer;
    return terminer;
}

}  // namespace

QWidget* Fenetre_Principale() { return Fenetre; }

void Definir_Fenetre_Principale(QWidget* fenetre) { Fenetre = fenetre; }

void Rattacher_A_Fenetre_Principale(QWidget& fenetre) {
    QWindow* principale = Fenetre && Fenetre != &fenetre ? Fenetre->windowHandle() : nullptr;
    if (!principale) return;
    fenetre.winId();  // its native window, which carries the link
    // Without it, Qt ties a tool window or a dialog to a hidden window of its own, which
    // window managers do not keep it above.
    if (QWindow* w = fenetre.windowHandle(); w && w->transientParent() != principale) w->setTransientParent(principale);
}

namespace Crochets_Fenetre_Principale {
std::function<QWidget&()> Charger;
std::function<QMenu*()> Menu_Systray;
std::function<void(const QString&)> Ecrire_Temps_Avant_Rafraichir;
}  // namespace Crochets_Fenetre_Principale

void Terminer_Programme(int code) {
    if (Terminateur()) {
        Terminateur()(code);
        return;
    }
    // Every wait loop stops at once, then the main loop returns to main().
    Application_En_Fermeture = true;
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(code);
    else
        std::exit(code);
}

void Definir_Terminer_Programme(std::function<void(int)> terminer) { Terminateur() = std::move(terminer); }

}  // namespace ui
