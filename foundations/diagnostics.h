#pragma once
// The diagnostic log (module Gestion_Erreurs) and the status-line router
// (module Gestion_Application).
#include <QString>

namespace Gestion_Erreurs {

// Writes Texte_Erreurs under the header line "<version> <account>" CR LF (Version_Application,
// then the user's account) into the named file of the program's folder, which is replaced only
// once the new text is written whole (on a full disk the earlier file stays, and no empty one
// is left), then empties Texte_Erreurs.
// Never fails.
void Ecrire_Fichier_Erreur(const QString& nom_fichier);

// The handler of every store procedure: appends the failure's description alone to
// Texte_Erreurs and writes the procedure's file.
void Signaler_Echec(const QString& description, const QString& nom_fichier);

}  // namespace Gestion_Erreurs

namespace Gestion_Application {

// Shows one status line in the current waiting window (Fenetre_Attente_Active):
// 0 the main window's log box, 1 the start-up window, 2 the busy window (alert = red).
void Ecrire_Message_Etat(const QString& message, bool alerte);

// Tells, as an alert status line, that the store refused to write one of the user's changes
// (a row of Get_Texte_Enregistrement).
void Signaler_Refus_Enregistrement(int ligne);

}  // namespace Gestion_Application
