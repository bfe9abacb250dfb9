// Deleting auctions with their pictures, and opening item pages in the browser.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <sqlcipher/sqlite3.h>
#include <unistd.h>

#include "foundations/sites.h"
#include "foundations/store/database.h"
#include "foundations/store/finished_table.h"
#include "main_window/shutdown.h"
#include "support/action_window.h"
#include "support/clock_rhythm.h"
#include "support/auction_rows.h"

using namespace Fenetre_Actions;
using ui::Form_Message;

namespace {

class Deleting : public Test_Encheres {
protected:
    void SetUp() override {
        Test_Encheres::SetUp();
        Fenetre();
        Fenetre().C_Type_Affichage_Enchere->setCurrentIndex(0);
        Fenetre().C_Date_Affichage_Enchere->setCurrentIndex(0);
        QDir(base_.Dossier()).mkpath(QStringLiteral("Pictures"));
        ui::Definir_Navigateur([this](const QString& adresse) { ouvertes_ << adresse; });
        Application_En_Fermeture = false;
        Etat_Application::Definir_Enabled(true);
    }

    QString Photo(const QString& numero) const {
        return QDir(base_.Dossier()).filePath(QStringLiteral("Pictures/%1.jpg").arg(numero));
    }
    void Creer_Photo(const QString& numero) const {
        QFile f(Photo(numero));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("jpg");
    }
    bool Photo_Existe(const QString& numero) const { return QFile::exists(Photo(numero)); }

    static void Charger_Terminees() { ui::Recharger_Encheres_Terminees(); }
    static void Selectionner_Terminee(const QString& numero) {
        for (int r = 1; r < Etat_Application::Grille_2().Rows(); ++r)
            if (Etat_Application::Grille_2().TextMatrix(r, 0) == numero)
                Gestion_Grilles::Selectionner_Ligne_Grille_2(r);
    }

    QStringList ouvertes_;
};

}  // namespace

TEST_F(Deleting, ConfirmedDeletionOfARunningAuction) {
    Inserer("101", 3600);
    Inserer("102", 7200);
    Creer_Photo("101");
    Creer_Photo("102");
    Charger_En_Cours(1);

    Form_Message::Definir_Prochaine_Reponse(1);
    // The list is loaded again with the clock's timer running on.
    EXPECT_TRUE(Garde_Le_Rythme_De_L_Horloge([] { ui::Photo_Supprimer_Click(); }));
    EXPECT_EQ(Valeur("Enchere", "101", "Numero_Objet"), "<absent>");
    EXPECT_FALSE(Photo_Existe("101"));
    EXPECT_TRUE(Photo_Existe("102"));
    EXPECT_EQ(Colonne(Etat_Application::Grille_1(), 0), QStringList{"102"});
    EXPECT_EQ(Etat_Application::Grille_1().Row(), 1);
    EXPECT_EQ(Tab_Numero_Objet[1], "102");
    // The detail panels show the row now current.
    EXPECT_EQ(Ligne_Selectionnee, 1);
    EXPECT_EQ(Fenetre().T_Numero_Objet->text(), "102");
    EXPECT_TRUE(Etat_Application::Enabled);

    // The last one, whose picture was never downloaded.
    Form_Message::Definir_Prochaine_Reponse(1);
    QFile::remove(Photo("102"));
    ui::Photo_Supprimer_Click();
    EXPECT_EQ(Valeur("Enchere", "102", "Numero_Objet"), "<absent>");
    EXPECT_TRUE(Gestion_Grilles::Verifier_Grille_1_Vide());
    EXPECT_EQ(Fenetre().T_Numero_Objet->text(), "");
    EXPECT_FALSE(Fenetre().Photo_Supprimer->isEnabled());
    EXPECT_FALSE(base_.Diagnostic_Existe(QStringLiteral("Debug6.err")));
    // The automatic refresh is off (the fresh settings): the countdown box still says so.
    EXPECT_EQ(Periode_Rafraichissement, -1);
    EXPECT_EQ(Fenetre().T_Temps_Avant_Rafraichir->text(), QStringLiteral("Désactivé"));
}

