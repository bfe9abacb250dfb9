/*
 * Builds and drives the single main window. Application is created on first use through Instance
 * and kept in a one-window holder. It lays every control out at fixed twips positions inside a
 * scroll area, colours the panels and binds itself to Etat_Application. Shared state flows into
 * the widgets through Actualiser, which copies the address, status log, enabled flag and tab
 * titles whenever the state reports a change; typing in the address box goes back through
 * Definir_T_Adresse. Detacher undoes these bindings so that the core's timers and callbacks stop
 * reaching a window that is going away. The window also fits itself to the screen's free area and,
 * while a dialog or the busy window waits, passes activation on to it.
 */
#include "main_window/application_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFont>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTextCursor>
#include <QTimer>
#include <QWindow>
#include <cmath>

#include "aux_windows/busy_window.h"
#include "aux_windows/main_window_link.h"
#include "aux_windows/single_window.h"
#include "aux_windows/update_question.h"
#include "aux_windows/yes_no.h"
#include "foundations/clock.h"
#include "foundations/store/grids.h"
#include "foundations/texts.h"
#include "foundations/window_state.h"
#include "aux_windows/text_boxes.h"
#include "aux_windows/window_placement.h"
#include "resources/image_lists.h"

namespace ui {

namespace {

// The example address shown in the hint sentence and in the tooltip of the address box.
const QString Exemple_Adresse = QStringLiteral("http://www.ebay.fr/itm/ ..");

// Heights of the tab bars, in twips: the header pictures cover them exactly.
constexpr int Entete_Appli = 360;
constexpr int Entete_Actions = 360;

// Converts the twips rectangle to pixels with Px and returns the control with its own type, so the
// callers can go on with type-specific setup without a cast.
template <class T>
T* Placer(T* controle, int left, int top, int width, int height) {
    controle->setGeometry(Px(left), Px(top), Px(width), Px(height));
    return controle;
}

// A label is 240 twips high unless told otherwise; the parent widget owns it.
QLabel* Etiquette(QWidget* parent, const QString& texte, int left, int top, int width, int height = 240) {
    auto* l = Placer(new QLabel(texte, parent), left, top, width, height);
    return l;
}

// Boxes are 300 twips high by default. A tooltip is set only when one is given, so read-only value
// boxes without one keep the tooltip their own class gives them.
QLineEdit* Zone_Texte(QWidget* parent, int left, int top, int width, bool lecture_seule,
                      const QString& bulle = QString(), int height = 300) {
    // A value longer than its box shows from its start, and whole in the tooltip.
    auto* t = Placer(new Zone_Texte_Complet(parent), left, top, width, height);
    t->setReadOnly(lecture_seule);
    if (!bulle.isEmpty()) t->setToolTip(bulle);
    return t;
}

// setFlat(false) keeps a drawn frame, which Style_Pivex paints as its etched rectangle.
QGroupBox* Cadre(QWidget* parent, const QString& titre, int left, int top, int width, int height) {
    auto* g = Placer(new QGroupBox(titre, parent), left, top, width, height);
    g->setFlat(false);
    return g;
}

// Check boxes all share the 300-twip height; only their width varies with the caption.
QCheckBox* Case(QWidget* parent, const QString& texte, int left, int top, int width) {
    return Placer(new QCheckBox(texte, parent), left, top, width, 300);
}

// Editable so a value can be typed, while NoInsert keeps typed text out of the item list: Enter
// never adds a row. Every list is 315 twips high.
QComboBox* Liste(QWidget* parent, int left, int top, int width, const QString& bulle = QString()) {
    auto* c = Placer(new QComboBox(parent), left, top, width, 315);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    if (!bulle.isEmpty()) c->setToolTip(bulle);
    return c;
}

// An action button with its three pictures, shown enabled (the start-up disables the ones
// that must start disabled).
Bouton_Image* Bouton(QWidget* parent, int cote, int left, int top, int normale, int survol, int desactivee,
                     const QString& bulle = QString()) {
    // Action buttons are square, cote twips on each side.
    auto* b = Placer(new Bouton_Image(parent), left, top, cote, cote);
    b->Definir_Images(normale, survol, desactivee);
    b->Montrer_Image(normale);
    if (!bulle.isEmpty()) b->setToolTip(bulle);
    return b;
}

// The pixels a grid column needs to show its header and each of the given values whole,
// in the grid's fonts, to the fraction of a pixel that decides whether the view cuts a text.
int Largeur_Necessaire(const FlexGridView* grille, int ligne_entete, const QStringList& valeurs) {
    const QHeaderView* entete = grille->horizontalHeader();
    const int marge_entete = grille->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, entete);
    const QString titre = Gestion_Langues::Get_Texte_Entete_Grille(Gestion_Langues::Langue_Francais, ligne_entete);
    // The title is measured with fractional metrics and rounded up, then the header margin is
    // added on both sides plus one pixel. A 57.3-pixel title with a 4-pixel margin needs 58 + 8 +
    // 1 = 67 pixels.
    int largeur =
        static_cast<int>(std::ceil(QFontMetricsF(entete->font()).horizontalAdvance(titre))) + 2 * marge_entete + 1;
    // Each sample value is measured by the grid itself, and the widest of the title and the
    // samples gives the column its minimum.
    for (const QString& valeur : valeurs) largeur = std::max(largeur, grille->Largeur_Cellule(valeur));
    return largeur;
}

// One text for each status code from 0 to 16, 17 in all, so the status column is wide enough for
// the longest of them.
QStringList Statuts(QString (*texte)(int)) {
    QStringList textes;
    for (int code = 0; code <= 16; ++code) textes << texte(code);
    return textes;
}

// The widest values of the grids' columns, so that they show whole with this system's font;
// the title columns give the room.
void Ajuster_Largeurs_Grilles(FlexGridView* grille_1, FlexGridView* grille_2) {
    // Up to ten million less a cent: prices in the currencies of small units (NT $) reach it.
    const QString montant = QStringLiteral("9999999,99");
    // The longest time the column can show, 99 days 23:59:59 (8 639 999 seconds), and zero, so
    // that both ends of the format fit.
    const QStringList temps = {Gestion_Date_Heure::Formater_Temps_Restant(99 * 86400 + 23 * 3600 + 59 * 60 + 59),
                               Gestion_Date_Heure::Formater_Temps_Restant(0)};
    grille_1->Largeurs_Minimales(
        {{1, Largeur_Necessaire(grille_1, 1, {})},
         {2, Largeur_Necessaire(grille_1, 2, temps)},
         {3, Largeur_Necessaire(grille_1, 3, {QStringLiteral("999")})},
         {4, Largeur_Necessaire(grille_1, 4, {montant})},
         {5, Largeur_Necessaire(grille_1, 5, {montant})},
         {6, Largeur_Necessaire(grille_1, 6, Statuts(Gestion_Langues::Get_Texte_Statut_Enchere))}},
        1);
    grille_2->Largeurs_Minimales(
        {{1, Largeur_Necessaire(grille_2, 7, {QStringLiteral(" 999999999999")})},
         {2, Largeur_Necessaire(grille_2, 8, {})},
         {3, Largeur_Necessaire(grille_2, 9, {QStringLiteral("88/88/88 88:88:88")})},
         {4, Largeur_Necessaire(grille_2, 10, Statuts(Gestion_Langues::Get_Texte_Statut_Enchere_Terminee))}},
        2);
}

// Text-entry controls paint their field from the Base and Text roles, while other widgets use
// Window and WindowText. The colour helpers below pick the role this way.
bool Role_Base(const QWidget* controle) {
    return qobject_cast<const QLineEdit*>(controle) || qobject_cast<const QComboBox*>(controle) ||
           qobject_cast<const QPlainTextEdit*>(controle);
}

}  // namespace

