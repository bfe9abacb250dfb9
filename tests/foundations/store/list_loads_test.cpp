// The two list loaders against a plain reference built here: every cell text, every cell
// colour and the selection of the grids after a load, on varied rows; then how the grids
// reach their views (one reset per load), and the value readers the loaders lean on.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QStringList>
#include <cmath>
#include <functional>

#include "foundations/clock.h"
#include "foundations/globals.h"
#include "foundations/sites.h"
#include "foundations/store/auction_lists.h"
#include "foundations/store/auction_table.h"
#include "foundations/store/dao.h"
#include "foundations/store/database.h"
#include "foundations/store/finished_records.h"
#include "foundations/store/finished_table.h"
#include "foundations/store/grids.h"
#include "foundations/texts.h"
#include "foundations/window_state.h"
#include "support/temp_database.h"

namespace {

// The fixed eBay clock from which every row's end and remaining time is measured.
const Date kHorloge = Dates::De(2026, 3, 10, 12, 0, 0);

// A grid as text: one line per row, header included, each cell "text|back|fore".
QStringList Instantane(const FlexGrid& g) {
    QStringList lignes;
    for (int r = 0; r < g.Rows(); ++r) {
        QStringList cellules;
        for (int c = 0; c < g.Cols(); ++c)
            cellules << g.TextMatrix(r, c) + QLatin1Char('|') + QString::number(g.Couleur_Fond(r, c)) +
                            QLatin1Char('|') + QString::number(g.Couleur_Texte(r, c));
        lignes << cellules.join(QLatin1Char('\t'));
    }
    return lignes;
}

// Builds one cell in the form Instantane produces; both colours default to 0, the uncoloured
// value.
QString Cellule(const QString& texte, qint32 fond = 0, qint32 encre = 0) {
    return texte + QLatin1Char('|') + QString::number(fond) + QLatin1Char('|') + QString::number(encre);
}

// The reference's number form: the general form with 15 digits, decimal comma.
QString Montant(double v) { return QString::number(v, 'G', 15).replace(QLatin1Char('.'), QLatin1Char(',')); }

// Pads to two digits with a leading zero: 7 gives "07", and 2026 % 100 gives "26".
QString Deux(int v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); }

class ListLoads : public Test_Base {
protected:
    // base_ comes from Test_Base. Both grids are reset and laid out, so the header line of a
    // snapshot matches the one the references copy.
    void SetUp() override {
        Heure_Ebay_Courante = kHorloge;
        Gestion_Application::Vider_Table_Encheres();
        Etat_Application::Grille_1().Reinitialiser();
        Etat_Application::Grille_2().Reinitialiser();
        Gestion_Grilles::Initialisation_Grille_1();
        Gestion_Grilles::Initialisation_Grille_2();
    }

    // Running rows: every status, several sites, odd amounts, escaped texts, ends before,
    // around and after the last hour, two ends equal.
    void Remplir_En_Cours() {
        // The current bid uses i % 9 and the maximum uses (i + 4) % 9; Montant shows 0.1 + 0.2 as
        // "0,3" at 15 significant digits.
        const double montants[] = {0, 12.5, 0.1 + 0.2, 1e13, 12.345, -3, 1e-5, 999999999999.99, 7};
        for (int i = 0; i < 40; ++i) {
            // Rows 7 and 8 sit on either side of the one-hour limit and row 9 has ended. The other
            // rows alternate around 90000 s: i = 3 gives 91800 and i = 4 gives 87600.
            const qint64 secondes = (i == 7)   ? 3600
                                    : (i == 8) ? 3601
                                    : (i == 9) ? -50
                                               : (i % 2 ? 1 : -1) * 600 * i + 90000;
            // Row 10 ends at +90000 s, the same end as row 0, which gives the ordering by end a
            // tie. Status is i % 17; the site is 1 for every fourth row and i % 16 otherwise; the
            // bid count is i * 3.
            base_.Executer(
                QStringLiteral("INSERT INTO Enchere (Numero_Objet, Titre_Enchere, Fin_Enchere, Statut_Enchere, "
                               "Pays_Site_Ebay, Nombre_Encheres, Enchere_En_Cours, Prix_Max) VALUES ('%1', "
                               "'Objet #$1$#%1 \u00e9t\u00e9', CDate('%2'), %3, %4, %5, %6, %7)")
                    .arg(QString::number(900000 + i),
                         Dates::Vers_Texte_SQL(Dates::Ajouter_Secondes(kHorloge, i == 10 ? 90000 : secondes)))
                    .arg(i % 17)
                    .arg(i % 4 == 0 ? 1 : i % 16)
                    .arg(i * 3)
                    .arg(Gestion_BDD::Nombre_SQL(montants[i % 9]))
                    .arg(Gestion_BDD::Nombre_SQL(montants[(i + 4) % 9])));
        }
    }

