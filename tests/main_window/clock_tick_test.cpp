// The one-second tick on a temporary database with a hand-driven clock: countdowns, ended
// auctions moved to the history with their notices, the refresh countdown, the notices
// handed to the pop-up, the update picture and the eBay clock itself.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <sqlcipher/sqlite3.h>
#include <unistd.h>
#include <QSet>
#include <QSignalSpy>
#include <QStringList>
#include <gtest/gtest.h>

#include "aux_windows/notification.h"
#include "aux_windows/sound.h"
#include "foundations/clock.h"
#include "foundations/globals.h"
#include "foundations/store/auction_lists.h"
#include "foundations/store/auction_table.h"
#include "foundations/store/database.h"
#include "foundations/store/dao.h"
#include "foundations/store/finished_table.h"
#include "foundations/store/grids.h"
#include "foundations/window_state.h"
#include "main_window/application_window.h"
#include "main_window/bid_outcomes.h"
#include "main_window/clock_tick.h"
#include "main_window/deleting.h"
#include "aux_windows/yes_no.h"
#include "foundations/texts.h"
#include "support/disk_refusal.h"
#include "support/real_part.h"
#include "support/temp_database.h"

namespace {

// The eBay clock at the start of every test; the computer's clock starts at kSysteme.
const Date kEbay = Dates::De(2026, 3, 10, 12, 0, 0);
const Date kSysteme = Dates::De(2026, 3, 10, 9, 30, 0);

class ClockTick : public Test_Base {
protected:
    void SetUp() override {
        maintenant_ = kSysteme;
        Dates::Definir_Maintenant([this] { return maintenant_; });
        // Before each tick the clock reads the last whole second: the tick adds one for its
        // own pass, then rebuilds the clock from the synchronisation pair and the computer.
        Heure_Ebay_Synchro = Dates::Ajouter_Secondes(kEbay, -1);
        Heure_Systeme_Synchro = kSysteme;  // so that tick n runs its pass at kEbay + n - 1
        Heure_Ebay_Courante = Heure_Ebay_Synchro;

        Periode_Rafraichissement = -1;
        Secondes_Avant_Rafraichissement = -1;
        MAJ_Disponible = false;
        Clignotement_MAJ = false;
        Message_Affiche = false;
        Telechargement_Interactif_En_Cours = false;
        Rafraichissement_Global_En_Cours = false;
        Collection_Resultats_Encheres.clear();
        Nombre_Messages_En_Attente = 0;
        ui::Etat_Message = ui::Champs_Message();
        ui::Oublier_Encheres_Terminees_Bloquees();
        sons_.clear();
        ui::Lecteur_Son = [this](const QString& f) { sons_ << f; };

        fenetre_ = &ui::Application::Instance();
        Gestion_Application::Vider_Table_Encheres();
        Etat_Application::Grille_1().Reinitialiser();
        Etat_Application::Grille_2().Reinitialiser();
        Gestion_Grilles::Initialisation_Grille_1();
        Gestion_Grilles::Initialisation_Grille_2();
    }

    // One running auction ending `secondes` after kEbay (site time), with its end warning.
    void Inserer(const QString& numero, qint64 secondes, int avertir_fin = -1, int site = 1, int statut = 0) {
        base_.Executer(QStringLiteral("INSERT INTO Enchere (Numero_Objet, Titre_Enchere, Fin_Enchere, Pays_Site_Ebay, "
                                      "Statut_Enchere, Avertir_Fin_Enchere) VALUES ('%1', 'Objet %1', CDate('%2'), "
                                      "%3, %4, %5)")
                           .arg(numero, Dates::Vers_Texte_SQL(Dates::Ajouter_Secondes(kEbay, secondes)))
                           .arg(site)
                           .arg(statut)
                           .arg(avertir_fin));
    }
    static void Charger() {
        qint16 ligne = 0;
        ASSERT_TRUE(Gestion_BDD::Charger_Encheres_En_Cours(QString(), ligne));
        ASSERT_TRUE(Gestion_BDD::Charger_Encheres_Terminees(-1, -1));
    }
    // One tick at the next second of the computer's clock.
    void Tick() {
        maintenant_ = Dates::Ajouter_Secondes(maintenant_, 1);
        ui::Timer_Gestion_Heure_Timer();
    }
    // Moves the eBay clock on without ticking.
    static void Avancer_Ebay(qint64 secondes) {
        Heure_Ebay_Synchro = Dates::Ajouter_Secondes(Heure_Ebay_Synchro, secondes);
        Heure_Ebay_Courante = Dates::Ajouter_Secondes(Heure_Ebay_Courante, secondes);
    }