// The box's starting text. The address handling compares the box with this exact sentence to tell
// whether it still holds the hint, so both must be built by this function.
QString Indication_Adresse() {
    return QStringLiteral("Copiez (clique droit + copier) l'adresse (") + Exemple_Adresse +
           QStringLiteral(") d'une annonce eBay et collez la ici");
}

QString Bulle_Adresse() {
    return QStringLiteral(
               "Lorsque vous êtes sur une annonce Ebay, copiez (clique droit + copier) son adresse Internet (") +
           Exemple_Adresse + QStringLiteral(") et collez la (clique droit + coller) ici");
}

// A null control is ignored. For an editable list, the embedded line edit gets the colour on its
// own palette as well as the list's Base and Button, so that both the field and the button area
// show it.
void Couleur_Fond(QWidget* controle, const QColor& couleur) {
    if (!controle) return;
    QPalette p = controle->palette();
    if (Role_Base(controle)) {
        p.setColor(QPalette::Base, couleur);
        if (auto* c = qobject_cast<QComboBox*>(controle)) {
            p.setColor(QPalette::Button, couleur);
            if (c->lineEdit()) {
                QPalette pl = c->lineEdit()->palette();
                pl.setColor(QPalette::Base, couleur);
                c->lineEdit()->setPalette(pl);
            }
        }
    } else {
        p.setColor(QPalette::Window, couleur);
        p.setColor(QPalette::Button, couleur);
        // Without automatic fill, a plain child widget does not paint its Window colour and would
        // show its parent's background instead.
        controle->setAutoFillBackground(true);
    }
    controle->setPalette(p);
}

// Reads the same role that the setter writes, so a read after a write returns the colour just set.
// A null control gives an invalid QColor.
QColor Couleur_Fond(const QWidget* controle) {
    if (!controle) return QColor();
    return controle->palette().color(Role_Base(controle) ? QPalette::Base : QPalette::Window);
}

// The role is chosen the way Couleur_Fond chooses it; null is ignored.
void Couleur_Texte(QWidget* controle, const QColor& couleur) {
    if (!controle) return;
    QPalette p = controle->palette();
    p.setColor(Role_Base(controle) ? QPalette::Text : QPalette::WindowText, couleur);
    controle->setPalette(p);
}

QColor Couleur_Texte(const QWidget* controle) {
    if (!controle) return QColor();
    return controle->palette().color(Role_Base(controle) ? QPalette::Text : QPalette::WindowText);
}

// Only the bold flag changes; the family and size of the control's font stay as they are.
void Gras(QWidget* controle, bool gras) {
    if (!controle) return;
    QFont f = controle->font();
    f.setBold(gras);
    controle->setFont(f);
}

bool Gras(const QWidget* controle) { return controle && controle->font().bold(); }

namespace {
// Holds at most one main window. Instance creates it, Charge tells whether it exists, and Detacher
// makes the holder forget it.
Fenetre_Unique<Application> instance_;

// What the extra windows reach of this window (aux_windows/main_window_link.h).
void Poser_Crochets_Fenetres_Annexes() {
    namespace C = Crochets_Fenetre_Principale;
    // Charger creates the window if needed, through Instance, whereas Menu_Systray gives null
    // while the window is unloaded rather than creating it.
    C::Charger = []() -> QWidget& { return Application::Instance(); };
    C::Menu_Systray = []() -> QMenu* { return Application::Charge() ? Application::Instance().mPopupSys : nullptr; };
    C::Ecrire_Temps_Avant_Rafraichir = [](const QString& texte) { Ecrire_Temps_Avant_Rafraichir(texte); };
}

}  // namespace

// Does nothing while the window is unloaded, so a core timer writing the countdown never creates
// the window.
void Ecrire_Temps_Avant_Rafraichir(const QString& texte) {
    if (!Application::Charge()) return;
    if (QLineEdit* t = Application::Instance().T_Temps_Avant_Rafraichir) t->setText(texte);
}

// The first call builds the window; later calls return the same one until Detacher forgets it.
Application& Application::Instance() {
    return instance_.Obtenir([] { return new Application(); });
}

bool Application::Charge() { return instance_.Charge(); }

