/*
 * Tests the Winsock client against the in-process fake site, and then the wait loop and the code
 * page that the client relies on. Each Socket test sets up one reply with the fake site's options
 * for cuts, pauses, drips, resets and limits, connects, and waits until the socket leaves its
 * connecting and connected states. The fixture records each Connect_Event as "C" and each Error as
 * "E" in the order they arrive, and gathers the decoded text. The tests then check the final
 * state, the error number, that event string and how much text arrived.
 */
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "auction_pages/code_page.h"
#include "auction_pages/hosts.h"
#include "auction_pages/socket.h"
#include "auction_pages/wait_loop.h"
#include "foundations/globals.h"
#include "fake_ebay/fake_ebay.h"
#include "support/free_port.h"

namespace {
class Socket : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(site.Demarrer());
        Hotes::Definir_Correspondances(site.Correspondances());
        Application_En_Fermeture = false;
        // The request goes out only from the connect event, so a refused connection leaves no
        // request at all, and "C" always comes before any data is read.
        QObject::connect(&s, &Winsock::Connect_Event, [this] {
            evenements += "C";
            s.SendData(QStringLiteral("GET /page HTTP/1.1\r\nHost: www.ebay.fr\r\n\r\n"));
        });
        // GetData returns the text already decoded by the code page, so recu holds one character
        // for each byte of the reply, headers included.
        QObject::connect(&s, &Winsock::DataArrival, [this](qint64) {
            QString t;
            s.GetData(t);
            recu += t;
        });
        QObject::connect(&s, &Winsock::Error, [this](int numero, const QString&) {
            evenements += "E";
            erreur = numero;
        });
    }
    void Connecter() {
        s.RemoteHost = QStringLiteral("www.ebay.fr");
        s.RemotePort = 80;
        s.Connect();
    }
    // This returns the wait loop's own result. It is false only when the application is quitting,
    // so the tests assert on it before they look at the state.
    bool Attendre_Fin() {
        return Gestion_Application::Attendre_Avec_DoEvents(
            [this] { return s.State() != Winsock::Connexion && s.State() != Winsock::Connecte; });
    }
    Faux_Ebay::Serveur site;
    Winsock s;
    QString recu;
    QString evenements;
    int erreur = 0;
};
}  // namespace

TEST_F(Socket, PeerThatClosesAfterSendingIsCompleteNotAnError) {
    Faux_Ebay::Reponse r = Faux_Ebay::Reponse::Page("<html>\x80 \xE9\x81</html>");
    r.Coupures = {20, 40};
    site.Definir(QStringLiteral("/page"), r);
    Connecter();
    EXPECT_EQ(s.State(), Winsock::Connexion);
    ASSERT_TRUE(Attendre_Fin());
    EXPECT_EQ(s.State(), Winsock::Fermeture_Distante);
    // A peer that closes in an orderly way after its whole reply raises no Error, so only the
    // connect event is recorded.
    EXPECT_EQ(evenements, QStringLiteral("C"));
    EXPECT_TRUE(recu.endsWith(QString::fromUtf8("<html>€ é\u0081</html>"))) << recu.toStdString();
    ASSERT_EQ(site.Requetes.size(), 1);
    EXPECT_EQ(site.Requetes[0], QByteArray("GET /page HTTP/1.1\r\nHost: www.ebay.fr\r\n\r\n"));
    s.Close();
    EXPECT_EQ(s.State(), Winsock::Ferme);
}

TEST_F(Socket, RefusedConnectionRaisesError) {
    const quint16 port = Port_Sans_Serveur();
    // The wildcard sends every host to a port with no listener. The request is never sent, so no
    // "C" is recorded.
    Hotes::Definir_Correspondances(QStringLiteral("*=127.0.0.1:%1").arg(port));
    Connecter();
    ASSERT_TRUE(Attendre_Fin());
    EXPECT_EQ(s.State(), Winsock::Erreur);
    EXPECT_EQ(evenements, QStringLiteral("E"));
    EXPECT_EQ(erreur, Winsock::Erreur_Connexion_Refusee);
}

TEST_F(Socket, SilentPeerFailsAfterTheDelayWithoutProgress) {
    Winsock::Definir_Delai_Sans_Progres(300);
    Faux_Ebay::Reponse r = Faux_Ebay::Reponse::Page("<html><body>");
    // Garder keeps the connection open after the partial page, so only the timer without progress
    // can end the wait.
    r.Apres_Envoi = Faux_Ebay::Reponse::Garder;
    site.Definir(QStringLiteral("/page"), r);
    QElapsedTimer chrono;
    chrono.start();
    Connecter();
    ASSERT_TRUE(Attendre_Fin());
    EXPECT_EQ(s.State(), Winsock::Erreur);
    EXPECT_EQ(erreur, Winsock::Erreur_Delai_Depasse);
    EXPECT_EQ(evenements, QStringLiteral("CE"));
    EXPECT_GE(chrono.elapsed(), 250);
}