    void Remplir_Terminees() {
        // Ends fall 0 to 6 days back, minus i seconds, so no two rows end at the same time: i = 3
        // ends 259203 s before the clock. Status is i % 18 and the site is i % 16.
        for (int i = 0; i < 30; ++i)
            base_.Executer(
                QStringLiteral("INSERT INTO Enchere_Terminee (Numero_Objet, Fin_Enchere, Titre_Enchere, "
                               "Statut_Enchere, Pays_Site_Ebay) VALUES ('%1', CDate('%2'), 'Fini #$1$#%1', %3, %4)")
                    .arg(QString::number(800000 + i),
                         Dates::Vers_Texte_SQL(Dates::Ajouter_Secondes(kHorloge, -86400LL * (i % 7) - i)))
                    .arg(i % 18)
                    .arg(i % 16));
    }

    // The running grid as a plain reading of the rows gives it.
    QStringList Reference_En_Cours(int ligne_choisie) {
        // The header line is taken from the grid itself; only the data rows are rebuilt from the
        // table.
        QStringList attendu = Instantane(Etat_Application::Grille_1()).mid(0, 1);
        auto rs = Gestion_BDD::Base().OpenRecordset(QStringLiteral("SELECT * FROM Enchere ORDER BY Fin_Enchere"));
        int n = 0;
        for (; !rs->Eof(); rs->MoveNext()) {
            ++n;
            const qint16 statut = rs->Fields(QStringLiteral("Statut_Enchere")).Vers_Integer();
            // The site's clock is the eBay clock shifted by the site's offset in hours, and the
            // remaining time runs from that clock to the end.
            const Date heure_site =
                Dates::Ajouter_Heures(kHorloge, Gestion_Sites_Ebay::Get_Decalage_Horaire_Site(
                                                    rs->Fields(QStringLiteral("Pays_Site_Ebay")).Vers_Integer()));
            const qint32 reste = Gestion_Date_Heure::Calculer_Secondes_Entre_Dates(
                heure_site, rs->Fields(QStringLiteral("Fin_Enchere")).Vers_Date());
            // Statuses 3 to 7, 9 and 10 paint columns 1 to 6 red; column 0 is never coloured.
            const bool echec = (statut >= 3 && statut <= 7) || statut == 9 || statut == 10;
            const qint32 fond = echec ? Gestion_Grilles::Couleur_Rouge : 0;
            // Titles gain a leading space and show "#$1$#" as an apostrophe. The time text is red
            // only on a row that has not failed and has at most 3600 s left, so a failed row never
            // has red time text.
            QStringList cellules;
            cellules << Cellule(rs->Fields(QStringLiteral("Numero_Objet")).Vers_Texte())
                     << Cellule(QLatin1Char(' ') + rs->Fields(QStringLiteral("Titre_Enchere"))
                                                       .Vers_Texte()
                                                       .replace(QStringLiteral("#$1$#"), QStringLiteral("'")),
                                fond)
                     << Cellule(Gestion_Date_Heure::Formater_Temps_Restant(reste), fond,
                                !echec && reste <= 3600 ? Gestion_Grilles::Couleur_Rouge : 0)
                     << Cellule(QString::number(rs->Fields(QStringLiteral("Nombre_Encheres")).Vers_Long()), fond)
                     << Cellule(Montant(rs->Fields(QStringLiteral("Enchere_En_Cours")).Vers_Double()), fond)
                     << Cellule(Montant(rs->Fields(QStringLiteral("Prix_Max")).Vers_Double()), fond)
                     << Cellule(Gestion_Langues::Get_Texte_Statut_Enchere(statut), fond);
            attendu << cellules.join(QLatin1Char('\t'));
        }
        // The last line is the row expected to be selected, matched against the line
        // Avec_Selection appends.
        attendu << QString::number(ligne_choisie);
        return attendu;
    }

