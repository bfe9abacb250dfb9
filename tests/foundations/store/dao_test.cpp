/*
 * Tests for the store layer: opening encrypted files, rewriting the SQL dialect, storing dates,
 * refusing trailing text, passing engine errors on, converting values and keeping very long
 * literals intact. Free helpers turn an opening exception into its text (Ouvrir_Erreur), write raw
 * bytes to a file (Ecrire) and gather one column of a query as text (Colonne). The DaoBase tests
 * run on the store that Gestion_BDD::Base() returns, under a Test_Base fixture, and insert rows
 * through Inserer.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

#include "foundations/store/dao.h"
#include "foundations/store/database.h"
#include "support/disk_refusal.h"
#include "support/real_part.h"
#include "support/temp_database.h"

using Dao::Database;
using Dao::Erreur;
using Dao::Valeur;

namespace {

// Gives the description of the Erreur that opening throws, or an empty QString when opening
// succeeds; callers read an empty result as success.
QString Ouvrir_Erreur(const QString& fichier, const QString& mot_de_passe) {
    try {
        Database::OpenDatabase(fichier, mot_de_passe);
    } catch (const Erreur& e) {
        return e.Description();
    }
    return QString();
}

// A failed ASSERT_TRUE here returns only from this helper, so the calling test keeps running and
// later checks may fail as well.
void Ecrire(const QString& fichier, const QByteArray& octets) {
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

// Reads column nom as text from every row until Eof; Vers_Texte throws on null, so a null in that
// column ends the call with Erreur.
QStringList Colonne(Database& db, const QString& sql, const QString& nom) {
    QStringList r;
    for (auto rs = db.OpenRecordset(sql); !rs->Eof(); rs->MoveNext()) r << rs->Fields(nom).Vers_Texte();
    return r;
}

}  // namespace

// A plain SQLite file begins with "SQLite format 3"; without those bytes the delivered file cannot
// be read by the engine without the key.
TEST(Dao, DeliveredFileIsEncryptedAndHoldsTheSchema) {
    Base_Temporaire base(false);
    QFile f(base.Fichier());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.read(16).startsWith("SQLite format 3"));
    f.close();

    // The schema must hold exactly these four tables, sorted by name, and Config exactly one row,
    // with id 1.
    auto db = Database::OpenDatabase(base.Fichier(), Gestion_BDD::Mot_De_Passe_Base);
    EXPECT_EQ(Colonne(*db, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name", "name"),
              QStringList({"Config", "Enchere", "Enchere_Terminee", "Infos_Demo"}));
    auto rs = db->OpenRecordset("SELECT * FROM Config");
    ASSERT_FALSE(rs->Eof());
    EXPECT_EQ(rs->Fields("id").Vers_Entier(), 1);
    EXPECT_EQ(rs->Fields("date_heure_ebay").Vers_Date(), Dates::De(1900, 1, 1, 1, 1, 1));
    rs->MoveNext();
    EXPECT_TRUE(rs->Eof());
}

TEST(Dao, OpeningFailsOnMissingWrongKeyGarbageAndEmptyFilesAndCreatesNothing) {
    Base_Temporaire base(false);
    const QString absent = QDir(base.Dossier()).filePath("absent.pvx");
    EXPECT_FALSE(Ouvrir_Erreur(absent, Gestion_BDD::Mot_De_Passe_Base).isEmpty());
    EXPECT_FALSE(QFile::exists(absent));

    // The whole file is kept before the refused keys so that any byte they change shows in the
    // comparison below.
    const QByteArray avant = [&] {
        QFile f(base.Fichier());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    EXPECT_FALSE(Ouvrir_Erreur(base.Fichier(), "457kt208wf614").isEmpty());
    EXPECT_FALSE(Ouvrir_Erreur(base.Fichier(), "").isEmpty());
    QFile f(base.Fichier());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), avant) << "a refused key must leave the file untouched";

    const QString garbage = QDir(base.Dossier()).filePath("garbage.pvx");
    Ecrire(garbage, QByteArray(4096, 'x'));
    EXPECT_FALSE(Ouvrir_Erreur(garbage, Gestion_BDD::Mot_De_Passe_Base).isEmpty());

    const QString vide = QDir(base.Dossier()).filePath("vide.pvx");
    Ecrire(vide, QByteArray());
    EXPECT_FALSE(Ouvrir_Erreur(vide, Gestion_BDD::Mot_De_Passe_Base).isEmpty());

    const QString plain = QDir(base.Dossier()).filePath("plain.pvx");
    // plain.pvx does not exist, so this path has no parent folder and cannot be created.
    EXPECT_FALSE(Ouvrir_Erreur(plain + "/sub/x.pvx", Gestion_BDD::Mot_De_Passe_Base).isEmpty());
    // The delivered copy plus garbage.pvx and vide.pvx: a file left behind by any refused opening
    // would raise the count past 3.
    EXPECT_EQ(QDir(base.Dossier()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 3);
}

// A file the program may not write: its permissions stop an ordinary user; the superuser
// (as in CI) only meets a read-only file system.
TEST(Dao, FileThatCannotBeWrittenIsRefused) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString programme = dossier.filePath("disque");
    Petit_Disque disque(programme, 512 * 1024);
    const QString fichier = QDir(programme).filePath("Pivex.pvx");
    ASSERT_TRUE(QFile::copy(PIVEX_FRESH_DATABASE, fichier));
    // On a mounted 512 KiB disk the copy is made read-only as a file system; otherwise only the
    // file's permissions are narrowed.
    if (disque.Monte()) {
        ASSERT_TRUE(disque.Lecture_Seule());
    } else {
        // The superuser writes past owner-only permissions, so without a mount the test has
        // nothing real to check.
        if (geteuid() == 0)
            PIVEX_SANS_PARTIE_REELLE("no file system may be mounted here: " + disque.Erreur().toStdString());
        ASSERT_TRUE(QFile::setPermissions(fichier, QFileDevice::ReadOwner));
    }
    EXPECT_TRUE(Ouvrir_Erreur(fichier, Gestion_BDD::Mot_De_Passe_Base).contains("lecture seule"));
}

TEST(Dao, TranslatesTheDialect) {
    struct Cas {
        const char* entree;
        const char* sortie;
    };
    // Each pair is input and expected rewrite: "delete *" loses its star, and a lone-table ORDER
    // BY gets ", rowid" added after its last key, before a closing semicolon; trailing spaces go,
    // as in "desc " becoming "desc, rowid". Text inside literals, joins, UNION, subqueries, GROUP
    // BY and an ORDER BY not at the end stay unchanged.
    const Cas cas[] = {
        {"delete * from Enchere_Terminee where x = 1", "delete from Enchere_Terminee where x = 1"},
        {"  DELETE   *   FROM Enchere_Terminee", "  DELETE FROM Enchere_Terminee"},
        {"delete from Enchere where Numero_Objet = '1'", "delete from Enchere where Numero_Objet = '1'"},
        {"SELECT * FROM Enchere ORDER BY Fin_Enchere", "SELECT * FROM Enchere ORDER BY Fin_Enchere, rowid"},
        {"select * from Enchere_Terminee where Statut_Enchere = 0  order by Fin_Enchere desc ",
         "select * from Enchere_Terminee where Statut_Enchere = 0  order by Fin_Enchere desc, rowid"},
        {"INSERT INTO t VALUES ('delete * from x order by y')", "INSERT INTO t VALUES ('delete * from x order by y')"},
        {"SELECT * FROM Config where id=1", "SELECT * FROM Config where id=1"},
        // Several keys, directions, a closing semicolon: rowid comes last, as the final tie-break.
        {"SELECT * FROM Enchere_Terminee ORDER BY Statut_Enchere DESC, Fin_Enchere",
         "SELECT * FROM Enchere_Terminee ORDER BY Statut_Enchere DESC, Fin_Enchere, rowid"},
        {"SELECT * FROM Enchere where Statut_Enchere = 1 ORDER BY Fin_Enchere asc , Titre_Enchere;",
         "SELECT * FROM Enchere where Statut_Enchere = 1 ORDER BY Fin_Enchere asc , Titre_Enchere, rowid;"},
        // Where one table's rowid is not what the rows are made of, the statement is left alone.
        {"SELECT * FROM Enchere_Terminee e, Config ORDER BY Fin_Enchere",
         "SELECT * FROM Enchere_Terminee e, Config ORDER BY Fin_Enchere"},
        {"SELECT Numero_Objet FROM Enchere UNION SELECT Numero_Objet FROM Enchere_Terminee ORDER BY Numero_Objet",
         "SELECT Numero_Objet FROM Enchere UNION SELECT Numero_Objet FROM Enchere_Terminee ORDER BY Numero_Objet"},
        {"SELECT * FROM (SELECT * FROM Enchere) ORDER BY Fin_Enchere",
         "SELECT * FROM (SELECT * FROM Enchere) ORDER BY Fin_Enchere"},
        {"SELECT Statut_Enchere FROM Enchere GROUP BY Statut_Enchere ORDER BY Statut_Enchere",
         "SELECT Statut_Enchere FROM Enchere GROUP BY Statut_Enchere ORDER BY Statut_Enchere"},
        {"SELECT * FROM Enchere ORDER BY Fin_Enchere WHERE Statut_Enchere = 1",
         "SELECT * FROM Enchere ORDER BY Fin_Enchere WHERE Statut_Enchere = 1"},
    };
    // The input is streamed with each check so that a failure names its case.
    for (const Cas& c : cas) EXPECT_EQ(Dao::Traduire_SQL(c.entree), QString(c.sortie)) << c.entree;
}

class DaoBase : public Test_Base {
protected:
    Database& db() { return Gestion_BDD::Base(); }
    // numero and fin are pasted between quotes unescaped, so callers pass values without quotes;
    // fin is day-first text.
    void Inserer(const QString& numero, const QString& fin) {
        db().Execute(
            "INSERT INTO Enchere_Terminee(Numero_Objet, Fin_Enchere, Titre_Enchere, Statut_Enchere, Pays_Site_Ebay) "
            "VALUES ('" +
            numero + "','" + fin + "','t', 0, 0)");
    }
};

TEST_F(DaoBase, CDateReadsDayFirstInAnyCaseAndRefusesNonDates) {
    // The function name matches in any case, and "01/03/2007" reads day first as 1 March.
    for (const char* nom : {"CDate", "Cdate", "cdate", "CDATE"}) {
        auto rs = db().OpenRecordset(QString("SELECT %1('01/03/2007 08:04:05') AS d").arg(nom));
        EXPECT_EQ(rs->Fields("d").Vers_Date(), Dates::De(2007, 3, 1, 8, 4, 5)) << nom;
    }
    try {
        // Text that is no date throws, with the description checked below.
        db().OpenRecordset("SELECT CDate('pas une date') AS d");
        FAIL() << "no error";
    } catch (const Erreur& e) {
        EXPECT_EQ(e.Description(), QStringLiteral("Incompatibilité de type"));
    }
}

TEST_F(DaoBase, DateColumnsStoreDateTimesSortChronologicallyAndFilter) {
    // Day-first text would sort 02/01 after 01/02; stored date-times must not.
    Inserer("3", "01/02/2007 00:00:00");
    // As text "01/02..." sorts before "02/01..." and "31/12..."; as dates the order is 31 Dec
    // 2006, 2 Jan 2007, 1 Feb 2007.
    Inserer("1", "02/01/2007 00:00:00");
    Inserer("2", "31/12/2006 23:59:59");
    // Goes through the "delete *" rewrite; a delete that matches no row is not an error.
    db().Execute("delete * from Enchere_Terminee where Numero_Objet = '9'");  // no row: no error
    EXPECT_EQ(Colonne(db(), "SELECT * FROM Enchere_Terminee ORDER BY Fin_Enchere", "Numero_Objet"),
              QStringList({"2", "1", "3"}));
    auto rs = db().OpenRecordset("SELECT * FROM Enchere_Terminee where Numero_Objet = '3'");
    // The column holds a Date alternative, not the text it was written as.
    EXPECT_TRUE(std::holds_alternative<Date>(rs->Fields("Fin_Enchere").Brut()));
    EXPECT_EQ(rs->Fields("Fin_Enchere").Vers_Date(), Dates::De(2007, 2, 1));

    // CDate('02/01/2007') is 2 January, so row 2 (31 Dec 2006) is left out.
    EXPECT_EQ(
        Colonne(db(),
                "SELECT * FROM Enchere_Terminee where Fin_Enchere >= CDate('02/01/2007 00:00:00') ORDER BY Fin_Enchere",
                "Numero_Objet"),
        QStringList({"1", "3"}));
    EXPECT_EQ(
        Colonne(
            db(),
            "SELECT * FROM Enchere_Terminee where year(Fin_Enchere) =  2007 and month(Fin_Enchere) =  1 and day(Fin_Enchere)=  2",
            "Numero_Objet"),
        QStringList({"1"}));

    // An update through a bare quoted date is converted too; a non-date fails and changes nothing.
    db().Execute("UPDATE Enchere_Terminee SET Fin_Enchere = '05/06/2008 10:11:12' WHERE Numero_Objet = '2'");
    // The failing update throws, and the order below shows row 1 kept its date.
    EXPECT_THROW(db().Execute("UPDATE Enchere_Terminee SET Fin_Enchere = 'demain' WHERE Numero_Objet = '1'"), Erreur);
    // Row 2 now ends on 5 June 2008, after both 2007 rows.
    EXPECT_EQ(Colonne(db(), "SELECT * FROM Enchere_Terminee ORDER BY Fin_Enchere", "Numero_Objet"),
              QStringList({"1", "3", "2"}));
    // Execute returns the count of rows deleted.
    EXPECT_EQ(db().Execute("delete * from Enchere_Terminee"), 3);
}

TEST_F(DaoBase, EqualKeysKeepInsertionOrder) {
    // Five equal end times inserted in a mixed order; only the appended rowid decides among them.
    for (const char* n : {"50", "10", "40", "20", "30"}) Inserer(n, "01/01/2010 12:00:00");
    Inserer("5", "01/01/2009 12:00:00");
    EXPECT_EQ(Colonne(db(), "SELECT * FROM Enchere_Terminee ORDER BY Fin_Enchere", "Numero_Objet"),
              QStringList({"5", "50", "10", "40", "20", "30"}));
    // The same holds with a WHERE clause and a doubled space before ORDER BY.
    EXPECT_EQ(
        Colonne(db(), "SELECT * FROM Enchere_Terminee where Statut_Enchere = 0  ORDER BY Fin_Enchere", "Numero_Objet"),
        QStringList({"5", "50", "10", "40", "20", "30"}));
}

TEST_F(DaoBase, SeveralSortKeysAndJoinsStillRun) {
    for (const char* n : {"50", "10", "40"}) Inserer(n, "01/01/2010 12:00:00");
    // All three rows share status and end time, so the rowid tie-break gives insertion order.
    EXPECT_EQ(Colonne(db(), "SELECT * FROM Enchere_Terminee ORDER BY Statut_Enchere DESC, Fin_Enchere", "Numero_Objet"),
              QStringList({"50", "10", "40"}));
    // The join with the single Config row is left unrewritten and still gives one row per auction.
    EXPECT_EQ(Colonne(db(), "SELECT * FROM Enchere_Terminee e, Config ORDER BY Fin_Enchere", "Numero_Objet").size(), 3);
    EXPECT_EQ(
        Colonne(
            db(),
            "SELECT Numero_Objet FROM Enchere UNION SELECT Numero_Objet FROM Enchere_Terminee ORDER BY Numero_Objet",
            "Numero_Objet"),
        QStringList({"10", "40", "50"}));
}

TEST_F(DaoBase, TextAfterTheEndOfAStatementIsRefusedAndNothingRuns) {
    // A second statement, a NUL character followed by text, and an empty statement followed by
    // text.
    const QString suites[] = {"; UPDATE Config SET Confirmer_Reduire_Pivex = 6", QString(QChar(0)) + " x", "; ;x"};
    for (const QString& suite : suites) {
        EXPECT_THROW(db().Execute("UPDATE Config SET Confirmer_Reduire_Pivex = 5" + suite), Erreur);
        EXPECT_THROW(db().OpenRecordset("SELECT * FROM Config" + suite), Erreur);
    }
    // The value is still 1, so not even the statement before the suffix ran.
    EXPECT_EQ(Colonne(db(), "SELECT * FROM Config", "Confirmer_Reduire_Pivex"), QStringList({"1"}));
    // A closing semicolon followed only by spaces and a line break is accepted.
    db().Execute("UPDATE Config SET Confirmer_Reduire_Pivex = 5 ; \r\n");
    EXPECT_EQ(Colonne(db(), "SELECT * FROM Config;", "Confirmer_Reduire_Pivex"), QStringList({"5"}));
}

TEST_F(DaoBase, EngineErrorsCarryTheEngineDescription) {
    struct Cas {
        const char* sql;
        const char* description;
    };
    const Cas cas[] = {{"UPDATE Absente SET x = 1", "no such table: Absente"},
                       {"UPDATE Config SET Absente = 1", "no such column: Absente"},
                       {"UPDATE Config SET", "near \"SET\": syntax error"}};
    for (const Cas& c : cas) {
        try {
            db().Execute(c.sql);
            ADD_FAILURE() << c.sql;
        } catch (const Erreur& e) {
            // The description is the engine's message word for word.
            EXPECT_EQ(e.Description(), QString(c.description)) << c.sql;
        }
    }
    EXPECT_THROW(db().OpenRecordset("SELECT * FROM Absente"), Erreur);
    // With no row for id=2 the recordset is at Eof at once; moving on or reading a field then
    // throws.
    auto rs = db().OpenRecordset("SELECT * FROM Config where id=2");
    EXPECT_TRUE(rs->Eof());
    EXPECT_THROW(rs->MoveNext(), Erreur);
    EXPECT_THROW(rs->Fields("id"), Erreur);
}

TEST_F(DaoBase, FieldsByNameInAnyCase) {
    auto rs = db().OpenRecordset("SELECT * FROM Config where id=1");
    EXPECT_EQ(rs->Fields("ID").Vers_Entier(), 1);
    // Names match in any case; the delivered file stores -1 in this column.
    EXPECT_EQ(rs->Fields("secondes_avant_rafraichir").Vers_Long(), -1);
    EXPECT_THROW(rs->Fields("Absente"), Erreur);
}

TEST(DaoValue, Conversions) {
    // A default Valeur is null: the conversions throw, except Vers_Booleen_Oui, which gives false.
    const Valeur null;
    EXPECT_THROW(null.Vers_Entier(), Erreur);
    EXPECT_THROW(null.Vers_Texte(), Erreur);
    EXPECT_THROW(null.Vers_Date(), Erreur);
    EXPECT_THROW(null.Egale_Un(), Erreur);
    EXPECT_FALSE(null.Vers_Booleen_Oui());

    // Vers_Integer takes -32768 to 32767 and Vers_Long the signed 32-bit range; one step past
    // either bound throws.
    EXPECT_EQ(Valeur(qint64(32767)).Vers_Integer(), 32767);
    EXPECT_THROW(Valeur(qint64(32768)).Vers_Integer(), Erreur);
    EXPECT_THROW(Valeur(qint64(-32769)).Vers_Integer(), Erreur);
    EXPECT_THROW(Valeur(qint64(2147483648LL)).Vers_Long(), Erreur);
    // Halves round to even: 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(Valeur(2.5).Vers_Entier(), 2);
    EXPECT_EQ(Valeur(3.5).Vers_Entier(), 4);
    // Spaces around digits are trimmed; empty or non-numeric text throws.
    EXPECT_EQ(Valeur(QString(" 12 ")).Vers_Long(), 12);
    EXPECT_EQ(Valeur(QString("12.5")).Vers_Double(), 12.5);
    EXPECT_THROW(Valeur(QString("abc")).Vers_Double(), Erreur);
    EXPECT_THROW(Valeur(QString("")).Vers_Entier(), Erreur);
    EXPECT_EQ(Valeur(12.5).Vers_Texte(), "12.5");
    EXPECT_EQ(Valeur(QString("25/12/2006 14:05:09")).Vers_Date(), Dates::De(2006, 12, 25, 14, 5, 9));
    // 31 February is refused instead of rolling into March.
    EXPECT_THROW(Valeur(QString("31/02/2006")).Vers_Date(), Erreur);
    // Only exactly 1 counts; 1.5 does not.
    EXPECT_TRUE(Valeur(1.0).Egale_Un());
    EXPECT_FALSE(Valeur(1.5).Egale_Un());
}

// Very long text literals reach the engine as bound values: every statement form must
// store exactly what the literal says, and the statement reads back as it was written.
TEST_F(DaoBase, VeryLongTextLiteralsStoreTheirExactContent) {
    const QString long_texte = QString::fromUtf8("Lampe d'été « laiton » -- /* ").repeated(4000);  // > 64 KiB
    QString echappe = long_texte;
    // Doubling each quote makes the text a valid SQL literal that stores the original.
    echappe.replace("'", "''");
    struct Cas {
        QString sql;
        QString titre;
    };
    // Cases: an escaped long literal; 70000 plain characters; real comments that contain quotes, a
    // quoted table name and a concatenation; and a short literal with one escaped quote.
    const Cas cas[] = {
        {"INSERT INTO Enchere_Terminee(Numero_Objet, Fin_Enchere, Titre_Enchere) VALUES ('1','01/02/2026 10:00:00','" +
             echappe + "')",
         long_texte},
        {"INSERT INTO Enchere_Terminee(Numero_Objet, Fin_Enchere, Titre_Enchere) VALUES ('2','01/02/2026 10:00:00','" +
             QString(70000, 'x') + "')",
         QString(70000, 'x')},
        {"INSERT /* a comment's quote */ INTO \"Enchere_Terminee\"(Numero_Objet, Fin_Enchere, Titre_Enchere) -- it's\n"
         "VALUES ('3','01/02/2026 10:00:00','" +
             echappe + "' || 'fin''s')",
         long_texte + "fin's"},
        {"INSERT INTO Enchere_Terminee(Numero_Objet, Fin_Enchere, Titre_Enchere) VALUES ('4','01/02/2026 10:00:00', 'a''b')",
         "a'b"},
    };
    for (const Cas& c : cas) {
        db().Execute(c.sql);
        // The statement reads back exactly as passed, whatever is bound in its place.
        EXPECT_EQ(db().Derniere_Instruction(), c.sql);
    }
    // Numero_Objet '1' to '4' sorts in the same order as cas, so rows and cases pair up.
    auto rs = db().OpenRecordset("SELECT * FROM Enchere_Terminee ORDER BY Numero_Objet");
    for (const Cas& c : cas) {
        ASSERT_FALSE(rs->Eof());
        EXPECT_EQ(rs->Fields("Titre_Enchere").Vers_Texte(), c.titre)
            << rs->Fields("Numero_Objet").Vers_Texte().toStdString();
        EXPECT_EQ(rs->Fields("Fin_Enchere").Vers_Date(), Dates::De(2026, 2, 1, 10, 0, 0));
        rs->MoveNext();
    }
    // A literal left open is the engine's error, as before.
    EXPECT_THROW(db().Execute("UPDATE Enchere_Terminee SET Titre_Enchere = '" + QString(70000, 'y')), Erreur);
}
