// Refreshing one auction and every auction against the fake site, on a temporary database.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QHostAddress>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

#include "auction_pages/hosts.h"
#include "auction_pages/socket.h"
#include "auction_pages/update.h"
#include "aux_windows/busy_window.h"
#include "aux_windows/notification.h"
#include "aux_windows/sound.h"
#include "aux_windows/yes_no.h"
#include "foundations/globals.h"
#include "foundations/store/auction_lists.h"
#include "foundations/store/auction_records.h"
#include "foundations/store/auction_table.h"
#include "foundations/store/dao.h"
#include "foundations/store/database.h"
#include "foundations/store/grids.h"
#include "foundations/window_state.h"
#include "main_window/application_window.h"
#include "main_window/clock_tick.h"
#include "main_window/details.h"
#include "main_window/refresh.h"
#include "main_window/selection.h"
#include "main_window/shutdown.h"
#include "main_window/startup.h"
#include "foundations/texts.h"
#include "aux_windows/settings_window.h"
#include "support/clock_rhythm.h"
#include "support/free_port.h"
#include "support/http_test_base.h"
#include "support/temp_database.h"

namespace {

const QByteArray kChemin = "/itm/ws/eBayISAPI.dll?ViewItem&item=";

class Refresh : public Test_Reseau {
protected:
    void SetUp() override {
        Test_Reseau::SetUp();
        site.Dossier_Annonces = QStringLiteral(PIVEX_FIXTURES_DIR);
        Option_Telechargement_Images = false;
        Fenetre_Principale_Affichee = true;
        Rafraichissement_Global_En_Cours = false;
        Periode_Rafraichissement = -1;
        Heure_Ebay_Courante = Dates::De(2026, 12, 12, 13, 0, 0);
        fenetre_ = &ui::Application::Instance();
        Gestion_Application::Vider_Table_Encheres();
        Etat_Application::Grille_1().Reinitialiser();
        Gestion_Grilles::Initialisation_Grille_1();
        Etat_Application::Timer_Gestion_Heure().stop();
        lignes_.clear();
        // Every line the busy window shows, in order.
        Progression::Sur_Changement = [this] {
            if (Progression::Visible) titre_ = Progression::Caption;
            if (Progression::Charge && (lignes_.isEmpty() || lignes_.last() != Progression::Label_Progression) &&
                !Progression::Label_Progression.isEmpty())
                lignes_ << Progression::Label_Progression;
        };
    }

    void Inserer(const QString& numero, int site_ebay, int jours) {
        base_.Executer(
            QStringLiteral("INSERT INTO Enchere (Numero_Objet, Titre_Enchere, Fin_Enchere, Pays_Site_Ebay, "
                           "Enchere_En_Cours, Enchere_Ebay_Motors) VALUES ('%1', 'Ancien titre', CDate('%2'), "
                           "%3, 0.5, -1)")
                .arg(numero, Dates::Vers_Texte_SQL(Dates::Ajouter_Jours(Heure_Ebay_Courante, jours)))
                .arg(site_ebay));
    }
    static void Charger() {
        qint16 ligne = 0;
        ASSERT_TRUE(Gestion_BDD::Charger_Encheres_En_Cours(QString(), ligne));
    }
    // Sends a host to a port where nothing listens: its requests fail.
    void Refuser(const QString& hote) {
        const quint16 port = Port_Sans_Serveur();
        Hotes::Definir_Correspondances(QStringLiteral("%1=127.0.0.1:%2,").arg(hote).arg(port) + site.Correspondances());
    }
    bool Heure_Demandee() const { return site.Chemins.contains(Hotes::Chemin_Heure_Officielle.toLatin1()); }
    // The fixture page of the item, served after a delay: the test acts while it is awaited.
    void Servir_Lentement(const QString& numero, int delai_ms) {
        const QDir dossier(QStringLiteral(PIVEX_FIXTURES_DIR "/items"));
        QFile page(dossier.filePath(dossier.entryList({QLatin1Char('*') + numero + QLatin1Char('*')}).value(0)));
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        Faux_Ebay::Reponse lente = Faux_Ebay::Reponse::Page(page.readAll());
        lente.Delai_Ms = delai_ms;
        site.Definir(QString::fromLatin1(kChemin) + numero, lente);
    }
    // The store undoes the transaction that rewrites this auction's row (trigger "Plein"), as a
    // full disk does.
    void Disque_Plein_Pour(const QString& numero) {
        base_.Executer(QStringLiteral("CREATE TRIGGER Plein BEFORE UPDATE ON Enchere WHEN NEW.Numero_Objet = '%1' "
                                      "BEGIN SELECT RAISE(ROLLBACK, 'database or disk is full'); END")
                           .arg(numero));
    }
    // The auction leaves the store and the list is reloaded, as when the clock moves it to
    // the history or the user deletes it.
    static void Retirer(const QString& numero) {
        Gestion_BDD::Supprimer_Enchere_BDD(numero);
        Charger();
    }

    // The lamp's fixture page, with another item number.
    static QByteArray Page_De(const QString& numero) {
        QFile f(QStringLiteral(PIVEX_FIXTURES_DIR "/items/fr_lampe_achat_immediat_110000000101.html"));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return f.readAll().replace("110000000101", numero.toLatin1());
    }
    // `nombre` auctions of the French site, each with its page on the site; their numbers.
    QStringList Inserer_Avec_Pages(int nombre) {
        QStringList numeros;
        for (int i = 1; i <= nombre; ++i) {
            const QString numero = QStringLiteral("1100000010%1").arg(i, 2, 10, QLatin1Char('0'));
            Inserer(numero, 1, i);
            site.Definir(QString::fromLatin1(kChemin) + numero, Faux_Ebay::Reponse::Page(Page_De(numero)));
            numeros << numero;
        }
        return numeros;
    }

    Base_Temporaire base_;
    ui::Application* fenetre_ = nullptr;
    QStringList lignes_;
    QString titre_;  // the busy window's title while shown
};

}  // namespace

