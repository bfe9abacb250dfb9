#include "aux_windows/enter_key.h"

#include <QPushButton>

namespace ui {

void Entree_Presse_Le_Bouton(QWidget& fenetre) {
    // An "auto default" button clicks on Return and Enter while it has the focus, and is drawn
    // as the default button meanwhile, which shows the user what Enter will press.
    for (QPushButton* bouton : fenetre.findChildren<QPushButton*>()) bouton->setAutoDefault(true);
}

}  // namespace ui
