#pragma once
// Waiting "with DoEvents": the caller's handler stays on the stack while the event loop
// delivers socket events, timer ticks and user input.
#include <functional>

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

// How many of those waits are on the stack now (0 when control is back in the event
// loop). The quitting procedure destroys the windows only at 0, once every handler that
// was waiting has left.
int Profondeur_Attente();

// Nothing waits: no wait above on the stack, no modal box's or download's loop running. A
// task that pumps events for long (the automatic refresh of all auctions) starts only then,
// so that it never holds a wait it was started inside, such as a question already answered.
bool Aucune_Attente();

}  // namespace Gestion_Application
