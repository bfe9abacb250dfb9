#pragma once
// The extraction driver (module Gestion_Sites_Ebay): turns one item page into a watched
// auction. Each field's marker cases are tried in order, the values checked and converted;
// a page without end date, item number or any price is refused. Add mode stores a new
// auction; refresh mode rewrites the page-dependent columns of a stored one.
#include <QString>
#include <array>

#include "foundations/date_time.h"
#include "foundations/extraction.h"

namespace Gestion_Sites_Ebay {

struct Extractions_Annonce;

// The driver's arguments: the list of each argument number (1 to 17 but 11; nullptr or
// a list without case: no trial) and the PowerSeller phrase.
struct Arguments_Extraction {
    std::array<const Class_Infos_Extraire_Enchere*, 18> Listes{};
    QString Texte_Power_Seller;
};

// What one page yields.
struct Infos_Enchere_Extraites {
    bool Refusee = false;
    QString Message_Refus;  // row 22 or 24 of Get_Texte_Site_Ebay

    QString Numero_Objet;
    QString Titre_Enchere;
    Date Fin_Enchere;
    qint32 Nombre_Encheres = 0;
    double Enchere_En_Cours = 0;  // the current bid, else the starting price
    double Montant_Achat_Immediat = 0;
    double Enchere_Minimum = 0;
    double Frais_Livraison = 0;
    double Montant_Devise_Enchere_En_Cours = 0;
    double Montant_Devise_Achat_Immediat = 0;
    qint16 Devise_Enchere = -1;
    QString Pseudo_Vendeur;
    qint32 Profil_Evaluation = 0;
    double Evaluations_Positives = 0;
    qint16 Power_Seller = 0;
    qint16 Statut_Enchere = 0;
    bool Enchere_Ebay_Motors = false;
    QString Adresse_Image;  // add mode only
    qint16 Pays_Site_Ebay = -1;
};

// The field trials and checks of one page, without storing anything. page is the reply
// (headers and body), serveur the request's host, adresse its full address.
// In refresh mode the item number must be the one the address asks for, and in both
// modes a page that does not reach its "</html>" is refused: a cut page never overwrites
// or creates an auction.
Infos_Enchere_Extraites Lire_Infos_Enchere(const QString& page, const QString& serveur, const QString& adresse,
                                           bool mode_rafraichissement, const Arguments_Extraction& arguments);

// The item number an address asks for: the digits after its last "item=" ("" if none).
QString Numero_Objet_Demande(const QString& adresse);

// Stores what Lire_Infos_Enchere gave, by mode, or runs the refusal path. Values handed
// over (a temporary) are released as soon as they are stored.
void Enregistrer_Infos_Enchere(Infos_Enchere_Extraites infos, bool mode_rafraichissement);

// The driver, given the lists and phrase of the page's language: reads Reponse_HTTP,
// Serveur_Requete, Adresse_Requete and Mode_Rafraichissement, then reads and stores as above.
void Extraire_Infos_Enchere(const Extractions_Annonce& extractions);

}  // namespace Gestion_Sites_Ebay
