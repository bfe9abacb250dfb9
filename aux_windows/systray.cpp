/*
 * Owns the program's tray icon through a hidden window held once in instance_. Construction runs
 * Form_Load, which first checks once that no other copy runs, and on a duplicate shows a critical
 * box and ends the program. Otherwise it sets up the icon, its tooltip, the main window's tray
 * menu and the activation hookup. Activations are turned into the Windows mouse-message numbers
 * that Form_MouseMove acts on, showing or hiding the main window and the busy window with it.
 * Destruction releases the application mutex and takes the icon away. The critical box goes
 * through a replaceable function.
 */
#include "aux_windows/systray.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMessageBox>
#include <QStyleHints>

#include "foundations/globals.h"
#include "foundations/mutex.h"
#include "foundations/texts.h"
#include "foundations/window_state.h"
#include "aux_windows/main_window_link.h"
#include "aux_windows/single_window.h"
#include "resources/image_lists.h"

namespace ui {

namespace {

Fenetre_Unique<Systray> instance_;

std::function<void(const QString&)>& Boite_Critique() {
    // A function-local static is built on first use, so it does not depend on the order in which
    // globals are initialised.
    static std::function<void(const QString&)> boite;
    return boite;
}

}  // namespace

void Definir_Boite_Critique(std::function<void(const QString&)> boite) { Boite_Critique() = std::move(boite); }

void Afficher_Boite_Critique(const QString& texte) {
    if (Boite_Critique()) {
        Boite_Critique()(texte);
        return;
    }
    QMessageBox::critical(nullptr, QStringLiteral("Pivex"), texte, QMessageBox::Ok);
}

Systray& Systray::Instance() {
    // The window is created on first use.
    return instance_.Obtenir([] { return new Systray(); });
}

bool Systray::Charge() { return instance_.Charge(); }

// Deleting a null pointer does nothing, and the destructor takes the window out of the holder.
void Systray::Decharger() { delete instance_.Pointeur(); }

QString Systray::Texte_Infobulle() {
    return Gestion_Langues::Get_Texte_General(1, Ligne_General::Systray_Clic_Gauche) + QLatin1Char('\n') +
           Gestion_Langues::Get_Texte_General(1, Ligne_General::Systray_Double_Clic);
}

Systray::Systray() : QWidget(nullptr) {
    instance_.Enregistrer(this);
    setObjectName(QStringLiteral("Systray"));
    setWindowTitle(QStringLiteral("Pivex"));
    Icone = new QSystemTrayIcon(this);
    Form_Load();
}

void Systray::Form_Load() {
    // Fallback check, when the main window's has not run.
    if (!Instance_Verifiee) {
        // The shared flag is set first, so the check runs once between this window and the main
        // window. On a duplicate the program ends before any icon is shown.
        Instance_Verifiee = true;
        if (Gestion_Mutex::Verifier_Instance_Unique() == Gestion_Mutex::Resultat_Instance::Deja_Lancee) {
            Afficher_Boite_Critique(QStringLiteral("1 : ") +
                                    Gestion_Langues::Get_Texte_General(1, Ligne_General::Deja_En_Cours_D_Execution));
            Terminer_Programme(0);
            return;
        }
    }
    Icone->setIcon(Icone_Systray());
    Icone->setToolTip(Texte_Infobulle());
    // The menu is attached only when the main window has provided its hook.
    if (QMenu* menu = Crochets_Fenetre_Principale::Menu_Systray ? Crochets_Fenetre_Principale::Menu_Systray() : nullptr)
        Icone->setContextMenu(menu);
    connect(Icone, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason r) { Sur_Activation(r); });
    Icone->show();
}

Systray::~Systray() {
    // Form_Unload: the guard released once, then the icon goes.
    Gestion_Mutex::Liberer_Mutex_Application();
    Icone->hide();
    Icone->setContextMenu(nullptr);
    instance_.Oublier(this);
}

void Systray::Sur_Activation(QSystemTrayIcon::ActivationReason raison) {
    if (Application_En_Fermeture) return;  // the program is ending: its windows stay hidden
    switch (raison) {
    case QSystemTrayIcon::Trigger:
        // Each click is timed, so that a double-click soon after it can be recognised as the same
        // gesture.
        dernier_clic_.start();
        Form_MouseMove(Messages_Systray::Double_Clic_Gauche);
        break;
    case QSystemTrayIcon::DoubleClick:
        // A tray that sends the double-click has sent a click just before: the window was
        // toggled then already.
        if (dernier_clic_.isValid() &&
            dernier_clic_.elapsed() <= QApplication::styleHints()->mouseDoubleClickInterval())
            break;
        Form_MouseMove(Messages_Systray::Double_Clic_Gauche);
        break;
    default:
        // The context menu is shown by the tray itself.
        break;
    }
}

void Systray::Form_MouseMove(int message) {
    switch (message) {
    case Messages_Systray::Bouton_Gauche_Relache:
        break;
    case Messages_Systray::Double_Clic_Gauche: {
        // Without the main window's loader, nothing happens. Charger loads the main window if
        // needed, and Fenetre_Principale_Affichee records which way it was last toggled.
        if (!Crochets_Fenetre_Principale::Charger) break;
        QWidget& fenetre = Crochets_Fenetre_Principale::Charger();
        if (!Fenetre_Principale_Affichee) {
            fenetre.showNormal();
            fenetre.raise();
            fenetre.activateWindow();
            // The busy window follows the main window only while it is marked as shown.
            if (::Progression::Progression_Affichee) ::Progression::Show();
            Fenetre_Principale_Affichee = true;
        } else {
            fenetre.hide();
            Fenetre_Principale_Affichee = false;
            if (::Progression::Progression_Affichee) ::Progression::Hide();
        }
        break;
    }
    case Messages_Systray::Bouton_Droit_Relache:
        if (QMenu* menu =
                Crochets_Fenetre_Principale::Menu_Systray ? Crochets_Fenetre_Principale::Menu_Systray() : nullptr)
            menu->popup(QCursor::pos());
        break;
    default:
        break;
    }
}

}  // namespace ui