    QStringList Reference_Terminees(int ligne_choisie) {
        QStringList attendu = Instantane(Etat_Application::Grille_2()).mid(0, 1);
        auto rs =
            Gestion_BDD::Base().OpenRecordset(QStringLiteral("SELECT * FROM Enchere_Terminee ORDER BY Fin_Enchere"));
        for (; !rs->Eof(); rs->MoveNext()) {
            const QString numero = rs->Fields(QStringLiteral("Numero_Objet")).Vers_Texte();
            const Dates::Parties p = Dates::Decomposer(rs->Fields(QStringLiteral("Fin_Enchere")).Vers_Date());
            // The end is shown as dd/mm/yy hh:mm:ss with two-digit fields, and no cell in this
            // grid is coloured.
            const QString fin = Deux(p.Jour) + '/' + Deux(p.Mois) + '/' + Deux(p.Annee % 100) + ' ' + Deux(p.Heure) +
                                ':' + Deux(p.Minute) + ':' + Deux(p.Seconde);
            QStringList cellules;
            // Column 1 repeats the item number after a space.
            cellules << Cellule(numero) << Cellule(QLatin1Char(' ') + numero)
                     << Cellule(QLatin1Char(' ') + rs->Fields(QStringLiteral("Titre_Enchere"))
                                                       .Vers_Texte()
                                                       .replace(QStringLiteral("#$1$#"), QStringLiteral("'")))
                     << Cellule(fin)
                     << Cellule(Gestion_Langues::Get_Texte_Statut_Enchere_Terminee(
                            rs->Fields(QStringLiteral("Statut_Enchere")).Vers_Integer()));
            attendu << cellules.join(QLatin1Char('\t'));
        }
        attendu << QString::number(ligne_choisie);
        return attendu;
    }

    static QStringList Avec_Selection(const FlexGrid& g) {
        // The whole row selected, scrolled to the top.
        EXPECT_EQ(g.RowSel(), g.Row());
        EXPECT_EQ(g.Col(), 0);
        EXPECT_EQ(g.ColSel(), g.Cols() - 1);
        EXPECT_EQ(g.TopRow(), g.Row());
        // Appending the current row lets a single comparison cover both the cells and which row is
        // selected.
        return Instantane(g) << QString::number(g.Row());
    }
};

}  // namespace

TEST_F(ListLoads, RunningGridMatchesAPlainReadingOfTheRows) {
    Remplir_En_Cours();
    qint16 ligne = 0;
    ASSERT_TRUE(Gestion_BDD::Charger_Encheres_En_Cours(QString(), ligne));
    // A first load selects row 1.
    EXPECT_EQ(Avec_Selection(Etat_Application::Grille_1()), Reference_En_Cours(1));

    // Reloaded with row 40 current and one auction gone: the row above is selected, and
    // row colours painted before the reload are gone.
    Gestion_Grilles::Selectionner_Ligne_Grille_1(40);
    // Forty rows drop to 39, so the selection of row 40 falls to row 39, the new last row. The
    // table bound and Tab_Numero_Objet must follow the grid row by row.
    base_.Executer(QStringLiteral("DELETE FROM Enchere WHERE Numero_Objet = '900013'"));
    ASSERT_TRUE(Gestion_BDD::Charger_Encheres_En_Cours(QString(), ligne));
    EXPECT_EQ(Avec_Selection(Etat_Application::Grille_1()), Reference_En_Cours(39));
    EXPECT_EQ(Gestion_Application::Borne_Superieure_Table_Encheres(), 39);
    EXPECT_EQ(Tab_Numero_Objet[39], Etat_Application::Grille_1().TextMatrix(39, 0));
}

TEST_F(ListLoads, FinishedGridMatchesAPlainReadingOfTheRows) {
    Remplir_Terminees();
    ASSERT_TRUE(Gestion_BDD::Charger_Encheres_Terminees(-1, -1));
    EXPECT_EQ(Avec_Selection(Etat_Application::Grille_2()), Reference_Terminees(1));

    Gestion_Grilles::Selectionner_Ligne_Grille_2(12);
    // The grid still has 29 rows after the deletion, so row 12 still exists and stays selected.
    base_.Executer(QStringLiteral("DELETE FROM Enchere_Terminee WHERE Numero_Objet = '800003'"));
    ASSERT_TRUE(Gestion_BDD::Charger_Encheres_Terminees(-1, -1));
    EXPECT_EQ(Avec_Selection(Etat_Application::Grille_2()), Reference_Terminees(12));
    // There are 30 slots for 29 rows: slot 0 has no grid row, and slot r matches grid row r.
    ASSERT_EQ(Tab_Numero_Objet_Terminee.size(), 30);
    EXPECT_EQ(Tab_Numero_Objet_Terminee[29], Etat_Application::Grille_2().TextMatrix(29, 0));
}

