/*
 * Checks how the finished-auctions list is filtered, loaded into the second grid and its parallel
 * arrays, and captioned. Each test fixes "now" through Dates::Definir_Maintenant and writes rows
 * into Enchere_Terminee of a temporary database. It then calls Charger_Encheres_Terminees with a
 * type index and a period index and reads back the grid cells, the selected row,
 * Tab_Numero_Objet_Terminee, Tab_Pays_Site_Ebay_Terminee and the caption.
 * Clause_Filtre_Encheres_Terminees is also checked on its own, both for its exact SQL text and for
 * the index-based plan the engine picks. The failure cases check that a failed load keeps what was
 * already placed and writes Debug2.err.
 */
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "foundations/globals.h"
#include "foundations/store/auction_lists.h"
#include "foundations/store/database.h"
#include "foundations/store/finished_table.h"
#include "foundations/store/grids.h"
#include "foundations/texts.h"
#include "foundations/window_state.h"
#include "support/temp_database.h"

using Gestion_BDD::Charger_Encheres_Terminees;
using Gestion_BDD::Clause_Filtre_Encheres_Terminees;

namespace {

// "Today" for every test: Tuesday 31 March 2026, 14:30:00 on the computer's clock.
const Date kMaintenant = Dates::De(2026, 3, 31, 14, 30, 0);

class FinishedList : public Test_Base {
protected:
    // The clock, the grid and both arrays are global state shared by every test, so each test
    // starts from the same fixed "now" and an empty list; otherwise results would depend on test
    // order and on the real date.
    void SetUp() override {
        Dates::Definir_Maintenant([] { return kMaintenant; });
        Etat_Application::Grille_2().Reinitialiser();
        Tab_Numero_Objet_Terminee.clear();
        Tab_Pays_Site_Ebay_Terminee.clear();
        // A caption no load writes, so a test can tell whether a load replaced it; a failed load
        // must leave "avant".
        Etat_Application::Label_Encheres_Terminees = QStringLiteral("avant");
    }

    // Writes one history row whose end goes through CDate on its SQL text; the title defaults to
    // "t" and the site to 1, so most calls give only a number, an end and a status.
    void Inserer(const QString& numero, Date fin, int statut, const QString& titre = QStringLiteral("t"),
                 int site = 1) {
        base_.Executer(QStringLiteral("INSERT INTO Enchere_Terminee (Numero_Objet, Fin_Enchere, Titre_Enchere, "
                                      "Statut_Enchere, Pays_Site_Ebay) VALUES ('%1', CDate('%2'), '%3', %4, %5)")
                           .arg(numero, Dates::Vers_Texte_SQL(fin), titre)
                           .arg(statut)
                           .arg(site));
    }

    // Collects column 0, which holds the raw item number, of each row from 1 on; row 0 is skipped,
    // and blank cells are dropped so that an emptied grid, which still keeps one blank row, reads
    // as an empty list.
    static QStringList Numeros() {
        QStringList l;
        const FlexGrid& g = Etat_Application::Grille_2();
        for (int r = 1; r < g.Rows(); ++r)
            if (!g.TextMatrix(r, 0).isEmpty()) l << g.TextMatrix(r, 0);
        return l;
    }
};

}  // namespace

