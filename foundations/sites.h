#pragma once
// The eBay country sites the program follows, their domains, countries, page languages
// and hour offsets, the auction currencies, and how a price written on a site's page
// reads as a number (module Gestion_Sites_Ebay). Plain functions: no state, no failure.
#include <QString>
#include <QtGlobal>

namespace Gestion_Sites_Ebay {

// Sites_Ebay: the site index stored in Pays_Site_Ebay.
enum Sites_Ebay : qint16 {
    Site_Non_Supporte = -1,
    Site_France = 1,
    Site_Allemagne = 2,
    Site_Australie = 3,
    Site_Autriche = 4,
    Site_Belgique_FR = 5,
    Site_Belgique_NL = 6,
    Site_Canada = 7,
    Site_Espagne = 8,
    Site_Etats_Unis = 9,
    Site_Irlande = 10,
    Site_Italie = 11,
    Site_Pays_Bas = 12,
    Site_Royaume_Uni = 13,
    Site_Suisse = 14,
    Site_Canada_FR = 15,
};

// Langues_Site_Ebay: the language of a site's pages (selects the page marker tables).
enum Langues_Site_Ebay : qint16 {
    Langue_Aucune = 0,
    Langue_Francais = 1,
    Langue_Allemand = 2,
    Langue_Anglais = 3,
    Langue_Neerlandais = 4,
    Langue_Espagnol = 5,
    Langue_Italien = 6,
};

// Devises_Enchere: the currency index stored in Devise_Enchere.
enum Devises_Enchere : qint16 {
    Devise_Inconnue = -1,
    Devise_EUR = 1,
    Devise_CHF = 2,
    Devise_USD = 3,
    Devise_AUD = 4,
    Devise_GBP = 5,
    Devise_HKD = 6,
    Devise_INR = 7,
    Devise_MYR = 8,
    Devise_PHP = 9,
    Devise_PLN = 10,
    Devise_SGD = 11,
    Devise_SEK = 12,
    Devise_TWD = 13,
    Devise_CAD = 14,
};

// The site index of an item address or host name, as text ("1" to "15", "-1" for no
// supported site). Letter case counts; the whole text is searched.
QString Get_Site_Ebay(const QString& adresse);
// The site's web domain ("ebay.fr", "befr.ebay.be", ...); "" for any other index.
QString Get_Domaine_Site_Ebay(int site);
// The country text shown for the site; "" for any other index.
QString Get_Pays_Site_Ebay(int site);
// The language group of the site's pages; 0 for any other index.
qint16 Get_Langue_Site_Ebay(int site);
// Hours to add to the eBay clock (French site time) to get the site's own time.
qint16 Get_Decalage_Horaire_Site(int site);
// The label of the site's own currency; "" for any other index.
QString Get_Devise_Site(int site);
// The label of a currency index; "" for -1 and any other index.
QString Get_Libelle_Devise(int devise);
// The currency index of a currency word found in a price text; -1 when none fits.
qint16 Get_Code_Devise(const QString& mot);
// The amount in a price text, read with the site's thousands and decimal marks
// (English sites: "1,234.56"; the others: "1.234,56"); 0 when the text holds no digit.
double Convertir_Prix_Selon_Site(const QString& prix, int site);

}  // namespace Gestion_Sites_Ebay
