#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "foundations/globals.h"
#include "foundations/store/database.h"
#include "support/disk_refusal.h"
#include "support/real_part.h"
#include "support/temp_database.h"

using namespace Gestion_BDD;
using Gestion_Application::Preparer_Texte_Pour_BDD;
using Gestion_Application::Restaurer_Texte_De_BDD;

namespace {

Dao::Valeur Lire(const QString& sql, const QString& colonne) {
    auto rs = Base().OpenRecordset(sql);
    if (rs->Eof()) return {};
    return rs->Fields(colonne);
}

void Regler_Options(bool valeur) {
    Option_Rafraichir_Au_Demarrage = Option_Telechargement_Images = valeur;
    Option_Avertir_Fin_Enchere = Option_Confirmer_Reduire = valeur;
}

}  // namespace

TEST(Database, OpenFailsWithItsDiagnosticAndCreatesNoFile) {
    Base_Temporaire base(false);
    Compte_Ebay_Utilisateur = "moi";
    ASSERT_TRUE(QFile::remove(base.Fichier()));
    EXPECT_FALSE(Ouvrir_Base_De_Donnees());
    EXPECT_FALSE(QFile::exists(base.Fichier()));
    EXPECT_EQ(base.Diagnostic("Debug100.err"), PIVEX_VERSION " moi\r\nunable to open database file");
    EXPECT_TRUE(Texte_Erreurs.isEmpty());
    Compte_Ebay_Utilisateur.clear();

    // Without a connection every procedure fails through its handler, none crashes.
    EXPECT_FALSE(Charger_Configuration());
    EXPECT_TRUE(base.Diagnostic_Existe("Debug42.err"));
    Fermer_Base_De_Donnees();
    Fermer_Base_De_Donnees();
}

// Opening proves that the store can write: a database whose journal cannot be written is
// refused at start-up like one that cannot be opened, instead of losing the run's saves.
TEST(Database, OpeningRefusesADatabaseThatCannotBeWritten) {
    Base_Temporaire base(false);
    {
        // Files may not grow past 1 KiB: the diagnostic still fits, the journal does not.
        Limite_Taille_Fichiers limite(1024);
        EXPECT_FALSE(Ouvrir_Base_De_Donnees());
    }
    EXPECT_EQ(Base_Encheres, nullptr);
    EXPECT_TRUE(base.Diagnostic("Debug100.err").startsWith(PIVEX_VERSION " \r\n"))
        << base.Diagnostic("Debug100.err").toStdString();
    EXPECT_GT(base.Diagnostic("Debug100.err").size(), 12);
    EXPECT_FALSE(QFile::exists(base.Fichier() + "-journal"));
    EXPECT_TRUE(Ouvrir_Base_De_Donnees());
}

TEST(Database, OpeningRefusesADatabaseOnAFullDisk) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString programme = dossier.filePath("disque");
    Petit_Disque disque(programme, 512 * 1024);
    if (!disque.Monte())
        PIVEX_SANS_PARTIE_REELLE("no file system may be mounted here: " + disque.Erreur().toStdString());
    ASSERT_TRUE(QFile::copy(PIVEX_FRESH_DATABASE, QDir(programme).filePath("Pivex.pvx")));
    Definir_Dossier_Application(programme);
    disque.Remplir();
    EXPECT_FALSE(Ouvrir_Base_De_Donnees());
    EXPECT_EQ(Base_Encheres, nullptr);
    // The same file opens once there is room for its journal.
    disque.Vider();
    EXPECT_TRUE(Ouvrir_Base_De_Donnees());
    Fermer_Base_De_Donnees();
    Definir_Dossier_Application(QString());
    Texte_Erreurs.clear();
}

