// Adding an auction from its address, against the fake eBay site.
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

#include "foundations/sites.h"
#include "foundations/store/auction_lists.h"
#include "foundations/store/auction_records.h"
#include "foundations/store/auction_table.h"
#include "foundations/store/database.h"
#include "foundations/store/grids.h"
#include "foundations/texts.h"
#include "support/action_window.h"
#include "support/disk_refusal.h"
#include "support/free_port.h"
#include "support/http_test_base.h"
#include "support/real_part.h"
#include "support/temp_database.h"

using namespace Fenetre_Actions;

namespace {

// Runs the add button against the fake eBay site of Test_Reseau, with a temporary database in
// base_. SetUp calls the base set-up first, then points the fake site at the fixtures folder,
// turns image downloads off, empties the in-memory auction table and grid 1, and enables the
// application, so every test starts with no auction listed.
class Adding : public Test_Reseau {
protected:
    void SetUp() override {
        Test_Reseau::SetUp();
        site.Dossier_Annonces = QStringLiteral(PIVEX_FIXTURES_DIR);
        // With images off an addition asks for the item page alone, which is why the tests expect
        // exactly one path in site.Chemins.
        Option_Telechargement_Images = false;
        Gestion_Application::Vider_Table_Encheres();
        Etat_Application::Grille_1().Reinitialiser();
        Fenetre();
        Etat_Application::Definir_Enabled(true);
    }

    // Reads column 0 from row 1 up, skipping the header row; a list with no auction still holds
    // one blank row, giving {""}.
    static QStringList Colonne_0() {
        QStringList l;
        for (int r = 1; r < Etat_Application::Grille_1().Rows(); ++r)
            l << Etat_Application::Grille_1().TextMatrix(r, 0);
        return l;
    }

    // Sets the box's text as typing would, so the add button's enabled state follows the new text.
    static void Saisir(const QString& adresse) { Fenetre().T_Adresse->setText(adresse); }

    // The temporary store: the tests insert rows into it, make it refuse writes and read its
    // folder back.
    Base_Temporaire base_;
};

}  // namespace

// Blanks count as text: the button is enabled and the raw "   " is copied into
// Etat_Application::T_Adresse; only an empty box disables it.
TEST_F(Adding, TheAddButtonFollowsTheAddressBox) {
    Saisir(QStringLiteral("   "));
    EXPECT_TRUE(Fenetre().Photo_Ajouter->isEnabled());
    EXPECT_EQ(Etat_Application::T_Adresse, "   ");
    Saisir(QString());
    EXPECT_FALSE(Fenetre().Photo_Ajouter->isEnabled());

    // A click in the box removes the hint sentence, and only that.
    Saisir(ui::Indication_Adresse());
    QTest::mouseClick(Fenetre().T_Adresse, Qt::LeftButton);
    EXPECT_EQ(Fenetre().T_Adresse->text(), "");
    EXPECT_FALSE(Fenetre().Photo_Ajouter->isEnabled());
    Saisir(QStringLiteral("http://x/"));
    QTest::mouseClick(Fenetre().T_Adresse, Qt::LeftButton);
    EXPECT_EQ(Fenetre().T_Adresse->text(), "http://x/");
}

// With the button disabled, Enter opens no busy window and sends no request.
TEST_F(Adding, EnterAddsOnlyWhileTheButtonIsEnabled) {
    Saisir(QString());
    QTest::keyClick(Fenetre().T_Adresse, Qt::Key_Return);
    EXPECT_FALSE(Progression::Charge);
    EXPECT_TRUE(site.Chemins.isEmpty());

    // Blanks only: Enter adds, which only empties the box.
    Saisir(QStringLiteral("   "));
    // Blanks are trimmed to nothing, so the addition only empties the box: no busy window, no
    // request, the application stays enabled.
    QTest::keyClick(Fenetre().T_Adresse, Qt::Key_Return);
    EXPECT_EQ(Fenetre().T_Adresse->text(), "");
    EXPECT_FALSE(Fenetre().Photo_Ajouter->isEnabled());
    EXPECT_FALSE(Progression::Charge);
    EXPECT_TRUE(Etat_Application::Enabled);
    EXPECT_FALSE(Telechargement_Interactif_En_Cours);
    EXPECT_TRUE(site.Chemins.isEmpty());
}

