#pragma once
// A notification area as a desktop panel offers one: a window owning the tray selection of
// the screen (_NET_SYSTEM_TRAY_S0), announced to the clients. It embeds nothing; it makes the
// program see a tray, so that its close box hides the main window as on a desktop with a
// panel. The area goes with the object.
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

private:
    struct Donnees;
    std::unique_ptr<Donnees> d_;
};

}  // namespace Bureau_X
