/*
 * Checks that the eBay account name survives a save and a reload through the Infos_Demo row with
 * ID 1. A local helper stores the name with apostrophes, commas and double quotes coded as #1, #2
 * and #3. It inserts that row the first time and updates it afterwards. The fixture reads the raw
 * column and counts rows. Charger_Infos_Utilisateur must fill Compte_Ebay_Utilisateur when it
 * succeeds and leave it untouched when it fails. It must write Debug45_3.err for a NULL name or a
 * missing table, but not when it succeeds or when the row is absent.
 */
#include <QDir>
#include <gtest/gtest.h>

#include "foundations/globals.h"
#include "foundations/store/database.h"
#include "foundations/store/profile.h"
#include "support/temp_database.h"

using namespace Gestion_BDD;

namespace {
// Writes the profile row the way the account name is stored: coded, row ID 1.
void Enregistrer_Infos_Utilisateur(QString compte) {
    compte.replace('\'', "#1").replace(',', "#2").replace('"', "#3");
    // The row is inserted only when no ID 1 row exists, so repeated saves update a single row,
    // which is why the first test expects a count of 1.
    if (Base().OpenRecordset("SELECT * FROM Infos_Demo where ID=1")->Eof())
        Base().Execute("INSERT INTO Infos_Demo(ID, Compte_Ebay, Mail_Utilisateur, Recevoir_Publicite_Utilisateur) "
                       "Values (1, '" +
                       compte + "', '', 0)");
    else
        Base().Execute("UPDATE Infos_Demo SET Compte_Ebay = '" + compte + "' WHERE ID=1");
}

class Profile : public Test_Base {
protected:
    void SetUp() override { Compte_Ebay_Utilisateur.clear(); }
    QString Stocke() {
        return Base().OpenRecordset("SELECT * FROM Infos_Demo where ID=1")->Fields("Compte_Ebay").Vers_Texte();
    }
    qint64 Lignes() { return Base().OpenRecordset("SELECT count(*) AS n FROM Infos_Demo")->Fields("n").Vers_Entier(); }
};
}  // namespace

TEST_F(Profile, NamesAreCodedStoredAndLoadedBack) {
    struct Cas {
        const char* nom;
        const char* stocke;
        const char* relu;
    };
    const Cas cas[] = {
        {"O'Brien,Jr", "O#1Brien#2Jr", "O'Brien,Jr"},
        {"le \"grand\"", "le #3grand#3", "le \"grand\""},
        {"a#2b", "a#2b", "a,b"},  // the codes are not reversible for names holding them
        {"éàü 😀 | &amp;", "éàü 😀 | &amp;", "éàü 😀 | &amp;"},
        {"", "", ""},
    };
    for (const Cas& c : cas) {
        Enregistrer_Infos_Utilisateur(QString::fromUtf8(c.nom));
        EXPECT_EQ(Stocke(), QString::fromUtf8(c.stocke)) << c.nom;
        // Setting a different value before each load proves that the load overwrote the name
        // rather than leaving the previous case's value in place.
        Compte_Ebay_Utilisateur = "autre";
        ASSERT_TRUE(Charger_Infos_Utilisateur()) << c.nom;
        EXPECT_EQ(Compte_Ebay_Utilisateur, QString::fromUtf8(c.relu)) << c.nom;
    }
    EXPECT_EQ(Lignes(), 1);
    EXPECT_EQ(Base().OpenRecordset("SELECT * FROM Infos_Demo")->Fields("ID").Vers_Entier(), 1);
    EXPECT_TRUE(QDir(base_.Dossier()).entryList({"*.err"}).isEmpty());
}

TEST_F(Profile, NoRowLoadsNothingWithoutDiagnostic) {
    EXPECT_FALSE(Charger_Infos_Utilisateur());
    EXPECT_TRUE(Compte_Ebay_Utilisateur.isEmpty());
    EXPECT_TRUE(QDir(base_.Dossier()).entryList({"*.err"}).isEmpty());
}

TEST_F(Profile, NullNameAndEngineErrors) {
    base_.Executer("INSERT INTO Infos_Demo(ID, Compte_Ebay) VALUES (1, NULL)");
    // The sentinel must survive the failed load. The expected diagnostic holds the version and
    // this still-held name, then CRLF and the error text.
    Compte_Ebay_Utilisateur = "garde";
    EXPECT_FALSE(Charger_Infos_Utilisateur());
    EXPECT_EQ(Compte_Ebay_Utilisateur, "garde");
    EXPECT_EQ(base_.Diagnostic("Debug45_3.err"), PIVEX_VERSION " garde\r\nUtilisation incorrecte de Null");

    // With the table dropped, the same Debug45_3.err file is written again, now holding the
    // engine's own message.
    base_.Executer("DROP TABLE Infos_Demo");
    EXPECT_FALSE(Charger_Infos_Utilisateur());
    EXPECT_EQ(base_.Diagnostic("Debug45_3.err"), PIVEX_VERSION " garde\r\nno such table: Infos_Demo");
}