// Addresses refused by their form alone; each case gives the general-text row expected in the busy
// window.
TEST_F(Adding, AddressesRefusedBeforeAnyRequest) {
    using Ligne_General::Adresse_Incorrecte;
    using Ligne_General::Site_Ebay_Non_Reconnu;
    const struct {
        const char* adresse;
        int ligne;
    } cas[] = {
        {"https://www.ebay.fr/itm/ws/eBayISAPI.dll?ViewItem&item=110000000101", Adresse_Incorrecte},
        {"http://www.ebay.fr", Adresse_Incorrecte},
        {"#http://www.ebay.fr/itm/1", Adresse_Incorrecte},
        {"ebay.fr/itm/1", Adresse_Incorrecte},
        {"http://www.example.com/itm/1", Site_Ebay_Non_Reconnu},
        {"http://www.ebay.com.hk/itm/1", Site_Ebay_Non_Reconnu},
        // The scheme may be in capitals, the host may not.
        {"HTTP://WWW.EBAY.FR/itm/1", Site_Ebay_Non_Reconnu},
        // Line breaks, tabs and blanks inside would reach the request as they stand.
        {"http://www.ebay.fr/itm/ws/eBayISAPI.dll?ViewItem&item=110000000101 HTTP/1.0\r\nHost: evil",
         Adresse_Incorrecte},
        {"http://www.ebay.fr/itm/ws/eBayISAPI.dll?ViewItem&item=110000000101\r\nX-A: b", Adresse_Incorrecte},
        {"http://www.ebay.fr/itm/ws/eBayISAPI.dll?ViewItem&item=110000000101\tx", Adresse_Incorrecte},
        {"http://www.ebay.fr/itm/ws/eBayISAPI.dll?ViewItem&item=11000 0000101", Adresse_Incorrecte},
        {"http://www.ebay.fr/itm/ws/eBayISAPI.dll?ViewItem&item=11000\u00a00000101", Adresse_Incorrecte},
        {"http://www.ebay.fr/itm/ws/eBayISAPI.dll?ViewItem&item=110000000101 #fin", Adresse_Incorrecte},
        {"http://www.ebay.fr\r\n/itm/1", Adresse_Incorrecte},
    };
    // Each refusal writes its text in red (255), leaves the busy window closable, empties the box
    // and keeps the application disabled.
    for (const auto& c : cas) {
        Saisir(QString::fromUtf8(c.adresse));
        ui::Photo_Ajouter_Click();
        const QString attendu = Gestion_Langues::Texte_General(c.ligne);
        EXPECT_EQ(Progression::Label_Progression, attendu) << c.adresse;
        EXPECT_EQ(Progression::Label_Progression_Couleur, 255) << c.adresse;
        EXPECT_TRUE(Progression::Autoriser_Fermeture) << c.adresse;
        EXPECT_FALSE(Etat_Application::Enabled) << c.adresse;  // until the user closes the busy window
        EXPECT_EQ(Fenetre().T_Adresse->text(), "") << c.adresse;
        EXPECT_FALSE(Fenetre().Photo_Ajouter->isEnabled()) << c.adresse;
        EXPECT_FALSE(Telechargement_Interactif_En_Cours) << c.adresse;
        // Closing the busy window is what enables the application again; without it the next case
        // would start disabled.
        Progression::Unload();
        EXPECT_TRUE(Etat_Application::Enabled);
    }
    // No refused address reached the fake site.
    EXPECT_TRUE(site.Chemins.isEmpty());
}

