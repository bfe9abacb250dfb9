/*
 * Runs the whole start-up of the main window in one pass: single instance, then database,
 * settings, controls, Internet probe, update check, eBay clock, both lists and an optional
 * refresh, then the hand-over to the main window. Each step writes a line in the start-up log, and
 * a failing step calls Arreter. Network steps wait with the event loop running, so a quit can
 * start during them. After each such wait the code checks Application_En_Fermeture and returns
 * without writing more, since Quitter_Application has already closed the store and hidden the
 * windows.
 */
#include "main_window/startup.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "auction_pages/ebay_time.h"
#include "auction_pages/http_client.h"
#include "auction_pages/update.h"
#include "aux_windows/startup_window.h"
#include "aux_windows/systray.h"
#include "aux_windows/update_question.h"
#include "aux_windows/window_placement.h"
#include "foundations/clock.h"
#include "foundations/diagnostics.h"
#include "foundations/globals.h"
#include "foundations/mutex.h"
#include "foundations/store/auction_lists.h"
#include "foundations/store/database.h"
#include "foundations/store/grids.h"
#include "foundations/store/profile.h"
#include "foundations/texts.h"
#include "foundations/window_state.h"
#include "main_window/adding.h"
#include "main_window/application_window.h"
#include "main_window/bid_orders.h"
#include "main_window/button_hover.h"
#include "main_window/clock_tick.h"
#include "main_window/comments.h"
#include "main_window/deleting.h"
#include "main_window/details.h"
#include "main_window/filters.h"
#include "main_window/folder_choice.h"
#include "main_window/refresh.h"
#include "main_window/shutdown.h"
#include "main_window/warnings.h"
#include "resources/image_lists.h"

// Set only by the probe in Form_Load; it stays false when the start-up ends before the probe.
bool Connexion_Internet_OK = false;

