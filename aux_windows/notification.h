#pragma once
// The notification pop-up (form Message): it slides out of the screen edge where the
// panel lies, shows the notices of one batch one at a time with the item's picture, and
// slides back 10 seconds after the last mouse movement over it or when its close picture
// is clicked.
//
// The clock tick hands it a batch, only while Message_Affiche is false:
//     ui::Positionner_Fenetre_Message();
//     for (int i = 0; i < Nombre_Messages_En_Attente; ++i)
//         ui::Message::Instance().Ajouter_Message(Tab_Messages_En_Attente[i],
//                                                 Tab_Numeros_Objets_En_Attente[i],
//                                                 Tab_Titres_En_Attente[i]);
//     ui::Jouer_Son_Notification();            // aux_windows/sound.h
//     ui::Message::Instance().Afficher_Message();
//     Nombre_Messages_En_Attente = 0;
#include <QLabel>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "aux_windows/picture_button.h"

class QLineEdit;
class QPlainTextEdit;
class QTimer;

// ---- Notices waiting for the pop-up ------------------------------------------------
// Appended by the clock tick (end notices) and the bid-outcome processing, handed to the
// pop-up in index order and emptied by the clock tick. Entry i is
// (Tab_Messages_En_Attente[i], Tab_Numeros_Objets_En_Attente[i], Tab_Titres_En_Attente[i]),
// for i from 0 to Nombre_Messages_En_Attente - 1; the lists may hold stale entries past it.
extern int Nombre_Messages_En_Attente;
extern QStringList Tab_Messages_En_Attente;
extern QStringList Tab_Numeros_Objets_En_Attente;
extern QStringList Tab_Titres_En_Attente;
// True from Afficher_Message until the pop-up has slid out and is unloaded; new notices
// wait in the queue meanwhile.
extern bool Message_Affiche;

// Appends one waiting notice: the lists are cut or grown to Nombre_Messages_En_Attente + 1
// entries (keeping the ones before), the notice is stored last and the count goes up by 1.
void Ajouter_Message_En_Attente(const QString& texte, const QString& numero_objet, const QString& titre);

namespace ui {

// ---- Placement and slide (module Gession_Message) ----------------------------------

// Sides of the panel (Cotes_Barre_Des_Taches); 0 while none has been derived.
enum Cotes_Barre_Des_Taches { Cote_Aucun = 0, Cote_Gauche = 1, Cote_Droite = 2, Cote_Haut = 3, Cote_Bas = 4 };

// The panel's rectangle in screen pixels (right and bottom exclusive), relative to the
// screen's top-left corner.
struct Rectangle_Barre {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// What the placement asks of the screen: its whole area and the part left free by the
// panels, in pixels. Replaceable for tests.
struct Geometrie_Ecran {
    QRect ecran;
    QRect disponible;
};
extern std::function<Geometrie_Ecran()> Interroger_Ecran;

// The panel's rectangle read from the screen: the band between the free area and the
// screen's edge (bottom, then top, right, left when several sides hold panels). With no
// panel at all, an empty band along the bottom edge, so the pop-up rises into the corner.
Rectangle_Barre Barre_Depuis_Ecran(const QRect& ecran, const QRect& disponible);

// The side of a panel rectangle, each rule tested in turn and a later match winning:
// left < 1 and top >= 1 bottom; top < 1 and left >= 1 right; top and left < 1 with
// right > bottom top, right < bottom left. No match gives `cote_precedent`.
int Cote_Barre_Taches(const Rectangle_Barre& rc, int cote_precedent);

// Start position (twips) of a pop-up of W x H twips on a screen of SW x SH twips; for no
// side (0) the position given is returned unchanged.
QPoint Position_Depart(int cote, int SW, int SH, int W, int H, QPoint actuelle);

// The panel last queried (pixels) and the side derived last; both kept between showings.
extern Rectangle_Barre Donnees_Barre_Taches;
extern int Position_Barre_Taches;

// Loads the pop-up if needed and puts it at its start position on the panel's side. When
// the screen shows no panel side, the panel of the previous showing stands; with none ever
// found, the pop-up comes out of the bottom edge.
void Positionner_Fenetre_Message();
// Keeps the window above the others, without taking the focus.
void Mettre_Fenetre_Au_Premier_Plan(QWidget* fenetre);

// ---- The pop-up's picture buttons ----------------------------------------------------

// The pop-up's pictures (1 close, 2 close hover, 3 previous, 4 previous disabled,
// 5 previous hover, 6 next, 7 next disabled, 8 next hover, 9 no item picture).
QPixmap Image_Liste_Message(int index);

// ---- The pop-up -------------------------------------------------------------------

// The pop-up's own fields, kept for the whole run while the window comes and goes.
struct Champs_Message {
    bool En_Mouvement = false;    // sliding, in or out
    bool Mode_Affichage = false;  // being shown (sliding in or staying); false while hiding
    int Nombre_Messages = 0;      // notices of the batch
    QStringList Tab_Messages;
    QStringList Tab_Numeros_Objets;
    QStringList Tab_Titres;
    int Compteur_Temps_Affichage = 0;  // display seconds since the last reset
    bool Survol_Photo_Fermer = false;
    bool Survol_Photo_Precedent = false;
    bool Survol_Photo_Suivant = false;
    int Index_Message_Courant = 0;  // notice on display, from 0
    // The window's position in twips (the widget follows it in pixels).
    int Left = 0;
    int Top = 0;
};
extern Champs_Message Etat_Message;

// A picture of W x H twips fitted into a frame of FW x FH twips: scaled down, proportions
// kept, until both sides are no larger than the frame's less 50 (the height first, then
// the width); a smaller picture is kept as it is.
QSize Ajuster_Image(QSize image, QSize cadre);

// Gives the main window the focus when the close picture is clicked while it is shown.
// Replaceable for tests.
extern std::function<void()> Activer_Fenetre_Principale;

class Message : public QWidget {
    Q_OBJECT
public:
    static constexpr int Largeur = 5280;  // twips
    static constexpr int Hauteur = 2445;

