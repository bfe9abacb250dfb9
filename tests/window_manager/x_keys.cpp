/*
 * Drives the X server straight from the tests, with each function opening its own display
 * connection that the unique_ptr closes on return. Keys, clicks and wheel turns go through XTest.
 * Requests to the window manager go as EWMH client messages to the root window. Everything else
 * reads state from the server: the focus, root properties such as the client lists and the active
 * window, window attributes and the tree. Attendre_Gestionnaire uses a probe window to learn that
 * the manager has caught up with earlier events. Journal_Focus alone keeps its connection open
 * between calls, so FocusIn events queue on it.
 */
#include "window_manager/x_keys.h"

#include <poll.h>
#include <QDeadlineTimer>
#include <QList>
#include <cstdlib>
#include <initializer_list>
#include <memory>

// Last: Xlib's macros (None, KeyPress, ...) would clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace Touches_X {

namespace {

// A connection of its own to the session's display (DISPLAY), for one request or a few.
struct Fermer_Affichage {
    // unique_ptr never calls its deleter on null, so a failed XOpenDisplay closes nothing.
    void operator()(Display* d) const { XCloseDisplay(d); }
};
using Affichage = std::unique_ptr<Display, Fermer_Affichage>;

// A null name means the DISPLAY variable; the result is null when no connection can be made, and
// every caller checks that before use.
Affichage Ouvrir() { return Affichage(XOpenDisplay(nullptr)); }

// Covers only the keys the tests use; any other key gives NoSymbol, which makes Taper return false
// without sending anything. Backtab gets its Shift in Taper.
KeySym Symbole(Qt::Key touche) {
    switch (touche) {
    case Qt::Key_Return:
        return XK_Return;
    case Qt::Key_Enter:
        return XK_KP_Enter;
    case Qt::Key_Escape:
        return XK_Escape;
    case Qt::Key_Tab:
        return XK_Tab;
    case Qt::Key_Backtab:
        return XK_Tab;  // with Shift
    case Qt::Key_Space:
        return XK_space;
    case Qt::Key_Left:
        return XK_Left;
    case Qt::Key_Right:
        return XK_Right;
    case Qt::Key_Up:
        return XK_Up;
    case Qt::Key_Down:
        return XK_Down;
    case Qt::Key_V:
        return XK_v;
    case Qt::Key_F4:
        return XK_F4;
    default:
        return NoSymbol;
    }
}

// Sends the window manager a request about a top-level window, as pagers and task bars do:
// a client message to the root window.
bool Demander_Au_Gestionnaire(WId fenetre, const char* requete, std::initializer_list<long> donnees) {
    Affichage d = Ouvrir();
    if (!d || !fenetre) return false;
    XClientMessageEvent demande{};
    demande.type = ClientMessage;
    demande.window = fenetre;
    // False creates the atom if no client has interned it yet, so the message type is always a
    // real atom.
    demande.message_type = XInternAtom(d.get(), requete, False);
    demande.format = 32;
    int i = 0;
    // Fills data.l in the order given; the lists passed here have two items.
    for (const long valeur : donnees) demande.data.l[i++] = valeur;
    // These two masks are the ones EWMH asks for, so that the manager, which redirects
    // substructure on the root, receives the event.
    XSendEvent(d.get(), DefaultRootWindow(d.get()), False, SubstructureRedirectMask | SubstructureNotifyMask,
               reinterpret_cast<XEvent*>(&demande));
    // Waits until the server has taken the request, not until the manager has acted on it; that is
    // what Attendre_Gestionnaire is for.
    XSync(d.get(), False);
    return true;
}

// The pointer moved to `ecran` (root coordinates), then `bouton` pressed and released `fois`
// times.
bool Appuyer(const QPoint& ecran, unsigned int bouton, int fois) {
    Affichage d = Ouvrir();
    if (!d) return false;
    int evenement = 0, erreur = 0, majeur = 0, mineur = 0;
    // Without the XTest extension nothing is sent, not even the pointer move.
    if (!XTestQueryExtension(d.get(), &evenement, &erreur, &majeur, &mineur)) return false;
    // For XTest the last argument is a delay, and CurrentTime (0) means none.
    XTestFakeMotionEvent(d.get(), DefaultScreen(d.get()), ecran.x(), ecran.y(), CurrentTime);
    for (int i = 0; i < fois; ++i) {
        // Each pass is a full press and release, so for the wheel `fois` becomes that many Button4
        // or Button5 clicks.
        XTestFakeButtonEvent(d.get(), bouton, True, CurrentTime);
        XTestFakeButtonEvent(d.get(), bouton, False, CurrentTime);
    }
    XSync(d.get(), False);
    return true;
}

// A list of windows that the window manager keeps on the root window (_NET_CLIENT_LIST...).
QList<WId> Liste_Racine(const char* nom) {
    QList<WId> liste;
    Affichage d = Ouvrir();
    if (!d) return liste;
    // True returns None when no client ever interned the name; then the property cannot exist, and
    // the atom is not created just to read nothing.
    const Atom propriete = XInternAtom(d.get(), nom, True);
    if (propriete == None) return liste;
    Atom type = None;
    int format = 0;
    unsigned long n = 0, reste = 0;
    unsigned char* donnees = nullptr;
    // Format-32 items come back from Xlib as C longs, hence unsigned long even on 64-bit; up to
    // 4096 are read.
    if (XGetWindowProperty(d.get(), DefaultRootWindow(d.get()), propriete, 0, 4096, False, XA_WINDOW, &type, &format,
                           &n, &reste, &donnees) == Success &&
        donnees && format == 32) {
        const auto* fenetres = reinterpret_cast<const unsigned long*>(donnees);
        for (unsigned long i = 0; i < n; ++i) liste << fenetres[i];
    }
    // XFree is needed whenever Xlib returned data, even when the type or format checks failed.
    if (donnees) XFree(donnees);
    return liste;
}

}  // namespace

