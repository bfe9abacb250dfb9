#pragma once
// A fresh copy of the delivered auction database in a temporary folder, which becomes the
// program's folder (Dossier_Application) for the life of the object; the diagnostic files
// land there too.
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/qstring_print.h"

class Base_Temporaire {
public:
    // Copies the fresh database the build keeps in build/resources/Pivex.pvx (never the
    // program's own build/bin/Pivex.pvx); with ouvrir, also opens it as Gestion_BDD::Base_Encheres.
    explicit Base_Temporaire(bool ouvrir = true);
    ~Base_Temporaire();
    Base_Temporaire(const Base_Temporaire&) = delete;
    Base_Temporaire& operator=(const Base_Temporaire&) = delete;

    QString Dossier() const { return dossier_.path(); }
    QString Fichier() const;
    // Runs a statement straight on the open connection (test set-up, bypassing the procedures).
    void Executer(const QString& sql) const;
    // Makes the store refuse every `operation` ("INSERT", "UPDATE" or "DELETE") on `table` with
    // the engine's own message for a full disk, as a store that cannot write would.
    void Refuser_Ecritures(const QString& table, const QString& operation) const;
    // The text of a diagnostic file of the program's folder; a null QString when there is none.
    QString Diagnostic(const QString& nom_fichier) const;
    bool Diagnostic_Existe(const QString& nom_fichier) const;

private:
    QTemporaryDir dossier_;
};

// A GoogleTest fixture: each test on a fresh, open copy.
class Test_Base : public ::testing::Test {
protected:
    Base_Temporaire base_;
};