// A bound view is reset once per load and follows the grid's selection at the end, rather
// than following every row, cell and intermediate selection.
TEST_F(ListLoads, ALoadResetsTheModelOnceWithoutSignalPerCellOrRow) {
    Remplir_En_Cours();
    Remplir_Terminees();
    for (FlexGrid* g : {&Etat_Application::Grille_1(), &Etat_Application::Grille_2()}) {
        // One spy for each way a bound view could learn of the load.
        QSignalSpy remises(g, &QAbstractItemModel::modelReset);
        QSignalSpy cellules(g, &QAbstractItemModel::dataChanged);
        QSignalSpy lignes(g, &QAbstractItemModel::rowsInserted);
        QSignalSpy selections(g, &FlexGrid::Selection_Changee);
        QSignalSpy hauts(g, &FlexGrid::TopRow_Change);
        qint16 ligne = 0;
        ASSERT_TRUE(g == &Etat_Application::Grille_1() ? Gestion_BDD::Charger_Encheres_En_Cours(QString(), ligne)
                                                       : Gestion_BDD::Charger_Encheres_Terminees(-1, -1));
        // Expected: one reset, no per-cell or per-row signal, one selection change, and one
        // top-row change carrying the final top row.
        EXPECT_EQ(remises.count(), 1);
        EXPECT_EQ(cellules.count(), 0);
        EXPECT_EQ(lignes.count(), 0);
        EXPECT_EQ(selections.count(), 1);
        ASSERT_EQ(hauts.count(), 1);
        EXPECT_EQ(hauts.at(0).at(0).toInt(), g->TopRow());
    }
}

// Outside a load the grid still signals each change, and a load that fails part-way
// still ends its update: the view is reset with the rows placed so far.
TEST_F(ListLoads, AFailingLoadStillEndsItsUpdate) {
    Remplir_En_Cours();
    // Setting the comment of 900020 to NULL makes the load below fail part-way.
    base_.Executer(QStringLiteral("UPDATE Enchere SET Commentaire_Enchere = NULL WHERE Numero_Objet = '900020'"));
    FlexGrid& g = Etat_Application::Grille_1();
    QSignalSpy remises(&g, &QAbstractItemModel::modelReset);
    qint16 ligne = 0;
    EXPECT_FALSE(Gestion_BDD::Charger_Encheres_En_Cours(QString(), ligne));
    EXPECT_EQ(remises.count(), 1);
    // The update was ended despite the failure, so the grid no longer holds back its signals.
    EXPECT_FALSE(g.Mise_A_Jour_En_Cours());
    QSignalSpy cellules(&g, &QAbstractItemModel::dataChanged);
    g.TextMatrix(1, 1, QStringLiteral("x"));
    // Outside a load, a single cell write signals exactly once.
    EXPECT_EQ(cellules.count(), 1);
}

TEST(DateReading, StoredFormReadsAsThePatternDoes) {
    const char* textes[] = {"2026-03-10 12:00:59",  "2026-03-10T23:59:00", "2026-03-10",          "2024-02-29 00:00:00",
                            "2026-02-29 00:00:00",  "2026-13-01 00:00:00", "2026-03-10 24:00:00", "2026-03-10 12:00",
                            " 2026-03-10 12:00:00", "2026-3-10 12:00:00",  "10/03/2026 12:00:00", "2026-03-10x12:00:00",
                            "0099-01-01",           "abcd-ef-gh"};
    for (const char* t : textes) {
        Date rapide, attendu;
        // Lire_Date_Stockee reads raw bytes with an explicit length; Lire_Date reads by pattern
        // and serves as the reference.
        const bool ok = Dao::Lire_Date_Stockee(t, static_cast<int>(strlen(t)), rapide);
        const bool ok_attendu = Dao::Lire_Date(QString::fromLatin1(t), attendu);
        // Whatever the byte reader accepts must equal the pattern's reading, though it may refuse
        // texts the pattern accepts.
        if (ok) {
            EXPECT_TRUE(ok_attendu) << t;
            EXPECT_EQ(rapide, attendu) << t;
        }
        // The stored forms that are real dates are read without the pattern.
        const bool forme_stockee =
            QByteArray(t).startsWith("20") && (strlen(t) == 10 || strlen(t) == 19) && t[4] == '-';
        // A stored form starts with "20", is 10 or 19 characters long and has '-' at index 4. For
        // these texts, the byte reader may refuse only what the pattern also refuses; "0099-01-01"
        // is not covered.
        if (forme_stockee && ok_attendu) {
            EXPECT_TRUE(ok) << t;
        }
    }
}

