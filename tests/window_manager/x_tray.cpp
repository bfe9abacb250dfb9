#include "window_manager/x_tray.h"

// Last: Xlib's macros would clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace Bureau_X {

namespace {

// The system tray protocol's request, and XEmbed's word to a window embedded.
constexpr long Demande_Accueil = 0;  // SYSTEM_TRAY_REQUEST_DOCK
constexpr long Inclusion_Faite = 0;  // XEMBED_EMBEDDED_NOTIFY
constexpr int Cote_Icone = 24;

// An icon's program may end at any time, its window with it: a request about a window gone
// fails, and that failure is no error of the area's.
int Ignorer_Erreur(Display*, XErrorEvent*) { return 0; }

}  // namespace

struct Zone_Notification::Donnees {
    Display* affichage = nullptr;
    Window fenetre = 0;
    Window bande = 0;  // the strip the icons stand in, made for the first one
    bool prise = false;
    QList<WId> icones;
};

Zone_Notification::Zone_Notification() : d_(std::make_unique<Donnees>()) {
    d_->affichage = XOpenDisplay(nullptr);
    if (!d_->affichage) return;
    Display* d = d_->affichage;
    const Window racine = DefaultRootWindow(d);
    d_->fenetre = XCreateSimpleWindow(d, racine, -1, -1, 1, 1, 0, 0, 0);
    const Atom selection = XInternAtom(d, "_NET_SYSTEM_TRAY_S0", False);
    XSetSelectionOwner(d, selection, d_->fenetre, CurrentTime);
    d_->prise = XGetSelectionOwner(d, selection) == d_->fenetre;
    if (d_->prise) {
        // As the manager selections are announced (ICCCM 2.8): the clients watching the root
        // learn that a tray is there.
        XClientMessageEvent annonce{};
        annonce.type = ClientMessage;
        annonce.window = racine;
        annonce.message_type = XInternAtom(d, "MANAGER", False);
        annonce.format = 32;
        annonce.data.l[0] = CurrentTime;
        annonce.data.l[1] = static_cast<long>(selection);
        annonce.data.l[2] = static_cast<long>(d_->fenetre);
        XSendEvent(d, racine, False, StructureNotifyMask, reinterpret_cast<XEvent*>(&annonce));
    }
    XSync(d, False);
}

Zone_Notification::~Zone_Notification() {
    if (!d_->affichage) return;
    Display* d = d_->affichage;
    // The icons still there go back to the root, as a panel leaving gives them back, before
    // the strip goes: they are their program's windows.
    XSync(d, False);
    const auto gestionnaire = XSetErrorHandler(Ignorer_Erreur);
    for (const WId icone : d_->icones) XReparentWindow(d, icone, DefaultRootWindow(d), 0, 0);
    XSync(d, False);
    XSetErrorHandler(gestionnaire);
    if (d_->bande) XDestroyWindow(d, d_->bande);
    if (d_->fenetre) XDestroyWindow(d, d_->fenetre);
    XSync(d, False);
    XCloseDisplay(d);
}

bool Zone_Notification::Prise() const { return d_->prise; }

QList<WId> Zone_Notification::Icones() {
    Display* d = d_->affichage;
    if (!d || !d_->prise) return d_->icones;
    const Atom opcode = XInternAtom(d, "_NET_SYSTEM_TRAY_OPCODE", False);
    const Atom xembed = XInternAtom(d, "_XEMBED", False);
    while (XPending(d)) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type != ClientMessage || e.xclient.message_type != opcode || e.xclient.data.l[1] != Demande_Accueil)
            continue;
        const auto icone = static_cast<Window>(e.xclient.data.l[2]);
        if (!icone || d_->icones.contains(icone)) continue;
        if (!d_->bande) {
            // A strip at the bottom right of the screen, above the windows as a panel is.
            const int largeur = 4 * Cote_Icone;
            XSetWindowAttributes attributs{};
            attributs.override_redirect = True;
            attributs.background_pixel = WhitePixel(d, DefaultScreen(d));
            d_->bande =
                XCreateWindow(d, DefaultRootWindow(d), DisplayWidth(d, DefaultScreen(d)) - largeur,
                              DisplayHeight(d, DefaultScreen(d)) - Cote_Icone, largeur, Cote_Icone, 0, CopyFromParent,
                              InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributs);
            XMapRaised(d, d_->bande);
        }
        XSync(d, False);
        const auto gestionnaire = XSetErrorHandler(Ignorer_Erreur);
        // Given back to the root if the area's connection goes first.
        XAddToSaveSet(d, icone);
        XReparentWindow(d, icone, d_->bande, static_cast<int>(d_->icones.size()) * Cote_Icone, 0);
        XResizeWindow(d, icone, Cote_Icone, Cote_Icone);
        XMapWindow(d, icone);
        XClientMessageEvent inclusion{};
        inclusion.type = ClientMessage;
        inclusion.window = icone;
        inclusion.message_type = xembed;
        inclusion.format = 32;
        inclusion.data.l[0] = CurrentTime;
        inclusion.data.l[1] = Inclusion_Faite;
        inclusion.data.l[3] = static_cast<long>(d_->bande);
        XSendEvent(d, icone, False, NoEventMask, reinterpret_cast<XEvent*>(&inclusion));
        XSync(d, False);
        XSetErrorHandler(gestionnaire);
        d_->icones << icone;
    }
    return d_->icones;
}

}  // namespace Bureau_X