TEST_F(Adding, NewAuctionIsStoredListedAndSelected) {
    // An auction already listed, ending after the new one.
    base_.Executer(QStringLiteral("INSERT INTO Enchere (Numero_Objet, Fin_Enchere, Pays_Site_Ebay) "
                                  "VALUES ('999', CDate('31/12/2099 12:00:00'), 1)"));
    // Loads the running auctions from the store, so the '999' row is listed before the addition.
    qint16 ligne = 0;
    Gestion_BDD::Charger_Encheres_En_Cours(QString(), ligne);
    // The surrounding blanks and the "#description" fragment must not reach the request: the path
    // checked below ends at the item number.
    Saisir(QStringLiteral("  http://cgi.ebay.fr/ws/eBayISAPI.dll?ViewItem&item=110000000101#description  "));
    ASSERT_TRUE(Fenetre().Photo_Ajouter->isEnabled());
    QTest::mouseClick(Fenetre().Photo_Ajouter, Qt::LeftButton);

    EXPECT_EQ(Etat_Requete_Courante, Etats_Telechargement::Termine);
    ASSERT_EQ(site.Chemins.size(), 1);
    EXPECT_EQ(site.Chemins[0], "/ws/eBayISAPI.dll?ViewItem&item=110000000101");
    // The host of the address becomes the server asked.
    EXPECT_EQ(Serveur_Requete, "cgi.ebay.fr");
    EXPECT_FALSE(Mode_Rafraichissement);
    EXPECT_TRUE(Gestion_BDD::Verifier_Enchere_Existe(QStringLiteral("110000000101")))
        << Progression::Label_Progression.toStdString();

    const FlexGrid& g = Etat_Application::Grille_1();
    // Three rows: the header, the new auction and '999'; the new one ends sooner and so stands
    // first.
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(Colonne_0(), QStringList({"110000000101", "999"}));
    // The grid's current row is the new auction, so it is the one selected.
    EXPECT_EQ(g.TextMatrix(g.Row(), 0), "110000000101");
    EXPECT_EQ(Fenetre().T_Adresse->text(), "");
    EXPECT_FALSE(Fenetre().Photo_Ajouter->isEnabled());
    EXPECT_FALSE(Progression::Charge);
    EXPECT_TRUE(Etat_Application::Enabled);
    EXPECT_TRUE(Fenetre().isEnabled());
    EXPECT_FALSE(Telechargement_Interactif_En_Cours);
}

// The second click sends its request too (Termine); the duplicate is found only when the reply is
// handled, and the box is emptied.
TEST_F(Adding, AnAuctionAlreadyWatchedIsRefusedByTheReplyHandling) {
    const QString adresse = QStringLiteral("http://cgi.ebay.fr/ws/eBayISAPI.dll?ViewItem&item=110000000101");
    Saisir(adresse);
    ui::Photo_Ajouter_Click();
    Saisir(adresse);
    ui::Photo_Ajouter_Click();
    EXPECT_EQ(Etat_Requete_Courante, Etats_Telechargement::Termine);
    EXPECT_EQ(Progression::Label_Progression, "Cette annonce existe déjà dans la base de données");
    EXPECT_EQ(Progression::Label_Progression_Couleur, 255);
    EXPECT_FALSE(Etat_Application::Enabled);
    EXPECT_EQ(Fenetre().T_Adresse->text(), "");
    EXPECT_FALSE(Telechargement_Interactif_En_Cours);
}

