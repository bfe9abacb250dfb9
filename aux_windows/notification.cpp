/*
 * Runs the notice pop-up. It slides out from the side of the primary screen where the taskbar
 * sits, pages through queued item notices with their picture, title and text, and slides back
 * after ten idle seconds. Positionner_Fenetre_Message finds the panel and stores the start point
 * in Etat_Message. Afficher_Message then starts a 16 ms timer that moves the window 100 twips per
 * tick until it reaches the panel's edge, and a one-second counter starts there. Any mouse
 * movement resets that counter. Cacher_Message or the tenth tick reverses the slide, and the
 * window unloads once it is off screen.
 */
#include "aux_windows/notification.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextLayout>
#include <QTimer>
#include <cmath>
#include <utility>

#include "foundations/globals.h"
#include "aux_windows/auction_picture.h"
#include "aux_windows/main_window_link.h"
#include "aux_windows/picture_button.h"
#include "aux_windows/text_boxes.h"
#include "aux_windows/single_window.h"
#include "aux_windows/window_placement.h"
#include "resources/image_lists.h"

// ---- Notices waiting for the pop-up ------------------------------------------------

int Nombre_Messages_En_Attente = 0;
// These lists run parallel to Nombre_Messages_En_Attente: entry i of each list belongs to the same
// waiting notice.
QStringList Tab_Messages_En_Attente;
QStringList Tab_Numeros_Objets_En_Attente;
QStringList Tab_Titres_En_Attente;
// Set when a showing starts and cleared only once the slide back has finished, so it covers the
// whole time the pop-up is on screen or moving.
bool Message_Affiche = false;

namespace {

// Cuts or grows a list to `taille` entries, keeping the first ones.
void Redimensionner(QStringList& liste, int taille) {
    // A negative size counts as empty, so resize is never asked for a negative length.
    if (taille < 0) taille = 0;
    if (liste.size() > taille) liste.resize(taille);
    while (liste.size() < taille) liste.append(QString());
}

}  // namespace

void Ajouter_Message_En_Attente(const QString& texte, const QString& numero_objet, const QString& titre) {
    // A negative count is taken as zero: the new notice becomes entry 0 and the count restarts at
    // 1.
    const int n = Nombre_Messages_En_Attente < 0 ? 0 : Nombre_Messages_En_Attente;
    // Each list is cut or grown to exactly n+1 before writing, so index n always exists and
    // entries past the count are dropped. With a count of 2 and lists of 5, the lists end with 3
    // entries and index 2 is filled.
    Redimensionner(Tab_Messages_En_Attente, n + 1);
    Redimensionner(Tab_Numeros_Objets_En_Attente, n + 1);
    Redimensionner(Tab_Titres_En_Attente, n + 1);
    Tab_Messages_En_Attente[n] = texte;
    Tab_Numeros_Objets_En_Attente[n] = numero_objet;
    Tab_Titres_En_Attente[n] = titre;
    Nombre_Messages_En_Attente = n + 1;
}

