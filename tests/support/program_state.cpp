/*
 * Restores program-wide state between tests. Retenir builds, once, a list of closures, and each
 * closure writes back a value captured at that moment. Remettre replays the list twice, around the
 * teardown of windows, timers, the socket, the database and the mutex. The list lives in a
 * function-local static shared by both. Quitter_Comme_Le_Programme stands apart: it drives the
 * program's own quit path for fixtures that ran the start-up.
 */
#include "support/program_state.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <functional>
#include <vector>

#include "auction_pages/downloads.h"
#include "auction_pages/hosts.h"
#include "auction_pages/http_client.h"
#include "auction_pages/item_page_dispatch.h"
#include "auction_pages/socket.h"
#include "auction_pages/update.h"
#include "auction_pages/wait_loop.h"
#include "aux_windows/busy_window.h"
#include "aux_windows/close_notice.h"
#include "aux_windows/notification.h"
#include "aux_windows/settings_window.h"
#include "aux_windows/sound.h"
#include "aux_windows/startup_window.h"
#include "aux_windows/systray.h"
#include "aux_windows/update_question.h"
#include "aux_windows/yes_no.h"
#include "foundations/date_time.h"
#include "foundations/globals.h"
#include "foundations/mutex.h"
#include "foundations/store/auction_table.h"
#include "foundations/store/database.h"
#include "foundations/store/finished_table.h"
#include "foundations/store/grids.h"
#include "foundations/window_state.h"
#include "main_window/application_window.h"
#include "main_window/bid_orders.h"
#include "main_window/bid_outcomes.h"
#include "main_window/browser.h"
#include "main_window/button_hover.h"
#include "main_window/clock_tick.h"
#include "main_window/filters.h"
#include "main_window/shutdown.h"
#include "main_window/startup.h"