// A row the store refuses (a full disk, a store that will not write) is told in red and
// nothing looks added: the address stays in its box for another try, the list is unchanged.
TEST_F(Adding, ARowTheStoreRefusesIsToldAndTheAddressStays) {
    // Makes the store refuse INSERTs on Enchere through a trigger named Refus_Enchere_INSERT,
    // dropped further down.
    base_.Refuser_Ecritures(QStringLiteral("Enchere"), QStringLiteral("INSERT"));
    const QString adresse = QStringLiteral("http://cgi.ebay.fr/ws/eBayISAPI.dll?ViewItem&item=110000000101");
    Saisir(adresse);
    ui::Photo_Ajouter_Click();
    EXPECT_EQ(Etat_Requete_Courante, Etats_Telechargement::Termine);
    EXPECT_EQ(Progression::Label_Progression, "Impossible d'enregistrer l'annonce dans la base de données");
    EXPECT_EQ(Progression::Label_Progression_Couleur, 255);
    // The busy window stays loaded and closable, holding the red message, and the main window
    // stays disabled.
    EXPECT_TRUE(Progression::Charge);
    EXPECT_TRUE(Progression::Autoriser_Fermeture);
    EXPECT_FALSE(Etat_Application::Enabled);
    EXPECT_EQ(Fenetre().T_Adresse->text(), adresse);
    EXPECT_FALSE(Telechargement_Interactif_En_Cours);
    EXPECT_FALSE(Gestion_BDD::Verifier_Enchere_Existe(QStringLiteral("110000000101")));
    EXPECT_EQ(Colonne_0(), QStringList({""}));
    // The refused write leaves a Debug3.err diagnostic in the database folder.
    EXPECT_TRUE(base_.Diagnostic_Existe(QStringLiteral("Debug3.err")));
    // Closing the busy window gives back the main window, ready to add the address again.
    Progression::Unload();
    EXPECT_TRUE(Etat_Application::Enabled);
    EXPECT_TRUE(Fenetre().Photo_Ajouter->isEnabled());

    // Once the store writes again, the same address adds the auction.
    base_.Executer(QStringLiteral("DROP TRIGGER Refus_Enchere_INSERT"));
    // The address is still in the box, so a second click needs no new typing.
    ui::Photo_Ajouter_Click();
    EXPECT_TRUE(Gestion_BDD::Verifier_Enchere_Existe(QStringLiteral("110000000101")));
    EXPECT_EQ(Fenetre().T_Adresse->text(), "");
    EXPECT_FALSE(Progression::Charge);
}

// The same on a real disk with no room left: the database opened, then the disk filled up.
TEST_F(Adding, ARowOnAFullDiskIsToldLikewise) {
    // A small file system of 512 KiB is mounted in a temporary folder; where none can be mounted
    // the test is skipped through PIVEX_SANS_PARTIE_REELLE.
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString programme = dossier.filePath(QStringLiteral("disque"));
    Petit_Disque disque(programme, 512 * 1024);
    if (!disque.Monte())
        PIVEX_SANS_PARTIE_REELLE("no file system may be mounted here: " + disque.Erreur().toStdString());
    // The current database is closed before the application folder changes; a fresh database is
    // copied in as Pivex.pvx.
    Gestion_BDD::Fermer_Base_De_Donnees();
    ASSERT_TRUE(QFile::copy(QStringLiteral(PIVEX_FRESH_DATABASE), programme + QStringLiteral("/Pivex.pvx")));
    Definir_Dossier_Application(programme);
    ASSERT_TRUE(Gestion_BDD::Ouvrir_Base_De_Donnees());
    // The disk is filled only after the database has opened, so opening succeeds and only the
    // auction's write fails.
    disque.Remplir();

    const QString adresse = QStringLiteral("http://cgi.ebay.fr/ws/eBayISAPI.dll?ViewItem&item=110000000101");
    Saisir(adresse);
    ui::Photo_Ajouter_Click();
    EXPECT_EQ(Progression::Label_Progression, "Impossible d'enregistrer l'annonce dans la base de données");
    EXPECT_EQ(Progression::Label_Progression_Couleur, 255);
    EXPECT_EQ(Fenetre().T_Adresse->text(), adresse);
    EXPECT_FALSE(Gestion_BDD::Verifier_Enchere_Existe(QStringLiteral("110000000101")));
    EXPECT_EQ(Colonne_0(), QStringList({""}));
    Progression::Unload();
    // The application folder is set back to the temporary database's folder so later tests do not
    // use the full disk.
    Gestion_BDD::Fermer_Base_De_Donnees();
    Definir_Dossier_Application(base_.Dossier());
}