TEST(Database, OpenOfTheDeliveredCopyLoadsTheFreshSettings) {
    Base_Temporaire base;
    Regler_Options(false);
    Option_Avertir_Secondes_Avant_Fin = 600;
    Option_Avertir_A_Chaque_Nouvelle_Enchere = true;
    Heure_Ebay_Courante = Date(5);
    ASSERT_TRUE(Charger_Configuration());
    EXPECT_EQ(Heure_Ebay_Courante, Dates::De(1900, 1, 1, 1, 1, 1));
    EXPECT_EQ(Periode_Rafraichissement, -1);
    EXPECT_EQ(Secondes_Avant_Rafraichissement, -1);
    EXPECT_TRUE(Option_Confirmer_Reduire);
    // New auctions start with the end notice only.
    EXPECT_TRUE(Option_Avertir_Fin_Enchere);
    EXPECT_EQ(Option_Avertir_Secondes_Avant_Fin, -1);
    EXPECT_FALSE(Option_Avertir_A_Chaque_Nouvelle_Enchere);
    EXPECT_FALSE(base.Diagnostic_Existe("Debug42.err"));
}

class StoredSettings : public Test_Base {};

TEST_F(StoredSettings, OnlyOneReadsAsYes) {
    struct Cas {
        const char* valeur;
        bool attendu;
    };
    for (const Cas& c : {Cas{"-1", false}, Cas{"0", false}, Cas{"2", false}, Cas{"1", true}, Cas{"1.0", true}}) {
        base_.Executer(
            QString("UPDATE Config SET Rafraichir_Encheres_Au_Demarrage = %1, Telechargement_Images_Encheres = %1, "
                    "Avertir_Fin_Enchere = %1, Confirmer_Reduire_Pivex = %1")
                .arg(c.valeur));
        Regler_Options(!c.attendu);
        ASSERT_TRUE(Charger_Configuration()) << c.valeur;
        EXPECT_EQ(Option_Rafraichir_Au_Demarrage, c.attendu) << c.valeur;
        EXPECT_EQ(Option_Telechargement_Images, c.attendu) << c.valeur;
        EXPECT_EQ(Option_Avertir_Fin_Enchere, c.attendu) << c.valeur;
        EXPECT_EQ(Option_Confirmer_Reduire, c.attendu) << c.valeur;
    }
}

TEST_F(StoredSettings, SettingsRoundTripWithFlagsAsOneAndMinusOne) {
    Periode_Rafraichissement = -1;
    Option_Rafraichir_Au_Demarrage = true;
    Option_Telechargement_Images = Option_Avertir_Fin_Enchere = false;
    Option_Confirmer_Reduire = true;
    base_.Executer("UPDATE Config SET Confirmer_Reduire_Pivex = 7");
    ASSERT_TRUE(Enregistrer_Configuration());
    auto rs = Base().OpenRecordset("SELECT * FROM Config where id=1");
    EXPECT_EQ(rs->Fields("Secondes_Avant_Rafraichir").Vers_Entier(), -1);
    EXPECT_EQ(rs->Fields("Rafraichir_Encheres_Au_Demarrage").Vers_Entier(), 1);
    EXPECT_EQ(rs->Fields("Telechargement_Images_Encheres").Vers_Entier(), -1);
    EXPECT_EQ(rs->Fields("Avertir_Fin_Enchere").Vers_Entier(), -1);
    EXPECT_EQ(rs->Fields("Confirmer_Reduire_Pivex").Vers_Entier(), 7) << "not part of the settings statement";
    rs.reset();

    Periode_Rafraichissement = 3600;
    Option_Telechargement_Images = true;
    ASSERT_TRUE(Enregistrer_Configuration());
    Regler_Options(false);
    Periode_Rafraichissement = Secondes_Avant_Rafraichissement = 0;
    ASSERT_TRUE(Charger_Configuration());
    EXPECT_EQ(Periode_Rafraichissement, 3600);
    EXPECT_EQ(Secondes_Avant_Rafraichissement, 3600);
    EXPECT_TRUE(Option_Rafraichir_Au_Demarrage);
    EXPECT_TRUE(Option_Telechargement_Images);
    EXPECT_FALSE(Option_Avertir_Fin_Enchere);
    EXPECT_FALSE(Option_Confirmer_Reduire);

    Desactiver_Confirmation_Reduire();
    EXPECT_EQ(Lire("SELECT * FROM Config", "Confirmer_Reduire_Pivex").Vers_Entier(), 0);
}

