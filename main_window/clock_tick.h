#pragma once
// The one-second clock of the main window: the eBay clock and its box, the countdown and
// colour of every running auction, ended auctions moved to the history with their end
// notices, pending bid outcomes, the automatic refresh countdown and the blinking update
// picture. Also the queue of notices that waits for the notification pop-up.
#include <QList>
#include <QString>
#include <QtGlobal>
#include <functional>

// ---- Notices waiting for the pop-up ------------------------------------------------
// Filled by the clock tick (end notices) and by the bid-outcome processing; handed to the
// pop-up in index order and emptied by the clock tick once the pop-up is free.
extern qint16 Nombre_Messages_En_Attente;
extern QList<QString> Tab_Messages_En_Attente;
extern QList<QString> Tab_Numeros_Objets_En_Attente;
extern QList<QString> Tab_Titres_En_Attente;
// True while the notification pop-up is on screen (set by the pop-up): new notices wait.
extern bool Message_Affiche;
// Blink phase of the update picture.
extern bool Clignotement_MAJ;

namespace Gestion_Application {
// Appends one notice (text, item number, title) to the waiting queue.
void Ajouter_Message_En_Attente(const QString& message, const QString& numero_objet, const QString& titre);
// Empties the waiting queue (for tests and for a fresh start).
void Vider_Messages_En_Attente();
}  // namespace Gestion_Application