// Form_Unload is emitted while the window is still registered, so its handlers still reach it
// through Instance.
void Application::Decharger() {
    Application* fenetre = instance_.Pointeur();
    if (!fenetre) return;
    Q_EMIT fenetre->Form_Unload();
    if (instance_.Pointeur() != fenetre) return;  // already unloaded by a handler of the event
    // The window may be unloaded from one of its own handlers (its menu, a button): it
    // leaves the run now and is destroyed once that handler has returned.
    fenetre->Detacher();
    // Hidden at once; deleteLater waits for control to return to the event loop, because the
    // caller may be one of this window's own slots.
    fenetre->hide();
    fenetre->deleteLater();
}

// After this call Instance builds a fresh window, the state no longer calls Actualiser or disables
// the add button on this one, and none of the core timers' connections to this window remain.
// Connections those timers have to other receivers are left in place.
void Application::Detacher() {
    instance_.Oublier(this);
    if (Fenetre_Principale() == this) Definir_Fenetre_Principale(nullptr);
    Etat_Application::Sur_Changement = nullptr;
    Etat_Application::Desactiver_Photo_Ajouter = nullptr;
    Timer_Progression_Barre->stop();
    // The core's timers outlive the window: nothing of theirs reaches it any more.
    for (QTimer* t : {Timer_Gestion_Connexion, Timer_Gestion_Heure, Timer_Telechargement_MAJ})
        QObject::disconnect(t, nullptr, this, nullptr);
}

// The constructor relies on this order: the controls must exist before colours, state binding and
// the button and tab wiring touch them, and Lier_Etat's first Actualiser needs the status box and
// labels.
Application::Application(QWidget* parent)
    // A window of fixed size: it can be minimised, not maximised.
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
    instance_.Enregistrer(this);
    Definir_Fenetre_Principale(this);
    Poser_Crochets_Fenetres_Annexes();
    // Closing does not delete the window; it is destroyed only through Decharger's deleteLater.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QStringLiteral("Pivex"));
    setWindowIcon(Icone_Application());
    Creer_Controles();
    // A panel that comes or goes: the window fits the new free area, and is centred again
    // when it changed size or its frame fell off.
    connect(screen(), &QScreen::availableGeometryChanged, this, [this](const QRect& libre) {
        // A hidden or minimised window is left alone; it is fitted when it is shown again.
        if (!isVisible() || isMinimized()) return;
        const QSize avant = size();
        Ajuster_A_La_Zone_Libre();
        // A window that kept its size but now sticks out of the free area is also centred again.
        if (size() != avant || !libre.contains(frameGeometry())) Ajuster_Et_Centrer();
    });
    Appliquer_Couleurs();
    Lier_Etat();
    Brancher_Boutons(*this);
    Brancher_Onglets(*this);
}

Application::~Application() {
    // Decharger has already detached a window it unloads, so this covers a window destroyed some
    // other way.
    if (instance_.Pointeur() == this) Detacher();
    // The menu has no parent widget: it goes with the window.
    mPopupSys->deleteLater();
}

// 12000 by 10860 twips converted to pixels: the window's full size when the screen has room for
// it, and always the size of the scrolled contents.
QSize Application::Taille_Conception() { return QSize(Px(12000), Px(10860)); }