namespace ui {

// ---- Placement and slide -------------------------------------------------------------

Rectangle_Barre Donnees_Barre_Taches;
// Side of the last panel found. It is kept between showings, so a screen where no panel shows
// reuses it.
int Position_Barre_Taches = Cote_Aucun;

namespace {

// The screen the placement found, kept for the slide: its size in twips and its
// top-left corner on the desktop in pixels.
int Largeur_Ecran = 0;
int Hauteur_Ecran = 0;
QPoint Origine_Ecran;

// Default screen query. With no primary screen, both rectangles stay empty, and the placement then
// keeps the previous screen size.
Geometrie_Ecran Ecran_Principal() {
    Geometrie_Ecran g;
    if (QScreen* ecran = QGuiApplication::primaryScreen()) {
        g.ecran = ecran->geometry();
        g.disponible = ecran->availableGeometry();
    }
    return g;
}

}  // namespace

// Replaceable, so the placement can work from a given geometry instead of the real screen.
std::function<Geometrie_Ecran()> Interroger_Ecran = Ecran_Principal;

Rectangle_Barre Barre_Depuis_Ecran(const QRect& ecran, const QRect& disponible) {
    // Relative to the screen; right and bottom exclusive.
    const int largeur = ecran.width();
    const int hauteur = ecran.height();
    // An invalid free area stands for the whole screen, which leaves no gap and so no panel.
    QRect libre = disponible.isValid() ? disponible.translated(-ecran.topLeft()) : QRect(0, 0, largeur, hauteur);
    const int libre_droite = libre.x() + libre.width();
    const int libre_bas = libre.y() + libre.height();
    // Sides are tried in the order bottom, top, right, left, and the first gap between the free
    // area and the screen edge is the panel. A 1920x1080 screen free down to y 1040 gives {0,
    // 1040, 1920, 1080}.
    if (libre_bas < hauteur) return {0, libre_bas, largeur, hauteur};
    if (libre.y() > 0) return {0, 0, largeur, libre.y()};
    if (libre_droite < largeur) return {libre_droite, 0, largeur, hauteur};
    if (libre.x() > 0) return {0, 0, libre.x(), hauteur};
    // No gap on any side: an empty strip along the bottom edge, its top equal to the screen's
    // height.
    return {0, hauteur, largeur, hauteur};
}

int Cote_Barre_Taches(const Rectangle_Barre& rc, int cote_precedent) {
    int cote = cote_precedent;
    // Later tests overwrite earlier ones. A bottom strip {0,1040,1920,1080} has left 0 and top
    // 1040, so it is the bottom; a right strip {1860,0,1920,1080} has top 0 and left 1860, so it
    // is the right.
    if (rc.left < 1 && rc.top >= 1) cote = Cote_Bas;
    if (rc.top < 1 && rc.left >= 1) cote = Cote_Droite;
    // A strip touching the top-left corner is told by its shape: {0,0,1920,40} is wider than tall,
    // so the top; {0,0,60,1080} is taller than wide, so the left. A square one keeps the previous
    // side.
    if (rc.top < 1 && rc.left < 1 && rc.right > rc.bottom) cote = Cote_Haut;
    if (rc.top < 1 && rc.left < 1 && rc.right < rc.bottom) cote = Cote_Gauche;
    return cote;
}

// Start point just outside the panel's edge, in twips. Left and right starts sit against the
// screen's bottom. Top and bottom starts sit near the right edge, one eightieth of the screen
// width in: SW 28800 leaves a 360-twip gap.
QPoint Position_Depart(int cote, int SW, int SH, int W, int H, QPoint actuelle) {
    switch (cote) {
    case Cote_Gauche:
        return {-W, SH - H};
    case Cote_Droite:
        return {SW, SH - H};
    case Cote_Haut:
        return {SW - W - SW / 80, 0};
    case Cote_Bas:
        return {SW - W - SW / 80, SH};
    default:
        // An unknown side leaves the window where it already is.
        return actuelle;
    }
}

void Positionner_Fenetre_Message() {
    const Geometrie_Ecran g = Interroger_Ecran ? Interroger_Ecran() : Geometrie_Ecran{};
    const Rectangle_Barre rc = Barre_Depuis_Ecran(g.ecran, g.disponible);
    // An empty screen keeps the size and origin of the last placement, so the slide still has its
    // bounds.
    if (!g.ecran.isEmpty()) {
        Largeur_Ecran = g.ecran.width() * Twips_Par_Pixel;
        Hauteur_Ecran = g.ecran.height() * Twips_Par_Pixel;
        Origine_Ecran = g.ecran.topLeft();
    }
    // Called with Cote_Aucun so that only this placement's panel decides here; the earlier side is
    // handled in the branches below.
    const int cote = Cote_Barre_Taches(rc, Cote_Aucun);
    if (cote != Cote_Aucun) {
        Donnees_Barre_Taches = rc;
        Position_Barre_Taches = cote;
    } else if (Position_Barre_Taches == Cote_Aucun) {
        // No side found, now or before: come out of the bottom edge, as over an empty panel.
        const int largeur = Largeur_Ecran / Twips_Par_Pixel;
        const int hauteur = Hauteur_Ecran / Twips_Par_Pixel;
        // With this empty strip as the panel, its height is zero, so the slide in stops with the
        // window's bottom on the screen's bottom.
        Donnees_Barre_Taches = {0, hauteur, largeur, hauteur};
        Position_Barre_Taches = Cote_Bas;
    }
    // Otherwise the panel of the previous showing stands.

    Message& fenetre = Message::Instance();
    // The start point overwrites Etat_Message's position before the window moves, and
    // Appliquer_Position turns it into pixels.
    const QPoint depart = Position_Depart(Position_Barre_Taches, Largeur_Ecran, Hauteur_Ecran, Message::Largeur,
                                          Message::Hauteur, {Etat_Message.Left, Etat_Message.Top});
    Etat_Message.Top = depart.y();
    Etat_Message.Left = depart.x();
    fenetre.Appliquer_Position();
}

void Mettre_Fenetre_Au_Premier_Plan(QWidget* fenetre) {
    if (!fenetre) return;
    // Changing window flags makes Qt hide the window, so a visible one is shown again. A window
    // that already has the flag is only raised.
    if (!(fenetre->windowFlags() & Qt::WindowStaysOnTopHint)) {
        const bool visible = fenetre->isVisible();
        fenetre->setWindowFlags(fenetre->windowFlags() | Qt::WindowStaysOnTopHint);
        if (visible) fenetre->show();
    }
    fenetre->raise();
}

// ---- Picture buttons -------------------------------------------------------------------

QPixmap Image_Liste_Message(int index) { return Image_Message(index); }

namespace {

// A picture of the pop-up's list as the button's picture; the button takes its size.
void Montrer(Bouton_Image* bouton, int index) {
    bouton->Montrer_Image(index);
    // A button whose picture is null keeps its current size.
    if (!bouton->Picture().isNull()) bouton->resize(bouton->Picture().size());
}

// The pop-up's picture buttons: disabled, greyed by the system as a label's picture is
// and letting the pointer through to the pop-up; a double-click is one click and one
// double-click.
Bouton_Image* Bouton_Message(QWidget* parent, int index) {
    auto* bouton = new Bouton_Image(parent);
    bouton->setCursor(Qt::PointingHandCursor);
    bouton->Laisser_Passer_Si_Desactive(true);
    bouton->Definir_Liste(&Image_Liste_Message);
    bouton->Griser_Si_Desactive(true);
    bouton->Double_Clic_Sans_Second_Clic(true);
    Montrer(bouton, index);
    return bouton;
}

}  // namespace

// ---- The pop-up --------------------------------------------------------------------------

Champs_Message Etat_Message;

namespace {

Fenetre_Unique<Message> Instance_Message;

void Donner_Focus_Fenetre_Principale() {
    QWidget* fenetre = Fenetre_Principale();
    if (!fenetre) return;
    fenetre->activateWindow();
    fenetre->raise();
}

// The picture frame (left, top, width, height in twips).
const QRect Cadre_Twips(120, 120, 2680, 2220);

// Integer division rounds each twips value down to whole pixels.
QRect Twips_En_Pixels(int left, int top, int largeur, int hauteur) {
    return {left / Twips_Par_Pixel, top / Twips_Par_Pixel, largeur / Twips_Par_Pixel, hauteur / Twips_Par_Pixel};
}

}  // namespace

// Called after the close picture hides the pop-up, and only while the main window is shown. It is
// replaceable like Interroger_Ecran.
std::function<void()> Activer_Fenetre_Principale = Donner_Focus_Fenetre_Principale;

QSize Ajuster_Image(QSize image, QSize cadre) {
    int W = image.width();
    int H = image.height();
    const int FW = cadre.width();
    const int FH = cadre.height();
    // The picture is fitted inside the frame less 50 twips, by height first and then by width,
    // each step keeping the ratio. A 4000x2000 picture in the 2680x2220 frame passes on height,
    // then scales by 0.6575 to 2630x1315. A zero side is never divided by.
    if (H > FH - 50 || W > FW - 50) {
        if (H > FH - 50 && H > 0) {
            const double ratio = double(FH - 50) / H;
            H = int(H * ratio);
            W = int(W * ratio);
        }
        if (W > FW - 50 && W > 0) {
            const double ratio = double(FW - 50) / W;
            H = int(H * ratio);
            W = int(W * ratio);
        }
    }
    return {W, H};
}

Message& Message::Instance() {
    return Instance_Message.Obtenir([] { return new Message(); });
}

bool Message::Charge() { return Instance_Message.Charge(); }

void Message::Decharger() {
    // When the holder gives back no window, there is nothing to unload.
    Message* fenetre = Instance_Message.Retirer();
    if (!fenetre) return;
    // Unloading may come from one of the window's own timers: stop them now, destroy later.
    fenetre->Timer_Affichage_Message->stop();
    fenetre->Timer_Temps_Affichage->stop();
    fenetre->hide();
    // deleteLater lets the timer slot that called this return before the object is destroyed.
    fenetre->deleteLater();
}

QRect Message::En_Twips(const QWidget* controle) {
    const QRect g = controle->geometry();
    return {g.x() * Twips_Par_Pixel, g.y() * Twips_Par_Pixel, g.width() * Twips_Par_Pixel,
            g.height() * Twips_Par_Pixel};
}

Message::Message(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                          Qt::X11BypassWindowManagerHint) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    // Largeur and Hauteur are in twips, like every position of the pop-up.
    setFixedSize(Largeur / Twips_Par_Pixel, Hauteur / Twips_Par_Pixel);
    setWindowTitle(QStringLiteral("Pivex"));
    // The layout shows no hover picture: the flags start over with the controls.
    Etat_Message.Survol_Photo_Fermer = false;
    Etat_Message.Survol_Photo_Precedent = false;
    Etat_Message.Survol_Photo_Suivant = false;

