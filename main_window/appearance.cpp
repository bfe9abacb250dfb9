/*
 * Prepares the look of the whole program before any window exists. Preparer_Apparence loads Qt's
 * French translations, installs Style_Pivex as the application style and sets the application font
 * from Police_Fenetres. The font family is looked up once among the installed families, and each
 * call only changes the point size. The style replaces three hooks of the system style: it draws
 * group-box frames as two plain rectangles, narrows the combo-box arrow in favour of the text
 * field, and fixes the check and radio caption gap. It passes every other request to the proxied
 * style.
 */
#include "main_window/appearance.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLibraryInfo>
#include <QPainter>
#include <QStyleOption>
#include <QTranslator>

namespace ui {

QFont Police_Fenetres(double points) {
    // Looked up once: the families installed do not change while the program runs.
    static const QString famille = [] {
        // The first wanted family found wins, so Liberation Sans is chosen over Arial when both
        // are installed; the match ignores case.
        const QStringList installees = QFontDatabase::families();
        for (const QString& voulue : {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")})
            if (installees.contains(voulue, Qt::CaseInsensitive)) return voulue;
        return QString();
    }();
    // With neither family installed, the application's current font is copied and only its size is
    // changed.
    QFont police = famille.isEmpty() ? QApplication::font() : QFont(famille);
    police.setPointSizeF(points);
    return police;
}

bool Installer_Traductions_Qt() {
    // Parented to the application object, so a loaded translator lives as long as the application
    // does; it is deleted here only when loading fails, because nothing else holds it then.
    auto* traduction = new QTranslator(QCoreApplication::instance());
    if (!traduction->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traduction;
        return false;
    }
    return QCoreApplication::installTranslator(traduction);
}

void Style_Pivex::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const {
    if (element != PE_FrameGroupBox) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // The frame starts under the title, as the system style places it.
    int haut = 3;
    // Only a box with a title or a check indicator has a title row. The frame top moves below the
    // taller of the indicator and the text line; with an indicator of 13 and a line of 16 pixels,
    // haut = 3 + 16 = 19.
    if (const auto* cadre = qobject_cast<const QGroupBox*>(widget);
        cadre && (cadre->isCheckable() || !cadre->title().isEmpty()))
        haut += qMax(pixelMetric(PM_ExclusiveIndicatorHeight, option, widget), option->fontMetrics.height());
    // One pixel is taken off the right and bottom, so that both rectangles drawn below, one pixel
    // apart, stay inside the option rectangle.
    const QRect r = option->rect.adjusted(0, haut, -1, -1);
    const QColor fond = option->palette.color(QPalette::Window);
    painter->save();
    painter->setBrush(Qt::NoBrush);
    // A darker line and then a lighter one shifted by a pixel give the etched look over the
    // panel's own Window colour.
    painter->setPen(fond.darker(135));
    painter->drawRect(r.adjusted(0, 0, -1, -1));
    painter->setPen(fond.lighter(112));
    painter->drawRect(r.adjusted(1, 1, 0, 0));
    painter->restore();
}

QRect Style_Pivex::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                                  const QWidget* widget) const {
    const QRect r = QProxyStyle::subControlRect(control, option, sub, widget);
    if (control != CC_ComboBox || (sub != SC_ComboBoxArrow && sub != SC_ComboBoxEditField)) return r;
    // The button keeps its place at the right end, narrower; the text field takes the rest.
    const QRect bouton = QProxyStyle::subControlRect(control, option, SC_ComboBoxArrow, widget);
    // For example, an arrow of 20 pixels gives gain = 20 - 14 = 6. An arrow already 14 pixels or
    // narrower gives 0 and leaves both rectangles as the system style made them.
    const int gain = std::max(0, bouton.width() - Largeur_Bouton_Liste);
    if (gain == 0) return r;
    const bool droite_a_gauche = option->direction == Qt::RightToLeft;
    // Left to right, the arrow's left edge moves right by the gain and the edit field's right edge
    // grows by the same amount, so the two still meet. Right to left mirrors this at the other
    // end.
    if (sub == SC_ComboBoxArrow) return droite_a_gauche ? r.adjusted(0, 0, -gain, 0) : r.adjusted(gain, 0, 0, 0);
    return droite_a_gauche ? r.adjusted(-gain, 0, 0, 0) : r.adjusted(0, 0, gain, 0);
}

int Style_Pivex::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    // Four pixels between the indicator and the caption, for check boxes and radio buttons alike.
    if (metric == PM_CheckBoxLabelSpacing || metric == PM_RadioButtonLabelSpacing) return 4;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

void Preparer_Apparence(QApplication& application) {
    // The result is ignored: without the translation file the program runs with Qt's texts
    // unchanged.
    Installer_Traductions_Qt();
    // QApplication takes ownership of the style object.
    application.setStyle(new Style_Pivex());
    QApplication::setFont(Police_Fenetres());
}

}  // namespace ui