void Application::Creer_Controles() {
    // Sets both the fixed size and the base size; see Taille_Fixe.
    Taille_Fixe(Taille_Conception());
    // The layout is measured for a small 8.25-point face.
    QFont police = font();
    police.setPointSizeF(8.25);
    setFont(police);

    // The scroll area always fills the window, and its contents keep the design size. A window cut
    // down to fit a small screen therefore scrolls instead of squeezing its controls.
    Defilement = new QScrollArea(this);
    Defilement->setFrameShape(QFrame::NoFrame);
    // The keyboard goes through the controls; the area scrolls to the one that takes it.
    Defilement->setFocusPolicy(Qt::NoFocus);
    Defilement->setGeometry(rect());
    auto* contenu = new QWidget;
    contenu->setFixedSize(Taille_Conception());
    Defilement->setWidget(contenu);

    // ---- Top of the window ----
    Photo_Adresse_Site = Placer(new Bouton_Image(contenu), 40, 40, 1800, 480);
    Photo_Adresse_Site->Picture(Image_Nommee(QStringLiteral("site_editeur")));
    Photo_Adresse_Site->setCursor(Qt::PointingHandCursor);
    Label_Version_Application = Etiquette(contenu, QString(), 1920, 280, 1800);
    Photo_MAJ = Placer(new Bouton_Image(contenu), 10800, 100, 480, 480);
    Photo_Configuration = Placer(new Bouton_Image(contenu), 11400, 100, 480, 480);
    Photo_Configuration->Picture(Image_Nommee(QStringLiteral("configuration")));

    // ---- List tabs ----
    Onglets_Appli = Placer(new Onglets({QStringLiteral("Annonces en cours"), QStringLiteral("Annonces terminées")},
                                       Px(Entete_Appli), contenu),
                           40, 740, 11920, 9300);
    QWidget* p0 = Onglets_Appli->Page(0);
    QWidget* p1 = Onglets_Appli->Page(1);

    // The header pictures lie exactly over the tab bar and are raised above it; the title labels
    // are raised after them, so the text shows on top of the pictures.
    Photo_Onglet_Encheres_En_Cours = Placer(new Bouton_Image(contenu), 40, 740, 5950, Entete_Appli);
    Photo_Onglet_Encheres_Terminees = Placer(new Bouton_Image(contenu), 5990, 740, 5950, Entete_Appli);
    Label_Encheres_En_Cours = Etiquette(contenu, QString(), 240, 800, 5500);
    Label_Encheres_Terminees = Etiquette(contenu, QString(), 6190, 800, 5500);
    for (Bouton_Image* b : {Photo_Onglet_Encheres_En_Cours, Photo_Onglet_Encheres_Terminees}) {
        b->Etirer(true);
        b->raise();
    }
    for (QLabel* l : {Label_Encheres_En_Cours, Label_Encheres_Terminees}) {
        l->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        l->raise();
    }

    // ---- Tab 0: address box, list actions ----
    Frame2 = Cadre(p0, QString(), 60, 60, 11780, 720);
    T_Adresse = Zone_Texte(Frame2, 120, 200, 6200, false, Bulle_Adresse(), 315);
    // The box starts with the hint sentence, shown from its first character.
    T_Adresse->setText(Indication_Adresse());
    T_Adresse->setCursorPosition(0);
    // The arguments after the parent are the side, left and top in twips, then the normal, hover
    // and disabled pictures of the image list.
    Photo_Ajouter = Bouton(Frame2, 430, 6400, 145, Images_Liste2::Ajouter, Images_Liste2::Ajouter_Survol,
                           Images_Liste2::Ajouter_Desactive, QStringLiteral("Ajouter l'annonce à la liste"));
    Photo_Raffraichir =
        Bouton(Frame2, 510, 7600, 105, Images_Liste2::Rafraichir, Images_Liste2::Rafraichir_Survol,
               Images_Liste2::Rafraichir_Desactive, QStringLiteral("Rafraîchir l'annonce sélectionnée"));
    Photo_Supprimer = Bouton(Frame2, 510, 8160, 105, Images_Liste2::Supprimer, Images_Liste2::Supprimer_Survol,
                             Images_Liste2::Supprimer_Desactive, QStringLiteral("Supprimer l'annonce sélectionnée"));
    Photo_Voir_Page_Ebay =
        Bouton(Frame2, 510, 8720, 105, Images_Liste2::Voir_Page, Images_Liste2::Voir_Page_Survol,
               Images_Liste2::Voir_Page_Desactive, QStringLiteral("Voir l'annonce sur le site eBay"));
    Photo_Raffraichir_Tout =
        Bouton(Frame2, 510, 9280, 105, Images_Liste2::Rafraichir_Tout, Images_Liste2::Rafraichir_Tout_Survol,
               Images_Liste2::Rafraichir_Tout_Desactive, QStringLiteral("Rafraîchir toutes les annonces de la liste"));
    // Read-only countdown to the next refresh, written through Ecrire_Temps_Avant_Rafraichir.
    T_Temps_Avant_Rafraichir = Zone_Texte(Frame2, 9900, 200, 1760, true, QString(), 315);
    T_Temps_Avant_Rafraichir->setAlignment(Qt::AlignCenter);

    // The grid shows the running auctions model held by Etat_Application; the window does not own
    // the data.
    Grille_1 = Placer(new FlexGridView(Etat_Application::Grille_1(), p0), 60, 820, 11780, 2330);

    // ---- Site and item panel ----
    Frame1 = Cadre(p0, QString(), 60, 3210, 6700, 3330);
    Frame_Site_Ebay = Cadre(Frame1, QString(), 120, 200, 2700, 1440);
    Photo_Drapeaux = Placer(new QLabel(Frame_Site_Ebay), 90, 120, 480, 360);
    Photo_Drapeaux->setPixmap(Image_Liste1(Images_Liste1::Drapeau_Neutre));
    Label4 = Etiquette(Frame_Site_Ebay, QStringLiteral("Site eBay"), 660, 180, 1900);
    T_Site_Ebay = Zone_Texte(Frame_Site_Ebay, 90, 600, 2520, true, QStringLiteral("Pays du site eBay"));
    T_Date_Heure_Ebay =
        Zone_Texte(Frame_Site_Ebay, 90, 1000, 2520, true, QStringLiteral("Date et heure du site eBay de l'annonce"));
    Label_Numero_Objet = Etiquette(Frame1, QStringLiteral("Numéro d'objet"), 120, 1760, 2700);
    T_Numero_Objet = Zone_Texte(Frame1, 120, 2000, 2700, true, QStringLiteral("Numéro eBay de l'objet"));
    Label_Fin_De_L_enchere = Etiquette(Frame1, QStringLiteral("Fin annonce"), 120, 2440, 2700);
    T_Fin_Enchere = Zone_Texte(Frame1, 120, 2680, 2700, true, QStringLiteral("Date et heure de fin de l'annonce"));
    Cadre_Photo_Enchere = Placer(new QLabel(Frame1), 2930, 200, 3645, 3015);
    Cadre_Photo_Enchere->setFrameShape(QFrame::Panel);
    Cadre_Photo_Enchere->setFrameShadow(QFrame::Sunken);
    // The photo sits 25 twips inside the sunken frame on every side and starts hidden, above the
    // frame.
    Photo_Enchere = Placer(new QLabel(Frame1), 2955, 225, 3595, 2965);
    Photo_Enchere->setScaledContents(true);
    Photo_Enchere->hide();
    Photo_Enchere->raise();

    // ---- Prices ----
    Frame_Informations_Prix =
        Cadre(p0,
              QString(26, QLatin1Char(' ')) + QStringLiteral("Montant") + QString(45, QLatin1Char(' ')) +
                  QStringLiteral("Total") + QString(13, QLatin1Char(' ')),
              60, 6600, 6700, 1500);
    Label_Enchere = Etiquette(Frame_Informations_Prix, QStringLiteral("Enchere"), 120, 330, 1200);
    T_Prix = Zone_Texte(Frame_Informations_Prix, 1380, 300, 2640, true,
                        QStringLiteral("Meilleure offre faite sur l'objet en vente"));
    T_Prix_Total_Encheres = Zone_Texte(Frame_Informations_Prix, 4080, 300, 2520, true);
    Label_Achat_Immediat = Etiquette(Frame_Informations_Prix, QStringLiteral("A. immédiat"), 120, 710, 1200);
    T_Montant_Achat_Immediat =
        Zone_Texte(Frame_Informations_Prix, 1380, 680, 2640, true, QStringLiteral("Montant de l'achat immédiat"));
    T_Prix_Total_Achat_Immediat = Zone_Texte(Frame_Informations_Prix, 4080, 680, 2520, true);
    Label_Frais_Port = Etiquette(Frame_Informations_Prix, QStringLiteral("Port"), 120, 1090, 1200);
    T_Frais_Livraison = Zone_Texte(Frame_Informations_Prix, 1380, 1060, 2640, true, QStringLiteral("Frais de port"));

    // ---- Action tabs ----
    Onglets_Actions =
        Placer(new Onglets({QStringLiteral("M'avertir"), QStringLiteral("Encherir")}, Px(Entete_Actions), p0), 6820,
               3210, 4940, 2700);
    Photo_Onglet_Avertir = Placer(new Bouton_Image(p0), 6820, 3210, 2470, Entete_Actions);
    Photo_Onglet_Encherir = Placer(new Bouton_Image(p0), 9290, 3210, 2470, Entete_Actions);
    Label_Avertir = Etiquette(p0, QStringLiteral("M'avertir"), 7000, 3270, 2200);
    Label_Encherir = Etiquette(p0, QStringLiteral("Encherir"), 9470, 3270, 2200);
    for (Bouton_Image* b : {Photo_Onglet_Avertir, Photo_Onglet_Encherir}) {
        b->Etirer(true);
        b->raise();
    }
    Label_Avertir->raise();
    Label_Encherir->raise();
    // 2700 - 360 = 2340 twips: the room of a tab page under its header.
    const int hauteur_page = 2700 - Entete_Actions;

    Frame5 = Cadre(Onglets_Actions->Page(0), QString(), 0, 0, 4940, hauteur_page);
    Check_Temps_Avant_Fin_Enchere =
        Case(Frame5, QStringLiteral("Avant la fin de l'enchère (temps à préciser)"), 120, 100, 4700);
    C_Heures_Avant_Fin = Liste(Frame5, 420, 430, 800, QStringLiteral("Nombre d'heures avant la fin de l'annonce"));
    C_Minutes_Avant_Fin = Liste(Frame5, 1300, 430, 800, QStringLiteral("Nombre de minutes avant la fin de l'annonce"));
    // The editable lists start with placeholder letters in their field rather than a chosen item.
    C_Heures_Avant_Fin->setEditText(QStringLiteral("HH"));
    C_Minutes_Avant_Fin->setEditText(QStringLiteral("MM"));
    Check_Si_Enchere_Depasse_Montant = Case(Frame5, QStringLiteral("Si l'enchère dépasse ce montant"), 120, 820, 3320);
    T_Montant_A_Depasser = Zone_Texte(Frame5, 3480, 810, 1100, false,
                                      QStringLiteral("Entrez un montant au delà duquel vous serez avisé"), 315);
    Check_Si_Prix_Max_Depasse = Case(Frame5, QStringLiteral("Si le prix maximum est atteint"), 120, 1180, 3800);
    Check_A_Chaque_Nouvelle_Enchere = Case(Frame5, QStringLiteral("A chaque nouvelle enchère"), 120, 1500, 3800);
    Check_Fin_Enchere = Case(Frame5, QStringLiteral("Si l'enchère est terminée"), 120, 1820, 3800);
    Photo_Valider_Avertir = Bouton(Frame5, 465, 4380, 1780, Images_Liste2::Valider, Images_Liste2::Valider_Survol,
                                   Images_Liste2::Valider_Desactive, QStringLiteral("Valider les modifications"));

    Frame_Encherir = Cadre(Onglets_Actions->Page(1), QString(), 0, 0, 4940, hauteur_page);
    Label_Prix_Max = Etiquette(Frame_Encherir, QStringLiteral("Prix maximum que je suis prêt à payer"), 120, 120, 4700);
    T_Prix_Max = Zone_Texte(Frame_Encherir, 120, 390, 1800, false,
                            QStringLiteral("Entrez le prix maximum que vous êtes prêt à payer pour cet objet"), 315);
    // The minimum bid with a large amount and a long currency takes a second line, in the
    // room left above the seconds' caption; longer still, the tooltip tells it whole.
    Label_Prix_Minimum = Etiquette(Frame_Encherir, QStringLiteral("Saisissez"), 2000, 420, 2840, 900 - 420);
    Label_Prix_Minimum->setWordWrap(true);
    Label_Prix_Minimum->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Bulle_Si_Coupe(Label_Prix_Minimum);
    Label_Nombre_Secondes =
        Etiquette(Frame_Encherir, QStringLiteral("Nombre de secondes avant la fin de l'enchère"), 120, 900, 4700);
    C_Nombre_Secondes = Liste(Frame_Encherir, 120, 1170, 1800,
                              QStringLiteral("Précisez le nombre de secondes avant le placement de l'enchère"));
    Photo_Valider = Bouton(Frame_Encherir, 465, 3780, 1780, Images_Liste2::Valider, Images_Liste2::Valider_Survol,
                           Images_Liste2::Valider_Desactive, QStringLiteral("Valider l'enchère"));
    Photo_Annuler = Bouton(Frame_Encherir, 465, 4340, 1780, Images_Liste2::Annuler, Images_Liste2::Annuler_Survol,
                           Images_Liste2::Annuler_Desactive, QStringLiteral("Annuler l'enchère"));

    // ---- Seller ----
    Frame_Informations_Vendeur = Cadre(p0, QStringLiteral("Informations sur le vendeur"), 6820, 5970, 4940, 1400);
    T_Vendeur = Zone_Texte(Frame_Informations_Vendeur, 120, 300, 2000, true, QStringLiteral("Pseudo du vendeur"));
    Label_Evaluations_Vendeur = Etiquette(Frame_Informations_Vendeur, QStringLiteral("Evaluations"), 2200, 330, 1050);
    T_Nombre_Evaluations = Zone_Texte(Frame_Informations_Vendeur, 3260, 300, 900, true,
                                      QStringLiteral("Nombre des évaluations positives"));
    Photo_PowerSeller = Placer(new QLabel(Frame_Informations_Vendeur), 4220, 240, 660, 480);
    Photo_PowerSeller->setToolTip(QStringLiteral("Le vendeur est un PowerSeller"));
    Photo_PowerSeller->hide();
    const QString bulle_jauge = QStringLiteral("Pourcentage des évaluations positives");
    // The gauge's empty part, filled with the Base colour. The filled part, Barre_Progression_1,
    // is placed over it at the same spot, starts 0 wide and hidden, and is sized from outside.
    Barre_Progression_2 = Placer(new QLabel(Frame_Informations_Vendeur), 120, 900, 1885, 285);
    {
        QPalette p = Barre_Progression_2->palette();
        p.setColor(QPalette::Window, p.color(QPalette::Base));
        Barre_Progression_2->setPalette(p);
        Barre_Progression_2->setAutoFillBackground(true);
    }
    Barre_Progression_1 = Placer(new QLabel(Frame_Informations_Vendeur), 120, 900, 0, 285);
    Barre_Progression_1->setPixmap(Image_Nommee(QStringLiteral("barre_evaluations")));
    Barre_Progression_1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Barre_Progression_1->setToolTip(bulle_jauge);
    Barre_Progression_1->hide();
    QFont police_jauge = font();
    police_jauge.setBold(true);
    police_jauge.setPointSizeF(8.25);
    // Each gauge part has its own copy of the percentage, as wide as the whole gauge. The copy on
    // the filled bar is clipped by it and drawn in the highlight text colour, so the text changes
    // colour where the fill ends.
    Label_Progression_1 = Etiquette(Barre_Progression_1, QString(), 0, 30, 1885, 195);
    Label_Progression_2 = Etiquette(Barre_Progression_2, QString(), 0, 30, 1885, 195);
    for (QLabel* l : {Label_Progression_1, Label_Progression_2}) {
        l->setFont(police_jauge);
        l->setAlignment(Qt::AlignCenter);
    }
    Label_Progression_1->setToolTip(bulle_jauge);
    Couleur_Texte(Label_Progression_1, palette().color(QPalette::HighlightedText));
    Photo_Smile = Placer(new QLabel(Frame_Informations_Vendeur), 2140, 800, 480, 480);
    Photo_Smile->setToolTip(QStringLiteral("Vous indique si vous pouvez faire confiance à ce vendeur"));
    Photo_Smile->hide();

    // ---- Comment ----
    Frame_Commentaire = Cadre(p0, QStringLiteral("Commentaire sur l'objet"), 6820, 7430, 4940, 1440);
    // Free text that is not read-only and is coloured as an input box by Appliquer_Couleurs.
    T_Commentaire = Placer(new QPlainTextEdit(Frame_Commentaire), 120, 280, 4100, 1060);
    // A comment is one paragraph: Tab moves on to the next control instead of typing.
    T_Commentaire->setTabChangesFocus(true);
    Photo_Ajouter_Commentaire =
        Bouton(Frame_Commentaire, 480, 4340, 300, Images_Liste2::Enregistrer_Commentaire,
               Images_Liste2::Enregistrer_Commentaire_Survol, Images_Liste2::Enregistrer_Commentaire_Desactive);
    Photo_Supprimer_Commentaire = Bouton(Frame_Commentaire, 480, 4340, 860, Images_Liste2::Supprimer,
                                         Images_Liste2::Supprimer_Survol, Images_Liste2::Supprimer_Desactive);

    // ---- Tab 1: finished auctions ----
    Frame7 = Cadre(p1, QString(), 60, 60, 11780, 720);
    // The two lists of the finished auctions tab, coloured as input boxes.
    C_Type_Affichage_Enchere = Liste(Frame7, 120, 200, 3200);
    C_Date_Affichage_Enchere = Liste(Frame7, 3440, 200, 2400);
    Photo_Supprimer_2 = Bouton(Frame7, 510, 9840, 105, Images_Liste2::Supprimer, Images_Liste2::Supprimer_Survol,
                               Images_Liste2::Supprimer_Desactive, QStringLiteral("Supprimer l'annonce sélectionnée"));
    Photo_Voir_Page_Ebay_2 =
        Bouton(Frame7, 510, 10400, 105, Images_Liste2::Voir_Page, Images_Liste2::Voir_Page_Survol,
               Images_Liste2::Voir_Page_Desactive, QStringLiteral("Voir l'annonce sur le site eBay"));
    Photo_Supprimer_Tout_2 =
        Bouton(Frame7, 510, 10960, 105, Images_Liste2::Supprimer_Tout, Images_Liste2::Supprimer_Tout_Survol,
               Images_Liste2::Supprimer_Tout_Desactive, QStringLiteral("Supprimer tous les annonces de la liste"));
    Grille_2 = Placer(new FlexGridView(Etat_Application::Grille_2(), p1), 60, 820, 11780, 8060);
    // Called only after both grids exist, because it measures with each grid's own fonts.
    Ajuster_Largeurs_Grilles(Grille_1, Grille_2);

    // ---- Status log ----
    T_Statut = Placer(new QPlainTextEdit(contenu), 40, 10100, 11920, 700);
    T_Statut->setReadOnly(true);
    // Read-only, but the keys select and copy in it, and its caret shows the focus.
    T_Statut->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    // ---- Timers ----
    Timer_Gestion_Connexion = &Etat_Application::Timer_Gestion_Connexion();
    Timer_Gestion_Heure = &Etat_Application::Timer_Gestion_Heure();
    Timer_Telechargement_MAJ = &Etat_Application::Timer_Telechargement_MAJ();
    Timer_Progression_Barre = new QTimer(this);
    // A 16 ms tick, about 60 a second.
    Timer_Progression_Barre->setInterval(16);

    // ---- Tray menu ----
    mPopupSys = new QMenu(QStringLiteral("&SysTray"));
    mPopConfiguration = mPopupSys->addAction(QStringLiteral("&Configuration"));
    mPopQuitter = mPopupSys->addAction(QStringLiteral("&Quitter"));

    // ---- Tab headers: both strips on their first tab ----
    Photo_Onglet_Encheres_En_Cours->Montrer_Image(Images_Liste2::Onglet_Liste_Choisi);
    Photo_Onglet_Encheres_Terminees->Montrer_Image(Images_Liste2::Onglet_Liste_Non_Choisi);
    Photo_Onglet_Avertir->Montrer_Image(Images_Liste2::Onglet_Action_Choisi);
    Photo_Onglet_Encherir->Montrer_Image(Images_Liste2::Onglet_Action_Non_Choisi);
    Gras(Label_Encheres_En_Cours, true);
    Gras(Label_Avertir, true);
    Onglets_Appli->Entetes({Photo_Onglet_Encheres_En_Cours, Photo_Onglet_Encheres_Terminees});
    Onglets_Actions->Entetes({Photo_Onglet_Avertir, Photo_Onglet_Encherir});
}

