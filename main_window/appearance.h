#pragma once
// What every window of the program looks like on this system: Qt's own texts in French,
// the window font the layouts were measured for, and the panel colours painted as they
// are set. Prepared once, before any window is made.
#include <QFont>
#include <QProxyStyle>

class QApplication;

namespace ui {

// The face and size the twips layouts were measured for: an 8.25-point Arial-metric face
// ("Liberation Sans", else "Arial"); the system's own face at that size when neither is
// installed.
constexpr double Taille_Police_Fenetres = 8.25;
QFont Police_Fenetres(double points = Taille_Police_Fenetres);

// Loads Qt's French translations (standard buttons, text-box menus, the file dialogs).
// False when they are not installed: Qt's texts stay as they are.
bool Installer_Traductions_Qt();

// The system style with the changes the layouts need: a group box is a plain etched frame
// over its own back colour (a shaded frame would paint a darker band behind the controls
// of the panel); a list box's drop-down button and the gap before a check box's caption
// are as narrow as the layouts' (their two-digit lists and long captions leave no more
// room to the text).
class Style_Pivex : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    static constexpr int Largeur_Bouton_Liste = 14;  // pixels
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget = nullptr) const override;
    // The gap between a check box and its caption is the layouts' too.
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
};

// Translations, window font and style for the whole program.
void Preparer_Apparence(QApplication& application);

}  // namespace ui