    // A face a little smaller than the other windows': the text column is narrow and a
    // whole title and a whole notice must stand in it.
    QFont police = font();
    police.setPixelSize(Taille_Titre);

    auto ligne = [&](int l, int t, int w, int h) {
        auto* boite = new Zone_Texte_Complet(this);
        boite->setGeometry(Twips_En_Pixels(l, t, w, h));
        boite->setReadOnly(true);
        boite->setFocusPolicy(Qt::NoFocus);
        boite->setFont(police);
        boite->setMouseTracking(true);
        // Mouse moves over these boxes reach eventFilter, which resets the idle counter.
        boite->installEventFilter(this);
        return boite;
    };
    auto texte = [&](int l, int t, int w, int h) {
        auto* boite = new QPlainTextEdit(this);
        boite->setGeometry(Twips_En_Pixels(l, t, w, h));
        boite->setReadOnly(true);
        boite->setFocusPolicy(Qt::NoFocus);
        boite->setFont(police);
        boite->setFrameShape(QFrame::Box);
        boite->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        boite->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        boite->document()->setDocumentMargin(2);
        boite->viewport()->setMouseTracking(true);
        // On a QPlainTextEdit the mouse lands on its viewport, so the tracking and the filter go
        // there.
        boite->viewport()->installEventFilter(this);
        return boite;
    };

