#pragma once
// The main window (form Application): every control of the window, laid out, with the
// window's colours, bound to the core's state of the window (foundations/window_state.h).
//
// The controls are public and keep their form names; the procedures that act on them are
// free functions of namespace ui in the files of their areas, which reach the window
// through Application::Instance(). Positions are given in twips (15 per pixel).
//
// One instance for the run: Instance() loads the window on first use, Decharger() unloads
// it (the widgets go; the state in the core and in the areas' namespaces stays), the next
// Instance() rebuilds it from the layout.
#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "main_window/flex_grid_view.h"
#include "main_window/button_hover.h"
#include "main_window/tab_strip.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QScrollArea;
class QTimer;

namespace ui {

// Colours of the windows.
inline const QColor Bleu_Panneau(216, 228, 248);  // frames, check boxes, picture buttons
inline const QColor Jaune_Saisie(255, 255, 192);  // boxes the user types in
inline const QColor Blanc(255, 255, 255);         // read-only display boxes
inline const QColor Gris_Onglet(128, 128, 128);   // action-tab labels while no auction is shown
inline const QColor Vert_Onglet(0, 192, 0);       // the bid-order tab label when an order can be set
inline const QColor Rouge_Onglet(255, 0, 0);      // ... when it cannot

// Twips to pixels (15 twips per pixel).
constexpr int Px(int twips) { return twips / 15; }

// The hint sentence that stands in the empty address box, and the box's tooltip.
QString Indication_Adresse();
QString Bulle_Adresse();

// Back colour of a control: the window colour of frames, labels, check boxes and picture
// boxes, the base colour of text and combo boxes.
void Couleur_Fond(QWidget* controle, const QColor& couleur);
QColor Couleur_Fond(const QWidget* controle);
// Text colour of a label (its caption) or of a box.
void Couleur_Texte(QWidget* controle, const QColor& couleur);
QColor Couleur_Texte(const QWidget* controle);
void Gras(QWidget* controle, bool gras);
bool Gras(const QWidget* controle);

// Writes the automatic-refresh countdown box, when the window is loaded.
void Ecrire_Temps_Avant_Rafraichir(const QString& texte);

class Application : public QWidget {
    Q_OBJECT
public:
    static Application& Instance();
    static bool Charge();
    // Unloads the window: Form_Unload is emitted, the window leaves the run at once (hidden,
    // Charge() false, the core's hooks and timers no longer reach it) and is destroyed when
    // the event being handled is over, so that its own handlers may unload it.
    static void Decharger();

    ~Application() override;

    // The start-up colours: panel blue, white display boxes, yellow inputs.
    void Appliquer_Couleurs();

    // The size the window is designed at (its client area).
    static QSize Taille_Conception();
    // The designed size where the window fits the free area of its screen, frame included;
    // else the free area's height (or width), the contents scrolling, a scroll bar's room
    // added across.
    void Ajuster_A_La_Zone_Libre();
    // Fitted as above, then centred on the free area, again once the window manager has
    // framed it (a window shown). A free area that changes later (a panel comes or goes)
    // fits it again.
    void Ajuster_Et_Centrer();

    // The controls stand on one surface of the designed size, in this area that fills the
    // window and scrolls it when the window is smaller.
    QScrollArea* Defilement;

    // ---- Top of the window ----
    Bouton_Image* Photo_Adresse_Site;  // double-click: the maker's web site
    QLabel* Label_Version_Application;
    Bouton_Image* Photo_MAJ;            // update picture
    Bouton_Image* Photo_Configuration;  // settings picture
    QPlainTextEdit* T_Statut;           // status log, read-only

    // ---- List tabs: 0 running auctions, 1 finished auctions ----
    Onglets* Onglets_Appli;
    Bouton_Image* Photo_Onglet_Encheres_En_Cours;
    Bouton_Image* Photo_Onglet_Encheres_Terminees;
    QLabel* Label_Encheres_En_Cours;
    QLabel* Label_Encheres_Terminees;

    // ---- Tab 0: running auctions ----
    QGroupBox* Frame2;  // address box and list actions
    QLineEdit* T_Adresse;
    Bouton_Image* Photo_Ajouter;
    Bouton_Image* Photo_Raffraichir;
    Bouton_Image* Photo_Supprimer;
    Bouton_Image* Photo_Voir_Page_Ebay;
    Bouton_Image* Photo_Raffraichir_Tout;
    QLineEdit* T_Temps_Avant_Rafraichir;  // countdown to the next automatic refresh
    FlexGridView* Grille_1;

    // Site and item panel, with the item picture.
    QGroupBox* Frame1;
    QGroupBox* Frame_Site_Ebay;
    QLabel* Photo_Drapeaux;
    QLabel* Label4;
    QLineEdit* T_Site_Ebay;
    QLineEdit* T_Date_Heure_Ebay;
    QLabel* Label_Numero_Objet;
    QLineEdit* T_Numero_Objet;
    QLabel* Label_Fin_De_L_enchere;
    QLineEdit* T_Fin_Enchere;
    QLabel* Cadre_Photo_Enchere;  // the frame of the picture, never moved
    QLabel* Photo_Enchere;        // the picture, in Frame1's coordinates, in front of its frame

