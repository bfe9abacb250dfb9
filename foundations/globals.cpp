/*
 * Holds the storage for the program-wide state that globals.h declares, with its starting values,
 * and resolves the program's folder. A folder set through Definir_Dossier_Application takes
 * precedence over the executable's folder; an empty one restores the default.
 */
#include "foundations/globals.h"

#include <QCoreApplication>

namespace {
// A function-local static is built on its first call, so the forced folder is ready even when
// asked for during another file's static initialisation.
QString& Dossier_Force() {
    static QString dossier;
    return dossier;
}
}  // namespace

// The order is the forced folder, then the executable's folder once a QCoreApplication exists,
// then the current folder "." when no application object has been built yet.
QString Dossier_Application() {
    if (!Dossier_Force().isEmpty()) return Dossier_Force();
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QStringLiteral(".");
}

void Definir_Dossier_Application(const QString& dossier) { Dossier_Force() = dossier; }

const QString Version_Application = QStringLiteral(PIVEX_VERSION);

// These starting values are what the rest of the program sees until the settings are loaded.
qint32 Periode_Rafraichissement = -1;
qint32 Secondes_Avant_Rafraichissement = -1;
bool Option_Rafraichir_Au_Demarrage = false;
bool Option_Telechargement_Images = false;
bool Option_Avertir_Fin_Enchere = true;
bool Option_Confirmer_Reduire = false;
qint32 Option_Avertir_Secondes_Avant_Fin = -1;
bool Option_Avertir_A_Chaque_Nouvelle_Enchere = false;

QString Compte_Ebay_Utilisateur;

QString Texte_Erreurs;
qint16 Fenetre_Attente_Active = Types_Fenetre_Attente::Fenetre_Principale;

Date Heure_Ebay_Courante;
Date Heure_Ebay_Synchro;
Date Heure_Systeme_Synchro;
qint32 Compteur_Milisecondes = 0;

qint16 Type_Requete_Courante = Types_Requete_HTTP::Aucune;
QString Serveur_Requete;
QString Adresse_Requete;
qint16 Port_Requete = 80;
QString Reponse_HTTP;
qint16 Etat_Requete_Courante = Etats_Telechargement::En_Attente;
bool Fin_Page_Recue = false;
bool Mode_Rafraichissement = false;
bool Rafraichissement_Reussi = false;

bool MAJ_Disponible = false;
QString Adresse_MAJ;
QString Dossier_MAJ;

bool Application_En_Fermeture = false;
bool Telechargement_Interactif_En_Cours = false;
bool Fenetre_Principale_Affichee = false;
bool Rafraichissement_Global_En_Cours = false;
qint16 Ligne_Selectionnee = 0;
bool Arret_Demarrage_Demande = false;
bool Fenetre_Principale_Dechargee = false;
bool Instance_Verifiee = false;
