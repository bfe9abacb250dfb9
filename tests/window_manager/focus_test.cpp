// Focus as a real window manager gives it: the small windows that the program opens get the
// keyboard, and the keys the user presses there, sent through the X server to whatever window
// holds the X input focus, answer as the user expects.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <memory>

#include "aux_windows/close_notice.h"
#include "aux_windows/settings_window.h"
#include "aux_windows/yes_no.h"
#include "foundations/globals.h"
#include "main_window/application_window.h"
#include "main_window/shutdown.h"
#include "main_window/tab_strip.h"
#include "support/temp_database.h"
#include "window_manager/x_keys.h"
#include "window_manager/x_session.h"
#include "window_manager/x_tray.h"

namespace {

// Where the keyboard is, as the X server and the window manager tell it.
std::string Focus_X() {
    return ("X input focus on " + Touches_X::Decrire(Touches_X::Focus_Clavier()) + ", active window " +
            Touches_X::Decrire(Touches_X::Fenetre_Active()))
        .toStdString();
}

// Waits until the X server gives the keyboard to the window, as the user waits for a window
// to come up before typing.
bool Attendre_Clavier(QWidget& fenetre, int delai_ms = 10000) {
    return QTest::qWaitFor([&fenetre] { return fenetre.isVisible() && Touches_X::Focus_Dans(fenetre.winId()); },
                           delai_ms);
}

// The main window shown, with the keyboard, and closed by its close box as the program wires
// it; no tray unless a test brings one.
class Focus : public Test_Base {
protected:
    void SetUp() override {
        EXIGER_SESSION_X();
        ui::Application& f = ui::Application::Instance();
        ui::Brancher_Fermeture(f);
        f.show();
        // A window manager that has just started may leave a first window without the
        // keyboard. The user then brings it forward from the task bar: a request from the
        // user, which no window manager turns down, where the window's own request may be
        // refused (focus-stealing prevention). It is made again until the keyboard comes: a
        // request made before the manager took the window on goes unheard.
        const QDeadlineTimer limite(12000);
        bool clavier = Attendre_Clavier(f, 2000);
        while (!clavier && !limite.hasExpired()) {
            Touches_X::Activer(f.winId());
            clavier = Attendre_Clavier(f, 2000);
        }
        ASSERT_TRUE(clavier) << Focus_X() << (Touches_X::Visible(f.winId()) ? "" : "; the window is not mapped");
    }
    void TearDown() override {
        Application_En_Fermeture = false;
        zone_.reset();
        EXPECT_TRUE(QTest::qWaitFor([] { return !QSystemTrayIcon::isSystemTrayAvailable(); }, 5000));
    }

    // Whether the close box hides the main window to a tray (as on a desktop with a panel),
    // or quits.
    void Zone_De_Notification(bool avec) {
        if (avec) {
            zone_ = std::make_unique<Bureau_X::Zone_Notification>();
            ASSERT_TRUE(zone_->Prise());
        }
        ASSERT_TRUE(QTest::qWaitFor([avec] { return QSystemTrayIcon::isSystemTrayAvailable() == avec; }, 5000))
            << (avec ? "the program sees no tray" : "the window manager has a tray of its own");
    }

    // The main window's close box, as the window manager closes a window.
    static void Fermer_Fenetre_Principale() {
        ui::Application& f = ui::Application::Instance();
        ASSERT_TRUE(Touches_X::Fermer(f.winId()));
        ASSERT_TRUE(QTest::qWaitFor([&f] { return !f.isVisible() || f.isMinimized(); }, 5000)) << "no close came";
    }