TEST_F(Socket, SlowButSteadyPeerIsNotCutOff) {
    Winsock::Definir_Delai_Sans_Progres(500);
    Faux_Ebay::Reponse r = Faux_Ebay::Reponse::Page("<html><body>un deux trois quatre</body></html>");
    r.Coupures = {20, 40, 60, 80, 100, 120};
    r.Pause_Ms = 150;  // 900 ms in all, never 500 ms without a byte
    site.Definir(QStringLiteral("/page"), r);
    Connecter();
    ASSERT_TRUE(Attendre_Fin());
    EXPECT_EQ(s.State(), Winsock::Fermeture_Distante);
    EXPECT_TRUE(recu.endsWith(QStringLiteral("</html>")));
}

TEST_F(Socket, DrippingPeerFailsAtTheExchangeDeadline) {
    // One byte every 20 ms: never without progress, and about 10 s for the whole reply.
    Winsock::Definir_Delai_Sans_Progres(1000);
    // The deadline for the whole exchange, 400 ms, is shorter than the 1000 ms without progress.
    // Only the deadline can fire here, since each 20 ms byte counts as progress.
    Winsock::Definir_Delai_Echange(400);
    Faux_Ebay::Reponse r = Faux_Ebay::Reponse::Page("<html><body>" + QByteArray(350, 'x') + "</body></html>");
    r.Goutte_Ms = 20;
    site.Definir(QStringLiteral("/page"), r);
    Connecter();
    ASSERT_TRUE(Attendre_Fin());
    EXPECT_EQ(s.State(), Winsock::Erreur);
    EXPECT_EQ(erreur, Winsock::Erreur_Delai_Depasse);
    EXPECT_EQ(evenements, QStringLiteral("CE"));
    // Some bytes arrived before the deadline, but not the end of the page, so the error cut off a
    // reply that was still coming.
    EXPECT_FALSE(recu.isEmpty());
    EXPECT_FALSE(recu.endsWith(QStringLiteral("</html>")));
}

TEST_F(Socket, ResetMidReplyIsAnErrorWhateverTheTiming) {
    // The peer resets the connection after part of its reply: an error once the bytes
    // before it are read, never the peer's orderly close.
    const QByteArray page = "<html><body>" + QByteArray(3000, 'x') + "</body></html>";
    struct Cas {
        qsizetype couper;
        QList<int> coupures;
        int pause;
    };
    const Cas cas[] = {
        {0, {}, 0},
        {40, {}, 0},
        {200, {}, 0},
        {2000, {}, 0},
        {2000, {100, 1000}, 0},
        {2000, {100, 1000}, 30},
        {2000, {-1}, 80},
        {3000, {1500}, 5},
    };
    // The events, the text and the error are cleared for each case, so every check sees only that
    // case's run on the same socket.
    for (const Cas& c : cas) {
        Faux_Ebay::Reponse r = Faux_Ebay::Reponse::Page(page);
        r.Couper_Apres = c.couper;
        r.Coupures = c.coupures;
        r.Pause_Ms = c.pause;
        r.Apres_Envoi = Faux_Ebay::Reponse::Reinitialiser;
        site.Definir(QStringLiteral("/page"), r);
        evenements.clear();
        recu.clear();
        erreur = 0;
        Connecter();
        ASSERT_TRUE(Attendre_Fin()) << c.couper;
        EXPECT_EQ(s.State(), Winsock::Erreur) << c.couper << " " << c.pause;
        EXPECT_EQ(erreur, Winsock::Erreur_Connexion_Reinitialisee) << c.couper << " " << c.pause;
        EXPECT_EQ(evenements, QStringLiteral("CE")) << c.couper << " " << c.pause;
        // Nothing that the peer sent after its reset point may be delivered. With couper 0, recu
        // must stay empty even though "C" is still recorded.
        EXPECT_LE(recu.size(), c.couper);
    }
}

TEST_F(Socket, ReplyOverTheBoundFails) {
    Winsock::Definir_Taille_Maximale(1000);
    site.Definir(QStringLiteral("/page"), Faux_Ebay::Reponse::Page(QByteArray(5000, 'x')));
    Connecter();
    ASSERT_TRUE(Attendre_Fin());
    EXPECT_EQ(s.State(), Winsock::Erreur);
    EXPECT_EQ(erreur, Winsock::Erreur_Reponse_Trop_Grande);
    // The bound on size also limits what is handed out, at most 1000 characters of the 5000 bytes
    // sent.
    EXPECT_LE(recu.size(), 1000);
}