TEST_F(Adding, ConnectionFailureIsAnAlert) {
    // Every host is mapped to a local port where nothing listens, so the connection is refused.
    const quint16 port = Port_Sans_Serveur();
    Hotes::Definir_Correspondances(QStringLiteral("*=127.0.0.1:%1").arg(port));

    Saisir(QStringLiteral("http://www.ebay.fr/itm/ws/eBayISAPI.dll?ViewItem&item=110000000101"));
    ui::Photo_Ajouter_Click();
    EXPECT_EQ(Etat_Requete_Courante, Etats_Telechargement::Echoue);
    EXPECT_EQ(Progression::Label_Progression, "Connexion impossible au site eBay");
    EXPECT_EQ(Progression::Label_Progression_Couleur, 255);
    // Unlike a store refusal, a connection failure empties the address box and disables the
    // button.
    EXPECT_EQ(Fenetre().T_Adresse->text(), "");
    EXPECT_FALSE(Fenetre().Photo_Ajouter->isEnabled());
    EXPECT_FALSE(Telechargement_Interactif_En_Cours);
    EXPECT_FALSE(Gestion_BDD::Verifier_Enchere_Existe(QStringLiteral("110000000101")));
}

// Each case gives the bytes sent before a reset (-1: none), the points where the reply is split
// into packets, the pause between packets and the delay between drips, all in milliseconds for the
// last two.
TEST_F(Adding, AReplyCutOrDrippingIsAConnectionFailureWhateverTheTiming) {
    // The item page read so far, then a reset before "</html>": cut in the head, after the
    // "200" and its Server line, deep in the body, all at once or in several parts, quick or slow.
    QFile fichier(QStringLiteral(PIVEX_FIXTURES_DIR "/items/fr_lampe_achat_immediat_110000000101.html"));
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    const QByteArray page = fichier.readAll();
    ASSERT_GT(page.indexOf("</html>"), 2000);
    struct Cas {
        qsizetype couper;
        QList<int> coupures;
        int pause;
        int goutte;
    };
    const Cas cas[] = {
        {0, {}, 0, 0},
        {12, {}, 0, 0},
        {120, {}, 0, 0},
        {2000, {}, 0, 0},
        {2000, {400}, 40, 0},
        {2000, {400, 1500}, 0, 0},
        {2000, {-1}, 100, 0},
        {2000, {-200}, 10, 0},
        // No reset, no pause long enough to fail without progress: the deadline ends it.
        {-1, {}, 0, 20},
    };
    // An exchange deadline of 1000 ms; the drip case has no reset and ends only through it.
    Winsock::Definir_Delai_Echange(1000);
    for (const Cas& c : cas) {
        Faux_Ebay::Reponse r = Faux_Ebay::Reponse::Page(page);
        r.Couper_Apres = c.couper;
        r.Coupures = c.coupures;
        r.Pause_Ms = c.pause;
        r.Goutte_Ms = c.goutte;
        // Dripping keeps the connection open so that only the deadline can end it; every other
        // case resets it after sending.
        r.Apres_Envoi = c.goutte ? Faux_Ebay::Reponse::Garder : Faux_Ebay::Reponse::Reinitialiser;
        site.Definir(QStringLiteral("/ws/eBayISAPI.dll?ViewItem&item=110000000101"), r);
        const std::string nom = QStringLiteral("cut at %1, packets %2, pause %3, drip %4")
                                    .arg(c.couper)
                                    .arg(c.coupures.size())
                                    .arg(c.pause)
                                    .arg(c.goutte)
                                    .toStdString();
        Saisir(QStringLiteral("http://cgi.ebay.fr/ws/eBayISAPI.dll?ViewItem&item=110000000101"));
        ui::Photo_Ajouter_Click();
        // Every tick of the client that is still due comes before its timer stops.
        ASSERT_TRUE(QTest::qWaitFor([] { return !Etat_Application::Timer_Gestion_Connexion().isActive(); }, 5000))
            << nom;
        EXPECT_EQ(Etat_Requete_Courante, Etats_Telechargement::Echoue) << nom;
        EXPECT_EQ(Progression::Label_Progression, "Connexion impossible au site eBay") << nom;
        EXPECT_EQ(Progression::Label_Progression_Couleur, 255) << nom;
        EXPECT_EQ(Fenetre().T_Adresse->text(), "") << nom;
        EXPECT_FALSE(Telechargement_Interactif_En_Cours) << nom;
        EXPECT_FALSE(Gestion_BDD::Verifier_Enchere_Existe(QStringLiteral("110000000101"))) << nom;
        // Closes the busy window so the next case starts enabled.
        Progression::Unload();
    }
}

