#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

#include "auction_pages/ebay_time.h"
#include "auction_pages/http_client.h"
#include "auction_pages/update.h"
#include "auction_pages/item_page_dispatch.h"
#include "auction_pages/reply_head.h"
#include "auction_pages/wait_loop.h"
#include "foundations/date_time.h"
#include "support/free_port.h"
#include "support/http_test_base.h"
#include "support/reply_heads.h"
#include "support/temp_database.h"

namespace {
const QByteArray Lignes_Fixes =
    "Connection: Keep-Alive\r\n"
    "Accept-Encoding: identity\r\n"
    "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/x-shockwave-flash, "
    "application/vnd.ms-powerpoint, application/vnd.ms-excel, application/msword, */*\r\n"
    "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; .NET CLR 1.1.4322)\r\n"
    "\r\n";

class HttpClient : public Test_Reseau {
protected:
    void SetUp() override {
        Test_Reseau::SetUp();
        langues.clear();
        analyse_reelle = Etat_Application::Traiter_Page_Annonce;
        Etat_Application::Traiter_Page_Annonce = [this](qint16 langue) {
            langues.append(langue);
            page_vue = Reponse_HTTP;
        };
    }
    // The request protocol for an item page (kind 1); true when the wait ended on a result.
    bool Demander_Annonce(const QString& serveur, const QString& adresse) {
        Type_Requete_Courante = Types_Requete_HTTP::Page_Objet;
        Etat_Application::Vider_Reponse_HTTP();
        Serveur_Requete = serveur;
        Adresse_Requete = adresse;
        Port_Requete = 80;
        Mode_Rafraichissement = false;
        Etat_Application::Connection_Ebay();
        return Gestion_Application::Attendre_Avec_DoEvents(
            [] { return Etat_Requete_Courante != Etats_Telechargement::En_Attente; });
    }
    // Waits until the dispatcher has handled the reply (the kind goes back to 0).
    void Attendre_Traitement() {
        static_cast<void>(QTest::qWaitFor([] { return Type_Requete_Courante == Types_Requete_HTTP::Aucune; }, 3000));
    }
    bool Sonder(const QString& chemin) {
        return Etat_Application::Verifier_Connexion_Internet(QStringLiteral("www.ebay.fr"),
                                                             QStringLiteral("http://www.ebay.fr") + chemin);
    }
    QList<qint16> langues;
    QString page_vue;
    std::function<void(qint16)> analyse_reelle;
};
}  // namespace

TEST_F(HttpClient, RequestIsSentByteForByte) {
    struct Cas {
        QString serveur, adresse;
        QByteArray ligne;
    };
    const Cas cas[] = {
        {QStringLiteral("www.ebay.fr"), QStringLiteral("http://www.ebay.fr/"), "GET / HTTP/1.1"},
        {QStringLiteral("cgi.ebay.fr"), QStringLiteral("http://CGI.eBay.FR/ws/eBayISAPI.dll?ViewItem&Item=1234567"),
         "GET /ws/eBayISAPI.dll?ViewItem&Item=1234567 HTTP/1.1"},
        {QStringLiteral("www.ebay.fr"), QStringLiteral("www.ebay.fr/itm/1234567"), "GET  HTTP/1.1"},
        {QStringLiteral("www.ebay.fr"), QStringLiteral("http://www.ebay.fr"), "GET  HTTP/1.1"},
    };
    for (const Cas& c : cas) {
        site.Requetes.clear();
        Etat_Application::Verifier_Connexion_Internet(c.serveur, c.adresse);
        ASSERT_EQ(site.Requetes.size(), 1) << c.adresse.toStdString();
        EXPECT_EQ(site.Requetes[0], c.ligne + "\r\nHost: " + c.serveur.toLatin1() + "\r\n" + Lignes_Fixes);
    }
}

TEST_F(HttpClient, ProbeAnswersTrueOnlyForStatus200) {
    Telechargement_Interactif_En_Cours = true;
    EXPECT_TRUE(Sonder(QStringLiteral("/")));
    EXPECT_FALSE(Telechargement_Interactif_En_Cours);
    EXPECT_EQ(Type_Requete_Courante, Types_Requete_HTTP::Aucune);
    EXPECT_FALSE(Sonder(QStringLiteral("/absente")));  // 404
    // A server may leave its Server line out: the status line's code counts then.
    Faux_Ebay::Reponse sans_serveur = Faux_Ebay::Reponse::Page("<html></html>");
    sans_serveur.Entete_Serveur = false;
    site.Definir(QStringLiteral("/sans-serveur"), sans_serveur);
    EXPECT_TRUE(Sonder(QStringLiteral("/sans-serveur")));
    sans_serveur.Statut = 404;
    site.Definir(QStringLiteral("/sans-serveur"), sans_serveur);
    EXPECT_FALSE(Sonder(QStringLiteral("/sans-serveur")));
    // Four hosts in turn: the first answers.
    site.Requetes.clear();
    EXPECT_TRUE(Etat_Application::Tester_Connexion_Internet());
    EXPECT_EQ(site.Requetes.size(), 1);
}

