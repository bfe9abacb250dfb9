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

// The rows of the general texts (Get_Texte_General), named after what each says; rows 9,
// 11, 16 and 47 are empty. Some texts have two rows, each kept for the place that shows it.
namespace Ligne_General {
enum : int {
    Heures_HH = 1,                            // "HH"
    Minutes_MM = 2,                           // "MM"
    Deja_En_Cours_D_Execution = 3,            // "Pivex est en cours d'exécution !"
    Verification_Connexion_Internet = 4,      // "Vérification de la connexion Internet"
    Connexion_Base = 5,                       // "Connexion à la base de données"
    Connexion_Base_Impossible = 6,            // "Connexion impossible à la base de données"
    Chargement_Configuration = 7,             // "Chargement des paramètres de la configuration"
    Chargement_Configuration_Impossible = 8,  // "Impossible de charger les paramètres"
    Prefixe_Version = 10,                     // "V."
    Annonces_En_Cours = 12,                   // "Annonces en cours"
    Annonces_Terminees = 13,                  // "Annonces terminées"
    Desactive = 14,                           // "Désactivé"
    Verification_Mises_A_Jour = 15,           // "Vérification des mises à jour de l'application"
    Mise_A_Jour_A_Telecharger = 17,           // "1 Mise à jour disponible, cliquez ici pour la télécharger..."
    Prix = 18,                                // "Prix"
    Prix_Maximum = 19,                        // "Prix maximum que je suis prêt à payer"
    Enchere_En_Cours = 20,                    // "Enchère en cours"
    Meilleure_Offre = 21,                     // "Meilleure offre faite sur l'objet en vente"
    Prix_De_Depart_Objet = 22,                // "Prix de départ de l'objet"
    Prix_De_Depart = 23,                      // "Prix de départ"
    Pseudo_Confidentiel = 24,                 // "Pseudo confidentiel"
    Adresse_Incorrecte = 25,                  // "L'adresse fournie est incorrecte"
    Connexion_Ebay_En_Cours = 26,             // "Connexion au site eBay en cours ..."
    Connexion_Ebay_Impossible = 27,           // "Connexion impossible au site eBay"
    Site_Ebay_Non_Reconnu = 28,               // "Site eBay non reconnu par l'application"
    Choix_Repertoire_Telechargement = 29,     // "Sélectionnez le répertoire où le fichier sera téléchargé."
    Consigne_Installation = 30,               // "Après le téléchargement, quittez Pivex, décompressez le f..."
    Duree_Avis_A_Preciser = 31,               // "Veuillez préciser la durée (HH pour les heures et MM pour..."
    Duree_Avis_Minimale = 32,                 // "La durée minimale (HH pour les heures et MM pour les minu..."
    Duree_Avis_Trop_Longue = 33,              // "La durée que vous avez choisie est incorrecte. Veuillez p..."
    Montant_Avis_A_Preciser = 34,             // "Veuillez préciser un montant, vous serez avertie une fois..."
    Montant_Nul = 35,                         // "Le Montant doit être supérieur à 0"
    Montant_Sous_Enchere = 36,                // "Le Montant doit être supérieur à l'enchère en cours"
    Rafraichissement_Annonce = 37,            // "Rafraichissement de l'annonce"
    Rafraichir_Toutes_Les_Annonces = 38,      // "Rafraîchir toutes les annonces"
    Une_Nouvelle_Enchere = 39,                // "une nouvelle enchère a été faite sur cet objet"
    Nouvelles_Encheres = 40,                  // "nouvelles enchères ont été faites sur cet objet"
    Si_Enchere_Depasse_Montant = 41,          // "Si l'enchère dépasse ce montant"
    Page_Annonce_Introuvable = 42,            // "Page de l'annonce introuvable"
    Page_Annonce_Inaccessible = 43,           // "La page de l'annonce est inaccessible"
    Il_Reste = 44,                            // "Il reste"
    Avant_La_Fin = 45,                        // "avant la fin de cette annonce"
    Annonce_Terminee = 46,                    // "Cette annonce est terminée"
    Peut_Etre_Hors_Ligne = 48,                // "Vous n'êtes peut être pas connecté à Internet! Vous risqu..."
    Montant_Fixe = 49,                        // "Le montant que vous avez fixé"
    Montant_Atteint_Enchere_De = 50,          // "pour cette enchère a été atteint. Le montant de l'enchère..."
    Bouton_OK = 51,                           // "  OK"
    Prix_Maximum_Atteint_Enchere_De = 52,     // "Le montant maximum que vous êtes prêt à payer pour cet ob..."
    Connexion_Impossible_Pare_Feu = 53,       // "Connexion impossible ! Vérifiez votre pare-feu et relance..."
    En_Cours = 54,                            // "En cours"
    Heure_Systeme_Changee = 55,               // "Attention, si vous avez changé l'heure du système, il fau..."
    Telechargement_Mise_A_Jour = 56,          // "Téléchargement de la mise à jour"
    Telechargement_En_Cours = 57,             // "Téléchargement en cours ..."
    Connexion_Serveur_Reussie = 58,           // "Connexion au serveur réussie"
    Erreur_Connexion_Ebay = 59,               // "Erreur de connexion au site eBay"
    Systray_Clic_Gauche = 60,                 // "Clique gauche -> Menu"
    Systray_Double_Clic = 61,                 // "Double clique -> afficher ou cacher"
    Question_Supprimer_Toutes = 62,           // "Toutes les annonces affichées vont être supprimées. Voule..."
    Rafraichir_Annonce = 63,                  // "Rafraîchir l'annonce"
    Connexion_Ebay_Rafraichissement = 64,     // "Connexion au site eBay en cours ..."
    Une_Nouvelle_Enchere_Avertissement = 65,  // "une nouvelle enchère a été faite sur cet objet"
    Nouvelles_Encheres_Avertissement = 66,    // "nouvelles enchères ont été faites sur cet objet"
    Rafraichissement_En_Cours = 67,           // "En cours"
    Secondes_A_Preciser = 68,                 // "Veuillez préciser le nombre de secondes avant le déclench..."
    Prix_Maximum_Nul = 69,                    // "Votre prix maximum doit être supérieur à 0"
    Prix_Maximum_Sous_Enchere = 70,           // "Votre prix maximum doit être supérieur au prix de l'enchè..."
    Prix_Maximum_Sous_Depart = 71,            // "Votre prix maximum doit être supérieur ou égal au prix de..."
    Prix_Maximum_Egal_Achat_Immediat = 72,    // "Votre prix maximum est égal au prix de l'achat immédiat !..."
    Prix_Maximum_Sur_Achat_Immediat = 73,     // "Votre prix maximum est supérieur au prix de l'achat imméd..."
    Saisissez = 74,                           // "Saisissez"
    Au_Minimum = 75,                          // "au minimum."
    Prix_Maximum_Sous_Minimum = 76,           // "Votre prix maximum doit être supérieur au prix minimum in..."
    Synchronisation_Heure_Ebay = 77,          // "Synchronisation de l'heure eBay en cours"
    Question_Supprimer_Annonce = 78,          // "Voulez-vous vraiment supprimer cette annonce ?"
    Nouvelle_Mise_A_Jour = 79,                // "Une nouvelle mise à jour est disponible"
    Rafraichissement_Des_Annonces = 80,       // "Rafraichissement des annonces…"
    Chargement_En_Cours_Impossible = 81,      // "Impossible de charger les annonces en cours"
    Chargement_Terminees_Impossible = 82,     // "Impossible de charger les annonces terminées"
    Aucun_Commentaire = 83,                   // "Aucun commentaire sur cet objet."
    Commentaire_Objet = 84,                   // "Commentaire sur l'objet"
    Commentaire_Enregistre = 85,              // "Commentaire sur l'objet (enregisté)"
    Commentaire_Non_Enregistre = 86,          // "Commentaire sur l'objet (non enregistré)"
    Rafraichissement_Ensemble = 87,           // "Rafraichissement de l'ensemble des annonces"
    Rafraichissement_Impossible = 88,         // "Impossible de rafraîchir cette annonce !"
};
}  // namespace Ligne_General

