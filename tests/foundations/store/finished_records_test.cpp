/*
 * Checks the write procedures on the finished-auctions history: adding a row, changing its status,
 * deleting one row or every row the list filter shows, and moving an auction from Enchere into
 * Enchere_Terminee. Item numbers are checked before any statement runs. Refusals and engine errors
 * are written to numbered diagnostic files, one per procedure or step, and not returned as text.
 * The move is tested for all-or-nothing behaviour, both alone and inside a transaction the caller
 * has already opened.
 */
#include <QDir>
#include <QStringList>
#include <gtest/gtest.h>

#include "foundations/globals.h"
#include "foundations/store/auction_lists.h"
#include "foundations/store/database.h"
#include "foundations/store/finished_records.h"
#include "support/temp_database.h"

using namespace Gestion_BDD;

namespace {

class FinishedRecords : public Test_Base {
protected:
    void SetUp() override {
        // With now at 31 December 2026 15:00, "today" is the last day of the year and six days
        // back is 25 December 15:00:00.
        Dates::Definir_Maintenant([] { return Dates::De(2026, 12, 31, 15, 0, 0); });
    }

    // Item numbers of a query's rows; by default the whole history ordered by end.
    QStringList Numeros(const QString& sql = "SELECT * FROM Enchere_Terminee ORDER BY Fin_Enchere") {
        QStringList r;
        for (auto rs = Base().OpenRecordset(sql); !rs->Eof(); rs->MoveNext())
            r << rs->Fields("Numero_Objet").Vers_Texte();
        return r;
    }
    // One row per status code 0 to 16 ending in the year, and a few older rows.
    void Remplir() {
        // Row 100 + s has status s and ends s seconds into 31 December, so every status code falls
        // both in today and in this year.
        for (int statut = 0; statut <= 16; ++statut)
            ASSERT_TRUE(Ajouter_Enchere_Terminee_BDD(QString::number(100 + statut),
                                                     Dates::De(2026, 12, 31, 0, 0, statut), "t", statut, 0));
        // The four older rows sit on the edges: 200 one second before today, 201 exactly six days
        // before now, 202 one second earlier, and 203 in the previous year; 21 rows in all.
        ASSERT_TRUE(Ajouter_Enchere_Terminee_BDD("200", Dates::De(2026, 12, 30, 23, 59, 59), "hier", 3, 0));
        ASSERT_TRUE(Ajouter_Enchere_Terminee_BDD("201", Dates::De(2026, 12, 25, 15, 0, 0), "borne", 4, 0));
        ASSERT_TRUE(Ajouter_Enchere_Terminee_BDD("202", Dates::De(2026, 12, 25, 14, 59, 59), "avant", 1, 0));
        ASSERT_TRUE(Ajouter_Enchere_Terminee_BDD("203", Dates::De(2025, 12, 31, 23, 0, 0), "an dernier", 0, 0));
    }
};

}  // namespace

