#pragma once
// Waiting "with DoEvents": the caller's handler stays on the stack while the event loop
// delivers socket events, timer ticks and user input.
#include <functional>

class QEvent;
class QObject;

namespace Gestion_Application {

// Processes events until the condition holds (true) or Application_En_Fermeture is set
// (false). The quitting flag is looked at first: once the program quits, what the wait was
// for (a reply, an answer) is not acted on, even when it came in the same turn as the quit.
bool Attendre_Avec_DoEvents(const std::function<bool()>& condition);

// Quitting: Application_En_Fermeture set, then every wait that runs a loop of its own (a
// file download) told to end at once. The waits with DoEvents end as soon as the event
// that quit returns to them.
void Annoncer_Fermeture();

// While it lives, `arreter` runs when the program starts quitting (Annoncer_Fermeture), or
// at once when it already quits: a wait that runs a loop of its own ends by it.
class Veille_Fermeture {
public:
    explicit Veille_Fermeture(std::function<void()> arreter);
    ~Veille_Fermeture();
    Veille_Fermeture(const Veille_Fermeture&) = delete;
    Veille_Fermeture& operator=(const Veille_Fermeture&) = delete;

private:
    friend void Annoncer_Fermeture();
    std::function<void()> arreter_;
};

// While it lives, the user's input to the windows waits (a file download runs a loop of its
// own inside the steps of an add or of the update, which must not start anything else): it
// is kept in its order and given back to the windows from the event loop once the last of
// these has gone, before any input that comes after. All but a quit: the input that
// Saisie_Pour_Quitter lets through reaches its window at once, so that a quit asked from the
// windows ends the wait within a second, as an end signal does. Input held when the program
// quits is dropped with the windows.
class Retenue_Saisie {
public:
    Retenue_Saisie();
    ~Retenue_Saisie();
    Retenue_Saisie(const Retenue_Saisie&) = delete;
    Retenue_Saisie& operator=(const Retenue_Saisie&) = delete;

private:
    bool tenue_ = false;
};

// Whether the user's input `evenement`, on its way to the window `fenetre` (a QWindow), is the
// way to a quit, which no wait holds back: the windows set it (the tray's icon and menu, the
// main window's close box where there is no tray). Unset, a hold lets nothing through.
extern std::function<bool(QObject* fenetre, QEvent* evenement)> Saisie_Pour_Quitter;

// How many of those waits are on the stack now (0 when control is back in the event
// loop). The quitting procedure destroys the windows only at 0, once every handler that
// was waiting has left.
int Profondeur_Attente();

// Nothing waits: no wait above on the stack, no modal box's or download's loop running. A
// task that pumps events for long (the automatic refresh of all auctions) starts only then,
// so that it never holds a wait it was started inside, such as a question already answered.
bool Aucune_Attente();

}  // namespace Gestion_Application
