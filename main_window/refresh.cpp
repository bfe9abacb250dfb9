#include "main_window/refresh.h"

#include <QTimer>
#include <optional>

#include "auction_pages/ebay_time.h"
#include "auction_pages/http_client.h"
#include "auction_pages/wait_loop.h"
#include "foundations/clock.h"
#include "foundations/diagnostics.h"
#include "foundations/globals.h"
#include "foundations/sites.h"
#include "foundations/store/auction_lists.h"
#include "foundations/store/auction_table.h"
#include "foundations/store/database.h"
#include "foundations/store/grids.h"
#include "foundations/texts.h"
#include "foundations/window_state.h"
#include "main_window/application_window.h"
#include "main_window/clock_tick.h"
#include "main_window/details.h"
#include "main_window/selection.h"

namespace {

using Gestion_Application::Ecrire_Message_Etat;
using Gestion_Langues::Texte_General;

// Shows the busy window (not modal) with its title.
void Montrer_Progression(const QString& titre) {
    ::Progression::Show();
    ::Progression::Caption = titre;
    if (::Progression::Sur_Changement) ::Progression::Sur_Changement();
}

// The end of a refresh the user waited for: its message, eBay's time fetched again, the busy
// window closed (unloading it enables the main window again and gives it the focus).
void Finir_Rafraichissement_Attendu() {
    Ecrire_Message_Etat(Texte_General(Ligne_General::Synchronisation_Heure_Ebay), false);
    Etat_Application::Recuperer_Heure_Ebay();
    ::Progression::Unload();
    Etat_Application::Definir_Enabled(true);
}

}  // namespace

namespace Gestion_Application {

Enchere_A_Rafraichir Enchere_De_La_Ligne(int ligne) {
    return {Tab_Numero_Objet.value(ligne), Tab_Pays_Site_Ebay.value(ligne), Tab_Enchere_Ebay_Motors.value(ligne)};
}

void Preparer_Requete_Rafraichissement(qint16 ligne) { Preparer_Requete_Rafraichissement(Enchere_De_La_Ligne(ligne)); }

void Preparer_Requete_Rafraichissement(const Enchere_A_Rafraichir& enchere) {
    const QString domaine = Gestion_Sites_Ebay::Get_Domaine_Site_Ebay(enchere.Pays_Site_Ebay);
    const QString& numero = enchere.Numero_Objet;
    QString hote, chemin;
    if (enchere.Enchere_Ebay_Motors != 1) {
        hote = QStringLiteral("www.") + domaine;
        chemin = QStringLiteral("/itm/ws/eBayISAPI.dll?ViewItem&item=") + numero;
    } else {
        hote = QStringLiteral("cgi.") + domaine;
        chemin = QStringLiteral("/ebaymotors/ws/eBayISAPI.dll?ViewItem&item=") + numero;
    }
    Adresse_Requete = QStringLiteral("http://") + hote + chemin;
    Serveur_Requete = hote;
    Mode_Rafraichissement = true;
    Type_Requete_Courante = Types_Requete_HTTP::Page_Objet;
    Etat_Application::Vider_Reponse_HTTP();
    Port_Requete = 80;
}

}  // namespace Gestion_Application