    static QStringList Colonne(const FlexGrid& g, int c) {
        QStringList l;
        for (int r = 1; r < g.Rows(); ++r) l << g.TextMatrix(r, c);
        return l;
    }
    static qint64 Nombre(const QString& sql) {
        auto rs = Gestion_BDD::Base_Encheres->OpenRecordset(QStringLiteral("SELECT count(*) AS n FROM ") + sql);
        return rs->Fields(QStringLiteral("n")).Vers_Entier();
    }
    // Two auctions, the first ended, whose move to the history a trigger (`quand`) refuses:
    // it stays listed as ended, its notice queued once, and the history holds nothing.
    void Deplacement_Refuse(const QString& quand) {
        base_.Executer(QStringLiteral("CREATE TRIGGER Refus ") + quand +
                       QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'refus'); END"));
        Inserer("301", 0, 1);
        Inserer("302", 60, -1);
        Charger();
        Message_Affiche = true;
        Tick();
        Tick();
        EXPECT_EQ(Colonne(Etat_Application::Grille_1(), 0), (QStringList{"301", "302"}));
        EXPECT_EQ(Etat_Application::Grille_1().TextMatrix(1, 2), QStringLiteral("      Terminée"));
        EXPECT_EQ(Etat_Application::Grille_1().TextMatrix(2, 2), QStringLiteral("59s"));
        EXPECT_EQ(Nombre("Enchere"), 2);
        EXPECT_EQ(Nombre("Enchere_Terminee"), 0);
        EXPECT_EQ(Colonne(Etat_Application::Grille_2(), 0), (QStringList{""}));
        EXPECT_EQ(Nombre_Messages_En_Attente, 1);
    }

    Date maintenant_;
    QStringList sons_;
    ui::Application* fenetre_ = nullptr;
};

}  // namespace

TEST_F(ClockTick, CountsDownOnTheSiteClockAndMovesEndedAuctionsWithTheirNotices) {
    Inserer("101", 0, 1);        // ends now, end notice wanted
    Inserer("102", 0, -1);       // ends now, no notice
    Inserer("103", 1, 1);        // one second left
    Inserer("104", 3600, 1, 7);  // Canada (-6 h): seven hours left
    Charger();
    Message_Affiche = true;  // the pop-up is up: notices wait in the queue

    Tick();
    EXPECT_EQ(Colonne(Etat_Application::Grille_1(), 0), (QStringList{"103", "104"}));
    EXPECT_EQ(Colonne(Etat_Application::Grille_1(), 2), (QStringList{"01s", "07h 00m 00s"}));
    EXPECT_EQ(Colonne(Etat_Application::Grille_2(), 0), (QStringList{"101", "102"}));
    EXPECT_EQ(Nombre("Enchere"), 2);
    EXPECT_EQ(Nombre("Enchere_Terminee WHERE Numero_Objet IN ('101', '102')"), 2);
    ASSERT_EQ(Nombre_Messages_En_Attente, 1);
    EXPECT_EQ(Tab_Messages_En_Attente[0], QStringLiteral("Cette annonce est terminée"));
    EXPECT_EQ(Tab_Numeros_Objets_En_Attente[0], QStringLiteral("101"));
    EXPECT_EQ(Tab_Titres_En_Attente[0], QStringLiteral("Objet 101"));

    Tick();  // the last second has gone
    EXPECT_EQ(Colonne(Etat_Application::Grille_1(), 0), (QStringList{"104"}));
    EXPECT_EQ(Colonne(Etat_Application::Grille_2(), 0), (QStringList{"101", "102", "103"}));
    ASSERT_EQ(Nombre_Messages_En_Attente, 2);
    EXPECT_EQ(Tab_Numeros_Objets_En_Attente[1], QStringLiteral("103"));
    EXPECT_TRUE(sons_.isEmpty());
}