namespace Etat_Programme {

namespace {

// A function-local static is built on first use, so the list does not depend on the order in which
// other files' statics are initialised.
std::vector<std::function<void()>>& Remises() {
    static std::vector<std::function<void()>> remises;
    return remises;
}

// The value the variable has now is the one each test starts with.
template <typename T>
void Noter(T& variable) {
    // The closure holds a reference to the variable and a copy of its current value, and replaying
    // it assigns the copy back. The variable must therefore outlive the list.
    Remises().push_back([&variable, initiale = variable] { variable = initiale; });
}

void Remettre_Valeurs() {
    for (const auto& remise : Remises()) remise();
}

}  // namespace

void Retenir() {
    // Clearing first means a second call replaces the restorers instead of stacking a second set
    // behind the first.
    Remises().clear();
    // Settings and program-wide state.
    Noter(Periode_Rafraichissement);
    Noter(Secondes_Avant_Rafraichissement);
    Noter(Option_Rafraichir_Au_Demarrage);
    Noter(Option_Telechargement_Images);
    Noter(Option_Avertir_Fin_Enchere);
    Noter(Option_Confirmer_Reduire);
    Noter(Option_Avertir_Secondes_Avant_Fin);
    Noter(Option_Avertir_A_Chaque_Nouvelle_Enchere);
    Noter(Compte_Ebay_Utilisateur);
    Noter(Texte_Erreurs);
    Noter(Fenetre_Attente_Active);
    Noter(Heure_Ebay_Courante);
    Noter(Heure_Ebay_Synchro);
    Noter(Heure_Systeme_Synchro);
    Noter(Compteur_Milisecondes);
    Noter(Type_Requete_Courante);
    Noter(Serveur_Requete);
    Noter(Adresse_Requete);
    Noter(Port_Requete);
    Noter(Reponse_HTTP);
    Noter(Etat_Requete_Courante);
    Noter(Fin_Page_Recue);
    Noter(Mode_Rafraichissement);
    Noter(Rafraichissement_Reussi);
    Noter(MAJ_Disponible);
    Noter(Adresse_MAJ);
    Noter(Dossier_MAJ);
    Noter(Application_En_Fermeture);
    Noter(Telechargement_Interactif_En_Cours);
    Noter(Fenetre_Principale_Affichee);
    Noter(Rafraichissement_Global_En_Cours);
    Noter(Ligne_Selectionnee);
    Noter(Arret_Demarrage_Demande);
    Noter(Fenetre_Principale_Dechargee);
    Noter(Instance_Verifiee);
    Noter(Connexion_Internet_OK);
    Noter(Clignotement_MAJ);
    Noter(Collection_Resultats_Encheres);
    Noter(Gestion_Mutex::Handle_Mutex);
    Noter(Gestion_Mutex::Mutex_Libere);
    Noter(Tab_Numero_Objet_Terminee);
    Noter(Tab_Pays_Site_Ebay_Terminee);

    // What the core keeps of its windows, and the windows' hooks.
    Noter(Etat_Application::T_Adresse);
    Noter(Etat_Application::T_Adresse_Change);
    Noter(Etat_Application::T_Statut);
    Noter(Etat_Application::T_Statut_SelStart);
    Noter(Etat_Application::Enabled);
    Noter(Etat_Application::Questions_Ouvertes);
    Noter(Etat_Application::Apres_Reactivation);
    Noter(Etat_Application::Label_Encheres_En_Cours);
    Noter(Etat_Application::Label_Encheres_Terminees);
    Noter(Etat_Application::Grille_1_Click);
    Noter(Etat_Application::Desactiver_Photo_Ajouter);
    Noter(Etat_Application::Montrer_Enchere_Ajoutee);
    Noter(Etat_Application::Sur_Changement);
    Noter(Etat_Application::Traiter_Page_Annonce);
    Noter(Etat_Application::Phase_Telechargement_MAJ);
    Noter(Etat_Application::Selecteur_Dossier);
    Noter(Gestion_Application::Saisie_Pour_Quitter);
    Noter(Progression::Charge);
    Noter(Progression::Progression_Affichee);
    Noter(Progression::Visible);
    Noter(Progression::Autoriser_Fermeture);
    Noter(Progression::Caption);
    Noter(Progression::Label_Progression);
    Noter(Progression::Label_Progression_Couleur);
    Noter(Progression::Sur_Changement);
    Noter(Demarrage::Charge);
    Noter(Demarrage::T_Message);
    Noter(Demarrage::T_Message_SelStart);
    Noter(Demarrage::T_Message_Remplacements);
    Noter(Demarrage::Sur_Changement);

    // The notification pop-up and its queue.
    Noter(Nombre_Messages_En_Attente);
    Noter(Tab_Messages_En_Attente);
    Noter(Tab_Numeros_Objets_En_Attente);
    Noter(Tab_Titres_En_Attente);
    Noter(Message_Affiche);
    Noter(ui::Interroger_Ecran);
    Noter(ui::Donnees_Barre_Taches);
    Noter(ui::Position_Barre_Taches);
    Noter(ui::Etat_Message);
    Noter(ui::Activer_Fenetre_Principale);

    // The windows' own state and seams.
    Noter(ui::Lecteur_Son);
    Noter(ui::Quitter_Application_Principale);
    Noter(ui::Configuration::Message_Validation);
    Noter(ui::Progression::Label_Vers_La_Gauche);
    Noter(ui::Remplissage_Combo_Type_En_Cours);
    Noter(ui::Remplissage_Combo_Date_En_Cours);
    // All the hover flags are bool, so one pointer list covers them; each one still gets its own
    // restorer.
    for (bool* survol :
         {&ui::Survol_Photo_Ajouter, &ui::Survol_Photo_Raffraichir, &ui::Survol_Photo_Supprimer,
          &ui::Survol_Photo_Voir_Page_Ebay, &ui::Survol_Photo_Raffraichir_Tout, &ui::Survol_Photo_Supprimer_2,
          &ui::Survol_Photo_Voir_Page_Ebay_2, &ui::Survol_Photo_Supprimer_Tout_2, &ui::Survol_Photo_Valider,
          &ui::Survol_Photo_Annuler, &ui::Survol_Photo_Valider_Avertir, &ui::Survol_Photo_Ajouter_Commentaire,
          &ui::Survol_Photo_Supprimer_Commentaire})
        Noter(*survol);

    // The connection limits, through their own accessors.
    Remises().push_back([delai = Winsock::Delai_Sans_Progres(), echange = Winsock::Delai_Echange(),
                         taille = Winsock::Taille_Maximale()] {
        // These limits are reached only through getters and setters. Their values are captured by
        // value when the closure is made and written back through the setters.
        Winsock::Definir_Delai_Sans_Progres(delai);
        Winsock::Definir_Delai_Echange(echange);
        Winsock::Definir_Taille_Maximale(taille);
    });
    // The minimal rate and its window are set in one call, so both are captured and restored
    // together.
    Remises().push_back([debit = Telechargement::Debit_Minimal(), fenetre = Telechargement::Fenetre_Debit()] {
        Telechargement::Definir_Debit_Minimal(debit, fenetre);
    });
}

void Remettre() {
    // The hooks first: a window closed below must not call back into a finished test.
    Remettre_Valeurs();
    Dates::Definir_Maintenant({});
    Etat_Application::Definir_Horloge_Latence({});
    ui::Definir_Navigateur({});
    ui::Definir_Question_Achat_Immediat({});
    ui::Definir_Terminer_Programme({});
    ui::Definir_Boite_Critique({});
    ui::Form_Message::Oublier_Prochaines_Reponses();

    // What a test left open.
    for (auto* decharger :
         {&ui::Form_MAJ_Disponible::Decharger, &ui::Form_Message::Decharger, &ui::Confirmer_Fermer::Decharger,
          &ui::Message::Decharger, &ui::Progression::Decharger, &ui::Configuration::Decharger, &ui::Systray::Decharger,
          &ui::Application::Decharger, &ui::Demarrage::Decharger})
        (*decharger)();
    // The unloads above may schedule deleteLater. Delivering DeferredDelete now destroys those
    // widgets here, instead of on some later event-loop turn inside the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Running timers are not among the noted values, so each one is stopped explicitly; otherwise
    // it could fire during the next test.
    for (QTimer* t : {&Etat_Application::Timer_Gestion_Connexion(), &Etat_Application::Timer_Gestion_Heure(),
                      &Etat_Application::Timer_Telechargement_MAJ()})
        t->stop();
    Etat_Application::Winsock1().Close();
    Gestion_BDD::Fermer_Base_De_Donnees();
    // The application mutex is released only when a handle is held, that is, when the handle is
    // non-zero.
    if (Gestion_Mutex::Handle_Mutex != 0) Gestion_Mutex::Liberer_Mutex_Application();

    // Everything as it was, now that nothing changes it any more.
    Remettre_Valeurs();
    // The values are back by now. These tables, grids, blocked finished auctions, host mappings
    // and folders are not captured by Noter, so each is emptied through its own call.
    Gestion_Application::Vider_Table_Encheres();
    Etat_Application::Grille_1().Reinitialiser();
    Etat_Application::Grille_2().Reinitialiser();
    ui::Oublier_Encheres_Terminees_Bloquees();
    Hotes::Oublier_Correspondances();
    // An empty path clears the lock folder and the program folder, which a fixture such as
    // Base_Temporaire sets.
    Class_Mutex::Definir_Dossier_Verrous(QString());
    Definir_Dossier_Application(QString());
}

void Quitter_Comme_Le_Programme() {
    // The quit is requested only when no close is already under way, so a test that began closing
    // does not start it a second time.
    if (!Application_En_Fermeture) ui::Quitter_Application();
    ui::Finir_Fermeture();
    ui::Demarrage::Decharger();
    // Posted events run first, so the unloads the quit queued take place. Then the deferred
    // deletes those unloads scheduled are delivered, and only after that is the single-instance
    // mutex released.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Gestion_Mutex::Liberer_Mutex_Application();
}

}  // namespace Etat_Programme
