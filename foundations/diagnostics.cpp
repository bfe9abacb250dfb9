/*
 * Writes the gathered diagnostic text Texte_Erreurs to a file in the program's folder, and routes
 * status messages to whichever waiting window is active. Signaler_Echec appends to the shared text
 * and writes it at once. Ecrire_Fichier_Erreur empties the text after every attempt, written or
 * not, so each file holds only what was gathered since the previous write.
 */
#include "foundations/diagnostics.h"

#include <QDir>
#include <QFile>
#include <cstdio>

#include "foundations/globals.h"
#include "foundations/texts.h"
#include "foundations/window_state.h"

namespace Gestion_Erreurs {

void Ecrire_Fichier_Erreur(const QString& nom_fichier) {
    Texte_Erreurs =
        Version_Application + QLatin1Char(' ') + Compte_Ebay_Utilisateur + QStringLiteral("\r\n") + Texte_Erreurs;
    // Written aside and put in place only once whole: on a full disk the file of an earlier
    // failure stays as it was, and no empty file is left. (QSaveFile of Qt 6.4 reports such
    // a file committed, empty.)
    const QString chemin = QDir(Dossier_Application()).filePath(nom_fichier);
    const QString provisoire = chemin + QStringLiteral(".tmp");
    const QByteArray contenu = Texte_Erreurs.toUtf8();
    QFile fichier(provisoire);
    bool ecrit = fichier.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (ecrit) {
        // A short write or a failed flush counts as a failure.
        ecrit = fichier.write(contenu) == contenu.size() && fichier.flush();
        fichier.close();
        // The state is checked again after close, since closing can still fail to write buffered
        // bytes.
        ecrit = ecrit && fichier.error() == QFileDevice::NoError;
    }
    if (ecrit)
        ecrit = std::rename(QFile::encodeName(provisoire).constData(), QFile::encodeName(chemin).constData()) == 0;
    if (!ecrit) QFile::remove(provisoire);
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
        // The selection start is moved to the end of the text, just after the line added.
        Etat_Application::T_Statut_SelStart = static_cast<int>(Etat_Application::T_Statut.size());
        Etat_Application::Signaler_Changement();
        break;
    case Types_Fenetre_Attente::Fenetre_Demarrage:
        Demarrage::Afficher_Message(message);
        break;
    case Types_Fenetre_Attente::Fenetre_Progression:
        Progression::Afficher_Message(message, alerte);
        break;
    // Any other window value shows nothing.
    default:
        break;
    }
}

void Signaler_Refus_Enregistrement(int ligne) {
    // The text is always taken in French and shown as an alert.
    Ecrire_Message_Etat(Gestion_Langues::Get_Texte_Enregistrement(Gestion_Langues::Langue_Francais, ligne), true);
}

}  // namespace Gestion_Application
