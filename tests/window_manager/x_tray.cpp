#include "window_manager/x_tray.h"

// Last: Xlib's macros would clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace Bureau_X {

struct Zone_Notification::Donnees {
    Display* affichage = nullptr;
    Window fenetre = 0;
    bool prise = false;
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
    if (d_->affichage) {
        if (d_->fenetre) XDestroyWindow(d_->affichage, d_->fenetre);
        XCloseDisplay(d_->affichage);
    }
}

bool Zone_Notification::Prise() const { return d_->prise; }

}  // namespace Bureau_X
