#pragma once
// The picture used as a button, in every window. It shows one picture, its Picture,
// unscaled from its top-left corner over its back colour (or stretched to its size, for
// the tab headers), and reports the pointer's moves, presses and releases, its clicks and
// double-clicks. A disabled button takes no action on mouse events.
#include <QAbstractButton>
#include <QPixmap>

namespace ui {

class Bouton_Image : public QAbstractButton {
    Q_OBJECT
public:
    explicit Bouton_Image(QWidget* parent = nullptr);

    // The three pictures of an action button (indices in its image list, 0 for none).
    void Definir_Images(int normale, int survol, int desactivee);
    int Image_Normale() const { return normale_; }
    int Image_Survol() const { return survol_; }
    int Image_Desactivee() const { return desactivee_; }

    // The image list Montrer_Image reads: the main window's second list unless set.
    void Definir_Liste(QPixmap (*liste)(int index));
    // Shows picture `index` of the image list.
    void Montrer_Image(int index);
    // The index last shown with Montrer_Image, 0 after a picture given directly.
    int Numero_Image() const { return numero_; }

    void Picture(const QPixmap& image);
    const QPixmap& Picture() const { return image_; }

    // Paints the picture stretched to the button's size instead of at its own size.
    void Etirer(bool etirer);
    // Disabled, paints its picture greyed as the system greys a disabled label's.
    void Griser_Si_Desactive(bool griser);
    // The release that ends a double-click makes no click of its own: a double-click is
    // then one click and one DblClick.
    void Double_Clic_Sans_Second_Clic(bool oui);
    // Disabled, lets the pointer's events through to the window under it (as a label
    // does) instead of keeping them.
    void Laisser_Passer_Si_Desactive(bool oui);

    QSize sizeHint() const override;

Q_SIGNALS:
    void MouseMove();
    void MouseDown();
    void MouseUp();
    void DblClick();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QPixmap image_;
    QPixmap (*liste_)(int) = nullptr;
    int numero_ = 0;
    int normale_ = 0;
    int survol_ = 0;
    int desactivee_ = 0;
    bool etirer_ = false;
    bool griser_ = false;
    bool double_sans_second_clic_ = false;
    bool apres_double_ = false;
    bool laisser_passer_ = false;
};

}  // namespace ui
