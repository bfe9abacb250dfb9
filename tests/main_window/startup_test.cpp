// The start-up against a temporary database and the fake site, and the quit.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>

#include "auction_pages/hosts.h"
#include "auction_pages/socket.h"
#include "aux_windows/startup_window.h"
#include "aux_windows/systray.h"
#include "aux_windows/update_question.h"
#include "foundations/globals.h"
#include "foundations/mutex.h"
#include "foundations/store/database.h"
#include "foundations/store/grids.h"
#include "foundations/texts.h"
#include "foundations/window_state.h"
#include "main_window/application_window.h"
#include "main_window/shutdown.h"
#include "main_window/startup.h"
#include "support/disk_refusal.h"
#include "fake_ebay/fake_ebay.h"
#include "support/qstring_print.h"
#include "support/program_state.h"
#include "support/temp_database.h"

namespace {

const Date kHeureFaux = Dates::De(2026, 12, 12, 14, 0, 0);  // the fake site's official time

class StartUp : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(verrous_.isValid());
        Class_Mutex::Definir_Dossier_Verrous(verrous_.path());
        ASSERT_TRUE(site_.Demarrer());
        Hotes::Definir_Correspondances(site_.Correspondances());
        Winsock::Definir_Delai_Sans_Progres(1500);
        ui::Definir_Terminer_Programme([this](int code) { fins_.append(code); });
        ui::Definir_Boite_Critique([this](const QString& texte) { boites_.append(texte); });
        Application_En_Fermeture = false;
        Arret_Demarrage_Demande = false;
        MAJ_Disponible = false;
        Adresse_MAJ.clear();
        Heure_Ebay_Courante = Heure_Ebay_Synchro = Heure_Systeme_Synchro = Date();
        Dates::Definir_Maintenant([] { return Dates::De(2026, 12, 12, 15, 30, 0); });
        Etat_Application::Timer_Gestion_Heure().stop();
        Gestion_Mutex::Mutex_Libere = false;
        Gestion_Mutex::Handle_Mutex = 0;

        // One running auction, its bid trigger armed, and one finished auction.
        base_.Executer(QStringLiteral("INSERT INTO Enchere (Numero_Objet, Titre_Enchere, Fin_Enchere, Statut_Enchere, "
                                      "Declenchement_Enchere, Pays_Site_Ebay) VALUES ('110000000101', 'Lampe', "
                                      "CDate('20/12/2026 10:00:00'), 0, 1, 1)"));
        base_.Executer(QStringLiteral("INSERT INTO Enchere_Terminee (Numero_Objet, Fin_Enchere, Titre_Enchere, "
                                      "Statut_Enchere, Pays_Site_Ebay) VALUES ('110000000999', "
                                      "CDate('01/12/2026 10:00:00'), 'Pendule', 0, 1)"));
        Gestion_BDD::Fermer_Base_De_Donnees();
    }

    // The program quits as it does, while its database, its site and its guard's folder are
    // still there.
    void TearDown() override { Etat_Programme::Quitter_Comme_Le_Programme(); }

    // The unloads of a quit run from the event loop, queued before whatever is queued now.
    static void Laisser_Finir_Fermeture() {
        bool passe = false;
        QTimer::singleShot(0, [&passe] { passe = true; });
        EXPECT_TRUE(QTest::qWaitFor([&passe] { return passe; }, 5000));
    }

public:
    QTemporaryDir verrous_;
    Base_Temporaire base_;
    Faux_Ebay::Serveur site_;
    QList<int> fins_;
    QStringList boites_;
    std::unique_ptr<Limite_Taille_Fichiers> limite_;
};