bool Taper(Qt::Key touche, Qt::KeyboardModifiers modificateurs) {
    Affichage d = Ouvrir();
    if (!d) return false;
    int evenement = 0, erreur = 0, majeur = 0, mineur = 0;
    if (!XTestQueryExtension(d.get(), &evenement, &erreur, &majeur, &mineur)) return false;
    // Backtab is sent as Shift+Tab, the Tab keysym coming from Symbole.
    if (touche == Qt::Key_Backtab) modificateurs |= Qt::ShiftModifier;
    QList<KeySym> tenues;
    if (modificateurs & Qt::ShiftModifier) tenues << XK_Shift_L;
    if (modificateurs & Qt::ControlModifier) tenues << XK_Control_L;
    if (modificateurs & Qt::AltModifier) tenues << XK_Alt_L;
    QList<KeyCode> codes;
    for (KeySym s : tenues) codes << XKeysymToKeycode(d.get(), s);
    const KeySym symbole = Symbole(touche);
    const KeyCode code = symbole == NoSymbol ? 0 : XKeysymToKeycode(d.get(), symbole);
    // All checks come before any event, so a key the map lacks never leaves a modifier held. For
    // example, F4 with Alt on a map without Alt_L gives a 0 code and false.
    if (!code || codes.contains(KeyCode(0))) return false;
    // Modifiers go down in the order Shift, Control, Alt, and the loop at the end releases them in
    // reverse.
    for (KeyCode c : codes) XTestFakeKeyEvent(d.get(), c, True, CurrentTime);
    XTestFakeKeyEvent(d.get(), code, True, CurrentTime);
    XTestFakeKeyEvent(d.get(), code, False, CurrentTime);
    for (qsizetype i = codes.size() - 1; i >= 0; --i) XTestFakeKeyEvent(d.get(), codes[i], False, CurrentTime);
    XSync(d.get(), False);
    return true;
}

