// The HTTP client against a real web server written elsewhere, one that enforces the
// HTTP/1.1 syntax and keeps connections open: nginx from Debian on 127.0.0.1, serving the
// fixture item pages as files (with their length) and re-sent in chunked coding. What it
// serves must be read as the plain fake site's pages are.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpSocket>
#include <QTemporaryDir>

#include "auction_pages/downloads.h"
#include "auction_pages/ebay_time.h"
#include "auction_pages/http_client.h"
#include "auction_pages/item_page_dispatch.h"
#include "auction_pages/update.h"
#include "auction_pages/wait_loop.h"
#include "foundations/date_time.h"
#include "foundations/store/auction_records.h"
#include "foundations/store/database.h"
#include "support/real_part.h"
#include "support/http_test_base.h"
#include "support/nginx_server.h"
#include "support/temp_database.h"

namespace {

struct Port {
    const char* nom;
    quint16 (Nginx_Test::Serveur::*port)() const;
    const char* entete;  // the header line that shows how nginx sent the body
};
const Port Ports[] = {
    {"files with their length", &Nginx_Test::Serveur::Port_Longueur, "\r\nContent-Length: "},
    {"chunked coding", &Nginx_Test::Serveur::Port_Fragments, "\r\nTransfer-Encoding: chunked\r\n"},
};

class RealServer : public Test_Reseau {
protected:
    void SetUp() override {
        Test_Reseau::SetUp();
        QString raison;
        if (!nginx.Demarrer(raison)) PIVEX_SANS_PARTIE_REELLE(raison.toStdString());
        // A reply that the server keeps open must be handled as soon as it is whole, long
        // before this bound.
        Winsock::Definir_Delai_Sans_Progres(5000);
        Option_Telechargement_Images = false;
        analyse_reelle = Etat_Application::Traiter_Page_Annonce;
        Etat_Application::Traiter_Page_Annonce = [this](qint16 langue) {
            tete = Reponse_HTTP.left(Reponse_HTTP.indexOf(QLatin1String("\r\n\r\n")) + 2);
            analyse_reelle(langue);
        };
    }
    void TearDown() override {
        if (analyse_reelle) Etat_Application::Traiter_Page_Annonce = analyse_reelle;
        Etat_Application::Definir_Horloge_Latence(nullptr);
        MAJ_Disponible = false;
        Adresse_MAJ.clear();
        Test_Reseau::TearDown();
        nginx.Arreter();
    }
    void Vers(quint16 port) { Hotes::Definir_Correspondances(Nginx_Test::Serveur::Correspondances(port)); }

    // The add button's request for an item on a host; the wait ends on a result.
    static void Ajouter(const QString& hote, const QString& numero) {
        Type_Requete_Courante = Types_Requete_HTTP::Page_Objet;
        Reponse_HTTP.clear();
        Serveur_Requete = hote;
        Adresse_Requete =
            QStringLiteral("http://") + hote + QStringLiteral("/itm/ws/eBayISAPI.dll?ViewItem&item=") + numero;
        Port_Requete = 80;
        Mode_Rafraichissement = false;
        Etat_Application::Connection_Ebay();
        ASSERT_TRUE(Gestion_Application::Attendre_Avec_DoEvents(
            [] { return Etat_Requete_Courante != Etats_Telechargement::En_Attente; }));
    }
    // The stored row, every column.
    static QStringList Ligne(const QString& numero) {
        QStringList colonnes;
        for (auto c = Gestion_BDD::Base().OpenRecordset(QStringLiteral("PRAGMA table_info(Enchere)")); !c->Eof();
             c->MoveNext())
            colonnes << c->Fields(QStringLiteral("name")).Vers_Texte();
        auto rs = Gestion_BDD::Base().OpenRecordset(
            QStringLiteral("SELECT * FROM Enchere WHERE Numero_Objet = '%1'").arg(numero));
        if (rs->Eof()) return {};
        QStringList valeurs;
        for (const QString& colonne : colonnes)
            valeurs << colonne + QLatin1Char('=') + rs->Fields(colonne).Vers_Texte();
        return valeurs;
    }

    Nginx_Test::Serveur nginx;
    Base_Temporaire base;
    QString tete;  // the head of the last item page handed to the analysis
    std::function<void(qint16)> analyse_reelle;
};

}  // namespace