// The warnings new auctions get live in the Config row beside the other settings.
TEST_F(StoredSettings, NewAuctionWarningsRoundTrip) {
    struct Cas {
        qint32 secondes;
        bool nouvelle_enchere;
        bool fin;
        const char* stocke;
    };
    const Cas cas[] = {
        {5400, true, false, "5400/1/-1"},
        {60, false, true, "60/-1/1"},
        {-1, true, true, "-1/1/1"},
        {86340, false, false, "86340/-1/-1"},
    };
    for (const Cas& c : cas) {
        Option_Avertir_Secondes_Avant_Fin = c.secondes;
        Option_Avertir_A_Chaque_Nouvelle_Enchere = c.nouvelle_enchere;
        Option_Avertir_Fin_Enchere = c.fin;
        ASSERT_TRUE(Enregistrer_Configuration());
        auto rs = Base().OpenRecordset("SELECT * FROM Config where id=1");
        EXPECT_EQ(QStringLiteral("%1/%2/%3")
                      .arg(rs->Fields("Avertir_Secondes_Avant_Fin_Enchere").Vers_Entier())
                      .arg(rs->Fields("Avertir_A_Chaque_Nouvelle_Enchere").Vers_Entier())
                      .arg(rs->Fields("Avertir_Fin_Enchere").Vers_Entier()),
                  QString::fromLatin1(c.stocke));
        rs.reset();
        Option_Avertir_Secondes_Avant_Fin = 1;
        Option_Avertir_A_Chaque_Nouvelle_Enchere = !c.nouvelle_enchere;
        Option_Avertir_Fin_Enchere = !c.fin;
        ASSERT_TRUE(Charger_Configuration());
        EXPECT_EQ(Option_Avertir_Secondes_Avant_Fin, c.secondes);
        EXPECT_EQ(Option_Avertir_A_Chaque_Nouvelle_Enchere, c.nouvelle_enchere);
        EXPECT_EQ(Option_Avertir_Fin_Enchere, c.fin);
    }
    // A lead time of nothing, or a value no warning can have, reads as no warning.
    for (const char* v : {"0", "-5", "NULL"}) {
        base_.Executer(QStringLiteral("UPDATE Config SET Avertir_Secondes_Avant_Fin_Enchere = %1, "
                                      "Avertir_A_Chaque_Nouvelle_Enchere = NULL")
                           .arg(v));
        Option_Avertir_Secondes_Avant_Fin = 1;
        Option_Avertir_A_Chaque_Nouvelle_Enchere = true;
        ASSERT_TRUE(Charger_Configuration()) << v;
        EXPECT_EQ(Option_Avertir_Secondes_Avant_Fin, -1) << v;
        EXPECT_FALSE(Option_Avertir_A_Chaque_Nouvelle_Enchere) << v;
    }
}

TEST_F(StoredSettings, ClockPairRoundTripsToTheSecond) {
    const Date ebay = Dates::De(2007, 3, 1, 8, 4, 5);
    const Date systeme = Dates::De(2026, 12, 31, 23, 59, 59);
    ASSERT_TRUE(Enregistrer_Heure_Ebay(ebay, systeme));
    Heure_Ebay_Courante = Heure_Systeme_Synchro = Date();
    ASSERT_TRUE(Charger_Configuration());
    EXPECT_EQ(Heure_Ebay_Courante, ebay);
    EXPECT_EQ(Heure_Systeme_Synchro, systeme);
    // Day first: 1 March, not 3 January.
    EXPECT_EQ(Lire("SELECT month(date_heure_ebay) AS m FROM Config", "m").Vers_Entier(), 3);
}