TEST_F(ClockTick, LastAuctionEndingLeavesAnEmptyListAndTheClockBoxAlone) {
    Inserer("201", 0, -1, 9);  // Etats-Unis, -9 h
    Inserer("202", -32400, -1, 9);
    Charger();
    fenetre_->T_Date_Heure_Ebay->setText(QStringLiteral("avant"));
    Tick();
    // 202 ends at the site's present time; 201 nine hours later.
    EXPECT_EQ(Colonne(Etat_Application::Grille_1(), 0), (QStringList{"201"}));
    EXPECT_EQ(fenetre_->T_Numero_Objet->text(), QStringLiteral("201"));  // panels refilled
    EXPECT_EQ(fenetre_->T_Date_Heure_Ebay->text(), QStringLiteral("10/03/2026  03:00:00"));

    Avancer_Ebay(9 * 3600);
    Tick();
    EXPECT_TRUE(Gestion_Grilles::Verifier_Grille_1_Vide());
    EXPECT_EQ(Etat_Application::Grille_1().Rows(), 2);
    EXPECT_TRUE(fenetre_->T_Numero_Objet->text().isEmpty());  // panels cleared
    // The automatic refresh is off: the countdown box still says so.
    EXPECT_EQ(fenetre_->T_Temps_Avant_Rafraichir->text(), QStringLiteral("Désactivé"));
    fenetre_->T_Date_Heure_Ebay->setText(QStringLiteral("gardé"));
    Tick();
    EXPECT_EQ(fenetre_->T_Date_Heure_Ebay->text(), QStringLiteral("gardé"));
}

TEST_F(ClockTick, AuctionWhoseHistoryRowCannotBeWrittenStaysWithoutRepeatingItsNotice) {
    Deplacement_Refuse(QStringLiteral("BEFORE INSERT ON Enchere_Terminee"));
    EXPECT_TRUE(base_.Diagnostic_Existe("Debug5.err"));
}

// The store refuses the move for a while (a full disk, a refused delete): the auction stays
// listed as ended, the status line says so once and its notice is queued once; the move is
// tried again at each tick and happens as soon as the store accepts it.
TEST_F(ClockTick, ARefusedMoveIsToldOnceAndMadeWhenTheStoreAcceptsIt) {
    base_.Executer(QStringLiteral("CREATE TRIGGER Refus BEFORE INSERT ON Enchere_Terminee BEGIN "
                                  "SELECT RAISE(ABORT, 'database or disk is full'); END"));
    Inserer("321", 0, 1);
    Inserer("322", 60, -1);
    Charger();
    Message_Affiche = true;
    Etat_Application::T_Statut.clear();
    Tick();
    Tick();
    Tick();
    EXPECT_EQ(Colonne(Etat_Application::Grille_1(), 0), (QStringList{"321", "322"}));
    EXPECT_EQ(Etat_Application::Grille_1().TextMatrix(1, 2), QStringLiteral("      Terminée"));
    const QString refus =
        Gestion_Langues::Get_Texte_Enregistrement(1, Gestion_Langues::Ligne_Fin_Annonce_Non_Enregistree) +
        QStringLiteral(" 321");
    EXPECT_EQ(Etat_Application::T_Statut, refus + QStringLiteral("\r\n"));
    EXPECT_EQ(Nombre_Messages_En_Attente, 1);

    base_.Executer(QStringLiteral("DROP TRIGGER Refus"));
    Tick();
    EXPECT_EQ(Colonne(Etat_Application::Grille_1(), 0), QStringList{"322"});
    EXPECT_EQ(Colonne(Etat_Application::Grille_2(), 0), QStringList{"321"});
    EXPECT_EQ(Nombre("Enchere_Terminee WHERE Numero_Objet = '321'"), 1);
    EXPECT_EQ(Nombre_Messages_En_Attente, 1);  // the notice was given at the end, not again
    EXPECT_EQ(Etat_Application::T_Statut, refus + QStringLiteral("\r\n"));
}

// The user deletes the auction stuck as ended and adds the same item again before the next
// tick: that one is a new watch, which ends with its own notice and is moved.
TEST_F(ClockTick, AnItemDeletedAndAddedAgainIsMovedWithItsNotice) {
    base_.Executer(
        QStringLiteral("CREATE TRIGGER Refus BEFORE DELETE ON Enchere BEGIN SELECT RAISE(ABORT, 'refus'); END"));
    Inserer("331", 0, 1);
    Charger();
    Message_Affiche = true;
    Tick();
    ASSERT_EQ(Colonne(Etat_Application::Grille_1(), 0), QStringList{"331"});
    ASSERT_EQ(Nombre_Messages_En_Attente, 1);

    base_.Executer(QStringLiteral("DROP TRIGGER Refus"));
    ui::Form_Message::Definir_Prochaine_Reponse(1);
    ui::Photo_Supprimer_Click();
    Etat_Application::Timer_Gestion_Heure().stop();
    ASSERT_TRUE(Gestion_Grilles::Verifier_Grille_1_Vide());
    Inserer("331", 0, 1);
    Charger();
    Tick();
    EXPECT_TRUE(Gestion_Grilles::Verifier_Grille_1_Vide());
    EXPECT_EQ(Nombre("Enchere_Terminee WHERE Numero_Objet = '331'"), 1);
    EXPECT_EQ(Nombre_Messages_En_Attente, 2);
}

