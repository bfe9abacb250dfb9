// Pages and downloads against two more real web servers, started by the test on
// 127.0.0.1: apache2 set to compress every reply even for a client that asks for the body
// as it is, and lighttpd with its server tag left empty (its replies carry no Server line).
#include <QDir>
#include <QFile>
#include <QTcpSocket>
#include <QTemporaryDir>

#include "auction_pages/downloads.h"
#include "auction_pages/ebay_time.h"
#include "auction_pages/http_client.h"
#include "auction_pages/update.h"
#include "auction_pages/wait_loop.h"
#include "foundations/date_time.h"
#include "foundations/store/auction_records.h"
#include "support/apache_server.h"
#include "support/http_test_base.h"
#include "support/lighttpd_server.h"
#include "support/real_part.h"
#include "support/temp_database.h"

namespace {

const QString Numero = QStringLiteral("110000000101");
const QByteArray Fichier_MAJ = "PK\x03\x04" + QByteArray(4000, 'z');

QByteArray Lire(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

bool Ecrire(const QString& chemin, const QByteArray& contenu) {
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(contenu) == contenu.size();
}

// The head of the server's reply to a GET that asks for the body as it is: what the
// server really sends, so that a test shows its set-up holds.
QByteArray Tete(quint16 port, const QByteArray& chemin) {
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, port);
    if (!s.waitForConnected(5000)) return {};
    s.write("GET " + chemin + " HTTP/1.1\r\nHost: maj.pivex.example\r\nAccept-Encoding: identity\r\n\r\n");
    QByteArray recu;
    while (!recu.contains("\r\n\r\n") && s.waitForReadyRead(5000)) recu += s.readAll();
    return recu.left(recu.indexOf("\r\n\r\n") + 2);
}

// The network state of Test_Reseau, a fresh store as the program's folder (pictures land
// there) and a folder chosen for the update.
class Serveurs_Reels : public Test_Reseau {
protected:
    void SetUp() override {
        Test_Reseau::SetUp();
        ASSERT_TRUE(dossier_maj.isValid());
        // A reply that the server keeps open must be handled as soon as it is whole.
        Winsock::Definir_Delai_Sans_Progres(5000);
        Option_Telechargement_Images = false;
        Etat_Application::Definir_Enabled(true);
        Etat_Application::Definir_Horloge_Latence([] { return qint64(0); });
    }
    void TearDown() override {
        Etat_Application::Definir_Horloge_Latence(nullptr);
        MAJ_Disponible = false;
        Adresse_MAJ.clear();
        Test_Reseau::TearDown();
    }
    static void Vers(quint16 port) { Hotes::Definir_Correspondances(Serveur_Web_Test::Serveur::Correspondances(port)); }

    // The files every server serves. The small pages are padded: a compressing server
    // leaves the smallest replies as they are.
    static bool Servir(const Serveur_Web_Test::Serveur& serveur) {
        const QByteArray remplissage = "\n<!-- " + QByteArray(2000, '-') + " -->\n";
        const QDir fixtures(QStringLiteral(PIVEX_FIXTURES_DIR "/items"));
        const QStringList noms =
            fixtures.entryList({QStringLiteral("*") + Numero + QStringLiteral(".html")}, QDir::Files);
        if (noms.size() != 1) return false;
        QFile page(fixtures.filePath(noms[0]));
        return page.open(QIODevice::ReadOnly) &&
               serveur.Ecrire(QStringLiteral("items/") + Numero + QStringLiteral(".html"), page.readAll()) &&
               serveur.Ecrire(QStringLiteral("heure.html"),
                              Faux_Ebay::Page_Heure("12 dec 2026 14:00:00 CET") + remplissage) &&
               serveur.Ecrire(QStringLiteral("maj.html"),
                              Faux_Ebay::Reponse_MAJ_Disponible("http://maj.pivex.example/Pivex.zip") + remplissage) &&
               serveur.Ecrire(QStringLiteral("index.html"), "<html><body>Bienvenue</body></html>" + remplissage) &&
               serveur.Ecrire(QStringLiteral("Pivex.zip"), Fichier_MAJ) &&
               serveur.Ecrire(QStringLiteral("images/a.jpg"), Faux_Ebay::Image());
    }