TEST_F(FinishedRecords, AddStatusAndDeleteOneRow) {
    // The title mixes an apostrophe, an HTML entity, double quotes and an emoji.
    ASSERT_TRUE(Ajouter_Enchere_Terminee_BDD("123", Dates::De(2006, 12, 25, 14, 5, 9), "l'objet &amp; \"x\" 😀", 9, 3));
    // The statement shows the end as quoted day-first text, the apostrophe as the #$1$# marker and
    // "&amp;" as "&"; the quotes and the emoji pass through unchanged.
    EXPECT_EQ(Base().Derniere_Instruction(),
              "INSERT INTO Enchere_Terminee(Numero_Objet, Fin_Enchere, Titre_Enchere, Statut_Enchere, Pays_Site_Ebay) "
              "VALUES ('123','25/12/2006 14:05:09','l#$1$#objet & \"x\" 😀', 9, 3)");
    {
        auto rs = Base().OpenRecordset("SELECT * FROM Enchere_Terminee");
        EXPECT_EQ(rs->Fields("Fin_Enchere").Vers_Date(), Dates::De(2006, 12, 25, 14, 5, 9));
        // Restaurer_Texte_De_BDD turns the marker back into an apostrophe.
        EXPECT_EQ(Gestion_Application::Restaurer_Texte_De_BDD(rs->Fields("Titre_Enchere").Vers_Texte()),
                  "l'objet & \"x\" 😀");
        EXPECT_EQ(rs->Fields("Statut_Enchere").Vers_Integer(), 9);
        EXPECT_EQ(rs->Fields("Pays_Site_Ebay").Vers_Integer(), 3);
    }
    EXPECT_TRUE(Modifier_Statut_Enchere_Terminee("123", 11));
    EXPECT_EQ(Base().OpenRecordset("SELECT * FROM Enchere_Terminee")->Fields("Statut_Enchere").Vers_Integer(), 11);
    // Unknown item numbers: no error, nothing changes.
    EXPECT_TRUE(Modifier_Statut_Enchere_Terminee("999", 1));
    EXPECT_TRUE(Supprimer_Enchere_Terminee_BDD("999"));
    EXPECT_EQ(Numeros(), QStringList({"123"}));
    EXPECT_TRUE(Supprimer_Enchere_Terminee_BDD("123"));
    EXPECT_TRUE(Numeros().isEmpty());
    // No .err file means none of these calls logged anything.
    EXPECT_TRUE(QDir(base_.Dossier()).entryList({"*.err"}).isEmpty());
}

TEST_F(FinishedRecords, DeletingTheShownRowsRemovesExactlyWhatTheListShows) {
    struct Cas {
        qint16 type, periode;
    };
    const Cas cas[] = {{-1, -1}, {0, -1}, {1, -1}, {2, -1}, {3, -1}, {-1, 0}, {-1, 1},
                       {1, 0},   {1, 1},  {1, 2},  {0, 6},  {-1, 6}, {3, 5},  {1, 6}};
    // For each case the table is refilled and the rows the list would show are read through the
    // same filter clause; after the delete exactly those must be gone and all the others kept.
    for (const Cas& c : cas) {
        base_.Executer("delete from Enchere_Terminee");
        Remplir();
        const QStringList tous = Numeros();
        const QStringList montres =
            Numeros(Clause_Filtre_Encheres_Terminees("SELECT * FROM Enchere_Terminee", c.type, c.periode) +
                    " ORDER BY Fin_Enchere");
        Supprimer_Encheres_Terminees_Affichees(c.type, c.periode);
        QStringList attendus = tous;
        // removeOne is enough because the numbers from Remplir are unique.
        for (const QString& n : montres) attendus.removeOne(n);
        EXPECT_EQ(Numeros(), attendus) << c.type << "," << c.periode;
    }
    EXPECT_TRUE(QDir(base_.Dossier()).entryList({"*.err"}).isEmpty());
}

TEST_F(FinishedRecords, MissedTypeWithAPeriodDeletesOnlyMissedRowsOfThePeriod) {
    Remplir();
    Supprimer_Encheres_Terminees_Affichees(1, 1);  // missed, since 25/12/2026 15:00:00
    const QStringList restants = Numeros();
    // Worked count: the missed statuses 1, 3 to 7, 9 and 10 give 101, 103 to 107, 109 and 110
    // today, plus 200 (status 3) and 201 (status 4, on the bound); 202 is also status 1 but one
    // second early, so 10 of 21 rows go.
    for (const char* n : {"101", "103", "104", "105", "106", "107", "109", "110", "200", "201"})
        EXPECT_FALSE(restants.contains(n)) << n;
    for (const char* n : {"100", "102", "108", "111", "116", "202", "203"}) EXPECT_TRUE(restants.contains(n)) << n;
    EXPECT_EQ(restants.size(), 21 - 10);

    // No type and no period deletes everything.
    Supprimer_Encheres_Terminees_Affichees(-1, -1);
    EXPECT_TRUE(Numeros().isEmpty());
}