bool Ecrire(const QString& texte) {
    Affichage d = Ouvrir();
    if (!d) return false;
    int evenement = 0, erreur = 0, majeur = 0, mineur = 0;
    if (!XTestQueryExtension(d.get(), &evenement, &erreur, &majeur, &mineur)) return false;
    const KeyCode majuscule = XKeysymToKeycode(d.get(), XK_Shift_L);
    for (const QChar c : texte) {
        // Printable ASCII: the key symbol is the character's code.
        if (c.unicode() < 0x20 || c.unicode() > 0x7e) return false;
        // In this range a character's Latin-1 code is its keysym.
        const KeySym symbole = c.unicode();
        const KeyCode code = XKeysymToKeycode(d.get(), symbole);
        // Shift's code is required even for a text with no shifted character.
        if (!code || !majuscule) return false;
        // Level 0 of group 0 is the unshifted symbol. For 'A', the key's level 0 is 'a', which
        // differs, so Shift is held around it; for 'a' it is not.
        const bool decale = XkbKeycodeToKeysym(d.get(), code, 0, 0) != symbole;
        if (decale) XTestFakeKeyEvent(d.get(), majuscule, True, CurrentTime);
        XTestFakeKeyEvent(d.get(), code, True, CurrentTime);
        XTestFakeKeyEvent(d.get(), code, False, CurrentTime);
        if (decale) XTestFakeKeyEvent(d.get(), majuscule, False, CurrentTime);
    }
    XSync(d.get(), False);
    return true;
}

bool Fermer(WId fenetre) {
    // From a pager or a task bar (2): the user's own request.
    return Demander_Au_Gestionnaire(fenetre, "_NET_CLOSE_WINDOW", {CurrentTime, 2});
}

// For _NET_ACTIVE_WINDOW the order is the reverse: source indication 2 first, then the timestamp.
bool Activer(WId fenetre) { return Demander_Au_Gestionnaire(fenetre, "_NET_ACTIVE_WINDOW", {2, CurrentTime}); }

bool Visible(WId fenetre) {
    Affichage d = Ouvrir();
    XWindowAttributes attributs{};
    // False with no display, no window, or a window the server no longer knows.
    return d && fenetre && XGetWindowAttributes(d.get(), fenetre, &attributs) && attributs.map_state == IsViewable;
}

WId Focus_Clavier() {
    Affichage d = Ouvrir();
    if (!d) return 0;
    Window focus = 0;
    int retour = 0;
    // The result may be None (0) or PointerRoot (1), both passed on as they are.
    XGetInputFocus(d.get(), &focus, &retour);
    return focus;
}

bool Focus_Dans(WId fenetre) {
    Affichage d = Ouvrir();
    if (!d || !fenetre) return false;
    Window w = 0;
    int retour = 0;
    XGetInputFocus(d.get(), &w, &retour);
    // Up from the focus to the root: the window itself or one of its ancestors.
    while (w > PointerRoot) {
        if (w == fenetre) return true;
        Window racine = 0, parent = 0, *enfants = nullptr;
        unsigned int n = 0;
        // A window destroyed during the walk ends it with false.
        if (!XQueryTree(d.get(), w, &racine, &parent, &enfants, &n)) return false;
        if (enfants) XFree(enfants);
        // Reaching a child of the root without a match means the focus is in another top-level.
        if (parent == racine) return false;
        w = parent;
    }
    return false;
}

WId Fenetre_Active() {
    Affichage d = Ouvrir();
    if (!d) return 0;
    const Atom actif = XInternAtom(d.get(), "_NET_ACTIVE_WINDOW", True);
    if (actif == None) return 0;
    Atom type = None;
    int format = 0;
    unsigned long n = 0, reste = 0;
    unsigned char* donnees = nullptr;
    WId fenetre = 0;
    // Only one item is read; an empty or odd-typed property leaves 0.
    if (XGetWindowProperty(d.get(), DefaultRootWindow(d.get()), actif, 0, 1, False, XA_WINDOW, &type, &format, &n,
                           &reste, &donnees) == Success &&
        donnees && n == 1 && format == 32)
        fenetre = *reinterpret_cast<unsigned long*>(donnees);
    if (donnees) XFree(donnees);
    return fenetre;
}

QPoint Origine(WId fenetre) {
    Affichage d = Ouvrir();
    int x = 0, y = 0;
    Window enfant = 0;
    // The window's own (0,0) translated into root coordinates, so a manager's frame offset is
    // included. With no display or window, (0,0).
    if (d && fenetre) XTranslateCoordinates(d.get(), fenetre, DefaultRootWindow(d.get()), 0, 0, &x, &y, &enfant);
    return QPoint(x, y);
}

bool Cliquer(const QPoint& ecran) { return Appuyer(ecran, Button1, 1); }

bool Cliquer_Droit(const QPoint& ecran) { return Appuyer(ecran, Button3, 1); }

