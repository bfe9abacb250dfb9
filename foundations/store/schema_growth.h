#pragma once
// The store's schema grows in place. A database delivered with an earlier version of the
// program holds the user's running and finished auctions: it is never built again. Each
// column added to schema.sql since the first delivered schema is listed here, and opening
// a database (or installing one at build time) adds what it lacks, keeping every row.
#include <QString>
#include <vector>

#include "foundations/store/dao.h"

namespace Gestion_BDD {

struct Colonne_Ajoutee {
    QString Table;
    QString Colonne;
    QString Declaration;  // type and default, as in schema.sql; old rows take the default
};

// Every column added since the first delivered schema, oldest first.
const std::vector<Colonne_Ajoutee>& Colonnes_Ajoutees();

// Adds the listed columns a database lacks, all in one transaction (all or none); does
// nothing when none is missing. Throws Dao::Erreur.
void Mettre_A_Niveau_Schema(Dao::Database& base);

// Proves that the database takes a write: a change is made and rolled back, so the journal
// is created beside the file and written. Throws Dao::Erreur when the engine refuses it
// (a folder where the journal cannot be made, a full disk, a file that cannot be written).
void Verifier_Ecriture(Dao::Database& base);

}  // namespace Gestion_BDD
