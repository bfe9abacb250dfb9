#include "auction_pages/ebay_time.h"

#include "auction_pages/hosts.h"
#include "auction_pages/http_client.h"
#include "auction_pages/wait_loop.h"
#include "foundations/ebay_dates.h"
#include "foundations/extraction.h"
#include "foundations/globals.h"

namespace Etat_Application {

bool Recuperer_Heure_Ebay() {
    // The latency added to the page's time is this request's own. Ticks left by an earlier
    // request that failed (cut by the bound without progress, a socket error, a page
    // without a time) measured nothing that this reading needs, and would put the clock
    // ahead by the whole wait.
    Compteur_Milisecondes = 0;
    Type_Requete_Courante = Types_Requete_HTTP::Heure_Ebay;
    Vider_Reponse_HTTP();
    Serveur_Requete = Hotes::Hote_Heure_Officielle;
    Port_Requete = 80;
    Adresse_Requete = QStringLiteral("http://") + Hotes::Hote_Heure_Officielle + Hotes::Chemin_Heure_Officielle;
    Connection_Ebay();
    if (!Gestion_Application::Attendre_Avec_DoEvents(
            [] { return Etat_Requete_Courante != Etats_Telechargement::En_Attente; }))
        return false;
    return Etat_Requete_Courante == Etats_Telechargement::Termine;
}

}  // namespace Etat_Application

namespace Gestion_Application {

bool Analyser_Page_Heure_Ebay() {
    // The value in small letters, as a search of the lowered page would give it.
    const QString valeur = Minuscules_Recherche(Extraire_Chaine_Entre_Marqueurs(
        Reponse_HTTP, QStringList{QStringLiteral("eBay France"), QStringLiteral("<BR>"), QStringLiteral(">")}, 3,
        QStringLiteral("<")));
    if (valeur.isEmpty()) return false;
    return Gestion_Date_Heure::Convertir_Date_Ebay(valeur, Heure_Ebay_Courante);
}

}  // namespace Gestion_Application
