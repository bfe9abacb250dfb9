#include "auction_pages/update.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include "auction_pages/downloads.h"
#include "auction_pages/hosts.h"
#include "auction_pages/http_client.h"
#include "auction_pages/wait_loop.h"
#include "foundations/diagnostics.h"
#include "foundations/extraction.h"
#include "foundations/globals.h"
#include "foundations/texts.h"
#include "foundations/window_state.h"

namespace Etat_Application {

bool Phase_Telechargement_MAJ = false;
std::function<QString(const QString&)> Selecteur_Dossier;

QString Adresse_Requete_MAJ() {
    const QStringList parties = Version_Application.split(QLatin1Char('.'));
    return Hotes::Adresse_Verification_MAJ + QStringLiteral("&V=") + parties.value(0) + QStringLiteral("&SV=") +
           parties.value(1) + QStringLiteral("&SSV=") + parties.value(2) + QStringLiteral("&NMAJ=") +
           QString::number(Numero_MAJ_Application);
}

void Verifier_MAJ_Application() {
    Serveur_Requete = Hotes::Hote_Service_MAJ;
    Adresse_Requete = Adresse_Requete_MAJ();
    Type_Requete_Courante = Types_Requete_HTTP::Verification_MAJ;
    Vider_Reponse_HTTP();
    Port_Requete = 80;
    Connection_Ebay();
    if (!Gestion_Application::Attendre_Avec_DoEvents(
            [] { return Etat_Requete_Courante != Etats_Telechargement::En_Attente; }))
        return;
    Telechargement_Interactif_En_Cours = false;
}

QString Choisir_Dossier(const QString& titre, qint32) {
    if (!Selecteur_Dossier) return QString();
    return Selecteur_Dossier(titre);
}

void Demander_Dossier_MAJ() {
    if (!MAJ_Disponible) return;
    Dossier_MAJ = Choisir_Dossier(Gestion_Langues::Texte_General(Ligne_General::Choix_Repertoire_Telechargement) +
                                      QStringLiteral("\r\n") +
                                      Gestion_Langues::Texte_General(Ligne_General::Consigne_Installation),
                                  0);
    if (Dossier_MAJ.trimmed().isEmpty()) return;
    // The program may have been quit while the folder dialog was open: it starts nothing then.
    if (Application_En_Fermeture) return;
    Brancher_Client_HTTP();
    Timer_Telechargement_MAJ().start();
}

void Timer_Telechargement_MAJ_Timer() {
    if (!Phase_Telechargement_MAJ) {
        Phase_Telechargement_MAJ = true;
        // A download the user started: the automatic refresh waits for its end, which would
        // otherwise close its busy window and give the main window back in its middle.
        Telechargement_Interactif_En_Cours = true;
        Definir_Enabled(false);
        Progression::Caption = Gestion_Langues::Texte_General(Ligne_General::Telechargement_Mise_A_Jour);
        Progression::Show();
        Gestion_Application::Ecrire_Message_Etat(Gestion_Langues::Texte_General(Ligne_General::Telechargement_En_Cours),
                                                 false);
        return;
    }
    Timer_Telechargement_MAJ().stop();
    Phase_Telechargement_MAJ = false;
    const bool telecharge = Telecharger_MAJ(Dossier_MAJ);
    Telechargement_Interactif_En_Cours = false;
    if (Application_En_Fermeture) return;
    Progression::Unload();
    Definir_Enabled(true);
    // The folder dialog told the user to unpack the file: a failure must not pass for done.
    if (!telecharge)
        Gestion_Application::Ecrire_Message_Etat(
            Gestion_Langues::Get_Texte_Telechargement(Gestion_Langues::Langue_Francais,
                                                      Gestion_Langues::Ligne_MAJ_Non_Telechargee),
            true);
    if (Apres_Reactivation) Apres_Reactivation();
}

QString Nom_Fichier_MAJ(const QString& adresse) {
    // The file comes from the update service itself: "http://", its host, "/" and then the
    // file's name, nothing else. A name is plain: no folder, no query, no hidden name (a
    // leading dot would reach the user's own dot files in the chosen folder).
    const QString debut = QStringLiteral("http://") + Hotes::Hote_Service_MAJ + QStringLiteral("/");
    if (!adresse.startsWith(debut, Qt::CaseInsensitive) || !Hotes::Adresse_Simple(adresse)) return QString();
    const QString nom = adresse.mid(debut.size());
    if (nom.isEmpty() || nom.startsWith(QLatin1Char('.'))) return QString();
    for (const QChar c : {QLatin1Char('/'), QLatin1Char('\\'), QLatin1Char('?'), QLatin1Char('#')})
        if (nom.contains(c)) return QString();
    return nom;
}

bool Telecharger_MAJ(const QString& dossier) {
    const QString nom = Nom_Fichier_MAJ(Adresse_MAJ);
    if (nom.isEmpty() || dossier.trimmed().isEmpty() || !QFileInfo(dossier).isDir()) return false;
    const QString cible = QDir(dossier).filePath(nom);
    const QFileInfo existant(cible);
    if (existant.exists() && !existant.isFile() && !existant.isSymLink()) return false;  // a folder of that name stays
    // A file of that name is replaced only once the new one has arrived whole. The file
    // may be large and the line slow: a download that keeps moving is let finish. It
    // comes from the update service only, redirections included.
    Telechargement::Reglages reglages;
    reglages.Echeance = false;
    reglages.Meme_Hote = true;
    return Telechargement::Telecharger_Fichier(Adresse_MAJ, cible, reglages).Reussi;
}

}  // namespace Etat_Application

namespace Gestion_Application {

void Traiter_Reponse_MAJ(const QString& reponse) {
    if (reponse.contains(QLatin1String("MAJ820311"), Qt::CaseSensitive)) {
        MAJ_Disponible = true;
        Adresse_MAJ =
            Extraire_Chaine_Entre_Marqueurs(reponse, QStringList{QStringLiteral("VAR1")}, 1, QStringLiteral("VAR1"));
    } else {
        Ecrire_Message_Etat(
            Gestion_Langues::Get_Texte_Enchere(Gestion_Langues::Langue_Francais, Ligne_Enchere::Aucune_Mise_A_Jour),
            false);
    }
}

}  // namespace Gestion_Application