// Three groups: frames, check boxes and action buttons take Bleu_Panneau; read-only value boxes,
// the site frame, the photo frame and the log take Blanc; every box the user types in takes
// Jaune_Saisie.
void Application::Appliquer_Couleurs() {
    for (QWidget* w : std::initializer_list<QWidget*>{Frame1,
                                                      Frame2,
                                                      Frame5,
                                                      Frame7,
                                                      Frame_Informations_Vendeur,
                                                      Frame_Encherir,
                                                      Frame_Informations_Prix,
                                                      Frame_Commentaire,
                                                      Check_Temps_Avant_Fin_Enchere,
                                                      Check_Si_Enchere_Depasse_Montant,
                                                      Check_Si_Prix_Max_Depasse,
                                                      Check_A_Chaque_Nouvelle_Enchere,
                                                      Check_Fin_Enchere,
                                                      Photo_Ajouter,
                                                      Photo_Raffraichir,
                                                      Photo_Supprimer,
                                                      Photo_Voir_Page_Ebay,
                                                      Photo_Raffraichir_Tout,
                                                      Photo_Valider_Avertir,
                                                      Photo_Supprimer_2,
                                                      Photo_Voir_Page_Ebay_2,
                                                      Photo_Supprimer_Tout_2,
                                                      Photo_Valider,
                                                      Photo_Annuler})
        Couleur_Fond(w, Bleu_Panneau);
    for (QWidget* w : std::initializer_list<QWidget*>{
             Frame_Site_Ebay, Cadre_Photo_Enchere, T_Statut, T_Site_Ebay, T_Date_Heure_Ebay, T_Numero_Objet,
             T_Fin_Enchere, T_Prix, T_Prix_Total_Encheres, T_Montant_Achat_Immediat, T_Prix_Total_Achat_Immediat,
             T_Frais_Livraison, T_Vendeur, T_Nombre_Evaluations, T_Temps_Avant_Rafraichir})
        Couleur_Fond(w, Blanc);
    for (QWidget* w : std::initializer_list<QWidget*>{T_Adresse, C_Nombre_Secondes, T_Prix_Max, T_Commentaire,
                                                      C_Type_Affichage_Enchere, C_Date_Affichage_Enchere,
                                                      C_Heures_Avant_Fin, C_Minutes_Avant_Fin, T_Montant_A_Depasser})
        Couleur_Fond(w, Jaune_Saisie);
}

