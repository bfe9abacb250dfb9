/*
 * Exercises the stored-procedure layer for the auction table against a temporary database: adding
 * a row, refreshing it from a page, saving settings, warnings, status and comments, checking
 * existence and deleting. Each call fills an in-memory auction record and runs one statement; the
 * fixture then reads the row back with plain SQL and also inspects the last statement text, so
 * both the stored values and their locale-free formatting are pinned. Bad item numbers and engine
 * failures are checked through the per-procedure diagnostic files, which must stay absent after
 * successful calls.
 */
#include <QDir>
#include <functional>
#include <gtest/gtest.h>

#include "foundations/globals.h"
#include "foundations/store/auction_records.h"
#include "foundations/store/database.h"
#include "support/temp_database.h"

using namespace Gestion_BDD;

namespace {

// Holds only the values a test varies; every other column that Ajouter writes is fixed there, so a
// default Nouvelle always yields the same row and the same statement text.
struct Nouvelle {
    QString numero = "110012345678";
    QString titre = "Montre";
    double prix = 12.5;
    QString vendeur = "vendeur";
    // The flags as the auction table holds them: 1 yes, anything else no.
    qint16 prix_max = 1, chaque = 1, fin = 1, motors = 0;
    double frais = 0;
};

// Sets every column the insert writes. The fixed values (3 bids, end date 01/03/2007 08:04:05,
// buy-now price 99.9, site 2, status 0 and so on) are the ones the first test reads back and finds
// in the statement.
bool Ajouter(const Nouvelle& n) {
    Enchere_En_Memoire e;
    e.Numero_Objet = n.numero;
    e.Titre_Enchere = n.titre;
    e.Nombre_Encheres = 3;
    e.Enchere_En_Cours = n.prix;
    e.Fin_Enchere = Dates::De(2007, 3, 1, 8, 4, 5);
    e.Montant_Achat_Immediat = 99.9;
    e.Pays_Site_Ebay = 2;
    e.Statut_Enchere = 0;
    e.Pseudo_Vendeur = n.vendeur;
    e.Profil_Evaluation = 152;
    e.Evaluations_Positives = 99.8;
    e.Power_Seller = 1;
    e.Devise_Enchere = 1;
    e.Montant_Devise_Enchere_En_Cours = 0.5;
    e.Montant_Devise_Achat_Immediat = 80.25;
    e.Avertir_Secondes_Avant_Fin_Enchere = 600;
    e.Avertir_Si_Prix_Max_Depasse = n.prix_max;
    e.Avertir_A_Chaque_Nouvelle_Enchere = n.chaque;
    e.Avertir_Fin_Enchere = n.fin;
    e.Enchere_Minimum = 13;
    e.Enchere_Ebay_Motors = n.motors;
    e.Frais_Livraison = n.frais;
    return Ajouter_Enchere_BDD(e);
}

// The columns a refresh rewrites, in the order they are written.
bool Mettre_A_Jour(const QString& numero, const QString& titre, qint32 nombre_encheres, double enchere_en_cours,
                   double montant_devise, double minimum, Date fin, const QString& vendeur, qint32 profil,
                   double evaluations, qint16 power_seller, double frais) {
    // Fills only the eleven fields a refresh writes; every other field of the record keeps its
    // default and must not reach the row.
    Enchere_En_Memoire e;
    e.Numero_Objet = numero;
    e.Titre_Enchere = titre;
    e.Nombre_Encheres = nombre_encheres;
    e.Enchere_En_Cours = enchere_en_cours;
    e.Montant_Devise_Enchere_En_Cours = montant_devise;
    e.Enchere_Minimum = minimum;
    e.Fin_Enchere = fin;
    e.Pseudo_Vendeur = vendeur;
    e.Profil_Evaluation = profil;
    e.Evaluations_Positives = evaluations;
    e.Power_Seller = power_seller;
    e.Frais_Livraison = frais;
    return Mettre_A_Jour_Enchere_BDD(e);
}

// Uses the database and diagnostic helpers of Test_Base; these helpers read rows and counts
// straight from the table, without the procedures under test.
class AuctionRecords : public Test_Base {
protected:
    // A missing row is reported as a failed expectation but the recordset is still returned, so
    // the calling test goes on and reports its own mismatches. The number is pasted into the query
    // as is, which is enough for the digit-only numbers used here.
    std::unique_ptr<Dao::Recordset> Ligne(const QString& numero = "110012345678") {
        auto rs = Base().OpenRecordset("SELECT * FROM Enchere where Numero_Objet = '" + numero + "'");
        EXPECT_FALSE(rs->Eof()) << numero.toStdString();
        return rs;
    }
    qint64 Nombre_Lignes() {
        return Base().OpenRecordset("SELECT count(*) AS n FROM Enchere")->Fields("n").Vers_Entier();
    }
    QString Instruction() { return Base().Derniere_Instruction(); }
};

}  // namespace