TEST_F(Deleting, NoAnswerOrQuittingDeletesNothing) {
    Inserer("101", 3600);
    Creer_Photo("101");
    Charger_En_Cours(1);

    Form_Message::Definir_Prochaine_Reponse(2);
    ui::Photo_Supprimer_Click();
    EXPECT_EQ(Valeur("Enchere", "101", "Numero_Objet"), "101");
    EXPECT_TRUE(Photo_Existe("101"));
    EXPECT_TRUE(Etat_Application::Enabled);
    EXPECT_FALSE(Etat_Application::Timer_Gestion_Heure().isActive());

    Application_En_Fermeture = true;
    ui::Photo_Supprimer_Click();
    EXPECT_EQ(Valeur("Enchere", "101", "Numero_Objet"), "101");
    EXPECT_TRUE(Photo_Existe("101"));

    Application_En_Fermeture = false;
    Form_Message::Definir_Prochaine_Reponse(2);
    ui::Photo_Supprimer_Tout_2_Click();
    EXPECT_TRUE(Etat_Application::Enabled);
}

// The user answers OUI and the program quits in the same turn, before the handler that asked
// goes on (the session ends, "Quitter" from the tray): the answer is not carried out, and
// nothing reaches the closed store. For the question of a running auction and for the
// finished list's "delete all".
TEST_F(Deleting, AnAnswerOvertakenByTheQuitIsNotCarriedOut) {
    for (const bool terminees : {false, true}) {
        SCOPED_TRACE(terminees ? "every finished auction" : "a running auction");
        Base_Temporaire base;
        // The window, unloaded by the quit of the first round, as the start-up leaves it.
        Fenetre().C_Type_Affichage_Enchere->setCurrentIndex(0);
        Fenetre().C_Date_Affichage_Enchere->setCurrentIndex(0);
        Inserer("101", 3600);
        Inserer_Terminee("201", Dates::De(2026, 5, 1), 0);
        Charger_En_Cours(1);
        Charger_Terminees();
        int fins = 0;
        ui::Definir_Terminer_Programme([&fins](int) { ++fins; });
        Etat_Application::Timer_Gestion_Heure().start();
        QTimer::singleShot(0, [] {
            ui::Question_Affichee()->C_Oui->click();
            ui::Quitter_Application();
        });
        if (terminees)
            ui::Photo_Supprimer_Tout_2_Click();
        else
            ui::Photo_Supprimer_Click();
        EXPECT_FALSE(Etat_Application::Timer_Gestion_Heure().isActive());
        EXPECT_TRUE(QTest::qWaitFor([&fins] { return fins > 0; }, 5000));
        for (const char* fichier : {"Debug1.err", "Debug2.err", "Debug6.err", "Debug8.err"})
            EXPECT_FALSE(base.Diagnostic_Existe(QString::fromLatin1(fichier)))
                << fichier << base.Diagnostic(QString::fromLatin1(fichier)).toStdString();
        auto autre = Dao::Database::OpenDatabase(base.Fichier(), Gestion_BDD::Mot_De_Passe_Base);
        for (const char* table : {"Enchere", "Enchere_Terminee"}) {
            auto rs = autre->OpenRecordset(QStringLiteral("SELECT count(*) AS n FROM %1").arg(QLatin1String(table)));
            EXPECT_EQ(rs->Fields(QStringLiteral("n")).Vers_Entier(), 1) << table;
        }
        ui::Definir_Terminer_Programme(nullptr);
        Application_En_Fermeture = false;
        Etat_Application::Definir_Enabled(true);
    }
}

TEST_F(Deleting, TheAuctionAskedAboutIsTheOneDeleted) {
    Inserer("101", 3600);
    Inserer("102", 7200);
    Charger_En_Cours(2);
    // While the question is open, an auction ending sooner arrives and the list is
    // reloaded: row 2 now holds 101.
    QTimer::singleShot(0, [this] {
        Inserer("100", 60);
        Charger_En_Cours(2);
    });
    QTimer::singleShot(20, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* boite = qobject_cast<Form_Message*>(w); boite && boite->isVisible()) boite->C_Oui_Click();
    });
    ui::Photo_Supprimer_Click();
    EXPECT_EQ(Valeur("Enchere", "102", "Numero_Objet"), "<absent>");
    EXPECT_EQ(Colonne(Etat_Application::Grille_1(), 0), QStringList({"100", "101"}));
}