TEST_F(HttpClient, ProbeOfAnUnreachableHostFailsOnTheErrorAndKeepsItsKind) {
    const quint16 port = Port_Sans_Serveur();
    Hotes::Definir_Correspondances(QStringLiteral("*=127.0.0.1:%1").arg(port));
    EXPECT_FALSE(Sonder(QStringLiteral("/")));
    EXPECT_EQ(Etat_Requete_Courante, Etats_Telechargement::Echoue);
    EXPECT_EQ(Type_Requete_Courante, Types_Requete_HTTP::Test_Connexion);
    EXPECT_FALSE(Etat_Application::Timer_Gestion_Connexion().isActive());
}

// A body whose length the head states (Content-Length, chunks) ends when it is whole,
// whether the server then closes, keeps the connection or resets it; a peer that stops
// before it is whole has sent a cut page. Only a body of unstated length ends at
// "</html>" or at a clean close.
TEST_F(HttpClient, EndOfReply) {
    struct Cas {
        const char* nom;
        Faux_Ebay::Reponse reponse;
        bool attendu;
    };
    auto Page = [](const QByteArray& corps, bool longueur = true,
                   Faux_Ebay::Reponse::Fin fin = Faux_Ebay::Reponse::Fermer) {
        Faux_Ebay::Reponse r = Faux_Ebay::Reponse::Page(corps);
        r.Longueur = longueur;
        r.Apres_Envoi = fin;
        return r;
    };
    auto Brute = [](const QByteArray& octets) {
        Faux_Ebay::Reponse r;
        r.Brut = octets;
        r.Apres_Envoi = Faux_Ebay::Reponse::Garder;
        return r;
    };
    auto Fermee = [](const QByteArray& octets) {
        Faux_Ebay::Reponse r;
        r.Brut = octets;
        return r;
    };
    using F = Faux_Ebay::Reponse;
    const QByteArray tete = "HTTP/1.1 200 OK\r\nServer: x\r\n";
    Faux_Ebay::Reponse coupee = Page("<html><body>un \xC3\xA9t\xC3\xA9</HTML>", false, F::Garder);
    coupee.Coupures = {-4};  // "</HT" then "ML>": only the marker can end it
    Faux_Ebay::Reponse fragmentee = Page(QByteArray(300, 'x') + "</html>");
    fragmentee.Fragmente = true;
    Faux_Ebay::Reponse reinitialisee = Page("<html><body>", false, F::Reinitialiser);
    reinitialisee.Delai_Ms = 50;
    Faux_Ebay::Reponse reinitialisee_vide = reinitialisee;
    reinitialisee_vide.Couper_Apres = 0;
    // The marker comes early in a script, then the rest of the body is cut off.
    const QByteArray avec_script = "<html><script>w('</html>')</script><p>" + QByteArray(200, 'x') + "</p></html>";
    Faux_Ebay::Reponse longueur_fermee_tot = Page(avec_script);
    longueur_fermee_tot.Couper_Apres = 200;
    Faux_Ebay::Reponse longueur_reinitialisee_tot = Page(avec_script, true, F::Reinitialiser);
    longueur_reinitialisee_tot.Couper_Apres = 200;
    const Cas cas[] = {
        {"unstated length: marker split across packets, connection held", coupee, true},
        {"unstated length: peer closes without the marker", Page("<html><body>pas de fin", false), true},
        {"unstated length: peer holds without the marker", Page("<html><body>pas de fin", false, F::Garder), false},
        {"unstated length: reset after the head", reinitialisee, false},
        {"reset before any byte", reinitialisee_vide, false},
        {"peer closes within the head", Fermee(tete), false},
        {"peer closes within a head holding the marker", Fermee(tete + "X-Note: </html>\r\n"), false},
        {"unstated length: reset after the end marker", Page("<html></html>", false, F::Reinitialiser), true},
        {"stated length: whole, peer closes", Page("<html><body>pas de fin"), true},
        {"stated length: whole without the marker, connection held", Page("<html>pas de fin", true, F::Garder), true},
        {"stated length: whole, then a reset", Page("<html><body>pas de fin", true, F::Reinitialiser), true},
        {"stated length 0, connection held", Brute(tete + "Content-Length: 0\r\n\r\n"), true},
        {"stated length repeated alike", Brute(tete + "Content-Length: 5, 5\r\n\r\n<p>x</p>"), true},
        {"stated length: marker early, peer closes before the end", longueur_fermee_tot, false},
        {"stated length: marker early, reset before the end", longueur_reinitialisee_tot, false},
        {"two different lengths", Brute(tete + "Content-Length: 5\r\nContent-Length: 6\r\n\r\n</html>"), false},
        {"a length that is no number", Brute(tete + "Content-Length: -7\r\n\r\n</html>"), false},
        {"a blank before a header's colon", Brute(tete + "Content-Length : 5\r\n\r\n<p>x</p>"), false},
        {"a form feed in a length", Brute(tete + "Content-Length: \f5\r\n\r\n<p>x</p>"), false},
        {"a form feed after a chunk size", Brute(tete + "Transfer-Encoding: chunked\r\n\r\n5\f\r\n<p>x<\r\n0\r\n\r\n"),
         false},
        {"chunked reply", fragmentee, true},
    };
    for (const Cas& c : cas) {
        site.Definir(QStringLiteral("/p"), c.reponse);
        EXPECT_EQ(Sonder(QStringLiteral("/p")), c.attendu) << c.nom;
        Attendre_Traitement();
        EXPECT_EQ(Type_Requete_Courante, Types_Requete_HTTP::Aucune) << c.nom;
        EXPECT_FALSE(Etat_Application::Timer_Gestion_Connexion().isActive()) << c.nom;
        if (c.reponse.Coupures == QList<int>{-4}) {
            EXPECT_TRUE(Reponse_HTTP.endsWith(QStringLiteral("un été</HTML>"))) << Reponse_HTTP.toStdString();
        }
    }
}