void Application::Lier_Etat() {
    // The layout's text of the address box is the field's value again.
    Etat_Application::T_Adresse = T_Adresse->text();
    connect(T_Adresse, &QLineEdit::textChanged, this, [this](const QString& texte) {
        // Actualiser's own setText also raises textChanged. The guard keeps a value written from
        // the state from being sent back to it as though the user had typed it.
        if (actualisation_) return;
        Etat_Application::Definir_T_Adresse(texte);
    });
    // Each change the state reports reaches the window through Actualiser, until Detacher clears
    // the hook.
    Etat_Application::Sur_Changement = [this] { Actualiser(); };
    Etat_Application::Desactiver_Photo_Ajouter = [] { ui::Desactiver_Photo_Ajouter(); };
    Actualiser();
}

// Each piece is written only when it differs from what the widget shows, so an update that changed
// nothing leaves the caret, selection and focus alone.
void Application::Actualiser() {
    actualisation_ = true;
    if (T_Adresse->text() != Etat_Application::T_Adresse) T_Adresse->setText(Etat_Application::T_Adresse);
    if (statut_affiche_ != Etat_Application::T_Statut) {
        // The log's line breaks are CR LF; the box shows each as one line break.
        auto lignes = [](QString texte) {
            texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            texte.replace(QLatin1Char('\r'), QLatin1Char('\n'));
            return texte;
        };
        // Appending is used only when the old text is a prefix of the new one. A log ending in a
        // lone CR is rewritten in full: with old "a\r" and new "a\r\nb", appending "\nb" would
        // show "a\n\nb" instead of "a\nb".
        if (!statut_affiche_.isEmpty() && !statut_affiche_.endsWith(QLatin1Char('\r')) &&
            Etat_Application::T_Statut.startsWith(statut_affiche_)) {
            // The usual case: lines added at the end of the log.
            QTextCursor fin(T_Statut->document());
            fin.movePosition(QTextCursor::End);
            fin.insertText(lignes(Etat_Application::T_Statut.mid(statut_affiche_.size())));
        } else {
            T_Statut->setPlainText(lignes(Etat_Application::T_Statut));
        }
        statut_affiche_ = Etat_Application::T_Statut;
        // The caret position is counted in the raw log, which uses CR LF. It is clamped to the log
        // length and converted by converting the text before it: for "ab\r\ncd" with SelStart 6,
        // the prefix "ab\ncd" places the caret at 5.
        const int debut = std::clamp(Etat_Application::T_Statut_SelStart, 0, static_cast<int>(statut_affiche_.size()));
        QTextCursor curseur = T_Statut->textCursor();
        curseur.setPosition(static_cast<int>(lignes(statut_affiche_.left(debut)).size()));
        T_Statut->setTextCursor(curseur);
        T_Statut->ensureCursorVisible();
    }
    if (isEnabled() != Etat_Application::Enabled) {
        if (!Etat_Application::Enabled) {
            // Saved before disabling, because disabling moves the keyboard focus away; the window
            // itself is not kept as the control to return to.
            QWidget* focus = focusWidget();
            focus_garde_ = focus != this ? focus : nullptr;
        }
        setEnabled(Etat_Application::Enabled);
        // On enabling again, the saved control gets the keyboard back only if it is still enabled
        // and visible; otherwise focus stays wherever Qt put it.
        if (Etat_Application::Enabled && focus_garde_ && focus_garde_->isEnabled() && focus_garde_->isVisible())
            focus_garde_->setFocus(Qt::OtherFocusReason);
    }
    if (Label_Encheres_En_Cours->text() != Etat_Application::Label_Encheres_En_Cours) {
        Label_Encheres_En_Cours->setText(Etat_Application::Label_Encheres_En_Cours);
        // The label over the header picture and the tab's own title are given the same text.
        Onglets_Appli->Titre(0, Etat_Application::Label_Encheres_En_Cours);
    }
    if (Label_Encheres_Terminees->text() != Etat_Application::Label_Encheres_Terminees) {
        Label_Encheres_Terminees->setText(Etat_Application::Label_Encheres_Terminees);
        Onglets_Appli->Titre(1, Etat_Application::Label_Encheres_Terminees);
    }
    actualisation_ = false;
}