    static Message& Instance();  // loads on first use
    static bool Charge();
    static void Decharger();

    // Public procedures.
    void Afficher_Image_Enchere();
    void Afficher_Message();
    void Ajouter_Message(const QString& V_Message, const QString& V_Numero_Objet, const QString& V_Titre);
    void Cacher_Message();
    void Desactiver_Photo_Suivant();
    void Desactiver_Photo_Precedent();
    void Activer_Photo_Suivant();
    void Activer_Photo_Precedent();

    // Event handlers (wired to the controls; tests call them directly).
    void Photo_Precedent_Click();  // also DblClick
    void Photo_Suivant_Click();    // also DblClick
    void Photo_Fermer_Click();
    void Photo_Fermer_MouseMove();
    void Photo_Precedent_MouseMove();
    void Photo_Suivant_MouseMove();
    void Form_MouseMove();
    void Texte_MouseMove();  // the four text boxes
    void Timer_Temps_Affichage_Timer();
    void Timer_Affichage_Message_Timer();

    // Moves the window to (Left, Top) twips of Etat_Message.
    void Appliquer_Position();

    // Controls.
    QLineEdit* T_Numero_Objet;
    QPlainTextEdit* T_Titre;
    QPlainTextEdit* T_Message;
    QLineEdit* T_Nombre_Messages;
    QLabel* Cadre_Photo_Enchere;
    QLabel* Photo_Enchere;
    Bouton_Image* Photo_Fermer;
    Bouton_Image* Photo_Precedent;
    Bouton_Image* Photo_Suivant;
    QTimer* Timer_Affichage_Message;
    QTimer* Timer_Temps_Affichage;

    // Geometry of a control in twips (left, top, width, height), from its pixels.
    static QRect En_Twips(const QWidget* controle);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    explicit Message(QWidget* parent = nullptr);
    void Afficher_Numero_Message();
    void Afficher_Message_Precedent();
    void Afficher_Message_Suivant();
    void Afficher_Contenu_Message();
    void Reinitialiser_Temps_Affichage();
    // The title's face: the pop-up's, made smaller, down to a legible least size, until the
    // title stands whole in its box (beyond, its tooltip tells it whole).
    static constexpr int Taille_Titre = 10;  // pixels
    static constexpr int Taille_Titre_Minimale = 7;
    QFont Police_Titre(const QString& titre) const;
};

}  // namespace ui