TEST_F(Refresh, RequestOfARowByKindOfItem) {
    struct Cas {
        qint16 site;
        qint16 motors;
        const char* adresse;
        const char* serveur;
    };
    const Cas cas[] = {
        {1, -1, "http://www.ebay.fr/itm/ws/eBayISAPI.dll?ViewItem&item=123", "www.ebay.fr"},
        {9, 0, "http://www.ebay.com/itm/ws/eBayISAPI.dll?ViewItem&item=123", "www.ebay.com"},
        {9, 1, "http://cgi.ebay.com/ebaymotors/ws/eBayISAPI.dll?ViewItem&item=123", "cgi.ebay.com"},
    };
    for (const Cas& c : cas) {
        Enchere_En_Memoire e;
        e.Numero_Objet = QStringLiteral("123");
        e.Pays_Site_Ebay = c.site;
        e.Enchere_Ebay_Motors = c.motors;
        Gestion_Application::Ajouter_Enchere_En_Memoire(1, e);
        Mode_Rafraichissement = false;
        Reponse_HTTP = QStringLiteral("reste");
        Gestion_Application::Preparer_Requete_Rafraichissement(1);
        EXPECT_EQ(Adresse_Requete, QString::fromLatin1(c.adresse));
        EXPECT_EQ(Serveur_Requete, QString::fromLatin1(c.serveur));
        EXPECT_TRUE(Mode_Rafraichissement);
        EXPECT_EQ(Type_Requete_Courante, Types_Requete_HTTP::Page_Objet);
        EXPECT_EQ(Port_Requete, 80);
        EXPECT_TRUE(Reponse_HTTP.isEmpty());
    }
}

TEST_F(Refresh, RefreshButtonRewritesTheSelectedRow) {
    Inserer("110000000101", 1, 3);
    Inserer("110000000102", 1, 4);
    Charger();
    Gestion_Grilles::Selectionner_Ligne_Grille_1(2);
    Etat_Application::Timer_Gestion_Heure().start();
    ui::Photo_Raffraichir_Click();

    EXPECT_EQ(site.Chemins.value(0), kChemin + "110000000102");
    EXPECT_TRUE(Heure_Demandee());
    EXPECT_EQ(Heure_Ebay_Synchro, Dates::De(2026, 12, 12, 14, 0, 0));
    EXPECT_EQ(titre_, QStringLiteral("Rafraichissement de l'annonce"));
    EXPECT_EQ(lignes_.value(0), QStringLiteral("Connexion au site eBay en cours ..."));
    EXPECT_TRUE(lignes_.contains(QStringLiteral("Synchronisation de l'heure eBay en cours")));
    const int ligne = static_cast<int>(Tab_Numero_Objet.indexOf(QStringLiteral("110000000102")));
    ASSERT_GT(ligne, 0);
    EXPECT_NE(Etat_Application::Grille_1().TextMatrix(ligne, 1), QStringLiteral(" Ancien titre"));
    EXPECT_NE(Tab_Enchere_En_Cours[ligne], 0.5);
    EXPECT_EQ(Tab_Titre_Enchere[Tab_Numero_Objet.indexOf(QStringLiteral("110000000101"))],
              QStringLiteral("Ancien titre"));
    EXPECT_FALSE(Progression::Charge);
    EXPECT_TRUE(Etat_Application::Enabled);
    EXPECT_FALSE(Telechargement_Interactif_En_Cours);
    EXPECT_TRUE(Etat_Application::Timer_Gestion_Heure().isActive());
    EXPECT_EQ(fenetre_->T_Numero_Objet->text(), QStringLiteral("110000000102"));  // panels refilled
}

TEST_F(Refresh, FailedRefreshKeepsTheBusyWindowWithARedLine) {
    Inserer("110000000101", 1, 3);
    Charger();
    Refuser(QStringLiteral("www.ebay.fr"));
    ui::Photo_Raffraichir_Click();
    EXPECT_EQ(Progression::Label_Progression, QStringLiteral("Impossible de rafraîchir cette annonce !"));
    EXPECT_EQ(Progression::Label_Progression_Couleur, 255);
    EXPECT_TRUE(Progression::Autoriser_Fermeture);
    EXPECT_TRUE(Progression::Charge);
    EXPECT_FALSE(Etat_Application::Enabled);
    EXPECT_FALSE(Telechargement_Interactif_En_Cours);
    EXPECT_FALSE(Heure_Demandee());
    EXPECT_EQ(Tab_Titre_Enchere[1], QStringLiteral("Ancien titre"));
    Progression::Unload();
    EXPECT_TRUE(Etat_Application::Enabled);
}

TEST_F(Refresh, RefreshAllWritesOneLinePerAuctionAndGoesOnAfterAFailure) {
    Inserer("110000000101", 1, 1);
    Inserer("220000000201", 2, 2);
    Inserer("110000000102", 1, 3);
    Charger();
    Refuser(QStringLiteral("www.ebay.de"));
    Fenetre_Principale_Affichee = false;  // hidden in the tray: the busy window stays hidden
    Progression::Caption.clear();
    bool montree = false;
    auto suivre = Progression::Sur_Changement;
    Progression::Sur_Changement = [&] {
        montree = montree || Progression::Visible;
        suivre();
    };
    ui::Raffraichir_Tous_Les_Encheres(false);

    const QString r = QStringLiteral(") Rafraichissement de l'annonce ");
    EXPECT_EQ(lignes_, (QStringList{"(1/3" + r + "110000000101", "(2/3" + r + "220000000201",
                                    "Impossible de rafraîchir cette annonce !", "(3/3" + r + "110000000102",
                                    "Synchronisation de l'heure eBay en cours"}));
    EXPECT_FALSE(montree);
    EXPECT_FALSE(Progression::Charge);
    EXPECT_FALSE(Rafraichissement_Global_En_Cours);
    EXPECT_TRUE(Etat_Application::Enabled);
    EXPECT_TRUE(Heure_Demandee());
    EXPECT_EQ(Tab_Titre_Enchere[2], QStringLiteral("Ancien titre"));
    EXPECT_NE(Tab_Titre_Enchere[3], QStringLiteral("Ancien titre"));
}

TEST_F(Refresh, RefreshAllAtStartUpWritesToTheStartUpWindowWithoutClockSync) {
    Inserer("110000000101", 1, 1);
    Charger();
    Demarrage::Load();
    Demarrage::T_Message.clear();
    ui::Raffraichir_Tous_Les_Encheres(true);
    EXPECT_TRUE(Demarrage::T_Message.contains(QStringLiteral("(1/1) Rafraichissement de l'annonce 110000000101")));
    EXPECT_TRUE(lignes_.isEmpty());
    EXPECT_FALSE(Progression::Charge);
    EXPECT_FALSE(Heure_Demandee());
    EXPECT_NE(Tab_Titre_Enchere[1], QStringLiteral("Ancien titre"));
    Demarrage::Unload();
}