// Columns the insert does not name keep the table's defaults: Prix_Max 0, Choix_Nombre_Secondes
// -1, Declenchement_Enchere 0 and Avertir_Si_Enchere_Depasse_Montant -1.
TEST_F(AuctionRecords, AddStoresEveryColumnAndTheDefaultsOfTheOthers) {
    ASSERT_TRUE(Ajouter({}));
    const QString instruction = Instruction();
    auto rs = Ligne();
    EXPECT_EQ(rs->Fields("Titre_Enchere").Vers_Texte(), "Montre");
    EXPECT_EQ(rs->Fields("Nombre_Encheres").Vers_Long(), 3);
    EXPECT_EQ(rs->Fields("Enchere_En_Cours").Vers_Double(), 12.5);
    EXPECT_EQ(rs->Fields("Fin_Enchere").Vers_Date(), Dates::De(2007, 3, 1, 8, 4, 5));
    EXPECT_EQ(rs->Fields("Montant_Achat_Immediat").Vers_Double(), 99.9);
    EXPECT_EQ(rs->Fields("Pays_Site_Ebay").Vers_Integer(), 2);
    EXPECT_EQ(rs->Fields("Statut_Enchere").Vers_Integer(), 0);
    EXPECT_EQ(rs->Fields("Pseudo_Vendeur").Vers_Texte(), "vendeur");
    EXPECT_EQ(rs->Fields("Profil_Evaluation").Vers_Long(), 152);
    EXPECT_EQ(rs->Fields("Evaluations_Positives").Vers_Double(), 99.8);
    EXPECT_EQ(rs->Fields("Power_Seller").Vers_Integer(), 1);
    EXPECT_EQ(rs->Fields("Devise_Enchere").Vers_Integer(), 1);
    EXPECT_EQ(rs->Fields("Montant_Devise_Enchere_En_Cours").Vers_Double(), 0.5);
    EXPECT_EQ(rs->Fields("Montant_Devise_Achat_Immediat").Vers_Double(), 80.25);
    EXPECT_EQ(rs->Fields("Avertir_Secondes_Avant_Fin_Enchere").Vers_Long(), 600);
    EXPECT_EQ(rs->Fields("Enchere_Minimum").Vers_Double(), 13);
    EXPECT_EQ(rs->Fields("Frais_Livraison").Vers_Double(), 0);
    EXPECT_EQ(rs->Fields("Commentaire_Enchere").Vers_Texte(), "");
    EXPECT_EQ(rs->Fields("Meilleur_Encherisseur").Vers_Texte(), "");
    // Columns the insert leaves to the table: numbers the loader can read.
    EXPECT_EQ(rs->Fields("Prix_Max").Vers_Double(), 0);
    EXPECT_EQ(rs->Fields("Choix_Nombre_Secondes").Vers_Integer(), -1);
    EXPECT_EQ(rs->Fields("Declenchement_Enchere").Vers_Integer(), 0);
    EXPECT_EQ(rs->Fields("Avertir_Si_Enchere_Depasse_Montant").Vers_Double(), -1);
    // Locale-free number form: ", .5," for 0.5 and ",'', 0, '')" for a shipping cost of 0.
    EXPECT_TRUE(instruction.contains(", 1, .5, 80.25, 600, 1, 1, 1, 13,-1,'', 0, '')")) << instruction.toStdString();
    // The end date is written as day/month/year with a 24-hour time, so Dates::De(2007, 3, 1, 8,
    // 4, 5) appears as '01/03/2007 08:04:05'.
    EXPECT_TRUE(instruction.contains(
        "VALUES ('110012345678','Montre', 3, 12.5,'01/03/2007 08:04:05', 99.9, 2, 0,'vendeur', 152, 99.8,"))
        << instruction.toStdString();
    // The existence check trims blanks around the number before searching.
    EXPECT_TRUE(Verifier_Enchere_Existe("110012345678"));
    EXPECT_TRUE(Verifier_Enchere_Existe(" 110012345678 "));
    EXPECT_FALSE(Verifier_Enchere_Existe("110012345679"));
    EXPECT_TRUE(QDir(base_.Dossier()).entryList({"*.err"}).isEmpty());
}

