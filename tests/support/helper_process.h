#pragma once
// A test program started again as a helper process of one of its own tests (another copy
// of the program, for instance). The helper is a function of the test file, registered
// under a name; main() runs it in place of the tests when the command line names it, so it
// is never listed or counted as a test.
#include <QStringList>

namespace Programme_Auxiliaire {

// Registers `fonction` (its return value is the process's exit code) under `nom`; returns
// true, for a namespace-scope initialiser of the test file.
bool Enregistrer(const char* nom, int (*fonction)());

// The arguments that start this test program as the helper `nom`.
QStringList Arguments(const char* nom);

// From main(): when the arguments name a registered helper, runs it and gives its exit
// code in `code`.
bool Executer(int argc, char** argv, int& code);

}  // namespace Programme_Auxiliaire