// The start-up stores its refresh in one group. The store undoes the whole group in its
// middle (as on a full disk): nothing of the refresh is kept, not even the writes after it,
// the pages left are not fetched for nothing, the list shows what is stored, and the log
// says that the refresh could not be stored (the next start does it again).
TEST_F(Refresh, AStartUpRefreshUndoneByTheStoreKeepsNothingAndSaysSo) {
    Inserer("110000000101", 1, 1);
    Inserer("220000000201", 2, 2);
    Inserer("110000000102", 1, 3);
    Charger();
    Disque_Plein_Pour("220000000201");
    Demarrage::Load();
    Demarrage::T_Message.clear();
    EXPECT_FALSE(ui::Rafraichir_Encheres_Au_Demarrage());

    const auto titre = [](const QString& numero) {
        auto rs = Gestion_BDD::Base().OpenRecordset(
            QStringLiteral("SELECT Titre_Enchere FROM Enchere WHERE Numero_Objet = '%1'").arg(numero));
        return rs->Fields(QStringLiteral("Titre_Enchere")).Vers_Texte();
    };
    for (const char* numero : {"110000000101", "220000000201", "110000000102"}) {
        EXPECT_EQ(titre(QLatin1String(numero)), QStringLiteral("Ancien titre")) << numero;
        EXPECT_EQ(Tab_Titre_Enchere.value(Tab_Numero_Objet.indexOf(QLatin1String(numero))),
                  QStringLiteral("Ancien titre"))
            << numero;
    }
    EXPECT_EQ(site.Chemins.count(kChemin + "110000000102"), 0);
    EXPECT_TRUE(Demarrage::T_Message.endsWith(
        Gestion_Langues::Get_Texte_Enregistrement(1, Gestion_Langues::Ligne_Rafraichissement_Non_Enregistre) +
        QStringLiteral("\r\n")))
        << Demarrage::T_Message.toStdString();
    EXPECT_TRUE(base_.Diagnostic(QStringLiteral("Debug4.err")).contains(QStringLiteral("database or disk is full")));
    EXPECT_FALSE(Gestion_BDD::Base().En_Transaction());
    Demarrage::Unload();

    // With the store writing again, the next start's refresh is stored whole.
    base_.Executer(QStringLiteral("DROP TRIGGER Plein"));
    EXPECT_TRUE(ui::Rafraichir_Encheres_Au_Demarrage());
    for (const char* numero : {"110000000101", "220000000201", "110000000102"})
        EXPECT_NE(titre(QLatin1String(numero)), QStringLiteral("Ancien titre")) << numero;
}

TEST_F(Refresh, PageErrorsFailTheRefreshAndLeaveTheAddressBoxAlone) {
    // No page on the site for this item: 404.
    Inserer("990000000001", 1, 1);
    Charger();
    Demarrage::Load();
    Demarrage::T_Message.clear();
    Etat_Application::Definir_T_Adresse(QStringLiteral("http://www.ebay.fr/itm/en-cours-de-saisie"));
    ui::Raffraichir_Tous_Les_Encheres(true);
    EXPECT_TRUE(Demarrage::T_Message.contains(QStringLiteral("La page de l'annonce est inaccessible")));
    EXPECT_TRUE(Demarrage::T_Message.contains(QStringLiteral("Impossible de rafraîchir cette annonce !")));
    EXPECT_FALSE(Progression::Charge);
    EXPECT_EQ(Fenetre_Attente_Active, 1);
    EXPECT_EQ(Etat_Application::T_Adresse, QStringLiteral("http://www.ebay.fr/itm/en-cours-de-saisie"));
    EXPECT_EQ(Tab_Titre_Enchere[1], QStringLiteral("Ancien titre"));
    Demarrage::Unload();
    Etat_Application::Definir_T_Adresse(QString());

    // One auction, refreshed through its button: a page that yields nothing is a failure.
    Gestion_BDD::Supprimer_Enchere_BDD(QStringLiteral("990000000001"));
    Inserer("110000000101", 1, 3);
    Charger();
    site.Definir(QString::fromLatin1(kChemin) + QStringLiteral("110000000101"),
                 Faux_Ebay::Reponse::Page("<html><body>rien</body></html>"));
    ui::Photo_Raffraichir_Click();
    EXPECT_EQ(Etat_Requete_Courante, Etats_Telechargement::Echoue);
    EXPECT_EQ(Progression::Label_Progression, QStringLiteral("Impossible de rafraîchir cette annonce !"));
    EXPECT_EQ(Tab_Titre_Enchere[1], QStringLiteral("Ancien titre"));
    Progression::Unload();
}

TEST_F(Refresh, RefreshAllButton) {
    // Nothing to refresh: nothing happens.
    fenetre_->T_Temps_Avant_Rafraichir->setText(QStringLiteral("x"));
    ui::Photo_Raffraichir_Tout_Click();
    EXPECT_TRUE(site.Chemins.isEmpty());
    EXPECT_EQ(fenetre_->T_Temps_Avant_Rafraichir->text(), QStringLiteral("x"));

    Inserer("110000000101", 1, 1);
    Charger();
    ui::Photo_Raffraichir_Tout_Click();
    EXPECT_EQ(titre_, QStringLiteral("Rafraichissement de l'ensemble des annonces"));
    EXPECT_EQ(fenetre_->T_Temps_Avant_Rafraichir->text(), QStringLiteral("Désactivé"));
    EXPECT_EQ(Secondes_Avant_Rafraichissement, -1);
    EXPECT_FALSE(Telechargement_Interactif_En_Cours);

    Periode_Rafraichissement = 900;
    ui::Brancher_Horloge(*fenetre_);
    fenetre_->Photo_Raffraichir_Tout->click();
    EXPECT_EQ(Secondes_Avant_Rafraichissement, 900);
    EXPECT_EQ(fenetre_->T_Temps_Avant_Rafraichir->text(), QStringLiteral("15m 00s"));
}