    // Prices.
    QGroupBox* Frame_Informations_Prix;
    QLabel* Label_Enchere;
    QLineEdit* T_Prix;
    QLineEdit* T_Prix_Total_Encheres;
    QLabel* Label_Achat_Immediat;
    QLineEdit* T_Montant_Achat_Immediat;
    QLineEdit* T_Prix_Total_Achat_Immediat;
    QLabel* Label_Frais_Port;
    QLineEdit* T_Frais_Livraison;

    // Action tabs: 0 warnings, 1 bid order. Their header pictures and labels lie over the
    // strip's bar (children of the list tab's page 0).
    Onglets* Onglets_Actions;
    Bouton_Image* Photo_Onglet_Avertir;
    Bouton_Image* Photo_Onglet_Encherir;
    QLabel* Label_Avertir;
    QLabel* Label_Encherir;

    QGroupBox* Frame5;  // warnings tab
    QCheckBox* Check_Temps_Avant_Fin_Enchere;
    QComboBox* C_Heures_Avant_Fin;
    QComboBox* C_Minutes_Avant_Fin;
    QCheckBox* Check_Si_Enchere_Depasse_Montant;
    QLineEdit* T_Montant_A_Depasser;
    QCheckBox* Check_Si_Prix_Max_Depasse;
    QCheckBox* Check_A_Chaque_Nouvelle_Enchere;
    QCheckBox* Check_Fin_Enchere;
    Bouton_Image* Photo_Valider_Avertir;

    QGroupBox* Frame_Encherir;  // bid-order tab
    QLabel* Label_Prix_Max;
    QLineEdit* T_Prix_Max;
    QLabel* Label_Prix_Minimum;
    QLabel* Label_Nombre_Secondes;
    QComboBox* C_Nombre_Secondes;
    Bouton_Image* Photo_Valider;
    Bouton_Image* Photo_Annuler;

    // Seller, with the positive-feedback gauge.
    QGroupBox* Frame_Informations_Vendeur;
    QLineEdit* T_Vendeur;
    QLabel* Label_Evaluations_Vendeur;
    QLineEdit* T_Nombre_Evaluations;
    QLabel* Photo_PowerSeller;
    QLabel* Barre_Progression_2;  // the empty track, 1885 twips
    QLabel* Barre_Progression_1;  // the fill in front of it; its width is the gauge's value
    QLabel* Label_Progression_1;  // child of the fill
    QLabel* Label_Progression_2;  // child of the track
    QLabel* Photo_Smile;

    // Comment.
    QGroupBox* Frame_Commentaire;
    QPlainTextEdit* T_Commentaire;
    Bouton_Image* Photo_Ajouter_Commentaire;
    Bouton_Image* Photo_Supprimer_Commentaire;

    // ---- Tab 1: finished auctions ----
    QGroupBox* Frame7;  // filters and list actions
    QComboBox* C_Type_Affichage_Enchere;
    QComboBox* C_Date_Affichage_Enchere;
    Bouton_Image* Photo_Supprimer_2;
    Bouton_Image* Photo_Voir_Page_Ebay_2;
    Bouton_Image* Photo_Supprimer_Tout_2;
    FlexGridView* Grille_2;

    // ---- Timers ----
    // The core's timers (they outlive the window; the window does not own them).
    QTimer* Timer_Gestion_Connexion;   // 1 ms
    QTimer* Timer_Gestion_Heure;       // 1000 ms
    QTimer* Timer_Telechargement_MAJ;  // 100 ms
    // The window's own: the seller gauge's animation (16 ms), off.
    QTimer* Timer_Progression_Barre;

    // ---- Tray menu ----
    QMenu* mPopupSys;
    QAction* mPopConfiguration;
    QAction* mPopQuitter;

    // Brings the controls in step with the core's fields of the window (address box,
    // status log, Enabled, list captions). Runs on every change of those fields. Disabling
    // the window takes the keyboard from its controls: the control that had it gets it back
    // when the window is enabled again.
    void Actualiser();

Q_SIGNALS:
    // The close box or the system menu asks to close the window: the handler may ignore
    // the event to keep the window.
    void Form_QueryUnload(QCloseEvent* event);
    // The window is about to be unloaded (Decharger).
    void Form_Unload();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Activated or clicked while a box of its waits for the user (a modal dialog, a question,
    // or, while the window is greyed, the update question or the busy window), as a click on it
    // makes the window manager activate it: the box takes the activation and the keyboard back,
    // so that the keys (Escape, Alt+F4) go to it and never to this window. So Alt+F4 after a
    // click on the greyed window closes the busy window, when its closing is allowed.
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* event) override;
    // Watches the clicks on its native window.
    void showEvent(QShowEvent* event) override;

private:
    explicit Application(QWidget* parent = nullptr);
    void Creer_Controles();
    // The window's one size (neither larger nor smaller), as the window manager is to show it.
    void Taille_Fixe(const QSize& taille);
    void Lier_Etat();
    void Detacher();
    // The box of the window that waits for the user (see changeEvent); none while the user
    // works in the window.
    QWidget* Boite_En_Attente() const;
    void Rendre_Activation_A_La_Boite();

    bool actualisation_ = false;
    QString statut_affiche_;
    QPointer<QWidget> focus_garde_;  // the control that had the keyboard when the window was disabled
};

}  // namespace ui
