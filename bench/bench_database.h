#pragma once
// Benchmarks run on a copy of the fresh database that the build keeps, in a folder of
// their own which becomes the program's folder.
#include <QDir>
#include <QFile>
#include <QString>

#include "foundations/globals.h"
#include "foundations/store/database.h"
#include "foundations/store/dao.h"

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

// Copies the fresh database into the folder and makes it the program's folder; with
// ouvrir, also opens it as the program's connection. Any failure ends the benchmark.
inline void Preparer_Base_Banc(const QString& dossier, bool ouvrir = true) {
    const QString copie = QDir(dossier).filePath(QStringLiteral("Pivex.pvx"));
    if (!QFile::copy(QStringLiteral(PIVEX_FRESH_DATABASE), copie)) qFatal("cannot copy Pivex.pvx");
    QFile(copie).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    Definir_Dossier_Application(dossier);
    if (ouvrir && !Gestion_BDD::Ouvrir_Base_De_Donnees()) qFatal("cannot open the copy");
}

// The reference the loaders are measured against: every column of every row of a
// statement read through the engine as it stores them (numbers as numbers, texts as their
// bytes), nothing converted or kept. Returns the number of rows.
inline int Lecture_Brute(const char* sql) {
    sqlite3* db = Gestion_BDD::Base().Handle();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) qFatal("cannot prepare %s", sql);
    int lignes = 0;
    qint64 somme = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        ++lignes;
        const int n = sqlite3_column_count(stmt);
        for (int i = 0; i < n; ++i) {
            switch (sqlite3_column_type(stmt, i)) {
            case SQLITE_INTEGER:
                somme += sqlite3_column_int64(stmt, i);
                break;
            case SQLITE_FLOAT:
                somme += static_cast<qint64>(sqlite3_column_double(stmt, i));
                break;
            case SQLITE_NULL:
                break;
            default:
                somme += sqlite3_column_bytes(stmt, i) + (sqlite3_column_text(stmt, i) ? 1 : 0);
                break;
            }
        }
    }
    sqlite3_finalize(stmt);
    benchmark::DoNotOptimize(somme);
    return lignes;
}

// The second reference: the same rows read through the program's own database layer, each
// column as the value the store procedures get (texts as Qt strings, dates as dates),
// nothing shown. Returns the number of rows.
inline int Lecture_Par_La_Couche(const char* sql) {
    auto rs = Gestion_BDD::Base().OpenRecordset(QString::fromLatin1(sql));
    int colonnes = -1;
    int lignes = 0;
    qint64 somme = 0;
    for (; !rs->Eof(); rs->MoveNext()) {
        ++lignes;
        if (colonnes < 0) {
            colonnes = 0;
            try {
                for (;; ++colonnes) rs->Champ(colonnes);
            } catch (const Dao::Erreur&) {}
        }
        for (int i = 0; i < colonnes; ++i) somme += rs->Champ(i).Est_Null() ? 0 : 1;
    }
    rs->Close();
    benchmark::DoNotOptimize(somme);
    return lignes;
}