TEST_F(StartUp, ReachesTheMainWindowWithTheListsAndTheEbayClock) {
    ui::Form_Load();

    // The log, then the refresh at start (on in a fresh database) of the one auction,
    // whose page the site doesn't have: the failure is told in the start-up log.
    EXPECT_EQ(::Demarrage::T_Message, QStringLiteral("Connexion à la base de données  OK\r\n"
                                                     "Chargement des paramètres de la configuration  OK\r\n"
                                                     "Vérification de la connexion Internet  OK\r\n"
                                                     "Vérification des mises à jour de l'application\r\n"
                                                     "Aucune mise à jour n'est disponible\r\n"
                                                     "Récupération de l'heure à partir du site eBay  OK\r\n"
                                                     "(1/1) Rafraichissement de l'annonce 110000000101\r\n"
                                                     "La page de l'annonce est inaccessible\r\n"
                                                     "Impossible de rafraîchir cette annonce !\r\n"));
    EXPECT_FALSE(ui::Demarrage::Charge());
    EXPECT_EQ(Fenetre_Attente_Active, 0);

    ASSERT_TRUE(ui::Application::Charge());
    ui::Application& f = ui::Application::Instance();
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(Fenetre_Principale_Affichee);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Pivex " PIVEX_VERSION));
    EXPECT_EQ(f.Label_Version_Application->text(), QStringLiteral("V. " PIVEX_VERSION));
    EXPECT_TRUE(ui::Systray::Charge());
    EXPECT_TRUE(Etat_Application::Timer_Gestion_Heure().isActive());
    EXPECT_EQ(Ligne_Selectionnee, 1);  // the detail panels show the one running auction
    EXPECT_FALSE(ui::Form_MAJ_Disponible::Charge());

    // The lists.
    EXPECT_EQ(Etat_Application::Grille_1().TextMatrix(1, 0), QStringLiteral("110000000101"));
    EXPECT_EQ(Etat_Application::Grille_2().TextMatrix(1, 0), QStringLiteral("110000000999"));
    EXPECT_EQ(Etat_Application::Label_Encheres_En_Cours, QStringLiteral("Annonces en cours (1)"));
    EXPECT_EQ(Etat_Application::Label_Encheres_Terminees, QStringLiteral("Annonces terminées (1)"));
    // The automatic refresh is off in a fresh database.
    EXPECT_EQ(f.T_Temps_Avant_Rafraichir->text(), QStringLiteral("Désactivé"));

    // The bid triggers are cleared.
    auto rs = Gestion_BDD::Base().OpenRecordset(QStringLiteral("SELECT * FROM Enchere"));
    EXPECT_EQ(rs->Fields(QStringLiteral("Declenchement_Enchere")).Vers_Entier(), 0);

    // The clock comes from the official time page, the pair from this computer's clock.
    EXPECT_EQ(Heure_Ebay_Synchro, kHeureFaux);
    EXPECT_EQ(Heure_Systeme_Synchro, Dates::De(2026, 12, 12, 15, 30, 0));

    // The probe stopped at the first host.
    ASSERT_FALSE(site_.Requetes.isEmpty());
    EXPECT_TRUE(site_.Requetes.first().contains("Host: " + Hotes::Hotes_Test_Connexion.first().toLatin1()));

    // This copy holds the guard.
    EXPECT_TRUE(Class_Mutex().MutexExists(Gestion_Mutex::Nom_Mutex_Application));
    EXPECT_TRUE(fins_.isEmpty());
}