// A flag is stored as 1 only when it is passed as 1; 0 or -1 is stored as -1, never as 0. The
// new-bid warning also needs a price: with a price of 0 or -1 it is stored as -1 even when it is
// passed as 1.
TEST_F(AuctionRecords, AddFlagRules) {
    struct Cas {
        double prix;
        qint16 prix_max, chaque, fin, motors;
        int a_prix_max, a_chaque, a_fin, a_motors;
    };
    // clang-format off
    const Cas cas[] = {
        {0, 1, 1, 1, 1, 1, -1, 1, 1},        // no new-bid warning before a price
        {12.5, 1, 1, 1, 1, 1, 1, 1, 1},
        {-1, 0, 1, 0, 0, -1, -1, -1, -1},
        {12.5, 0, 0, 0, 0, -1, -1, -1, -1},  // never 0
        {12.5, -1, -1, -1, -1, -1, -1, -1, -1},  // "no" as a row read back holds it
    };
    // clang-format on
    int i = 1;
    for (const Cas& c : cas) {
        Nouvelle n;
        n.numero = QString::number(i++);
        n.prix = c.prix;
        n.prix_max = c.prix_max, n.chaque = c.chaque, n.fin = c.fin, n.motors = c.motors;
        ASSERT_TRUE(Ajouter(n));
        auto rs = Ligne(n.numero);
        EXPECT_EQ(rs->Fields("Avertir_Si_Prix_Max_Depasse").Vers_Entier(), c.a_prix_max) << n.numero.toStdString();
        EXPECT_EQ(rs->Fields("Avertir_A_Chaque_Nouvelle_Enchere").Vers_Entier(), c.a_chaque) << n.numero.toStdString();
        EXPECT_EQ(rs->Fields("Avertir_Fin_Enchere").Vers_Entier(), c.a_fin) << n.numero.toStdString();
        EXPECT_EQ(rs->Fields("Enchere_Ebay_Motors").Vers_Entier(), c.a_motors) << n.numero.toStdString();
    }
}