TEST(Formats, DatesFormattedAsTokensSay) {
    const Date dates[] = {Dates::De(2026, 3, 9, 7, 5, 3), Dates::De(1900, 1, 1), Dates::De(105, 12, 31, 23, 59, 59),
                          Date(), Dates::De(9999, 12, 31, 23, 59, 59)};
    const QString formats[] = {QStringLiteral("dd/mm/yy hh:nn:ss"),
                               QStringLiteral("yyyy-mm-dd hh:nn:ss"),
                               QStringLiteral("dd/mm/yyyy  hh:nn:ss"),
                               QStringLiteral("dd/mm/yy - hh:nn:ss"),
                               QStringLiteral("y yyy m d"),
                               QString()};
    for (const Date d : dates) {
        const Dates::Parties p = Dates::Decomposer(d);
        for (const QString& f : formats) {
            QString attendu = f;
            // "yyyy" is replaced before "yy" so a four-letter year is not split. Letters outside a
            // pair stay literal: in "y yyy m d", "yyy" becomes the two-digit year followed by "y".
            attendu.replace(QStringLiteral("yyyy"), QString::number(p.Annee).rightJustified(4, '0'))
                .replace(QStringLiteral("yy"), Deux(p.Annee % 100))
                .replace(QStringLiteral("dd"), Deux(p.Jour))
                .replace(QStringLiteral("mm"), Deux(p.Mois))
                .replace(QStringLiteral("hh"), Deux(p.Heure))
                .replace(QStringLiteral("nn"), Deux(p.Minute))
                .replace(QStringLiteral("ss"), Deux(p.Seconde));
            EXPECT_EQ(Dates::Formater(d, f), attendu) << f.toStdString();
        }
    }
    // Beyond year 9999 the year keeps all its digits.
    EXPECT_EQ(Dates::Formater(Dates::Ajouter_Jours(Dates::De(9999, 12, 31), 1), QStringLiteral("yyyy-mm-dd")),
              QStringLiteral("10000-01-01"));
}

TEST_F(ListLoads, ColumnsByPositionAndByName) {
    Remplir_Terminees();
    auto rs = Gestion_BDD::Base().OpenRecordset(QStringLiteral("SELECT * FROM Enchere_Terminee"));
    // Position matches column names regardless of case.
    const int p = rs->Position(QStringLiteral("titre_ENCHERE"));
    EXPECT_EQ(rs->Champ(p).Vers_Texte(), rs->Fields(QStringLiteral("Titre_Enchere")).Vers_Texte());
    EXPECT_THROW(rs->Position(QStringLiteral("Inconnue")), Dao::Erreur);
    EXPECT_THROW(rs->Champ(99), Dao::Erreur);
    while (!rs->Eof()) rs->MoveNext();
    EXPECT_THROW(rs->Champ(p), Dao::Erreur);
}