// The refused move is made at a retry, and the user adds the same item again before the
// next tick: that one is another watch, which ends with its own notice.
TEST_F(ClockTick, AnItemMovedAtARetryAndAddedAgainIsToldWhenItEnds) {
    base_.Executer(QStringLiteral("CREATE TRIGGER Refus BEFORE INSERT ON Enchere_Terminee BEGIN "
                                  "SELECT RAISE(ABORT, 'database or disk is full'); END"));
    Inserer("336", 0, 1);
    Charger();
    Message_Affiche = true;
    Tick();
    Tick();
    ASSERT_EQ(Colonne(Etat_Application::Grille_1(), 0), QStringList{"336"});
    ASSERT_EQ(Nombre_Messages_En_Attente, 1);
    base_.Executer(QStringLiteral("DROP TRIGGER Refus"));
    Tick();
    ASSERT_TRUE(Gestion_Grilles::Verifier_Grille_1_Vide());
    ASSERT_EQ(Nombre_Messages_En_Attente, 1);

    Inserer("336", 5, 1);  // ends at the third tick from here
    Charger();
    Tick();
    Tick();
    EXPECT_EQ(Colonne(Etat_Application::Grille_1(), 0), QStringList{"336"});
    EXPECT_EQ(Nombre_Messages_En_Attente, 1);
    Tick();
    EXPECT_TRUE(Gestion_Grilles::Verifier_Grille_1_Vide());
    EXPECT_EQ(Nombre("Enchere_Terminee WHERE Numero_Objet = '336'"), 2);
    EXPECT_EQ(Nombre_Messages_En_Attente, 2);
    EXPECT_EQ(Tab_Numeros_Objets_En_Attente.value(1), QStringLiteral("336"));
}

// A real full disk: the move cannot be written; it is told on the status line, no empty
// diagnostic file is left, and the auction is moved once there is room again.
TEST_F(ClockTick, AMoveRefusedByAFullDiskIsMadeOnceThereIsRoom) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString programme = dossier.filePath("disque");
    Petit_Disque disque(programme, 1024 * 1024);
    if (!disque.Monte())
        PIVEX_SANS_PARTIE_REELLE("no file system may be mounted here: " + disque.Erreur().toStdString());
    Gestion_BDD::Fermer_Base_De_Donnees();
    ASSERT_TRUE(QFile::copy(base_.Fichier(), QDir(programme).filePath("Pivex.pvx")));
    Definir_Dossier_Application(programme);
    ASSERT_TRUE(Gestion_BDD::Ouvrir_Base_De_Donnees());
    Inserer("341", 0, 1);
    Charger();
    Message_Affiche = true;
    Etat_Application::T_Statut.clear();
    disque.Remplir();
    Tick();
    Tick();
    EXPECT_EQ(Colonne(Etat_Application::Grille_1(), 0), QStringList{"341"});
    EXPECT_TRUE(Etat_Application::T_Statut.contains(QStringLiteral(" 341")));
    EXPECT_EQ(Etat_Application::T_Statut.count(QStringLiteral("\r\n")), 1);
    for (const char* f : {"Debug5.err", "Debug6.err"}) {
        const QFileInfo diagnostic(QDir(programme).filePath(f));
        EXPECT_TRUE(!diagnostic.exists() || diagnostic.size() > 0) << f;
    }

    disque.Vider();
    Tick();
    EXPECT_TRUE(Gestion_Grilles::Verifier_Grille_1_Vide());
    EXPECT_EQ(Nombre("Enchere_Terminee WHERE Numero_Objet = '341'"), 1);
    EXPECT_EQ(Nombre("Enchere"), 0);
    EXPECT_EQ(Nombre_Messages_En_Attente, 1);
    Gestion_BDD::Fermer_Base_De_Donnees();
    Definir_Dossier_Application(base_.Dossier());
}

