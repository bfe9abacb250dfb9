/*
 * Checks the language tables read through the Get_Texte_* readers, each called with a language and
 * a row. One test compares chosen rows of language 1 character for character, another pins where
 * every table ends and which languages are filled, and the last checks the two status lists looked
 * up by code. A row or language outside a table must give a null QString, not just an empty one,
 * so the checks use isNull() there and isEmpty() only for rows that hold text.
 */
#include <gtest/gtest.h>

#include <QString>

#include "foundations/texts.h"

using namespace Gestion_Langues;

namespace {

using Lecteur = QString (*)(int, int);

// One table of the bounds test: its name for the trace, its reader and its last row.
struct Table {
    const char* nom;
    Lecteur lire;
    // Must be the last row holding text in language 1: the bounds test expects text here and a
    // null string one row further.
    int derniere;  // last row of the table
};

// The Table entries point at the same readers the rows test calls, so a table's end can be checked
// without naming its rows.
const Table Tables[] = {
    {"General", Get_Texte_General, 88},
    {"Configuration", Get_Texte_Configuration, 7},
    {"Demarrage", Get_Texte_Demarrage, 11},
    {"Enchere", Get_Texte_Enchere, 56},
    {"Onglet", Get_Texte_Onglet, 3},
    {"Entete_Grille", Get_Texte_Entete_Grille, 10},
    {"Echec_Enchere", Get_Texte_Echec_Enchere, 9},
    {"Site_Ebay", Get_Texte_Site_Ebay, 25},
    {"Enregistrement", Get_Texte_Enregistrement, 8},
    {"Telechargement", Get_Texte_Telechargement, 1},
};

// Header texts are placed by leading blanks, so Blancs(6) + "Numéro" is the 12 characters the grid
// header row 7 must return.
QString Blancs(int n) { return QString(n, QLatin1Char(' ')); }

}  // namespace

// Rows whose exact characters matter: blanks, accents, the ellipsis, symbols, first and
// last rows, and rows that look alike.
TEST(Texts, RowsKeepTheirExactCharacters) {
    // One expected row: the reader, the row number and its text in language 1.
    struct Cas {
        Lecteur lire;
        int ligne;
        QString attendu;
    };
    // Empty rows (9 of General, 4 of Enchere and others) are listed so that a row dropped or
    // shifted by one shows as text where "" is expected.
    const Cas cas[] = {
        {Get_Texte_General, 1, u"HH"_qs},
        {Get_Texte_General, 3, u"Pivex est en cours d'exécution !"_qs},
        {Get_Texte_General, 9, u""_qs},
        {Get_Texte_General, 17,
         u"1 Mise à jour disponible, cliquez ici pour la télécharger. Veuillez quittez l'application avant l'installation"_qs},
        {Get_Texte_General, 26, u"Connexion au site eBay en cours ..."_qs},
        {Get_Texte_General, 51, u"  OK"_qs},
        {Get_Texte_General, 53, u"Connexion impossible ! Vérifiez votre pare-feu et relancez l'application..."_qs},
        {Get_Texte_General, 60, u"Clique gauche -> Menu"_qs},
        {Get_Texte_General, 64, u"Connexion au site eBay en cours ..."_qs},
        {Get_Texte_General, 80, u"Rafraichissement des annonces\u2026"_qs},
        {Get_Texte_General, 85, u"Commentaire sur l'objet (enregisté)"_qs},
        {Get_Texte_General, 88, u"Impossible de rafraîchir cette annonce !"_qs},
        {Get_Texte_Configuration, 7, u"Désactivé"_qs},
        {Get_Texte_Demarrage, 2, u"seconde(s)"_qs},
        {Get_Texte_Demarrage, 11,
         u"Connexion impossible ! Vérifiez votre pare-feu et assurez-vous d'avoir Internet Explorer"_qs},
        {Get_Texte_Enchere, 1, u"seconde"_qs},
        {Get_Texte_Enchere, 4, u""_qs},
        {Get_Texte_Enchere, 18, u"Cette année"_qs},
        {Get_Texte_Enchere, 51, u"Aucune mise à jour n'est disponible"_qs},
        {Get_Texte_Onglet, 1, u""_qs},
        {Get_Texte_Onglet, 3, u"Annonces terminées"_qs},
        {Get_Texte_Entete_Grille, 1, Blancs(44) + u"Titre de l'annonce"_qs},
        {Get_Texte_Entete_Grille, 3, u"Ench"_qs},
        {Get_Texte_Entete_Grille, 6, Blancs(22) + u"Statut"_qs},
        {Get_Texte_Entete_Grille, 7, Blancs(6) + u"Numéro"_qs},
        {Get_Texte_Entete_Grille, 10, Blancs(30) + u"Statut"_qs},
        {Get_Texte_Echec_Enchere, 1, u"Impossible de placer l'enchère sur cet objet"_qs},
        {Get_Texte_Echec_Enchere, 8, u""_qs},
        {Get_Texte_Echec_Enchere, 9, u"Cause : Code de sécurité eBay exigé !"_qs},
        {Get_Texte_Site_Ebay, 9, u"Etats-Unis"_qs},
        {Get_Texte_Site_Ebay, 16, u"$ AU"_qs},
        {Get_Texte_Site_Ebay, 19, u"£"_qs},
        {Get_Texte_Site_Ebay, 21, u""_qs},
        {Get_Texte_Site_Ebay, 24, u"Cette annonce existe déjà dans la base de données"_qs},
        {Get_Texte_Site_Ebay, 25, u"Canada FR"_qs},
    };
    for (const Cas& c : cas) {
        // Every case is read in language 1.
        const QString texte = c.lire(1, c.ligne);
        // The row and the text actually read are printed, so an accent or blank that differs can
        // be seen beside the row number.
        EXPECT_EQ(texte, c.attendu) << "row " << c.ligne << ": " << texte.toStdString();
    }
}