    Cadre_Photo_Enchere = new QLabel(this);
    Cadre_Photo_Enchere->setGeometry(
        Twips_En_Pixels(Cadre_Twips.x(), Cadre_Twips.y(), Cadre_Twips.width(), Cadre_Twips.height()));
    Cadre_Photo_Enchere->setFrameShape(QFrame::Box);
    Cadre_Photo_Enchere->setStyleSheet(
        QStringLiteral("QLabel { background: white; border: 1px solid rgb(150, 160, 185); }"));

    Photo_Enchere = new QLabel(this);
    Photo_Enchere->hide();

    T_Nombre_Messages = ligne(2880, 120, 510, 285);
    T_Nombre_Messages->setAlignment(Qt::AlignCenter);
    T_Numero_Objet = ligne(3480, 120, 1420, 285);
    T_Titre = texte(2880, 490, 2295, 445);
    T_Message = texte(2880, 1030, 2295, 1310);
    QFont gras = police;
    gras.setBold(true);
    T_Titre->setFont(gras);
    // The title box holds four lines of its face, so that a title of eBay's greatest length
    // (80 characters) reads whole; the notice box keeps the designed gap under it and ends
    // where the layout ends it. A title of wide capitals is set smaller (Ajuster_Police_Titre).
    {
        const QRect titre = T_Titre->geometry();
        const QRect notice = T_Message->geometry();
        // The gap is measured before the title grows, so the notice box moves down by exactly the
        // title's growth and keeps its bottom.
        const int ecart = notice.top() - titre.bottom() - 1;
        const int marges = 2 * (T_Titre->frameWidth() + static_cast<int>(T_Titre->document()->documentMargin()));
        T_Titre->setGeometry(titre.x(), titre.y(), titre.width(),
                             std::max(titre.height(), 4 * QFontMetrics(gras).lineSpacing() + marges));
        const int haut = T_Titre->geometry().bottom() + 1 + ecart;
        T_Message->setGeometry(notice.x(), haut, notice.width(), notice.bottom() + 1 - haut);
    }
    T_Titre->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    T_Titre->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

    Photo_Fermer = Bouton_Message(this, 1);
    // The close picture sits 8 pixels in from the top-right corner.
    Photo_Fermer->move(width() - 8 - Photo_Fermer->width(), 8);
    Photo_Precedent = Bouton_Message(this, 3);
    Photo_Suivant = Bouton_Message(this, 6);
    // The paging pictures sit in the lower corners of the picture frame, above the picture.
    const QRect cadre = Cadre_Photo_Enchere->geometry();
    Photo_Precedent->move(cadre.left() + 4, cadre.bottom() - 3 - Photo_Precedent->height());
    Photo_Suivant->move(cadre.right() - 3 - Photo_Suivant->width(), cadre.bottom() - 3 - Photo_Suivant->height());

