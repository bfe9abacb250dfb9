#pragma once
// Refreshing running auctions: the item page of an auction is fetched again in refresh
// mode and the extraction updates its stored row; the list is then reloaded.
#include <QString>
#include <QtGlobal>

namespace Gestion_Application {
// What a refresh needs of a running auction.
struct Enchere_A_Rafraichir {
    QString Numero_Objet;
    qint16 Pays_Site_Ebay = 0;
    qint16 Enchere_Ebay_Motors = 0;
};
// The auction of running row `ligne`, as the running-auction table holds it now.
Enchere_A_Rafraichir Enchere_De_La_Ligne(int ligne);
// Fills the request state for the item page of an auction in refresh mode: the host
// www.<domain>, or cgi.<domain> for an eBay Motors item, and its item page path.
void Preparer_Requete_Rafraichissement(const Enchere_A_Rafraichir& enchere);
// The same for the auction of running row `ligne`.
void Preparer_Requete_Rafraichissement(qint16 ligne);
}  // namespace Gestion_Application

namespace ui {

// Fetches the item page of running row V_Index_Objet in refresh mode and returns when the
// exchange has ended (or at once when the program quits); the caller reads
// Etat_Requete_Courante.
void Raffraichir_Enchere(qint16 V_Index_Objet);
void Raffraichir_Enchere(const Gestion_Application::Enchere_A_Rafraichir& enchere);

// Refreshes every running auction listed when it starts (one that leaves the list meanwhile
// is passed over), writing one progress line per auction to the waiting window, then
// reloads the running list. V_Demarrage: called by the start-up sequence (no
// busy window, no clock synchronisation). Call it only when Grille_1 is not empty.
// After start-up the pages' writes reach the disk in lots of about a second
// (Gestion_BDD::Lots_Ecritures); a lot the store could not keep is told once, in red. The
// clock ticks during the refresh; call it from outside the tick handler.
void Raffraichir_Tous_Les_Encheres(bool V_Demarrage);

// The two refresh buttons.
void Photo_Raffraichir_Click();
void Photo_Raffraichir_Tout_Click();

}  // namespace ui