// The deletion reports success but the reload brings the auction back (here a trigger puts
// the row back, twice at most): the tick must not move it and queue its notice again and again.
TEST_F(ClockTick, AuctionThatComesBackAfterItsMoveIsMovedOnce) {
    base_.Executer(QStringLiteral(
        "CREATE TRIGGER Retour AFTER DELETE ON Enchere "
        "WHEN (SELECT count(*) FROM Enchere_Terminee WHERE Numero_Objet = OLD.Numero_Objet) < 3 BEGIN "
        "INSERT INTO Enchere (Numero_Objet, Titre_Enchere, Fin_Enchere, Pays_Site_Ebay, Statut_Enchere, "
        "Avertir_Fin_Enchere) VALUES (OLD.Numero_Objet, OLD.Titre_Enchere, OLD.Fin_Enchere, OLD.Pays_Site_Ebay, "
        "OLD.Statut_Enchere, OLD.Avertir_Fin_Enchere); END"));
    Inserer("351", 0, 1);
    Inserer("352", 60, -1);
    Charger();
    Message_Affiche = true;
    Tick();
    Tick();
    EXPECT_EQ(Nombre("Enchere_Terminee WHERE Numero_Objet = '351'"), 1);
    EXPECT_EQ(Nombre_Messages_En_Attente, 1);
    EXPECT_EQ(Colonne(Etat_Application::Grille_1(), 0), (QStringList{"351", "352"}));
    EXPECT_EQ(Etat_Application::Grille_1().TextMatrix(2, 2), QStringLiteral("59s"));
}

// The history row and the deletion of the running row go together. Here the deletion is
// refused: the history must not keep a row for an auction that is still running.
TEST_F(ClockTick, AuctionWhoseRunningRowCannotBeDeletedLeavesNoHistoryRow) {
    Deplacement_Refuse(QStringLiteral("BEFORE DELETE ON Enchere"));
    EXPECT_TRUE(base_.Diagnostic_Existe("Debug6.err"));
}

// The program dies between the history row and the deletion (here inside the deletion):
// the next start finds the auction in one table only, still running.
TEST_F(ClockTick, ProcessKilledDuringTheMoveLeavesTheAuctionRunningOnly) {
    Inserer("371", 0, 1);
    Charger();
    base_.Executer(QStringLiteral("CREATE TRIGGER Mort BEFORE DELETE ON Enchere BEGIN SELECT mourir(); END"));
    EXPECT_EXIT(
        {
            sqlite3_create_function_v2(
                Gestion_BDD::Base().Handle(), "mourir", 0, SQLITE_UTF8, nullptr,
                [](sqlite3_context*, int, sqlite3_value**) { _exit(7); }, nullptr, nullptr, nullptr);
            Tick();
            _exit(0);
        },
        ::testing::ExitedWithCode(7), "");
    Gestion_BDD::Fermer_Base_De_Donnees();
    ASSERT_TRUE(Gestion_BDD::Ouvrir_Base_De_Donnees());
    EXPECT_EQ(Nombre("Enchere_Terminee"), 0);
    EXPECT_EQ(Nombre("Enchere WHERE Numero_Objet = '371'"), 1);
}

// An item added again after its end (the duplicate check looks at running auctions only)
// ends again at once: the history keeps one row for it. The same item with another end is
// another sale and gets its own row.
TEST_F(ClockTick, ItemEndedTwiceWithTheSameEndKeepsOneHistoryRow) {
    base_.Executer(
        QStringLiteral("INSERT INTO Enchere_Terminee (Numero_Objet, Fin_Enchere, Titre_Enchere, "
                       "Statut_Enchere, Pays_Site_Ebay) VALUES ('381', CDate('%1'), 'Objet 381', 0, 1), "
                       "('382', CDate('%2'), 'Objet 382', 0, 1)")
            .arg(Dates::Vers_Texte_SQL(kEbay), Dates::Vers_Texte_SQL(Dates::Ajouter_Secondes(kEbay, -86400))));
    Inserer("381", 0, 1);
    Inserer("382", 0, -1);
    Charger();
    Message_Affiche = true;
    Tick();
    EXPECT_TRUE(Gestion_Grilles::Verifier_Grille_1_Vide());
    EXPECT_EQ(Nombre("Enchere"), 0);
    EXPECT_EQ(Nombre("Enchere_Terminee WHERE Numero_Objet = '381'"), 1);
    EXPECT_EQ(Nombre("Enchere_Terminee WHERE Numero_Objet = '382'"), 2);
    EXPECT_EQ(Colonne(Etat_Application::Grille_2(), 0), (QStringList{"382", "381", "382"}));
    EXPECT_EQ(Nombre_Messages_En_Attente, 1);
}