// The countdown's refresh runs once its tick has returned: the clock goes on ticking while
// a page is awaited. Here the computer's clock moves one second per tick, and the page of
// the second auction comes only when the test sends it. The eBay clock and the time-left
// cells change during the refresh, an auction that ends meanwhile leaves the list in the
// tick of its end, and its notice (held back while the refresh runs) comes once it is over.
TEST_F(Refresh, TheClockTicksDuringTheAutomaticRefresh) {
    const QString terminee = QStringLiteral("990000000001");  // no page on the site: fails at once
    const QString attendue = QStringLiteral("110000000101");
    const Date fin = Dates::Ajouter_Secondes(Heure_Ebay_Courante, 2);
    base_.Executer(QStringLiteral("INSERT INTO Enchere (Numero_Objet, Titre_Enchere, Fin_Enchere, Pays_Site_Ebay, "
                                  "Avertir_Fin_Enchere) VALUES ('%1', 'Fin proche', CDate('%2'), 2, 1)")
                       .arg(terminee, Dates::Vers_Texte_SQL(fin)));
    Inserer(attendue, 1, 1);
    Charger();
    ASSERT_EQ(Tab_Numero_Objet.value(1), terminee);

    // www.ebay.fr answers only when told to.
    QTcpServer serveur;
    ASSERT_TRUE(serveur.listen(QHostAddress::LocalHost));
    QTcpSocket* client = nullptr;
    int connexions = 0;
    QObject::connect(&serveur, &QTcpServer::newConnection, [&] {
        client = serveur.nextPendingConnection();
        ++connexions;
    });
    Hotes::Definir_Correspondances(QStringLiteral("www.ebay.fr=127.0.0.1:%1,").arg(serveur.serverPort()) +
                                   site.Correspondances());
    QFile fichier(QStringLiteral(PIVEX_FIXTURES_DIR "/items/fr_lampe_achat_immediat_110000000101.html"));
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    const QByteArray page = fichier.readAll();

    Date maintenant = Dates::Maintenant();
    Dates::Definir_Maintenant([&maintenant] { return maintenant; });
    Heure_Ebay_Synchro = Heure_Ebay_Courante;
    Heure_Systeme_Synchro = maintenant;
    int sons = 0;
    ui::Lecteur_Son = [&sons](const QString&) { ++sons; };
    Message_Affiche = false;
    Nombre_Messages_En_Attente = 0;

    QSet<QString> horloges, cellules;
    int ticks_pendant = 0;
    bool deplacee = false, notice_pendant = false, envoyee = false;
    Date heure_deplacement;
    QTimer& horloge = Etat_Application::Timer_Gestion_Heure();
    ui::Brancher_Horloge(*fenetre_);
    QObject contexte;
    // Runs after each tick's handler, connected before it.
    QObject::connect(&horloge, &QTimer::timeout, &contexte, [&] {
        maintenant = Dates::Ajouter_Secondes(maintenant, 1);
        if (!Rafraichissement_Global_En_Cours) return;
        ++ticks_pendant;
        horloges << fenetre_->T_Date_Heure_Ebay->text();
        const int ligne = ui::Ligne_Numero_Objet(attendue);
        if (ligne > 0) cellules << Etat_Application::Grille_1().TextMatrix(ligne, 2);
        if (!deplacee && ui::Ligne_Numero_Objet(terminee) == 0) {
            deplacee = true;
            heure_deplacement = Heure_Ebay_Courante;
        }
        notice_pendant = notice_pendant || sons > 0 || Message_Affiche;
        if (client && !envoyee && ((deplacee && ticks_pendant >= 5) || ticks_pendant >= 40)) {
            envoyee = true;
            client->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                          QByteArray::number(page.size()) + "\r\n\r\n" + page);
            client->disconnectFromHost();
        }
    });
    horloge.setInterval(20);
    Periode_Rafraichissement = 600;
    Secondes_Avant_Rafraichissement = 1;
    horloge.start();
    const bool fini = QTest::qWaitFor([&] { return envoyee && !Rafraichissement_Global_En_Cours && sons > 0; }, 20000);
    horloge.stop();
    horloge.setInterval(1000);

    EXPECT_TRUE(fini);
    EXPECT_EQ(connexions, 1);  // the ticks of the refresh start no second one
    EXPECT_GE(ticks_pendant, 5);
    EXPECT_GE(horloges.size(), 3);
    EXPECT_GE(cellules.size(), 3);
    EXPECT_TRUE(deplacee);
    EXPECT_LE(Dates::Secondes_Entre(fin, heure_deplacement), 2);
    EXPECT_FALSE(notice_pendant);
    EXPECT_EQ(sons, 1);
    EXPECT_EQ(ui::Etat_Message.Tab_Numeros_Objets, QStringList{terminee});
    EXPECT_NE(Tab_Titre_Enchere.value(ui::Ligne_Numero_Objet(attendue)), QStringLiteral("Ancien titre"));
    // Counting down again from the full period.
    EXPECT_GT(Secondes_Avant_Rafraichissement, 590);
    EXPECT_LT(Secondes_Avant_Rafraichissement, 600);
}

// A refresh of all writes its pages in lots: the store commits about once a second and at
// the end, not once a page; and what it wrote reaches the disk within about a second,
// before a page that is slow to come.
TEST_F(Refresh, TheRefreshOfAllCommitsInLotsOfASecond) {
    constexpr int kAnnonces = 12;
    const QStringList numeros = Inserer_Avec_Pages(kAnnonces);
    Charger();
    Faux_Ebay::Reponse lente = Faux_Ebay::Reponse::Page(Page_De(numeros.last()));
    lente.Delai_Ms = 2500;
    Winsock::Definir_Delai_Sans_Progres(10000);
    site.Definir(QString::fromLatin1(kChemin) + numeros.last(), lente);

    int commits = 0;
    sqlite3_commit_hook(
        Gestion_BDD::Base().Handle(),
        [](void* n) {
            ++*static_cast<int*>(n);
            return 0;
        },
        &commits);
    // What another connection reads while the last page is awaited.
    auto autre = Dao::Database::OpenDatabase(base_.Fichier(), Gestion_BDD::Mot_De_Passe_Base);
    bool stockees_avant_la_derniere = false;
    QTimer guet;
    QObject::connect(&guet, &QTimer::timeout, [&] {
        if (stockees_avant_la_derniere || !site.Chemins.contains(kChemin + numeros.last().toLatin1())) return;
        auto rs = autre->OpenRecordset(
            QStringLiteral("SELECT count(*) AS n FROM Enchere WHERE Titre_Enchere <> 'Ancien titre'"));
        stockees_avant_la_derniere = rs->Fields(QStringLiteral("n")).Vers_Entier() == kAnnonces - 1;
    });
    guet.start(20);
    QElapsedTimer chrono;
    chrono.start();
    ui::Raffraichir_Tous_Les_Encheres(false);
    const qint64 secondes = chrono.elapsed() / 1000;
    guet.stop();
    sqlite3_commit_hook(Gestion_BDD::Base().Handle(), nullptr, nullptr);

    // Every lot, the last one, and the clock's synchronisation afterwards.
    EXPECT_LE(commits, secondes + 3) << "in " << chrono.elapsed() << " ms";
    EXPECT_TRUE(stockees_avant_la_derniere);
    auto rs =
        autre->OpenRecordset(QStringLiteral("SELECT count(*) AS n FROM Enchere WHERE Titre_Enchere <> 'Ancien titre'"));
    EXPECT_EQ(rs->Fields(QStringLiteral("n")).Vers_Entier(), kAnnonces)
        << lignes_.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(Gestion_BDD::Base().En_Transaction());
}