TEST_F(FinishedList, FiltersAgainstToday) {
    using Dates::De;
    Inserer("1", De(2026, 3, 31, 0, 0, 0), 0);     // today, first second
    Inserer("2", De(2026, 3, 30, 23, 59, 59), 0);  // yesterday, last second
    Inserer("3", De(2026, 3, 25, 14, 30, 0), 10);  // exactly 6 days ago
    Inserer("4", De(2026, 3, 25, 14, 29, 59), 1);  // one second earlier
    Inserer("5", De(2026, 3, 25, 13, 30, 0), 11);  // 6 days and 1 hour ago
    Inserer("6", De(2026, 2, 28, 14, 30, 0), 2);   // one month back from 31 March
    Inserer("7", De(2026, 2, 28, 14, 29, 59), 8);
    Inserer("8", De(2026, 1, 1, 0, 0, 0), 5);       // this year's first second
    Inserer("9", De(2025, 12, 31, 23, 59, 59), 1);  // last year's last second
    Inserer("10", De(2025, 9, 30, 14, 30, 0), 3);   // six months back
    Inserer("11", De(2025, 12, 31, 14, 30, 0), 0);  // three months back
    Inserer("12", De(2026, 1, 31, 14, 29, 59), 9);  // one second before two months back

    // Each case pairs a type (-1 any, 0 status 0, 1 the missed statuses 1, 3 to 7, 9 and 10, 2
    // status 2, 3 status 8) with a period (-1 any, 0 today, 1 six days, 2 to 5 one, two, three and
    // six months back, 6 this year), and lists the expected numbers by end, oldest first.
    const struct {
        qint16 type, periode;
        QStringList attendus;
    } cas[] = {
        {-1, -1, {"10", "11", "9", "8", "12", "7", "6", "5", "4", "3", "2", "1"}},
        {-1, 0, {"1"}},
        {-1, 1, {"3", "2", "1"}},
        {-1, 2, {"6", "5", "4", "3", "2", "1"}},
        {-1, 3, {"7", "6", "5", "4", "3", "2", "1"}},
        {-1, 4, {"11", "9", "8", "12", "7", "6", "5", "4", "3", "2", "1"}},
        {-1, 5, {"10", "11", "9", "8", "12", "7", "6", "5", "4", "3", "2", "1"}},
        {-1, 6, {"8", "12", "7", "6", "5", "4", "3", "2", "1"}},
        {0, -1, {"11", "2", "1"}},
        {0, 0, {"1"}},
        {1, -1, {"10", "9", "8", "12", "4", "3"}},  // 11 (outbid) is in no type
        {1, 1, {"3"}},                              // the period holds for every missed status
        {1, 6, {"8", "12", "4", "3"}},
        {2, -1, {"6"}},
        {2, 2, {"6"}},
        {3, -1, {"7"}},
        {3, 2, {}},
    };
    // Worked example: period 2 counts one calendar month back from 31 March and lands on 28
    // February 14:30:00, so row 6 at that second is kept and row 7, one second earlier, is not;
    // period 3 starts at 31 January 14:30:00 and so leaves out row 12.
    for (const auto& c : cas) {
        ASSERT_TRUE(Charger_Encheres_Terminees(c.type, c.periode)) << c.type << " " << c.periode;
        EXPECT_EQ(Numeros(), c.attendus) << c.type << " " << c.periode;
        // The caption counts only the rows loaded, for example 3 for (-1, 1).
        EXPECT_EQ(Etat_Application::Label_Encheres_Terminees,
                  QStringLiteral("Annonces terminées (%1)").arg(c.attendus.size()))
            << c.type << " " << c.periode;
    }
}

TEST_F(FinishedList, StatementTexts) {
    const QString debut = QStringLiteral("SELECT * FROM Enchere_Terminee");
    // With no type and no period the start comes back unchanged, with no "where".
    EXPECT_EQ(Clause_Filtre_Encheres_Terminees(debut, -1, -1), debut);
    // A type-only clause ends in a space, so an ORDER BY appended by the caller follows two
    // spaces; the same trailing space shows before "and" when a period follows, as with type 3 and
    // period 6.
    EXPECT_EQ(Clause_Filtre_Encheres_Terminees(debut, 0, -1) + " ORDER BY Fin_Enchere",
              debut + " where Statut_Enchere = 0  ORDER BY Fin_Enchere");
    // "Today" is a closed range from 00:00:00 to 23:59:59 of the fixed date, written day first.
    EXPECT_EQ(
        Clause_Filtre_Encheres_Terminees(debut, -1, 0),
        debut + " where Fin_Enchere >= CDate('31/03/2026 00:00:00') and Fin_Enchere <= CDate('31/03/2026 23:59:59')");
    // The clause is appended to any start, here a delete, so the shown rows can be deleted with
    // the same filter. The missed statuses are grouped in parentheses so that the "and" on the
    // period applies to all of them. Period 1 has only a lower bound, six days before 14:30:00.
    EXPECT_EQ(Clause_Filtre_Encheres_Terminees(QStringLiteral("delete * from Enchere_Terminee"), 1, 1),
              "delete * from Enchere_Terminee where (Statut_Enchere = 1 or (Statut_Enchere >= 3 and "
              "Statut_Enchere <= 7) or Statut_Enchere = 9 or Statut_Enchere = 10) and Fin_Enchere >= "
              "CDate('25/03/2026 14:30:00')");
    EXPECT_EQ(Clause_Filtre_Encheres_Terminees(debut, 3, 6),
              debut + " where Statut_Enchere = 8  and Fin_Enchere >= CDate('01/01/2026 00:00:00') and Fin_Enchere <= "
                      "CDate('31/12/2026 23:59:59')");
    // Type 4 and period 7 are out of range and throw Dao::Erreur instead of giving an unfiltered
    // statement.
    EXPECT_THROW(Clause_Filtre_Encheres_Terminees(debut, 4, -1), Dao::Erreur);
    EXPECT_THROW(Clause_Filtre_Encheres_Terminees(debut, -1, 7), Dao::Erreur);
}

