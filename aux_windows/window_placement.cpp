#include "aux_windows/window_placement.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <algorithm>


namespace {
// Int() of a half: rounds down, also below 0.
int Moitie(int v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }
}  // namespace

namespace ui {

int Pixels(int twips) {
    return twips >= 0 ? twips / Twips_Par_Pixel : -((-twips + Twips_Par_Pixel - 1) / Twips_Par_Pixel);
}

void Centrer_Sur_Ecran(QWidget& fenetre) {
    QScreen* ecran = fenetre.screen() ? fenetre.screen() : QGuiApplication::primaryScreen();
    if (!ecran) return;
    // The part of the screen the panels leave free; a window taller or wider than it keeps
    // its frame's top-left corner, title bar included, on it.
    const QRect g = ecran->availableGeometry();
    const QSize taille = fenetre.frameGeometry().size();
    fenetre.move(std::max(g.x(), g.x() + Moitie(g.width() - taille.width())),
                 std::max(g.y(), g.y() + Moitie(g.height() - taille.height())));
}

void Centrer_Sur_Fenetre_Principale(QWidget& fenetre) {
    QWidget* principale = Fenetre_Principale();
    if (!principale) {
        Centrer_Sur_Ecran(fenetre);
        return;
    }
    const QRect p = principale->frameGeometry();
    const QSize taille = fenetre.frameGeometry().size();
    fenetre.move(p.x() + Moitie(p.width() - taille.width()), p.y() + Moitie(p.height() - taille.height()));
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