// The store undoes a lot of the refresh of all in its middle (as on a full disk): it says
// so once, in red, and the pages after it are stored in the next lots. Every row is either
// refreshed or as it was.
TEST_F(Refresh, ALotOfTheRefreshOfAllUndoneByTheStoreIsToldAndTheNextLotsAreKept) {
    const QStringList numeros = Inserer_Avec_Pages(4);
    Charger();
    Disque_Plein_Pour(numeros.at(1));
    ui::Raffraichir_Tous_Les_Encheres(false);

    // Told once, on the main window's status line, which the user finds after the refresh
    // (the busy window's line is replaced by the next page's).
    const QString refus =
        Gestion_Langues::Get_Texte_Enregistrement(1, Gestion_Langues::Ligne_Rafraichissement_Partiel_Non_Enregistre);
    EXPECT_EQ(Etat_Application::T_Statut.count(refus), 1) << Etat_Application::T_Statut.toStdString();
    EXPECT_FALSE(Progression::Charge);
    const auto titre = [](const QString& numero) {
        auto rs = Gestion_BDD::Base().OpenRecordset(
            QStringLiteral("SELECT Titre_Enchere FROM Enchere WHERE Numero_Objet = '%1'").arg(numero));
        return rs->Fields(QStringLiteral("Titre_Enchere")).Vers_Texte();
    };
    EXPECT_EQ(titre(numeros.at(1)), QStringLiteral("Ancien titre"));
    EXPECT_NE(titre(numeros.at(2)), QStringLiteral("Ancien titre"));
    EXPECT_NE(titre(numeros.at(3)), QStringLiteral("Ancien titre"));
    EXPECT_TRUE(base_.Diagnostic(QStringLiteral("Debug4.err")).contains(QStringLiteral("database or disk is full")));
    EXPECT_FALSE(Gestion_BDD::Base().En_Transaction());
    for (const QString& numero : numeros)
        EXPECT_EQ(Tab_Titre_Enchere.value(ui::Ligne_Numero_Objet(numero)), titre(numero)) << numero.toStdString();
}

// Quitting during a refresh of all: no further request, no reload, the clock stays off.
TEST_F(Refresh, QuittingDuringRefreshAllStopsWithoutRestartingTheClock) {
    Inserer("110000000101", 1, 1);
    Inserer("110000000102", 1, 2);
    Charger();
    auto suivre = Progression::Sur_Changement;
    Progression::Sur_Changement = [&] {
        if (Progression::Label_Progression.startsWith(QStringLiteral("(1/2)"))) Application_En_Fermeture = true;
        suivre();
    };
    Etat_Application::Timer_Gestion_Heure().stop();
    ui::Raffraichir_Tous_Les_Encheres(false);
    EXPECT_LE(site.Chemins.size(), 1);
    EXPECT_FALSE(Heure_Demandee());
    EXPECT_FALSE(Etat_Application::Timer_Gestion_Heure().isActive());
    EXPECT_FALSE(Rafraichissement_Global_En_Cours);
    EXPECT_FALSE(lignes_.contains(QStringLiteral("(2/2) Rafraichissement de l'annonce 110000000102")));
}

// A quit in the middle of a refresh of all keeps the pages refreshed before it: the lot
// they are in is committed before the store closes.
TEST_F(Refresh, AQuitDuringTheRefreshOfAllKeepsThePagesRefreshedBeforeIt) {
    const QStringList numeros = Inserer_Avec_Pages(3);
    Charger();
    Faux_Ebay::Reponse lente = Faux_Ebay::Reponse::Page(Page_De(numeros.last()));
    lente.Delai_Ms = 400;
    site.Definir(QString::fromLatin1(kChemin) + numeros.last(), lente);
    QList<int> fins;
    ui::Definir_Terminer_Programme([&fins](int code) { fins.append(code); });
    bool prevu = false;
    auto suivre = Progression::Sur_Changement;
    Progression::Sur_Changement = [&] {
        if (!prevu && Progression::Label_Progression.startsWith(QStringLiteral("(3/3)"))) {
            prevu = true;
            QTimer::singleShot(50, [] { ui::Quitter_Application(); });
        }
        suivre();
    };
    ui::Raffraichir_Tous_Les_Encheres(false);
    // The quit ends once the refresh has left the stack.
    EXPECT_TRUE(QTest::qWaitFor([&fins] { return !fins.isEmpty(); }, 5000));
    ui::Definir_Terminer_Programme(nullptr);
    ASSERT_TRUE(prevu);
    EXPECT_EQ(Gestion_BDD::Base_Encheres, nullptr);

    ASSERT_TRUE(Gestion_BDD::Ouvrir_Base_De_Donnees());
    const auto titre = [](const QString& numero) {
        auto rs = Gestion_BDD::Base().OpenRecordset(
            QStringLiteral("SELECT Titre_Enchere FROM Enchere WHERE Numero_Objet = '%1'").arg(numero));
        return rs->Fields(QStringLiteral("Titre_Enchere")).Vers_Texte();
    };
    EXPECT_NE(titre(numeros.at(0)), QStringLiteral("Ancien titre"));
    EXPECT_NE(titre(numeros.at(1)), QStringLiteral("Ancien titre"));
    EXPECT_EQ(titre(numeros.at(2)), QStringLiteral("Ancien titre"));
}

