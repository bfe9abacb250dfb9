// Every test executable runs inside a QApplication (offscreen in CI), so that timers,
// sockets and widgets work as in the program.
#include <QApplication>
#include <gtest/gtest.h>

#include "main_window/appearance.h"
#include "support/helper_process.h"
#include "support/program_state.h"

namespace {

// Each test starts from the program-wide state the program starts with, whatever the
// tests before it changed: the tests hold in any order. The state is put back once more
// when the test and its fixture are gone, so that no hook or window of a finished test
// outlives it, and fixtures need no reset of their own for what Remettre() restores.
class Etat_Initial_Par_Test : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { Etat_Programme::Remettre(); }
    void OnTestEnd(const ::testing::TestInfo&) override { Etat_Programme::Remettre(); }
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The same texts and numbers whatever the machine's language: the tests that need a
    // locale set it themselves.
    if (qEnvironmentVariableIsEmpty("LC_ALL")) qputenv("LC_ALL", "C.UTF-8");
    QApplication app(argc, argv);
    // The windows look as in the program: French Qt texts, the layouts' font and style.
    ui::Preparer_Apparence(app);
    // Started again by one of its tests as a helper process: the helper only.
    if (int code = 0; Programme_Auxiliaire::Executer(argc, argv, code)) return code;
    ::testing::InitGoogleTest(&argc, argv);
    Etat_Programme::Retenir();
    ::testing::UnitTest::GetInstance()->listeners().Append(new Etat_Initial_Par_Test);
    return RUN_ALL_TESTS();
}