// Example: with a design size of 800 by 724 pixels, a free area of 1366 by 700 and a 17-pixel
// scroll bar, the height is cut to 700 and the width grows to 817 for the vertical bar. When only
// the width is cut, the height grows by the bar but never past the free height.
void Application::Ajuster_A_La_Zone_Libre() {
    const QSize conception = Taille_Conception();
    const QSize libre = Taille_Libre(*this);
    const int barre = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Defilement->verticalScrollBar());
    QSize taille = conception;
    // When the free area cannot be measured, the window keeps its design size.
    if (libre.isValid()) {
        if (taille.height() > libre.height()) {
            taille.setHeight(libre.height());
            taille.rwidth() += barre;
        }
        if (taille.width() > libre.width()) {
            taille.setWidth(libre.width());
            if (taille.height() == conception.height())
                taille.setHeight(std::min(conception.height() + barre, libre.height()));
        }
    }
    // Nothing is set when both sizes already match, so the window does not ask the window manager
    // for a resize that changes nothing.
    if (size() != taille || baseSize() != taille) Taille_Fixe(taille);
}

void Application::Taille_Fixe(const QSize& taille) {
    setFixedSize(taille);
    // At a fractional scale Qt asks the window manager for sizes in steps of the scale
    // rounded (2 pixels at 1.5) from a base of 0, and the manager takes the size down to the
    // step below (1221 pixels wide shown 1220): shown again, the window is a pixel narrower
    // than its contents and scrolls across. From a base of the size itself, the size is a
    // whole number of steps.
    setBaseSize(taille);
}

