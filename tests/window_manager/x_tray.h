#pragma once
// A notification area as a desktop panel offers one: a window owning the tray selection of
// the screen (_NET_SYSTEM_TRAY_S0), announced to the clients, so that the program sees a tray
// and its close box hides the main window as on a desktop with a panel. Asked, it also takes
// in the icons that ask to dock (the system tray protocol over XEmbed), into a strip at the
// bottom right of the screen where the pointer can click them. The area goes with the object.
#include <QtGui/qwindowdefs.h>
#include <QList>
#include <memory>

namespace Bureau_X {

class Zone_Notification {
public:
    Zone_Notification();
    ~Zone_Notification();
    Zone_Notification(const Zone_Notification&) = delete;
    Zone_Notification& operator=(const Zone_Notification&) = delete;
    // Whether the selection is ours.
    bool Prise() const;

    // The icons the area holds (their windows), once it has taken in those that asked to dock
    // since the last look: each is put into the strip and shown there.
    QList<WId> Icones();

private:
    struct Donnees;
    std::unique_ptr<Donnees> d_;
};

}  // namespace Bureau_X
