#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include "auction_pages/ebay_time.h"
#include "auction_pages/http_client.h"
#include "support/clock_rhythm.h"
#include "support/http_test_base.h"
#include "support/temp_database.h"

namespace {
class EbayTime : public Test_Reseau {
protected:
    void SetUp() override {
        Test_Reseau::SetUp();
        Dates::Definir_Maintenant([] { return Dates::De(2026, 12, 12, 15, 0, 0); });
        Heure_Ebay_Courante = Dates::De(2000, 1, 1);
        Heure_Ebay_Synchro = Date();
        Heure_Systeme_Synchro = Date();
        Compteur_Milisecondes = 0;
        site.Heure_Officielle = "12 dec 2026 14:00:00 CET";
    }
    // The request appears to take this long, from the send to the handling of the reply.
    void Latence(qint64 ms) {
        appels = 0;
        Etat_Application::Definir_Horloge_Latence([this, ms] { return 1000000 + (appels++ == 0 ? 0 : ms); });
    }
    void Page(const QByteArray& corps) {
        site.Definir(QStringLiteral("/ws/eBayISAPI.dll?EbayTime"), Faux_Ebay::Reponse::Page(corps));
    }
    // The page's request is held: no answer, the connection kept open.
    void Garder_Page() {
        Faux_Ebay::Reponse gardee = Faux_Ebay::Reponse::Page("<html>");
        gardee.Longueur = false;  // a stated length would end the reply at once
        gardee.Apres_Envoi = Faux_Ebay::Reponse::Garder;
        site.Definir(QStringLiteral("/ws/eBayISAPI.dll?EbayTime"), gardee);
    }
    Base_Temporaire base;
    int appels = 0;
};
}  // namespace

TEST_F(EbayTime, SetsTheClockAndAddsTheLatencyInWholeSeconds) {
    struct Cas {
        qint64 latence_ms;
        int secondes_ajoutees;
    };
    for (const Cas c : {Cas{1500, 1}, Cas{300, 0}, Cas{1000, 0}, Cas{2999, 2}}) {
        Latence(c.latence_ms);
        Heure_Ebay_Courante = Dates::De(2000, 1, 1);
        ASSERT_TRUE(Etat_Application::Recuperer_Heure_Ebay()) << c.latence_ms;
        EXPECT_EQ(Heure_Ebay_Courante, Dates::De(2026, 12, 12, 14, 0, c.secondes_ajoutees)) << c.latence_ms;
        EXPECT_EQ(Heure_Ebay_Synchro, Heure_Ebay_Courante);
        EXPECT_EQ(Heure_Systeme_Synchro, Dates::De(2026, 12, 12, 15, 0, 0));
        EXPECT_EQ(Compteur_Milisecondes, 0);
        EXPECT_EQ(Type_Requete_Courante, Types_Requete_HTTP::Aucune);
    }
    ASSERT_FALSE(site.Requetes.isEmpty());
    EXPECT_TRUE(site.Requetes.last().startsWith("GET /ws/eBayISAPI.dll?EbayTime HTTP/1.1\r\nHost: cgi1.ebay.fr\r\n"));
    EXPECT_FALSE(base.Diagnostic_Existe(QStringLiteral("Debug12.err")));  // the pair was stored
}

// The page in chunks of 1 to 100 bytes, the connection kept open: read as if sent plainly.
TEST_F(EbayTime, AChunkedPageSetsTheClock) {
    Faux_Ebay::Reponse fragmentee = Faux_Ebay::Reponse::Page(Faux_Ebay::Page_Heure("12 dec 2026 14:00:00 CET"));
    fragmentee.Fragmente = true;
    fragmentee.Tailles_Fragments = {1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 100};
    fragmentee.Apres_Envoi = Faux_Ebay::Reponse::Garder;
    site.Definir(QStringLiteral("/ws/eBayISAPI.dll?EbayTime"), fragmentee);
    Latence(0);
    ASSERT_TRUE(Etat_Application::Recuperer_Heure_Ebay());
    EXPECT_EQ(Heure_Ebay_Courante, Dates::De(2026, 12, 12, 14, 0, 0));
}

