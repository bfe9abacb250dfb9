#pragma once
// The keyboard and the pointer as the user has them: keys pressed and clicks made through
// the X server (XTest), which sends them where a real keyboard or mouse would; never posted
// to a widget. With them, what the X server says about the focus and the stacking, to tell
// where a key went and what a click raised.
// For the window-manager test programs, on the session's display.
#include <QtGui/qwindowdefs.h>
#include <QList>
#include <memory>
#include <QPoint>
#include <QSize>
#include <QString>
#include <Qt>

namespace Touches_X {

// Presses and releases `touche` (Return, Enter of the keypad, Escape, Tab, Backtab, Space,
// the arrows, V for Ctrl+V, F4 for Alt+F4) with `modificateurs` (Shift, Control, Alt) held around it. False when the key
// could not be sent (no display, no XTest, a key the keyboard map lacks).
bool Taper(Qt::Key touche, Qt::KeyboardModifiers modificateurs = Qt::NoModifier);
// Types `texte` key by key, as the user types it: each character (printable ASCII) with
// Shift held where the keyboard map puts it on the shifted level. False when a character
// could not be sent.
bool Ecrire(const QString& texte);

// Asks the window manager to close the top-level window, as its close box does
// (_NET_CLOSE_WINDOW): the manager sends the window its WM_DELETE_WINDOW.
bool Fermer(WId fenetre);

// Asks the window manager to bring the top-level window back and make it active, as a click
// on its task-bar entry does (_NET_ACTIVE_WINDOW from a pager), minimised or not.
bool Activer(WId fenetre);

// Whether the window is on the screen as the X server has it (mapped, and its ancestors too):
// a minimised or hidden window is not.
bool Visible(WId fenetre);

// The window that holds the X input focus (XGetInputFocus): 0 for none, 1 for the pointer's
// root.
WId Focus_Clavier();
// Whether the X input focus is on `fenetre` or on a window inside it.
bool Focus_Dans(WId fenetre);
// The window the window manager shows as active (_NET_ACTIVE_WINDOW of the root); 0 for none.
WId Fenetre_Active();
// Where the window's top-left corner is on the screen, as the X server has it (a window
// manager may have moved the window without the program knowing it yet).
QPoint Origine(WId fenetre);
// Moves the pointer to `ecran` (the X server's pixels, from the top-left corner of the
// screen) and clicks the left button there. False when the click could not be sent.
bool Cliquer(const QPoint& ecran);
// The same with the right button.
bool Cliquer_Droit(const QPoint& ecran);
// Turns the wheel under the pointer moved to `ecran`: `crans` notches down (towards the end
// of what scrolls), or up when negative.
bool Molette(const QPoint& ecran, int crans);

// The top-level windows the window manager manages, from the bottom of the stack to its top
// (_NET_CLIENT_LIST_STACKING of the root): client windows, as winId() gives them.
QList<WId> Pile();

// Waits until the window manager has dealt with every event sent before (keys, clicks): it
// is asked to manage a window of the test's, which it does after them, and that window goes
// again. The window takes no keyboard, so the focus stays where it was (a manager would give
// it to the new window, then to another one as it goes). False when it did not manage it
// within the delay.
bool Attendre_Gestionnaire(int delai_ms = 10000);

// The top-level window titled `titre` that the process `pid` shows and the window manager
// manages (_NET_CLIENT_LIST, _NET_WM_PID, _NET_WM_NAME); 0 when there is none.
WId Fenetre_Du_Processus(qint64 pid, const QString& titre);

// The pop-up menu that the process `pid` shows: a window of its mapped on the root past the
// window manager (override-redirect), other than a tooltip; 0 when none is up.
WId Menu_Du_Processus(qint64 pid);

// A window for a message: its id, name and class, and those of its top-level ancestor.
QString Decrire(WId fenetre);

// The size of a window's own area (its client area for a top-level), in the X server's
// pixels; empty when it has none.
QSize Taille(WId fenetre);

// The X server's present time, as it stamps events (milliseconds).
unsigned long Heure_Serveur();
// The time of the user's last action in the window that the program gave its window manager
// (_NET_WM_USER_TIME, on the window or on the one its _NET_WM_USER_TIME_WINDOW names): it
// reaches a click's time once the program has read the click. 0 when none was given.
unsigned long Heure_Utilisateur(WId fenetre);

// The windows among those watched that received the X input focus, in turn, from the journal's
// making on (their FocusIn events, as the X server sends them to any client that asks): a
// window that had the focus for an instant only is in it too.
class Journal_Focus {
public:
    explicit Journal_Focus(const QList<WId>& fenetres);
    ~Journal_Focus();
    Journal_Focus(const Journal_Focus&) = delete;
    Journal_Focus& operator=(const Journal_Focus&) = delete;
    // The windows, oldest first, with what has arrived since the last reading.
    QList<WId> Lire();

private:
    struct Donnees;
    std::unique_ptr<Donnees> d_;
};

// The top-level windows of another process (their _NET_WM_PID) that the window manager
// manages (_NET_CLIENT_LIST), with their titles (_NET_WM_NAME).
struct Fenetre_Geree {
    WId id = 0;
    QString titre;
};
QList<Fenetre_Geree> Fenetres_Du_Processus(qint64 pid);

}  // namespace Touches_X
