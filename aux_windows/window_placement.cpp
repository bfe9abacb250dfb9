#include "aux_windows/window_placement.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {
// Int() of a half: rounds down, also below 0.
int Moitie(int v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }

// A window manager frames a window some time after it is shown: until then Qt knows no
// frame, and a placement made then puts the client area where the frame should go, the
// title bar above it (off the screen for a window as tall as the screen). The placement is
// made again once the frame is known; a window manager that draws no frame leaves it as
// it was.
constexpr int Attente_Cadre_Ms = 5000;

bool Cadre_Connu(const QWidget& fenetre) { return fenetre.frameGeometry() != fenetre.geometry(); }

// Platforms without a window manager: no frame ever comes.
bool Sans_Gestionnaire_De_Fenetres() {
    const QString plateforme = QGuiApplication::platformName();
    return plateforme == QLatin1String("offscreen") || plateforme == QLatin1String("minimal");
}

class Placement_Apres_Cadre : public QObject {
public:
    Placement_Apres_Cadre(QWidget& fenetre, std::function<void(QWidget&)> placer)
        : QObject(&fenetre), fenetre_(&fenetre), placer_(std::move(placer)), demandees_{fenetre.pos()} {
        fenetre.installEventFilter(this);
        QTimer::singleShot(Attente_Cadre_Ms, this, [this] { deleteLater(); });
        // The frame may also become known with no event of the window's after it (icewm):
        // it is looked at now and then as well.
        auto* releve = new QTimer(this);
        connect(releve, &QTimer::timeout, this, [this] {
            if (!en_attente_ && Place_Attendue()) Replacer_Si_Besoin();
        });
        releve->start(Releve_Ms);
    }

protected:
    bool eventFilter(QObject* objet, QEvent* event) override {
        if (objet != fenetre_) return QObject::eventFilter(objet, event);
        // A window hidden (to the tray) or minimised is the user's: it is left where it went.
        if (event->type() == QEvent::Hide || (event->type() == QEvent::WindowStateChange && fenetre_->isMinimized())) {
            Arreter();
            return QObject::eventFilter(objet, event);
        }
        if (!en_attente_ && Place_Attendue()) {
            switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::UpdateRequest:
            case QEvent::ActivationChange:
            case QEvent::WindowActivate:
            case QEvent::Paint:
                Replacer_Si_Besoin();
                break;
            default:
                break;
            }
        }
        return QObject::eventFilter(objet, event);
    }

private:
    // The frame may come in steps (extents told in parts after the first map): while the
    // frame's size is not the one the window was last placed with, it is placed again, a
    // few times at most, out of the event being delivered (the move sends events of its
    // own). A window manager may also carry out a placement asked before the frame was
    // known after a later one (openbox maps the window where it was first asked, its client
    // area where its frame should be): a window brought back to a place asked before is
    // placed again too. Any other move alone (the user dragging the window) is left as it is.
    bool Place_Attendue() const {
        return !arrete_ && fenetre_->isVisible() && !fenetre_->isMinimized() && Cadre_Connu(*fenetre_);
    }

    void Arreter() {
        if (arrete_) return;
        arrete_ = true;
        fenetre_->removeEventFilter(this);
        deleteLater();
    }

    // The window stands where an earlier placement put it, not where the last one did: its
    // client area or its frame at a place asked before.
    bool Ramenee() const {
        const QPoint client = fenetre_->geometry().topLeft(), cadre = fenetre_->frameGeometry().topLeft();
        return cadre != demandees_.last() && (demandees_.indexOf(client) >= 0 || demandees_.indexOf(cadre) >= 0);
    }

    void Replacer_Si_Besoin() {
        if ((fenetre_->frameGeometry().size() == place_ && !Ramenee()) || placements_ >= Placements_Maximum) return;
        en_attente_ = true;
        QTimer::singleShot(0, this, [this] {
            en_attente_ = false;
            if (!Place_Attendue()) return;
            ++placements_;
            placer_(*fenetre_);
            place_ = fenetre_->frameGeometry().size();
            demandees_.append(fenetre_->frameGeometry().topLeft());
        });
    }

    static constexpr int Placements_Maximum = 3;
    static constexpr int Releve_Ms = 100;
    QWidget* fenetre_;
    std::function<void(QWidget&)> placer_;
    QSize place_;
    // Where each placement put the window's top-left corner (the frame's, as far as known),
    // the last one last.
    QList<QPoint> demandees_;
    int placements_ = 0;
    bool en_attente_ = false;
    bool arrete_ = false;
};