// The finished list shows "sales" of "the last week": an auction that ends is listed only if
// the two filters let it through, and the list keeps them for the next ends.
TEST_F(ClockTick, AnEndKeepsTheFiltersOfTheFinishedList) {
    const auto historique = [this](const char* numero, int jours, int statut) {
        base_.Executer(QStringLiteral("INSERT INTO Enchere_Terminee (Numero_Objet, Fin_Enchere, Titre_Enchere, "
                                      "Statut_Enchere, Pays_Site_Ebay) VALUES ('%1', CDate('%2'), 't', %3, 1)")
                           .arg(QLatin1String(numero), Dates::Vers_Texte_SQL(Dates::Ajouter_Jours(kSysteme, -jours)))
                           .arg(statut));
    };
    historique("901", 30, 2);     // a sale, too old
    historique("902", 1, 2);      // a recent sale
    historique("903", 1, 0);      // recent, followed only
    Inserer("911", 0, -1, 1, 0);  // followed: not a sale
    Inserer("912", 0, -1, 1, 2);  // the user's sale
    Inserer("913", 5, -1, 1, 0);
    qint16 ligne = 0;
    ASSERT_TRUE(Gestion_BDD::Charger_Encheres_En_Cours(QString(), ligne));
    ASSERT_TRUE(Gestion_BDD::Charger_Encheres_Terminees(2, 1));
    ASSERT_EQ(Colonne(Etat_Application::Grille_2(), 0), QStringList{"902"});

    Tick();
    EXPECT_EQ(Colonne(Etat_Application::Grille_1(), 0), QStringList{"913"});
    EXPECT_EQ(Colonne(Etat_Application::Grille_2(), 0), (QStringList{"902", "912"}));
    EXPECT_EQ(Etat_Application::Label_Encheres_Terminees, QStringLiteral("Annonces terminées (2)"));
    Avancer_Ebay(5);
    Tick();
    EXPECT_TRUE(Gestion_Grilles::Verifier_Grille_1_Vide());
    EXPECT_EQ(Colonne(Etat_Application::Grille_2(), 0), (QStringList{"902", "912"}));
    EXPECT_EQ(Nombre("Enchere_Terminee"), 6);
    const Gestion_BDD::Filtres_Encheres_Terminees filtres = Gestion_BDD::Filtres_Encheres_Terminees_Affichees();
    EXPECT_EQ(filtres.Type, 2);
    EXPECT_EQ(filtres.Periode, 1);
}

TEST_F(ClockTick, RefreshCountdown) {
    Inserer("401", 86400);
    Charger();
    Periode_Rafraichissement = 600;
    Secondes_Avant_Rafraichissement = 3;
    Tick();
    EXPECT_EQ(fenetre_->T_Temps_Avant_Rafraichir->text(), QStringLiteral(" 02s"));
    Tick();
    EXPECT_EQ(fenetre_->T_Temps_Avant_Rafraichir->text(), QStringLiteral(" 01s"));
    // At 0 while a download of the user runs: "En cours", tried again each second.
    Telechargement_Interactif_En_Cours = true;
    Tick();
    Tick();
    EXPECT_EQ(fenetre_->T_Temps_Avant_Rafraichir->text(), QStringLiteral("En cours"));
    EXPECT_EQ(Secondes_Avant_Rafraichissement, 1);

    // Off: the box is never written. Empty list: the countdown pauses.
    Periode_Rafraichissement = -1;
    fenetre_->T_Temps_Avant_Rafraichir->setText(QStringLiteral("x"));
    Tick();
    EXPECT_EQ(fenetre_->T_Temps_Avant_Rafraichir->text(), QStringLiteral("x"));
    EXPECT_EQ(Secondes_Avant_Rafraichissement, 1);
    Periode_Rafraichissement = 600;
    Secondes_Avant_Rafraichissement = 5;
    Gestion_Grilles::Vider_Grille_1();
    Tick();
    EXPECT_EQ(Secondes_Avant_Rafraichissement, 5);
}

