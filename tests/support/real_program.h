#pragma once
// The real program (build/bin/pivex) run as a user runs it: from a folder of its own, beside a
// fresh copy of the database that it finds there, its single-instance lock in a folder of its
// own, every host sent to the fake site. The tests that start it hold one of these for each
// run and their own QProcess, set up as each needs it.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace Faux_Ebay {
class Serveur;
}

class Programme_Pivex {
public:
    // The two folders, the database and the program in the program's folder (a hard link to
    // the built program, or a copy).
    ::testing::AssertionResult Preparer();

    QString Dossier() const { return programme_.path(); }
    QString Executable() const { return programme_.filePath(QStringLiteral("pivex")); }
    QString Base() const { return programme_.filePath(QStringLiteral("Pivex.pvx")); }
    QString Verrou() const { return execution_.filePath(QStringLiteral("Appli_Pivex.lock")); }
    // A file of the lock's folder, for what the program writes.
    QString Fichier_Annexe(const QString& nom) const { return execution_.filePath(nom); }

    // This process's environment, with the lock's folder and `site` behind every host.
    QProcessEnvironment Environnement(const Faux_Ebay::Serveur& site) const;

    // Starts the program in `pivex` with `env` (Environnement, with what the test adds), the
    // end signals at their default whatever this test inherited, what it writes in
    // Sortie(): a pipe left unread would fill and stop it.
    ::testing::AssertionResult Lancer(QProcess& pivex, const QProcessEnvironment& env) const;
    // Where the program's output goes, and its end, for a message.
    QString Sortie() const { return Fichier_Annexe(QStringLiteral("sortie.txt")); }
    std::string Ecrit() const;
    // A program that a failed test left running, killed.
    static void Arreter(QProcess& pivex);

    // The end as it should be, once the program has ended: its lock free for a new instance,
    // no diagnostic file, the store readable and whole with its one settings row (non-fatal
    // failures otherwise). Gives the titles of the running auctions stored.
    QStringList Verifier_Fin_Propre() const;

private:
    QTemporaryDir programme_;
    QTemporaryDir execution_;
};