    // The add button's request for the fixture item on the French site.
    static void Ajouter() {
        Type_Requete_Courante = Types_Requete_HTTP::Page_Objet;
        Reponse_HTTP.clear();
        Serveur_Requete = QStringLiteral("www.ebay.fr");
        Adresse_Requete = QStringLiteral("http://www.ebay.fr/itm/ws/eBayISAPI.dll?ViewItem&item=") + Numero;
        Port_Requete = 80;
        Mode_Rafraichissement = false;
        Etat_Application::Connection_Ebay();
        ASSERT_TRUE(Gestion_Application::Attendre_Avec_DoEvents(
            [] { return Etat_Requete_Courante != Etats_Telechargement::En_Attente; }));
    }

    // The user already has a file "ancien" of that name in the chosen folder; the update
    // service's `nom` is then downloaded as the interface does it (the timer's two steps).
    // Gives what the folder then holds under that name.
    QByteArray Telecharger_MAJ_Sur_Ancien(const QString& nom) {
        const QString fichier = QDir(dossier_maj.path()).filePath(nom);
        EXPECT_TRUE(Ecrire(fichier, "ancien"));
        Adresse_MAJ = QStringLiteral("http://maj.pivex.example/") + nom;
        Dossier_MAJ = dossier_maj.path();
        Etat_Application::T_Statut.clear();
        Etat_Application::Timer_Telechargement_MAJ_Timer();
        Etat_Application::Timer_Telechargement_MAJ_Timer();
        Etat_Application::Timer_Telechargement_MAJ().stop();
        return Lire(fichier);
    }
    // The item's earlier picture is "ancienne"; the picture at `chemin` is then downloaded.
    // Gives the picture file's bytes.
    QByteArray Telecharger_Image_Sur_Ancienne(const QString& chemin) {
        const QString dossier = QDir(base.Dossier()).filePath(QStringLiteral("Pictures"));
        const QString fichier = QDir(dossier).filePath(QStringLiteral("42.jpg"));
        EXPECT_TRUE(QDir().mkpath(dossier));
        EXPECT_TRUE(Ecrire(fichier, "ancienne"));
        Gestion_Application::Telecharger_Image_Enchere(QStringLiteral("http://i.ebayimg.com") + chemin,
                                                       QStringLiteral("42"));
        return Lire(fichier);
    }

    Base_Temporaire base;
    QTemporaryDir dossier_maj;
};

const QString Non_Telechargee = QStringLiteral("Impossible de télécharger la mise à jour\r\n");

class Apache : public Serveurs_Reels {
protected:
    void SetUp() override {
        Serveurs_Reels::SetUp();
        apache.Sans_Contenu = {QStringLiteral("/Vide.zip")};
        QString raison;
        if (!apache.Demarrer(raison)) PIVEX_SANS_PARTIE_REELLE(raison.toStdString());
        ASSERT_TRUE(Servir(apache));
    }
    void TearDown() override {
        Serveurs_Reels::TearDown();
        apache.Arreter();
    }
    Apache_Test::Serveur apache;
};

class Lighttpd : public Serveurs_Reels {
protected:
    void SetUp() override {
        Serveurs_Reels::SetUp();
        lighttpd.Redirections = {
            {QStringLiteral("/Reseau.zip"), QStringLiteral("//maj.pivex.example/telechargements/Reseau.zip")},
            {QStringLiteral("/Ailleurs.zip"), QStringLiteral("//ailleurs.example/Ailleurs.zip")},
        };
        QString raison;
        if (!lighttpd.Demarrer(raison)) PIVEX_SANS_PARTIE_REELLE(raison.toStdString());
        ASSERT_TRUE(Servir(lighttpd));
        Vers(lighttpd.Port_Serveur());
    }
    void TearDown() override {
        Serveurs_Reels::TearDown();
        lighttpd.Arreter();
    }
    Lighttpd_Test::Serveur lighttpd;
};

}  // namespace

