/*
 * Holds the global state of the main, progress and start-up windows, plus the hooks through which
 * bound widgets learn of changes. Each setter changes its fields, then calls the window's
 * Sur_Changement through Appeler, which skips an empty hook, so the core runs with no widget. The
 * timers are made on first use and kept. Progression and Demarrage each set Fenetre_Attente_Active
 * when loaded and set it back to the main window when unloaded. Progression's unload also enables
 * the main window again.
 */
#include "foundations/window_state.h"

#include <QTimer>

#include "foundations/globals.h"

namespace {
// Only the first call for a given pointer builds the timer, as repeating, precise and not started.
// Later calls return that same timer and ignore the interval they pass.
QTimer& Creer_Timer(QTimer*& t, int intervalle) {
    if (!t) {
        t = new QTimer();
        t->setInterval(intervalle);
        t->setSingleShot(false);
        t->setTimerType(Qt::PreciseTimer);
    }
    return *t;
}
// An unset hook is skipped, so the core can call any hook before a widget has bound it.
void Appeler(const std::function<void()>& f) {
    if (f) f();
}
}  // namespace

namespace Etat_Application {

QString T_Adresse;
std::function<void()> T_Adresse_Change;
QString T_Statut;
int T_Statut_SelStart = 0;
bool Enabled = true;
std::function<void()> Apres_Reactivation;
QString Label_Encheres_En_Cours;
QString Label_Encheres_Terminees;
std::function<void()> Grille_1_Click;
std::function<void(const QString&)> Montrer_Enchere_Ajoutee;
std::function<void()> Desactiver_Photo_Ajouter;
std::function<void()> Sur_Changement;

void Signaler_Changement() { Appeler(Sur_Changement); }

void Definir_T_Adresse(const QString& texte) {
    // The comparison is made before assigning, so the change handler runs only on a real change.
    // Sur_Changement still runs on every call, even when the text is the same.
    const bool change = (texte != T_Adresse);
    T_Adresse = texte;
    if (change) Appeler(T_Adresse_Change);
    Signaler_Changement();
}

int Questions_Ouvertes = 0;

void Definir_Enabled(bool actif) {
    // With one question open, Definir_Enabled(true) still leaves Enabled false. For example, an
    // automatic refresh that ends during the question does not enable the window.
    Enabled = actif && Questions_Ouvertes == 0;
    Signaler_Changement();
}

QTimer& Timer_Gestion_Connexion() {
    // Each accessor has its own static pointer, so each gets one timer, which this code never
    // deletes.
    static QTimer* t = nullptr;
    return Creer_Timer(t, 1);
}
QTimer& Timer_Gestion_Heure() {
    static QTimer* t = nullptr;
    return Creer_Timer(t, 1000);
}
QTimer& Timer_Telechargement_MAJ() {
    static QTimer* t = nullptr;
    return Creer_Timer(t, 100);
}

}  // namespace Etat_Application

namespace Progression {

bool Charge = false;
bool Progression_Affichee = false;
bool Visible = false;
bool Autoriser_Fermeture = false;
QString Caption;
QString Label_Progression;
long Label_Progression_Couleur = -1;
std::function<void()> Sur_Changement;

bool Fermeture_Permise() { return Autoriser_Fermeture && !Rafraichissement_Global_En_Cours; }

void Load() {
    // A repeated Load keeps the message, colour and close permission already set. Show and
    // Afficher_Message rely on this and change only their own fields.
    if (Charge) return;
    Charge = true;
    Progression_Affichee = true;
    Visible = false;
    Autoriser_Fermeture = false;
    Label_Progression.clear();
    Label_Progression_Couleur = -1;
    Fenetre_Attente_Active = Types_Fenetre_Attente::Fenetre_Progression;
    Appeler(Sur_Changement);
}

void Show() {
    Load();
    Visible = true;
    Appeler(Sur_Changement);
}

void Hide() {
    if (!Charge) return;
    Visible = false;
    Appeler(Sur_Changement);
}

void Unload() {
    if (!Charge) return;
    Charge = false;
    Fenetre_Attente_Active = Types_Fenetre_Attente::Fenetre_Principale;
    // The main window is enabled before Apres_Reactivation runs, so the procedure finds the window
    // already active.
    Etat_Application::Definir_Enabled(true);
    // Not over a question that waits: the main window would cover it.
    if (Etat_Application::Questions_Ouvertes == 0) Appeler(Etat_Application::Apres_Reactivation);
    Progression_Affichee = false;
    Visible = false;
    Caption.clear();  // the next load shows the layout's title
    Appeler(Sur_Changement);
}

void Afficher_Message(const QString& S_Message, bool B_Alerte) {
    Load();
    if (B_Alerte) {
        // The close permission lasts until the next fresh Load clears it.
        Autoriser_Fermeture = true;
        Label_Progression_Couleur = 255;
    } else {
        Label_Progression_Couleur = -1;
    }
    Label_Progression = S_Message;
    Appeler(Sur_Changement);
}

}  // namespace Progression

namespace Demarrage {

bool Charge = false;
QString T_Message;
int T_Message_SelStart = 0;
quint64 T_Message_Remplacements = 0;
std::function<void()> Sur_Changement;

namespace {
// Appends to the log in place: a long start-up (a refresh of many auctions) writes one
// line at a time, and each costs the line alone.
void Ajouter(const QString& texte, qsizetype sel_start) {
    T_Message += texte;
    T_Message_SelStart = static_cast<int>(sel_start);
    Appeler(Sur_Changement);
}
}  // namespace

void Load() {
    // Only a fresh load empties the log and counts as a replacement. A repeated Load keeps the
    // log, so a window bound to it can go on appending.
    if (!Charge) {
        T_Message.clear();
        T_Message_SelStart = 0;
        ++T_Message_Remplacements;
    }
    Charge = true;
    Fenetre_Attente_Active = Types_Fenetre_Attente::Fenetre_Demarrage;
    Appeler(Sur_Changement);
}

void Unload() {
    if (!Charge) return;
    Charge = false;
    Fenetre_Attente_Active = Types_Fenetre_Attente::Fenetre_Principale;
    Appeler(Sur_Changement);
}

void Afficher_Message(const QString& V_Message) {
    // The caret is the old length plus the message length, just before the new CR LF. For example,
    // log "ab\r\n" (4) plus "cd" gives caret 6 in a text of length 8.
    Ajouter(V_Message + QStringLiteral("\r\n"), T_Message.size() + V_Message.size());
}

void Afficher_Message_Sans_CRLF(const QString& V_Message) { Ajouter(V_Message, T_Message.size() + V_Message.size()); }

void Afficher_CRLF() { Ajouter(QStringLiteral("\r\n"), T_Message.size()); }

void Definir_T_Message(const QString& texte, int sel_start) {
    T_Message = texte;
    // A negative caret is clamped to 0. A caret past the end is kept as given.
    T_Message_SelStart = sel_start < 0 ? 0 : sel_start;
    // Counting this as a replacement tells a bound window to redraw the whole log and not just
    // append to it.
    ++T_Message_Remplacements;
    Appeler(Sur_Changement);
}

}  // namespace Demarrage
