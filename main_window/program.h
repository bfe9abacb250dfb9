#pragma once
// The program's run, once its application object exists: main() is this and nothing else,
// so that a test can run the program as main() runs it.
class QApplication;

namespace ui {

// Prepares the windows' look, starts the start-up from the event loop, has the end of the
// session and the end signals quit the program, runs the event loop and finishes the quit.
// Returns the process's exit code.
int Executer_Programme(QApplication& application);

}  // namespace ui