// apache compresses the update file and the picture although they are asked for as they
// are: both downloads fail, the user's files stay and the update's failure is told. The
// same files as they are arrive whole; "204 No Content" brings nothing and fails too.
TEST_F(Apache, ACompressedOrEmptyFileKeepsTheUsersFile) {
    ASSERT_TRUE(Tete(apache.Port_Compresse(), "/Pivex.zip").contains("\r\nContent-Encoding: gzip\r\n"))
        << apache.Journal_Erreurs().toStdString();
    ASSERT_TRUE(Tete(apache.Port_Simple(), "/Vide.zip").startsWith("HTTP/1.1 204 "));
    const struct {
        const char* nom;
        quint16 port;
        const char* fichier;
        const char* image;
        bool reussi;
    } cas[] = {
        {"as they are", apache.Port_Simple(), "Pivex.zip", "/images/a.jpg", true},
        {"compressed", apache.Port_Compresse(), "Pivex.zip", "/images/a.jpg", false},
        {"no content", apache.Port_Simple(), "Vide.zip", "/Vide.zip", false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Vers(c.port);
        EXPECT_EQ(Telecharger_MAJ_Sur_Ancien(QString::fromLatin1(c.fichier)), c.reussi ? Fichier_MAJ : "ancien");
        EXPECT_EQ(Etat_Application::T_Statut, c.reussi ? QString() : Non_Telechargee);
        EXPECT_EQ(Telecharger_Image_Sur_Ancienne(QString::fromLatin1(c.image)),
                  c.reussi ? Faux_Ebay::Image() : QByteArray("ancienne"));
    }
}

// A page, the official time or the update answer that comes compressed is a failed
// exchange, never garbage read as a page; a probe reads its status alone and keeps it.
TEST_F(Apache, ACompressedPageIsAFailedExchangeAndAProbeKeepsItsStatus) {
    for (const QByteArray& chemin :
         {QByteArray("/index.html"), QByteArray("/ws/eBayISAPI.dll?EbayTime"), QByteArray("/verifier.php?V=1"),
          "/itm/ws/eBayISAPI.dll?ViewItem&item=" + Numero.toLatin1()})
        ASSERT_TRUE(Tete(apache.Port_Compresse(), chemin).contains("\r\nContent-Encoding: gzip\r\n"))
            << chemin.toStdString() << ": " << Tete(apache.Port_Compresse(), chemin).toStdString();
    for (const bool compresse : {false, true}) {
        SCOPED_TRACE(compresse ? "compressed" : "as they are");
        Vers(compresse ? apache.Port_Compresse() : apache.Port_Simple());
        Ajouter();
        EXPECT_EQ(Etat_Requete_Courante, compresse ? Etats_Telechargement::Echoue : Etats_Telechargement::Termine);
        EXPECT_EQ(Gestion_BDD::Verifier_Enchere_Existe(Numero), !compresse);
        Gestion_BDD::Supprimer_Enchere_BDD(Numero);

        Heure_Ebay_Courante = Dates::De(2000, 1, 1);
        EXPECT_EQ(Etat_Application::Recuperer_Heure_Ebay(), !compresse);
        EXPECT_EQ(Heure_Ebay_Courante, compresse ? Dates::De(2000, 1, 1) : Dates::De(2026, 12, 12, 14, 0, 0));

        MAJ_Disponible = false;
        Etat_Application::Verifier_MAJ_Application();
        EXPECT_EQ(MAJ_Disponible, !compresse);

        EXPECT_TRUE(Etat_Application::Verifier_Connexion_Internet(QStringLiteral("www.ebay.fr"),
                                                                  QStringLiteral("http://www.ebay.fr/index.html")));
    }
}

// lighttpd sends no Server line: the start-up probes, the official time, the update check
// and an item page all succeed, and a missing item page is told as one.
TEST_F(Lighttpd, RepliesWithoutAServerLineAreRead) {
    const QByteArray tete = Tete(lighttpd.Port_Serveur(), "/");
    ASSERT_TRUE(tete.startsWith("HTTP/1.1 200 OK\r\n")) << tete.toStdString();
    ASSERT_FALSE(tete.toLower().contains("\r\nserver:")) << tete.toStdString();

    EXPECT_TRUE(Etat_Application::Tester_Connexion_Internet());
    for (const QString& hote : Hotes::Hotes_Test_Connexion)
        EXPECT_TRUE(
            Etat_Application::Verifier_Connexion_Internet(hote, QStringLiteral("http://") + hote + QLatin1Char('/')))
            << hote.toStdString();

    Heure_Ebay_Courante = Dates::De(2000, 1, 1);
    EXPECT_TRUE(Etat_Application::Recuperer_Heure_Ebay());
    EXPECT_EQ(Heure_Ebay_Courante, Dates::De(2026, 12, 12, 14, 0, 0));

    Etat_Application::Verifier_MAJ_Application();
    EXPECT_TRUE(MAJ_Disponible);
    EXPECT_EQ(Adresse_MAJ, QStringLiteral("http://maj.pivex.example/Pivex.zip"));

    Ajouter();
    EXPECT_EQ(Etat_Requete_Courante, Etats_Telechargement::Termine);
    EXPECT_TRUE(Gestion_BDD::Verifier_Enchere_Existe(Numero)) << Progression::Label_Progression.toStdString();

    // The 404 of a missing item is read as such, not as a failed connection.
    ASSERT_TRUE(
        QFile::remove(QDir(lighttpd.Racine()).filePath(QStringLiteral("items/") + Numero + QStringLiteral(".html"))));
    ASSERT_TRUE(Gestion_BDD::Supprimer_Enchere_BDD(Numero));
    Progression::Label_Progression.clear();
    Ajouter();
    EXPECT_EQ(Etat_Requete_Courante, Etats_Telechargement::Termine);
    EXPECT_EQ(Progression::Label_Progression, QStringLiteral("La page de l'annonce est inaccessible"));
}

// A real server's "//host/path" names a host: the update follows it on its own service
// and refuses another host. An empty file (200, length 0) is no update either.
TEST_F(Lighttpd, NetworkPathRedirectionsAndAnEmptyFile) {
    ASSERT_TRUE(lighttpd.Ecrire(QStringLiteral("telechargements/Reseau.zip"), Fichier_MAJ));
    // Where "//ailleurs.example/..." would land if it were read as a path on the service: a
    // download that went there would succeed, so the failure below shows the host was kept.
    ASSERT_TRUE(lighttpd.Ecrire(QStringLiteral("ailleurs.example/Ailleurs.zip"), Fichier_MAJ));
    ASSERT_TRUE(lighttpd.Ecrire(QStringLiteral("Vide.zip"), QByteArray()));
    ASSERT_TRUE(
        Tete(lighttpd.Port_Serveur(), "/Ailleurs.zip").contains("\r\nLocation: //ailleurs.example/Ailleurs.zip\r\n"));
    const struct {
        const char* nom;
        bool reussi;
    } cas[] = {{"Reseau.zip", true}, {"Ailleurs.zip", false}, {"Vide.zip", false}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Telecharger_MAJ_Sur_Ancien(QString::fromLatin1(c.nom)), c.reussi ? Fichier_MAJ : "ancien");
        EXPECT_EQ(Etat_Application::T_Statut, c.reussi ? QString() : Non_Telechargee);
    }
}