// An auction that leaves the list while an earlier page is awaited is passed over: the rows
// have moved up, and the loop neither refreshes the next auction twice nor asks for an
// item page without an item number on a site without a domain.
TEST_F(Refresh, RefreshAllTakesTheAuctionsListedWhenItStarts) {
    Inserer("110000000101", 1, 1);
    Inserer("110000000102", 1, 2);
    Inserer("110000000103", 1, 3);
    Charger();
    Servir_Lentement(QStringLiteral("110000000101"), 400);
    QTimer::singleShot(100, [] { Retirer(QStringLiteral("110000000102")); });
    ui::Raffraichir_Tous_Les_Encheres(false);

    EXPECT_EQ(site.Chemins.count(kChemin + "110000000101"), 1);
    EXPECT_EQ(site.Chemins.count(kChemin + "110000000102"), 0);
    EXPECT_EQ(site.Chemins.count(kChemin + "110000000103"), 1);
    EXPECT_FALSE(site.Chemins.contains(kChemin));
    for (const QByteArray& requete : site.Requetes)
        EXPECT_FALSE(requete.contains("Host: www.\r\n")) << requete.constData();
    const QString r = QStringLiteral(") Rafraichissement de l'annonce ");
    EXPECT_EQ(lignes_, (QStringList{"(1/3" + r + "110000000101", "(3/3" + r + "110000000103",
                                    "Synchronisation de l'heure eBay en cours"}));
    EXPECT_EQ(Tab_Numero_Objet.mid(1, 2), (QList<QString>{"110000000101", "110000000103"}));
    EXPECT_NE(Tab_Titre_Enchere[2], QStringLiteral("Ancien titre"));
}

// A red line during a refresh of all does not let the user close the busy window: that
// would give him the main window back, whose buttons start requests of their own on the one
// connection. Once the loop is over the window goes as always.
TEST_F(Refresh, TheBusyWindowStaysWhileRefreshAllRuns) {
    Inserer("990000000001", 1, 1);  // no such page: a red line
    Inserer("110000000101", 1, 2);
    Charger();
    Servir_Lentement(QStringLiteral("110000000101"), 400);
    bool rouge = false, chargee = false, principale_active = true;
    const auto fermer = [&] {
        rouge = Progression::Autoriser_Fermeture;
        ui::Progression::Instance().close();  // the user's close box, with the window on screen
        chargee = Progression::Charge;
        principale_active = Etat_Application::Enabled;
    };
    bool prevu = false;
    auto suivre = Progression::Sur_Changement;
    Progression::Sur_Changement = [&] {
        // While the second page is awaited, the first one having failed.
        if (!prevu && Progression::Label_Progression.startsWith(QStringLiteral("(2/2)"))) {
            prevu = true;
            QTimer::singleShot(50, fermer);
        }
        suivre();
    };
    ui::Raffraichir_Tous_Les_Encheres(false);

    EXPECT_TRUE(rouge);
    EXPECT_TRUE(chargee);
    EXPECT_FALSE(principale_active);
    EXPECT_EQ(site.Chemins.count(kChemin + "110000000101"), 1);
    EXPECT_TRUE(Heure_Demandee());
    EXPECT_FALSE(Progression::Charge);
    EXPECT_TRUE(Etat_Application::Enabled);
    EXPECT_NE(Tab_Titre_Enchere[Tab_Numero_Objet.indexOf(QStringLiteral("110000000101"))],
              QStringLiteral("Ancien titre"));
}

// The countdown ends while a yes/no question waits (the question pumps events, so the clock
// ticks and the refresh it starts runs): the refresh runs and ends, and the main window
// stays disabled until the answer.
// The countdown runs out while a question waits for its answer: the refresh waits too, the
// countdown showing "En cours" and trying again at each tick, and no page is asked for until
// the question is answered; it runs at the first tick after. The same for a modal box.
TEST_F(Refresh, TheAutomaticRefreshWaitsWhileTheUserIsAsked) {
    Inserer("110000000101", 1, 1);
    Charger();
    // The eBay clock runs with the computer's.
    Heure_Ebay_Synchro = Heure_Ebay_Courante;
    Heure_Systeme_Synchro = Dates::Maintenant();
    fenetre_->show();
    Periode_Rafraichissement = 600;
    for (const bool question : {true, false}) {
        SCOPED_TRACE(question ? "a question" : "a modal box");
        Secondes_Avant_Rafraichissement = 1;
        site.Chemins.clear();
        bool en_cours = false;
        int demandes_pendant = -1;
        QTimer::singleShot(0, [&] {
            // Three ticks whose countdown has run out, each with the event loop's turn after it.
            for (int i = 0; i < 3; ++i) {
                ui::Timer_Gestion_Heure_Timer();
                QTest::qWait(20);
            }
            en_cours = fenetre_->T_Temps_Avant_Rafraichir->text() == QStringLiteral("En cours");
            demandes_pendant = int(site.Chemins.size());
            if (question) {
                ui::Question_Affichee()->C_NON->click();
            } else {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* boite = qobject_cast<QMessageBox*>(w); boite && boite->isVisible()) boite->reject();
            }
        });
        if (question) {
            EXPECT_EQ(ui::Poser_Question(QStringLiteral("Voulez-vous vraiment supprimer cette annonce ?")),
                      ui::Codes_Reponse_Utilisateur::Reponse_Non);
        } else {
            QMessageBox boite(QMessageBox::Question, QStringLiteral("Pivex"), QStringLiteral("?"),
                              QMessageBox::Yes | QMessageBox::No, fenetre_);
            boite.exec();
        }
        EXPECT_TRUE(en_cours);
        EXPECT_EQ(demandes_pendant, 0);
        EXPECT_EQ(Secondes_Avant_Rafraichissement, 1);
        // Answered: the next tick's countdown starts the refresh.
        ui::Timer_Gestion_Heure_Timer();
        EXPECT_TRUE(QTest::qWaitFor(
            [this] {
                return site.Chemins.count(kChemin + "110000000101") == 1 && !Rafraichissement_Global_En_Cours &&
                       !Progression::Charge;
            },
            10000));
        EXPECT_EQ(Secondes_Avant_Rafraichissement, 600);
        EXPECT_TRUE(fenetre_->isEnabled());
    }
    fenetre_->hide();
}

// The auction refreshed leaves the store while its page is awaited (the clock moved it to the
// history): its page has nowhere to go, and the refresh fails instead of being reported done.
TEST_F(Refresh, ARefreshIsDoneOnlyWhenTheAuctionGotItsPage) {
    Inserer("110000000101", 1, 3);
    Inserer("110000000102", 1, 4);
    Charger();
    Servir_Lentement(QStringLiteral("110000000101"), 300);
    QTimer::singleShot(100, [] { Retirer(QStringLiteral("110000000101")); });
    ui::Photo_Raffraichir_Click();

    EXPECT_EQ(Etat_Requete_Courante, Etats_Telechargement::Echoue);
    EXPECT_EQ(Progression::Label_Progression, QStringLiteral("Impossible de rafraîchir cette annonce !"));
    EXPECT_EQ(Progression::Label_Progression_Couleur, 255);
    EXPECT_FALSE(Heure_Demandee());
    EXPECT_FALSE(Gestion_BDD::Verifier_Enchere_Existe(QStringLiteral("110000000101")));
    Progression::Unload();
}

