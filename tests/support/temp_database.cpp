/*
 * Gives a test its own copy of the database. The constructor copies it, makes its folder the
 * program folder and can open it. The destructor closes the store and clears that folder. Both
 * ends also clear the program-wide error text.
 */
#include "support/temp_database.h"

#include <QDir>
#include <QFile>

#include "foundations/globals.h"
#include "foundations/store/database.h"

Base_Temporaire::Base_Temporaire(bool ouvrir) {
    if (!dossier_.isValid()) throw std::runtime_error("no temporary folder");
    const QString source = QStringLiteral(PIVEX_FRESH_DATABASE);
    // Each failure throws, so a fixture holding this object fails at construction rather than
    // running against a missing file.
    if (!QFile::copy(source, Fichier())) throw std::runtime_error("cannot copy the built Pivex.pvx");
    QFile(Fichier()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    Definir_Dossier_Application(Dossier());
    // Cleared here so that a test sees only the errors its own steps produce.
    Texte_Erreurs.clear();
    if (ouvrir && !Gestion_BDD::Ouvrir_Base_De_Donnees()) throw std::runtime_error("cannot open the copied database");
}

Base_Temporaire::~Base_Temporaire() {
    Gestion_BDD::Fermer_Base_De_Donnees();
    Definir_Dossier_Application(QString());
    Texte_Erreurs.clear();
}

QString Base_Temporaire::Fichier() const { return QDir(Dossier()).filePath(QStringLiteral("Pivex.pvx")); }

void Base_Temporaire::Executer(const QString& sql) const { Gestion_BDD::Base().Execute(sql); }

void Base_Temporaire::Refuser_Ecritures(const QString& table, const QString& operation) const {
    // The trigger is named after the table and the operation. For example, ("Enchere", "INSERT")
    // creates Refus_Enchere_INSERT, so each pair can be refused once on a given store.
    Executer(
        QStringLiteral(
            "CREATE TRIGGER Refus_%1_%2 BEFORE %2 ON %1 BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END")
            .arg(table, operation));
}

QString Base_Temporaire::Diagnostic(const QString& nom_fichier) const {
    QFile f(QDir(Dossier()).filePath(nom_fichier));
    // A file that cannot be opened gives a null QString.
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll());
}

bool Base_Temporaire::Diagnostic_Existe(const QString& nom_fichier) const {
    return QFile::exists(QDir(Dossier()).filePath(nom_fichier));
}
