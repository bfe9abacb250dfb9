#include "foundations/diagnostics.h"

#include <QDir>
#include <QFile>

#include "foundations/globals.h"
#include "foundations/texts.h"
#include "foundations/window_state.h"

namespace Gestion_Erreurs {

void Ecrire_Fichier_Erreur(const QString& nom_fichier) {
    Texte_Erreurs = Version_Application + QLatin1Char(' ') + Compte_Ebay_Utilisateur + QStringLiteral("\r\n") + Texte_Erreurs;
    QFile fichier(QDir(Dossier_Application()).filePath(nom_fichier));
    if (fichier.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        fichier.write(Texte_Erreurs.toUtf8());
        fichier.close();
    }
    Texte_Erreurs.clear();
}

void Signaler_Echec(const QString& description, const QString& nom_fichier) {
    Texte_Erreurs += description;
    Ecrire_Fichier_Erreur(nom_fichier);
}

}  // namespace Gestion_Erreurs

namespace Gestion_Application {

void Ecrire_Message_Etat(const QString& message, bool alerte) {
    switch (Fenetre_Attente_Active) {
    case Types_Fenetre_Attente::Fenetre_Principale:
        Etat_Application::T_Statut = Etat_Application::T_Statut + message + QStringLiteral("\r\n");
        Etat_Application::T_Statut_SelStart = static_cast<int>(Etat_Application::T_Statut.size());
        Etat_Application::Signaler_Changement();
        break;
    case Types_Fenetre_Attente::Fenetre_Demarrage:
        Demarrage::Afficher_Message(message);
        break;
    case Types_Fenetre_Attente::Fenetre_Progression:
        Progression::Afficher_Message(message, alerte);
        break;
    default:
        break;
    }
}

void Signaler_Refus_Enregistrement(int ligne) {
    Ecrire_Message_Etat(Gestion_Langues::Get_Texte_Enregistrement(Gestion_Langues::Langue_Francais, ligne), true);
}

}  // namespace Gestion_Application
