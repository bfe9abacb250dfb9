#include "main_window/shutdown.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QMenu>
#include <QWindow>
#include <QSocketNotifier>
#include <QSystemTrayIcon>
#include <QThread>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <sys/socket.h>
#include <unistd.h>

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

// A modal box (a message, the folder dialog, a question) waits for its user in a loop of
// its own: it is closed as by its cancel answer, and the handler that opened it goes on
// and ends.
void Fermer_Boites_Modales() {
    for (QWidget* fenetre : QApplication::topLevelWidgets())
        if (auto* boite = qobject_cast<QDialog*>(fenetre); boite && boite->isVisible()) boite->reject();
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
    if (Gestion_Application::Aucune_Attente()) {
        Decharger_Fenetres();
        return;
    }
    // The waits on the stack end at once; a modal box, open when the quit came or opened
    // since, is closed. Its handler has yet to leave: look again a little later then.
    const bool boucle_modale = QThread::currentThread()->loopLevel() > 1;
    if (boucle_modale) Fermer_Boites_Modales();
    const int delai = boucle_modale ? 20 : 0;
    QTimer::singleShot(delai, [] { Decharger_Quand_Pile_Libre(); });
}

// The two ends of the socket pair through which a caught signal reaches the event loop.
int Signaux_Lecture = -1;
int Signaux_Ecriture = -1;

// The signal handler: one byte written, nothing else (the only safe work in a handler).
// Full, the socket already holds a byte that wakes the loop.
void Noter_Signal(int) {
    const int erreur = errno;
    const char octet = 1;
    [[maybe_unused]] const ssize_t ecrit = ::write(Signaux_Ecriture, &octet, 1);
    errno = erreur;
}

// From the event loop, after one signal or more.
void Quitter_Sur_Signal() {
    char tampon[64];
    while (::read(Signaux_Lecture, tampon, sizeof tampon) > 0) {}
    // While the start-up runs, the program stops as by the start-up window's close picture:
    // at once, with no countdown.
    if (Demarrage::Charge()) {
        Demarrage::Instance().Photo_Fermer_Click();
        return;
    }
    if (Application_En_Fermeture) return;  // already quitting
    mPopQuitter_Click();
}

// The input that a download lets through, since it leads to a quit: the tray's icon and its
// menu, where "Quitter" is chosen, and the main window's close box where there is no tray.
// The icon is a window of the program's own where the tray embeds it (XEmbed); a tray that
// talks D-Bus shows the icon and the menu itself, and the choice made there reaches the
// program as no input at all. Open, the menu takes the pointer and the keyboard, whichever of
// the program's windows they come to (Qt's popup mode), but not a window's close.
bool Saisie_Pour_Quitter(QObject* fenetre, QEvent* e) {
    const auto fenetre_de = [fenetre](const QWidget* w) { return fenetre == w->windowHandle(); };
    QMenu* menu = Application::Charge() ? Application::Instance().mPopupSys : nullptr;
    if (menu && (fenetre_de(menu) || (e->type() != QEvent::Close && QApplication::activePopupWidget() == menu)))
        return true;
    if (Systray::Charge())
        for (const QWidget* w : QApplication::topLevelWidgets())
            if (fenetre_de(w) && w->inherits("QSystemTrayIconSys")) return true;
    return e->type() == QEvent::Close && Application::Charge() && fenetre_de(&Application::Instance()) &&
           !QSystemTrayIcon::isSystemTrayAvailable();
}

}  // namespace

