#pragma once
// The action buttons of the main window (the widget: aux_windows/picture_button.h). They
// know three pictures of the main window's second image list (normal, hover, disabled);
// the procedures below switch between them:
//
//   Activer_<button>    normal picture, then enabled
//   Desactiver_<button> disabled picture, then disabled
//   pointer over the button: hover picture once (hover flag set); mouse down: normal
//   picture; mouse up: hover picture; pointer over one of the controls around the button:
//   normal picture again and flag cleared, if the button is enabled.
//
// A disabled widget receives no mouse events, so the button's own handlers need not test
// Enabled. The hover flags outlive the window, like every field of its state.
#include <functional>

#include "aux_windows/picture_button.h"

namespace ui {

class Application;

// Hover flags, false when the program starts.
extern bool Survol_Photo_Ajouter;
extern bool Survol_Photo_Raffraichir;
extern bool Survol_Photo_Supprimer;
extern bool Survol_Photo_Voir_Page_Ebay;
extern bool Survol_Photo_Raffraichir_Tout;
extern bool Survol_Photo_Supprimer_2;
extern bool Survol_Photo_Voir_Page_Ebay_2;
extern bool Survol_Photo_Supprimer_Tout_2;
extern bool Survol_Photo_Valider;
extern bool Survol_Photo_Annuler;
extern bool Survol_Photo_Valider_Avertir;
extern bool Survol_Photo_Ajouter_Commentaire;
extern bool Survol_Photo_Supprimer_Commentaire;

// Enabling and disabling procedures.
void Desactiver_Photo_Raffraichir();
void Desactiver_Photo_Supprimer();
void Desactiver_Photo_Supprimer_2();
void Desactiver_Photo_Voir_Page_Ebay();
void Desactiver_Photo_Voir_Page_Ebay_2();
void Desactiver_Photo_Raffraichir_Tout();
void Desactiver_Photo_Supprimer_Tout_2();
void Desactiver_Photo_Valider();
void Desactiver_Photo_Annuler();
void Desactiver_Photo_Ajouter();
void Desactiver_Photo_Valider_Avertir();
void Desactiver_Photo_Supprimer_Commentaire();
void Desactiver_Photo_Ajouter_Commentaire();
void Activer_Photo_Raffraichir();
void Activer_Photo_Supprimer();
void Activer_Photo_Supprimer_2();
void Activer_Photo_Voir_Page_Ebay();
void Activer_Photo_Voir_Page_Ebay_2();
void Activer_Photo_Raffraichir_Tout();
void Activer_Photo_Supprimer_Tout_2();
void Activer_Photo_Valider();
void Activer_Photo_Annuler();
void Activer_Photo_Ajouter();
void Activer_Photo_Valider_Avertir();
void Activer_Photo_Ajouter_Commentaire();
void Activer_Photo_Supprimer_Commentaire();

// The buttons' own pointer handlers.
#define PIVEX_GESTIONNAIRES_BOUTON(nom) \
    void nom##_MouseMove();             \
    void nom##_MouseDown();             \
    void nom##_MouseUp();
PIVEX_GESTIONNAIRES_BOUTON(Photo_Ajouter)
PIVEX_GESTIONNAIRES_BOUTON(Photo_Raffraichir)
PIVEX_GESTIONNAIRES_BOUTON(Photo_Supprimer)
PIVEX_GESTIONNAIRES_BOUTON(Photo_Voir_Page_Ebay)
PIVEX_GESTIONNAIRES_BOUTON(Photo_Raffraichir_Tout)
PIVEX_GESTIONNAIRES_BOUTON(Photo_Supprimer_2)
PIVEX_GESTIONNAIRES_BOUTON(Photo_Voir_Page_Ebay_2)
PIVEX_GESTIONNAIRES_BOUTON(Photo_Supprimer_Tout_2)
PIVEX_GESTIONNAIRES_BOUTON(Photo_Valider)
PIVEX_GESTIONNAIRES_BOUTON(Photo_Annuler)
PIVEX_GESTIONNAIRES_BOUTON(Photo_Valider_Avertir)
PIVEX_GESTIONNAIRES_BOUTON(Photo_Ajouter_Commentaire)
PIVEX_GESTIONNAIRES_BOUTON(Photo_Supprimer_Commentaire)
#undef PIVEX_GESTIONNAIRES_BOUTON

// Pointer handlers of the controls around the buttons: each puts the normal picture back
// on its enabled buttons whose hover flag is set, and clears the flag.
void Frame2_MouseMove();
void Frame5_MouseMove();
void Frame7_MouseMove();
void Frame_Encherir_MouseMove();
void Frame_Commentaire_MouseMove();
void Grille_1_MouseMove();
void Grille_2_MouseMove();
void Onglets_Actions_MouseMove();
void Onglets_Appli_MouseMove();
void T_Adresse_MouseMove();
void T_Temps_Avant_Rafraichir_MouseMove();

// Calls `gestionnaire` on every pointer move over `controle` (mouse tracking on; for a
// scroll area, over its viewport), and not on its containers'. The filter belongs to the
// control. The wheel the control does not use goes on to the scroll area around it.
void Sur_Mouvement_Souris(QWidget* controle, std::function<void()> gestionnaire);
// Calls `gestionnaire` on every click (button released over it) of a control without a
// click signal, such as a label.
void Sur_Clic_Souris(QWidget* controle, std::function<void()> gestionnaire);

// Connects the buttons' and the surrounding controls' pointer events to the handlers
// above and lets the core disable the add button.
void Brancher_Boutons(Application& fenetre);

}  // namespace ui