// "Today" and "this year" are calendar ranges found through the index on the end: the same
// rows as the year, month and day of each end worked out by the engine, at the edges of the
// day and of the year, without reading the whole table.
TEST_F(FinishedList, DayAndYearFiltersUseTheEndIndexAndKeepTheCalendarRows) {
    using Dates::De;
    // Ends on both sides of each edge: the first and last second of today, the days before and
    // after, the same date a year earlier, the first and last second of 2026 with the seconds just
    // outside it, and a February date.
    const Date fins[] = {De(2026, 3, 31, 0, 0, 0),     De(2026, 3, 31, 23, 59, 59),  De(2026, 3, 30, 23, 59, 59),
                         De(2026, 4, 1, 0, 0, 0),      De(2025, 3, 31, 14, 30, 0),   De(2026, 1, 1, 0, 0, 0),
                         De(2025, 12, 31, 23, 59, 59), De(2026, 12, 31, 23, 59, 59), De(2027, 1, 1, 0, 0, 0),
                         De(2026, 2, 28, 12, 0, 0)};
    int numero = 0;
    for (const Date fin : fins) {
        // The status is taken before the increment, so row "1" gets 0, "2" gets 1, "3" gets 2 and
        // so on, which gives every case rows of several statuses.
        const int statut = numero % 3;
        Inserer(QString::number(++numero), fin, statut);
    }
    // A row with no end, which neither the calendar functions nor the range bounds may pick up.
    base_.Executer("INSERT INTO Enchere_Terminee (Numero_Objet, Fin_Enchere, Statut_Enchere) VALUES ('99', NULL, 0)");

    // Returns the item numbers of a statement's rows in the order the engine yields them.
    const auto numeros = [](const QString& sql) {
        QStringList l;
        auto rs = Gestion_BDD::Base().OpenRecordset(sql);
        for (; !rs->Eof(); rs->MoveNext()) l << rs->Fields("Numero_Objet").Vers_Texte();
        return l;
    };
    const QString debut = QStringLiteral("SELECT * FROM Enchere_Terminee");
    const struct {
        qint16 type, periode;
        const char* calendrier;
    } cas[] = {
        {-1, 0, " where year(Fin_Enchere) = 2026 and month(Fin_Enchere) = 3 and day(Fin_Enchere) = 31"},
        {-1, 6, " where year(Fin_Enchere) = 2026"},
        {1, 0,
         " where (Statut_Enchere = 1 or (Statut_Enchere >= 3 and Statut_Enchere <= 7) or Statut_Enchere = 9 or "
         "Statut_Enchere = 10) and year(Fin_Enchere) = 2026 and month(Fin_Enchere) = 3 and day(Fin_Enchere) = 31"},
        {0, 6, " where Statut_Enchere = 0 and year(Fin_Enchere) = 2026"},
    };
    for (const auto& c : cas) {
        const QString filtre = Clause_Filtre_Encheres_Terminees(debut, c.type, c.periode) + " ORDER BY Fin_Enchere";
        // The expected rows come from the engine's own year, month and day of each end, apart from
        // the bounds the clause works out.
        const QStringList attendus = numeros(debut + QLatin1String(c.calendrier) + " ORDER BY Fin_Enchere");
        // Keeps two empty lists from passing as equal.
        EXPECT_FALSE(attendus.isEmpty()) << c.calendrier;
        EXPECT_EQ(numeros(filtre), attendus) << filtre.toStdString();

        QStringList plan;
        // The plan must show a SEARCH on the Enchere_Terminee_Par_Fin index with both a lower and
        // an upper bound, so the filter reads only that range instead of scanning the table.
        auto rs = Gestion_BDD::Base().OpenRecordset("EXPLAIN QUERY PLAN " + filtre);
        for (; !rs->Eof(); rs->MoveNext()) plan << rs->Fields("detail").Vers_Texte();
        EXPECT_TRUE(
            plan.join('\n').contains(QRegularExpression("SEARCH .*Enchere_Terminee_Par_Fin \\(Fin_Enchere>\\? AND "
                                                        "Fin_Enchere<\\?\\)")))
            << (filtre + "\n" + plan.join('\n')).toStdString();
    }
}

