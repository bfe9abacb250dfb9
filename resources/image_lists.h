#pragma once
// Every picture of the windows: the two image lists of the main window, the image
// lists of the start-up window and of the notification pop-up, the window backgrounds
// and the icons. The pictures are SVG files compiled into the program (resources/
// pictures.qrc); each is rendered once at the size written in its file and kept.
//
// Indexes count from 1, as the windows use them. An index outside a list gives a null
// pixmap; an index inside a list that holds no picture gives a transparent 32 x 32 one.
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>

namespace ui {

// Main window, list 1: the site flags, 32 x 24. Index n is the flag of site n (1 to 15:
// France, Allemagne, Australie, Autriche, Belgique FR, Belgique NL, Canada, Espagne,
// Etats-Unis, Irlande, Italie, Pays-Bas, Royaume-Uni, Suisse, Canada FR); 16 is the
// neutral picture shown while no auction is shown.
constexpr int Nombre_Images_Liste1 = 16;
QPixmap Image_Liste1(int index);

// Main window, list 2 (46 pictures, each shown at its own size):
//   3..10  seller-rating faces, 32 x 32, lowest band to highest
//   11     PowerSeller badge, 32 x 32
//   picture buttons (normal / hover / disabled, square sizes):
//     13/14/23 refresh 32/34/32, 15/16/24 delete 32/34/32, 17/18/25 view page 32/33/32,
//     19/20/26 refresh all 32/34/32, 21/22/27 delete all 32/34/32,
//     28/29/30 validate 29/32/29, 31/32/33 cancel 29/32/29, 34/35/36 add 29/30/29,
//     44/45/46 save comment 32/34/32
//   37     default auction picture, 220 x 185
//   38/39  action tabs, selected / unselected, 164 x 24
//   40/41  list tabs, selected / unselected, 396 x 24
//   42/43  update picture, the two blink phases, 32 x 32
// 1, 2 and 12 hold no picture.
constexpr int Nombre_Images_Liste2 = 46;
QPixmap Image_Liste2(int index);

// Start-up window list: 1 sliding picture moving right, 2 moving left (72 x 13),
// 3 close button, 4 close button under the mouse (16 x 16).
constexpr int Nombre_Images_Demarrage = 4;
QPixmap Image_Demarrage(int index);

// Notification pop-up list: 1 close, 2 close hover, 3 previous, 4 previous disabled,
// 5 previous hover, 6 next, 7 next disabled, 8 next hover (17 x 17); 9 the placeholder
// for an item without picture (120 x 96).
constexpr int Nombre_Images_Message = 9;
QPixmap Image_Message(int index);

// The indices above by name, for the places that show one picture of a list.
namespace Images_Liste1 {
enum : int { Drapeau_Neutre = 16 };
}
namespace Images_Liste2 {
enum : int {
    Note_Vendeur_Plus_Basse = 3,
    Note_Vendeur_Plus_Haute = 10,
    PowerSeller = 11,
    Rafraichir = 13,
    Rafraichir_Survol = 14,
    Supprimer = 15,
    Supprimer_Survol = 16,
    Voir_Page = 17,
    Voir_Page_Survol = 18,
    Rafraichir_Tout = 19,
    Rafraichir_Tout_Survol = 20,
    Supprimer_Tout = 21,
    Supprimer_Tout_Survol = 22,
    Rafraichir_Desactive = 23,
    Supprimer_Desactive = 24,
    Voir_Page_Desactive = 25,
    Rafraichir_Tout_Desactive = 26,
    Supprimer_Tout_Desactive = 27,
    Valider = 28,
    Valider_Survol = 29,
    Valider_Desactive = 30,
    Annuler = 31,
    Annuler_Survol = 32,
    Annuler_Desactive = 33,
    Ajouter = 34,
    Ajouter_Survol = 35,
    Ajouter_Desactive = 36,
    Photo_Par_Defaut = 37,
    Onglet_Action_Choisi = 38,
    Onglet_Action_Non_Choisi = 39,
    Onglet_Liste_Choisi = 40,
    Onglet_Liste_Non_Choisi = 41,
    Mise_A_Jour = 42,
    Mise_A_Jour_Clignotement = 43,
    Enregistrer_Commentaire = 44,
    Enregistrer_Commentaire_Survol = 45,
    Enregistrer_Commentaire_Desactive = 46,
};
}
namespace Images_Demarrage {
enum : int { Glissement_Droite = 1, Glissement_Gauche = 2, Fermer = 3, Fermer_Survol = 4 };
}
namespace Images_Message {
enum : int {
    Fermer = 1,
    Fermer_Survol = 2,
    Precedent = 3,
    Precedent_Desactive = 4,
    Precedent_Survol = 5,
    Suivant = 6,
    Suivant_Desactive = 7,
    Suivant_Survol = 8,
    Sans_Photo = 9,
};
}

// Other pictures, by name (a null pixmap for an unknown name):
//   "demarrage_fond"       start-up window background, 345 x 216 (title band 44 high)
//   "message_fond"         notification pop-up background, 352 x 163
//   "progression_fond"     busy window background, 601 x 95
//   "configuration"        the main window's settings picture, 32 x 32
//   "site_editeur"         the main window's picture that opens the maker's site, 120 x 32
//   "barre_evaluations"    the fill strip of the seller-rating gauge, 126 x 19
//   "astuce_bouton"        close-to-tray notice: the window close box, 21 x 21
//   "astuce_icone"         close-to-tray notice: the tray icon with a hint, 48 x 48
//   "application"          the program's picture, 64 x 64
QPixmap Image_Nommee(const QString& nom);

// The program's window icon, and the icon of the notification area.
QIcon Icone_Application();
QIcon Icone_Systray();

}  // namespace ui