// A keep-alive server sends a page with its length in two parts, 400 ms apart, and the
// first part holds "</html>" in a script's string: the page is read whole, not cut there.
// An update answer of stated length without "</html>" is handled as soon as it is in,
// although the server keeps the connection open.
TEST_F(HttpClient, ALengthStatedReplyEndsWhenItsBodyIsWhole) {
    Winsock::Definir_Delai_Sans_Progres(10000);  // far beyond the pause between the parts
    const QByteArray debut = "<html><head><script>document.write('<p>fin</p></html>');</script></head>";
    const QByteArray page = debut + "<body>" + QByteArray(500, 'x') + "<p>prix 12,50 EUR</p></body></html>\n";
    Faux_Ebay::Reponse en_deux = Faux_Ebay::Reponse::Page(page);
    en_deux.Apres_Envoi = Faux_Ebay::Reponse::Garder;
    en_deux.Coupures = {-static_cast<int>(page.size() - debut.size())};
    en_deux.Pause_Ms = 400;
    site.Definir(QStringLiteral("/itm/1"), en_deux);
    ASSERT_TRUE(Demander_Annonce(QStringLiteral("www.ebay.fr"), QStringLiteral("http://www.ebay.fr/itm/1")));
    EXPECT_EQ(Etat_Requete_Courante, Etats_Telechargement::Termine);
    EXPECT_TRUE(page_vue.endsWith(QString::fromLatin1(page))) << page_vue.right(200).toStdString();

    Faux_Ebay::Reponse maj =
        Faux_Ebay::Reponse::Page("<html><body>MAJ820311 Nouvelle version : VAR1http://maj.pivex.example/Pivex.zipVAR1");
    maj.Apres_Envoi = Faux_Ebay::Reponse::Garder;
    const QString chemin_maj =
        Etat_Application::Adresse_Requete_MAJ().mid(QStringLiteral("http://").size() + Hotes::Hote_Service_MAJ.size());
    site.Definir(chemin_maj, maj);
    MAJ_Disponible = false;
    Adresse_MAJ.clear();
    Etat_Application::Verifier_MAJ_Application();
    EXPECT_EQ(Etat_Requete_Courante, Etats_Telechargement::Termine);
    EXPECT_TRUE(MAJ_Disponible);
    EXPECT_EQ(Adresse_MAJ, QStringLiteral("http://maj.pivex.example/Pivex.zip"));
    MAJ_Disponible = false;
    Adresse_MAJ.clear();
}