    Timer_Affichage_Message = new QTimer(this);
    // About sixty ticks a second drive the slide, while the other timer counts whole seconds of
    // showing.
    Timer_Affichage_Message->setInterval(16);
    Timer_Temps_Affichage = new QTimer(this);
    Timer_Temps_Affichage->setInterval(1000);

    connect(Photo_Precedent, &Bouton_Image::clicked, this, &Message::Photo_Precedent_Click);
    // Both signals go to the same slot, so a double-click pages twice: once for its click and once
    // for the double-click itself.
    connect(Photo_Precedent, &Bouton_Image::DblClick, this, &Message::Photo_Precedent_Click);
    connect(Photo_Suivant, &Bouton_Image::clicked, this, &Message::Photo_Suivant_Click);
    connect(Photo_Suivant, &Bouton_Image::DblClick, this, &Message::Photo_Suivant_Click);
    connect(Photo_Fermer, &Bouton_Image::clicked, this, &Message::Photo_Fermer_Click);
    connect(Photo_Fermer, &Bouton_Image::MouseMove, this, &Message::Photo_Fermer_MouseMove);
    connect(Photo_Precedent, &Bouton_Image::MouseMove, this, &Message::Photo_Precedent_MouseMove);
    connect(Photo_Suivant, &Bouton_Image::MouseMove, this, &Message::Photo_Suivant_MouseMove);
    connect(Timer_Temps_Affichage, &QTimer::timeout, this, &Message::Timer_Temps_Affichage_Timer);
    connect(Timer_Affichage_Message, &QTimer::timeout, this, &Message::Timer_Affichage_Message_Timer);
}

void Message::Appliquer_Position() {
    // The pixel position is offset by the screen's origin, so the pop-up lands on the primary
    // screen even when that screen is not at the desktop's origin.
    move(Origine_Ecran.x() + Etat_Message.Left / Twips_Par_Pixel,
         Origine_Ecran.y() + Etat_Message.Top / Twips_Par_Pixel);
}

void Message::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPixmap fond = Image_Nommee(QStringLiteral("message_fond"));
    // Without the background picture, a flat fill with a one-pixel border is drawn instead.
    if (fond.isNull()) {
        p.fillRect(rect(), QColor(216, 228, 248));
        p.setPen(QColor(120, 140, 180));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    } else {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(rect(), fond);
    }
}

bool Message::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() == QEvent::MouseMove) {
        // Every movement over a text box resets the idle counter, with or without a button held.
        Texte_MouseMove();
        // A plain movement stays with the box, as it would with a text box of its own.
        if (static_cast<QMouseEvent*>(evenement)->buttons() == Qt::NoButton) return true;
    }
    return QWidget::eventFilter(objet, evenement);
}

// Movement over the pop-up's own surface puts hovered buttons back to their normal pictures and
// resets the idle counter.
void Message::mouseMoveEvent(QMouseEvent*) { Form_MouseMove(); }

// -- queue and display

void Message::Ajouter_Message(const QString& V_Message, const QString& V_Numero_Objet, const QString& V_Titre) {
    Champs_Message& m = Etat_Message;
    // As with the waiting notices, a negative count restarts at entry 0, and every list is cut or
    // grown to n+1.
    const int n = m.Nombre_Messages < 0 ? 0 : m.Nombre_Messages;
    Redimensionner(m.Tab_Messages, n + 1);
    Redimensionner(m.Tab_Numeros_Objets, n + 1);
    Redimensionner(m.Tab_Titres, n + 1);
    m.Tab_Messages[n] = V_Message;
    m.Tab_Numeros_Objets[n] = V_Numero_Objet;
    m.Tab_Titres[n] = V_Titre;
    m.Nombre_Messages = n + 1;
}

void Message::Afficher_Message() {
    Champs_Message& m = Etat_Message;
    // A showing always starts at the first notice. The previous picture is always disabled, and
    // the next one only when fewer than two notices are queued. The window shows at the start
    // point already set by Positionner_Fenetre_Message.
    m.Mode_Affichage = true;
    m.En_Mouvement = true;
    Message_Affiche = true;
    m.Index_Message_Courant = 0;
    Afficher_Contenu_Message();
    Afficher_Numero_Message();
    if (m.Nombre_Messages < 2) Desactiver_Photo_Suivant();
    Desactiver_Photo_Precedent();
    show();
    Timer_Affichage_Message->start();
}