void Application::Ajuster_Et_Centrer() {
    Centrer_Sur_Ecran(*this, [](QWidget& w) { static_cast<Application&>(w).Ajuster_A_La_Zone_Libre(); });
}

// The scroll area is resized along with the window, so the scroll bars appear or go as the window
// is cut down or grows back.
void Application::resizeEvent(QResizeEvent* event) {
    Defilement->setGeometry(rect());
    QWidget::resizeEvent(event);
}

QWidget* Application::Boite_En_Attente() const {
    // A modal dialog, else a question, else the update question, else the busy window. The
    // last two are modeless: they count only while the window is greyed (an add or a refresh
    // under way); otherwise the user works in the main window.
    QWidget* boite = QApplication::activeModalWidget();
    if (!boite) boite = Question_Affichee();
    if (!boite && !isEnabled()) boite = Form_MAJ_Disponible::Affichee();
    if (!boite && !isEnabled() && Progression::Charge() && Progression::Instance().isVisible())
        boite = &Progression::Instance();
    // The main window itself never counts as the waiting box.
    return boite != this ? boite : nullptr;
}

void Application::Rendre_Activation_A_La_Boite() {
    QWidget* boite = Boite_En_Attente();
    if (!boite) return;
    // From the event loop, once the activation or the click under way is over, while the box
    // still waits (the window may be usable again by then). Asked of the window manager even
    // when Qt already counts the box active: Qt takes its own earlier request for granted,
    // which the manager may have refused (xfwm4 refuses one older than the user's last click).
    QTimer::singleShot(0, this, [this, boite = QPointer<QWidget>(boite)] {
        // Nothing is done when the box is gone or a different box is now the one waiting.
        if (!boite || Boite_En_Attente() != boite) return;
        boite->raise();
        if (QWindow* w = boite->windowHandle()) w->requestActivate();
    });
}

void Application::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Whenever the main window becomes active while a box waits, it hands the activation on to
    // that box.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Rendre_Activation_A_La_Boite();
}

void Application::showEvent(QShowEvent* event) {
    // The native window exists once the window is shown, so the filter is installed here rather
    // than in the constructor.
    if (QWindow* w = windowHandle()) w->installEventFilter(this);
    QWidget::showEvent(event);
}

bool Application::eventFilter(QObject* objet, QEvent* event) {
    // A click on the window, which its native window receives also while the window is
    // greyed: besides the activation the window manager may give, the click's time is the one
    // a request must not be older than.
    if (objet == windowHandle() && event->type() == QEvent::MouseButtonPress) Rendre_Activation_A_La_Boite();
    return QWidget::eventFilter(objet, event);
}

void Application::closeEvent(QCloseEvent* event) {
    // Accepted first, so the close goes ahead unless a Form_QueryUnload handler calls ignore on
    // the event it receives.
    event->accept();
    Q_EMIT Form_QueryUnload(event);
}

}  // namespace ui