TEST_F(FinishedRecords, RefusedItemNumbersAndEngineErrorsWriteEachProceduresFile) {
    ASSERT_TRUE(Ajouter_Enchere_Terminee_BDD("1", Dates::De(2026, 1, 1), "t", 0, 0));
    // A number carrying a quote is refused before any statement runs, so row "1" is not
    // duplicated.
    EXPECT_FALSE(
        Ajouter_Enchere_Terminee_BDD("1','01/01/2026 00:00:00','x',0,0) --", Dates::De(2026, 1, 1), "t", 0, 0));
    EXPECT_FALSE(Supprimer_Enchere_Terminee_BDD("1' or '1'='1"));
    // A leading space is enough to have the number refused.
    EXPECT_FALSE(Modifier_Statut_Enchere_Terminee(" 1", 3));
    // The refused number is written into the message as given.
    EXPECT_EQ(base_.Diagnostic("Debug7.err"), PIVEX_VERSION " \r\nNuméro d'objet refusé : 1' or '1'='1");
    EXPECT_TRUE(base_.Diagnostic_Existe("Debug5.err"));
    EXPECT_TRUE(base_.Diagnostic_Existe("Debug44.err"));
    EXPECT_EQ(Numeros(), QStringList({"1"}));
    EXPECT_EQ(Base().OpenRecordset("SELECT * FROM Enchere_Terminee")->Fields("Statut_Enchere").Vers_Integer(), 0);

    // With the table gone every call reaches the engine and fails; each file now holds the
    // engine's message, replacing the refusal text written earlier.
    base_.Executer("DROP TABLE Enchere_Terminee");
    EXPECT_FALSE(Ajouter_Enchere_Terminee_BDD("1", Dates::De(2026, 1, 1), "t", 0, 0));
    EXPECT_FALSE(Supprimer_Enchere_Terminee_BDD("1"));
    EXPECT_FALSE(Modifier_Statut_Enchere_Terminee("1", 3));
    Supprimer_Encheres_Terminees_Affichees(-1, -1);
    for (const char* f : {"Debug5.err", "Debug7.err", "Debug44.err", "Debug8.err"})
        EXPECT_EQ(base_.Diagnostic(f), PIVEX_VERSION " \r\nno such table: Enchere_Terminee") << f;
    // The failures go to the files only.
    EXPECT_TRUE(Texte_Erreurs.isEmpty());
}