// Titles, seller names and comments are stored with apostrophes rewritten as "#$1$#" and read back
// through Restaurer_Texte_De_BDD. That function also turns "&amp;" and "&gt;" into "&" and ">", so
// a literal "#$1$#" comes back as an apostrophe. The refresh path must store text the same way as
// the insert does.
TEST_F(AuctionRecords, TextsSurviveAStoreAndReloadAsTheEscapingDefines) {
    struct Cas {
        const char* ecrit;
        const char* relu;
    };
    const Cas cas[] = {
        {"l'objet d'art", "l'objet d'art"},
        {"titre #$1$# x", "titre ' x"},
        {"R&amp;D &gt; 2", "R&D > 2"},
        {"a | b || c", "a | b || c"},
        {"Montre à l'été — 😀 \"neuve\"", "Montre à l'été — 😀 \"neuve\""},
        {"'); DROP TABLE Enchere; --", "'); DROP TABLE Enchere; --"},
    };
    int i = 1;
    for (const Cas& c : cas) {
        Nouvelle n;
        n.numero = QString::number(i++);
        n.titre = n.vendeur = QString::fromUtf8(c.ecrit);
        ASSERT_TRUE(Ajouter(n)) << c.ecrit;
        ASSERT_TRUE(Enregistrer_Commentaire_Enchere(n.numero, QString::fromUtf8(c.ecrit)));
        auto rs = Ligne(n.numero);
        for (const char* colonne : {"Titre_Enchere", "Pseudo_Vendeur", "Commentaire_Enchere"})
            EXPECT_EQ(Gestion_Application::Restaurer_Texte_De_BDD(rs->Fields(colonne).Vers_Texte()),
                      QString::fromUtf8(c.relu))
                << colonne << " " << c.ecrit;
        // Closes the read before the same row is rewritten by the refresh below.
        rs.reset();
        ASSERT_TRUE(Mettre_A_Jour(n.numero, QString::fromUtf8(c.ecrit), 1, 1, 1, 1, Dates::De(2008, 1, 1),
                                  QString::fromUtf8(c.ecrit), 1, 1, 1, 1));
        EXPECT_EQ(Gestion_Application::Restaurer_Texte_De_BDD(Ligne(n.numero)->Fields("Titre_Enchere").Vers_Texte()),
                  QString::fromUtf8(c.relu));
    }
    // Shows the stored form directly: each apostrophe of row 1's title is held as the marker, not
    // as a doubled quote.
    EXPECT_EQ(Ligne("1")->Fields("Titre_Enchere").Vers_Texte(), "l#$1$#objet d#$1$#art");
    EXPECT_EQ(Nombre_Lignes(), 6);
}

// Settings and comment are saved first, so the test can show that a refresh leaves them alone. The
// statement text is matched with its exact spacing, including the two blanks before some numbers.
TEST_F(AuctionRecords, RefreshChangesTheElevenPageColumnsOnly) {
    ASSERT_TRUE(Ajouter({}));
    ASSERT_TRUE(Enregistrer_Parametres_Enchere("110012345678", 20.5, 9, 1, 1));
    ASSERT_TRUE(Enregistrer_Commentaire_Enchere("110012345678", "note"));
    ASSERT_TRUE(Mettre_A_Jour("110012345678", "Nouveau", 7, 30, 25.5, 31, Dates::De(2007, 3, 2, 9, 0, 0), "autre", 152,
                              99.8, 1, 4.5));
    EXPECT_TRUE(Instruction().contains(
        "Profil_Evaluation = 152 , Evaluations_Positives = 99.8, Power_Seller = 1, Frais_Livraison =  4.5 WHERE"))
        << Instruction().toStdString();
    EXPECT_TRUE(Instruction().contains("Nombre_Encheres =  7, Enchere_En_Cours =  30 , "))
        << Instruction().toStdString();
    auto rs = Ligne();
    EXPECT_EQ(rs->Fields("Titre_Enchere").Vers_Texte(), "Nouveau");
    EXPECT_EQ(rs->Fields("Nombre_Encheres").Vers_Long(), 7);
    EXPECT_EQ(rs->Fields("Enchere_En_Cours").Vers_Double(), 30);
    EXPECT_EQ(rs->Fields("Montant_Devise_Enchere_En_Cours").Vers_Double(), 25.5);
    EXPECT_EQ(rs->Fields("Enchere_Minimum").Vers_Double(), 31);
    EXPECT_EQ(rs->Fields("Fin_Enchere").Vers_Date(), Dates::De(2007, 3, 2, 9, 0, 0));
    EXPECT_EQ(rs->Fields("Pseudo_Vendeur").Vers_Texte(), "autre");
    EXPECT_EQ(rs->Fields("Frais_Livraison").Vers_Double(), 4.5);
    // Left as they were.
    EXPECT_EQ(rs->Fields("Montant_Achat_Immediat").Vers_Double(), 99.9);
    // Status is 1 here, not the 0 written by the insert: the earlier settings save changed it, and
    // the refresh keeps it.
    EXPECT_EQ(rs->Fields("Statut_Enchere").Vers_Integer(), 1);
    EXPECT_EQ(rs->Fields("Prix_Max").Vers_Double(), 20.5);
    EXPECT_EQ(rs->Fields("Choix_Nombre_Secondes").Vers_Integer(), 9);
    EXPECT_EQ(rs->Fields("Declenchement_Enchere").Vers_Integer(), 1);
    EXPECT_EQ(rs->Fields("Commentaire_Enchere").Vers_Texte(), "note");
    EXPECT_EQ(rs->Fields("Avertir_Secondes_Avant_Fin_Enchere").Vers_Long(), 600);
}