TEST_F(ClockTick, WaitingNoticesGoToThePopUpInOrderWithOneSound) {
    Charger();
    Ajouter_Message_En_Attente(QStringLiteral("a"), QStringLiteral("1"), QStringLiteral("t1"));
    Ajouter_Message_En_Attente(QStringLiteral("b"), QStringLiteral("2"), QStringLiteral("t2"));
    Rafraichissement_Global_En_Cours = true;
    Tick();
    EXPECT_EQ(Nombre_Messages_En_Attente, 2);  // held back by the refresh of all auctions
    Rafraichissement_Global_En_Cours = false;
    Tick();
    EXPECT_EQ(Nombre_Messages_En_Attente, 0);
    EXPECT_TRUE(Message_Affiche);
    const ui::Champs_Message& m = ui::Etat_Message;
    ASSERT_EQ(m.Nombre_Messages, 2);
    EXPECT_EQ(m.Tab_Messages, (QStringList{"a", "b"}));
    EXPECT_EQ(m.Tab_Numeros_Objets, (QStringList{"1", "2"}));
    EXPECT_EQ(m.Tab_Titres, (QStringList{"t1", "t2"}));
    EXPECT_EQ(sons_, QStringList{ui::Fichier_Son_Notification()});

    // While the pop-up is up, a new notice waits.
    Ajouter_Message_En_Attente(QStringLiteral("c"), QStringLiteral("3"), QStringLiteral("t3"));
    Tick();
    EXPECT_EQ(Nombre_Messages_En_Attente, 1);
    EXPECT_EQ(sons_.size(), 1);
}

TEST_F(ClockTick, UpdatePictureBlinksAndTheClockFollowsTheComputer) {
    Charger();
    MAJ_Disponible = true;
    Tick();
    EXPECT_EQ(fenetre_->Photo_MAJ->Numero_Image(), 43);
    Tick();
    EXPECT_EQ(fenetre_->Photo_MAJ->Numero_Image(), 42);
    Tick();
    EXPECT_EQ(fenetre_->Photo_MAJ->Numero_Image(), 43);

    // Whatever the ticks added, the clock is the synchronised time plus the computer's time
    // elapsed since.
    maintenant_ = Dates::Ajouter_Secondes(kSysteme, 100);
    Heure_Ebay_Courante = Date();
    ui::Timer_Gestion_Heure_Timer();
    EXPECT_EQ(Heure_Ebay_Courante, Dates::Ajouter_Secondes(Heure_Ebay_Synchro, 100));
    maintenant_ = Dates::Ajouter_Secondes(kSysteme, -5);  // the computer's clock put back
    ui::Timer_Gestion_Heure_Timer();
    EXPECT_EQ(Heure_Ebay_Courante, Dates::Ajouter_Secondes(Heure_Ebay_Synchro, -5));
}

// Auctions ending in the same tick leave together: each list is reloaded once, and the
// lists, the history, the notices and the selection end as one move after the other leaves
// them (the selected last row stays on the last row; history rows and notices in row order,
// a site whose clock is behind ending later in the list but in the same tick).
TEST_F(ClockTick, AuctionsEndingInOneTickLeaveTogetherAsOneAfterTheOther) {
    Inserer("201", -5, 1);
    Inserer("202", -3600 * 6 - 2, 1, 7);  // Canada (-6 h): ended two seconds ago, listed first
    Inserer("203", 0, -1);
    Inserer("204", 100, 1);
    Inserer("205", 200, 1);
    Inserer("206", 300, 1);
    Charger();
    Message_Affiche = true;
    Gestion_Grilles::Selectionner_Ligne_Grille_1(6);
    Gestion_Grilles::Selectionner_Ligne_Grille_2(1);

    QSignalSpy remises_1(&Etat_Application::Grille_1(), &QAbstractItemModel::modelReset);
    QSignalSpy remises_2(&Etat_Application::Grille_2(), &QAbstractItemModel::modelReset);
    Tick();
    EXPECT_EQ(remises_1.count(), 1);
    EXPECT_EQ(remises_2.count(), 1);
    EXPECT_EQ(Colonne(Etat_Application::Grille_1(), 0), (QStringList{"204", "205", "206"}));
    EXPECT_EQ(Etat_Application::Grille_1().Row(), 3);
    EXPECT_EQ(Colonne(Etat_Application::Grille_2(), 0), (QStringList{"202", "201", "203"}));
    EXPECT_EQ(Etat_Application::Grille_2().Row(), 1);
    auto rs = Gestion_BDD::Base_Encheres->OpenRecordset(
        QStringLiteral("SELECT Numero_Objet FROM Enchere_Terminee ORDER BY rowid"));
    QStringList historique;
    for (; !rs->Eof(); rs->MoveNext()) historique << rs->Fields(QStringLiteral("Numero_Objet")).Vers_Texte();
    EXPECT_EQ(historique, (QStringList{"202", "201", "203"}));
    ASSERT_EQ(Nombre_Messages_En_Attente, 2);
    EXPECT_EQ(Tab_Numeros_Objets_En_Attente[0], QStringLiteral("202"));
    EXPECT_EQ(Tab_Numeros_Objets_En_Attente[1], QStringLiteral("201"));
    EXPECT_EQ(Colonne(Etat_Application::Grille_1(), 2), (QStringList{"01m 40s", "03m 20s", "05m 00s"}));
}