void Message::Cacher_Message() {
    Champs_Message& m = Etat_Message;
    // The count drops to zero at once. The lists keep their text until the next Ajouter_Message
    // cuts them back to one entry.
    m.Nombre_Messages = 0;
    m.Mode_Affichage = false;
    m.En_Mouvement = true;
    // The same timer drives both directions; with Mode_Affichage false, it slides the window out.
    Timer_Affichage_Message->start();
}

void Message::Afficher_Contenu_Message() {
    const Champs_Message& m = Etat_Message;
    const int i = m.Index_Message_Courant;
    // An index outside the lists changes nothing on screen.
    if (i < 0 || i >= m.Tab_Messages.size()) return;
    T_Numero_Objet->setText(m.Tab_Numeros_Objets.value(i));
    // The title's font is chosen for its text before the text is set, so the box never lays the
    // title out at a size that does not fit.
    T_Titre->setFont(Police_Titre(m.Tab_Titres.value(i)));
    T_Titre->setPlainText(m.Tab_Titres.value(i));
    T_Titre->setToolTip(m.Tab_Titres.value(i));  // whole, should the box cut it
    T_Message->setPlainText(m.Tab_Messages.value(i));
    Afficher_Image_Enchere();
}

// Tries pixel sizes from Taille_Titre down to Taille_Titre_Minimale. At each size it lays the
// title out with the box's wrap mode at the box's inner width, and keeps the first size whose
// lines fit the inner height. When no size fits, the minimum size is returned.
QFont Message::Police_Titre(const QString& titre) const {
    // The box's room for text: its inside less the document's margins, and the cursor's
    // pixel at the end of a line.
    const int marge = static_cast<int>(T_Titre->document()->documentMargin());
    const qreal largeur = T_Titre->width() - 2 * T_Titre->frameWidth() - 2 * marge - 1;
    const qreal hauteur = T_Titre->height() - 2 * T_Titre->frameWidth() - 2 * marge;
    QFont police = T_Titre->font();
    for (int taille = Taille_Titre; taille >= Taille_Titre_Minimale; --taille) {
        police.setPixelSize(taille);
        QTextLayout mise_en_page(titre, police);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        mise_en_page.setTextOption(option);
        qreal haut = 0;
        mise_en_page.beginLayout();
        for (QTextLine ligne = mise_en_page.createLine(); ligne.isValid(); ligne = mise_en_page.createLine()) {
            ligne.setLineWidth(largeur);
            haut += ligne.height();
        }
        mise_en_page.endLayout();
        // Rounding up keeps a fractional total height from counting a partly cut line as fitting.
        if (std::ceil(haut) <= hauteur) break;
    }
    return police;
}

void Message::Afficher_Numero_Message() {
    // The second of five queued notices reads "2/5".
    T_Nombre_Messages->setText(QString::number(Etat_Message.Index_Message_Courant + 1) + QLatin1Char('/') +
                               QString::number(Etat_Message.Nombre_Messages));
}

void Message::Afficher_Image_Enchere() {
    const Champs_Message& m = Etat_Message;
    // Where a picture of the given pixels shows: centred in the frame, shrunk to fit it.
    const auto placer = [](QSize naturelle) {
        QSize taille(naturelle.width() * Twips_Par_Pixel, naturelle.height() * Twips_Par_Pixel);
        // The frame's designed twips: its pixels would round its width down by 10 twips.
        const QRect cadre = Cadre_Twips;
        taille = Ajuster_Image(taille, cadre.size());
        const int top = (cadre.height() - taille.height()) / 2 + cadre.top();
        const int left = (cadre.width() - taille.width()) / 2 + cadre.left();
        return QRect(left / Twips_Par_Pixel, top / Twips_Par_Pixel, taille.width() / Twips_Par_Pixel,
                     taille.height() / Twips_Par_Pixel);
    };
    // The picture is decoded at the size of its box (in the screen's own pixels): a large
    // one decoded whole would take tens of megabytes, well over a hundred at its peak.
    const qreal echelle = devicePixelRatioF();
    const auto pixels = [echelle](QRect place) { return (QSizeF(place.size()) * echelle).toSize(); };
    QRect place;
    // The callback turns the picture's natural pixel size into its place in the frame and into the
    // device-pixel size to decode at.
    QImage photo = Lire_Photo_Enchere(m.Tab_Numeros_Objets.value(m.Index_Message_Courant), [&](QSize naturelle) {
        place = placer(naturelle);
        return pixels(place);
    });
    // A picture that cannot be read shows the placeholder too, never the previous notice's.
    QPixmap image = Image_Liste_Message(Images_Message::Sans_Photo);  // smaller than the frame: shown as it is
    if (photo.isNull()) {
        // The placeholder is placed from its own size, centred the same way.
        place = placer(image.size());
    } else {
        image = QPixmap::fromImage(std::move(photo));
        // With the screen's ratio set, the decoded device pixels draw at the place's logical size.
        image.setDevicePixelRatio(echelle);
    }
    // No scaling by the label: the pixmap already has its display size.
    Photo_Enchere->setScaledContents(false);
    Photo_Enchere->setPixmap(image);
    Photo_Enchere->setGeometry(place);
    Photo_Enchere->show();
    // The paging pictures stay above the item picture.
    Photo_Precedent->raise();
    Photo_Suivant->raise();
}