TEST_F(Deleting, FinishedAuctionDeletedAtOnce) {
    Inserer_Terminee("201", Dates::De(2026, 5, 1), 0);
    Inserer_Terminee("202", Dates::De(2026, 5, 2), 0);
    Creer_Photo("201");
    Creer_Photo("202");
    Charger_Terminees();
    ui::Activer_Photo_Supprimer_2();
    ui::Activer_Photo_Supprimer_Tout_2();
    ui::Activer_Photo_Voir_Page_Ebay_2();
    Selectionner_Terminee("201");

    ui::Photo_Supprimer_2_Click();
    EXPECT_EQ(Valeur("Enchere_Terminee", "201", "Numero_Objet"), "<absent>");
    EXPECT_FALSE(Photo_Existe("201"));
    EXPECT_TRUE(Photo_Existe("202"));
    EXPECT_EQ(Colonne(Etat_Application::Grille_2(), 0), QStringList{"202"});
    EXPECT_EQ(Etat_Application::Label_Encheres_Terminees, "Annonces terminées (1)");
    EXPECT_TRUE(Fenetre().Photo_Supprimer_2->isEnabled());

    ui::Photo_Supprimer_2_Click();
    EXPECT_TRUE(Gestion_Grilles::Verifier_Grille_2_Vide());
    EXPECT_FALSE(Photo_Existe("202"));
    EXPECT_FALSE(Fenetre().Photo_Supprimer_2->isEnabled());
    EXPECT_FALSE(Fenetre().Photo_Supprimer_Tout_2->isEnabled());
    EXPECT_FALSE(Fenetre().Photo_Voir_Page_Ebay_2->isEnabled());

    // On an empty list the button does nothing.
    ui::Photo_Supprimer_2_Click();
    EXPECT_EQ(Etat_Application::Label_Encheres_Terminees, "Annonces terminées (0)");
}

TEST_F(Deleting, DeletingEveryAuctionShownKeepsTheOthers) {
    Inserer_Terminee("301", Dates::De(2026, 5, 1), 0);
    Inserer_Terminee("302", Dates::De(2026, 5, 2), 2);
    Inserer_Terminee("303", Dates::De(2026, 5, 3), 0);
    for (const char* n : {"301", "302", "303"}) Creer_Photo(n);
    Fenetre().C_Type_Affichage_Enchere->setCurrentIndex(1);  // followed
    Charger_Terminees();
    ASSERT_EQ(Colonne(Etat_Application::Grille_2(), 0), QStringList({"301", "303"}));
    ui::Activer_Photo_Supprimer_2();

    Form_Message::Definir_Prochaine_Reponse(1);
    ui::Photo_Supprimer_Tout_2_Click();
    EXPECT_EQ(Valeur("Enchere_Terminee", "301", "Numero_Objet"), "<absent>");
    EXPECT_EQ(Valeur("Enchere_Terminee", "303", "Numero_Objet"), "<absent>");
    EXPECT_EQ(Valeur("Enchere_Terminee", "302", "Numero_Objet"), "302");
    EXPECT_FALSE(Photo_Existe("301"));
    EXPECT_FALSE(Photo_Existe("303"));
    EXPECT_TRUE(Photo_Existe("302"));
    EXPECT_TRUE(Gestion_Grilles::Verifier_Grille_2_Vide());
    EXPECT_EQ(Etat_Application::Label_Encheres_Terminees, "Annonces terminées (0)");
    EXPECT_FALSE(Fenetre().Photo_Supprimer_2->isEnabled());
    EXPECT_TRUE(Etat_Application::Enabled);
}

// What the list shows is what its last load selected: the period bound of that load (the
// computer's clock has moved since, and the bound keeps its time of day), and its filters
// (the clock tick reloads the list without the filters that the boxes show).
TEST_F(Deleting, DeletingEveryAuctionShownDeletesWhatTheLastLoadShowed) {
    Inserer_Terminee("501", Dates::De(2026, 5, 9, 12, 0, 0), 0);  // 6 days before the load, to the second
    Inserer_Terminee("502", Dates::De(2026, 5, 1), 0);
    Creer_Photo("501");
    Fenetre().C_Date_Affichage_Enchere->setCurrentIndex(2);  // since 1 week
    Charger_Terminees();
    ASSERT_EQ(Colonne(Etat_Application::Grille_2(), 0), QStringList{"501"});
    Dates::Definir_Maintenant([] { return Dates::De(2026, 5, 15, 12, 0, 5); });
    Form_Message::Definir_Prochaine_Reponse(1);
    ui::Photo_Supprimer_Tout_2_Click();
    EXPECT_EQ(Valeur("Enchere_Terminee", "501", "Numero_Objet"), "<absent>");
    EXPECT_FALSE(Photo_Existe("501"));
    EXPECT_EQ(Valeur("Enchere_Terminee", "502", "Numero_Objet"), "502");

    Inserer_Terminee("503", Dates::De(2026, 5, 2), 2);
    Fenetre().C_Type_Affichage_Enchere->setCurrentIndex(3);  // sales
    Fenetre().C_Date_Affichage_Enchere->setCurrentIndex(0);
    ASSERT_TRUE(Gestion_BDD::Charger_Encheres_Terminees(-1, -1));  // as the clock tick reloads it
    ASSERT_EQ(Colonne(Etat_Application::Grille_2(), 0), QStringList({"502", "503"}));
    Form_Message::Definir_Prochaine_Reponse(1);
    ui::Photo_Supprimer_Tout_2_Click();
    EXPECT_EQ(Valeur("Enchere_Terminee", "502", "Numero_Objet"), "<absent>");
    EXPECT_EQ(Valeur("Enchere_Terminee", "503", "Numero_Objet"), "<absent>");
}