    // The settings window opened from the main window and left by "Annuler".
    static void Ouvrir_Fermer_Reglages() {
        ui::Photo_Configuration_Click();
        ASSERT_TRUE(ui::Configuration::Charge());
        ASSERT_TRUE(Attendre_Clavier(ui::Configuration::Instance())) << Focus_X();
        ui::Configuration::Instance().B_Annuler->click();
        ASSERT_TRUE(QTest::qWaitFor([] { return !ui::Configuration::Charge(); }, 5000));
        ASSERT_TRUE(Attendre_Clavier(ui::Application::Instance())) << Focus_X();
    }

private:
    std::unique_ptr<Bureau_X::Zone_Notification> zone_;
};

// A deletion's question gets the keyboard with the focus on "NON": Enter answers no.
TEST_F(Focus, YesNoQuestionTakesTheKeyboardAndEnterAnswersNo) {
    bool clavier = false;
    QString focus_vu = QStringLiteral("(none)");
    std::string ou;
    QTimer::singleShot(0, [&] {
        ui::Form_Message* boite = ui::Question_Affichee();
        ASSERT_NE(boite, nullptr);
        clavier = Attendre_Clavier(*boite);
        ou = Focus_X();
        if (QWidget* focus = boite->focusWidget()) focus_vu = focus->objectName();
        if (clavier) Touches_X::Taper(Qt::Key_Return);
        // A box left unanswered ends the wait rather than hang the test.
        if (!QTest::qWaitFor([boite] { return boite->Get_Reponse_Utilisateur() != 0; }, 5000))
            Application_En_Fermeture = true;
    });
    EXPECT_EQ(ui::Poser_Question(QStringLiteral("Voulez-vous vraiment supprimer cette annonce ?")), 2) << ou;
    EXPECT_TRUE(clavier) << ou;
    EXPECT_EQ(focus_vu, QStringLiteral("C_NON"));
}

// The main window opens with the focus on its list tabs, where no dotted frame shows; keys
// that bring the focus back there show it.
TEST_F(Focus, TheTabStripShowsItsFocusFrameOnceTheKeyboardMovedTheFocus) {
    ui::Application& f = ui::Application::Instance();
    QTabBar* barre = f.Onglets_Appli->Barre();
    ASSERT_TRUE(QTest::qWaitFor([barre] { return QApplication::focusWidget() == barre; }, 5000))
        << "the window opened with the focus elsewhere";
    QWidget* entete = f.Photo_Onglet_Encheres_En_Cours;  // the header of the current tab
    auto vue = [&f, entete] {
        QApplication::processEvents();
        return f.grab(QRect(entete->mapTo(&f, QPoint()), entete->size())).toImage();
    };
    const QImage au_depart = vue();
    f.T_Adresse->setFocus(Qt::MouseFocusReason);
    const QImage sans_focus = vue();
    EXPECT_TRUE(au_depart == sans_focus) << "a frame before any key";
    barre->setFocus(Qt::MouseFocusReason);
    // Away and back with the keyboard.
    ASSERT_TRUE(Touches_X::Taper(Qt::Key_Backtab));
    ASSERT_TRUE(QTest::qWaitFor([barre] { return QApplication::focusWidget() != barre; }, 5000));
    ASSERT_TRUE(Touches_X::Taper(Qt::Key_Tab));
    ASSERT_TRUE(QTest::qWaitFor([barre] { return QApplication::focusWidget() == barre; }, 5000));
    EXPECT_TRUE(vue() != sans_focus) << "no frame on the strip reached by Tab";
}

// The close box shows the "Astuce" notice, which gets the keyboard: Enter closes it. With a
// tray (the main window hidden; without one the close box quits), as the first window the
// program opens and after the settings window was opened and closed.
struct Cas_Astuce {
    bool zone;
    bool reglages;
};
// A case prints as its name, as in the test's name.
std::string Nom(const Cas_Astuce& c) {
    return std::string(c.zone ? "Tray" : "NoTray") + (c.reglages ? "AfterSettings" : "FirstWindow");
}
void PrintTo(const Cas_Astuce& c, std::ostream* os) { *os << Nom(c); }

class CloseNotice : public Focus, public ::testing::WithParamInterface<Cas_Astuce> {};

TEST_P(CloseNotice, TakesTheKeyboardAndEnterClosesIt) {
    Zone_De_Notification(GetParam().zone);
    if (GetParam().reglages) Ouvrir_Fermer_Reglages();
    Option_Confirmer_Reduire = true;
    Fermer_Fenetre_Principale();
    ASSERT_TRUE(ui::Confirmer_Fermer::Charge());
    ui::Confirmer_Fermer& n = ui::Confirmer_Fermer::Instance();
    ASSERT_TRUE(Attendre_Clavier(n)) << Focus_X();
    ASSERT_TRUE(Touches_X::Taper(Qt::Key_Return));
    EXPECT_TRUE(QTest::qWaitFor([] { return !ui::Confirmer_Fermer::Charge(); }, 5000)) << Focus_X();
}

INSTANTIATE_TEST_SUITE_P(Windows, CloseNotice, ::testing::Values(Cas_Astuce{true, false}, Cas_Astuce{true, true}),
                         [](const ::testing::TestParamInfo<Cas_Astuce>& info) { return Nom(info.param); });

// Escape leaves each dialog by its safe answer: the question answers no, the settings window
// closes as "Annuler" does, the notice as "OK" does.
TEST_F(Focus, EscapeLeavesEachDialogByItsSafeAnswer) {
    {
        SCOPED_TRACE("yes/no box");
        qint16 reponse = -1;
        QTimer::singleShot(0, [&] {
            ui::Form_Message* boite = ui::Question_Affichee();
            ASSERT_NE(boite, nullptr);
            if (Attendre_Clavier(*boite)) Touches_X::Taper(Qt::Key_Escape);
            if (!QTest::qWaitFor([boite] { return boite->Get_Reponse_Utilisateur() != 0; }, 5000))
                Application_En_Fermeture = true;
        });
        reponse = ui::Poser_Question(QStringLiteral("Voulez-vous vraiment supprimer cette annonce ?"));
        Application_En_Fermeture = false;
        EXPECT_EQ(reponse, 2) << Focus_X();
        ASSERT_TRUE(Attendre_Clavier(ui::Application::Instance())) << Focus_X();
    }
    {
        SCOPED_TRACE("settings window");
        Option_Telechargement_Images = false;
        ui::Photo_Configuration_Click();
        ui::Configuration& c = ui::Configuration::Instance();
        ASSERT_TRUE(Attendre_Clavier(c)) << Focus_X();
        c.Check_Telechargement_Images_Encheres->setChecked(true);
        ASSERT_TRUE(Touches_X::Taper(Qt::Key_Escape));
        EXPECT_TRUE(QTest::qWaitFor([] { return !ui::Configuration::Charge(); }, 5000)) << Focus_X();
        EXPECT_FALSE(Option_Telechargement_Images);
        ASSERT_TRUE(Attendre_Clavier(ui::Application::Instance())) << Focus_X();
    }
    {
        SCOPED_TRACE("Astuce");
        Zone_De_Notification(true);  // the notice of a close box that hides the window to a tray
        Option_Confirmer_Reduire = true;
        Fermer_Fenetre_Principale();
        ASSERT_TRUE(ui::Confirmer_Fermer::Charge());
        ASSERT_TRUE(Attendre_Clavier(ui::Confirmer_Fermer::Instance())) << Focus_X();
        ASSERT_TRUE(Touches_X::Taper(Qt::Key_Escape));
        EXPECT_TRUE(QTest::qWaitFor([] { return !ui::Confirmer_Fermer::Charge(); }, 5000)) << Focus_X();
    }
}

}  // namespace
