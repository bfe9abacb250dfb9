#include "foundations/store/schema_growth.h"

#include <functional>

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

// Runs `corps` in a write transaction, then keeps what it did (garder) or undoes it. On a
// failure everything is undone and the failure goes on up.
void En_Transaction(Dao::Database& base, const std::function<void()>& corps, bool garder) {
    Dao::Transaction transaction(base);
    corps();
    if (garder) transaction.Valider();
}

}  // namespace

const std::vector<Colonne_Ajoutee>& Colonnes_Ajoutees() {
    static const std::vector<Colonne_Ajoutee> colonnes = {
        {QStringLiteral("Config"), QStringLiteral("Avertir_Secondes_Avant_Fin_Enchere"),
         QStringLiteral("INTEGER DEFAULT -1")},
        {QStringLiteral("Config"), QStringLiteral("Avertir_A_Chaque_Nouvelle_Enchere"),
         QStringLiteral("INTEGER DEFAULT -1")},
    };
    return colonnes;
}

void Mettre_A_Niveau_Schema(Dao::Database& base) {
    std::vector<const Colonne_Ajoutee*> manquantes;
    for (const Colonne_Ajoutee& c : Colonnes_Ajoutees())
        if (!Colonne_Existe(base, c.Table, c.Colonne)) manquantes.push_back(&c);
    if (manquantes.empty()) return;
    En_Transaction(
        base,
        [&] {
            for (const Colonne_Ajoutee* c : manquantes)
                base.Execute(QStringLiteral("ALTER TABLE ") + c->Table + QStringLiteral(" ADD COLUMN ") + c->Colonne +
                             QLatin1Char(' ') + c->Declaration);
        },
        true);
}

void Verifier_Ecriture(Dao::Database& base) {
    // A new table rewrites the schema page: the journal is created and written, then the
    // change is undone.
    En_Transaction(
        base, [&] { base.Execute(QStringLiteral("CREATE TABLE Pivex_Essai_Ecriture (x INTEGER)")); }, false);
}

}  // namespace Gestion_BDD