bool Quitter_Sur_Signaux_De_Fin() {
    if (Signaux_Lecture >= 0) return true;
    int bouts[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, bouts) != 0) return false;
    Signaux_Lecture = bouts[0];
    Signaux_Ecriture = bouts[1];
    auto* veille = new QSocketNotifier(Signaux_Lecture, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(veille, &QSocketNotifier::activated, veille, [] { Quitter_Sur_Signal(); });
    struct sigaction action {};
    action.sa_handler = Noter_Signal;
    sigemptyset(&action.sa_mask);
    // The waits of the program read sockets: they go on after the handler.
    action.sa_flags = SA_RESTART;
    bool pris = true;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        // A signal ignored at start stays ignored: started by nohup, the program outlives
        // its terminal; started in the background by a shell without job control, Ctrl+C in
        // that terminal is not for it.
        struct sigaction avant {};
        if (::sigaction(signal, nullptr, &avant) == 0 && !(avant.sa_flags & SA_SIGINFO) && avant.sa_handler == SIG_IGN)
            continue;
        pris = ::sigaction(signal, &action, nullptr) == 0 && pris;
    }
    return pris;
}

void Quitter_Application() {
    // Every wait on the stack ends: the loops that pump events, the downloads.
    Gestion_Application::Annoncer_Fermeture();
    Etat_Application::Timer_Gestion_Heure().stop();
    Etat_Application::Timer_Gestion_Connexion().stop();
    if (Application::Charge()) Application::Instance().Timer_Progression_Barre->stop();
    Etat_Application::Timer_Telechargement_MAJ().stop();
    Etat_Application::Winsock1().Close();
    // What a refresh of all has written so far is kept (the start-up's group is not: it is
    // all or nothing).
    Gestion_BDD::Lots_Ecritures::Valider_Lot_En_Cours();
    Gestion_BDD::Fermer_Base_De_Donnees();

    // Nothing of the program shows any more; the windows go from the event loop.
    for (QWidget* w :
         {Form_MAJ_Disponible::Charge() ? static_cast<QWidget*>(&Form_MAJ_Disponible::Instance()) : nullptr,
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
    event->ignore();
    // Without a notification area there is no icon to quit from: the close box quits, as the
    // tray's "Quitter" does, and no notice points at an icon that is not there.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        Quitter_Application();
        return;
    }
    Application& fenetre = Application::Instance();
    fenetre.hide();
    // The busy window goes to the tray with the window it belongs to, as the tray icon sends
    // both there, and comes back with it in front: left alone on the screen, it would stand
    // under the main window once that one came back (openbox forgets whose window it is while
    // the main window is away).
    if (::Progression::Progression_Affichee) ::Progression::Hide();
    Fenetre_Principale_Affichee = false;
    // The notice comes once the main window has gone, not before: the main window has the
    // keyboard, and a window manager that sees it go after the notice came (xfwm4) takes the
    // keyboard back for a window of its own, from the notice it had just given it to, with a
    // time later than any the program knows, so that no request of the notice's gets it back.
    // Gone first, the main window leaves no such loss behind, and the notice is focused as
    // any new window.
    if (Option_Confirmer_Reduire) Confirmer_Fermer::Instance().show();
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
    Gestion_Application::Saisie_Pour_Quitter = Saisie_Pour_Quitter;
    if (f.property("pivex_fermeture_branchee").toBool()) return;
    f.setProperty("pivex_fermeture_branchee", true);
    QObject::connect(&f, &Application::Form_QueryUnload, &f, [](QCloseEvent* e) { Form_QueryUnload(e); });
    QObject::connect(&f, &Application::Form_Unload, &f, [] { Form_Unload(); });
    // From the event loop, not from inside the menu, which the quit destroys.
    QObject::connect(
        f.mPopQuitter, &QAction::triggered, &f, [] { mPopQuitter_Click(); }, Qt::QueuedConnection);
    QObject::connect(
        f.mPopConfiguration, &QAction::triggered, &f, [] { mPopConfiguration_Click(); }, Qt::QueuedConnection);
    QObject::connect(f.Photo_Configuration, &QAbstractButton::clicked, &f, [] { Photo_Configuration_Click(); });
    QObject::connect(f.Photo_MAJ, &QAbstractButton::clicked, &f, [] { Photo_MAJ_Click(); });
}

}  // namespace ui
