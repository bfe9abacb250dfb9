#include "aux_windows/enter_key.h"

#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace ui {

namespace {

// On the window: an Enter that no control of the window took reaches it, and presses the
// default button.
class Entree_Vers_Bouton_Par_Defaut : public QObject {
public:
    Entree_Vers_Bouton_Par_Defaut(QWidget& fenetre, QPushButton* bouton) : QObject(&fenetre), bouton_(bouton) {
        fenetre.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objet, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && objet == parent()) {
            const auto* touche = static_cast<QKeyEvent*>(event);
            const bool entree = touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter;
            const Qt::KeyboardModifiers autres = touche->modifiers() & ~Qt::KeypadModifier;
            if (entree && autres == Qt::NoModifier && bouton_ && bouton_->isVisible() && bouton_->isEnabled()) {
                bouton_->click();
                return true;
            }
        }
        return QObject::eventFilter(objet, event);
    }

private:
    QPointer<QPushButton> bouton_;
};

}  // namespace

void Entree_Presse_Le_Bouton(QWidget& fenetre) {
    // An "auto default" button clicks on Return and Enter while it has the focus, and is drawn
    // as the default button meanwhile, which shows the user what Enter will press.
    for (QPushButton* bouton : fenetre.findChildren<QPushButton*>()) {
        bouton->setAutoDefault(true);
        if (bouton->isDefault()) new Entree_Vers_Bouton_Par_Defaut(fenetre, bouton);
    }
}

}  // namespace ui
