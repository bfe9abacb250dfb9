// main() of the window-manager test programs: the X session is started before the
// QApplication, which runs on the xcb platform there. CTest runs each program under the
// window managers it is registered with, on the screens users have (--wm=, --screen=,
// --scale= on the command line; openbox on 1280x800 by default). Without the session the
// tests fail in CI and skip elsewhere.
#include <gtest/gtest.h>
#include <QApplication>
#include <vector>

#include "main_window/appearance.h"
#include "support/helper_process.h"
#include "support/program_state.h"
#include "window_manager/x_session.h"

namespace {

// Each test starts from the program-wide state the program starts with.
class Etat_Initial_Par_Test : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { Etat_Programme::Remettre(); }
};

}  // namespace

int main(int argc, char** argv) {
    QString ecran = QStringLiteral("1280x800");
    QString gestionnaire = QStringLiteral("openbox");
    QByteArray echelle;
    bool liste = false;
    std::vector<char*> arguments;
    for (int i = 0; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a.startsWith("--screen="))
            ecran = QString::fromLatin1(a.mid(9));
        else if (a.startsWith("--scale="))
            echelle = a.mid(8);
        else if (a.startsWith("--wm="))
            gestionnaire = QString::fromLatin1(a.mid(5));
        else {
            liste = liste || a.startsWith("--gtest_list_tests");
            arguments.push_back(argv[i]);
        }
    }
    argc = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    argv = arguments.data();

    // Listing the tests needs no screen.
    if (!liste && Session_X::Demarrer(ecran, gestionnaire)) {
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
        // Started again by one of its tests as a helper process: the helper only, in its
        // session.
        if (!Programme_Auxiliaire::Executer(argc, argv, code)) {
            ::testing::InitGoogleTest(&argc, argv);
            Etat_Programme::Retenir();
            ::testing::UnitTest::GetInstance()->listeners().Append(new Etat_Initial_Par_Test);
            code = RUN_ALL_TESTS();
            Etat_Programme::Remettre();
        }
    }
    Session_X::Arreter();
    return code;
}
