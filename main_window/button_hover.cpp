/*
 * Drives the picture swaps of the main window's image buttons. Each button gets generated enable,
 * disable, hover, press and release procedures, and each surrounding control gets a move handler
 * that restores the normal picture of its nearby buttons. A per-button flag, shared by both sides,
 * keeps the hover picture to one swap per entry and tells the surrounding handlers which buttons
 * to reset. Brancher_Boutons wires all of this once per window: it connects the button signals and
 * installs event filters on the frames, grids, text boxes and tab strips. Those filters also pass
 * unused wheel turns on to the nearest scroll area.
 */
#include "main_window/button_hover.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "foundations/window_state.h"
#include "main_window/application_window.h"
#include "resources/image_lists.h"

namespace ui {

// ---- Hover flags ----

bool Survol_Photo_Ajouter = false;
bool Survol_Photo_Raffraichir = false;
bool Survol_Photo_Supprimer = false;
bool Survol_Photo_Voir_Page_Ebay = false;
bool Survol_Photo_Raffraichir_Tout = false;
bool Survol_Photo_Supprimer_2 = false;
bool Survol_Photo_Voir_Page_Ebay_2 = false;
bool Survol_Photo_Supprimer_Tout_2 = false;
bool Survol_Photo_Valider = false;
bool Survol_Photo_Annuler = false;
bool Survol_Photo_Valider_Avertir = false;
bool Survol_Photo_Ajouter_Commentaire = false;
bool Survol_Photo_Supprimer_Commentaire = false;

namespace {

// A null button is ignored, as in every helper here.
void Activer(Bouton_Image* b) {
    if (!b) return;
    b->Montrer_Image(b->Image_Normale());
    b->setEnabled(true);
}

void Desactiver(Bouton_Image* b) {
    if (!b) return;
    b->Montrer_Image(b->Image_Desactivee());
    b->setEnabled(false);
}

// Pointer over the button: the hover picture once.
void Survoler(Bouton_Image* b, bool& survol) {
    // The flag guard stops repeated move events from setting the picture again on every pixel.
    // Only Quitter clears the flag.
    if (!b || survol) return;
    b->Montrer_Image(b->Image_Survol());
    survol = true;
}

// A press shows the normal picture and a release the hover one. The flag stays set, since the
// pointer is still over the button.
void Appuyer(Bouton_Image* b) {
    if (b) b->Montrer_Image(b->Image_Normale());
}

void Relacher(Bouton_Image* b) {
    if (b) b->Montrer_Image(b->Image_Survol());
}

// Pointer over a surrounding control: an enabled button whose flag is set goes back to
// its normal picture. A disabled one keeps its disabled picture and its flag.
void Quitter(Bouton_Image* b, bool& survol) {
    if (!b || !survol || !b->isEnabled()) return;
    b->Montrer_Image(b->Image_Normale());
    survol = false;
}

// An event filter that calls one handler for one event type. It never consumes the event, so the
// control still receives it.
class Filtre_Souris : public QObject {
public:
    Filtre_Souris(QObject* parent, QEvent::Type type, std::function<void()> gestionnaire)
        : QObject(parent), type_(type), gestionnaire_(std::move(gestionnaire)) {}

protected:
    bool eventFilter(QObject* objet, QEvent* event) override {
        if (event->type() == type_) {
            // Any event of the chosen type fires the handler, except a release. A release fires
            // only for the left button let go inside the widget, so dragging off before releasing
            // cancels the click.
            if (type_ != QEvent::MouseButtonRelease) {
                gestionnaire_();
            } else {
                auto* souris = static_cast<QMouseEvent*>(event);
                auto* w = qobject_cast<QWidget*>(objet);
                if (souris->button() == Qt::LeftButton && w && w->rect().contains(souris->position().toPoint()))
                    gestionnaire_();
            }
        }
        return QObject::eventFilter(objet, event);
    }

private:
    QEvent::Type type_;
    std::function<void()> gestionnaire_;
};

// A control whose pointer moves are its own keeps the wheel from its containers too (Qt
// stops both at it). The wheel it does not use (a frame, a page, a list with nothing to
// scroll) goes on to the scroll area around it, as it would without the control's claim:
// a main window smaller than its design scrolls wherever the pointer stands.
class Molette_Vers_Defilement : public QObject {
public:
    Molette_Vers_Defilement(QWidget* cible, QWidget* controle) : QObject(cible), controle_(controle) {
        cible->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objet, QEvent* event) override {
        // transmis_ marks the copy sent back to the same object below, so that copy passes
        // straight to the control instead of being filtered again.
        if (event->type() != QEvent::Wheel || transmis_) return false;
        const auto* molette = static_cast<QWheelEvent*>(event);
        // The control first, as it is.
        QWheelEvent copie = Pour(*molette, static_cast<QWidget*>(objet));
        // The copy starts ignored, so its acceptance afterwards shows that the control actually
        // used the turn.
        copie.ignore();
        transmis_ = true;
        QCoreApplication::sendEvent(objet, &copie);
        transmis_ = false;
        // The original is accepted and the filter returns true in every case, so Qt never
        // propagates it itself. Only the redirect below reaches a container.
        event->accept();
        if (copie.isAccepted()) return true;
        // The search starts at the control's parent, so a scroll area that is itself the control
        // is skipped. Only the nearest enclosing scroll area gets the turn, at its viewport.
        for (QWidget* p = controle_->parentWidget(); p; p = p->parentWidget()) {
            if (auto* zone = qobject_cast<QAbstractScrollArea*>(p)) {
                QWheelEvent suite = Pour(*molette, zone->viewport());
                QCoreApplication::sendEvent(zone->viewport(), &suite);
                break;
            }
        }
        return true;
    }