// Every fixture item page, on its own site, stored from nginx (as a file with its length,
// the connection kept open, then in chunks) gives the row the plain fake site gives.
TEST_F(RealServer, ItemPagesAreStoredAsFromThePlainFakeSite) {
    const struct {
        const char* numero;
        const char* hote;
    } cas[] = {
        {"110000000101", "www.ebay.fr"},    {"110000000102", "www.ebay.fr"},    {"110000000103", "befr.ebay.be"},
        {"110000000104", "cafr.ebay.ca"},   {"220000000201", "www.ebay.de"},    {"220000000202", "www.ebay.at"},
        {"220000000203", "www.ebay.ch"},    {"330000000301", "www.ebay.co.uk"}, {"330000000302", "www.ebay.com"},
        {"440000000401", "www.ebay.nl"},    {"440000000402", "benl.ebay.be"},   {"550000000501", "www.ebay.es"},
        {"550000000502", "www.ebay.es"},    {"660000000601", "www.ebay.it"},    {"660000000602", "www.ebay.it"},
        {"330000000303", "www.ebay.co.uk"},
    };
    const QDir fixtures(QStringLiteral(PIVEX_FIXTURES_DIR "/items"));
    site.Dossier_Annonces = fixtures.path();
    for (const auto& c : cas) {
        const QString numero = QString::fromLatin1(c.numero);
        const QString hote = QString::fromLatin1(c.hote);
        SCOPED_TRACE(c.numero);
        const QStringList noms =
            fixtures.entryList({QStringLiteral("*") + numero + QStringLiteral(".html")}, QDir::Files);
        ASSERT_EQ(noms.size(), 1);
        QFile page(fixtures.filePath(noms[0]));
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        ASSERT_TRUE(nginx.Ecrire(QStringLiteral("items/") + numero + QStringLiteral(".html"), page.readAll()));

        Hotes::Definir_Correspondances(site.Correspondances());
        Ajouter(hote, numero);
        const QStringList simple = Ligne(numero);
        ASSERT_FALSE(simple.isEmpty()) << Progression::Label_Progression.toStdString();
        ASSERT_TRUE(Gestion_BDD::Supprimer_Enchere_BDD(numero));

        for (const Port& p : Ports) {
            Progression::Unload();
            Progression::Label_Progression.clear();
            tete.clear();
            Vers((nginx.*p.port)());
            Ajouter(hote, numero);
            EXPECT_EQ(Etat_Requete_Courante, Etats_Telechargement::Termine) << p.nom;
            EXPECT_TRUE(tete.startsWith(QLatin1String("HTTP/1.1 200 OK\r\n"))) << p.nom << ": " << tete.toStdString();
            EXPECT_TRUE(tete.contains(QLatin1String(p.entete))) << p.nom << ": " << tete.toStdString();
            EXPECT_TRUE(tete.contains(QLatin1String("\r\nConnection: keep-alive\r\n"))) << p.nom;
            EXPECT_EQ(Ligne(numero), simple) << p.nom << ": " << Progression::Label_Progression.toStdString()
                                             << nginx.Journal_Erreurs().right(500).toStdString();
            Gestion_BDD::Supprimer_Enchere_BDD(numero);
        }
    }
}

// The official-time page, an update answer without "</html>" and a root page without it,
// both ways, each from a server that keeps the connection open: each is handled as soon
// as it is whole (the bound without progress is never reached).
TEST_F(RealServer, OfficialTimeUpdateCheckAndProbesAreHandledAtOnce) {
    ASSERT_TRUE(nginx.Ecrire(QStringLiteral("heure.html"), Faux_Ebay::Page_Heure("12 dec 2026 14:00:00 CET")));
    ASSERT_TRUE(nginx.Ecrire(QStringLiteral("maj.html"), "<html><body>MAJ820311 Nouvelle version : "
                                                         "VAR1http://maj.pivex.example/Pivex_1_12.zipVAR1</body>\n"));
    ASSERT_TRUE(nginx.Ecrire(QStringLiteral("index.html"), "<html><body>Bienvenue</body>\n"));
    Etat_Application::Definir_Horloge_Latence([] { return qint64(0); });
    for (const Port& p : Ports) {
        SCOPED_TRACE(p.nom);
        Vers((nginx.*p.port)());

        Heure_Ebay_Courante = Dates::De(2000, 1, 1);
        EXPECT_TRUE(Etat_Application::Recuperer_Heure_Ebay()) << nginx.Journal_Erreurs().right(500).toStdString();
        EXPECT_EQ(Heure_Ebay_Courante, Dates::De(2026, 12, 12, 14, 0, 0));

        MAJ_Disponible = false;
        Adresse_MAJ.clear();
        Etat_Application::Verifier_MAJ_Application();
        EXPECT_EQ(Etat_Requete_Courante, Etats_Telechargement::Termine);
        EXPECT_TRUE(MAJ_Disponible);
        EXPECT_EQ(Adresse_MAJ, QStringLiteral("http://maj.pivex.example/Pivex_1_12.zip"));

        for (const QString& hote : Hotes::Hotes_Test_Connexion)
            EXPECT_TRUE(Etat_Application::Verifier_Connexion_Internet(
                hote, QStringLiteral("http://") + hote + QLatin1Char('/')))
                << hote.toStdString();
        EXPECT_TRUE(Etat_Application::Tester_Connexion_Internet());
    }
}