// The five warning arguments map in order to seconds before end, amount threshold, max-price,
// new-bid and end-of-auction flags. The status change also sets Declenchement_Enchere from its
// second argument.
TEST_F(AuctionRecords, BidOrderWarningsStatusAndDelete) {
    ASSERT_TRUE(Ajouter({}));
    ASSERT_TRUE(Enregistrer_Avertissements_Enchere("110012345678", -1, 45.5, -1, 1, -1));
    ASSERT_TRUE(Modifier_Statut_Enchere("110012345678", 8, 1));
    auto rs = Ligne();
    EXPECT_EQ(rs->Fields("Avertir_Secondes_Avant_Fin_Enchere").Vers_Long(), -1);
    EXPECT_EQ(rs->Fields("Avertir_Si_Enchere_Depasse_Montant").Vers_Double(), 45.5);
    EXPECT_EQ(rs->Fields("Avertir_Si_Prix_Max_Depasse").Vers_Integer(), -1);
    EXPECT_EQ(rs->Fields("Avertir_A_Chaque_Nouvelle_Enchere").Vers_Integer(), 1);
    EXPECT_EQ(rs->Fields("Avertir_Fin_Enchere").Vers_Integer(), -1);
    EXPECT_EQ(rs->Fields("Statut_Enchere").Vers_Integer(), 8);
    EXPECT_EQ(rs->Fields("Declenchement_Enchere").Vers_Integer(), 1);
    rs.reset();
    // Saving settings again with -1 seconds stores -1 as is.
    ASSERT_TRUE(Enregistrer_Parametres_Enchere("110012345678", 0, -1, 0, 0));
    EXPECT_EQ(Ligne()->Fields("Choix_Nombre_Secondes").Vers_Integer(), -1);

    // An item no longer stored: no error, nothing changes.
    EXPECT_TRUE(Supprimer_Enchere_BDD("999"));
    // Updating or commenting on a number that has no row matches nothing and still reports
    // success; the row count stays 1.
    EXPECT_TRUE(Mettre_A_Jour("999", "x", 1, 1, 1, 1, Date(), "y", 1, 1, 1, 1));
    EXPECT_TRUE(Enregistrer_Commentaire_Enchere("999", "x"));
    EXPECT_TRUE(Modifier_Statut_Enchere("999", 3, 0));
    EXPECT_EQ(Nombre_Lignes(), 1);

    EXPECT_TRUE(Supprimer_Enchere_BDD("110012345678"));
    EXPECT_EQ(Nombre_Lignes(), 0);
    EXPECT_FALSE(Verifier_Enchere_Existe("110012345678"));
    EXPECT_TRUE(QDir(base_.Dossier()).entryList({"*.err"}).isEmpty());
}