    // The same turn of the wheel, for `w`.
    static QWheelEvent Pour(const QWheelEvent& m, QWidget* w) {
        // The local position is recomputed from the global one, so the receiving widget sees the
        // pointer in its own coordinates. The deltas, buttons, modifiers and phase are kept.
        return QWheelEvent(w->mapFromGlobal(m.globalPosition()), m.globalPosition(), m.pixelDelta(), m.angleDelta(),
                           m.buttons(), m.modifiers(), m.phase(), m.inverted(), m.source());
    }

private:
    QWidget* controle_;
    bool transmis_ = false;
};

}  // namespace

// Generates the five procedures of one button from its window member and its hover flag, matching
// the header's declarations.
#define PIVEX_BOUTON(nom)                                                           \
    void Activer_##nom() { Activer(Application::Instance().nom); }                  \
    void Desactiver_##nom() { Desactiver(Application::Instance().nom); }            \
    void nom##_MouseMove() { Survoler(Application::Instance().nom, Survol_##nom); } \
    void nom##_MouseDown() { Appuyer(Application::Instance().nom); }                \
    void nom##_MouseUp() { Relacher(Application::Instance().nom); }

PIVEX_BOUTON(Photo_Ajouter)
PIVEX_BOUTON(Photo_Raffraichir)
PIVEX_BOUTON(Photo_Supprimer)
PIVEX_BOUTON(Photo_Voir_Page_Ebay)
PIVEX_BOUTON(Photo_Raffraichir_Tout)
PIVEX_BOUTON(Photo_Supprimer_2)
PIVEX_BOUTON(Photo_Voir_Page_Ebay_2)
PIVEX_BOUTON(Photo_Supprimer_Tout_2)
PIVEX_BOUTON(Photo_Valider)
PIVEX_BOUTON(Photo_Annuler)
PIVEX_BOUTON(Photo_Valider_Avertir)
PIVEX_BOUTON(Photo_Ajouter_Commentaire)
PIVEX_BOUTON(Photo_Supprimer_Commentaire)
#undef PIVEX_BOUTON

#define PIVEX_QUITTER(nom) Quitter(f.nom, Survol_##nom)

void Frame2_MouseMove() {
    Application& f = Application::Instance();
    PIVEX_QUITTER(Photo_Ajouter);
    PIVEX_QUITTER(Photo_Raffraichir);
    PIVEX_QUITTER(Photo_Supprimer);
    PIVEX_QUITTER(Photo_Voir_Page_Ebay);
    PIVEX_QUITTER(Photo_Raffraichir_Tout);
}

// The grid resets the same five buttons as its frame.
void Grille_1_MouseMove() { Frame2_MouseMove(); }

// Unlike Frame2, the tab strip leaves the add button's flag alone. That flag is reset from the
// application tabs and the address box.
void Onglets_Actions_MouseMove() {
    Application& f = Application::Instance();
    PIVEX_QUITTER(Photo_Raffraichir);
    PIVEX_QUITTER(Photo_Supprimer);
    PIVEX_QUITTER(Photo_Voir_Page_Ebay);
    PIVEX_QUITTER(Photo_Raffraichir_Tout);
}

void Onglets_Appli_MouseMove() {
    Application& f = Application::Instance();
    PIVEX_QUITTER(Photo_Ajouter);
}

void T_Adresse_MouseMove() { Onglets_Appli_MouseMove(); }

void T_Temps_Avant_Rafraichir_MouseMove() {
    Application& f = Application::Instance();
    PIVEX_QUITTER(Photo_Raffraichir_Tout);
}

void Frame7_MouseMove() {
    Application& f = Application::Instance();
    PIVEX_QUITTER(Photo_Supprimer_2);
    PIVEX_QUITTER(Photo_Voir_Page_Ebay_2);
    PIVEX_QUITTER(Photo_Supprimer_Tout_2);
}

void Grille_2_MouseMove() { Frame7_MouseMove(); }

void Frame_Encherir_MouseMove() {
    Application& f = Application::Instance();
    PIVEX_QUITTER(Photo_Valider);
    PIVEX_QUITTER(Photo_Annuler);
}

// The validate button of the warnings tab follows the same rule as the others: a disabled
// button keeps its disabled picture.
void Frame5_MouseMove() {
    Application& f = Application::Instance();
    PIVEX_QUITTER(Photo_Valider_Avertir);
}

void Frame_Commentaire_MouseMove() {
    Application& f = Application::Instance();
    PIVEX_QUITTER(Photo_Ajouter_Commentaire);
    PIVEX_QUITTER(Photo_Supprimer_Commentaire);
}
#undef PIVEX_QUITTER

void Sur_Mouvement_Souris(QWidget* controle, std::function<void()> gestionnaire) {
    if (!controle) return;
    QWidget* cible = controle;
    // A scroll area's pointer moves arrive at its viewport, so the tracking and the filters go
    // there.
    if (auto* zone = qobject_cast<QAbstractScrollArea*>(controle)) cible = zone->viewport();
    cible->setMouseTracking(true);
    // A move over a control is that control's alone, not its container's.
    cible->setAttribute(Qt::WA_NoMousePropagation);
    // The attribute is set on both the viewport and the area itself, so neither passes a move up
    // to a container whose own handler would then fire too.
    controle->setAttribute(Qt::WA_NoMousePropagation);
    // The move filter and the wheel redirector are both children of the target widget, so they are
    // deleted along with it.
    cible->installEventFilter(new Filtre_Souris(cible, QEvent::MouseMove, std::move(gestionnaire)));
    new Molette_Vers_Defilement(cible, controle);
}

void Sur_Clic_Souris(QWidget* controle, std::function<void()> gestionnaire) {
    if (!controle) return;
    controle->installEventFilter(new Filtre_Souris(controle, QEvent::MouseButtonRelease, std::move(gestionnaire)));
}

void Brancher_Boutons(Application& f) {
    // A dynamic property on the window turns a second call into a no-op, so signals and filters
    // are never connected twice.
    if (f.property("pivex_boutons_branches").toBool()) return;
    f.setProperty("pivex_boutons_branches", true);

#define PIVEX_BRANCHER(nom)                                                           \
    QObject::connect(f.nom, &Bouton_Image::MouseMove, &f, [] { nom##_MouseMove(); }); \
    QObject::connect(f.nom, &Bouton_Image::MouseDown, &f, [] { nom##_MouseDown(); }); \
    QObject::connect(f.nom, &Bouton_Image::MouseUp, &f, [] { nom##_MouseUp(); });
    PIVEX_BRANCHER(Photo_Ajouter)
    PIVEX_BRANCHER(Photo_Raffraichir)
    PIVEX_BRANCHER(Photo_Supprimer)
    PIVEX_BRANCHER(Photo_Voir_Page_Ebay)
    PIVEX_BRANCHER(Photo_Raffraichir_Tout)
    PIVEX_BRANCHER(Photo_Supprimer_2)
    PIVEX_BRANCHER(Photo_Voir_Page_Ebay_2)
    PIVEX_BRANCHER(Photo_Supprimer_Tout_2)
    PIVEX_BRANCHER(Photo_Valider)
    PIVEX_BRANCHER(Photo_Annuler)
    PIVEX_BRANCHER(Photo_Valider_Avertir)
    PIVEX_BRANCHER(Photo_Ajouter_Commentaire)
    PIVEX_BRANCHER(Photo_Supprimer_Commentaire)
#undef PIVEX_BRANCHER

    Sur_Mouvement_Souris(f.Frame2, [] { Frame2_MouseMove(); });
    Sur_Mouvement_Souris(f.Frame5, [] { Frame5_MouseMove(); });
    Sur_Mouvement_Souris(f.Frame7, [] { Frame7_MouseMove(); });
    Sur_Mouvement_Souris(f.Frame_Encherir, [] { Frame_Encherir_MouseMove(); });
    Sur_Mouvement_Souris(f.Frame_Commentaire, [] { Frame_Commentaire_MouseMove(); });
    Sur_Mouvement_Souris(f.Grille_1, [] { Grille_1_MouseMove(); });
    Sur_Mouvement_Souris(f.Grille_2, [] { Grille_2_MouseMove(); });
    Sur_Mouvement_Souris(f.T_Adresse, [] { T_Adresse_MouseMove(); });
    Sur_Mouvement_Souris(f.T_Temps_Avant_Rafraichir, [] { T_Temps_Avant_Rafraichir_MouseMove(); });
    // A tab strip: its bar, its pages and its own margins.
    for (QWidget* w : {static_cast<QWidget*>(f.Onglets_Actions), static_cast<QWidget*>(f.Onglets_Actions->Barre()),
                       f.Onglets_Actions->Page(0), f.Onglets_Actions->Page(1)})
        Sur_Mouvement_Souris(w, [] { Onglets_Actions_MouseMove(); });
    // Each tab strip registers the widget, its bar and its first two pages, each with its own
    // filter, so a move over any of them resets the strip's buttons.
    for (QWidget* w : {static_cast<QWidget*>(f.Onglets_Appli), static_cast<QWidget*>(f.Onglets_Appli->Barre()),
                       f.Onglets_Appli->Page(0), f.Onglets_Appli->Page(1)})
        Sur_Mouvement_Souris(w, [] { Onglets_Appli_MouseMove(); });
}

}  // namespace ui
