/*
 * Keeps a table from names to functions, filled by Enregistrer, builds the "--pivex-helper=<name>"
 * argument, and has Executer look for that argument in argv to run the matching function.
 */
#include "support/helper_process.h"

#include <QMap>
#include <cstring>

namespace Programme_Auxiliaire {

namespace {

constexpr const char* kOption = "--pivex-helper=";

// A function-local static exists before any namespace-scope initialiser registers into it.
QMap<QByteArray, int (*)()>& Registre() {
    static QMap<QByteArray, int (*)()> registre;
    return registre;
}

}  // namespace

bool Enregistrer(const char* nom, int (*fonction)()) {
    // A name registered twice keeps the last function.
    Registre().insert(QByteArray(nom), fonction);
    return true;
}

QStringList Arguments(const char* nom) { return {QString::fromLatin1(kOption) + QString::fromLatin1(nom)}; }

bool Executer(int argc, char** argv, int& code) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], kOption, std::strlen(kOption)) != 0) continue;
        const auto fonction = Registre().value(QByteArray(argv[i] + std::strlen(kOption)));
        // The first helper argument decides; an unknown name still returns true, with exit code 2.
        code = fonction ? fonction() : 2;
        return true;
    }
    return false;
}

}  // namespace Programme_Auxiliaire
