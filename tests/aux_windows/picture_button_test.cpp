// The picture button paints its picture as a picture label of the same size does, greyed
// by the system when disabled if asked to, and lets a disabled button's pointer events
// through to its window when asked to.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

#include "aux_windows/picture_button.h"
#include "resources/image_lists.h"

namespace {

QImage Rendu(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_ARGB32); }

}  // namespace

TEST(PictureButton, PaintsItsPictureAsALabelDoesEnabledAndGreyed) {
    for (int index = 1; index <= 8; ++index) {
        for (const bool actif : {true, false}) {
            const QPixmap image = ui::Image_Message(index);
            ASSERT_FALSE(image.isNull()) << index;
            QWidget fond;
            fond.resize(100, 100);
            QLabel etiquette(&fond);
            etiquette.setPixmap(image);
            etiquette.resize(image.size());
            etiquette.setEnabled(actif);
            ui::Bouton_Image bouton(&fond);
            bouton.Picture(image);
            bouton.Griser_Si_Desactive(true);
            bouton.resize(image.size());
            bouton.setEnabled(actif);
            EXPECT_EQ(Rendu(bouton), Rendu(etiquette)) << index << (actif ? " enabled" : " disabled");
        }
    }
}

TEST(PictureButton, ADisabledButtonLetsThePointerThroughOnlyWhenAsked) {
    struct Fenetre : QWidget {
        int mouvements = 0;
        void mouseMoveEvent(QMouseEvent*) override { ++mouvements; }
    };
    for (const bool laisser : {false, true}) {
        Fenetre fenetre;
        ui::Bouton_Image bouton(&fenetre);
        fenetre.setMouseTracking(true);  // moves without a button reach only a tracking widget
        bouton.Laisser_Passer_Si_Desactive(laisser);
        const auto bouger = [&bouton] {
            QMouseEvent mouvement(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton,
                                  Qt::NoModifier);
            QCoreApplication::sendEvent(&bouton, &mouvement);
        };
        bouger();
        EXPECT_EQ(fenetre.mouvements, 0) << "an enabled button keeps its moves";
        bouton.setEnabled(false);
        bouger();
        EXPECT_EQ(fenetre.mouvements, laisser ? 1 : 0);
    }
}