TEST_F(StartUp, RefreshCountdownAndRefreshAtStartUp) {
    ASSERT_TRUE(Gestion_BDD::Ouvrir_Base_De_Donnees());
    base_.Executer(QStringLiteral("UPDATE Config SET Secondes_Avant_Rafraichir = 600"));
    base_.Executer(QStringLiteral("delete from Enchere"));
    Gestion_BDD::Fermer_Base_De_Donnees();

    // No running auction: the countdown box is left alone and nothing is refreshed, even
    // with the refresh at start on.
    ui::Form_Load();
    ASSERT_TRUE(ui::Application::Charge());
    EXPECT_TRUE(ui::Application::Instance().isVisible());
    EXPECT_EQ(ui::Application::Instance().T_Temps_Avant_Rafraichir->text(), QString());
    for (const QByteArray& chemin : site_.Chemins) EXPECT_FALSE(chemin.contains("ViewItem")) << chemin.constData();

    // With the automatic refresh off, the box says so, list empty or not.
    ui::Quitter_Application();
    Laisser_Finir_Fermeture();
    Application_En_Fermeture = false;
    ASSERT_TRUE(Gestion_BDD::Ouvrir_Base_De_Donnees());
    base_.Executer(QStringLiteral("UPDATE Config SET Secondes_Avant_Rafraichir = -1"));
    Gestion_BDD::Fermer_Base_De_Donnees();
    ui::Form_Load();
    ASSERT_TRUE(ui::Application::Charge());
    EXPECT_EQ(ui::Application::Instance().T_Temps_Avant_Rafraichir->text(), QStringLiteral("Désactivé"));
}

// The store undoes the start-up refresh (as a full disk does): the main window shows the
// auction as stored, and its status line says that the refresh could not be stored, after
// the start-up log has gone.
TEST_F(StartUp, AnUnsavedStartUpRefreshIsTold) {
    site_.Dossier_Annonces = QStringLiteral(PIVEX_FIXTURES_DIR);
    ASSERT_TRUE(Gestion_BDD::Ouvrir_Base_De_Donnees());
    base_.Executer(
        QStringLiteral("CREATE TRIGGER Plein BEFORE UPDATE ON Enchere WHEN NEW.Titre_Enchere <> OLD.Titre_Enchere "
                       "BEGIN SELECT RAISE(ROLLBACK, 'database or disk is full'); END"));
    Gestion_BDD::Fermer_Base_De_Donnees();
    Etat_Application::T_Statut.clear();
    ui::Form_Load();
    ASSERT_TRUE(ui::Application::Charge());
    EXPECT_TRUE(ui::Application::Instance().isVisible());
    EXPECT_TRUE(site_.Chemins.contains("/itm/ws/eBayISAPI.dll?ViewItem&item=110000000101"));
    const QString refus =
        Gestion_Langues::Get_Texte_Enregistrement(1, Gestion_Langues::Ligne_Rafraichissement_Non_Enregistre);
    EXPECT_TRUE(::Demarrage::T_Message.endsWith(refus + QStringLiteral("\r\n")));
    EXPECT_TRUE(Etat_Application::T_Statut.endsWith(refus + QStringLiteral("\r\n")))
        << Etat_Application::T_Statut.toStdString();
    EXPECT_EQ(Etat_Application::Grille_1().TextMatrix(1, 1), QStringLiteral(" Lampe"));
}

TEST_F(StartUp, Countdown) {
    ASSERT_TRUE(Gestion_BDD::Ouvrir_Base_De_Donnees());
    base_.Executer(QStringLiteral("UPDATE Config SET Secondes_Avant_Rafraichir = 600, "
                                  "Rafraichir_Encheres_Au_Demarrage = -1"));
    Gestion_BDD::Fermer_Base_De_Donnees();
    ui::Form_Load();
    ASSERT_TRUE(ui::Application::Charge());
    EXPECT_EQ(ui::Application::Instance().T_Temps_Avant_Rafraichir->text(), QStringLiteral("10m 00s"));
    EXPECT_FALSE(::Demarrage::T_Message.contains(QStringLiteral("Rafraichissement")));
}

