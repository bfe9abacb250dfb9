// Every test executable runs inside a QApplication (offscreen in CI), so that timers,
// sockets and widgets work as in the program.
#include <QApplication>
#include <gtest/gtest.h>

#include "main_window/appearance.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The windows look as in the program: French Qt texts, the layouts' font and style.
    ui::Preparer_Apparence(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
