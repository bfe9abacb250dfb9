/*
 * Drives the busy window through its core-side ::Progression interface (Show, Load, Hide, Unload,
 * Caption) and checks the ui::Progression singleton and the shared flags it moves: visibility,
 * title, timer, the Fenetre_Attente_Active counter, message colours, when a user close is
 * accepted, placement and the sliding label's swing. SetUp resets those global flags before each
 * test so no test inherits another's state.
 */
#include <QApplication>
#include <QScreen>
#include <gtest/gtest.h>

#include "aux_windows/busy_window.h"
#include "main_window/application_window.h"
#include "foundations/diagnostics.h"
#include "foundations/globals.h"
#include "foundations/window_state.h"
#include "support/qstring_print.h"

namespace {

class BusyWindow : public ::testing::Test {
protected:
    // Starts each test with the main window disabled, as a long operation's caller leaves it, so
    // the tests can see unloading or an accepted close turn it back on.
    void SetUp() override {
        ui::Brancher_Progression();
        Fenetre_Attente_Active = 0;
        Fenetre_Principale_Affichee = false;
        ui::Progression::Label_Vers_La_Gauche = false;
        ::Progression::Caption.clear();
        Etat_Application::Definir_Enabled(false);  // as the caller of a long operation does
    }
    // Reads the progress label's text colour, the palette role these tests expect Afficher_Message
    // to set.
    QColor Couleur(const ui::Progression& f) { return f.Label_Progression->palette().color(QPalette::WindowText); }
};

TEST_F(BusyWindow, TheCoreShowsAndUnloadsTheWindow) {
    ::Progression::Caption = QStringLiteral("Rafraîchissement");
    ::Progression::Show();
    ASSERT_TRUE(ui::Progression::Charge());
    auto& f = ui::Progression::Instance();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Rafraîchissement"));
    EXPECT_TRUE(f.Timer_Progression->isActive());
    EXPECT_EQ(Fenetre_Attente_Active, 2);
    EXPECT_TRUE(::Progression::Progression_Affichee);

    Gestion_Application::Ecrire_Message_Etat(QStringLiteral("Téléchargement"), false);
    EXPECT_EQ(f.Label_Progression->text(), QStringLiteral("Téléchargement"));

    ::Progression::Unload();
    EXPECT_FALSE(ui::Progression::Charge());
    EXPECT_EQ(Fenetre_Attente_Active, 0);
    EXPECT_FALSE(::Progression::Progression_Affichee);
    EXPECT_TRUE(Etat_Application::Enabled);

    // The next load shows the layout's title again.
    ::Progression::Show();
    // The earlier caption is not kept by the next load: the window shows its own layout title.
    EXPECT_EQ(ui::Progression::Instance().windowTitle(), QStringLiteral("Ajout d'une nouvelle annonce"));
}

TEST_F(BusyWindow, AlertLinesAreRedAndOrdinaryLinesTakeTheButtonTextColour) {
    ::Progression::Show();
    auto& f = ui::Progression::Instance();
    const QColor normale = f.palette().color(QPalette::ButtonText);
    // If the ordinary colour were already red, the alert check below could not tell the two apart.
    ASSERT_NE(normale, QColor(255, 0, 0));
    f.Afficher_Message(QStringLiteral("ordinaire"), false);
    EXPECT_EQ(Couleur(f), normale);
    f.Afficher_Message(QStringLiteral("Page de l'annonce introuvable"), true);
    EXPECT_EQ(Couleur(f), QColor(255, 0, 0));
    EXPECT_EQ(f.Label_Progression->text(), QStringLiteral("Page de l'annonce introuvable"));
    f.Afficher_Message(QStringLiteral("encore"), false);
    EXPECT_EQ(Couleur(f), normale);
    // Permission to close, once given by the alert line, is not withdrawn by the ordinary line
    // after it.
    EXPECT_TRUE(::Progression::Autoriser_Fermeture);
}

TEST_F(BusyWindow, UserCloseIsRefusedUntilAnAlertThenGivesTheMainWindowBack) {
    ::Progression::Show();
    auto* f = &ui::Progression::Instance();
    f->Afficher_Message(QStringLiteral("en cours"), false);
    // With no alert shown a user close is refused: close() reports false, the window stays loaded
    // and the main window stays disabled.
    EXPECT_FALSE(f->close());
    EXPECT_TRUE(ui::Progression::Charge());
    EXPECT_FALSE(Etat_Application::Enabled);

    f->Afficher_Message(QStringLiteral("échec"), true);
    // After an alert the close is accepted and does the full unload: widget, core flag, counter
    // and the main window's enabled state.
    EXPECT_TRUE(f->close());
    EXPECT_FALSE(ui::Progression::Charge());
    EXPECT_FALSE(::Progression::Charge);
    EXPECT_TRUE(Etat_Application::Enabled);
    EXPECT_EQ(Fenetre_Attente_Active, 0);

    // The busy window of the next operation cannot be closed while that operation runs.
    ::Progression::Show();
    // The permission given by the earlier alert does not carry over into the next load.
    EXPECT_FALSE(ui::Progression::Instance().close());
    EXPECT_TRUE(ui::Progression::Charge());
}

TEST_F(BusyWindow, HiddenLoadWhileInTheTrayThenShown) {
    ::Progression::Load();
    auto& f = ui::Progression::Instance();
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(::Progression::Progression_Affichee);  // loaded, so the tray shows it with the main window
    ::Progression::Show();
    EXPECT_TRUE(f.isVisible());
    ::Progression::Hide();
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(ui::Progression::Charge());
}

TEST_F(BusyWindow, PlacedOnTheMainWindowWhenItIsShownElseOnTheScreen) {
    ui::Application& principale = ui::Application::Instance();
    principale.move(50, 60);
    principale.show();

    Fenetre_Principale_Affichee = true;
    ::Progression::Show();
    const QRect g = ui::Progression::Instance().frameGeometry();
    const QRect p = principale.frameGeometry();
    // Centred on the main window's frame: for a 400-wide main window at x 50 and a 200-wide busy
    // window, left is 50 + (400 - 200) / 2 = 150.
    EXPECT_EQ(g.left(), p.left() + (p.width() - g.width()) / 2);
    EXPECT_EQ(g.top(), p.top() + (p.height() - g.height()) / 2);
    ui::Progression::Decharger();

    Fenetre_Principale_Affichee = false;
    ::Progression::Show();
    const QRect e = ui::Progression::Instance().screen()->geometry();
    const QRect h = ui::Progression::Instance().frameGeometry();
    EXPECT_EQ(h.left(), e.left() + (e.width() - h.width()) / 2);
    EXPECT_EQ(h.top(), e.top() + (e.height() - h.height()) / 2);
    ui::Application::Decharger();
}

TEST_F(BusyWindow, SlidingLabelSwingsBetween6230And7000) {
    ::Progression::Load();
    auto& f = ui::Progression::Instance();
    // The label starts at 6120, below the 6230 where it later turns on its way left.
    EXPECT_EQ(f.Left_Label_Site, 6120);
    const auto ticks = [&](int n) {
        for (int i = 0; i < n; ++i) f.Timer_Progression_Timer();
    };
    // Each tick moves it 10 units to the right: 6120 + 88 × 10 = 7000, the right end.
    ticks(88);
    EXPECT_EQ(f.Left_Label_Site, 7000);
    EXPECT_FALSE(ui::Progression::Label_Vers_La_Gauche);
    ticks(1);  // turns without moving
    EXPECT_EQ(f.Left_Label_Site, 7000);
    EXPECT_TRUE(ui::Progression::Label_Vers_La_Gauche);
    // Leftward with the same step: 7000 - 77 × 10 = 6230, the left end, where one more tick turns
    // it without moving.
    ticks(77);
    EXPECT_EQ(f.Left_Label_Site, 6230);
    ticks(1);
    EXPECT_EQ(f.Left_Label_Site, 6230);
    EXPECT_FALSE(ui::Progression::Label_Vers_La_Gauche);
    ticks(77);
    EXPECT_EQ(f.Left_Label_Site, 7000);
}

}  // namespace
