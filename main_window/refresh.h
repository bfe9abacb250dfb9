#pragma once
// Refreshing running auctions: the item page of an auction is fetched again in refresh
// mode and the extraction updates its stored row; the list is then reloaded.
#include <QString>
#include <QtGlobal>

namespace Gestion_Application {
// Fills the request state for the item page of running row `ligne` in refresh mode: the
// host www.<domain>, or cgi.<domain> for an eBay Motors item, and its item page path.
void Preparer_Requete_Rafraichissement(qint16 ligne);
}  // namespace Gestion_Application

namespace ui {

// Fetches the item page of running row V_Index_Objet in refresh mode and returns when the
// exchange has ended (or at once when the program quits); the caller reads
// Etat_Requete_Courante.
void Raffraichir_Enchere(qint16 V_Index_Objet);

// Refreshes every running auction, writing one progress line per auction to the waiting
// window, then reloads the running list. V_Demarrage: called by the start-up sequence (no
// busy window, no clock synchronisation). Call it only when Grille_1 is not empty.
void Raffraichir_Tous_Les_Encheres(bool V_Demarrage);

// The two refresh buttons.
void Photo_Raffraichir_Click();
void Photo_Raffraichir_Tout_Click();

}  // namespace ui
