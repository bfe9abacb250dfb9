#pragma once
// What the core modules use of the windows: each window keeps one global state whose
// fields outlive its widgets. The widgets, when they exist, bind to these fields and to
// the hooks (the window's own procedures); until then the hooks do nothing, so the core
// runs and is tested without any widget.
#include <QString>
#include <functional>

class QTimer;

// The state of the main window (the form Application, whose widgets are the class
// ui::Application): what the core reads and writes of it.
namespace Etat_Application {

// The address box. Setting it runs the change handler (which disables the add button).
extern QString T_Adresse;
void Definir_T_Adresse(const QString& texte);
extern std::function<void()> T_Adresse_Change;

// The status log box and its caret.
extern QString T_Statut;
extern int T_Statut_SelStart;

// The window's Enabled property.
extern bool Enabled;
// Enabling leaves the window disabled while a yes/no question is open: the question keeps
// it disabled until it is answered, whatever ended meanwhile (an automatic refresh, say).
void Definir_Enabled(bool actif);
// The yes/no questions waiting for their answer (each counts itself while it waits).
extern int Questions_Ouvertes;
// The method the window runs when it is enabled again after a long operation.
extern std::function<void()> Apres_Reactivation;

// Tab captions of the two auction lists.
extern QString Label_Encheres_En_Cours;
extern QString Label_Encheres_Terminees;

// Procedures of the window that the core calls.
extern std::function<void()> Grille_1_Click;
extern std::function<void()> Desactiver_Photo_Ajouter;
// Run once a new auction is stored: the window lists it, selected and shown, and is ready
// for the next address.
extern std::function<void(const QString& numero_objet)> Montrer_Enchere_Ajoutee;
// Called whenever a field above changes, so that bound widgets show it.
extern std::function<void()> Sur_Changement;
void Signaler_Changement();

// The window's timers, created on first use (interval set, off).
QTimer& Timer_Gestion_Connexion();   // 1 ms, end-of-reply watchdog
QTimer& Timer_Gestion_Heure();       // 1000 ms, clock tick
QTimer& Timer_Telechargement_MAJ();  // 100 ms, update download

}  // namespace Etat_Application

namespace Progression {

extern bool Charge;                // loaded
extern bool Progression_Affichee;  // loaded (the tray shows and hides it with the main window)
extern bool Visible;               // loaded and shown
// The user may close it: set by an alert line, cleared at each load, so that the busy
// window of a later operation cannot be closed while that operation still runs.
extern bool Autoriser_Fermeture;
// Whether the user's close box closes the window: after an alert, but never while every
// auction is being refreshed, since closing gives the main window back and an addition or
// a refresh started there would take the one connection from the loop.
bool Fermeture_Permise();
extern QString Caption;                 // the title; empty: the layout's own (set again after each unload)
extern QString Label_Progression;       // the single status line
extern long Label_Progression_Couleur;  // 255 red, -1 the system's button-text colour
extern std::function<void()> Sur_Changement;

void Load();  // loads hidden if not loaded; Fenetre_Attente_Active := 2
void Show();  // loads if needed and shows, not modal
void Hide();  // stays loaded, hidden (the main window went to the tray)
// Fenetre_Attente_Active := 0, the main window enabled again and given the focus
// (Etat_Application::Apres_Reactivation); the bound window stops its animation and goes.
void Unload();
void Afficher_Message(const QString& S_Message, bool B_Alerte);

}  // namespace Progression

namespace Demarrage {

extern bool Charge;
extern QString T_Message;       // the start-up log, lines ended by CR LF
extern int T_Message_SelStart;  // the caret in T_Message
// Counts the times the log was replaced (emptied at a load, rewritten whole) rather than
// appended to: a window showing the log adds only the new text while it stays the same.
extern quint64 T_Message_Remplacements;
extern std::function<void()> Sur_Changement;

void Load();  // an empty log; Fenetre_Attente_Active := 1
void Unload();
// The text and CR LF; the caret just before the CR LF.
void Afficher_Message(const QString& V_Message);
// The text on the current line; the caret at the end.
void Afficher_Message_Sans_CRLF(const QString& V_Message);
// A CR LF; the caret just before it.
void Afficher_CRLF();
// Replaces the whole log and puts the caret (the closing countdown rewrites it).
void Definir_T_Message(const QString& texte, int sel_start);

}  // namespace Demarrage