TEST_F(StoredSettings, MissingRowLoadsNothingWithoutDiagnosticAndSavesSilently) {
    base_.Executer("delete from Config");
    Periode_Rafraichissement = 42;
    EXPECT_FALSE(Charger_Configuration());
    EXPECT_EQ(Periode_Rafraichissement, 42);
    EXPECT_TRUE(Enregistrer_Heure_Ebay(Dates::De(2007, 3, 1), Dates::De(2007, 3, 1)));
    EXPECT_TRUE(Enregistrer_Configuration());
    EXPECT_TRUE(Lire("SELECT * FROM Config", "id").Est_Null());
    EXPECT_TRUE(QDir(base_.Dossier()).entryList({"*.err"}).isEmpty());
}

TEST_F(StoredSettings, ANullColumnStopsTheLoadAfterTheColumnsBeforeIt) {
    base_.Executer("UPDATE Config SET Secondes_Avant_Rafraichir = 60, Rafraichir_Encheres_Au_Demarrage = NULL");
    Periode_Rafraichissement = 0;
    Option_Rafraichir_Au_Demarrage = true;
    EXPECT_FALSE(Charger_Configuration());
    EXPECT_EQ(Periode_Rafraichissement, 60);
    EXPECT_TRUE(Option_Rafraichir_Au_Demarrage);
    EXPECT_EQ(base_.Diagnostic("Debug42.err"), PIVEX_VERSION " \r\nUtilisation incorrecte de Null");
}

TEST_F(StoredSettings, EngineErrorsGoToEachProceduresFile) {
    base_.Executer("DROP TABLE Config");
    base_.Executer("DROP TABLE Enchere");
    EXPECT_FALSE(Enregistrer_Heure_Ebay(Date(), Date()));
    EXPECT_FALSE(Enregistrer_Configuration());
    EXPECT_FALSE(Desactiver_Declenchements_Encheres());
    Desactiver_Confirmation_Reduire();
    EXPECT_FALSE(Charger_Configuration());
    struct Cas {
        const char* fichier;
        const char* table;
    };
    for (const Cas& c : {Cas{"Debug12.err", "Config"}, Cas{"Debug17.err", "Config"}, Cas{"Debug21.err", "Enchere"},
                         Cas{"Debug45.err", "Config"}, Cas{"Debug42.err", "Config"}})
        EXPECT_EQ(base_.Diagnostic(c.fichier), QString(PIVEX_VERSION " \r\nno such table: ") + c.table) << c.fichier;
}

TEST_F(StoredSettings, TriggersResetOnEveryRunningAuction) {
    EXPECT_TRUE(Desactiver_Declenchements_Encheres());  // empty table
    base_.Executer(
        "INSERT INTO Enchere(Numero_Objet, Fin_Enchere, Statut_Enchere, Declenchement_Enchere) VALUES ('1','01/01/2020 00:00:00', 1, 1)");
    base_.Executer(
        "INSERT INTO Enchere(Numero_Objet, Fin_Enchere, Statut_Enchere, Declenchement_Enchere) VALUES ('2','01/01/2020 00:00:00', 1, 5)");
    EXPECT_TRUE(Desactiver_Declenchements_Encheres());
    EXPECT_EQ(
        Lire("SELECT sum(abs(Declenchement_Enchere)) AS s, sum(Statut_Enchere) AS t FROM Enchere", "s").Vers_Entier(),
        0);
    EXPECT_EQ(Lire("SELECT sum(Statut_Enchere) AS t FROM Enchere", "t").Vers_Entier(), 2);
}

TEST(SqlText, NumberForm) {
    struct Cas {
        double v;
        const char* texte;
    };
    const Cas cas[] = {{0, " 0"},
                       {-0.0, " 0"},
                       {0.5, " .5"},
                       {-0.5, "-.5"},
                       {12, " 12"},
                       {3600, " 3600"},
                       {-1, "-1"},
                       {12.5, " 12.5"},
                       {99.8, " 99.8"},
                       {0.1 + 0.2, " .3"},
                       {1234567.25, " 1234567.25"},
                       {123456789012345.0, " 123456789012345"},
                       {1e15, " 1E+15"},
                       {0.00001, " 1E-05"}};
    for (const Cas& c : cas) EXPECT_EQ(Nombre_SQL(c.v), QString(c.texte)) << c.v;
    EXPECT_EQ(Drapeau_SQL(true), " 1");
    EXPECT_EQ(Drapeau_SQL(false), "-1");
}

