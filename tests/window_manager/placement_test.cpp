// The windows as a real window manager frames them: an Xvfb screen managed by openbox, the
// frames read back from the X server. CTest runs this program on a 1280x800 screen and on a
// 1920x1080 screen with the interface scaled by 1.5 (--screen=, --scale= on its command line).
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include "aux_windows/settings_window.h"
#include "aux_windows/window_placement.h"
#include "main_window/appearance.h"
#include "main_window/application_window.h"
#include "support/program_state.h"
#include "support/temp_database.h"
#include "window_manager/x_session.h"

namespace {

// Without the X session the tests cannot hold: they fail in CI, elsewhere they skip.
#define EXIGER_SESSION_X()                                                                              \
    do {                                                                                                \
        if (Session_X::Affichage().isEmpty()) {                                                         \
            if (qEnvironmentVariableIsSet("CI")) FAIL() << Session_X::Raison().toStdString();           \
            GTEST_SKIP() << Session_X::Raison().toStdString();                                          \
        }                                                                                               \
    } while (false)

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

// Each test starts from the program-wide state the program starts with.
class Etat_Initial_Par_Test : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { Etat_Programme::Remettre(); }
};

}  // namespace

int main(int argc, char** argv) {
    QString ecran = QStringLiteral("1280x800");
    QByteArray echelle;
    bool liste = false;
    std::vector<char*> arguments;
    for (int i = 0; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a.startsWith("--screen=")) ecran = QString::fromLatin1(a.mid(9));
        else if (a.startsWith("--scale=")) echelle = a.mid(8);
        else {
            liste = liste || a.startsWith("--gtest_list_tests");
            arguments.push_back(argv[i]);
        }
    }
    argc = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    argv = arguments.data();

    // Listing the tests needs no screen.
    if (!liste && Session_X::Demarrer(ecran)) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        if (!echelle.isEmpty()) qputenv("QT_SCALE_FACTOR", echelle);
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (qEnvironmentVariableIsEmpty("LC_ALL")) qputenv("LC_ALL", "C.UTF-8");
    int code = 0;
    {
        QApplication app(argc, argv);
        ui::Preparer_Apparence(app);
        ::testing::InitGoogleTest(&argc, argv);
        Etat_Programme::Retenir();
        ::testing::UnitTest::GetInstance()->listeners().Append(new Etat_Initial_Par_Test);
        code = RUN_ALL_TESTS();
        Etat_Programme::Remettre();
    }
    Session_X::Arreter();
    return code;
}