// The rows of the other tables that the code names one by one.
namespace Ligne_Configuration {
enum : int {
    Heures_HH = 1,              // "HH"
    Minutes_MM = 2,             // "MM"
    Duree_Incorrecte = 3,       // "La durée de rafraîchissement des annonces est incorrecte..."
    Duree_Minimale = 4,         // "La durée minimale de rafraîchissement des annonces est de 1 minute"
    Duree_Avis_A_Preciser = 5,  // "Veuillez préciser la durée (HH pour les heures et MM pour les..."
    Duree_Avis_Minimale = 6,    // "La durée minimale (HH pour les heures et MM pour les minutes)..."
    Desactive = 7,              // "Désactivé"
};
}  // namespace Ligne_Configuration
namespace Ligne_Demarrage {
enum : int {
    Fermeture_Dans = 1,  // "L'application va se fermer dans"
    Secondes = 2,        // "seconde(s)"
};
}  // namespace Ligne_Demarrage
namespace Ligne_Enchere {
enum : int {
    Seconde = 1,                      // "seconde"
    Secondes = 2,                     // "secondes"
    Premier_Type_Terminees = 6,       // "Toutes les annonces", then each type of the finished list to row 10
    Dernier_Type_Terminees = 10,      // "Les enchères placées"
    Premiere_Periode_Terminees = 11,  // "Toutes", then each period of the finished list to row 18
    Derniere_Periode_Terminees = 18,  // "Cette année"
    Recuperation_Heure_Ebay = 45,     // "Récupération de l'heure à partir du site eBay"
    Heure_Ebay_Impossible = 46,       // "Impossible de récupérer l'heure eBay"
    Aucune_Mise_A_Jour = 51,          // "Aucune mise à jour n'est disponible"
};
}  // namespace Ligne_Enchere
namespace Ligne_Onglet {
enum : int {
    Annonces_En_Cours = 2,   // "Annonces en cours"
    Annonces_Terminees = 3,  // "Annonces terminées"
};
}  // namespace Ligne_Onglet
namespace Ligne_Echec_Enchere {
enum : int {
    Enchere_Impossible = 1,  // "Impossible de placer l'enchère sur cet objet", then the cause's row
};
}  // namespace Ligne_Echec_Enchere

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
inline constexpr int Ligne_Rafraichissement_Partiel_Non_Enregistre = 8;
// What the user is told when a download fails.
QString Get_Texte_Telechargement(int langue, int ligne);
inline constexpr int Ligne_MAJ_Non_Telechargee = 1;

// Display text of a running auction's status (codes 0 to 15).
QString Get_Texte_Statut_Enchere(int code);
// Display text of a finished auction's status (codes 0 to 16).
QString Get_Texte_Statut_Enchere_Terminee(int code);

}  // namespace Gestion_Langues