namespace ui {

void Raffraichir_Enchere(qint16 V_Index_Objet) {
    Raffraichir_Enchere(Gestion_Application::Enchere_De_La_Ligne(V_Index_Objet));
}

void Raffraichir_Enchere(const Gestion_Application::Enchere_A_Rafraichir& enchere) {
    Gestion_Application::Preparer_Requete_Rafraichissement(enchere);
    Etat_Application::Connection_Ebay();
    Gestion_Application::Attendre_Avec_DoEvents(
        [] { return Etat_Requete_Courante != Etats_Telechargement::En_Attente; });
}

void Raffraichir_Tous_Les_Encheres(bool V_Demarrage) {
    Rafraichissement_Global_En_Cours = true;
    if (!V_Demarrage) {
        Etat_Application::Definir_Enabled(false);
        if (Fenetre_Principale_Affichee) {
            Montrer_Progression(Texte_General(Ligne_General::Rafraichissement_Ensemble));
        } else {
            ::Progression::Load();
        }
    }
    // The pages' writes reach the disk in lots of about a second rather than one commit
    // each. At start-up they join the start-up's own group, which holds the store.
    std::optional<Gestion_BDD::Lots_Ecritures> lots;
    if (!V_Demarrage) lots.emplace(QStringLiteral("Debug4.err"));
    const auto continuer = [&lots] {
        if (lots) lots->Continuer();
    };
    // A page may take long to come: its wait looks at the lot at least this often.
    QTimer reveil;
    reveil.setInterval(250);
    QObject::connect(&reveil, &QTimer::timeout, continuer);
    if (lots) reveil.start();
    // The auctions are taken as the list shows them when the loop starts: while a page is
    // awaited the clock may move an ended auction to the history, or another reload may
    // shift the rows, and a row number would then name another auction or none.
    const int n = Etat_Application::Grille_1().Rows() - 1;
    QList<Gestion_Application::Enchere_A_Rafraichir> encheres;
    for (int i = 1; i <= n; ++i) encheres.append(Gestion_Application::Enchere_De_La_Ligne(i));
    for (int i = 1; i <= n && !Application_En_Fermeture; ++i) {
        continuer();
        // The writes of a group (the start-up's) are all or nothing: once the store has
        // undone the group, the pages left have nowhere to go.
        if (Gestion_BDD::Base_Encheres && Gestion_BDD::Base_Encheres->Transaction_Perdue()) break;
        const Gestion_Application::Enchere_A_Rafraichir& enchere = encheres.at(i - 1);
        // One that has left the list since (ended, deleted) has nothing left to refresh.
        if (Ligne_Numero_Objet(enchere.Numero_Objet) == 0) continue;
        Ecrire_Message_Etat(QStringLiteral("(%1/%2) ").arg(i).arg(n) +
                                Texte_General(Ligne_General::Rafraichissement_Annonce) + QLatin1Char(' ') +
                                enchere.Numero_Objet,
                            false);
        Raffraichir_Enchere(enchere);
        if (Etat_Requete_Courante == Etats_Telechargement::Echoue)
            Ecrire_Message_Etat(Texte_General(Ligne_General::Rafraichissement_Impossible), false);
    }
    const bool lots_stockes = !lots || lots->Terminer();
    reveil.stop();
    lots.reset();
    if (!V_Demarrage) Finir_Rafraichissement_Attendu();
    // A lot the store could not keep is told once, where it stays in sight after the busy
    // window has gone: the main window's status line. Its pages are refreshed again next time.
    if (!lots_stockes && !Application_En_Fermeture)
        Gestion_Application::Signaler_Refus_Enregistrement(
            Gestion_Langues::Ligne_Rafraichissement_Partiel_Non_Enregistre);
    ui::Recharger_Encheres_En_Cours();
    Rafraichissement_Global_En_Cours = false;
}

void Photo_Raffraichir_Click() {
    if (Gestion_Grilles::Verifier_Grille_1_Vide()) return;
    Telechargement_Interactif_En_Cours = true;
    Etat_Application::Definir_Enabled(false);
    Montrer_Progression(Texte_General(Ligne_General::Rafraichissement_Annonce));
    Ecrire_Message_Etat(Texte_General(Ligne_General::Connexion_Ebay_Rafraichissement), false);
    Raffraichir_Enchere(static_cast<qint16>(Etat_Application::Grille_1().Row()));
    if (Etat_Requete_Courante == Etats_Telechargement::Echoue) {
        Telechargement_Interactif_En_Cours = false;
        Ecrire_Message_Etat(Texte_General(Ligne_General::Rafraichissement_Impossible), true);
        return;
    }
    Finir_Rafraichissement_Attendu();
    Recharger_Encheres_En_Cours();
    Telechargement_Interactif_En_Cours = false;
}

void Photo_Raffraichir_Tout_Click() {
    if (Gestion_Grilles::Verifier_Grille_1_Vide()) return;
    Secondes_Avant_Rafraichissement = 1;
    Ecrire_Temps_Avant_Rafraichir(Texte_General(Ligne_General::Rafraichissement_En_Cours));
    Telechargement_Interactif_En_Cours = true;
    Raffraichir_Tous_Les_Encheres(false);
    Telechargement_Interactif_En_Cours = false;
    if (!Application_En_Fermeture) Redemarrer_Compte_A_Rebours();
}

}  // namespace ui