TEST(Texts, OutsideTheTablesIsEmpty) {
    for (const Table& t : Tables) {
        SCOPED_TRACE(t.nom);
        // Text at the last row together with a null one row later pins the table's end to exactly
        // derniere.
        EXPECT_FALSE(t.lire(1, t.derniere).isEmpty());
        // Zero, negatives, one past the end and the limits of a 16-bit signed value all give a
        // null string.
        for (int ligne : {0, -1, t.derniere + 1, 32767, -32768}) EXPECT_TRUE(t.lire(1, ligne).isNull()) << ligne;
        // Only languages 1 and 2 are known; 0, 3, -1 and 32767 give null even on row 1.
        for (int langue : {0, 3, -1, 32767}) EXPECT_TRUE(t.lire(langue, 1).isNull()) << langue;
        // Language 2 is filled for two rows of the general table only.
        if (t.lire != Get_Texte_General) {
            // Outside the general table, language 2 holds nothing even on the first row.
            EXPECT_TRUE(t.lire(2, 1).isNull());
        }
    }
    // In language 2 the general table holds rows 1 and 2 only; row 3 and row 0 are null.
    EXPECT_EQ(Get_Texte_General(2, 1), u"HH"_qs);
    EXPECT_EQ(Get_Texte_General(2, 2), u"MM"_qs);
    EXPECT_TRUE(Get_Texte_General(2, 3).isNull());
    EXPECT_TRUE(Get_Texte_General(2, 0).isNull());
}

// Each status code has two texts: one for a running auction and one for a finished one.
TEST(Texts, StatusTextsByCode) {
    struct Cas {
        int code;
        QString en_cours;
        QString terminee;
    };
    // Code 1 is taken from rows 33 and 20 of the Enchere table; code 16 exists only in the
    // finished list, and 17, -1 and 32767 are outside both lists.
    const Cas cas[] = {
        {0, u"Suivie"_qs, u"Suivie"_qs},
        {1, Get_Texte_Enchere(1, 33), Get_Texte_Enchere(1, 20)},
        {2, u"Vente"_qs, u"Vente"_qs},
        {3, u"Connexion au site eBay impossible"_qs, u"Manquée->Connexion au site eBay impossible"_qs},
        {4, u"Ouverture session eBay impossible"_qs, u"Manquée->Ouverture session eBay impossible"_qs},
        {5, u"Objet introuvable sur le site eBay"_qs, u"Manquée->Objet introuvable sur le site eBay"_qs},
        {6, u"Votre prix max a été atteint"_qs, u"Manquée->Votre prix max a été atteint"_qs},
        {7, u"Erreur, enchère impossible"_qs, u"Manquée->Erreur inconnue"_qs},
        {8, u"Votre enchère a été placée"_qs, u"Votre enchère a été placée"_qs},
        {9, u"Enchère manquée->Enchère terminée"_qs, u"Manquée->Enchère terminée avant l'action"_qs},
        {10, u"Erreur inconnue"_qs, u"Manquée->Erreur inconnue!"_qs},
        {11, u"Un membre a surenchéri sur vous"_qs, u"Manquée->Un membre a surenchéri sur vous"_qs},
        {12, u"Enchère manquée->raison inconnue!"_qs, u"Manquée->Raison inconnue"_qs},
        {13, u"Cet objet n'est plus disponible"_qs, u"Cet objet n'est peut-être plus disponible"_qs},
        {14, u"Prix de réserve non atteint"_qs, u"Prix de réserve non atteint"_qs},
        {15, u"Exigences du vendeur non respectées"_qs, u"Exigences du vendeur non respectées"_qs},
        {16, QString(), u"Code de sécurité eBay exigé"_qs},
        {17, QString(), QString()},
        {-1, QString(), QString()},
        {32767, QString(), QString()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.code);
        // Both lists are read for every code under the same trace, so a mismatch names the code.
        EXPECT_EQ(Get_Texte_Statut_Enchere(c.code), c.en_cours);
        EXPECT_EQ(Get_Texte_Statut_Enchere_Terminee(c.code), c.terminee);
    }
    // Status 1 has a wording of its own in both lists.
    EXPECT_FALSE(Get_Texte_Statut_Enchere(Statuts_Enchere::Enchere_Programmee).isEmpty());
    // Enchere_Programmee is code 1 here, and its two wordings must differ.
    EXPECT_FALSE(Get_Texte_Statut_Enchere_Terminee(Statuts_Enchere::Enchere_Programmee).isEmpty());
    EXPECT_NE(Get_Texte_Statut_Enchere(1), Get_Texte_Statut_Enchere_Terminee(1));
}