TEST_F(Socket, CloseDuringConnectRaisesNothing) {
    Faux_Ebay::Reponse r = Faux_Ebay::Reponse::Page("<html></html>");
    r.Delai_Ms = 100;
    site.Definir(QStringLiteral("/page"), r);
    Connecter();
    // Closing right after Connect, before the delayed reply, must make the socket Ferme without
    // raising any event later.
    s.Close();
    // A connection opened after it for the same late page gets its whole reply: whatever the
    // closed socket could still raise would have come by then.
    QTcpSocket temoin;
    temoin.connectToHost(QHostAddress::LocalHost, site.Port());
    temoin.write("GET /page HTTP/1.1\r\nHost: www.ebay.fr\r\n\r\n");
    // The witness waits until the server closes its connection, at most 10 s. By then the late
    // reply to the closed socket would have been sent as well.
    ASSERT_TRUE(QTest::qWaitFor([&] { return temoin.state() == QAbstractSocket::UnconnectedState; }, 10000));
    EXPECT_TRUE(temoin.readAll().endsWith("<html></html>"));
    EXPECT_EQ(s.State(), Winsock::Ferme);
    EXPECT_TRUE(evenements.isEmpty());
    EXPECT_TRUE(recu.isEmpty());
}

TEST(WaitLoop, QuittingEndsTheWaitAtOnce) {
    Application_En_Fermeture = false;
    QTimer::singleShot(50, [] { Application_En_Fermeture = true; });
    int tours = 0;
    // The predicate is never true, so only setting Application_En_Fermeture after 50 ms can end
    // this wait, and the loop then returns false.
    EXPECT_FALSE(Gestion_Application::Attendre_Avec_DoEvents([&tours] {
        ++tours;
        return false;
    }));
    EXPECT_TRUE(Application_En_Fermeture);
    // The flag is cleared again; otherwise the second wait would end at once with false.
    Application_En_Fermeture = false;
    bool fait = false;
    QTimer::singleShot(20, [&fait] { fait = true; });
    EXPECT_TRUE(Gestion_Application::Attendre_Avec_DoEvents([&fait] { return fait; }));
}

TEST(CodePage, BytesRoundTripOneCharacterPerByte) {
    QByteArray tous;
    for (int i = 0; i < 256; ++i) tous.append(char(i));
    const QString texte = Page_De_Codes::Depuis_Octets(tous);
    ASSERT_EQ(texte.size(), 256);
    // 0x80 decodes to the euro sign U+20AC, while 0x9D stays U+009D and 0xE9 stays U+00E9.
    EXPECT_EQ(texte[0x80], QChar(0x20AC));
    EXPECT_EQ(texte[0x9D], QChar(0x9D));
    EXPECT_EQ(texte[0xE9], QChar(0xE9));
    EXPECT_EQ(Page_De_Codes::Vers_Octets(texte), tous);
    // A character with no byte in the code page comes back as '?', so only text made from bytes
    // round-trips exactly.
    EXPECT_EQ(Page_De_Codes::Vers_Octets(QStringLiteral("a\u4E2Db")), QByteArray("a?b"));
}

// A page is read in blocks: a byte of 0x80..0x9F reads as its own character wherever it
// stands (first or last of a block, the page's last byte), and only there.
TEST(CodePage, LongTextsReadEveryByteWhereverItStands) {
    // The sizes and positions sit around 64, 128 and 4096 so that the byte under test falls first,
    // last or alone in a block. For example, size 65 with position 64 puts 0x80 as the page's last
    // byte.
    for (const int taille : {1, 63, 64, 65, 127, 128, 1000, 4097}) {
        for (const int ou : {0, 62, 63, 64, 65, 127, 128, 999, 4096}) {
            if (ou >= taille) continue;
            QByteArray octets(taille, 'a');
            for (int i = 0; i < taille; i += 7) octets[i] = char(0xA0 + i % 0x60);  // Latin-1 as it is
            // 0x80 + ou % 0x20 always lies in 0x80..0x9F. It is written after the Latin-1 bytes,
            // so it overrides one of them at a multiple of 7, such as position 63.
            octets[ou] = char(0x80 + ou % 0x20);
            const QString texte = Page_De_Codes::Depuis_Octets(octets);
            ASSERT_EQ(texte.size(), taille);
            for (int i = 0; i < taille; ++i) {
                const auto octet = static_cast<unsigned char>(octets[i]);
                const QString seul = Page_De_Codes::Depuis_Octets(QByteArray(1, char(octet)));
                // Decoding the whole page must give, at every position, the same character as
                // decoding that byte alone.
                ASSERT_EQ(texte[i], seul[0]) << taille << " " << ou << " " << i;
            }
            EXPECT_EQ(Page_De_Codes::Vers_Octets(texte), octets) << taille << " " << ou;
        }
    }
}
