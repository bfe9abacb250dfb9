/*
 * Creates the Qt application and returns Executer_Programme's exit code.
 */
#include <QApplication>

#include "main_window/program.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    return ui::Executer_Programme(application);
}
