/*
 * Holds the program's French wording as fixed tables of UTF-16 literals, one table per Get_Texte_
 * family, where the row number is the array index and element 0 is a filler. Each family getter
 * hands its table to Lire, which checks the language and the row bounds and then builds a QString
 * from the literal. Grid headers are built from a count of blanks and a word, so the padding is
 * not stored as text. Status texts take two steps: a status code picks a row of Textes_Enchere
 * through one of two maps, and the text comes from a cache built once on first use.
 */
#include "foundations/texts.h"

#include <array>
#include <span>
#include <vector>

namespace Gestion_Langues {

namespace {

// The program's wording, character for character (double blanks and the ellipsis
// character included). Element i is row i; element 0 is a filler. Each row stays on its
// line after its number, however long.
// clang-format off

// Get_Texte_General, language 1: rows 1 to 88 (element 0 is never a row).
constexpr std::array<const char16_t*, 89> Textes_General = {
    u"",
    /*  1 */ u"HH",
    /*  2 */ u"MM",
    /*  3 */ u"Pivex est en cours d'exécution !",
    /*  4 */ u"Vérification de la connexion Internet",
    /*  5 */ u"Connexion à la base de données",
    /*  6 */ u"Connexion impossible à la base de données",
    /*  7 */ u"Chargement des paramètres de la configuration",
    /*  8 */ u"Impossible de charger les paramètres",
    /*  9 */ u"",
    /* 10 */ u"V.",
    /* 11 */ u"",
    /* 12 */ u"Annonces en cours",
    /* 13 */ u"Annonces terminées",
    /* 14 */ u"Désactivé",
    /* 15 */ u"Vérification des mises à jour de l'application",
    /* 16 */ u"",
    /* 17 */ u"1 Mise à jour disponible, cliquez ici pour la télécharger. Veuillez quittez l'application avant l'installation",
    /* 18 */ u"Prix",
    /* 19 */ u"Prix maximum que je suis prêt à payer",
    /* 20 */ u"Enchère en cours",
    /* 21 */ u"Meilleure offre faite sur l'objet en vente",
    /* 22 */ u"Prix de départ de l'objet",
    /* 23 */ u"Prix de départ",
    /* 24 */ u"Pseudo confidentiel",
    /* 25 */ u"L'adresse fournie est incorrecte",
    /* 26 */ u"Connexion au site eBay en cours ...",
    /* 27 */ u"Connexion impossible au site eBay",
    /* 28 */ u"Site eBay non reconnu par l'application",
    /* 29 */ u"Sélectionnez le répertoire où le fichier sera téléchargé.",
    /* 30 */ u"Après le téléchargement, quittez Pivex, décompressez le fichier et double-cliquez sur le fichier exécutable.",
    /* 31 */ u"Veuillez préciser la durée (HH pour les heures et MM pour les minutes) au bout de laquelle vous serez avisé",
    /* 32 */ u"La durée minimale (HH pour les heures et MM pour les minutes) au bout de laquelle vous serez avisé est de 1 minute",
    /* 33 */ u"La durée que vous avez choisie est incorrecte. Veuillez préciser une durée inférieure au temps restant avant la fin de l'enchère",
    /* 34 */ u"Veuillez préciser un montant, vous serez avertie une fois ce montant dépassé",
    /* 35 */ u"Le Montant doit être supérieur à 0",
    /* 36 */ u"Le Montant doit être supérieur à l'enchère en cours",
    /* 37 */ u"Rafraichissement de l'annonce",
    /* 38 */ u"Rafraîchir toutes les annonces",
    /* 39 */ u"une nouvelle enchère a été faite sur cet objet",
    /* 40 */ u"nouvelles enchères ont été faites sur cet objet",
    /* 41 */ u"Si l'enchère dépasse ce montant",
    /* 42 */ u"Page de l'annonce introuvable",
    /* 43 */ u"La page de l'annonce est inaccessible",
    /* 44 */ u"Il reste",
    /* 45 */ u"avant la fin de cette annonce",
    /* 46 */ u"Cette annonce est terminée",
    /* 47 */ u"",
    /* 48 */ u"Vous n'êtes peut être pas connecté à Internet! Vous risquez de perdre cette enchère",
    /* 49 */ u"Le montant que vous avez fixé",
    /* 50 */ u"pour cette enchère a été atteint. Le montant de l'enchère en cours est de",
    /* 51 */ u"  OK",
    /* 52 */ u"Le montant maximum que vous êtes prêt à payer pour cet objet a été atteint. L'enchère en cours est de",
    /* 53 */ u"Connexion impossible ! Vérifiez votre pare-feu et relancez l'application...",
    /* 54 */ u"En cours",
    /* 55 */ u"Attention, si vous avez changé l'heure du système, il faut impérativement redémarrer l'application.",
    /* 56 */ u"Téléchargement de la mise à jour",
    /* 57 */ u"Téléchargement en cours ...",
    /* 58 */ u"Connexion au serveur réussie",
    /* 59 */ u"Erreur de connexion au site eBay",
    /* 60 */ u"Clique gauche -> Menu",
    /* 61 */ u"Double clique -> afficher ou cacher",
    /* 62 */ u"Toutes les annonces affichées vont être supprimées. Voulez-vous continuer ?",
    /* 63 */ u"Rafraîchir l'annonce",
    /* 64 */ u"Connexion au site eBay en cours ...",
    /* 65 */ u"une nouvelle enchère a été faite sur cet objet",
    /* 66 */ u"nouvelles enchères ont été faites sur cet objet",
    /* 67 */ u"En cours",
    /* 68 */ u"Veuillez préciser le nombre de secondes avant le déclenchement de l'enchère",
    /* 69 */ u"Votre prix maximum doit être supérieur à 0",
    /* 70 */ u"Votre prix maximum doit être supérieur au prix de l'enchère en cours",
    /* 71 */ u"Votre prix maximum doit être supérieur ou égal au prix de départ de l'objet",
    /* 72 */ u"Votre prix maximum est égal au prix de l'achat immédiat ! Voulez-vous continuer ?",
    /* 73 */ u"Votre prix maximum est supérieur au prix de l'achat immédiat ! Voulez-vous continuer ?",
    /* 74 */ u"Saisissez",
    /* 75 */ u"au minimum.",
    /* 76 */ u"Votre prix maximum doit être supérieur au prix minimum indiqué",
    /* 77 */ u"Synchronisation de l'heure eBay en cours",
    /* 78 */ u"Voulez-vous vraiment supprimer cette annonce ?",
    /* 79 */ u"Une nouvelle mise à jour est disponible",
    /* 80 */ u"Rafraichissement des annonces…",
    /* 81 */ u"Impossible de charger les annonces en cours",
    /* 82 */ u"Impossible de charger les annonces terminées",
    /* 83 */ u"Aucun commentaire sur cet objet.",
    /* 84 */ u"Commentaire sur l'objet",
    /* 85 */ u"Commentaire sur l'objet (enregisté)",
    /* 86 */ u"Commentaire sur l'objet (non enregistré)",
    /* 87 */ u"Rafraichissement de l'ensemble des annonces",
    /* 88 */ u"Impossible de rafraîchir cette annonce !",
};

// Get_Texte_Enregistrement, language 1: rows 1 to 8 (element 0 is never a row).
constexpr std::array<const char16_t*, 9> Textes_Enregistrement = {
    u"",
    /*  1 */ u"Impossible d'enregistrer l'annonce dans la base de données",
    /*  2 */ u"Impossible d'enregistrer le commentaire dans la base de données",
    /*  3 */ u"Impossible d'enregistrer l'enchère programmée dans la base de données",
    /*  4 */ u"Impossible d'enregistrer les avertissements dans la base de données",
    /*  5 */ u"Impossible d'enregistrer la configuration dans la base de données",
    /*  6 */ u"Impossible de déplacer l'annonce terminée vers les annonces terminées (nouvel essai à chaque seconde) :",
    /*  7 */ u"Impossible d'enregistrer le rafraichissement des annonces dans la base de données (il sera refait au prochain démarrage)",
    /*  8 */ u"Impossible d'enregistrer une partie du rafraichissement des annonces dans la base de données (elle sera refaite au prochain rafraichissement)",
};

// Get_Texte_Telechargement, language 1: rows 1 to 1 (element 0 is never a row).
constexpr std::array<const char16_t*, 2> Textes_Telechargement = {
    u"",
    /*  1 */ u"Impossible de télécharger la mise à jour",
};

// Get_Texte_Configuration, language 1: rows 1 to 7 (element 0 is never a row).
constexpr std::array<const char16_t*, 8> Textes_Configuration = {
    u"",
    /*  1 */ u"HH",
    /*  2 */ u"MM",
    /*  3 */ u"La durée de rafraîchissement des annonces est incorrecte. Veuillez saisir une durée valide",
    /*  4 */ u"La durée minimale de rafraîchissement des annonces est de 1 minute",
    /*  5 */ u"Veuillez préciser la durée (HH pour les heures et MM pour les minutes) au bout de laquelle vous serez avisé avant la fin de l'annonce",
    /*  6 */ u"La durée minimale (HH pour les heures et MM pour les minutes) au bout de laquelle vous serez avisé est de 1 minute",
    /*  7 */ u"Désactivé",
};

// Get_Texte_Demarrage, language 1: rows 1 to 11 (element 0 is never a row).
constexpr std::array<const char16_t*, 12> Textes_Demarrage = {
    u"",
    /*  1 */ u"L'application va se fermer dans",
    /*  2 */ u"seconde(s)",
    /*  3 */ u"Entrez votre mot de passe eBay SVP",
    /*  4 */ u"Vérification du mot de passe en cours...",
    /*  5 */ u"Mot de passe valide",
    /*  6 */ u"Utilisateur et/ou mot de passe incorrect, veuillez recommencer SVP",
    /*  7 */ u"Entrez votre mot de passe eBay SVP",
    /*  8 */ u"Vérification du mot de passe eBay en cours...",
    /*  9 */ u"Mot de passe valide",
    /* 10 */ u"Mot de passe incorrect",
    /* 11 */ u"Connexion impossible ! Vérifiez votre pare-feu et assurez-vous d'avoir Internet Explorer",
};

// Get_Texte_Enchere, language 1: rows 1 to 56 (element 0 is never a row).
constexpr std::array<const char16_t*, 57> Textes_Enchere = {
    u"",
    /*  1 */ u"seconde",
    /*  2 */ u"secondes",
    /*  3 */ u"",
    /*  4 */ u"",
    /*  5 */ u"",
    /*  6 */ u"Toutes les annonces",
    /*  7 */ u"Les annonces suivies",
    /*  8 */ u"Les enchères manquées",
    /*  9 */ u"Les ventes",
    /* 10 */ u"Les enchères placées",
    /* 11 */ u"Toutes",
    /* 12 */ u"Aujourd'hui",
    /* 13 */ u"Depuis 1 semaine",
    /* 14 */ u"Depuis 1 mois",
    /* 15 */ u"Depuis 2 mois",
    /* 16 */ u"Depuis 3 mois",
    /* 17 */ u"Depuis 6 mois",
    /* 18 */ u"Cette année",
    /* 19 */ u"Suivie",
    /* 20 */ u"Manquée->Enchère programmée non placée",
    /* 21 */ u"Vente",
    /* 22 */ u"Manquée->Connexion au site eBay impossible",
    /* 23 */ u"Manquée->Ouverture session eBay impossible",
    /* 24 */ u"Manquée->Objet introuvable sur le site eBay",
    /* 25 */ u"Manquée->Votre prix max a été atteint",
    /* 26 */ u"Manquée->Erreur inconnue",
    /* 27 */ u"Votre enchère a été placée",
    /* 28 */ u"Manquée->Enchère terminée avant l'action",
    /* 29 */ u"Manquée->Erreur inconnue!",
    /* 30 */ u"Manquée->Un membre a surenchéri sur vous",
    /* 31 */ u"Manquée->Raison inconnue",
    /* 32 */ u"Suivie",
    /* 33 */ u"Enchère programmée",
    /* 34 */ u"Vente",
    /* 35 */ u"Connexion au site eBay impossible",
    /* 36 */ u"Ouverture session eBay impossible",
    /* 37 */ u"Objet introuvable sur le site eBay",
    /* 38 */ u"Votre prix max a été atteint",
    /* 39 */ u"Erreur, enchère impossible",
    /* 40 */ u"Votre enchère a été placée",
    /* 41 */ u"Enchère manquée->Enchère terminée",
    /* 42 */ u"Erreur inconnue",
    /* 43 */ u"Un membre a surenchéri sur vous",
    /* 44 */ u"Enchère manquée->raison inconnue!",
    /* 45 */ u"Récupération de l'heure à partir du site eBay",
    /* 46 */ u"Impossible de récupérer l'heure eBay",
    /* 47 */ u"Récupération de l'heure eBay à partir de la base",
    /* 48 */ u"Connectez-vous à Internet, et relancez l'application",
    /* 49 */ u"",
    /* 50 */ u"",
    /* 51 */ u"Aucune mise à jour n'est disponible",
    /* 52 */ u"Cet objet n'est peut-être plus disponible",
    /* 53 */ u"Cet objet n'est plus disponible",
    /* 54 */ u"Prix de réserve non atteint",
    /* 55 */ u"Exigences du vendeur non respectées",
    /* 56 */ u"Code de sécurité eBay exigé",
};

// Get_Texte_Onglet, language 1: rows 1 to 3 (element 0 is never a row).
constexpr std::array<const char16_t*, 4> Textes_Onglet = {
    u"",
    /*  1 */ u"",
    /*  2 */ u"Annonces en cours",
    /*  3 */ u"Annonces terminées",
};

// Get_Texte_Echec_Enchere, language 1: rows 1 to 9 (element 0 is never a row).
constexpr std::array<const char16_t*, 10> Textes_Echec_Enchere = {
    u"",
    /*  1 */ u"Impossible de placer l'enchère sur cet objet",
    /*  2 */ u"Cause : connexion impossible au site eBay.",
    /*  3 */ u"Cause : Ouverture de la session eBay impossible.",
    /*  4 */ u"Cause : L'objet est introuvable sur le site eBay.",
    /*  5 */ u"Cause : Votre prix maximum a été dépassé.",
    /*  6 */ u"Cause : Erreur inconnue.",
    /*  7 */ u"",
    /*  8 */ u"",
    /*  9 */ u"Cause : Code de sécurité eBay exigé !",
};

// Get_Texte_Site_Ebay, language 1: rows 1 to 25 (element 0 is never a row).
constexpr std::array<const char16_t*, 26> Textes_Site_Ebay = {
    u"",
    /*  1 */ u"France",
    /*  2 */ u"Allemagne",
    /*  3 */ u"Australie",
    /*  4 */ u"Autriche",
    /*  5 */ u"Belgique FR",
    /*  6 */ u"Belgique NL",
    /*  7 */ u"Canada",
    /*  8 */ u"Espagne",
    /*  9 */ u"Etats-Unis",
    /* 10 */ u"Irlande",
    /* 11 */ u"Italie",
    /* 12 */ u"Pays-Bas",
    /* 13 */ u"Royaume-Uni",
    /* 14 */ u"Suisse",
    /* 15 */ u"EUR",
    /* 16 */ u"$ AU",
    /* 17 */ u"$ C",
    /* 18 */ u"$ US",
    /* 19 */ u"£",
    /* 20 */ u"CHF",
    /* 21 */ u"",
    /* 22 */ u"Impossible d'extraire les données de l'annonce",
    /* 23 */ u"Téléchargement de l'image de l'annonce",
    /* 24 */ u"Cette annonce existe déjà dans la base de données",
    /* 25 */ u"Canada FR",
};
// clang-format on
// Get_Texte_Entete_Grille, language 1: the column headers, padded on the left with blanks
// so that the headers sit where the columns want them.
struct Entete {
    // Number of blanks put before the word to place it over its column; for row 1, 44 blanks
    // before the 18 characters of "Titre de l'annonce" give a 62-character header.
    int blancs;
    // The header word, converted to a QString on every call, not cached.
    const char16_t* mot;
};
// Element 0 is a filler, as in the row tables: only rows 1 to 10 are headers. Rows 1 and 8 carry
// the same word with the same padding, while rows 6 and 10 pad "Statut" differently, with 22 and
// 30 blanks.
constexpr std::array<Entete, 11> Entetes_Grille = {{
    {0, u""},
    /*  1 */ {44, u"Titre de l'annonce"},
    /*  2 */ {2, u"Temps restant"},
    /*  3 */ {0, u"Ench"},
    /*  4 */ {7, u"Prix"},
    /*  5 */ {3, u"Prix max"},
    /*  6 */ {22, u"Statut"},
    /*  7 */ {6, u"Numéro"},
    /*  8 */ {44, u"Titre de l'annonce"},
    /*  9 */ {6, u"Fin annonce"},
    /* 10 */ {30, u"Statut"},
}};

// Rows of Get_Texte_Enchere holding the status texts, by status code (0: no text).
constexpr std::array<int, 17> Lignes_Statut_En_Cours = {32, 33, 34, 35, 36, 37, 38, 39, 40,
                                                        41, 42, 43, 44, 53, 54, 55, 0};
// Both maps hold 17 entries, so codes 0 to 16 are accepted. They differ at code 13 (row 53 against
// row 52) and at code 16, where the running map holds 0, meaning no text, and the finished map
// holds row 56. Codes 14 and 15 give rows 54 and 55 in both.
constexpr std::array<int, 17> Lignes_Statut_Terminee = {19, 20, 21, 22, 23, 24, 25, 26, 27,
                                                        28, 29, 30, 31, 52, 54, 55, 56};

// The span takes any of the std::array tables, so table.size() counts the filler: a table of 9
// elements accepts rows 1 to 8. Row 0, rows past the end and any language other than
// Langue_Francais give an empty QString rather than a failure.
QString Lire(std::span<const char16_t* const> table, int langue, int ligne) {
    if (langue != Langue_Francais || ligne < 1 || ligne >= static_cast<int>(table.size())) return {};
    // Rows stored as u"" come back as an empty string, so a caller cannot tell them apart from a
    // rejected row.
    return QString::fromUtf16(table[static_cast<std::size_t>(ligne)]);
}

// Turns a status code into text in two steps: the code picks a row in the given map, then the row
// picks a text of Textes_Enchere. For example, code 14 in either map gives row 54, "Prix de
// réserve non atteint". No language is checked here: the French text is returned whatever language
// the caller uses.
QString Texte_Statut(std::span<const int> lignes, int code) {
    // Negative codes and codes of 17 and up fall outside both maps and give an empty string.
    if (code < 0 || code >= static_cast<int>(lignes.size())) return {};
    const int ligne = lignes[static_cast<std::size_t>(code)];
    // A map entry of 0 means that the status has no text. The upper bound keeps a bad entry from
    // indexing past the cache, which has one slot per element of Textes_Enchere.
    if (ligne < 1 || ligne >= static_cast<int>(Textes_Enchere.size())) return {};
    // The grids show one of these texts on every row: the rows share one copy of each.
    static const std::vector<QString> textes = [] {
        // A function-local static, so the language builds it once, on the first status lookup, and
        // its initialisation is thread-safe. Slot 0 stays an empty QString and is never returned,
        // because row 0 is rejected above.
        std::vector<QString> t(Textes_Enchere.size());
        // Converts every row, including the empty rows 3 to 5, 49 and 50, so that any row a map
        // could name has a slot.
        for (std::size_t i = 1; i < t.size(); ++i) t[i] = QString::fromUtf16(Textes_Enchere[i]);
        return t;
    }();
    // Hands out the cached string for the row; the status texts are never rebuilt from the
    // literals after the first call.
    return textes[static_cast<std::size_t>(ligne)];
}

}  // namespace

// Language 2 is answered here, before Lire, which accepts only Langue_Francais. It gets "HH" and
// "MM" for rows 1 and 2, and an empty string for every other row, including rows that have French
// text.
QString Get_Texte_General(int langue, int ligne) {
    if (langue == 2) {
        if (ligne == 1) return QStringLiteral("HH");
        if (ligne == 2) return QStringLiteral("MM");
        return {};
    }
    // Every other language goes through Lire, where anything but Langue_Francais gives an empty
    // string.
    return Lire(Textes_General, langue, ligne);
}

// Each of these getters only passes its table to Lire. The valid rows run from 1 to the table's
// last element: 1 to 7 here, 1 to 11 for start-up and 1 to 1 for the download table.
QString Get_Texte_Configuration(int langue, int ligne) { return Lire(Textes_Configuration, langue, ligne); }
QString Get_Texte_Demarrage(int langue, int ligne) { return Lire(Textes_Demarrage, langue, ligne); }
// Bounds-checked access to the same table that Texte_Statut reads through its cache; here each
// call builds a new QString.
QString Get_Texte_Enchere(int langue, int ligne) { return Lire(Textes_Enchere, langue, ligne); }
QString Get_Texte_Onglet(int langue, int ligne) { return Lire(Textes_Onglet, langue, ligne); }
// Rows 7 and 8 hold empty literals, so they come back empty just like a row out of range; row 9 is
// the last one with text.
QString Get_Texte_Echec_Enchere(int langue, int ligne) { return Lire(Textes_Echec_Enchere, langue, ligne); }
// Rows 1 to 14 and 25 are site names, rows 15 to 20 are currency labels, and rows 22 to 24 are
// messages; row 21 is empty.
QString Get_Texte_Site_Ebay(int langue, int ligne) { return Lire(Textes_Site_Ebay, langue, ligne); }
QString Get_Texte_Enregistrement(int langue, int ligne) { return Lire(Textes_Enregistrement, langue, ligne); }
QString Get_Texte_Telechargement(int langue, int ligne) { return Lire(Textes_Telechargement, langue, ligne); }

// Checks the language and row bounds the same way as Lire, but against Entetes_Grille, because
// that table holds pairs rather than plain literals. Row 0 and rows 11 and up give an empty
// string.
QString Get_Texte_Entete_Grille(int langue, int ligne) {
    if (langue != Langue_Francais || ligne < 1 || ligne >= static_cast<int>(Entetes_Grille.size())) return {};
    const Entete& e = Entetes_Grille[static_cast<std::size_t>(ligne)];
    // The blanks come first, then the word. Row 3 has no blanks and gives "Ench"; row 4 gives
    // seven blanks followed by "Prix", 11 characters in all.
    return QString(e.blancs, QLatin1Char(' ')) + QString::fromUtf16(e.mot);
}

// Uses the map for running auctions, where code 16 maps to 0 and so yields an empty string.
QString Get_Texte_Statut_Enchere(int code) { return Texte_Statut(Lignes_Statut_En_Cours, code); }
// Uses the map for finished auctions, where code 16 gives row 56, "Code de sécurité eBay exigé",
// and code 13 gives row 52 instead of row 53.
QString Get_Texte_Statut_Enchere_Terminee(int code) { return Texte_Statut(Lignes_Statut_Terminee, code); }

}  // namespace Gestion_Langues