// The computer's clock read at each tick moves by the timer's second, give or take its
// jitter: a tick just before a whole second reads one second less than one just after it,
// and the next reading jumps two. The clock shown goes on by exactly one second a tick all
// the same, and follows the computer's clock once the two are two seconds apart.
TEST_F(ClockTick, TheClockShowsEverySecondOnce) {
    Inserer("501", 3600);
    Charger();
    // Where the computer's clock stands at each tick, from kSysteme.
    const int lectures[] = {1, 2, 2, 4, 5, 5, 7, 8, 9, 9, 11, 12};
    QStringList montrees, attendues;
    for (int n = 0; n < int(std::size(lectures)); ++n) {
        maintenant_ = Dates::Ajouter_Secondes(kSysteme, lectures[n]);
        ui::Timer_Gestion_Heure_Timer();
        montrees << fenetre_->T_Date_Heure_Ebay->text();
        attendues << Gestion_Date_Heure::Formater_Date_Heure(Dates::Ajouter_Secondes(kEbay, n));
    }
    EXPECT_EQ(montrees, attendues);
    // The countdown follows the clock shown.
    EXPECT_EQ(Etat_Application::Grille_1().TextMatrix(1, 2), QStringLiteral("59m 49s"));

    // Two seconds and more apart (ticks lost, the computer's clock set): the clock follows it.
    maintenant_ = Dates::Ajouter_Secondes(kSysteme, 40);
    ui::Timer_Gestion_Heure_Timer();
    ui::Timer_Gestion_Heure_Timer();
    EXPECT_EQ(fenetre_->T_Date_Heure_Ebay->text(),
              Gestion_Date_Heure::Formater_Date_Heure(Dates::Ajouter_Secondes(kEbay, 40)));
}

// An auction refreshed during a refresh of all has its page stored before the list is
// loaded again: the tick that finds it ended by the list's values takes the stored row. An
// end moved later is no end: no notice, no move, the countdown goes on to the new end. A
// title or status changed goes to the notice and the history as stored.
TEST_F(ClockTick, AnEndedAuctionIsToldAndMovedAsTheStoreHoldsIt) {
    Inserer("601", 0, 1);
    Inserer("602", 0, 1);
    Inserer("603", 3600, 1);
    Charger();
    Message_Affiche = true;
    base_.Executer(QStringLiteral("UPDATE Enchere SET Fin_Enchere = CDate('%1') WHERE Numero_Objet = '601'")
                       .arg(Dates::Vers_Texte_SQL(Dates::Ajouter_Secondes(kEbay, 120))));
    base_.Executer(QStringLiteral("UPDATE Enchere SET Titre_Enchere = 'Titre de la page', Statut_Enchere = 3 "
                                  "WHERE Numero_Objet = '602'"));
    Tick();
    EXPECT_EQ(Colonne(Etat_Application::Grille_1(), 0), (QStringList{"601", "603"}));
    EXPECT_EQ(Etat_Application::Grille_1().TextMatrix(1, 2), QStringLiteral("02m 00s"));
    EXPECT_EQ(Nombre("Enchere_Terminee WHERE Numero_Objet = '601'"), 0);
    auto rs = Gestion_BDD::Base_Encheres->OpenRecordset(
        QStringLiteral("SELECT Titre_Enchere, Statut_Enchere FROM Enchere_Terminee WHERE Numero_Objet = '602'"));
    ASSERT_FALSE(rs->Eof());
    EXPECT_EQ(rs->Fields(QStringLiteral("Titre_Enchere")).Vers_Texte(), QStringLiteral("Titre de la page"));
    EXPECT_EQ(rs->Fields(QStringLiteral("Statut_Enchere")).Vers_Entier(), 3);
    ASSERT_EQ(Nombre_Messages_En_Attente, 1);
    EXPECT_EQ(Tab_Numeros_Objets_En_Attente[0], QStringLiteral("602"));
    EXPECT_EQ(Tab_Titres_En_Attente[0], QStringLiteral("Titre de la page"));
}
