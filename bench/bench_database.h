#pragma once
// Benchmarks run on a copy of the fresh database that the build keeps, in a folder of
// their own which becomes the program's folder.
#include <QDir>
#include <QFile>
#include <QString>

#include "foundations/globals.h"
#include "foundations/store/database.h"

// Copies the fresh database into the folder and makes it the program's folder; with
// ouvrir, also opens it as the program's connection. Any failure ends the benchmark.
inline void Preparer_Base_Banc(const QString& dossier, bool ouvrir = true) {
    const QString copie = QDir(dossier).filePath(QStringLiteral("Pivex.pvx"));
    if (!QFile::copy(QStringLiteral(PIVEX_FRESH_DATABASE), copie)) qFatal("cannot copy Pivex.pvx");
    QFile(copie).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    Definir_Dossier_Application(dossier);
    if (ouvrir && !Gestion_BDD::Ouvrir_Base_De_Donnees()) qFatal("cannot open the copy");
}
