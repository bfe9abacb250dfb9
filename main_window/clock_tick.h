#pragma once
// The one-second clock of the main window: the eBay clock and its box, the countdown and
// colour of every running auction, ended auctions moved to the history with their end
// notices, pending bid outcomes, the automatic refresh countdown and the blinking update
// picture.
#include <QList>
#include <QString>
#include <QtGlobal>

#include "foundations/date_time.h"

// ---- Notices waiting for the pop-up ------------------------------------------------
// Appended by the clock tick (end notices) and by the bid-outcome processing, handed to
// the pop-up in index order and emptied by the clock tick once the pop-up is free. Entry i
// is (Tab_Messages_En_Attente[i], Tab_Numeros_Objets_En_Attente[i], Tab_Titres_En_Attente[i])
// for i from 0 to Nombre_Messages_En_Attente - 1; the lists may hold stale entries past it.
extern qint16 Nombre_Messages_En_Attente;
extern QList<QString> Tab_Messages_En_Attente;
extern QList<QString> Tab_Numeros_Objets_En_Attente;
extern QList<QString> Tab_Titres_En_Attente;
// True while the notification pop-up is up (set and cleared by the pop-up): new notices
// wait in the queue meanwhile.
extern bool Message_Affiche;

// Appends one waiting notice: the lists are cut or grown to Nombre_Messages_En_Attente + 1
// entries, keeping the ones before, the notice is stored last and the count goes up by 1.
void Ajouter_Message_En_Attente(const QString& texte, const QString& numero_objet, const QString& titre);

// Blink phase of the update picture.
extern bool Clignotement_MAJ;

namespace Gestion_Application {
// The site's own time: the eBay clock plus the site's hour offset.
Date Heure_Site(qint16 site);
// Seconds left of running row `ligne` on its site's clock (0 once its end has come).
qint32 Secondes_Restantes(int ligne);
}  // namespace Gestion_Application

namespace ui {

class Application;

// The tick of Timer_Gestion_Heure (1000 ms). A tick that comes while another tick is still
// under way (the refresh of all auctions pumps events) is skipped: the clock is rebuilt
// from the system clock at the end of every tick, so nothing is lost.
void Timer_Gestion_Heure_Timer();
// The tick of Timer_Compteur_Milisecondes: one more millisecond of latency.
void Timer_Compteur_Milisecondes_Timer();

// Connects the two clock timers and the two refresh buttons of the window to their
// handlers.
void Brancher_Horloge(Application& fenetre);

// Forgets the auctions that the tick gave up moving to the history in this run (tests).
void Oublier_Encheres_Terminees_Bloquees();

}  // namespace ui
