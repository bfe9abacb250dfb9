#pragma once
// The program-wide state that several modules share. Each group names the module that
// owns it; other modules only read or write the values as that module allows.
#include <QString>
#include <QtGlobal>

#include "foundations/date_time.h"

// ---- Program identity -------------------------------------------------------
// The version comes from the project() line of CMakeLists.txt.
extern const QString Version_Application;
inline constexpr int Numero_MAJ_Application = 12;

// The program's folder (the executable's folder): the database, "Pictures", the ".err"
// files and "Pivex.wav" live there. Tests point it at a temporary folder.
QString Dossier_Application();
void Definir_Dossier_Application(const QString& dossier);

// ---- Settings, loaded from the Config row (Gestion_BDD) -----------------------
extern qint32 Periode_Rafraichissement;
extern qint32 Secondes_Avant_Rafraichissement;
extern bool Option_Rafraichir_Au_Demarrage;
extern bool Option_Telechargement_Images;
extern bool Option_Avertir_Fin_Enchere;
extern bool Option_Confirmer_Reduire;
// The warnings a new auction starts with, besides the end notice (Option_Avertir_Fin_Enchere):
// the warning this many seconds before the end (-1: none) and the notice of each new bid.
extern qint32 Option_Avertir_Secondes_Avant_Fin;
extern bool Option_Avertir_A_Chaque_Nouvelle_Enchere;

// ---- User profile (Gestion_BDD) ---------------------------------------------
extern QString Compte_Ebay_Utilisateur;

// ---- Diagnostics and status lines (Gestion_Erreurs, Gestion_Application) -----
extern QString Texte_Erreurs;
// The window that shows the status lines: a Types_Fenetre_Attente value.
namespace Types_Fenetre_Attente {
enum : qint16 {
    Fenetre_Principale = 0,   // the main window's status box
    Fenetre_Demarrage = 1,    // the start-up window
    Fenetre_Progression = 2,  // the busy window
};
}  // namespace Types_Fenetre_Attente
extern qint16 Fenetre_Attente_Active;

// ---- eBay clock (Gestion_Date_Heure) ------------------------------------------
extern Date Heure_Ebay_Courante;
extern Date Heure_Ebay_Synchro;
extern Date Heure_Systeme_Synchro;
extern qint32 Compteur_Milisecondes;

// ---- The one HTTP request (main window's client) ------------------------------
// The kind of the request under way: a Types_Requete_HTTP value.
namespace Types_Requete_HTTP {
enum : qint16 {
    Aucune = 0,            // none, or its reply already handled
    Page_Objet = 1,        // an item page of an eBay site
    Heure_Ebay = 2,        // the eBay official time
    Verification_MAJ = 3,  // the update check
    Test_Connexion = 4,    // the Internet probe
};
}  // namespace Types_Requete_HTTP
extern qint16 Type_Requete_Courante;
extern QString Serveur_Requete;
extern QString Adresse_Requete;
extern qint16 Port_Requete;
extern QString Reponse_HTTP;
// The result of that request: an Etats_Telechargement value.
namespace Etats_Telechargement {
enum : qint16 {
    En_Attente = 0,  // under way
    Termine = 1,     // the reply was received and handled
    Echoue = 2,      // failed
};
}  // namespace Etats_Telechargement
extern qint16 Etat_Requete_Courante;
extern bool Fin_Page_Recue;
extern bool Mode_Rafraichissement;
// Set by the item-page analysis in refresh mode: the stored auction was rewritten.
extern bool Rafraichissement_Reussi;

// ---- Update state ----------------------------------------------------------------
extern bool MAJ_Disponible;
extern QString Adresse_MAJ;
extern QString Dossier_MAJ;

// ---- Application flags ------------------------------------------------------------
extern bool Application_En_Fermeture;
extern bool Telechargement_Interactif_En_Cours;
extern bool Fenetre_Principale_Affichee;
extern bool Rafraichissement_Global_En_Cours;
extern qint16 Ligne_Selectionnee;
// The user closed the start-up window: the start-up sequence stops at its next checkpoint.
extern bool Arret_Demarrage_Demande;
// The single-instance check has run (the main window's load, else the tray's).
extern bool Instance_Verifiee;
// The main window has been unloaded by the program's quitting procedure.
extern bool Fenetre_Principale_Dechargee;