TEST_F(FinishedList, CellsArraysAndCaption) {
    // The title is stored in its database form, and status 16 and site 13 land in the status
    // column and in the sites array.
    Inserer("555", Dates::De(2026, 3, 2, 9, 5, 7), 16, QStringLiteral("L#$1$#objet"), 13);
    Inserer("444", Dates::De(2026, 3, 1, 23, 0, 0), 0, QStringLiteral("a"), 9);
    ASSERT_TRUE(Charger_Encheres_Terminees(-1, -1));
    const FlexGrid& g = Etat_Application::Grille_2();
    // Row 0 plus one row per record, ordered by end: 444 (1 March) in row 1 and 555 in row 2.
    ASSERT_EQ(g.Rows(), 3);
    // Columns 0 to 4 hold the raw number, the number and the restored title each after a space,
    // the end as dd/mm/yy hh:mm:ss, and the status text.
    EXPECT_EQ(QStringList(
                  {g.TextMatrix(2, 0), g.TextMatrix(2, 1), g.TextMatrix(2, 2), g.TextMatrix(2, 3), g.TextMatrix(2, 4)}),
              QStringList({"555", " 555", " L'objet", "02/03/26 09:05:07",
                           Gestion_Langues::Get_Texte_Statut_Enchere_Terminee(16)}));
    // Keeps the column-4 check from passing on two empty texts.
    EXPECT_FALSE(Gestion_Langues::Get_Texte_Statut_Enchere_Terminee(16).isEmpty());
    // Index 0 of both arrays is a blank entry, so each array index matches its grid row.
    EXPECT_EQ(Tab_Numero_Objet_Terminee, QList<QString>({"", "444", "555"}));
    EXPECT_EQ(Tab_Pays_Site_Ebay_Terminee, QList<qint16>({0, 9, 13}));
    EXPECT_EQ(Etat_Application::Label_Encheres_Terminees, "Annonces terminées (2)");

    // One record fills row 1 without appending; an empty list keeps the arrays.
    base_.Executer("DELETE FROM Enchere_Terminee WHERE Numero_Objet = '444'");
    ASSERT_TRUE(Charger_Encheres_Terminees(-1, -1));
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(Tab_Numero_Objet_Terminee, QList<QString>({"", "555"}));
    // Type 3 keeps only status 8, which the remaining row does not have, so the grid is left empty
    // with row 1 selected.
    ASSERT_TRUE(Charger_Encheres_Terminees(3, -1));
    EXPECT_TRUE(Gestion_Grilles::Verifier_Grille_2_Vide());
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(Tab_Numero_Objet_Terminee, QList<QString>({"", "555"}));
    EXPECT_EQ(Etat_Application::Label_Encheres_Terminees, "Annonces terminées (0)");
}

TEST_F(FinishedList, SelectionWhenTheListShrinks) {
    // Four rows ending on 1 to 4 March, each item number equal to its day.
    for (int i = 1; i <= 4; ++i) Inserer(QString::number(i), Dates::De(2026, 3, i), 0);
    ASSERT_TRUE(Charger_Encheres_Terminees(-1, -1));
    // The selected last row is deleted: the new last row is selected.
    Gestion_Grilles::Selectionner_Ligne_Grille_2(4);
    base_.Executer("DELETE FROM Enchere_Terminee WHERE Numero_Objet = '4'");
    ASSERT_TRUE(Charger_Encheres_Terminees(-1, -1));
    EXPECT_EQ(Etat_Application::Grille_2().Row(), 3);
    // A row above the selected one goes: the same row number, now the next auction.
    Gestion_Grilles::Selectionner_Ligne_Grille_2(2);
    base_.Executer("DELETE FROM Enchere_Terminee WHERE Numero_Objet = '1'");
    ASSERT_TRUE(Charger_Encheres_Terminees(-1, -1));
    EXPECT_EQ(Etat_Application::Grille_2().Row(), 2);
    EXPECT_EQ(Etat_Application::Grille_2().TextMatrix(2, 0), "3");
    // A filter that leaves fewer rows than the selected one: row 1.
    Gestion_Grilles::Selectionner_Ligne_Grille_2(2);
    // Period 0 keeps only 31 March and the rows end on 2 and 3 March, so the list is empty.
    ASSERT_TRUE(Charger_Encheres_Terminees(-1, 0));
    EXPECT_EQ(Etat_Application::Grille_2().Row(), 1);
}