TEST(SqlText, EscapingAndRestoring) {
    struct Cas {
        const char* entree;
        const char* preparee;
        const char* restauree;
    };
    const Cas cas[] = {
        {"l'objet", "l#$1$#objet", "l'objet"},
        {"a &gt; b", "a > b", "a > b"},
        {"R&amp;D", "R&D", "R&D"},
        {"&amp;gt;", "&gt;", "&gt;"},
        {"&GT; &AMP;", "&GT; &AMP;", "&GT; &AMP;"},
        {"titre #$1$# à l'été 😀 | x", "titre #$1$# à l#$1$#été 😀 | x", "titre ' à l'été 😀 | x"},
        {"''", "#$1$##$1$#", "''"},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(Preparer_Texte_Pour_BDD(QString::fromUtf8(c.entree)), QString::fromUtf8(c.preparee)) << c.entree;
        EXPECT_EQ(Restaurer_Texte_De_BDD(QString::fromUtf8(c.preparee)), QString::fromUtf8(c.restauree)) << c.entree;
    }
}

TEST(SqlText, ItemNumbersAreDigitsOnly) {
    for (const char* bon : {"0", "123456789012", "9"}) EXPECT_TRUE(Numero_Objet_Valide(bon)) << bon;
    for (const char* mauvais : {"", " 1", "1 ", "12a", "1'--", "1.5", "-1", "١٢", "１２"})
        EXPECT_FALSE(Numero_Objet_Valide(QString::fromUtf8(mauvais))) << mauvais;
}

// Writes grouped in a lot are stored when it ends; a store closed before (the program quits
// in the middle) keeps the rows as they were; a lot inside a transaction leaves it alone.
TEST(WriteBatch, WritesAreKeptAtTheEndOnlyAndNeverHalfway) {
    Base_Temporaire base;
    base.Executer(QStringLiteral("INSERT INTO Enchere (Numero_Objet, Titre_Enchere, Fin_Enchere) "
                                 "VALUES ('1', 'avant', CDate('31/12/2099 12:00:00'))"));
    const auto titre = [] {
        return Lire(QStringLiteral("SELECT Titre_Enchere FROM Enchere WHERE Numero_Objet = '1'"),
                    QStringLiteral("Titre_Enchere"))
            .Vers_Texte();
    };
    {
        const Lot_Ecritures lot(QStringLiteral("Debug4.err"));
        Base().Execute(QStringLiteral("UPDATE Enchere SET Titre_Enchere = 'pendant' WHERE Numero_Objet = '1'"));
        EXPECT_EQ(titre(), QStringLiteral("pendant"));  // the lot reads its own writes
    }
    Fermer_Base_De_Donnees();
    ASSERT_TRUE(Ouvrir_Base_De_Donnees());
    EXPECT_EQ(titre(), QStringLiteral("pendant"));

    {
        const Lot_Ecritures lot(QStringLiteral("Debug4.err"));
        Base().Execute(QStringLiteral("UPDATE Enchere SET Titre_Enchere = 'perdu' WHERE Numero_Objet = '1'"));
        Fermer_Base_De_Donnees();
    }
    ASSERT_TRUE(Ouvrir_Base_De_Donnees());
    EXPECT_EQ(titre(), QStringLiteral("pendant"));

    Base().Execute(QStringLiteral("BEGIN"));
    {
        const Lot_Ecritures lot(QStringLiteral("Debug4.err"));
        Base().Execute(QStringLiteral("UPDATE Enchere SET Titre_Enchere = 'dehors' WHERE Numero_Objet = '1'"));
    }
    Base().Execute(QStringLiteral("ROLLBACK"));  // still the outer transaction's to end
    EXPECT_EQ(titre(), QStringLiteral("pendant"));
    EXPECT_FALSE(base.Diagnostic_Existe(QStringLiteral("Debug4.err")));
}