namespace ui {

namespace {

using Gestion_Langues::Texte_General;
// Shorthand for the auction texts of the start-up log; every call passes group 1.
QString Enchere(int ligne) { return Gestion_Langues::Get_Texte_Enchere(1, ligne); }

// The start-up log.
void Ecrire(const QString& texte) { ::Demarrage::Afficher_Message(texte); }
// Leaves the line open, so that the OK text that follows ends the same line.
void Ecrire_Sur_La_Ligne(const QString& texte) { ::Demarrage::Afficher_Message_Sans_CRLF(texte); }
// Ends an open line before a failure text, so that the failure stands on a line of its own.
void Passer_La_Ligne() { ::Demarrage::Afficher_CRLF(); }

// A failed step: its text is in the log; the start-up window counts down and ends the
// program, every other window goes.
void Arreter() {
    // The start-up window goes first into its countdown. Quitter_Application then finds it loaded
    // and does not end the process itself; the countdown does.
    if (Demarrage::Charge()) Demarrage::Instance().Quitter_Application();
    Quitter_Application();
}

// The eBay clock as it stands in a never-synchronised settings row.
Date Heure_Jamais_Synchronisee() { return Dates::De(1900, 1, 1, 1, 1, 1); }

}  // namespace

// The braces end the batch before the list is reloaded below.
bool Rafraichir_Encheres_Au_Demarrage() {
    bool enregistre = false;
    {
        // One commit for all: each auction then costs its page, not also a wait for the disk.
        Gestion_BDD::Lot_Ecritures lot(QStringLiteral("Debug4.err"));
        Raffraichir_Tous_Les_Encheres(true);
        enregistre = lot.Terminer();
    }
    // During a quit nothing is reloaded, because Quitter_Application has closed the store by then.
    if (enregistre || Application_En_Fermeture) return enregistre;
    // Nothing of the refresh is stored: the list shows what the store holds, which the
    // next start refreshes again.
    qint16 ligne = 0;
    // The row number is an out-parameter whose value is not used here.
    Gestion_BDD::Charger_Encheres_En_Cours(QString(), ligne);
    Gestion_Application::Signaler_Refus_Enregistrement(Gestion_Langues::Ligne_Rafraichissement_Non_Enregistre);
    return false;
}

// Example: the stored eBay time is 10:00:00, stored at computer time 10:00:05, and the computer
// now reads 10:02:05. That is 120 seconds apart, so the clock reads 10:02:00, and
// Heure_Ebay_Synchro keeps 10:00:00.
void Heure_Ebay_De_Secours() {
    if (Heure_Ebay_Courante == Heure_Jamais_Synchronisee()) {
        Heure_Ebay_Courante = Dates::Maintenant();
        Heure_Ebay_Synchro = Heure_Ebay_Courante;
        Heure_Systeme_Synchro = Heure_Ebay_Courante;
    } else {
        Heure_Ebay_Synchro = Heure_Ebay_Courante;
        Heure_Ebay_Courante = Dates::Ajouter_Secondes(
            Heure_Ebay_Courante, Dates::Secondes_Entre(Heure_Systeme_Synchro, Dates::Maintenant()));
    }
}

// Called once by Form_Load, after the single-instance check and before the database opens, so
// every handler and hook is in place before any step can fire it.
void Brancher_Fenetre_Principale(Application& f) {
    Etat_Application::Brancher_Client_HTTP();
    Brancher_Fenetres_Attente();
    Brancher_Fermeture(f);
    Brancher_Horloge(f);
    Brancher_Ajout(f);
    Brancher_Suppression(f);
    Brancher_Filtres(f);
    Brancher_Ordres_Enchere(f);
    Brancher_Avertissements(f);
    Brancher_Commentaires(f);
    // Lets code outside this window run the same quit as the tray's "Quitter".
    Quitter_Application_Principale = [] { Quitter_Application(); };

    Brancher_Details(f);
    Etat_Application::Grille_1_Click = [] { Grille_1_Click(); };

    Etat_Application::Desactiver_Photo_Ajouter = [] { Desactiver_Photo_Ajouter(); };
    // A window hidden to the tray stays hidden; only a visible one is brought to the front.
    Etat_Application::Apres_Reactivation = [] {
        if (!Application::Charge()) return;
        Application& fenetre = Application::Instance();
        if (fenetre.isVisible()) {
            fenetre.raise();
            fenetre.activateWindow();
        }
    };
    // The folder dialog's "title" is the instructions the user reads inside it.
    Etat_Application::Selecteur_Dossier = [](const QString& consignes) {
        // The parent is the window active when the dialog opens, not when the hook is set.
        return Choisir_Dossier_Dialogue(consignes, QApplication::activeWindow());
    };
}

void Form_Load() {
    // Quit before the event loop first ran (an end signal): nothing starts.
    if (Application_En_Fermeture) return;
    Fenetre_Principale_Dechargee = false;
    Instance_Verifiee = false;

    // Single instance.
    Instance_Verifiee = true;
    // On a second instance, no start-up window exists yet, so Quitter_Application ends the process
    // itself.
    if (Gestion_Mutex::Verifier_Instance_Unique() == Gestion_Mutex::Resultat_Instance::Deja_Lancee) {
        Afficher_Boite_Critique(Texte_General(Ligne_General::Deja_En_Cours_D_Execution));
        Quitter_Application();
        return;
    }

    Application& f = Application::Instance();
    Brancher_Fenetre_Principale(f);

    Fenetre_Principale_Affichee = true;
    // The start-up window must exist before the first log line is written.
    Demarrage::Instance();

    // Database and settings.
    Ecrire_Sur_La_Ligne(Texte_General(Ligne_General::Connexion_Base));
    if (!Gestion_BDD::Ouvrir_Base_De_Donnees()) {
        Passer_La_Ligne();
        Ecrire(Texte_General(Ligne_General::Connexion_Base_Impossible));
        Arreter();
        return;
    }
    Ecrire(Texte_General(Ligne_General::Bouton_OK));

    Ecrire_Sur_La_Ligne(Texte_General(Ligne_General::Chargement_Configuration));
    if (!Gestion_BDD::Charger_Configuration()) {
        Passer_La_Ligne();
        Ecrire(Texte_General(Ligne_General::Chargement_Configuration_Impossible));
        Arreter();
        return;
    }
    Ecrire(Texte_General(Ligne_General::Bouton_OK));

    // The window's controls.
    f.setWindowTitle(QStringLiteral("Pivex ") + Version_Application);
    f.Label_Version_Application->setText(Texte_General(Ligne_General::Prefixe_Version) + QStringLiteral(" ") +
                                         Version_Application);

    Desactiver_Photo_Ajouter();
    // The value -1 holds while the lists load. The hand-over sets it to 0 so that Grille_1_Click
    // redraws the panels.
    Ligne_Selectionnee = -1;
    f.Label_Progression_1->setText(QString());
    f.Label_Progression_2->setText(QString());

    Gestion_Grilles::Initialisation_Grille_1();
    Gestion_Grilles::Initialisation_Grille_2();
    Initialisation_Combo_Nombre_Secondes();
    Initialisation_Combo_Type_Affichage_Enchere();
    Initialisation_Combo_Date_Affichage_Enchere();
    Initialisation_Combo_Heures();
    Initialisation_Combo_Minutes();

    f.Onglets_Actions->Tab(0);
    Gras(f.Label_Avertir, true);
    Gras(f.Label_Encherir, false);
    f.Onglets_Appli->Tab(0);
    Gras(f.Label_Encheres_En_Cours, true);
    Gras(f.Label_Encheres_Terminees, false);
    // The counts start at (0); loading the lists sets the real ones.
    Etat_Application::Label_Encheres_En_Cours =
        Texte_General(Ligne_General::Annonces_En_Cours) + QStringLiteral(" (0)");
    Etat_Application::Label_Encheres_Terminees =
        Texte_General(Ligne_General::Annonces_Terminees) + QStringLiteral(" (0)");
    Etat_Application::Signaler_Changement();

    f.Appliquer_Couleurs();

    Gestion_BDD::Desactiver_Declenchements_Encheres();

    // Internet.
    Ecrire_Sur_La_Ligne(Texte_General(Ligne_General::Verification_Connexion_Internet));
    // Pumps events while it waits, so the start-up window's close picture can start the quit here.
    Connexion_Internet_OK = Etat_Application::Tester_Connexion_Internet();
    // Each wait ends at once when the program quits (the start-up window's close picture):
    // the start-up is over then, nothing more is written or loaded.
    if (Application_En_Fermeture) return;
    // No failure text after a quit, because the return above has already left.
    if (!Connexion_Internet_OK) {
        Passer_La_Ligne();
        Ecrire(Texte_General(Ligne_General::Connexion_Impossible_Pare_Feu));
        Arreter();
        return;
    }
    Ecrire(Texte_General(Ligne_General::Bouton_OK));

    // Profile and update.
    Gestion_BDD::Charger_Infos_Utilisateur();
    Ecrire(Texte_General(Ligne_General::Verification_Mises_A_Jour));
    Etat_Application::Verifier_MAJ_Application();
    if (Application_En_Fermeture) return;
    // A stop asked during the update check ends the start-up through the normal quit.
    if (Arret_Demarrage_Demande) {
        Quitter_Application();
        return;
    }
    if (MAJ_Disponible) {
        Ecrire(Texte_General(Ligne_General::Nouvelle_Mise_A_Jour));
        f.Photo_MAJ->setToolTip(Texte_General(Ligne_General::Mise_A_Jour_A_Telecharger));
        f.Photo_MAJ->Montrer_Image(ui::Images_Liste2::Mise_A_Jour);
    }

    // eBay clock.
    Ecrire_Sur_La_Ligne(Enchere(Ligne_Enchere::Recuperation_Heure_Ebay));
    if (Etat_Application::Recuperer_Heure_Ebay()) {
        Ecrire(Texte_General(Ligne_General::Bouton_OK));
    } else {
        // A fetch broken by the quit is not a failure: nothing is written and the fallback clock
        // is not set.
        if (Application_En_Fermeture) return;
        Passer_La_Ligne();
        Ecrire(Enchere(Ligne_Enchere::Heure_Ebay_Impossible));
        Heure_Ebay_De_Secours();
    }

    // The two lists.
    qint16 ligne = 0;
    if (!Gestion_BDD::Charger_Encheres_En_Cours(QString(), ligne)) {
        Ecrire(Texte_General(Ligne_General::Chargement_En_Cours_Impossible));
        Arreter();
        return;
    }
    // A period of -1 means the refresh is off. With an empty list the countdown field is left as
    // it is.
    if (Periode_Rafraichissement == -1)
        f.T_Temps_Avant_Rafraichir->setText(Texte_General(Ligne_General::Desactive));
    else if (!Gestion_Grilles::Verifier_Grille_1_Vide())
        f.T_Temps_Avant_Rafraichir->setText(
            Gestion_Date_Heure::Formater_Temps_Restant(Secondes_Avant_Rafraichissement));

    if (!Gestion_BDD::Charger_Encheres_Terminees(Gestion_BDD::Type_Terminees::Toutes,
                                                 Gestion_BDD::Periode_Terminees::Toutes)) {
        Ecrire(Texte_General(Ligne_General::Chargement_Terminees_Impossible));
        Arreter();
        return;
    }

    if (Arret_Demarrage_Demande) {
        Quitter_Application();
        return;
    }
    bool rafraichissement_perdu = false;
    // Only a non-empty list is refreshed, and only when the option asks for it.
    if (!Gestion_Grilles::Verifier_Grille_1_Vide() && Option_Rafraichir_Au_Demarrage) {
        rafraichissement_perdu = !Rafraichir_Encheres_Au_Demarrage();
        // Returns when the quit came from elsewhere. A stop asked during the refresh falls through
        // to the check below, which runs the quit itself.
        if (Application_En_Fermeture && !Arret_Demarrage_Demande) return;  // its waits end when quitting
    }
    if (Arret_Demarrage_Demande) {
        Quitter_Application();
        return;
    }

    // Hand-over.
    Effacer_Informations_Enchere();
    // The start-up window goes before the tray icon is created and the main window is shown.
    Demarrage::Decharger();
    Systray::Instance();
    f.Appliquer_Couleurs();
    f.show();
    f.Ajuster_Et_Centrer();
    // The one-second clock starts only once the window is up and the lists are loaded.
    Etat_Application::Timer_Gestion_Heure().start();
    // Resetting the row to 0 and then calling Grille_1_Click makes the panels redraw for the
    // current row.
    Ligne_Selectionnee = 0;
    Grille_1_Click();
    Grille_2_Click();
    // The keyboard in the address box, where the user pastes the first address.
    Donner_Clavier_T_Adresse();
    // Told in the start-up log, which goes now: the main window's status line keeps it.
    if (rafraichissement_perdu)
        Gestion_Application::Signaler_Refus_Enregistrement(Gestion_Langues::Ligne_Rafraichissement_Non_Enregistre);
    // The update question comes last, over the main window.
    if (MAJ_Disponible) Form_MAJ_Disponible::Instance().show();
}

}  // namespace ui