TEST_F(EbayTime, FailedReadingKeepsTheClockAndDropsItsTicks) {
    Page("<html><body>Service indisponible</body></html>");
    Latence(700);
    EXPECT_FALSE(Etat_Application::Recuperer_Heure_Ebay());
    EXPECT_EQ(Heure_Ebay_Courante, Dates::De(2000, 1, 1));
    EXPECT_EQ(Heure_Ebay_Synchro, Date());

    // The next good reading adds its own 600 ticks only: no whole second.
    site.Effacer_Scripts();
    Latence(600);
    ASSERT_TRUE(Etat_Application::Recuperer_Heure_Ebay());
    EXPECT_EQ(Heure_Ebay_Courante, Dates::De(2026, 12, 12, 14, 0, 0));
    EXPECT_EQ(Compteur_Milisecondes, 0);
}

// A request held until the bound without progress cuts it, then a fast one, on the real
// latency clock: the clock is the page's time plus at most the fast request's round trip.
TEST_F(EbayTime, AWaitCutByTheBoundIsNotAddedToTheNextSynchronisation) {
    Garder_Page();
    Winsock::Definir_Delai_Sans_Progres(1500);
    EXPECT_FALSE(Etat_Application::Recuperer_Heure_Ebay());
    EXPECT_EQ(Heure_Ebay_Courante, Dates::De(2000, 1, 1));
    // The program goes on meanwhile: the failed exchange is wound up.
    ASSERT_TRUE(QTest::qWaitFor(
        [] {
            const int etat = Etat_Application::Winsock1().State();
            return etat != Winsock::Connexion && etat != Winsock::Connecte;
        },
        5000));

    site.Effacer_Scripts();
    QElapsedTimer aller_retour;
    aller_retour.start();
    ASSERT_TRUE(Etat_Application::Recuperer_Heure_Ebay());
    const qint64 secondes_au_plus = aller_retour.elapsed() / 1000;
    const Date page = Dates::De(2026, 12, 12, 14, 0, 0);
    EXPECT_GE(Heure_Ebay_Courante, page);
    EXPECT_LE(Dates::Secondes_Entre(page, Heure_Ebay_Courante), secondes_au_plus);
    EXPECT_EQ(Compteur_Milisecondes, 0);
}

TEST_F(EbayTime, SocketFailureAndQuittingLeaveTheClock) {
    Garder_Page();
    Winsock::Definir_Delai_Sans_Progres(200);
    EXPECT_FALSE(Etat_Application::Recuperer_Heure_Ebay());
    EXPECT_EQ(Heure_Ebay_Courante, Dates::De(2000, 1, 1));

    QTimer::singleShot(50, [] { Application_En_Fermeture = true; });
    Winsock::Definir_Delai_Sans_Progres(5000);
    EXPECT_FALSE(Etat_Application::Recuperer_Heure_Ebay());
    EXPECT_EQ(Heure_Ebay_Courante, Dates::De(2000, 1, 1));
}

// The reading of eBay's time changes the clock, not the rhythm of its ticks: the timer runs on.
TEST_F(EbayTime, TheClockKeepsItsRhythmThroughASynchronisation) {
    EXPECT_TRUE(Garde_Le_Rythme_De_L_Horloge([] { ASSERT_TRUE(Etat_Application::Recuperer_Heure_Ebay()); }));
}

TEST_F(EbayTime, PageReader) {
    struct Cas {
        const char* page;
        bool lu;
    };
    const Cas cas[] = {
        {"<p>EBAY FRANCE</p><br><B>12 dec 2026 14:00:00 CET</B>", true},
        {"<td>eBay France<BR><b></b>", false},  // nothing between > and <
        {"<td>eBay Deutschland<BR><b>12 dec 2026 14:00:00 CET</b>", false},
        {"<td>eBay France<BR><b>bientot</b>", false},  // not a date-time
    };
    for (const Cas& c : cas) {
        Heure_Ebay_Courante = Dates::De(2000, 1, 1);
        Reponse_HTTP = QString::fromLatin1(c.page);
        EXPECT_EQ(Gestion_Application::Analyser_Page_Heure_Ebay(), c.lu) << c.page;
        EXPECT_EQ(Heure_Ebay_Courante, c.lu ? Dates::De(2026, 12, 12, 14, 0, 0) : Dates::De(2000, 1, 1)) << c.page;
    }
}
