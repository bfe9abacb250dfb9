#pragma once
// How each field of an eBay item page is found in the page's HTML, per language group of
// the sites (module Gestion_Sites_Ebay): for every field an ordered list of alternative
// marker cases, and the phrase that marks a PowerSeller. Analyser_Page_Annonce builds the
// lists for one page and hands them to the extraction driver.
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "foundations/extraction.h"

namespace Gestion_Sites_Ebay {

// The driver's arguments, numbered as it takes them; 11 is the PowerSeller phrase.
enum Champs_Annonce : int {
    Champ_Titre_Enchere = 1,
    Champ_Fin_Enchere = 2,
    Champ_Nombre_Encheres = 3,
    Champ_Enchere_En_Cours = 4,
    Champ_Prix_Depart = 5,
    Champ_Montant_Achat_Immediat = 6,
    Champ_Numero_Objet = 7,
    Champ_Pseudo_Vendeur = 8,
    Champ_Profil_Evaluation = 9,
    Champ_Evaluations_Positives = 10,
    Champ_Texte_Power_Seller = 11,
    Champ_Adresse_Image = 12,
    Champ_Montant_Environ_1 = 13,
    Champ_Montant_Environ_2 = 14,
    Champ_Montant_Environ_3 = 15,
    Champ_Enchere_Minimum = 16,
    Champ_Frais_Livraison = 17,
};

// One case as data: start markers in search order, end marker.
struct Cas_Marqueurs {
    QStringList Debut;
    QString Fin;
};

// The table of one language group: cases of each field (index = argument number; the
// element of argument 11 stays empty) and the PowerSeller phrase.
struct Table_Langue {
    std::array<std::vector<Cas_Marqueurs>, 18> Champs;
    QString Texte_Power_Seller;
};

// The table of a language group 1 to 6; an empty table for any other value.
const Table_Langue& Table_Langue_Annonce(int VI_Langue);

// The sixteen lists and the phrase of one page, in the driver's argument order.
struct Extractions_Annonce {
    Class_Infos_Extraire_Enchere Extraction_Titre_Enchere;
    Class_Infos_Extraire_Enchere Extraction_Fin_Enchere;
    Class_Infos_Extraire_Enchere Extraction_Nombre_Encheres;
    Class_Infos_Extraire_Enchere Extraction_Enchere_En_Cours;
    Class_Infos_Extraire_Enchere Extraction_Prix_Depart;
    Class_Infos_Extraire_Enchere Extraction_Montant_Achat_Immediat;
    Class_Infos_Extraire_Enchere Extraction_Numero_Objet;
    Class_Infos_Extraire_Enchere Extraction_Pseudo_Vendeur;
    Class_Infos_Extraire_Enchere Extraction_Profil_Evaluation;
    Class_Infos_Extraire_Enchere Extraction_Evaluations_Positives;
    QString VS_Texte_Power_Seller;
    Class_Infos_Extraire_Enchere Extraction_Adresse_Image;
    Class_Infos_Extraire_Enchere Extraction_Montant_Environ_1;
    Class_Infos_Extraire_Enchere Extraction_Montant_Environ_2;
    Class_Infos_Extraire_Enchere Extraction_Montant_Environ_3;
    Class_Infos_Extraire_Enchere Extraction_Enchere_Minimum;
    Class_Infos_Extraire_Enchere Extraction_Frais_Livraison;

    // The list of an argument number (1 to 17 but 11); nullptr for any other.
    Class_Infos_Extraire_Enchere* Liste(int champ);
};

// Builds the lists of a language group (Ajouter_Cas, Ajouter_Chaine_Au_Cas,
// Ajouter_Fin_Au_Cas for each case in order) and sets the phrase. Any other group: no
// case and an empty phrase.
void Construire_Extractions_Annonce(qint16 VI_Langue, Extractions_Annonce& extractions);

// Builds the lists of the page's language and runs the extraction driver on the reply
// buffer, once, whatever the language.
void Analyser_Page_Annonce(qint16 VI_Langue);

}  // namespace Gestion_Sites_Ebay
