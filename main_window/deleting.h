#pragma once
// Deleting auctions from the two lists of the main window, with their pictures, and
// opening item pages (and the maker's site) in the user's web browser.
#include <QImage>
#include <QString>
#include <QtGlobal>

#include "aux_windows/auction_picture.h"

namespace ui {

class Application;

// Hands an address to the user's browser (tests replace the opener: browser.h).
void Ouvrir_Navigateur(const QString& V_Adresse);

// "http://www." + the site's domain + the item path + the item number (trimmed). The same
// path serves every item, motors ones included.
QString Adresse_Page_Enchere(int site, const QString& numero_objet);
// Deletes an auction's picture file when there is one. An item number that is not all
// digits names no picture of ours and deletes nothing.
void Supprimer_Photo_Enchere(const QString& numero_objet);

void Photo_Adresse_Site_DblClick();
void Photo_Voir_Page_Ebay_Click();
void Photo_Voir_Page_Ebay_2_Click();
// The selected running auction, after the question "Voulez-vous vraiment supprimer ...".
void Photo_Supprimer_Click();
// The selected finished auction, at once.
void Photo_Supprimer_2_Click();
// Every finished auction the list shows (its two filters), after a question.
void Photo_Supprimer_Tout_2_Click();

void Brancher_Suppression(Application& fenetre);

}  // namespace ui