// The move of an ended auction: all or nothing, and one history row per item and end.
TEST_F(FinishedRecords, MoveToTheHistoryIsAllOrNothing) {
    const Date fin = Dates::De(2026, 12, 30, 10, 0, 0);
    // Counts the live rows in Enchere for one number.
    const auto en_cours = [](const QString& numero) {
        return Base()
            .OpenRecordset("SELECT count(*) AS n FROM Enchere WHERE Numero_Objet = '" + numero + "'")
            ->Fields("n")
            .Vers_Entier();
    };
    const auto inserer = [&](const QString& numero) {
        base_.Executer("INSERT INTO Enchere (Numero_Objet, Titre_Enchere, Fin_Enchere) VALUES ('" + numero +
                       "', 'x', '30/12/2026 10:00:00')");
    };
    struct Cas {
        const char* trigger;  // refuses one of the two writes
        const char* diagnostic;
    };
    // Each case refuses one of the move's two writes, either the insert into the history (logged
    // in Debug5.err) or the delete from Enchere (Debug6.err); the move must then leave both tables
    // as they were, with no transaction open.
    const Cas cas[] = {
        {"CREATE TRIGGER Refus BEFORE INSERT ON Enchere_Terminee BEGIN SELECT RAISE(ABORT, 'refus'); END",
         "Debug5.err"},
        {"CREATE TRIGGER Refus BEFORE DELETE ON Enchere BEGIN SELECT RAISE(ABORT, 'refus'); END", "Debug6.err"},
    };
    inserer("1");
    for (const Cas& c : cas) {
        base_.Executer(c.trigger);
        EXPECT_FALSE(Deplacer_Enchere_Terminee_BDD("1", fin, "x", 0, 0)) << c.diagnostic;
        EXPECT_TRUE(base_.Diagnostic_Existe(c.diagnostic)) << c.diagnostic;
        EXPECT_TRUE(Numeros().isEmpty()) << c.diagnostic;
        EXPECT_EQ(en_cours("1"), 1) << c.diagnostic;
        EXPECT_FALSE(Base().En_Transaction()) << c.diagnostic;
        base_.Executer("DROP TRIGGER Refus");
    }
    // A trailing space is refused, again leaving no transaction open.
    EXPECT_FALSE(Deplacer_Enchere_Terminee_BDD("1 ", fin, "x", 0, 0));
    EXPECT_FALSE(Base().En_Transaction());

    ASSERT_TRUE(Deplacer_Enchere_Terminee_BDD("1", fin, "l'objet", 3, 2));
    EXPECT_EQ(en_cours("1"), 0);
    EXPECT_EQ(Numeros(), QStringList({"1"}));
    // Added again and ended again with the same end: still one row; another end: a row of its own.
    inserer("1");
    // Same number and same end: the history keeps one row, yet the live row is still removed.
    ASSERT_TRUE(Deplacer_Enchere_Terminee_BDD("1", fin, "l'objet", 3, 2));
    EXPECT_EQ(Numeros(), QStringList({"1"}));
    EXPECT_EQ(en_cours("1"), 0);
    inserer("1");
    // One second later counts as another end and adds a second row.
    ASSERT_TRUE(Deplacer_Enchere_Terminee_BDD("1", Dates::Ajouter_Secondes(fin, 1), "l'objet", 3, 2));
    EXPECT_EQ(Numeros(), QStringList({"1", "1"}));
    // The oldest row is the first move, and its fields keep the values given then.
    auto rs = Base().OpenRecordset("SELECT * FROM Enchere_Terminee ORDER BY Fin_Enchere");
    EXPECT_EQ(rs->Fields("Titre_Enchere").Vers_Texte(), "l#$1$#objet");
    EXPECT_EQ(rs->Fields("Statut_Enchere").Vers_Integer(), 3);
    EXPECT_EQ(rs->Fields("Pays_Site_Ebay").Vers_Integer(), 2);
    EXPECT_EQ(rs->Fields("Fin_Enchere").Vers_Date(), fin);
}

// Inside a transaction already open (a lot of writes), the move is a part of it: a failed
// move undoes its own writes only, a done one is kept by the outer commit.
TEST_F(FinishedRecords, MoveInsideAnOpenTransactionTakesPartInIt) {
    base_.Executer(
        "INSERT INTO Enchere (Numero_Objet, Titre_Enchere, Fin_Enchere) VALUES ('1', 'x', '30/12/2026 10:00:00')");
    base_.Executer(
        "INSERT INTO Enchere (Numero_Objet, Titre_Enchere, Fin_Enchere) VALUES ('2', 'y', '30/12/2026 10:00:00')");
    base_.Executer("CREATE TRIGGER Refus BEFORE DELETE ON Enchere WHEN OLD.Numero_Objet = '2' "
                   "BEGIN SELECT RAISE(ABORT, 'refus'); END");
    // The caller opens the transaction itself.
    Base().Execute("BEGIN");
    EXPECT_TRUE(Deplacer_Enchere_Terminee_BDD("1", Dates::De(2026, 12, 30, 10, 0, 0), "x", 0, 0));
    EXPECT_FALSE(Deplacer_Enchere_Terminee_BDD("2", Dates::De(2026, 12, 30, 10, 0, 0), "y", 0, 0));
    // The failed move did not end the caller's transaction.
    ASSERT_TRUE(Base().En_Transaction());
    Base().Execute("COMMIT");
    // After the commit, item 1 is moved and item 2 is still live with no history row, so only the
    // failed move's own writes were undone.
    EXPECT_EQ(Numeros(), QStringList({"1"}));
    EXPECT_EQ(Numeros("SELECT * FROM Enchere"), QStringList({"2"}));
}
