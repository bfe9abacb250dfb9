#pragma once
// The update check (kind 3), the reader of the service's answer, the folder choice and
// the two-step download of the update file.
#include <QString>
#include <QtGlobal>
#include <functional>

namespace Etat_Application {

// The download timer has done its first step.
extern bool Phase_Telechargement_MAJ;

// Asks the update service with the program's version and update number; the outcome is
// seen in MAJ_Disponible and Adresse_MAJ. Returns at once when the program quits.
void Verifier_MAJ_Application();
// The check page's address with its four query keys.
QString Adresse_Requete_MAJ();

// The folder chooser: the chosen folder's full path, or "" when cancelled. The windows
// set Selecteur_Dossier to their folder dialog; while it is empty nothing is chosen.
QString Choisir_Dossier(const QString& titre, qint32 fenetre);
extern std::function<QString(const QString& titre)> Selecteur_Dossier;

// What the update button and the update prompt's Yes do: when an update is available,
// ask for the folder and, when one was chosen, start Timer_Telechargement_MAJ.
void Demander_Dossier_MAJ();

// The tick of Timer_Telechargement_MAJ: the first shows the busy window, the second
// downloads the file and closes it; a failed download is told in a status line.
void Timer_Telechargement_MAJ_Timer();

// Downloads Adresse_MAJ into the folder under the name that follows the update service's
// host and "/". Only an address of that host ("http://" + host + "/" + name, the host in
// any letter case) with a plain file name is accepted: another host, an address holding
// a blank or a control character, or a name that is empty, starts with a dot or holds
// "/", "\", "?" or "#" writes nothing and asks for nothing. A file of that name in the
// folder is replaced only by one that arrived whole; redirections must stay on the
// service's host; the download has no overall deadline (the delay without progress and
// the lowest rate hold: a file that keeps coming is let finish, one that drips is given
// up). True when the file was written.
bool Telecharger_MAJ(const QString& dossier);
// The file name that Telecharger_MAJ would use, or "" when refused.
QString Nom_Fichier_MAJ(const QString& adresse);

}  // namespace Etat_Application

namespace Gestion_Application {
// Reads the update service's answer: "MAJ820311" (exact letters) announces an update
// whose address stands between the first two "VAR1" (any letter case); otherwise the
// status line "Aucune mise à jour n'est disponible" is written.
void Traiter_Reponse_MAJ(const QString& reponse);
}  // namespace Gestion_Application
