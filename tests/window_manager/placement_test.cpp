// The windows as a real window manager frames them: an Xvfb screen managed by openbox, the
// frames read back from the X server.
#include <gtest/gtest.h>
#include <QApplication>
#include <QScreen>
#include <QTest>

#include "aux_windows/close_notice.h"
#include "aux_windows/settings_window.h"
#include "aux_windows/window_placement.h"
#include "aux_windows/yes_no.h"
#include "main_window/application_window.h"
#include "support/temp_database.h"
#include "window_manager/x_session.h"

namespace {

QString Texte(const QRect& r) {
    return QStringLiteral("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// Where the centring puts a frame of this size on the free area, along one side: the whole
// part of half the room left, never before the area's start.
int Debut_Centre(int debut_zone, int longueur_zone, int longueur) {
    return debut_zone + std::max(0, (longueur_zone - longueur) / 2);
}

// The frame of a shown window, title bar included, centred on the screen's free area: whole
// on it where it fits, its top-left corner on it where it does not. Scaled positions may be
// a pixel off the exact centre, never off the area.
::testing::AssertionResult Centre_Sur_La_Zone_Libre(QWidget& fenetre) {
    QRect cadre, libre;
    const bool place = QTest::qWaitFor(
        [&] {
            libre = Session_X::Zone_Libre();
            cadre = Session_X::Cadre(fenetre.winId());
            if (!libre.isValid() || !cadre.isValid()) return false;
            if (cadre.left() < libre.left() || cadre.top() < libre.top()) return false;
            if (cadre.width() <= libre.width() && cadre.right() > libre.right()) return false;
            if (cadre.height() <= libre.height() && cadre.bottom() > libre.bottom()) return false;
            return std::abs(cadre.left() - Debut_Centre(libre.left(), libre.width(), cadre.width())) <= 2 &&
                   std::abs(cadre.top() - Debut_Centre(libre.top(), libre.height(), cadre.height())) <= 2;
        },
        10000);
    if (place) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "frame " << Texte(cadre).toStdString() << " on the free area "
                                         << Texte(libre).toStdString();
}

// The frame of a shown window centred on the frame of another, both as the X server has them,
// within a pixel or two of scaled rounding.
::testing::AssertionResult Centre_Sur(QWidget& fenetre, QWidget& autre) {
    QRect cadre, autour;
    const bool place = QTest::qWaitFor(
        [&] {
            autour = Session_X::Cadre(autre.winId());
            cadre = Session_X::Cadre(fenetre.winId());
            if (!autour.isValid() || !cadre.isValid()) return false;
            const QPoint ecart = (cadre.topLeft() * 2 + QPoint(cadre.width(), cadre.height())) -
                                 (autour.topLeft() * 2 + QPoint(autour.width(), autour.height()));
            return std::abs(ecart.x()) <= 4 && std::abs(ecart.y()) <= 4;  // twice the centres' distance
        },
        10000);
    if (place) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "frame " << Texte(cadre).toStdString() << " over "
                                         << Texte(autour).toStdString();
}

class Placement : public Test_Base {
protected:
    void SetUp() override { EXIGER_SESSION_X(); }
};

// The main window as the start-up hands over to it: shown, then centred. Under the scaled
// screen it is taller than the free area: its title bar stays on the screen.
TEST_F(Placement, MainWindowFrameCentredOnTheFreeAreaOnceFramed) {
    ui::Application& f = ui::Application::Instance();
    f.show();
    ui::Centrer_Sur_Ecran(f);
    EXPECT_TRUE(Centre_Sur_La_Zone_Libre(f));
    f.hide();
}

// A small window centred as it is shown (the settings, before the main window is loaded).
TEST_F(Placement, SettingsWindowFrameCentredOnTheFreeAreaOnceFramed) {
    ui::Configuration& c = ui::Configuration::Instance();
    EXPECT_TRUE(Centre_Sur_La_Zone_Libre(c));
    ui::Configuration::Decharger();
}

// The close notice, shown as the close box shows it, is centred on the screen (openbox
// reserves no panel here: the free area is the whole screen).
TEST_F(Placement, CloseNoticeFrameCentredOnTheScreenOnceFramed) {
    ui::Confirmer_Fermer& n = ui::Confirmer_Fermer::Instance();
    n.show();
    EXPECT_TRUE(Centre_Sur_La_Zone_Libre(n));
    ui::Confirmer_Fermer::Decharger();
}

// A question's box stands centred on the main window, frames included.
TEST_F(Placement, YesNoBoxFrameCentredOnTheMainWindowOnceFramed) {
    ui::Application& f = ui::Application::Instance();
    f.show();
    ui::Centrer_Sur_Ecran(f);
    ASSERT_TRUE(Centre_Sur_La_Zone_Libre(f));
    ui::Form_Message boite;
    boite.show();
    EXPECT_TRUE(Centre_Sur(boite, f));
    boite.hide();
    f.hide();
}

}  // namespace