// The disk fills up in the middle of a lot: the engine undoes the lot by itself. The writes
// that follow must not be kept one by one (part of a group is no group), and the end of the
// lot says that nothing was stored. With room again, the next lot is stored whole.
TEST(WriteBatch, ALotUndoneByAFullDiskKeepsNoneOfItsWrites) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString programme = dossier.filePath("disque");
    Petit_Disque disque(programme, 4 * 1024 * 1024);
    if (!disque.Monte())
        PIVEX_SANS_PARTIE_REELLE("no file system may be mounted here: " + disque.Erreur().toStdString());
    ASSERT_TRUE(QFile::copy(PIVEX_FRESH_DATABASE, QDir(programme).filePath("Pivex.pvx")));
    Definir_Dossier_Application(programme);
    ASSERT_TRUE(Ouvrir_Base_De_Donnees());
    constexpr int kLignes = 200;
    Base().Execute(QStringLiteral("INSERT INTO Enchere (Numero_Objet, Titre_Enchere, Fin_Enchere) "
                                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                  "SELECT i, printf('%.1500c', 'a'), '2099-12-31 12:00:00' FROM n")
                       .arg(kLignes));
    const auto rafraichir = [](QChar lettre) {
        int refusees = 0;
        Lot_Ecritures lot(QStringLiteral("Debug4.err"));
        for (int i = 1; i <= kLignes; ++i) {
            try {
                Base().Execute(QStringLiteral("UPDATE Enchere SET Titre_Enchere = '%1' WHERE Numero_Objet = '%2'")
                                   .arg(QString(1500, lettre))
                                   .arg(i));
            } catch (const Dao::Erreur&) {
                ++refusees;
            }
        }
        return std::pair{lot.Terminer(), refusees};
    };
    const auto changees = [](QChar lettre) {
        return Lire(QStringLiteral("SELECT count(*) AS n FROM Enchere WHERE substr(Titre_Enchere, 1, 1) = '%1'")
                        .arg(lettre),
                    QStringLiteral("n"))
            .Vers_Entier();
    };

    disque.Remplir_Sauf(64 * 1024);  // room for a few pages of journal, not for all of them
    const auto [stocke, refusees] = rafraichir(QLatin1Char('b'));
    EXPECT_FALSE(stocke);
    EXPECT_GT(refusees, kLignes / 2);
    EXPECT_EQ(changees(QLatin1Char('b')), 0);
    EXPECT_TRUE(QFile(QDir(programme).filePath("Debug4.err")).size() > 0);
    EXPECT_FALSE(Base().En_Transaction());

    disque.Vider();
    const auto [stocke_2, refusees_2] = rafraichir(QLatin1Char('c'));
    EXPECT_TRUE(stocke_2);
    EXPECT_EQ(refusees_2, 0);
    EXPECT_EQ(changees(QLatin1Char('c')), kLignes);
    Fermer_Base_De_Donnees();
    Definir_Dossier_Application(QString());
    Texte_Erreurs.clear();
}

