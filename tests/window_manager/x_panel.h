#pragma once
// A desktop panel along the bottom of the screen: a dock window that reserves its height
// (_NET_WM_STRUT_PARTIAL), so that the window manager's free area (_NET_WORKAREA) ends above
// it, as under a desktop with a task bar. The panel goes with the object.
#include <memory>

namespace Bureau_X {

class Panneau {
public:
    // `hauteur` in the X server's pixels.
    explicit Panneau(int hauteur);
    ~Panneau();
    Panneau(const Panneau&) = delete;
    Panneau& operator=(const Panneau&) = delete;
    // Whether the panel stands on the screen.
    bool Pose() const;

private:
    struct Donnees;
    std::unique_ptr<Donnees> d_;
};

}  // namespace Bureau_X
