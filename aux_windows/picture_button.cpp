/*
 * Implements the picture button: it holds one pixmap, either picked by index from an image list or
 * given directly, and paints it unscaled or stretched, greyed when disabled if asked. Each mouse
 * handler emits its signal (MouseMove, MouseDown, MouseUp, DblClick) before the base button's
 * handling, so a window can follow the pointer as well as the clicks. Two flags change the base
 * behaviour. One drops the click of the release that ends a double-click. The other lets a
 * disabled button pass the pointer's events on.
 */
#include "aux_windows/picture_button.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include "resources/image_lists.h"

namespace ui {

Bouton_Image::Bouton_Image(QWidget* parent) : QAbstractButton(parent) {
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    // The pointer over the button is the button's alone: its frame must not take the
    // move as a move over itself.
    setAttribute(Qt::WA_NoMousePropagation);
}

void Bouton_Image::Definir_Images(int normale, int survol, int desactivee) {
    normale_ = normale;
    survol_ = survol;
    desactivee_ = desactivee;
}

void Bouton_Image::Definir_Liste(QPixmap (*liste)(int index)) { liste_ = liste; }

void Bouton_Image::Montrer_Image(int index) {
    // With no list set, the index is read from Image_Liste2. Picture resets numero_ to 0, so the
    // index has to be stored after that call, not before.
    Picture(liste_ ? liste_(index) : Image_Liste2(index));
    numero_ = index;
}

void Bouton_Image::Picture(const QPixmap& image) {
    image_ = image;
    numero_ = 0;
    update();
}

void Bouton_Image::Etirer(bool etirer) {
    etirer_ = etirer;
    update();
}

void Bouton_Image::Griser_Si_Desactive(bool griser) {
    griser_ = griser;
    update();
}

void Bouton_Image::Double_Clic_Sans_Second_Clic(bool oui) { double_sans_second_clic_ = oui; }

void Bouton_Image::Laisser_Passer_Si_Desactive(bool oui) {
    laisser_passer_ = oui;
    // Propagation is turned back on only while passing through is wanted, so mouse events the
    // button leaves unaccepted can reach its parent.
    setAttribute(Qt::WA_NoMousePropagation, !oui);
}

bool Bouton_Image::event(QEvent* event) {
    // A disabled button of Qt keeps the pointer's events; a widget's default lets them on.
    if (laisser_passer_ && !isEnabled()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            return QWidget::event(event);
        default:
            break;
        }
    }
    return QAbstractButton::event(event);
}

QSize Bouton_Image::sizeHint() const {
    // Dividing by the device pixel ratio gives the size in logical pixels, so a high-density
    // picture does not make the button twice as large. With no picture the hint is 32 x 32.
    return image_.isNull() ? QSize(32, 32) : image_.size() / image_.devicePixelRatio();
}

void Bouton_Image::paintEvent(QPaintEvent*) {
    QPainter peintre(this);
    if (autoFillBackground()) peintre.fillRect(rect(), palette().color(QPalette::Window));
    if (image_.isNull()) return;
    QPixmap image = image_;
    if (griser_ && !isEnabled()) {
        QStyleOption option;
        option.initFrom(this);
        image = style()->generatedIconPixmap(QIcon::Disabled, image_, &option);
    }
    if (etirer_)
        peintre.drawPixmap(rect(), image);
    else
        peintre.drawPixmap(0, 0, image);
}

void Bouton_Image::mouseMoveEvent(QMouseEvent* event) {
    Q_EMIT MouseMove();
    QAbstractButton::mouseMoveEvent(event);
    event->accept();  // a move over the button is the button's, never its window's
}

void Bouton_Image::mousePressEvent(QMouseEvent* event) {
    Q_EMIT MouseDown();
    QAbstractButton::mousePressEvent(event);
}

void Bouton_Image::mouseReleaseEvent(QMouseEvent* event) {
    Q_EMIT MouseUp();
    // A double-click comes as press, release, double-click, release.
    if (std::exchange(apres_double_, false)) {
        setDown(false);
        return;
    }
    QAbstractButton::mouseReleaseEvent(event);
}

void Bouton_Image::mouseDoubleClickEvent(QMouseEvent* event) {
    Q_EMIT DblClick();
    // Only a left double-click is dropped. Otherwise the base handler would take it as a press,
    // and its release would make a second click.
    if (double_sans_second_clic_ && event->button() == Qt::LeftButton) {
        apres_double_ = true;
        return;
    }
    QAbstractButton::mouseDoubleClickEvent(event);
}

}  // namespace ui
