#pragma once
// The numbered user-interface texts (module Gestion_Langues) and the auction statuses.
//
// Every text the program shows comes from one of these tables, requested by language and
// row number. Only French (language 1) is filled; Get_Texte_General also answers rows 1
// and 2 in language 2. A row, language or status outside a table gives the empty text.
#include <QString>
#include <QtGlobal>

// Statuts_Enchere: the Statut_Enchere column of Enchere and Enchere_Terminee. A finished
// auction keeps the code its running auction had when it ended.
namespace Statuts_Enchere {
enum : qint16 {
    Suivie = 0,                     // watched, no bid order
    Enchere_Programmee = 1,         // bid order armed / ended with the order not placed
    Vente = 2,                      // the user's own sale
    Connexion_Site_Impossible = 3,  // bid outcomes from here on
    Ouverture_Session_Impossible = 4,
    Objet_Introuvable = 5,
    Prix_Max_Atteint = 6,
    Erreur_Enchere_Impossible = 7,
    Enchere_Placee = 8,
    Enchere_Terminee_Avant_Action = 9,
    Erreur_Inconnue = 10,
    Surenchere_Membre = 11,
    Manquee_Raison_Inconnue = 12,
    Objet_Plus_Disponible = 13,
    Prix_Reserve_Non_Atteint = 14,
    Exigences_Vendeur_Non_Respectees = 15,
    Code_Securite_Exige = 16,
};
}  // namespace Statuts_Enchere

namespace Gestion_Langues {

inline constexpr int Langue_Francais = 1;

QString Get_Texte_General(int langue, int ligne);
// The French general text of that row.
inline QString Texte_General(int ligne) { return Get_Texte_General(Langue_Francais, ligne); }
QString Get_Texte_Configuration(int langue, int ligne);
QString Get_Texte_Demarrage(int langue, int ligne);
QString Get_Texte_Enchere(int langue, int ligne);
QString Get_Texte_Onglet(int langue, int ligne);
QString Get_Texte_Entete_Grille(int langue, int ligne);
QString Get_Texte_Echec_Enchere(int langue, int ligne);
QString Get_Texte_Site_Ebay(int langue, int ligne);
// What the user is told when the store refuses to write one of their changes.
QString Get_Texte_Enregistrement(int langue, int ligne);
inline constexpr int Ligne_Annonce_Non_Enregistree = 1;
inline constexpr int Ligne_Commentaire_Non_Enregistre = 2;
inline constexpr int Ligne_Ordre_Non_Enregistre = 3;
inline constexpr int Ligne_Avertissements_Non_Enregistres = 4;
inline constexpr int Ligne_Configuration_Non_Enregistree = 5;
inline constexpr int Ligne_Fin_Annonce_Non_Enregistree = 6;  // followed by the item number
inline constexpr int Ligne_Rafraichissement_Non_Enregistre = 7;
// What the user is told when a download fails.
QString Get_Texte_Telechargement(int langue, int ligne);
inline constexpr int Ligne_MAJ_Non_Telechargee = 1;

// Display text of a running auction's status (codes 0 to 15).
QString Get_Texte_Statut_Enchere(int code);
// Display text of a finished auction's status (codes 0 to 16).
QString Get_Texte_Statut_Enchere_Terminee(int code);

}  // namespace Gestion_Langues
