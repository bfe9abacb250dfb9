#pragma once
// Placement helpers shared by the small windows: twips (15 per pixel), the main window,
// centring on the screen or on the main window.
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>

#include "aux_windows/main_window_link.h"

class QLabel;

namespace ui {

constexpr int Twips_Par_Pixel = 15;
// Twips to pixels, rounded down (also below 0).
int Pixels(int twips);

// Places the window with `placer` (which reads its frame) now and, when it is shown before
// the window manager has framed it, once more as soon as its frame is known.
void Placer_Avec_Cadre(QWidget& fenetre, const std::function<void(QWidget&)>& placer);

// Left := Int((free width - width) / 2), Top := Int((free height - height) / 2) on the part
// of the screen the panels leave free, the frame included; never above or left of it.
// A window shown before the window manager has framed it is placed again once its frame
// is known, so that the frame, title bar included, ends where the rule puts it.
void Centrer_Sur_Ecran(QWidget& fenetre);
// The same, the window first fitted to the free area by `ajuster`, each time it is placed
// (its frame's edges are known from the second time on).
void Centrer_Sur_Ecran(QWidget& fenetre, const std::function<void(QWidget&)>& ajuster);
// Left := Int((screen width - width) / 2), Top likewise, on the whole screen, panels
// included, the frame included as far as it is known (the close notice, the update question).
void Centrer_Sur_Ecran_Entier(QWidget& fenetre);
// The room the free area leaves the client area: the free area less the frame's edges, as
// far as they are known.
QSize Taille_Libre(const QWidget& fenetre);
// Top := main Top + Int((main Height - Height) / 2), Left likewise; on the screen when
// there is no main window.
void Centrer_Sur_Fenetre_Principale(QWidget& fenetre);

// The small windows' look: the panel blue behind a window, a word-wrapped label.
void Fond_Bleu(QWidget* w);
QLabel* Libelle(QWidget* parent, const char* nom, const QString& texte, const QRect& cadre);

}  // namespace ui