// The refreshed auction's new end moves it up the list: it stays the selected one, and the
// price the user was typing for it is still in its box.
TEST_F(Refresh, TheSelectedAuctionStaysSelectedAfterARefresh) {
    Inserer("110000000101", 1, 10);
    Inserer("110000000102", 1, 11);  // its page ends on 20 December, before the other one
    Charger();
    Gestion_Grilles::Selectionner_Ligne_Grille_1(2);
    Ligne_Selectionnee = 0;
    ui::Grille_1_Click();
    ASSERT_EQ(fenetre_->T_Numero_Objet->text(), QStringLiteral("110000000102"));
    fenetre_->T_Prix_Max->setText(QStringLiteral("7,5"));

    ui::Photo_Raffraichir_Click();
    ASSERT_EQ(Tab_Numero_Objet.value(1), QStringLiteral("110000000102"));
    EXPECT_EQ(Etat_Application::Grille_1().Row(), 1);
    EXPECT_EQ(Ligne_Selectionnee, 1);
    EXPECT_EQ(fenetre_->T_Numero_Objet->text(), QStringLiteral("110000000102"));
    EXPECT_EQ(fenetre_->T_Prix_Max->text(), QStringLiteral("7,5"));
}

// A quit while the item page is awaited: the refresh of one auction and the refresh of all
// end without sending anything more (no further item page, no official-time request), also
// when the program keeps handling events afterwards.
TEST_F(Refresh, NothingIsSentAfterAQuitDuringARefresh) {
    const struct {
        const char* nom;
        void (*rafraichir)();
    } cas[] = {
        {"one", [] { ui::Photo_Raffraichir_Click(); }},
        {"all", [] { ui::Raffraichir_Tous_Les_Encheres(false); }},
    };
    Inserer("110000000101", 1, 1);
    Inserer("110000000102", 1, 2);
    for (const auto& c : cas) {
        Application_En_Fermeture = false;
        Charger();
        Gestion_Grilles::Selectionner_Ligne_Grille_1(1);
        site.Chemins.clear();
        Faux_Ebay::Reponse gardee = Faux_Ebay::Reponse::Page("<html>");
        gardee.Longueur = false;  // a stated length would end the reply at once
        gardee.Apres_Envoi = Faux_Ebay::Reponse::Garder;
        site.Definir(QString::fromLatin1(kChemin + "110000000101"), gardee);
        // The quit comes once the first page has been asked for.
        QTimer guet;
        QObject::connect(&guet, &QTimer::timeout, [this] {
            if (!site.Chemins.isEmpty()) Application_En_Fermeture = true;
        });
        guet.start(5);
        c.rafraichir();
        guet.stop();
        // The program keeps handling events until nothing it runs could send any more.
        ASSERT_TRUE(QTest::qWaitFor([] { return !Etat_Application::Timer_Gestion_Connexion().isActive(); }, 5000))
            << c.nom;
        EXPECT_EQ(site.Chemins.size(), 1) << c.nom;  // the page that was awaited, nothing after it
        EXPECT_FALSE(Heure_Demandee()) << c.nom;
        Etat_Application::Winsock1().Close();
        Progression::Unload();
        Etat_Application::Definir_Enabled(true);
    }
}

// What else writes during a refresh of all stands on its own: a clock tick commits the pages
// written so far, and the next page opens a lot of its own rather than being committed
// alone; a save of another window (the settings, from the tray) reaches the disk at once,
// before the page awaited, and stays when the store then undoes the refresh's lot.
TEST_F(Refresh, WhatOthersWriteDuringTheRefreshOfAllStandsAlone) {
    const QStringList numeros = Inserer_Avec_Pages(3);
    Charger();
    // The disk is full for the last page.
    Disque_Plein_Pour(numeros.at(2));
    auto autre = Dao::Database::OpenDatabase(base_.Fichier(), Gestion_BDD::Mot_De_Passe_Base);
    const auto sur_disque = [&autre](const QString& numero) {
        auto rs = autre->OpenRecordset(
            QStringLiteral("SELECT Titre_Enchere FROM Enchere WHERE Numero_Objet = '%1'").arg(numero));
        return rs->Fields(QStringLiteral("Titre_Enchere")).Vers_Texte() != QStringLiteral("Ancien titre");
    };
    const auto periode_sur_disque = [&autre] {
        auto rs = autre->OpenRecordset(QStringLiteral("SELECT Secondes_Avant_Rafraichir FROM Config WHERE id = 1"));
        return rs->Fields(QStringLiteral("Secondes_Avant_Rafraichir")).Vers_Entier();
    };
    bool avant_tick = true, apres_tick = false, suivante_seule = true, reglages_stockes = false;
    auto suivre = Progression::Sur_Changement;
    Progression::Sur_Changement = [&] {
        const QString ligne = Progression::Label_Progression;
        if (ligne.startsWith(QStringLiteral("(2/3)")) && Tab_Numero_Objet.size() > 1 && apres_tick == false) {
            avant_tick = sur_disque(numeros.at(0));
            ui::Timer_Gestion_Heure_Timer();
            apres_tick = sur_disque(numeros.at(0));
        } else if (ligne.startsWith(QStringLiteral("(3/3)")) && !reglages_stockes) {
            suivante_seule = sur_disque(numeros.at(1));
            Periode_Rafraichissement = 1234;
            ASSERT_TRUE(Gestion_BDD::Enregistrer_Configuration());
            reglages_stockes = periode_sur_disque() == 1234;
        }
        suivre();
    };
    ui::Raffraichir_Tous_Les_Encheres(false);
    Progression::Sur_Changement = suivre;

    EXPECT_FALSE(avant_tick);  // the first page waits in its lot...
    EXPECT_TRUE(apres_tick);   // ...which the tick commits
    EXPECT_FALSE(suivante_seule) << "the page after the tick was committed on its own";
    EXPECT_TRUE(reglages_stockes) << "the settings joined the refresh's lot";
    EXPECT_EQ(periode_sur_disque(), 1234);
    EXPECT_TRUE(sur_disque(numeros.at(1)));
    EXPECT_FALSE(sur_disque(numeros.at(2)));
    EXPECT_FALSE(Gestion_BDD::Base().En_Transaction());
}

