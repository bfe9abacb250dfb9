#include "aux_windows/enter_key.h"

#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace ui {

namespace {

// On the window: a key that no control of the window took reaches it, and presses the button
// it stands for.
class Touche_Vers_Bouton : public QObject {
public:
    using Touche_Voulue = bool (*)(const QKeyEvent&);
    Touche_Vers_Bouton(QWidget& fenetre, QPushButton* bouton, Touche_Voulue voulue)
        : QObject(&fenetre), bouton_(bouton), voulue_(voulue) {
        fenetre.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objet, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && objet == parent()) {
            const auto* touche = static_cast<QKeyEvent*>(event);
            if (voulue_(*touche) && bouton_ && bouton_->isVisible() && bouton_->isEnabled()) {
                bouton_->click();
                return true;
            }
        }
        return QObject::eventFilter(objet, event);
    }

private:
    QPointer<QPushButton> bouton_;
    Touche_Voulue voulue_;
};

// Without a modifier (the keypad's Enter carries the keypad's own).
bool Seule(const QKeyEvent& touche) { return (touche.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier; }

bool Entree(const QKeyEvent& touche) {
    return (touche.key() == Qt::Key_Return || touche.key() == Qt::Key_Enter) && Seule(touche);
}

bool Echap(const QKeyEvent& touche) { return touche.key() == Qt::Key_Escape && Seule(touche); }

}  // namespace

void Entree_Presse_Le_Bouton(QWidget& fenetre) {
    // An "auto default" button clicks on Return and Enter while it has the focus, and is drawn
    // as the default button meanwhile, which shows the user what Enter will press.
    for (QPushButton* bouton : fenetre.findChildren<QPushButton*>()) {
        bouton->setAutoDefault(true);
        if (bouton->isDefault()) new Touche_Vers_Bouton(fenetre, bouton, Entree);
    }
}

void Echap_Presse_Le_Bouton(QWidget& fenetre, QPushButton* bouton) { new Touche_Vers_Bouton(fenetre, bouton, Echap); }

}  // namespace ui