// The lots of a long task that pumps events: the task's writes (made inside an Ecriture)
// reach the disk once their lot has been open for the interval, or as soon as anything else
// uses the store (the clock, a save of another window), whose own write then stands alone.
// The store undoing a lot (a full disk) loses that lot alone, which Continuer and Terminer
// tell, and the next lot is kept; a store closed in the middle keeps the lots committed.
TEST(WriteBatch, LotsOfALongTaskAreCommittedWhenDueOrAskedAndLoseOnlyTheOpenOne) {
    Base_Temporaire base;
    for (int i = 1; i <= 5; ++i)
        base.Executer(QStringLiteral("INSERT INTO Enchere (Numero_Objet, Titre_Enchere, Fin_Enchere) "
                                     "VALUES ('%1', 'avant', CDate('31/12/2099 12:00:00'))")
                          .arg(i));
    // What another connection reads: what is on the disk.
    auto autre = Dao::Database::OpenDatabase(base.Fichier(), Mot_De_Passe_Base);
    const auto stocke = [&autre](int numero) {
        auto rs = autre->OpenRecordset(
            QStringLiteral("SELECT Titre_Enchere FROM Enchere WHERE Numero_Objet = '%1'").arg(numero));
        return rs->Fields(QStringLiteral("Titre_Enchere")).Vers_Texte();
    };
    const auto executer = [](int numero, const char* titre) {
        Base().Execute(QStringLiteral("UPDATE Enchere SET Titre_Enchere = '%1' WHERE Numero_Objet = '%2'")
                           .arg(QLatin1String(titre))
                           .arg(numero));
    };
    // Whether a lot is open (Base() would commit it: it is for what others write).
    // A write of the task.
    const auto ecrire = [&executer](int numero, const char* titre) {
        const Lots_Ecritures::Ecriture ecriture;
        executer(numero, titre);
    };
    // The disk is full for the row 3 only.
    base.Executer(QStringLiteral("CREATE TRIGGER Plein BEFORE UPDATE ON Enchere WHEN NEW.Numero_Objet = '3' "
                                 "BEGIN SELECT RAISE(ROLLBACK, 'database or disk is full'); END"));
    {
        Lots_Ecritures lots(QStringLiteral("Debug4.err"), 3600 * 1000);  // never due here
        EXPECT_FALSE(Base_Encheres->En_Transaction());                   // opened by the first write
        ecrire(1, "un");
        EXPECT_TRUE(lots.Continuer());
        EXPECT_EQ(stocke(1), QStringLiteral("avant"));
        Lots_Ecritures::Valider_Lot_En_Cours();  // a tick
        EXPECT_EQ(stocke(1), QStringLiteral("un"));
        EXPECT_FALSE(Base_Encheres->En_Transaction());  // the tick's writes are its own
        EXPECT_TRUE(lots.Continuer());
        EXPECT_FALSE(Base_Encheres->En_Transaction());  // the next write opens the next lot
        ecrire(2, "deux");
        EXPECT_TRUE(Base_Encheres->En_Transaction());
        EXPECT_EQ(stocke(2), QStringLiteral("avant"));
        // A save from elsewhere: the lot so far is committed, the save stands alone.
        executer(5, "cinq");
        EXPECT_FALSE(Base_Encheres->En_Transaction());
        EXPECT_EQ(stocke(2), QStringLiteral("deux"));
        EXPECT_EQ(stocke(5), QStringLiteral("cinq"));

        ecrire(2, "deux bis");
        EXPECT_THROW(ecrire(3, "trois"), Dao::Erreur);
        EXPECT_FALSE(lots.Continuer());
        EXPECT_FALSE(Base_Encheres->En_Transaction());
        base.Executer(QStringLiteral("DROP TRIGGER Plein"));
        ecrire(4, "quatre");
        EXPECT_TRUE(Base_Encheres->En_Transaction());  // the next lot
        EXPECT_FALSE(lots.Terminer());                 // a lot of the task was lost
        EXPECT_FALSE(Base_Encheres->En_Transaction());
    }
    EXPECT_EQ(stocke(1), QStringLiteral("un"));
    EXPECT_EQ(stocke(2), QStringLiteral("deux"));
    EXPECT_EQ(stocke(3), QStringLiteral("avant"));
    EXPECT_EQ(stocke(4), QStringLiteral("quatre"));
    EXPECT_TRUE(base.Diagnostic(QStringLiteral("Debug4.err")).contains(QStringLiteral("database or disk is full")));

    {
        Lots_Ecritures lots(QStringLiteral("Debug4.err"), 0);  // due at once
        ecrire(2, "deux ter");
        EXPECT_TRUE(lots.Continuer());
        EXPECT_EQ(stocke(2), QStringLiteral("deux ter"));
        ecrire(3, "trois");
        Fermer_Base_De_Donnees();  // the program quits in the middle
        EXPECT_FALSE(lots.Terminer());
    }
    EXPECT_EQ(stocke(2), QStringLiteral("deux ter"));
    EXPECT_EQ(stocke(3), QStringLiteral("avant"));
    Lots_Ecritures::Valider_Lot_En_Cours();  // none runs: nothing happens
    Texte_Erreurs.clear();
}