namespace {
// Pairs each procedure with the diagnostic file it writes on failure, so the two tests below can
// drive every procedure the same way.
struct Procedure {
    const char* fichier;
    std::function<bool(const QString&)> appel;
};
std::vector<Procedure> Procedures() {
    return {
        {"Debug3.err",
         [](const QString& n) {
             Nouvelle x;
             x.numero = n;
             return Ajouter(x);
         }},
        {"Debug4.err",
         [](const QString& n) { return Mettre_A_Jour(n, "t", 1, 1, 1, 1, Dates::De(2007, 1, 1), "v", 1, 1, 1, 1); }},
        {"Debug6.err", [](const QString& n) { return Supprimer_Enchere_BDD(n); }},
        {"Debug9.err", [](const QString& n) { return Enregistrer_Parametres_Enchere(n, 1, 1, 1, 0); }},
        {"Debug10.err", [](const QString& n) { return Modifier_Statut_Enchere(n, 3, 0); }},
        {"Debug14.err", [](const QString& n) { return Verifier_Enchere_Existe(n); }},
        {"Debug15.err", [](const QString& n) { return Enregistrer_Avertissements_Enchere(n, 1, 1, 1, 1, 1); }},
        {"Debug45_1.err", [](const QString& n) { return Enregistrer_Commentaire_Enchere(n, "c"); }},
    };
}
}  // namespace

// Each procedure refuses a number that is not all digits before touching the table, returns false
// and writes the version, a CR-LF and the refusal with the number into its own file. This covers a
// quoted condition, an inner blank, the empty text and a trailing letter.
TEST_F(AuctionRecords, ItemNumbersThatAreNotDigitsAreRefusedWithTheDiagnostic) {
    ASSERT_TRUE(Ajouter({}));
    for (const QString& mauvais : {QString("1' OR '1'='1"), QString("1 2"), QString(""), QString("12a")}) {
        for (const Procedure& p : Procedures()) {
            EXPECT_FALSE(p.appel(mauvais)) << p.fichier << " " << mauvais.toStdString();
            EXPECT_EQ(base_.Diagnostic(p.fichier), PIVEX_VERSION " \r\nNuméro d'objet refusé : " + mauvais)
                << p.fichier;
        }
    }
    // Only the existence check trims: the others refuse an item number with a blank.
    EXPECT_TRUE(Verifier_Enchere_Existe("110012345678 "));
    // Blanks only: a tab or a line end is part of the number, which is then refused.
    EXPECT_FALSE(Verifier_Enchere_Existe("110012345678\t"));
    EXPECT_FALSE(Verifier_Enchere_Existe("\n110012345678"));
    EXPECT_FALSE(Supprimer_Enchere_BDD("110012345678 "));
    EXPECT_EQ(Nombre_Lignes(), 1);
    // Status is still 0: none of the refused status changes above reached the stored row.
    EXPECT_EQ(Ligne()->Fields("Statut_Enchere").Vers_Integer(), 0);
}

// A duplicate insert fails on the table's uniqueness rule. After the table is dropped, every
// procedure, the existence check included, returns false and writes the engine's message to its
// own file.
TEST_F(AuctionRecords, EngineErrorsGoToEachProceduresFile) {
    ASSERT_TRUE(Ajouter({}));
    EXPECT_FALSE(Ajouter({})) << "a second row for one item is refused";
    EXPECT_TRUE(base_.Diagnostic("Debug3.err").startsWith(PIVEX_VERSION " \r\nUNIQUE constraint failed"));
    base_.Executer("DROP TABLE Enchere");
    for (const Procedure& p : Procedures()) {
        EXPECT_FALSE(p.appel("110012345678")) << p.fichier;
        EXPECT_EQ(base_.Diagnostic(p.fichier), PIVEX_VERSION " \r\nno such table: Enchere") << p.fichier;
        // Engine errors go only to the files; the global error text is not filled.
        EXPECT_TRUE(Texte_Erreurs.isEmpty());
    }
}

// The record's end date is left unset, and that date must come back equal to a default Date.
TEST_F(AuctionRecords, TheUnassignedDateIsStoredAsItsDay) {
    // Date zero is 30/12/1899 00:00:00, a valid date; it reads back as zero.
    Enchere_En_Memoire e;
    e.Numero_Objet = "5";
    e.Titre_Enchere = "t";
    e.Pseudo_Vendeur = "v";
    e.Avertir_Secondes_Avant_Fin_Enchere = -1;
    ASSERT_TRUE(Ajouter_Enchere_BDD(e));
    EXPECT_EQ(Ligne("5")->Fields("Fin_Enchere").Vers_Date(), Date());
}