TEST_F(HttpClient, StatusCode) {
    struct Cas {
        const char* reponse;
        const char* statut;
    };
    const Cas cas[] = {
        {"HTTP/1.1 200 OK\r\nServer: x\r\n\r\n", "200"},
        {"HTTP/1.1 404 Not Found\r\nDate: y\r\nServer: x\r\n\r\n", "404"},
        {"HTTP/1.1 200\r\nServer: x\r\n\r\n", ""},                   // nothing after the code
        {"HTTP/1.1 200\r\nX-Cache: 3 hits \r\nServer: x\r\n", "3"},  // a later framed number
        {"hTtP/1.0 301 Moved\r\nSERVER: x\r\n", "301"},
        {"", ""},
        // No Server header after the first "http": the code of the status line, if any.
        {"HTTP/1.1 200 OK\r\nDate: y\r\n\r\n<html>", "200"},
        {"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n", "404"},
        {"HTTP/1.1 200\r\nX-Cache: 3 hits \r\n\r\n", "200"},
        {"HTTP/1.0 204\r\n\r\n", "204"},
        {"HTTP/1.1 2000 OK\r\n\r\n", ""},
        {"<html><p> 200 </p></html>", ""},
        {" HTTP/1.1 200 OK\r\n\r\n", ""},
        {"HTTP/1.1 200 OK", "200"},
        // A "server" further on, in the body, still ends the text searched for the status.
        {"HTTP/1.1 200 OK\r\n\r\n<p>server</p>", "200"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(Gestion_Application::Extraire_Code_Statut_HTTP(QString::fromLatin1(c.reponse)),
                  QString::fromLatin1(c.statut))
            << c.reponse;
}

// The client asks for bodies as they are and cannot undo a compression: a page, an
// official time or an update answer that came coded all the same is a failed exchange,
// not a page read as garbage (here the bytes are plain, so that reading them would show).
// A probe reads its status only, and keeps it.
TEST_F(HttpClient, ACodedBodyIsAFailedExchangeExceptForAProbe) {
    Base_Temporaire base;  // a clock that was set would be stored
    auto Codee = [](const QByteArray& codage, const QByteArray& corps) {
        Faux_Ebay::Reponse r;
        r.Brut = "HTTP/1.1 200 OK\r\nServer: x\r\n" + codage + "\r\n";
        if (!codage.startsWith("Transfer-Encoding"))
            r.Brut += "Content-Length: " + QByteArray::number(corps.size()) + "\r\n";
        r.Brut += "\r\n" + corps;
        return r;
    };
    const QString chemin_maj =
        Etat_Application::Adresse_Requete_MAJ().mid(QStringLiteral("http://").size() + Hotes::Hote_Service_MAJ.size());
    for (const QByteArray& codage : {QByteArray("Content-Encoding: gzip"), QByteArray("Transfer-Encoding: gzip"),
                                     QByteArray("Content-Encoding: identity, br")}) {
        SCOPED_TRACE(codage.toStdString());
        site.Definir(QStringLiteral("/itm/1"), Codee(codage, "<html><body>Objet</body></html>"));
        site.Definir(Hotes::Chemin_Heure_Officielle, Codee(codage, Faux_Ebay::Page_Heure("12 dec 2026 14:00:00 CET")));
        site.Definir(chemin_maj, Codee(codage, Faux_Ebay::Reponse_MAJ_Disponible("http://maj.pivex.example/P.zip")));
        site.Definir(QStringLiteral("/"), Codee(codage, "<html><body>Bienvenue</body></html>"));

        langues.clear();
        ASSERT_TRUE(Demander_Annonce(QStringLiteral("www.ebay.fr"), QStringLiteral("http://www.ebay.fr/itm/1")));
        Attendre_Traitement();
        EXPECT_EQ(Etat_Requete_Courante, Etats_Telechargement::Echoue);
        EXPECT_TRUE(langues.isEmpty());

        Heure_Ebay_Courante = Dates::De(2000, 1, 1);
        EXPECT_FALSE(Etat_Application::Recuperer_Heure_Ebay());
        EXPECT_EQ(Heure_Ebay_Courante, Dates::De(2000, 1, 1));

        MAJ_Disponible = false;
        Etat_Application::Verifier_MAJ_Application();
        Attendre_Traitement();
        EXPECT_EQ(Etat_Requete_Courante, Etats_Telechargement::Echoue);
        EXPECT_FALSE(MAJ_Disponible);

        EXPECT_TRUE(Sonder(QStringLiteral("/")));
    }
    Adresse_MAJ.clear();
}

TEST_F(HttpClient, ErrorAfterAPartReplyStaysAFailure) {
    // "200" has arrived, then the peer goes silent: the delay ends it as a failure.
    Winsock::Definir_Delai_Sans_Progres(300);
    Faux_Ebay::Reponse gardee = Faux_Ebay::Reponse::Page("<html><body>");
    gardee.Longueur = false;
    gardee.Apres_Envoi = Faux_Ebay::Reponse::Garder;
    site.Definir(QStringLiteral("/p"), gardee);
    EXPECT_FALSE(Sonder(QStringLiteral("/p")));
    Attendre_Traitement();
    EXPECT_EQ(Etat_Requete_Courante, Etats_Telechargement::Echoue);
    // A reply over the bound fails even with its "200".
    Winsock::Definir_Taille_Maximale(2000);
    site.Definir(QStringLiteral("/gros"), Faux_Ebay::Reponse::Page(QByteArray(5000, 'x') + "</html>"));
    EXPECT_FALSE(Sonder(QStringLiteral("/gros")));
    Attendre_Traitement();
    EXPECT_EQ(Etat_Requete_Courante, Etats_Telechargement::Echoue);
}

// A head that has not ended within its bound is no head: the item page fails as soon as the
// bound is passed, though the server holds the connection open. With no delay and no
// deadline set, nothing else could end the exchange.
TEST_F(HttpClient, AHeadThatNeverEndsFailsAtItsBound) {
    Winsock::Definir_Delai_Sans_Progres(0);
    Winsock::Definir_Delai_Echange(0);
    Faux_Ebay::Reponse sans_fin;
    sans_fin.Brut = "HTTP/1.1 200 OK\r\nServer: x\r\nX-Long: " + QByteArray(Entete_HTTP::Taille_Maximale, 'a');
    sans_fin.Apres_Envoi = Faux_Ebay::Reponse::Garder;
    site.Definir(QStringLiteral("/itm/1"), sans_fin);
    Type_Requete_Courante = Types_Requete_HTTP::Page_Objet;
    Etat_Application::Vider_Reponse_HTTP();
    Serveur_Requete = QStringLiteral("www.ebay.fr");
    Adresse_Requete = QStringLiteral("http://www.ebay.fr/itm/1");
    Port_Requete = 80;
    Mode_Rafraichissement = false;
    Etat_Application::Connection_Ebay();
    ASSERT_TRUE(QTest::qWaitFor([] { return Etat_Requete_Courante != Etats_Telechargement::En_Attente; }, 20000));
    Attendre_Traitement();
    EXPECT_EQ(Etat_Requete_Courante, Etats_Telechargement::Echoue);
    EXPECT_TRUE(langues.isEmpty());
    EXPECT_FALSE(Progression::Charge);  // a connection failure: its caller tells it
    EXPECT_LE(Reponse_HTTP.size(), Entete_HTTP::Taille_Maximale);
}

TEST_F(HttpClient, ItemPageOutcomes) {
    site.Definir(QStringLiteral("/ok"), Faux_Ebay::Reponse::Page("<html>Objet \xC3\xA9tonnant</html>"));
    site.Definir(QStringLiteral("/erreur"), Faux_Ebay::Reponse::Page("<html><div class=\"SS_ERROR\">x</div></html>"));
    Faux_Ebay::Reponse gardee = Faux_Ebay::Reponse::Page("<html><body>");
    gardee.Longueur = false;
    gardee.Apres_Envoi = Faux_Ebay::Reponse::Garder;
    site.Definir(QStringLiteral("/gardee"), gardee);
    Winsock::Definir_Delai_Sans_Progres(300);

    // A good page goes to the analysis, repaired, with the language of the request's host.
    ASSERT_TRUE(Demander_Annonce(QStringLiteral("cgi.ebay.de"), QStringLiteral("http://cgi.ebay.de/ok")));
    EXPECT_EQ(Etat_Requete_Courante, Etats_Telechargement::Termine);
    EXPECT_EQ(langues, QList<qint16>{2});
    EXPECT_TRUE(page_vue.contains(QStringLiteral("Objet étonnant"))) << page_vue.toStdString();
    EXPECT_FALSE(Progression::Charge);

    struct Cas {
        const char* chemin;
        const char* message;
        qint16 etat;
    };
    const Cas cas[] = {
        {"/erreur", "Page de l'annonce introuvable", Etats_Telechargement::Termine},
        {"/absente", "La page de l'annonce est inaccessible", Etats_Telechargement::Termine},
        {"/gardee", nullptr, Etats_Telechargement::Echoue},  // a connection failure: its caller tells it
    };
    for (const Cas& c : cas) {
        langues.clear();
        Progression::Unload();
        Etat_Application::T_Adresse = QStringLiteral("http://www.ebay.fr/x");
        ASSERT_TRUE(Demander_Annonce(QStringLiteral("www.ebay.fr"),
                                     QStringLiteral("http://www.ebay.fr") + QLatin1String(c.chemin)));
        Attendre_Traitement();
        EXPECT_EQ(Etat_Requete_Courante, c.etat) << c.chemin;
        EXPECT_TRUE(langues.isEmpty()) << c.chemin;
        if (!c.message) {
            EXPECT_FALSE(Progression::Charge) << c.chemin;
            continue;
        }
        EXPECT_EQ(Progression::Label_Progression, QString::fromUtf8(c.message)) << c.chemin;
        EXPECT_EQ(Progression::Label_Progression_Couleur, 255) << c.chemin;
        EXPECT_TRUE(Etat_Application::T_Adresse.isEmpty()) << c.chemin;
    }
}

TEST_F(HttpClient, QuittingDuringTheWaitReturnsAtOnce) {
    Faux_Ebay::Reponse gardee = Faux_Ebay::Reponse::Page("<html>");
    gardee.Longueur = false;
    gardee.Apres_Envoi = Faux_Ebay::Reponse::Garder;
    site.Definir(QStringLiteral("/p"), gardee);
    Telechargement_Interactif_En_Cours = true;
    QTimer::singleShot(100, [] { Application_En_Fermeture = true; });
    QElapsedTimer chrono;
    chrono.start();
    EXPECT_FALSE(Sonder(QStringLiteral("/p")));
    // Back long before the kept connection would have run out of its time without progress.
    EXPECT_LT(chrono.elapsed(), Winsock::Delai_Sans_Progres() / 2);
    EXPECT_TRUE(Telechargement_Interactif_En_Cours);  // left as it was
    EXPECT_EQ(Etat_Requete_Courante, Etats_Telechargement::En_Attente);
}

TEST_F(HttpClient, FakeSiteServesItemPagesByNumber) {
    QTemporaryDir annonces;
    QDir().mkpath(annonces.path() + QStringLiteral("/items"));
    QFile f(annonces.path() + QStringLiteral("/items/fr_pendule_123456789012.html"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html><title>Pendule</title></html>");
    f.close();
    site.Dossier_Annonces = annonces.path();
    for (const char* adresse : {"http://cgi.ebay.fr/ws/eBayISAPI.dll?ViewItem&item=123456789012",
                                "http://www.ebay.fr/itm/pendule-ancienne/123456789012"}) {
        page_vue.clear();
        ASSERT_TRUE(Demander_Annonce(
            QStringLiteral("cgi.ebay.fr"),
            QString::fromLatin1(adresse).replace(QStringLiteral("www.ebay.fr"), QStringLiteral("cgi.ebay.fr"))));
        EXPECT_TRUE(page_vue.contains(QStringLiteral("<title>Pendule</title>"))) << adresse;
    }
}

// The reply buffer and the socket's buffers keep their room from one page to the next: each
// reply still holds its own bytes alone, after a longer page, after one cut by a reset, and
// after one whose last part came once the reply was complete.
TEST_F(HttpClient, EachReplyHoldsItsOwnBytesAloneThoughTheBuffersAreReused) {
    Winsock::Definir_Delai_Sans_Progres(10000);
    const auto corps = [](char lettre, int taille) {
        return "<html><body>" + QByteArray(taille, lettre) + "\xC3\xA9</body></html>";
    };
    Faux_Ebay::Reponse longue = Faux_Ebay::Reponse::Page(corps('a', 300 * 1024));
    longue.Coupures = {1000, 70000, 200000};
    longue.Pause_Ms = 5;
    Faux_Ebay::Reponse coupee = Faux_Ebay::Reponse::Page(corps('c', 100 * 1024));
    coupee.Couper_Apres = 50 * 1024;
    coupee.Apres_Envoi = Faux_Ebay::Reponse::Reinitialiser;
    // Bytes past the stated length, in the same packet, are not the page's.
    const QByteArray page_d = corps('d', 20000);
    Faux_Ebay::Reponse au_dela;
    au_dela.Brut = "HTTP/1.1 200 OK\r\nServer: x\r\nContent-Length: " + QByteArray::number(page_d.size()) + "\r\n\r\n" +
                   page_d + QByteArray(40000, 'e');
    site.Definir(QStringLiteral("/longue"), longue);
    site.Definir(QStringLiteral("/courte"), Faux_Ebay::Reponse::Page(corps('b', 10)));
    site.Definir(QStringLiteral("/coupee"), coupee);
    site.Definir(QStringLiteral("/au-dela"), au_dela);
    const struct {
        const char* chemin;
        bool complete;
        QString fin;
    } cas[] = {
        {"/longue", true, QStringLiteral("a\u00E9</body></html>")},
        {"/courte", true, QStringLiteral("<body>bbbbbbbbbb\u00E9</body></html>")},
        {"/coupee", false, QString()},
        {"/courte", true, QStringLiteral("<body>bbbbbbbbbb\u00E9</body></html>")},
        {"/au-dela", true, QStringLiteral("d\u00E9</body></html>")},
        {"/courte", true, QStringLiteral("<body>bbbbbbbbbb\u00E9</body></html>")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.chemin);
        page_vue.clear();
        ASSERT_TRUE(Demander_Annonce(QStringLiteral("www.ebay.fr"),
                                     QStringLiteral("http://www.ebay.fr") + QLatin1String(c.chemin)));
        Attendre_Traitement();
        if (!c.complete) {
            EXPECT_EQ(Etat_Requete_Courante, Etats_Telechargement::Echoue);
            continue;
        }
        EXPECT_TRUE(page_vue.startsWith(QLatin1String("HTTP/1.1 200 "))) << page_vue.left(100).toStdString();
        EXPECT_TRUE(page_vue.endsWith(c.fin)) << page_vue.right(100).toStdString();
        EXPECT_EQ(page_vue.count(QStringLiteral("<html>")), 1);
    }
}

TEST_F(HttpClient, ThePageIsRepairedOnceWhenItIsComplete) {
    // "</html>" stands early in a script, and the rest of the page arrives before the
    // watchdog's next tick, split inside the "é" of "été". The "Â©" written on the page
    // must survive: a second repair would turn it into "©".
    Faux_Ebay::Reponse tot =
        Faux_Ebay::Reponse::Page("<html><script>w('</html>')</script><p>\xC3\x82\xC2\xA9 \xC3\xA9t\xC3"
                                 "\xA9</p>");
    tot.Coupures = {-5};
    // A page without "</html>" that the peer ends by closing is complete too.
    const Faux_Ebay::Reponse sans_fin = Faux_Ebay::Reponse::Page("<html><p>\xC2\xA9 \xC3\xA9t\xC3\xA9</p>");
    site.Definir(QStringLiteral("/tot"), tot);
    site.Definir(QStringLiteral("/sans-fin"), sans_fin);

    Etat_Application::Brancher_Client_HTTP();
    // The watchdog is held until the whole page is in.
    const QMetaObject::Connection retenue =
        QObject::connect(&Etat_Application::Winsock1(), &Winsock::DataArrival, [](qint64) {
            if (Reponse_HTTP.endsWith(QLatin1String("</p>")))
                Etat_Application::Timer_Gestion_Connexion().start();
            else
                Etat_Application::Timer_Gestion_Connexion().stop();
        });
    const struct {
        const char* chemin;
        QString attendu;
    } cas[] = {
        {"/tot", QStringLiteral("<p>Â© été</p>")},
        {"/sans-fin", QStringLiteral("<p>© été</p>")},
    };
    for (const auto& c : cas) {
        page_vue.clear();
        ASSERT_TRUE(Demander_Annonce(QStringLiteral("www.ebay.fr"),
                                     QStringLiteral("http://www.ebay.fr") + QLatin1String(c.chemin)));
        EXPECT_TRUE(page_vue.endsWith(c.attendu)) << c.chemin << ": " << page_vue.toStdString();
    }
    QObject::disconnect(retenue);
}

TEST_F(HttpClient, EveryExchangeEndsByItsDeadlineAgainstADrip) {
    // Each reply comes one byte every 20 ms: never without progress, whole after some 8 s.
    Base_Temporaire base;  // a clock that was set would be stored
    Winsock::Definir_Delai_Echange(400);
    auto Goutte = [](const QByteArray& corps) {
        Faux_Ebay::Reponse r = Faux_Ebay::Reponse::Page(corps);
        r.Goutte_Ms = 20;
        return r;
    };
    const QString chemin_maj =
        Etat_Application::Adresse_Requete_MAJ().mid(QStringLiteral("http://").size() + Hotes::Hote_Service_MAJ.size());
    site.Definir(QStringLiteral("/"), Goutte("<html><body>Bienvenue</body></html>"));
    site.Definir(Hotes::Chemin_Heure_Officielle, Goutte(Faux_Ebay::Page_Heure("12 dec 2026 14:00:00 CET")));
    site.Definir(chemin_maj, Goutte(Faux_Ebay::Reponse_MAJ_Disponible("http://maj.pivex.example/Pivex.zip")));
    site.Definir(QStringLiteral("/itm/1"), Goutte("<html><body>" + QByteArray(200, 'x') + "</body></html>"));
    const struct {
        const char* nom;
        std::function<bool()> echange;
    } cas[] = {
        {"probe", [this] { return Sonder(QStringLiteral("/")); }},
        {"official time", [] { return Etat_Application::Recuperer_Heure_Ebay(); }},
        {"update check",
         [] {
             Etat_Application::Verifier_MAJ_Application();
             return MAJ_Disponible;
         }},
        {"item page",
         [this] {
             return Demander_Annonce(QStringLiteral("www.ebay.fr"), QStringLiteral("http://www.ebay.fr/itm/1")) &&
                    Etat_Requete_Courante == Etats_Telechargement::Termine;
         }},
    };
    MAJ_Disponible = false;
    for (const auto& c : cas) {
        site.Requetes.clear();
        EXPECT_FALSE(c.echange()) << c.nom;
        EXPECT_EQ(site.Requetes.size(), 1) << c.nom;
        EXPECT_EQ(Etat_Requete_Courante, Etats_Telechargement::Echoue) << c.nom;
        Attendre_Traitement();
        EXPECT_EQ(Etat_Requete_Courante, Etats_Telechargement::Echoue) << c.nom;
        EXPECT_FALSE(Etat_Application::Timer_Gestion_Connexion().isActive()) << c.nom;
    }
    EXPECT_TRUE(langues.isEmpty());
    EXPECT_FALSE(MAJ_Disponible);
}

// A server may answer the HTTP/1.1 request in chunks and keep the connection open: the
// chunks are joined before anything reads the page, whatever their sizes and however
// the packets cut the size lines, and the last chunk ends the exchange.
TEST_F(HttpClient, ChunkedRepliesArePutTogether) {
    auto Fragmentee = [](const QByteArray& corps) {
        Faux_Ebay::Reponse r = Faux_Ebay::Reponse::Page(corps);
        r.Fragmente = true;
        r.Tailles_Fragments = {1, 100, 7, 2, 33, 64, 3, 99, 5, 1, 1, 48};
        r.Apres_Envoi = Faux_Ebay::Reponse::Garder;
        for (int coupure = 17; coupure < 900; coupure += 23) r.Coupures.append(coupure);
        r.Pause_Ms = 3;
        return r;
    };
    const QByteArray page = "<html><head><title>Lampe \xC3\xA9tonnante</title></head><body>" + QByteArray(300, 'x') +
                            "<p>prix 12,50 EUR</p></body></HTML>";
    site.Definir(QStringLiteral("/itm/1"), Fragmentee(page));
    ASSERT_TRUE(Demander_Annonce(QStringLiteral("www.ebay.fr"), QStringLiteral("http://www.ebay.fr/itm/1")));
    EXPECT_EQ(Etat_Requete_Courante, Etats_Telechargement::Termine);
    const qsizetype corps = page_vue.indexOf(QLatin1String("\r\n\r\n"));
    ASSERT_GE(corps, 0);
    EXPECT_TRUE(page_vue.startsWith(QLatin1String("HTTP/1.1 200 OK\r\n"))) << page_vue.toStdString();
    EXPECT_EQ(page_vue.mid(corps + 4), QString::fromUtf8(page));

    // A body without "</html>" ends with its last chunk, the connection still open.
    site.Definir(QStringLiteral("/sans-fin"), Fragmentee("<html><body>pas de fin"));
    EXPECT_TRUE(Sonder(QStringLiteral("/sans-fin")));
    Attendre_Traitement();
    EXPECT_TRUE(Reponse_HTTP.endsWith(QLatin1String("\r\n\r\n<html><body>pas de fin"))) << Reponse_HTTP.toStdString();

    // What is not chunked coding after all is a failed exchange, not a page.
    Faux_Ebay::Reponse illisible;
    illisible.Brut =
        "HTTP/1.1 200 OK\r\nServer: x\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n<html></html>\r\n0\r\n\r\n";
    illisible.Apres_Envoi = Faux_Ebay::Reponse::Garder;
    site.Definir(QStringLiteral("/illisible"), illisible);
    EXPECT_FALSE(Sonder(QStringLiteral("/illisible")));
    Attendre_Traitement();
    EXPECT_EQ(Etat_Requete_Courante, Etats_Telechargement::Echoue);
}

// The heads that every reader takes alike, through the start-up probe and an item page, the
// server holding the connection open: a readable head's page ends when its body is whole or
// at "</html>" in its body, stored as received; an unreadable head fails the exchange at
// once, whatever "</html>" or "200" it holds.
TEST_F(HttpClient, TheProbeAndThePagesReadEveryHeadByOneRule) {
    Winsock::Definir_Delai_Sans_Progres(10000);  // far beyond any verdict here
    for (const Tetes_Reponse::Cas& c : Tetes_Reponse::Tous()) {
        SCOPED_TRACE(c.nom);
        Faux_Ebay::Reponse r;
        r.Brut = c.entete + Tetes_Reponse::Corps;
        r.Apres_Envoi = Faux_Ebay::Reponse::Garder;
        site.Definir(QStringLiteral("/"), r);
        site.Definir(QStringLiteral("/itm/1"), r);
        EXPECT_EQ(Etat_Application::Tester_Connexion_Internet(), c.lisible);
        Attendre_Traitement();

        langues.clear();
        page_vue.clear();
        ASSERT_TRUE(Demander_Annonce(QStringLiteral("www.ebay.fr"), QStringLiteral("http://www.ebay.fr/itm/1")));
        Attendre_Traitement();
        EXPECT_EQ(Etat_Requete_Courante, c.lisible ? Etats_Telechargement::Termine : Etats_Telechargement::Echoue);
        EXPECT_EQ(langues.size(), c.lisible ? 1 : 0);
        if (c.lisible) {
            EXPECT_EQ(page_vue, QString::fromLatin1(r.Brut));
        }
        EXPECT_FALSE(Progression::Charge);  // a failure is told by the caller
    }
}

// A server that ends its head's lines with a bare LF: the page is read whole, long (well
// over the head's bound) or holding blank CR LF lines, whatever frames its body.
TEST_F(HttpClient, APageBehindAHeadOfBareLineFeedsIsReadWhole) {
    Winsock::Definir_Delai_Sans_Progres(10000);
    QByteArray longue = "<html><head><title>Lampe</title></head>\n<body>\n";
    for (int i = 0; longue.size() < 100 * 1024; ++i) longue += "<p>ligne " + QByteArray::number(i) + "</p>\n";
    longue += "</body></html>";
    const QByteArray vides = "<html><head><title>Lampe</title></head>\r\n\r\n<body>prix\r\n\r\n</body></html>";
    for (const QByteArray& page : {longue, vides}) {
        for (int cadre = 0; cadre < 3; ++cadre) {
            SCOPED_TRACE(std::to_string(page.size()) + (cadre == 0   ? " stated length"
                                                        : cadre == 1 ? " unstated"
                                                                     : " chunked"));
            Faux_Ebay::Reponse r = Faux_Ebay::Reponse::Page(page);
            r.Fin_Ligne = "\n";
            r.Longueur = cadre == 0;
            r.Fragmente = cadre == 2;
            r.Apres_Envoi = Faux_Ebay::Reponse::Garder;
            site.Definir(QStringLiteral("/itm/1"), r);
            page_vue.clear();
            ASSERT_TRUE(Demander_Annonce(QStringLiteral("www.ebay.fr"), QStringLiteral("http://www.ebay.fr/itm/1")));
            Attendre_Traitement();
            EXPECT_EQ(Etat_Requete_Courante, Etats_Telechargement::Termine);
            EXPECT_TRUE(page_vue.startsWith(QLatin1String("HTTP/1.1 200 OK\nDate: ")))
                << page_vue.left(80).toStdString();
            EXPECT_TRUE(page_vue.endsWith(QString::fromLatin1("\n\n" + page))) << page_vue.right(80).toStdString();
        }
    }
}
