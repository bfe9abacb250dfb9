// The store's schema grows in place: a database of the first delivered schema, holding a
// user's settings and auctions, is brought up to date when the program opens it or when the
// build installs the program's database, and keeps every row.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "foundations/globals.h"
#include "foundations/store/database.h"
#include "foundations/store/schema_growth.h"
#include "support/qstring_print.h"

using namespace Gestion_BDD;

namespace {

const QStringList kTables = {"Config", "Enchere", "Enchere_Terminee", "Infos_Demo"};

// Columns of a table as "name type default notnull pk", sorted by name.
QStringList Colonnes(Dao::Database& base, const QString& table) {
    QStringList l;
    auto rs = base.OpenRecordset(QStringLiteral("PRAGMA table_info(%1)").arg(table));
    for (; !rs->Eof(); rs->MoveNext()) {
        const Dao::Valeur defaut = rs->Fields("dflt_value");
        l << QStringLiteral("%1 %2 %3 %4 %5")
                 .arg(rs->Fields("name").Vers_Texte(), rs->Fields("type").Vers_Texte(),
                      defaut.Est_Null() ? QStringLiteral("-") : defaut.Vers_Texte())
                 .arg(rs->Fields("notnull").Vers_Entier())
                 .arg(rs->Fields("pk").Vers_Entier());
    }
    l.sort();
    return l;
}

// Every row of the four tables, each value as text, in the columns the first schema has.
QStringList Contenu(Dao::Database& base, const QMap<QString, QStringList>& colonnes) {
    QStringList lignes;
    for (const QString& table : kTables) {
        auto rs = base.OpenRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList valeurs{table};
            for (const QString& c : colonnes[table]) {
                const Dao::Valeur v = rs->Fields(c);
                valeurs << c + QLatin1Char('=') + (v.Est_Null() ? QStringLiteral("NULL") : v.Vers_Texte());
            }
            lignes << valeurs.join(QLatin1Char('|'));
        }
    }
    return lignes;
}

QMap<QString, QStringList> Noms_Colonnes(Dao::Database& base) {
    QMap<QString, QStringList> noms;
    for (const QString& table : kTables)
        for (const QString& c : Colonnes(base, table)) noms[table] << c.section(QLatin1Char(' '), 0, 0);
    return noms;
}

// A user's database of the first delivered schema (kept as it stood, in the fixtures):
// changed settings, two running auctions (one with a comment, a bid order and warnings),
// two finished ones and the profile row.
void Creer_Ancienne_Base(const QString& fichier) {
    QFile schema(QStringLiteral(PIVEX_FIXTURES_DIR "/store/schema_first.sql"));
    ASSERT_TRUE(schema.open(QIODevice::ReadOnly));
    auto base = Dao::Database::CreateDatabase(fichier, Mot_De_Passe_Base);
    base->ExecuteScript(QString::fromUtf8(schema.readAll()));
    base->ExecuteScript(QStringLiteral(R"(
        UPDATE Config SET Secondes_Avant_Rafraichir = 5400, Rafraichir_Encheres_Au_Demarrage = -1,
            Avertir_Fin_Enchere = -1, date_heure_ebay = '25/12/2026 14:05:09' WHERE id = 1;
        INSERT INTO Enchere (Numero_Objet, Titre_Enchere, Nombre_Encheres, Enchere_En_Cours, Fin_Enchere,
            Pseudo_Vendeur, Commentaire_Enchere, Prix_Max, Choix_Nombre_Secondes, Statut_Enchere,
            Avertir_Secondes_Avant_Fin_Enchere, Avertir_A_Chaque_Nouvelle_Enchere, Avertir_Fin_Enchere)
            VALUES ('110000000101', 'Montre l#$1$#ancienne', 3, 12.5, '25/12/2026 14:05:09', 'horloger',
                    'à revoir', 20, 4, 1, 600, 1, 1);
        INSERT INTO Enchere (Numero_Objet, Titre_Enchere, Fin_Enchere) VALUES ('220000000201', 'Taschenuhr', '01/01/2027 08:00:00');
        INSERT INTO Enchere_Terminee (Numero_Objet, Fin_Enchere, Titre_Enchere, Statut_Enchere, Pays_Site_Ebay)
            VALUES ('330000000301', '02/03/2026 10:00:00', 'Teapot', 8, 3);
        INSERT INTO Enchere_Terminee (Numero_Objet, Fin_Enchere, Titre_Enchere, Statut_Enchere, Pays_Site_Ebay)
            VALUES ('330000000302', '03/03/2026 11:30:00', 'Jukebox', 12, 3);
        INSERT INTO Infos_Demo (ID, Compte_Ebay) VALUES (1, 'moi');
    )"));
    base->Close();
}

class SchemaGrowth : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dossier_.isValid());
        ASSERT_NO_FATAL_FAILURE(Creer_Ancienne_Base(Fichier()));
        auto base = Dao::Database::OpenDatabase(Fichier(), Mot_De_Passe_Base);
        anciennes_colonnes_ = Noms_Colonnes(*base);
        avant_ = Contenu(*base, anciennes_colonnes_);
        ASSERT_EQ(avant_.size(), 6);
    }
    // The database closes before its folder goes.
    void TearDown() override { Fermer_Base_De_Donnees(); }
    QString Fichier() const { return QDir(dossier_.path()).filePath("Pivex.pvx"); }

    QTemporaryDir dossier_;
    QMap<QString, QStringList> anciennes_colonnes_;
    QStringList avant_;
};

}  // namespace

