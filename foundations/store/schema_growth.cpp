#include "foundations/store/schema_growth.h"

namespace Gestion_BDD {

namespace {

bool Colonne_Existe(Dao::Database& base, const QString& table, const QString& colonne) {
    auto rs = base.OpenRecordset(QStringLiteral("PRAGMA table_info(") + table + QLatin1Char(')'));
    bool trouvee = false;
    while (!rs->Eof()) {
        if (rs->Fields(QStringLiteral("name")).Vers_Texte().compare(colonne, Qt::CaseInsensitive) == 0) trouvee = true;
        rs->MoveNext();
    }
    return trouvee;
}

}  // namespace

const std::vector<Colonne_Ajoutee>& Colonnes_Ajoutees() {
    static const std::vector<Colonne_Ajoutee> colonnes = {
        {QStringLiteral("Config"), QStringLiteral("Avertir_Secondes_Avant_Fin_Enchere"), QStringLiteral("INTEGER DEFAULT -1")},
        {QStringLiteral("Config"), QStringLiteral("Avertir_A_Chaque_Nouvelle_Enchere"), QStringLiteral("INTEGER DEFAULT -1")},
    };
    return colonnes;
}

void Mettre_A_Niveau_Schema(Dao::Database& base) {
    std::vector<const Colonne_Ajoutee*> manquantes;
    for (const Colonne_Ajoutee& c : Colonnes_Ajoutees())
        if (!Colonne_Existe(base, c.Table, c.Colonne)) manquantes.push_back(&c);
    if (manquantes.empty()) return;
    base.Execute(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        for (const Colonne_Ajoutee* c : manquantes)
            base.Execute(QStringLiteral("ALTER TABLE ") + c->Table + QStringLiteral(" ADD COLUMN ") + c->Colonne +
                         QLatin1Char(' ') + c->Declaration);
        base.Execute(QStringLiteral("COMMIT"));
    } catch (const Dao::Erreur&) {
        try {
            base.Execute(QStringLiteral("ROLLBACK"));
        } catch (const Dao::Erreur&) {
        }
        throw;
    }
}

void Verifier_Ecriture(Dao::Database& base) {
    base.Execute(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        // A new table rewrites the schema page: the journal is created and written.
        base.Execute(QStringLiteral("CREATE TABLE Pivex_Essai_Ecriture (x INTEGER)"));
    } catch (const Dao::Erreur&) {
        try {
            base.Execute(QStringLiteral("ROLLBACK"));
        } catch (const Dao::Erreur&) {
        }
        throw;
    }
    base.Execute(QStringLiteral("ROLLBACK"));
}

}  // namespace Gestion_BDD