// The end of the page is looked for in its body, once its head has been read: the item
// page behind a head that cannot be read, though a field of it holds "</html>", is a
// connection failure; behind a head whose lines end in a bare LF, a page longer than the
// head's bound and holding blank CR LF lines is stored.
TEST_F(Adding, ThePageIsReadOnlyOnceItsHeadIsRead) {
    QFile fichier(QStringLiteral(PIVEX_FIXTURES_DIR "/items/fr_lampe_achat_immediat_110000000101.html"));
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    const QByteArray page = fichier.readAll();
    const QString adresse = QStringLiteral("http://cgi.ebay.fr/ws/eBayISAPI.dll?ViewItem&item=110000000101");
    // With 10 s allowed without progress, no verdict below can come from that timeout.
    Winsock::Definir_Delai_Sans_Progres(10000);  // far beyond any verdict here

    Faux_Ebay::Reponse illisible;
    // The space before the colon makes the header line unreadable, although it holds "</html>";
    // the connection is kept open, so only the head handling can end the exchange.
    illisible.Brut = "HTTP/1.1 200 OK\r\nServer: x\r\nX-Note : </html>\r\n\r\n" + page;
    illisible.Apres_Envoi = Faux_Ebay::Reponse::Garder;
    site.Definir(QStringLiteral("/ws/eBayISAPI.dll?ViewItem&item=110000000101"), illisible);
    Saisir(adresse);
    ui::Photo_Ajouter_Click();
    EXPECT_EQ(Etat_Requete_Courante, Etats_Telechargement::Echoue);
    EXPECT_EQ(Progression::Label_Progression, "Connexion impossible au site eBay");
    EXPECT_FALSE(Gestion_BDD::Verifier_Enchere_Existe(QStringLiteral("110000000101")));
    Progression::Unload();

    QByteArray longue = page;
    const qsizetype corps = longue.indexOf("<body");
    ASSERT_GT(corps, 0);
    // A 70 KiB comment and blank CR LF lines are inserted before <body>, so the page runs past the
    // head's bound while its head lines end in a bare LF.
    longue.insert(corps, "<!-- " + QByteArray(70 * 1024, 'x') + " -->\r\n\r\n");
    Faux_Ebay::Reponse lf = Faux_Ebay::Reponse::Page(longue);
    lf.Fin_Ligne = "\n";
    site.Definir(QStringLiteral("/ws/eBayISAPI.dll?ViewItem&item=110000000101"), lf);
    Saisir(adresse);
    ui::Photo_Ajouter_Click();
    EXPECT_EQ(Etat_Requete_Courante, Etats_Telechargement::Termine);
    EXPECT_TRUE(Gestion_BDD::Verifier_Enchere_Existe(QStringLiteral("110000000101")))
        << Progression::Label_Progression.toStdString();
    // Only the newly added auction is listed, in row 1.
    EXPECT_EQ(Colonne_0(), QStringList({"110000000101"}));
}

// The reply is delayed 5000 ms, and 50 ms after the click the application is marked as closing.
TEST_F(Adding, QuittingDuringTheWaitEndsTheAdditionAtOnce) {
    Faux_Ebay::Reponse lente = Faux_Ebay::Reponse::Page("<html></html>");
    lente.Delai_Ms = 5000;
    site.Definir(QStringLiteral("*"), lente);
    QTimer::singleShot(50, [] { Application_En_Fermeture = true; });
    Saisir(QStringLiteral("http://www.ebay.fr/itm/1"));
    ui::Photo_Ajouter_Click();
    // The click returns with the request still waiting instead of holding on for the reply, and
    // the application stays disabled.
    EXPECT_EQ(Etat_Requete_Courante, Etats_Telechargement::En_Attente);
    EXPECT_FALSE(Etat_Application::Enabled);
}