// Positive is Button5 (down) and negative Button4. Zero moves the pointer and clicks nothing.
bool Molette(const QPoint& ecran, int crans) { return Appuyer(ecran, crans > 0 ? Button5 : Button4, std::abs(crans)); }

QList<WId> Pile() { return Liste_Racine("_NET_CLIENT_LIST_STACKING"); }

bool Attendre_Gestionnaire(int delai_ms) {
    Affichage d = Ouvrir();
    if (!d) return false;
    // A small window in a corner: the window manager maps it once it has read every event
    // that came before its request.
    const Window sonde = XCreateSimpleWindow(d.get(), DefaultRootWindow(d.get()), 0, 0, 8, 8, 0, 0, 0);
    XStoreName(d.get(), sonde, "sonde");
    // It takes no keyboard: the manager leaves the focus where it is, also as the window goes.
    XWMHints indications{};
    // InputHint with input False: the manager gives the probe no focus, neither on mapping it nor
    // on its going.
    indications.flags = InputHint;
    indications.input = False;
    XSetWMHints(d.get(), sonde, &indications);
    // StructureNotify brings the MapNotify. Under a manager that redirects maps, it arrives only
    // once the manager has handled the request, after the events queued before it.
    XSelectInput(d.get(), sonde, StructureNotifyMask);
    XMapWindow(d.get(), sonde);
    XFlush(d.get());
    const QDeadlineTimer limite(delai_ms);
    bool geree = false;
    while (!geree) {
        // Drains what is already queued before blocking in poll, since poll does not see events
        // Xlib has already read.
        while (!geree && XPending(d.get())) {
            XEvent e;
            XNextEvent(d.get(), &e);
            geree = e.type == MapNotify && e.xmap.window == sonde;
        }
        if (geree || limite.hasExpired()) break;
        pollfd attente{ConnectionNumber(d.get()), POLLIN, 0};
        // At least 1 ms, so a deadline reached between the checks does not make a zero-timeout
        // busy loop.
        poll(&attente, 1, static_cast<int>(std::max<qint64>(1, limite.remainingTime())));
    }
    // The probe goes whether or not it was managed in time.
    XDestroyWindow(d.get(), sonde);
    XSync(d.get(), False);
    return geree;
}

WId Fenetre_Du_Processus(qint64 pid, const QString& titre) {
    // The first window with that exact title wins.
    for (const Fenetre_Geree& f : Fenetres_Du_Processus(pid))
        if (f.titre == titre) return f.id;
    return 0;
}

WId Menu_Du_Processus(qint64 pid) {
    Affichage d = Ouvrir();
    if (!d) return 0;
    const Atom atome_pid = XInternAtom(d.get(), "_NET_WM_PID", False);
    const Atom atome_type = XInternAtom(d.get(), "_NET_WM_WINDOW_TYPE", False);
    const Atom bulle = XInternAtom(d.get(), "_NET_WM_WINDOW_TYPE_TOOLTIP", False);
    // Whether one of the window's properties, a list of 32-bit items, holds `voulu`.
    auto contient = [&d](Window w, Atom nom, Atom type_voulu, unsigned long voulu) {
        Atom type = None;
        int format = 0;
        unsigned long n = 0, reste = 0;
        unsigned char* donnees = nullptr;
        bool trouve = false;
        // At most 64 items are read, which is plenty for a PID or a list of window types.
        if (XGetWindowProperty(d.get(), w, nom, 0, 64, False, type_voulu, &type, &format, &n, &reste, &donnees) ==
                Success &&
            donnees && format == 32)
            for (unsigned long i = 0; i < n && !trouve; ++i)
                trouve = reinterpret_cast<const unsigned long*>(donnees)[i] == voulu;
        if (donnees) XFree(donnees);
        return trouve;
    };
    Window racine = 0, parent = 0, *enfants = nullptr;
    unsigned int n = 0;
    // XQueryTree lists the root's children from the bottom of the stack to its top.
    if (!XQueryTree(d.get(), DefaultRootWindow(d.get()), &racine, &parent, &enfants, &n)) return 0;
    WId trouvee = 0;
    // From the top of the stack down: the menu shown last.
    for (unsigned int i = n; i-- > 0 && !trouvee;) {
        XWindowAttributes attributs{};
        // Menus are override-redirect and are not reparented, so they stay direct children of the
        // root; managed windows sit in frames instead.
        if (!XGetWindowAttributes(d.get(), enfants[i], &attributs) || attributs.map_state != IsViewable ||
            !attributs.override_redirect)
            continue;
        // The window has to carry the PID and must not be typed as a tooltip. A window with no
        // type property passes.
        if (contient(enfants[i], atome_pid, XA_CARDINAL, static_cast<unsigned long>(pid)) &&
            !contient(enfants[i], atome_type, XA_ATOM, bulle))
            trouvee = enfants[i];
    }
    if (enfants) XFree(enfants);
    return trouvee;
}