void Message::Reinitialiser_Temps_Affichage() { Etat_Message.Compteur_Temps_Affichage = 0; }

void Message::Afficher_Message_Precedent() {
    Champs_Message& m = Etat_Message;
    Reinitialiser_Temps_Affichage();
    // At the first notice the index stays put and only the checks below run.
    if (m.Index_Message_Courant > 0) {
        --m.Index_Message_Courant;
        Afficher_Contenu_Message();
        Activer_Photo_Suivant();
    }
    // This check runs even when nothing moved, so the previous picture always matches the index.
    if (m.Index_Message_Courant == 0) Desactiver_Photo_Precedent();
    Afficher_Numero_Message();
}

void Message::Afficher_Message_Suivant() {
    Champs_Message& m = Etat_Message;
    Reinitialiser_Temps_Affichage();
    // With three notices, a step from index 1 to 2 reaches Nombre_Messages-1, and the next picture
    // is disabled.
    if (m.Index_Message_Courant < m.Nombre_Messages - 1) {
        ++m.Index_Message_Courant;
        Afficher_Contenu_Message();
        Activer_Photo_Precedent();
    }
    if (m.Index_Message_Courant == m.Nombre_Messages - 1) Desactiver_Photo_Suivant();
    Afficher_Numero_Message();
}

// Picture indices of the list: previous uses 3 normal, 4 disabled and 5 hovered; next uses 6, 7
// and 8; close uses 1 normal and 2 hovered.
void Message::Desactiver_Photo_Suivant() {
    Montrer(Photo_Suivant, 7);
    Photo_Suivant->setEnabled(false);
}

void Message::Desactiver_Photo_Precedent() {
    Montrer(Photo_Precedent, 4);
    Photo_Precedent->setEnabled(false);
}

void Message::Activer_Photo_Suivant() {
    Montrer(Photo_Suivant, 6);
    Photo_Suivant->setEnabled(true);
}

void Message::Activer_Photo_Precedent() {
    Montrer(Photo_Precedent, 3);
    Photo_Precedent->setEnabled(true);
}

// -- events

void Message::Photo_Precedent_Click() {
    // The enabled state is checked again before paging.
    if (Photo_Precedent->isEnabled()) Afficher_Message_Precedent();
}

void Message::Photo_Suivant_Click() {
    if (Photo_Suivant->isEnabled()) Afficher_Message_Suivant();
}

void Message::Photo_Fermer_Click() {
    Cacher_Message();
    // The pop-up is hidden first; focus goes back to the main window only while it is shown and a
    // function is set.
    if (Fenetre_Principale_Affichee && Activer_Fenetre_Principale) Activer_Fenetre_Principale();
}

void Message::Photo_Fermer_MouseMove() {
    Reinitialiser_Temps_Affichage();
    // The hover flag keeps the picture from being reloaded on every move over the button.
    if (!Etat_Message.Survol_Photo_Fermer) {
        Montrer(Photo_Fermer, 2);
        Etat_Message.Survol_Photo_Fermer = true;
    }
}

void Message::Photo_Precedent_MouseMove() {
    Reinitialiser_Temps_Affichage();
    // A disabled paging picture acts as the pop-up's surface: it puts the other hovered pictures
    // back.
    if (!Photo_Precedent->isEnabled()) return Form_MouseMove();
    if (!Etat_Message.Survol_Photo_Precedent) {
        Montrer(Photo_Precedent, 5);
        Etat_Message.Survol_Photo_Precedent = true;
    }
}

void Message::Photo_Suivant_MouseMove() {
    Reinitialiser_Temps_Affichage();
    if (!Photo_Suivant->isEnabled()) return Form_MouseMove();
    if (!Etat_Message.Survol_Photo_Suivant) {
        Montrer(Photo_Suivant, 8);
        Etat_Message.Survol_Photo_Suivant = true;
    }
}