TEST_F(Deleting, AnEmptyListDeletesNoPictureOfAnEarlierLoad) {
    Inserer_Terminee("401", Dates::De(2026, 5, 1), 0);
    Creer_Photo("401");
    Charger_Terminees();
    // A filter that lists nothing: the arrays still hold 401 from the load above.
    Fenetre().C_Type_Affichage_Enchere->setCurrentIndex(4);
    Charger_Terminees();
    ASSERT_TRUE(Gestion_Grilles::Verifier_Grille_2_Vide());
    ASSERT_EQ(Tab_Numero_Objet_Terminee.value(1), "401");

    Form_Message::Definir_Prochaine_Reponse(1);
    ui::Photo_Supprimer_Tout_2_Click();
    EXPECT_TRUE(Photo_Existe("401"));
    EXPECT_EQ(Valeur("Enchere_Terminee", "401", "Numero_Objet"), "401");
}

// The program stops while the rows leave the store (here the process dies inside the
// deletion): the rows are still there, so their pictures must be too.
TEST_F(Deleting, AStopWhileRowsAreDeletedKeepsTheirPictures) {
    struct Cas {
        const char* nom;
        const char* table;
        void (*supprimer)();
    };
    const Cas cas[] = {
        {"running", "Enchere", [] { ui::Photo_Supprimer_Click(); }},
        {"finished", "Enchere_Terminee", [] { ui::Photo_Supprimer_2_Click(); }},
        {"every finished shown", "Enchere_Terminee", [] { ui::Photo_Supprimer_Tout_2_Click(); }},
    };
    Inserer("601", 3600);
    Inserer_Terminee("602", Dates::De(2026, 5, 1), 0);
    Creer_Photo("601");
    Creer_Photo("602");
    Charger_En_Cours(1);
    Charger_Terminees();
    for (const Cas& c : cas) {
        base_.Executer(
            QStringLiteral("CREATE TRIGGER Mort BEFORE DELETE ON %1 BEGIN SELECT mourir(); END").arg(c.table));
        EXPECT_EXIT(
            {
                sqlite3_create_function_v2(
                    Gestion_BDD::Base().Handle(), "mourir", 0, SQLITE_UTF8, nullptr,
                    [](sqlite3_context*, int, sqlite3_value**) { _exit(7); }, nullptr, nullptr, nullptr);
                Form_Message::Definir_Prochaine_Reponse(1);
                c.supprimer();
                _exit(0);
            },
            ::testing::ExitedWithCode(7), "")
            << c.nom;
        base_.Executer(QStringLiteral("DROP TRIGGER Mort"));
        EXPECT_EQ(Valeur("Enchere", "601", "Numero_Objet"), "601") << c.nom;
        EXPECT_EQ(Valeur("Enchere_Terminee", "602", "Numero_Objet"), "602") << c.nom;
        EXPECT_TRUE(Photo_Existe("601")) << c.nom;
        EXPECT_TRUE(Photo_Existe("602")) << c.nom;
    }
}