QString Decrire(WId fenetre) {
    // These two values are answered before any connection, since neither is a window to query.
    if (fenetre == 0) return QStringLiteral("none");
    if (fenetre == PointerRoot) return QStringLiteral("pointer root");
    Affichage d = Ouvrir();
    if (!d) return QStringLiteral("(no display)");
    auto une = [&d](Window w) {
        QString texte = QStringLiteral("0x") + QString::number(w, 16);
        char* nom = nullptr;
        if (XFetchName(d.get(), w, &nom) && nom) {
            texte += QStringLiteral(" \"%1\"").arg(QString::fromLocal8Bit(nom));
            XFree(nom);
        }
        XClassHint classe{};
        if (XGetClassHint(d.get(), w, &classe)) {
            // An empty class is printed as empty parentheses rather than skipped.
            texte += QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(classe.res_class ? classe.res_class : ""));
            if (classe.res_name) XFree(classe.res_name);
            if (classe.res_class) XFree(classe.res_class);
        }
        return texte;
    };
    QString texte = une(fenetre);
    // Up to the child of the root: the window manager's frame, or a top-level of its own.
    Window w = fenetre;
    for (;;) {
        Window racine = 0, parent = 0, *enfants = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(d.get(), w, &racine, &parent, &enfants, &n)) break;
        if (enfants) XFree(enfants);
        // Stops at the child of the root, or when the server reports no parent.
        if (parent == racine || parent == 0) break;
        w = parent;
    }
    // A client in a frame gives, for example, 0x2a00003 "Title" (Class) in 0x1e00005; a top-level
    // gives only itself.
    if (w != fenetre) texte += QStringLiteral(" in ") + une(w);
    return texte;
}

QSize Taille(WId fenetre) {
    Affichage d = Ouvrir();
    XWindowAttributes attributs{};
    // An empty QSize covers no display, no window, and a window that is gone.
    if (!d || !fenetre || !XGetWindowAttributes(d.get(), fenetre, &attributs)) return QSize();
    return QSize(attributs.width, attributs.height);
}

