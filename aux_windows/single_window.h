#pragma once
// The one instance of a window class, behind its Instance, Charge and Decharger: every
// window keeps at most one of itself, loaded on first use.
#include <utility>

namespace ui {

template <class T>
class Fenetre_Unique {
public:
    bool Charge() const { return fenetre_ != nullptr; }
    T* Pointeur() const { return fenetre_; }
    // The window; when there is none, the one fabriquer makes (whose constructor may have
    // registered itself already).
    template <class F>
    T& Obtenir(F&& fabriquer) {
        if (!fenetre_) {
            T* fenetre = fabriquer();
            if (!fenetre_) fenetre_ = fenetre;
        }
        return *fenetre_;
    }
    void Enregistrer(T* fenetre) { fenetre_ = fenetre; }
    // A window that goes leaves the instance, unless another one has taken its place.
    void Oublier(const T* fenetre) {
        if (fenetre_ == fenetre) fenetre_ = nullptr;
    }
    // Takes the window out of the instance (nullptr when none); the caller ends it.
    T* Retirer() { return std::exchange(fenetre_, nullptr); }
    // The unload from code: the window leaves the instance at once, hidden, and is destroyed
    // once the event under way is over (it may be one of its own).
    void Decharger_Plus_Tard() {
        if (T* fenetre = Retirer()) {
            fenetre->hide();
            fenetre->deleteLater();
        }
    }

private:
    T* fenetre_ = nullptr;
};

}  // namespace ui
