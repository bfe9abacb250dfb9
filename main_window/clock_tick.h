#pragma once
// The one-second clock of the main window: the eBay clock and its box, the countdown and
// colour of every running auction, ended auctions moved to the history with their end
// notices, pending bid outcomes, the automatic refresh countdown and the blinking update
// picture.
#include <QString>
#include <QtGlobal>

// The notices waiting for the pop-up (Nombre_Messages_En_Attente and its lists,
// Ajouter_Message_En_Attente) and Message_Affiche are in aux_windows/notification.h.

// Blink phase of the update picture.
extern bool Clignotement_MAJ;

namespace ui {

class Application;

// The tick of Timer_Gestion_Heure (1000 ms). The automatic refresh of all auctions that its
// countdown starts runs once the tick has returned, so that the ticks go on during it
// (Rafraichissement_Global_En_Cours then holds back the notices); it waits while anything
// else waits (the user's download, a question, a modal box: Gestion_Application::
// Aucune_Attente), the countdown showing "En cours". A tick that comes while another tick is
// still under way is skipped.
//
// The eBay clock shown goes on by one second at each tick, whatever the timer's jitter
// and the tick's own work: it is set again from the synchronisation pair and the
// computer's clock only when the two are two seconds or more apart (ticks missed, the
// computer's clock set, a new synchronisation).
void Timer_Gestion_Heure_Timer();

// The countdown to the automatic refresh started again from its full period, after a
// refresh of all; with the automatic refresh off, its box says so.
void Redemarrer_Compte_A_Rebours();

// Connects the clock timer and the two refresh buttons of the window to their
// handlers.
void Brancher_Horloge(Application& fenetre);

// Forgets the auctions whose move to the history failed in this run (tests).
void Oublier_Encheres_Terminees_Bloquees();
// Forgets one of them: the user deleted it from the running list, and the same item added
// again is another watch, with its own end notice.
void Oublier_Enchere_Terminee_Bloquee(const QString& numero_objet);

}  // namespace ui
