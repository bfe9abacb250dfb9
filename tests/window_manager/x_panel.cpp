/*
 * Puts a panel on the default X display: a full-width window along the bottom edge, marked as a
 * dock, reserving its height through strut properties, shown on every desktop and mapped. Donnees
 * holds the connection and window that the constructor fills and the destructor releases. When no
 * display opens, the window stays 0, so Pose() reports false.
 */
#include "window_manager/x_panel.h"

// Last: Xlib's macros would clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace Bureau_X {

struct Panneau::Donnees {
    Display* affichage = nullptr;
    Window fenetre = 0;
};

Panneau::Panneau(int hauteur) : d_(std::make_unique<Donnees>()) {
    d_->affichage = XOpenDisplay(nullptr);
    if (!d_->affichage) return;
    Display* d = d_->affichage;
    const int ecran = DefaultScreen(d);
    const int largeur = DisplayWidth(d, ecran), haut = DisplayHeight(d, ecran);
    // Top edge at haut - hauteur, e.g. 1080 - 30 = 1050, spanning the full screen width.
    d_->fenetre = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, haut - hauteur, static_cast<unsigned>(largeur),
                                      static_cast<unsigned>(hauteur), 0, 0, 0x808080);
    Window w = d_->fenetre;
    const Atom type = XInternAtom(d, "_NET_WM_WINDOW_TYPE", False);
    const Atom dock = XInternAtom(d, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(d, w, type, XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&dock), 1);
    // left, right, top, bottom, then the start and end of each side's reserved edge.
    const long partielle[12] = {0, 0, 0, hauteur, 0, 0, 0, 0, 0, 0, 0, largeur - 1};
    XChangeProperty(d, w, XInternAtom(d, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(partielle), 12);
    // Only the first four values, the plain left/right/top/bottom struts, are used here.
    XChangeProperty(d, w, XInternAtom(d, "_NET_WM_STRUT", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(partielle), 4);
    // On every desktop, where it was put.
    XSizeHints place{};
    place.flags = USPosition | PPosition;
    place.x = 0;
    place.y = haut - hauteur;
    XSetWMNormalHints(d, w, &place);
    // In EWMH, 0xFFFFFFFF as the desktop means every desktop.
    const long tous = 0xFFFFFFFF;
    XChangeProperty(d, w, XInternAtom(d, "_NET_WM_DESKTOP", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&tous), 1);
    XMapWindow(d, w);
    // Waits until the server has the window and its properties before the constructor returns.
    XSync(d, False);
}

Panneau::~Panneau() {
    if (d_->affichage) {
        if (d_->fenetre) XDestroyWindow(d_->affichage, d_->fenetre);
        XCloseDisplay(d_->affichage);
    }
}

bool Panneau::Pose() const { return d_->fenetre != 0; }

}  // namespace Bureau_X