TEST_F(SchemaGrowth, OpeningAnOlderDatabaseKeepsEveryRowAndAddsTheNewSettings) {
    ASSERT_FALSE(anciennes_colonnes_["Config"].contains("Avertir_Secondes_Avant_Fin_Enchere"));
    Definir_Dossier_Application(dossier_.path());
    ASSERT_TRUE(Ouvrir_Base_De_Donnees()) << Texte_Erreurs.toStdString();
    EXPECT_EQ(Contenu(Base(), anciennes_colonnes_), avant_);

    // The user's settings as they were; the new ones as a fresh database has them.
    Option_Avertir_Fin_Enchere = true;
    Option_Avertir_Secondes_Avant_Fin = 77;
    Option_Avertir_A_Chaque_Nouvelle_Enchere = true;
    ASSERT_TRUE(Charger_Configuration());
    EXPECT_EQ(Periode_Rafraichissement, 5400);
    EXPECT_FALSE(Option_Rafraichir_Au_Demarrage);
    EXPECT_FALSE(Option_Avertir_Fin_Enchere);
    EXPECT_EQ(Option_Avertir_Secondes_Avant_Fin, -1);
    EXPECT_FALSE(Option_Avertir_A_Chaque_Nouvelle_Enchere);
    EXPECT_EQ(Heure_Ebay_Courante, Dates::De(2026, 12, 25, 14, 5, 9));

    // The new settings are saved and read like the others, and a second opening adds nothing.
    Option_Avertir_Secondes_Avant_Fin = 1800;
    ASSERT_TRUE(Enregistrer_Configuration());
    Fermer_Base_De_Donnees();
    ASSERT_TRUE(Ouvrir_Base_De_Donnees());
    ASSERT_TRUE(Charger_Configuration());
    EXPECT_EQ(Option_Avertir_Secondes_Avant_Fin, 1800);
    EXPECT_EQ(Contenu(Base(), anciennes_colonnes_), avant_);
}

// The list of added columns and schema.sql tell the same story: an upgraded database has
// the columns, types and defaults of a fresh one.
TEST_F(SchemaGrowth, AnUpgradedDatabaseHasTheColumnsOfAFreshOne) {
    auto ancienne = Dao::Database::OpenDatabase(Fichier(), Mot_De_Passe_Base);
    Mettre_A_Niveau_Schema(*ancienne);
    auto fraiche = Dao::Database::OpenDatabase(QStringLiteral(PIVEX_FRESH_DATABASE), Mot_De_Passe_Base);
    for (const QString& table : kTables)
        EXPECT_EQ(Colonnes(*ancienne, table), Colonnes(*fraiche, table)) << table.toStdString();
    EXPECT_EQ(Contenu(*ancienne, anciennes_colonnes_), avant_);
}

// The build gives the program its database: the fresh one when it has none, else its own,
// brought up to date in place; one it cannot read is left as it is and the step fails.
TEST_F(SchemaGrowth, TheBuildNeverReplacesTheProgramsDatabase) {
    const auto installer = [](const QString& cible) {
        QProcess outil;
        outil.start(QStringLiteral(PIVEX_TOOLS_DIR "/pivex_make_database"),
                    {QStringLiteral("--install"), QStringLiteral(PIVEX_FRESH_DATABASE), cible});
        if (!outil.waitForFinished(120000)) return -1;
        return outil.exitStatus() == QProcess::NormalExit ? outil.exitCode() : -1;
    };
    ASSERT_EQ(installer(Fichier()), 0);
    {
        auto base = Dao::Database::OpenDatabase(Fichier(), Mot_De_Passe_Base);
        EXPECT_EQ(Contenu(*base, anciennes_colonnes_), avant_);
        EXPECT_TRUE(Colonnes(*base, "Config").join(' ').contains("Avertir_A_Chaque_Nouvelle_Enchere INTEGER -1"));
    }
    // Again: nothing more to do, nothing lost.
    ASSERT_EQ(installer(Fichier()), 0);
    EXPECT_EQ(Contenu(*Dao::Database::OpenDatabase(Fichier(), Mot_De_Passe_Base), anciennes_colonnes_), avant_);

    const QString neuve = QDir(dossier_.path()).filePath("neuve/Pivex.pvx");
    QDir().mkpath(QFileInfo(neuve).path());
    ASSERT_EQ(installer(neuve), 0);
    {
        auto base = Dao::Database::OpenDatabase(neuve, Mot_De_Passe_Base);
        auto rs = base->OpenRecordset("SELECT count(*) AS n FROM Enchere");
        EXPECT_EQ(rs->Fields("n").Vers_Entier(), 0);
    }

    const QString autre = QDir(dossier_.path()).filePath("autre.pvx");
    {
        QFile f(autre);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("pas une base");
    }
    EXPECT_NE(installer(autre), 0);
    QFile f(autre);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "pas une base");
}