TEST_F(FinishedList, FailuresKeepWhatWasPlaced) {
    Inserer("1", Dates::De(2026, 3, 1), 0);
    Inserer("2", Dates::De(2026, 3, 2), 0);
    ASSERT_TRUE(Charger_Encheres_Terminees(-1, -1));

    // A filter index that names no filter: nothing touched.
    EXPECT_FALSE(Charger_Encheres_Terminees(9, -1));
    // The grid still holds the earlier load.
    EXPECT_EQ(Numeros(), QStringList({"1", "2"}));
    EXPECT_TRUE(base_.Diagnostic_Existe("Debug2.err"));

    // A Null in the second record: the first stays, the second is in neither grid nor arrays.
    Inserer("3", Dates::De(2026, 3, 3), 0);
    // The Null sits on row "2", which sorts between "1" and "3" by end, so the load stops partway
    // through the list.
    base_.Executer("UPDATE Enchere_Terminee SET Statut_Enchere = NULL WHERE Numero_Objet = '2'");
    Etat_Application::Label_Encheres_Terminees = QStringLiteral("avant");
    EXPECT_FALSE(Charger_Encheres_Terminees(-1, -1));
    // The diagnostic is the version macro, a space, CR LF and then the message.
    EXPECT_EQ(base_.Diagnostic("Debug2.err"), PIVEX_VERSION " \r\nUtilisation incorrecte de Null");
    EXPECT_EQ(Numeros(), QStringList({"1"}));
    EXPECT_EQ(Tab_Numero_Objet_Terminee, QList<QString>({"", "1"}));
    // The caption is untouched because the load failed.
    EXPECT_EQ(Etat_Application::Label_Encheres_Terminees, "avant");
}

// Thirty auctions a day fill the history past 32,767 rows in three years: every row is
// listed, by a full load, by a filtered one and when rows are placed after an end.
TEST_F(FinishedList, HistoryPast32767RowsIsListedWhole) {
    // More rows than the largest qint16 value, 32,767.
    constexpr int kLignes = 40000;
    // One row per minute after 1 January 2023, with item number i and status i % 2, so ends rise
    // with the number; the last, 40,000 minutes on, ends on 28 January 2023 at 18:40.
    base_.Executer(
        QStringLiteral("INSERT INTO Enchere_Terminee (Numero_Objet, Fin_Enchere, Titre_Enchere, Statut_Enchere, "
                       "Pays_Site_Ebay) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                       "SELECT i, datetime('2023-01-01 00:00:00', '+' || i || ' minutes'), 't', i % 2, 1 FROM n")
            .arg(kLignes));
    const FlexGrid& g = Etat_Application::Grille_2();
    ASSERT_TRUE(Charger_Encheres_Terminees(-1, -1));
    // The header row plus 40,000 rows.
    EXPECT_EQ(g.Rows(), kLignes + 1);
    EXPECT_EQ(g.TextMatrix(kLignes, 0), QString::number(kLignes));
    ASSERT_EQ(Tab_Numero_Objet_Terminee.size(), kLignes + 1);
    EXPECT_EQ(Tab_Numero_Objet_Terminee.last(), QString::number(kLignes));
    EXPECT_EQ(Etat_Application::Label_Encheres_Terminees, QStringLiteral("Annonces terminées (%1)").arg(kLignes));
    EXPECT_FALSE(base_.Diagnostic_Existe("Debug2.err"));

    // The last row stays selected; a new row ending last is placed after it.
    Gestion_Grilles::Selectionner_Ligne_Grille_2(kLignes);
    EXPECT_EQ(g.Row(), kLignes);
    // Ends in 2026, after every generated row, so it sorts last and lands in row 40,001.
    Inserer("99999", Dates::De(2026, 3, 31, 12, 0, 0), 0);
    ASSERT_TRUE(Charger_Encheres_Terminees(-1, -1));
    EXPECT_EQ(g.Rows(), kLignes + 2);
    EXPECT_EQ(g.TextMatrix(kLignes + 1, 0), "99999");
    EXPECT_EQ(g.Row(), kLignes);
    EXPECT_EQ(Etat_Application::Label_Encheres_Terminees, QStringLiteral("Annonces terminées (%1)").arg(kLignes + 1));

    // The followed ones only: half of them, and the new one.
    ASSERT_TRUE(Charger_Encheres_Terminees(0, -1));
    // Even values of i have status 0, which makes 20,000 rows; adding 99999 and the header row
    // gives 20,002.
    EXPECT_EQ(g.Rows(), kLignes / 2 + 2);
    EXPECT_EQ(Tab_Numero_Objet_Terminee.value(kLignes / 2 + 1), "99999");
    EXPECT_FALSE(base_.Diagnostic_Existe("Debug2.err"));
}