// The tick whose countdown has run out asks for the automatic refresh, which starts once
// the tick has returned. A quit that comes in between (the session's end) starts nothing:
// no busy window, no page asked for.
TEST_F(Refresh, AQuitBeforeTheAutomaticRefreshStartsStartsNothing) {
    Inserer("110000000101", 1, 1);
    Charger();
    Heure_Ebay_Synchro = Heure_Ebay_Courante;
    Heure_Systeme_Synchro = Dates::Maintenant();
    Periode_Rafraichissement = 600;
    Secondes_Avant_Rafraichissement = 1;
    QList<int> fins;
    ui::Definir_Terminer_Programme([&fins](int code) { fins.append(code); });
    bool montree = false;
    auto suivre = Progression::Sur_Changement;
    Progression::Sur_Changement = [&] {
        montree = montree || Progression::Charge;
        suivre();
    };
    ui::Timer_Gestion_Heure_Timer();
    EXPECT_EQ(fenetre_->T_Temps_Avant_Rafraichir->text(), QStringLiteral("En cours"));
    ui::Quitter_Application();
    EXPECT_TRUE(QTest::qWaitFor([&fins] { return !fins.isEmpty(); }, 5000));
    QTest::qWait(50);
    Progression::Sur_Changement = suivre;
    ui::Definir_Terminer_Programme(nullptr);
    EXPECT_FALSE(montree);
    EXPECT_FALSE(Rafraichissement_Global_En_Cours);
    EXPECT_TRUE(site.Chemins.isEmpty()) << site.Chemins.join(' ').toStdString();
    EXPECT_FALSE(base_.Diagnostic_Existe(QStringLiteral("Debug1.err")));
    Application_En_Fermeture = false;
}

// The settings turn the automatic refresh off while it runs: once it ends, the countdown's
// box says so and stays so.
TEST_F(Refresh, TheAutomaticRefreshTurnedOffWhileItRunsStaysOff) {
    const QStringList numeros = Inserer_Avec_Pages(2);
    Charger();
    Heure_Ebay_Synchro = Heure_Ebay_Courante;
    Heure_Systeme_Synchro = Dates::Maintenant();
    Periode_Rafraichissement = 600;
    Secondes_Avant_Rafraichissement = 1;
    bool reglee = false;
    auto suivre = Progression::Sur_Changement;
    Progression::Sur_Changement = [&] {
        if (!reglee && Progression::Label_Progression.startsWith(QStringLiteral("(2/2)"))) {
            reglee = true;
            ui::Configuration& reglages = ui::Configuration::Instance();
            reglages.Check_Rafraichir_Toutes_Les_Encheres->setChecked(false);
            reglages.B_Valider_Click();
        }
        suivre();
    };
    ui::Timer_Gestion_Heure_Timer();
    ASSERT_TRUE(QTest::qWaitFor([&reglee] { return reglee && !Rafraichissement_Global_En_Cours; }, 10000));
    Progression::Sur_Changement = suivre;
    EXPECT_EQ(Secondes_Avant_Rafraichissement, -1);
    EXPECT_EQ(fenetre_->T_Temps_Avant_Rafraichir->text(), QStringLiteral("Désactivé"));
    ui::Timer_Gestion_Heure_Timer();
    EXPECT_EQ(fenetre_->T_Temps_Avant_Rafraichir->text(), QStringLiteral("Désactivé"));
}

// The end of a refresh (eBay's time read again, the list loaded again) keeps the clock's
// rhythm: its timer runs on, and the next tick comes when it was due.
TEST_F(Refresh, TheClockKeepsItsRhythmThroughARefresh) {
    Inserer_Avec_Pages(2);
    Charger();
    EXPECT_TRUE(Garde_Le_Rythme_De_L_Horloge([] { ui::Photo_Raffraichir_Tout_Click(); }));
    EXPECT_TRUE(Garde_Le_Rythme_De_L_Horloge([] { ui::Photo_Raffraichir_Click(); }));
    EXPECT_TRUE(Heure_Demandee());
}

// The update download is one the user started: the automatic refresh whose countdown runs
// out meanwhile waits for its end, the busy window and the disabled main window staying,
// and runs at the first tick after it.
TEST_F(Refresh, TheUpdateDownloadHoldsTheAutomaticRefresh) {
    Inserer_Avec_Pages(1);
    Charger();
    Heure_Ebay_Synchro = Heure_Ebay_Courante;
    Heure_Systeme_Synchro = Dates::Maintenant();
    Periode_Rafraichissement = 600;
    Secondes_Avant_Rafraichissement = 1;
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    Dossier_MAJ = dossier.path();
    Adresse_MAJ = QStringLiteral("http://maj.pivex.example/Pivex_1_11_36.zip");
    Faux_Ebay::Reponse lente = Faux_Ebay::Reponse::Page(QByteArray("PK") + QByteArray(60, 'z'));
    lente.Type = "application/zip";
    lente.Goutte_Ms = 20;  // whole after more than a second
    site.Definir(QStringLiteral("/Pivex_1_11_36.zip"), lente);

    bool pendant = false;
    int ticks_pendant = 0, pages_pendant = 0;
    bool occupee_pendant = true, grisee_pendant = true;
    QTimer horloge;
    QObject::connect(&horloge, &QTimer::timeout, [&] {
        ui::Timer_Gestion_Heure_Timer();
        if (!pendant) return;
        ++ticks_pendant;
        pages_pendant += int(site.Chemins.count(kChemin + "110000001001"));
        occupee_pendant = occupee_pendant && Progression::Charge;
        grisee_pendant = grisee_pendant && !Etat_Application::Enabled;
    });
    horloge.start(100);
    Etat_Application::Timer_Telechargement_MAJ_Timer();  // the busy window
    pendant = true;
    Etat_Application::Timer_Telechargement_MAJ_Timer();  // the download
    pendant = false;
    EXPECT_GE(ticks_pendant, 3);
    EXPECT_EQ(pages_pendant, 0);
    EXPECT_TRUE(occupee_pendant);
    EXPECT_TRUE(grisee_pendant);
    EXPECT_TRUE(QFileInfo::exists(QDir(dossier.path()).filePath(QStringLiteral("Pivex_1_11_36.zip"))));
    // Its end gives the refresh its turn.
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return site.Chemins.count(kChemin + "110000001001") == 1 && !Rafraichissement_Global_En_Cours; },
        10000));
    horloge.stop();
    Etat_Application::Timer_Telechargement_MAJ().stop();
}