// The store refuses the deletion: the rows stay listed with their pictures, and the
// finished list does not claim to be empty.
TEST_F(Deleting, ARefusedDeletionKeepsRowsPicturesAndList) {
    Inserer("611", 3600);
    Inserer_Terminee("612", Dates::De(2026, 5, 1), 0);
    Inserer_Terminee("613", Dates::De(2026, 5, 2), 0);
    for (const char* n : {"611", "612", "613"}) Creer_Photo(n);
    Charger_En_Cours(1);
    Charger_Terminees();
    base_.Refuser_Ecritures(QStringLiteral("Enchere"), QStringLiteral("DELETE"));
    base_.Refuser_Ecritures(QStringLiteral("Enchere_Terminee"), QStringLiteral("DELETE"));

    Form_Message::Definir_Prochaine_Reponse(1);
    ui::Photo_Supprimer_Click();
    Selectionner_Terminee("612");
    ui::Photo_Supprimer_2_Click();
    Form_Message::Definir_Prochaine_Reponse(1);
    ui::Photo_Supprimer_Tout_2_Click();
    for (const char* n : {"611", "612", "613"}) EXPECT_TRUE(Photo_Existe(n)) << n;
    EXPECT_EQ(Colonne(Etat_Application::Grille_1(), 0), QStringList{"611"});
    EXPECT_EQ(Colonne(Etat_Application::Grille_2(), 0), QStringList({"612", "613"}));
    EXPECT_EQ(::Etat_Application::Label_Encheres_Terminees, "Annonces terminées (2)");
    EXPECT_TRUE(Fenetre().Photo_Supprimer_Tout_2->isEnabled());
}

// A picture belongs to its item number: it goes with the item's last row, not before.
TEST_F(Deleting, APictureStaysWhileAnotherRowNamesItsItem) {
    Inserer("621", 3600);  // added again after an earlier end
    Inserer_Terminee("621", Dates::De(2026, 5, 1), 0);
    Inserer_Terminee("622", Dates::De(2026, 5, 2), 0);  // ended twice: followed, then a sale
    Inserer_Terminee("622", Dates::De(2026, 5, 3), 2);
    Creer_Photo("621");
    Creer_Photo("622");
    Charger_En_Cours(1);
    Fenetre().C_Type_Affichage_Enchere->setCurrentIndex(1);  // followed
    Charger_Terminees();
    ASSERT_EQ(Colonne(Etat_Application::Grille_2(), 0), QStringList({"621", "622"}));

    Form_Message::Definir_Prochaine_Reponse(1);
    ui::Photo_Supprimer_Tout_2_Click();
    EXPECT_EQ(Valeur("Enchere_Terminee", "621", "Numero_Objet"), "<absent>");
    EXPECT_TRUE(Photo_Existe("621"));  // still running
    EXPECT_TRUE(Photo_Existe("622"));  // the sale is still in the history

    Form_Message::Definir_Prochaine_Reponse(1);
    ui::Photo_Supprimer_Click();
    EXPECT_FALSE(Photo_Existe("621"));
    Fenetre().C_Type_Affichage_Enchere->setCurrentIndex(0);
    Charger_Terminees();
    ui::Photo_Supprimer_2_Click();
    EXPECT_FALSE(Photo_Existe("622"));
}

TEST_F(Deleting, ItemPagesOpenInTheBrowser) {
    // A motors item of the American site opens at the ordinary item path.
    Inserer("501", 3600, QStringLiteral("Pays_Site_Ebay = 9, Enchere_Ebay_Motors = 1"));
    Inserer("502", 7200, QStringLiteral("Pays_Site_Ebay = 5"));
    Charger_En_Cours(1);
    ui::Photo_Voir_Page_Ebay_Click();
    Gestion_Grilles::Selectionner_Ligne_Grille_1(2);
    ui::Photo_Voir_Page_Ebay_Click();
    Inserer_Terminee("601", Dates::De(2026, 5, 1), 0, 13);
    Charger_Terminees();
    ui::Photo_Voir_Page_Ebay_2_Click();
    Q_EMIT Fenetre().Photo_Adresse_Site->DblClick();
    EXPECT_EQ(ouvertes_, QStringList({"http://www.ebay.com/itm/ws/eBayISAPI.dll?ViewItem&item=501",
                                      "http://www." + Gestion_Sites_Ebay::Get_Domaine_Site_Ebay(5) +
                                          "/itm/ws/eBayISAPI.dll?ViewItem&item=502",
                                      "http://www.ebay.co.uk/itm/ws/eBayISAPI.dll?ViewItem&item=601",
                                      "http://www.pivex.example"}));

    // Empty lists open nothing.
    ouvertes_.clear();
    Etat_Application::Grille_1().Reinitialiser();
    Etat_Application::Grille_2().Reinitialiser();
    ui::Photo_Voir_Page_Ebay_Click();
    ui::Photo_Voir_Page_Ebay_2_Click();
    EXPECT_TRUE(ouvertes_.isEmpty());
}