void Message::Form_MouseMove() {
    Champs_Message& m = Etat_Message;
    Reinitialiser_Temps_Affichage();
    if (m.Survol_Photo_Fermer) {
        Montrer(Photo_Fermer, 1);
        m.Survol_Photo_Fermer = false;
    }
    // Only an enabled paging picture gets its normal picture back, so a disabled one keeps its
    // disabled look.
    if (m.Survol_Photo_Precedent && Photo_Precedent->isEnabled()) {
        Montrer(Photo_Precedent, 3);
        m.Survol_Photo_Precedent = false;
    }
    if (m.Survol_Photo_Suivant && Photo_Suivant->isEnabled()) {
        Montrer(Photo_Suivant, 6);
        m.Survol_Photo_Suivant = false;
    }
}

void Message::Texte_MouseMove() { Reinitialiser_Temps_Affichage(); }

void Message::Timer_Temps_Affichage_Timer() {
    Champs_Message& m = Etat_Message;
    ++m.Compteur_Temps_Affichage;
    // Ten one-second ticks without movement hide the pop-up. The counter is set to 0 on arrival
    // and by every movement, so it rises from zero each time.
    if (m.Compteur_Temps_Affichage == 10) {
        Timer_Temps_Affichage->stop();
        Cacher_Message();
    }
}

void Message::Timer_Affichage_Message_Timer() {
    Champs_Message& m = Etat_Message;
    const Rectangle_Barre& rc = Donnees_Barre_Taches;
    // The panel's pixel edges are turned into twips, to be compared with the window's twips
    // position.
    const int TL = rc.left * Twips_Par_Pixel;
    const int TT = rc.top * Twips_Par_Pixel;
    const int TR = rc.right * Twips_Par_Pixel;
    const int TB = rc.bottom * Twips_Par_Pixel;
    const int SW = Largeur_Ecran;
    const int SH = Hauteur_Ecran;
    const int W = Largeur;
    const int H = Hauteur;

    // The timer serves two phases: showing (slide in, then stop) and hiding (slide out, then
    // unload).
    if (m.Mode_Affichage) {
        if (!m.En_Mouvement) {
            Timer_Affichage_Message->stop();
            return;
        }
        bool arrive = false;
        switch (Position_Barre_Taches) {
        case Cote_Gauche:
            m.Left += 100;
            // From the left panel, the window starts at -W and moves right 100 twips a tick until
            // its left edge meets the panel's right edge TR.
            if (m.Left >= TR) m.Left = TR, arrive = true;
            break;
        case Cote_Droite:
            m.Left -= 100;
            if (m.Left <= TL - W) m.Left = TL - W, arrive = true;
            break;
        case Cote_Haut:
            m.Top += 100;
            if (m.Top >= TB) m.Top = TB, arrive = true;
            break;
        case Cote_Bas:
            m.Top -= 100;
            // The window stops with its bottom on the panel's top. With SH 16200 and a panel 600
            // twips high, it stops at 15600 - H.
            if (m.Top <= SH - H - (TB - TT)) m.Top = SH - H - (TB - TT), arrive = true;
            break;
        default:
            break;
        }
        Appliquer_Position();
        if (arrive) {
            m.En_Mouvement = false;
            // Raised and kept on top once it has stopped, and only then does the idle count start.
            Mettre_Fenetre_Au_Premier_Plan(this);
            m.Compteur_Temps_Affichage = 0;
            Timer_Temps_Affichage->start();
        }
        return;
    }

    // The slide out ended on an earlier tick; this tick stops the timer, clears Message_Affiche
    // and unloads.
    if (!m.En_Mouvement) {
        Timer_Affichage_Message->stop();
        Message_Affiche = false;
        Decharger();
        return;
    }
    bool dehors = false;
    // The slide out ends at the screen's own edge, not the panel's: the window is fully off screen
    // before it unloads.
    switch (Position_Barre_Taches) {
    case Cote_Gauche:
        m.Left -= 100;
        dehors = m.Left <= -W;
        break;
    case Cote_Droite:
        m.Left += 100;
        dehors = m.Left >= SW;
        break;
    case Cote_Haut:
        m.Top -= 100;
        dehors = m.Top <= -H;
        break;
    case Cote_Bas:
        m.Top += 100;
        dehors = m.Top >= SH;
        break;
    default:
        break;
    }
    Appliquer_Position();
    // Unloading waits for the next tick, which sees En_Mouvement false.
    if (dehors) m.En_Mouvement = false;
}

}  // namespace ui
