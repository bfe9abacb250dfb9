#include "main_window/shutdown.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QSystemTrayIcon>
#include <QThread>
#include <QTimer>
#include <cstdlib>

#include "auction_pages/socket.h"
#include "auction_pages/update.h"
#include "auction_pages/wait_loop.h"
#include "aux_windows/busy_window.h"
#include "aux_windows/close_notice.h"
#include "aux_windows/notification.h"
#include "aux_windows/settings_window.h"
#include "aux_windows/startup_window.h"
#include "aux_windows/systray.h"
#include "aux_windows/update_question.h"
#include "aux_windows/yes_no.h"
#include "foundations/globals.h"
#include "foundations/mutex.h"
#include "foundations/store/database.h"
#include "foundations/window_state.h"
#include "main_window/application_window.h"

namespace ui {

namespace {

bool Dechargements_En_Attente = false;

// No handler waits on the stack and no modal loop runs inside the main loop.
bool Pile_Libre() {
    return Gestion_Application::Profondeur_Attente() == 0 && QThread::currentThread()->loopLevel() <= 1;
}

void Decharger_Fenetres() {
    if (!Dechargements_En_Attente) return;
    Dechargements_En_Attente = false;
    Form_MAJ_Disponible::Decharger();
    Form_Message::Decharger();
    Confirmer_Fermer::Decharger();
    Message::Decharger();
    Progression::Decharger();
    Configuration::Decharger();
    Systray::Decharger();
    Application::Decharger();
    // The start-up window, when it is up, ends the program after its countdown.
    if (!Demarrage::Charge()) Terminer_Programme(0);
}

void Decharger_Quand_Pile_Libre() {
    if (!Dechargements_En_Attente) return;
    if (Pile_Libre()) {
        Decharger_Fenetres();
        return;
    }
    // The waits on the stack end at once; a modal box of another handler waits for its
    // user: look again a little later then.
    const int delai = QThread::currentThread()->loopLevel() > 1 ? 20 : 0;
    QTimer::singleShot(delai, [] { Decharger_Quand_Pile_Libre(); });
}

// Without a tray the close box only minimises the main window: when the user brings it
// back from the taskbar, it is shown again, with the busy window when one is loaded.
class Suivi_Restauration : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objet, QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange && !Application_En_Fermeture) {
            auto* fenetre = static_cast<QWidget*>(objet);
            if (fenetre->isVisible() && !fenetre->isMinimized()) {
                Fenetre_Principale_Affichee = true;
                if (::Progression::Progression_Affichee && !::Progression::Visible) ::Progression::Show();
            }
        }
        return false;
    }
};

}  // namespace

void Quitter_Application() {
    Application_En_Fermeture = true;
    Etat_Application::Timer_Gestion_Heure().stop();
    Etat_Application::Timer_Gestion_Connexion().stop();
    Etat_Application::Timer_Compteur_Milisecondes().stop();
    if (Application::Charge()) Application::Instance().Timer_Progression_Barre->stop();
    Etat_Application::Timer_Telechargement_MAJ().stop();
    Etat_Application::Winsock1().Close();
    Gestion_BDD::Fermer_Base_De_Donnees();

    // Nothing of the program shows any more; the windows go from the event loop.
    for (QWidget* w : {Form_MAJ_Disponible::Charge() ? static_cast<QWidget*>(&Form_MAJ_Disponible::Instance()) : nullptr,
                       Confirmer_Fermer::Charge() ? static_cast<QWidget*>(&Confirmer_Fermer::Instance()) : nullptr,
                       Application::Charge() ? static_cast<QWidget*>(&Application::Instance()) : nullptr})
        if (w) w->hide();
    if (Systray::Charge()) Systray::Instance().Icone->hide();
    if (Dechargements_En_Attente) return;
    Dechargements_En_Attente = true;
    QTimer::singleShot(0, [] { Decharger_Quand_Pile_Libre(); });
}

void Finir_Fermeture() { Decharger_Fenetres(); }

void Form_QueryUnload(QCloseEvent* event) {
    // The program closes its windows only when it quits (also when the session ends):
    // that close goes through; any other is the user's close box.
    if (Application_En_Fermeture) return;
    if (Option_Confirmer_Reduire) Confirmer_Fermer::Instance().show();
    event->ignore();
    Application& fenetre = Application::Instance();
    if (QSystemTrayIcon::isSystemTrayAvailable()) fenetre.hide();
    else fenetre.showMinimized();
    Fenetre_Principale_Affichee = false;
}

void Form_Unload() {
    Gestion_Mutex::Liberer_Mutex_Application();
    Fenetre_Principale_Dechargee = true;
}

void mPopConfiguration_Click() {
    // One settings window, brought to the front when it is already up.
    Configuration& c = Configuration::Instance();
    c.show();
    c.raise();
    c.activateWindow();
}

void mPopQuitter_Click() { Quitter_Application(); }

void Photo_Configuration_Click() { mPopConfiguration_Click(); }

void Photo_MAJ_Click() { Etat_Application::Demander_Dossier_MAJ(); }

void Brancher_Fermeture(Application& f) {
    if (f.property("pivex_fermeture_branchee").toBool()) return;
    f.setProperty("pivex_fermeture_branchee", true);
    QObject::connect(&f, &Application::Form_QueryUnload, &f, [](QCloseEvent* e) { Form_QueryUnload(e); });
    QObject::connect(&f, &Application::Form_Unload, &f, [] { Form_Unload(); });
    f.installEventFilter(new Suivi_Restauration(&f));
    // From the event loop, not from inside the menu, which the quit destroys.
    QObject::connect(f.mPopQuitter, &QAction::triggered, &f, [] { mPopQuitter_Click(); }, Qt::QueuedConnection);
    QObject::connect(f.mPopConfiguration, &QAction::triggered, &f, [] { mPopConfiguration_Click(); },
                     Qt::QueuedConnection);
    QObject::connect(f.Photo_Configuration, &QAbstractButton::clicked, &f, [] { Photo_Configuration_Click(); });
    QObject::connect(f.Photo_MAJ, &QAbstractButton::clicked, &f, [] { Photo_MAJ_Click(); });
}


}  // namespace ui