void Centrer_Dans(QWidget& fenetre) {
    QScreen* ecran = fenetre.screen() ? fenetre.screen() : QGuiApplication::primaryScreen();
    if (!ecran) return;
    // The part of the screen the panels leave free; a window taller or wider than it keeps
    // its frame's top-left corner, title bar included, on it.
    const QRect g = ecran->availableGeometry();
    const QSize taille = fenetre.frameGeometry().size();
    fenetre.move(std::max(g.x(), g.x() + Moitie(g.width() - taille.width())),
                 std::max(g.y(), g.y() + Moitie(g.height() - taille.height())));
}

void Centrer_Sur(QWidget& fenetre, const QRect& p) {
    const QSize taille = fenetre.frameGeometry().size();
    fenetre.move(p.x() + Moitie(p.width() - taille.width()), p.y() + Moitie(p.height() - taille.height()));
}

}  // namespace

namespace ui {

void Placer_Avec_Cadre(QWidget& fenetre, const std::function<void(QWidget&)>& placer) {
    placer(fenetre);
    if (fenetre.isVisible() && !Cadre_Connu(fenetre) && !Sans_Gestionnaire_De_Fenetres()) {
        for (QObject* enfant : fenetre.children())
            if (dynamic_cast<Placement_Apres_Cadre*>(enfant)) delete enfant;
        new Placement_Apres_Cadre(fenetre, placer);
    }
}

int Pixels(int twips) {
    return twips >= 0 ? twips / Twips_Par_Pixel : -((-twips + Twips_Par_Pixel - 1) / Twips_Par_Pixel);
}

void Centrer_Sur_Ecran(QWidget& fenetre) { Placer_Avec_Cadre(fenetre, Centrer_Dans); }

void Centrer_Sur_Ecran(QWidget& fenetre, const std::function<void(QWidget&)>& ajuster) {
    Placer_Avec_Cadre(fenetre, [ajuster](QWidget& w) {
        ajuster(w);
        Centrer_Dans(w);
    });
}

void Centrer_Sur_Ecran_Entier(QWidget& fenetre) {
    if (QScreen* ecran = QGuiApplication::primaryScreen()) {
        const QRect r = ecran->geometry();
        const QSize taille = fenetre.frameGeometry().size();
        fenetre.move(r.left() + (r.width() - taille.width()) / 2, r.top() + (r.height() - taille.height()) / 2);
    }
}

QSize Taille_Libre(const QWidget& fenetre) {
    QScreen* ecran = fenetre.screen() ? fenetre.screen() : QGuiApplication::primaryScreen();
    if (!ecran) return QSize();
    QSize libre = ecran->availableGeometry().size() - (fenetre.frameGeometry().size() - fenetre.size());
    // At a fractional scale the free area, the frame's edges and the window's size are each
    // rounded to whole pixels, which may add up to a pixel and a half: two less keep the
    // frame inside.
    const qreal echelle = ecran->devicePixelRatio();
    if (echelle != std::floor(echelle)) libre -= QSize(2, 2);
    return libre;
}

void Centrer_Sur_Fenetre_Principale(QWidget& fenetre) {
    QWidget* principale = Fenetre_Principale();
    if (!principale) {
        Centrer_Sur_Ecran(fenetre);
        return;
    }
    // The main window's place as it is now: it does not follow it afterwards.
    const QRect p = principale->frameGeometry();
    Placer_Avec_Cadre(fenetre, [p](QWidget& w) { Centrer_Sur(w, p); });
}

void Fond_Bleu(QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, QColor(216, 228, 248));
    // A check box fills its background with the button colour (set on the check box only:
    // on a window it would reach its push buttons too).
    if (qobject_cast<QAbstractButton*>(w)) p.setColor(QPalette::Button, QColor(216, 228, 248));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QLabel* Libelle(QWidget* parent, const char* nom, const QString& texte, const QRect& cadre) {
    auto* l = new QLabel(texte, parent);
    l->setObjectName(QLatin1String(nom));
    l->setWordWrap(true);
    l->setGeometry(cadre);
    return l;
}

}  // namespace ui