TEST_F(StartUp, AnOfferedUpdateIsAnnouncedAndAskedAtTheEnd) {
    site_.Reponse_MAJ = Faux_Ebay::Reponse_MAJ_Disponible("http://pivex.example/Pivex_1_11_36.zip");
    ui::Form_Load();
    EXPECT_TRUE(::Demarrage::T_Message.contains(QStringLiteral(
        "Vérification des mises à jour de l'application\r\nUne nouvelle mise à jour est disponible\r\n")));
    ASSERT_TRUE(ui::Application::Charge());
    ui::Application& f = ui::Application::Instance();
    EXPECT_EQ(f.Photo_MAJ->toolTip(), QStringLiteral("1 Mise à jour disponible, cliquez ici pour la télécharger. "
                                                     "Veuillez quittez l'application avant l'installation"));
    EXPECT_EQ(f.Photo_MAJ->Numero_Image(), 42);
    EXPECT_TRUE(ui::Form_MAJ_Disponible::Charge());
    EXPECT_TRUE(ui::Form_MAJ_Disponible::Instance().isVisible());
    EXPECT_TRUE(f.isVisible());
}

TEST_F(StartUp, AFailureStopsTheStartUpWithItsText) {
    struct Cas {
        const char* nom;
        std::function<void(StartUp&)> preparer;
        QString journal;
    };
    const Cas cas[] = {
        {"pas d'Internet",
         [](StartUp& t) { t.site_.Definir(QStringLiteral("/"), Faux_Ebay::Reponse::Page("absent", 404)); },
         QStringLiteral("Connexion à la base de données  OK\r\nChargement des paramètres de la configuration  OK\r\n"
                        "Vérification de la connexion Internet\r\n"
                        "Connexion impossible ! Vérifiez votre pare-feu et relancez l'application...\r\n")},
        {"pas de configuration",
         [](StartUp& t) {
             ASSERT_TRUE(Gestion_BDD::Ouvrir_Base_De_Donnees());
             t.base_.Executer(QStringLiteral("delete from Config"));
             Gestion_BDD::Fermer_Base_De_Donnees();
         },
         QStringLiteral("Connexion à la base de données  OK\r\nChargement des paramètres de la configuration\r\n"
                        "Impossible de charger les paramètres\r\n")},
        // A database that opens but cannot be written (its journal cannot grow) is refused
        // like one that cannot be opened.
        {"base qui refuse l'écriture", [](StartUp& t) { t.limite_ = std::make_unique<Limite_Taille_Fichiers>(1024); },
         QStringLiteral("Connexion à la base de données\r\nConnexion impossible à la base de données\r\n")},
        {"base absente", [](StartUp& t) { QFile::remove(t.base_.Fichier()); },
         QStringLiteral("Connexion à la base de données\r\nConnexion impossible à la base de données\r\n")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        c.preparer(*this);
        ui::Form_Load();
        limite_.reset();
        EXPECT_EQ(::Demarrage::T_Message, c.journal);
        ASSERT_TRUE(ui::Demarrage::Charge());
        EXPECT_TRUE(ui::Demarrage::Instance().Mode_Fermeture);
        EXPECT_TRUE(Application_En_Fermeture);
        EXPECT_EQ(Gestion_BDD::Base_Encheres, nullptr);
        EXPECT_FALSE(ui::Application::Charge() && ui::Application::Instance().isVisible());
        Laisser_Finir_Fermeture();
        EXPECT_FALSE(ui::Application::Charge());
        EXPECT_FALSE(ui::Systray::Charge());
        // The start-up window ends the program after its countdown, not the quit.
        EXPECT_TRUE(fins_.isEmpty());
        for (int i = 0; i < 11; ++i) ui::Demarrage::Instance().Timer_Progression_Timer();
        EXPECT_EQ(fins_, QList<int>{0});

        // Next case: a fresh run (the cases go from the last step back, on the same files).
        fins_.clear();
        ui::Demarrage::Decharger();
        Application_En_Fermeture = false;
        site_.Effacer_Scripts();
    }
    // Without Internet every probe host was asked, in order (the only requests made).
    QStringList hotes;
    for (const QByteArray& r : site_.Requetes) {
        const int i = r.indexOf("Host: ");
        hotes.append(QString::fromLatin1(r.mid(i + 6, r.indexOf("\r\n", i) - i - 6)));
    }
    EXPECT_EQ(hotes, Hotes::Hotes_Test_Connexion);
}

TEST_F(StartUp, ClosingTheStartUpWindowDuringAWaitStopsEverything) {
    // The probe's page is held back far longer than the second the close may take.
    Faux_Ebay::Reponse lente = Faux_Ebay::Reponse::Page("<html>accueil</html>");
    lente.Delai_Ms = 5000;
    site_.Definir(QStringLiteral("/"), lente);
    bool vue_pendant_l_attente = false;
    std::chrono::steady_clock::time_point fermeture;
    QTimer::singleShot(100, [&] {
        vue_pendant_l_attente = ui::Demarrage::Charge();
        fermeture = std::chrono::steady_clock::now();
        ui::Demarrage::Instance().Photo_Fermer_Click();
    });
    ui::Form_Load();
    // From the close to the start-up's end, on the monotonic clock: within a second.
    const auto duree = std::chrono::steady_clock::now() - fermeture;
    EXPECT_TRUE(vue_pendant_l_attente);
    EXPECT_LE(duree, std::chrono::seconds(1))
        << "the start-up ended " << std::chrono::duration_cast<std::chrono::milliseconds>(duree).count()
        << " ms after the close";
    EXPECT_TRUE(Arret_Demarrage_Demande);
    EXPECT_EQ(fins_, QList<int>{0});  // the close picture ends the program
    // The start-up leaves at once: nothing more written, no start-up window brought back.
    EXPECT_FALSE(ui::Demarrage::Charge());
    EXPECT_TRUE(::Demarrage::T_Message.endsWith(QStringLiteral("Vérification de la connexion Internet")));
    EXPECT_EQ(Gestion_BDD::Base_Encheres, nullptr);
    Laisser_Finir_Fermeture();
    EXPECT_FALSE(ui::Application::Charge());
    EXPECT_FALSE(ui::Systray::Charge());
}

TEST_F(StartUp, AQuitBeforeTheStartUpRanStartsNothing) {
    // An end signal that the event loop served before the start-up's turn came.
    ui::Quitter_Application();
    ui::Form_Load();
    EXPECT_FALSE(ui::Demarrage::Charge());
    EXPECT_FALSE(Gestion_BDD::Base_Encheres) << "the store was opened";
    EXPECT_EQ(Gestion_Mutex::Handle_Mutex, 0);
    EXPECT_TRUE(site_.Requetes.isEmpty());
    Laisser_Finir_Fermeture();
    EXPECT_EQ(fins_, QList<int>{0});
}

TEST_F(StartUp, ASecondCopyIsRefused) {
    Class_Mutex autre;
    bool deja = false;
    qint32 h = autre.CreateOwnedMutex(Gestion_Mutex::Nom_Mutex_Application, deja);
    ASSERT_NE(h, 0);

    ui::Form_Load();
    EXPECT_EQ(boites_, QStringList{QStringLiteral("Pivex est en cours d'exécution !")});
    EXPECT_FALSE(ui::Demarrage::Charge());
    Laisser_Finir_Fermeture();
    EXPECT_FALSE(ui::Application::Charge());
    EXPECT_EQ(fins_, QList<int>{0});
    EXPECT_TRUE(site_.Requetes.isEmpty());
    // The running copy keeps its guard.
    autre.ReleaseMutex(h);
    EXPECT_FALSE(Class_Mutex().MutexExists(Gestion_Mutex::Nom_Mutex_Application));
    autre.CloseMutex(h);
}

TEST_F(StartUp, QuittingStopsTheTimersClosesTheDatabaseAndReleasesTheGuard) {
    ui::Form_Load();
    ASSERT_TRUE(ui::Application::Charge());
    Etat_Application::Timer_Gestion_Connexion().start();
    Etat_Application::Timer_Telechargement_MAJ().start();
    ui::Application::Instance().Timer_Progression_Barre->start();

    ui::Quitter_Application();
    EXPECT_TRUE(Application_En_Fermeture);
    for (QTimer* t :
         {&Etat_Application::Timer_Gestion_Heure(), &Etat_Application::Timer_Gestion_Connexion(),
          &Etat_Application::Timer_Telechargement_MAJ(), ui::Application::Instance().Timer_Progression_Barre})
        EXPECT_FALSE(t->isActive());
    EXPECT_EQ(Gestion_BDD::Base_Encheres, nullptr);
    EXPECT_EQ(Etat_Application::Winsock1().State(), 0);

    Laisser_Finir_Fermeture();
    EXPECT_FALSE(ui::Application::Charge());
    EXPECT_FALSE(ui::Systray::Charge());
    EXPECT_TRUE(Fenetre_Principale_Dechargee);
    EXPECT_FALSE(Class_Mutex().MutexExists(Gestion_Mutex::Nom_Mutex_Application));
    EXPECT_EQ(fins_, QList<int>{0});
}

TEST_F(StartUp, FallbackClockWithoutTheTimePage) {
    site_.Definir(Hotes::Chemin_Heure_Officielle, Faux_Ebay::Reponse::Page("<html>rien</html></html>"));
    ASSERT_TRUE(Gestion_BDD::Ouvrir_Base_De_Donnees());
    base_.Executer(QStringLiteral("UPDATE Config SET date_heure_ebay = '01/01/1900 01:01:01', "
                                  "date_heure_system = '01/01/1900 01:01:01'"));
    Gestion_BDD::Fermer_Base_De_Donnees();
    ui::Form_Load();
    EXPECT_TRUE(::Demarrage::T_Message.contains(
        QStringLiteral("Récupération de l'heure à partir du site eBay\r\nImpossible de récupérer l'heure eBay\r\n")));
    ASSERT_TRUE(ui::Application::Charge());
    EXPECT_TRUE(ui::Application::Instance().isVisible());
    // A fresh database was never synchronised: the computer's time.
    EXPECT_EQ(Heure_Ebay_Courante, Dates::De(2026, 12, 12, 15, 30, 0));
    EXPECT_EQ(Heure_Ebay_Synchro, Dates::De(2026, 12, 12, 15, 30, 0));
}

TEST(FallbackClock, SinceTheSettingsLoaded) {
    Dates::Definir_Maintenant([] { return Dates::De(2026, 12, 12, 15, 30, 0); });
    // Stored pair: eBay 10:00:00 when the computer said 09:59:30; 5 h 30 min 30 s since.
    Heure_Ebay_Courante = Dates::De(2026, 12, 12, 10, 0, 0);
    Heure_Systeme_Synchro = Dates::De(2026, 12, 12, 9, 59, 30);
    ui::Heure_Ebay_De_Secours();
    EXPECT_EQ(Heure_Ebay_Synchro, Dates::De(2026, 12, 12, 10, 0, 0));
    EXPECT_EQ(Heure_Systeme_Synchro, Dates::De(2026, 12, 12, 9, 59, 30));
    EXPECT_EQ(Heure_Ebay_Courante, Dates::De(2026, 12, 12, 15, 30, 30));

    // Never synchronised: the computer's time for all three.
    Heure_Ebay_Courante = Dates::De(1900, 1, 1, 1, 1, 1);
    Heure_Systeme_Synchro = Dates::De(1900, 1, 1, 1, 1, 1);
    ui::Heure_Ebay_De_Secours();
    EXPECT_EQ(Heure_Ebay_Courante, Dates::De(2026, 12, 12, 15, 30, 0));
    EXPECT_EQ(Heure_Ebay_Synchro, Dates::De(2026, 12, 12, 15, 30, 0));
    EXPECT_EQ(Heure_Systeme_Synchro, Dates::De(2026, 12, 12, 15, 30, 0));
    Dates::Definir_Maintenant({});
}

}  // namespace