// The downloads read nginx's heads as the pages do, with the length and in chunks: the
// picture and the update file arrive whole; an empty file brings nothing and the user's
// files stay as they were.
TEST_F(RealServer, DownloadsAreWholeFilesOrFailures) {
    const QByteArray fichier_maj = "PK\x03\x04" + QByteArray(20000, 'z');
    ASSERT_TRUE(nginx.Ecrire(QStringLiteral("Pivex.zip"), fichier_maj));
    ASSERT_TRUE(nginx.Ecrire(QStringLiteral("images/a.jpg"), Faux_Ebay::Image()));
    ASSERT_TRUE(nginx.Ecrire(QStringLiteral("Vide.zip"), QByteArray()));
    ASSERT_TRUE(nginx.Ecrire(QStringLiteral("images/vide.jpg"), QByteArray()));
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    auto Sur_Ancien = [](const QString& fichier, const QByteArray& ancien) {
        QFile f(fichier);
        EXPECT_TRUE(QDir().mkpath(QFileInfo(fichier).path()));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(ancien) == ancien.size());
    };
    auto Lire = [](const QString& fichier) {
        QFile f(fichier);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
    };
    const QString image = QDir(base.Dossier()).filePath(QStringLiteral("Pictures/42.jpg"));
    // How nginx sends the file to a client that asks for it as it is.
    auto Tete = [](quint16 port) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, port);
        if (!s.waitForConnected(5000)) return QByteArray();
        s.write("GET /Pivex.zip HTTP/1.1\r\nHost: maj.pivex.example\r\nAccept-Encoding: identity\r\n\r\n");
        QByteArray recu;
        while (!recu.contains("\r\n\r\n") && s.waitForReadyRead(5000)) recu += s.readAll();
        return recu.left(recu.indexOf("\r\n\r\n") + 2);
    };
    for (const Port& p : Ports) {
        SCOPED_TRACE(p.nom);
        EXPECT_TRUE(Tete((nginx.*p.port)()).contains(p.entete)) << Tete((nginx.*p.port)()).toStdString();
        Vers((nginx.*p.port)());
        for (const bool vide : {false, true}) {
            SCOPED_TRACE(vide ? "empty" : "whole");
            const QString nom = vide ? QStringLiteral("Vide.zip") : QStringLiteral("Pivex.zip");
            const QString fichier = QDir(dossier.path()).filePath(nom);
            Sur_Ancien(fichier, "ancien");
            Adresse_MAJ = QStringLiteral("http://maj.pivex.example/") + nom;
            EXPECT_EQ(Etat_Application::Telecharger_MAJ(dossier.path()), !vide);
            EXPECT_EQ(Lire(fichier), vide ? QByteArray("ancien") : fichier_maj);

            Sur_Ancien(image, "ancienne");
            EXPECT_EQ(Gestion_Application::Telecharger_Image_Enchere(
                          vide ? QStringLiteral("http://i.ebayimg.com/images/vide.jpg")
                               : QStringLiteral("http://i.ebayimg.com/images/a.jpg"),
                          QStringLiteral("42")),
                      !vide);
            EXPECT_EQ(Lire(image), vide ? QByteArray("ancienne") : Faux_Ebay::Image());
        }
    }
}