// While the history only receives new rows, the load of the whole list places them among
// the listed ones; every other change of the table (a row deleted or changed, every row
// deleted, an insert undone) or of the grid makes it read the table again. Either way the
// grid, its selection and the arrays are those of a plain reading.
TEST_F(ListLoads, WholeHistoryAfterChangesMatchesAPlainReading) {
    Remplir_Terminees();
    ASSERT_TRUE(Gestion_BDD::Charger_Encheres_Terminees(-1, -1));
    Gestion_Grilles::Selectionner_Ligne_Grille_2(7);

    // For i = 3 the end is -86400 * 3 - 3, so new rows given this end tie with 800003.
    const Date fin_egale = Dates::Ajouter_Secondes(kHorloge, -86400LL * 3 - 3);  // the end of 800003
    const struct {
        const char* quoi;
        std::function<void()> changer;
        bool relue;  // the table is read again (one model reset) rather than rows placed
    } cas[] = {
        {"ajouts",
         [&] {
             // The cases run in order on the same table, each after the previous case's load. Here
             // three rows are added: one tied with 800003, one older and one at the clock.
             Gestion_BDD::Ajouter_Enchere_Terminee_BDD("700001", fin_egale, "Nouveau 'un'", 2, 3);
             Gestion_BDD::Ajouter_Enchere_Terminee_BDD("700002", Dates::Ajouter_Secondes(kHorloge, -999999), "Ancien",
                                                       8, 1);
             Gestion_BDD::Ajouter_Enchere_Terminee_BDD("700003", kHorloge, "Dernier", 0, 7);
         },
         false},
        {"ajout encore", [&] { Gestion_BDD::Ajouter_Enchere_Terminee_BDD("700004", fin_egale, "Egal", 1, 3); }, false},
        {"statut",
         [&] {
             Gestion_BDD::Ajouter_Enchere_Terminee_BDD("700005", kHorloge, "Cinq", 1, 3);
             // A changed status is not a pure insert, so this case expects a full reread.
             Gestion_BDD::Modifier_Statut_Enchere_Terminee("800004", 9);
         },
         true},
        {"suppression",
         [&] {
             Gestion_BDD::Ajouter_Enchere_Terminee_BDD("700006", kHorloge, "Six", 1, 3);
             base_.Executer(QStringLiteral("DELETE FROM Enchere_Terminee WHERE Numero_Objet = '800005'"));
         },
         true},
        {"annulation",
         [&] {
             base_.Executer(QStringLiteral("BEGIN"));
             Gestion_BDD::Ajouter_Enchere_Terminee_BDD("700007", kHorloge, "Sept", 1, 3);
             // Rolling back the insert must still lead to a full reread.
             base_.Executer(QStringLiteral("ROLLBACK"));
         },
         true},
        {"grille",
         [&] {
             Gestion_BDD::Ajouter_Enchere_Terminee_BDD("700008", kHorloge, "Huit", 1, 3);
             // Editing the grid outside a load also forces a full reread.
             Etat_Application::Grille_2().TextMatrix(3, 2, QStringLiteral("touche"));
         },
         true},
        {"tout",
         [&] {
             base_.Executer(QStringLiteral("DELETE FROM Enchere_Terminee"));
             Gestion_BDD::Ajouter_Enchere_Terminee_BDD("700009", kHorloge, "Neuf", 1, 3);
         },
         true},
        {"ajout apres tout", [&] { Gestion_BDD::Ajouter_Enchere_Terminee_BDD("700010", kHorloge, "Dix", 1, 3); },
         false},
    };
    for (const auto& c : cas) {
        // The row selected before the change, later passed to Ligne_Apres_Chargement.
        const int ligne = Etat_Application::Grille_2().Row();
        c.changer();
        // The spy is created after the change, so only resets from the load are counted.
        QSignalSpy remises(&Etat_Application::Grille_2(), &QAbstractItemModel::modelReset);
        ASSERT_TRUE(Gestion_BDD::Charger_Encheres_Terminees(-1, -1)) << c.quoi;
        EXPECT_EQ(remises.count(), c.relue ? 1 : 0) << c.quoi;
        const QStringList attendu = Reference_Terminees(
            Gestion_Grilles::Ligne_Apres_Chargement(static_cast<int>(Reference_Terminees(0).size()) - 1, ligne));
        EXPECT_EQ(Avec_Selection(Etat_Application::Grille_2()), attendu) << c.quoi;
        QStringList numeros;
        for (int r = 1; r < Etat_Application::Grille_2().Rows(); ++r)
            numeros << Etat_Application::Grille_2().TextMatrix(r, 0);
        // Slot 0 has no row, so the array from index 1 on lists the grid's item numbers in order.
        EXPECT_EQ(Tab_Numero_Objet_Terminee.mid(1), numeros) << c.quoi;
        // The label counts the data rows.
        EXPECT_EQ(Etat_Application::Label_Encheres_Terminees,
                  QStringLiteral("Annonces terminées (%1)").arg(numeros.size()))
            << c.quoi;
    }
}