unsigned long Heure_Serveur() {
    Affichage d = Ouvrir();
    if (!d) return 0;
    // A property changed on a window of its own: the server stamps the notice with its time.
    const Window w = XCreateSimpleWindow(d.get(), DefaultRootWindow(d.get()), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(d.get(), w, PropertyChangeMask);
    // Even a zero-length replace produces a PropertyNotify stamped with the server's time.
    XChangeProperty(d.get(), w, XA_WM_NAME, XA_STRING, 8, PropModeReplace, nullptr, 0);
    XEvent e;
    do {
        // Blocks until the notice arrives; there is no time limit.
        XNextEvent(d.get(), &e);
    } while (e.type != PropertyNotify);
    XDestroyWindow(d.get(), w);
    XSync(d.get(), False);
    return e.xproperty.time;
}

unsigned long Heure_Utilisateur(WId fenetre) {
    Affichage d = Ouvrir();
    if (!d || !fenetre) return 0;
    // One 32-bit value of the window's property; 0 when it has none.
    auto valeur = [&d](WId w, const char* nom, Atom type_voulu) {
        unsigned long v = 0;
        Atom type = None;
        int format = 0;
        unsigned long n = 0, reste = 0;
        unsigned char* donnees = nullptr;
        if (XGetWindowProperty(d.get(), w, XInternAtom(d.get(), nom, False), 0, 1, False, type_voulu, &type, &format,
                               &n, &reste, &donnees) == Success &&
            donnees && n == 1 && format == 32)
            v = *reinterpret_cast<unsigned long*>(donnees);
        if (donnees) XFree(donnees);
        return v;
    };
    // When the program names a separate user-time window, the time is read there; otherwise on the
    // window itself.
    const WId heure = valeur(fenetre, "_NET_WM_USER_TIME_WINDOW", XA_WINDOW);
    return valeur(heure ? heure : fenetre, "_NET_WM_USER_TIME", XA_CARDINAL);
}

struct Journal_Focus::Donnees {
    // This connection lives as long as the journal, so the FocusIn events selected on it queue up
    // between readings.
    Affichage affichage;
    QList<WId> fenetres;
};

Journal_Focus::Journal_Focus(const QList<WId>& fenetres) : d_(std::make_unique<Donnees>()) {
    d_->affichage = Ouvrir();
    if (!d_->affichage) return;
    // Each client selects its own events, so this does not change what the program under test
    // receives.
    for (const WId w : fenetres) XSelectInput(d_->affichage.get(), w, FocusChangeMask);
    // Once the constructor returns, the selection is in force, and every later focus change on
    // these windows is recorded.
    XSync(d_->affichage.get(), False);
}

Journal_Focus::~Journal_Focus() = default;

QList<WId> Journal_Focus::Lire() {
    Display* d = d_->affichage.get();
    // With no display, the journal stays empty.
    if (!d) return d_->fenetres;
    // Flushes and round-trips, so events the server generated before this call are in the queue.
    XSync(d, False);
    while (XPending(d)) {
        XEvent e;
        XNextEvent(d, &e);
        // The focus on the window itself, not on one inside it nor passing by it.
        if (e.type == FocusIn && e.xfocus.mode != NotifyGrab && e.xfocus.mode != NotifyUngrab &&
            (e.xfocus.detail == NotifyAncestor || e.xfocus.detail == NotifyNonlinear ||
             e.xfocus.detail == NotifyInferior))
            d_->fenetres << e.xfocus.window;
    }
    return d_->fenetres;
}

QList<Fenetre_Geree> Fenetres_Du_Processus(qint64 pid) {
    QList<Fenetre_Geree> fenetres;
    Affichage d = Ouvrir();
    if (!d) return fenetres;
    const Atom atome_pid = XInternAtom(d.get(), "_NET_WM_PID", False);
    const Atom atome_nom = XInternAtom(d.get(), "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(d.get(), "UTF8_STRING", False);
    // One property of the window, whole, or empty.
    auto propriete = [&d](WId w, Atom nom, Atom type_voulu, int format_voulu) {
        QByteArray valeur;
        Atom type = None;
        int format = 0;
        unsigned long n = 0, reste = 0;
        unsigned char* donnees = nullptr;
        if (XGetWindowProperty(d.get(), w, nom, 0, 4096, False, type_voulu, &type, &format, &n, &reste, &donnees) ==
                Success &&
            donnees && type == type_voulu && format == format_voulu)
            valeur = QByteArray(reinterpret_cast<const char*>(donnees),
                                static_cast<int>(format == 32 ? n * sizeof(long) : n));
        if (donnees) XFree(donnees);
        return valeur;
    };
    // The managed windows, in the order they were mapped (xfwm4 may not keep the stacking
    // list a while after it started).
    const QByteArray liste =
        propriete(DefaultRootWindow(d.get()), XInternAtom(d.get(), "_NET_CLIENT_LIST", False), XA_WINDOW, 32);
    // Steps one long at a time, and a trailing partial item is ignored.
    for (qsizetype i = 0; i + static_cast<qsizetype>(sizeof(long)) <= liste.size(); i += sizeof(long)) {
        const WId w = *reinterpret_cast<const unsigned long*>(liste.constData() + i);
        const QByteArray p = propriete(w, atome_pid, XA_CARDINAL, 32);
        // Windows with no _NET_WM_PID, or with another process's, are skipped.
        if (p.size() < static_cast<int>(sizeof(long)) ||
            *reinterpret_cast<const unsigned long*>(p.constData()) != static_cast<unsigned long>(pid))
            continue;
        // A window with no UTF-8 _NET_WM_NAME gets an empty title.
        fenetres.append({w, QString::fromUtf8(propriete(w, atome_nom, utf8, 8))});
    }
    return fenetres;
}

}  // namespace Touches_X
