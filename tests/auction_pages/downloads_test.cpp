#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "auction_pages/downloads.h"
#include "auction_pages/wait_loop.h"
#include "support/http_test_base.h"
#include "support/reply_heads.h"

namespace {
class Images : public Test_Reseau {
protected:
    void SetUp() override {
        Test_Reseau::SetUp();
        ASSERT_TRUE(programme.isValid());
        Definir_Dossier_Application(programme.path());
    }
    QString Image(const QString& numero) const {
        return QDir(programme.path()).filePath(QStringLiteral("Pictures/") + numero + QStringLiteral(".jpg"));
    }
    QByteArray Lire(const QString& chemin) const {
        QFile f(chemin);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
    }
    // Item 42's earlier picture, "ancienne", which a failed download must keep.
    bool Ecrire_Ancienne_Image() const {
        QDir().mkpath(QDir(programme.path()).filePath(QStringLiteral("Pictures")));
        QFile ancien(Image(QStringLiteral("42")));
        return ancien.open(QIODevice::WriteOnly) && ancien.write("ancienne") == 8;
    }
    QStringList Contenu_Pictures() const {
        return QDir(QDir(programme.path()).filePath(QStringLiteral("Pictures")))
            .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    QTemporaryDir programme;
};
}  // namespace

TEST_F(Images, FirstPictureCreatesTheFolderAndLaterOnesReplaceTheFile) {
    ASSERT_FALSE(QFileInfo::exists(QDir(programme.path()).filePath(QStringLiteral("Pictures"))));
    EXPECT_TRUE(Gestion_Application::Telecharger_Image_Enchere(QStringLiteral("http://i.ebayimg.com/00/s/photo.png"),
                                                               QStringLiteral("123456789")));
    EXPECT_EQ(Lire(Image(QStringLiteral("123456789"))), Faux_Ebay::Image());  // a BMP kept under ".jpg"

    // In chunks of 1 to 100 bytes, the connection kept open.
    Faux_Ebay::Reponse autre = Faux_Ebay::Reponse::Page("autre image " + QByteArray(250, 'i'));
    autre.Fragmente = true;
    autre.Tailles_Fragments = {1, 100, 2, 64, 3, 99};
    autre.Apres_Envoi = Faux_Ebay::Reponse::Garder;
    autre.Coupures = {60, 61, 62, 130, 200};
    autre.Pause_Ms = 3;
    site.Definir(QStringLiteral("/deux.jpg"), autre);
    EXPECT_TRUE(Gestion_Application::Telecharger_Image_Enchere(QStringLiteral("http://i.ebayimg.com/deux.jpg"),
                                                               QStringLiteral("123456789")));
    EXPECT_EQ(Lire(Image(QStringLiteral("123456789"))), "autre image " + QByteArray(250, 'i'));
    EXPECT_EQ(Contenu_Pictures(), QStringList{QStringLiteral("123456789.jpg")});
}

TEST_F(Images, FailedDownloadsKeepTheEarlierPicture) {
    Winsock::Definir_Delai_Sans_Progres(300);
    Winsock::Definir_Taille_Maximale(10000);
    Faux_Ebay::Reponse courte = Faux_Ebay::Reponse::Page(QByteArray(500, 'x'));
    courte.Couper_Apres = 300;  // closes before the announced length
    Faux_Ebay::Reponse grosse = Faux_Ebay::Reponse::Page(QByteArray(20000, 'x'));
    Faux_Ebay::Reponse erreur = Faux_Ebay::Reponse::Page("<html>erreur</html>", 500);
    site.Definir(QStringLiteral("/courte.jpg"), courte);
    site.Definir(QStringLiteral("/grosse.jpg"), grosse);
    site.Definir(QStringLiteral("/erreur.jpg"), erreur);
    Faux_Ebay::Reponse gardee = Faux_Ebay::Reponse::Page(QByteArray(500, 'x'));
    gardee.Coupures = {100};
    gardee.Pause_Ms = 5000;  // the rest never comes in time
    site.Definir(QStringLiteral("/gardee.jpg"), gardee);

    for (const char* chemin : {"/courte.jpg", "/grosse.jpg", "/erreur.jpg", "/absente", "/gardee.jpg"}) {
        ASSERT_TRUE(Ecrire_Ancienne_Image());
        EXPECT_FALSE(Gestion_Application::Telecharger_Image_Enchere(
            QStringLiteral("http://i.ebayimg.com") + QLatin1String(chemin), QStringLiteral("42")))
            << chemin;
        EXPECT_EQ(Contenu_Pictures(), QStringList{QStringLiteral("42.jpg")}) << chemin;
        EXPECT_EQ(Lire(Image(QStringLiteral("42"))), QByteArray("ancienne")) << chemin;
    }
    // Without an earlier picture, a failed download leaves no file at all.
    QFile::remove(Image(QStringLiteral("42")));
    EXPECT_FALSE(Gestion_Application::Telecharger_Image_Enchere(QStringLiteral("http://i.ebayimg.com/erreur.jpg"),
                                                                QStringLiteral("42")));
    EXPECT_TRUE(Contenu_Pictures().isEmpty());
}

// A picture file that is a link is replaced by the picture; what it pointed to stays.
TEST_F(Images, ALinkIsReplacedNotFollowed) {
    QTemporaryDir ailleurs;
    const QString cible = QDir(ailleurs.path()).filePath(QStringLiteral("fichier_a_garder"));
    QFile f(cible);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("garde");
    f.close();
    QDir().mkpath(QDir(programme.path()).filePath(QStringLiteral("Pictures")));
    ASSERT_TRUE(QFile::link(cible, Image(QStringLiteral("42"))));
    EXPECT_TRUE(Gestion_Application::Telecharger_Image_Enchere(QStringLiteral("http://i.ebayimg.com/a.jpg"),
                                                               QStringLiteral("42")));
    EXPECT_FALSE(QFileInfo(Image(QStringLiteral("42"))).isSymLink());
    EXPECT_EQ(Lire(Image(QStringLiteral("42"))), Faux_Ebay::Image());
    EXPECT_EQ(Lire(cible), QByteArray("garde"));
}

// The address is sent as it stands: its escapes are not escaped again. Only what a
// request line cannot carry (beyond ASCII) goes out escaped; an address that is not plain
// is not asked for at all.
TEST_F(Images, AddressesAreSentAsTheyStand) {
    struct Cas {
        QString adresse;
        QByteArray chemin;  // empty: refused, nothing asked
    };
    const Cas cas[] = {
        {QStringLiteral("http://i.ebayimg.com/00/s/MTIw%2eNzY%3D/$_1.JPG?set_id=8800005007"),
         "/00/s/MTIw%2eNzY%3D/$_1.JPG?set_id=8800005007"},
        {QStringLiteral("http://i.ebayimg.com/a%20b%25.jpg"), "/a%20b%25.jpg"},
        {QStringLiteral("http://i.ebayimg.com/lampe_\u00e9t\u00e9.jpg"), "/lampe_%C3%A9t%C3%A9.jpg"},
        {QStringLiteral("http://i.ebayimg.com/a.jpg#ancre"), "/a.jpg"},
        {QStringLiteral("http://i.ebayimg.com\u200b/a.jpg"), ""},
        {QStringLiteral("http://i.ebayimg.com/a\U000E0020.jpg"), ""},
        {QStringLiteral("http://i.ebayimg.com/a.jpg\r\nX-Autre: 1"), ""},
        {QStringLiteral("http://i.ebayimg.com/a b.jpg"), ""},
    };
    site.Definir(QStringLiteral("*"), Faux_Ebay::Reponse::Page(Faux_Ebay::Image()));
    for (const Cas& c : cas) {
        site.Chemins.clear();
        EXPECT_EQ(Gestion_Application::Telecharger_Image_Enchere(c.adresse, QStringLiteral("7")), !c.chemin.isEmpty())
            << c.adresse.toStdString();
        EXPECT_EQ(site.Chemins, c.chemin.isEmpty() ? QList<QByteArray>{} : QList<QByteArray>{c.chemin})
            << c.adresse.toStdString();
    }
}

TEST_F(Images, ADownloadEndsByItsDeadlineRedirectionsIncluded) {
    // Neither ever goes 1.5 s without a byte; each would be whole after some seconds.
    Winsock::Definir_Delai_Sans_Progres(1500);
    Winsock::Definir_Delai_Echange(1000);
    Faux_Ebay::Reponse goutte = Faux_Ebay::Reponse::Page(QByteArray(300, 'x'));
    goutte.Goutte_Ms = 20;
    site.Definir(QStringLiteral("/goutte.jpg"), goutte);
    for (int i = 1; i <= 5; ++i) {
        Faux_Ebay::Reponse etape = Faux_Ebay::Reponse::Page("", 302);
        etape.Brut =
            "HTTP/1.1 302 Found\r\nLocation: /etape" + QByteArray::number(i + 1) + ".jpg\r\nContent-Length: 0\r\n\r\n";
        etape.Delai_Ms = 400;
        site.Definir(QStringLiteral("/etape%1.jpg").arg(i), etape);
    }
    QDir().mkpath(QDir(programme.path()).filePath(QStringLiteral("Pictures")));
    for (const char* chemin : {"/goutte.jpg", "/etape1.jpg"}) {
        site.Chemins.clear();
        const QString fichier = Image(QStringLiteral("42"));
        const Telechargement::Resultat r = Telechargement::Telecharger_Fichier(
            QStringLiteral("http://i.ebayimg.com") + QLatin1String(chemin), fichier);
        EXPECT_FALSE(r.Reussi) << chemin;
        EXPECT_EQ(r.Erreur, QStringLiteral("délai dépassé")) << chemin;
        EXPECT_FALSE(QFileInfo::exists(fichier)) << chemin;
        EXPECT_FALSE(site.Chemins.contains("/etape6.jpg")) << chemin;
    }
}

// The lowest rate is kept over the whole download: redirections that each come in time
// but bring almost nothing do not start it again.
TEST_F(Images, TheLowestRateHoldsAcrossRedirections) {
    Telechargement::Definir_Debit_Minimal(400, 500);  // 200 bytes in each half second
    for (int i = 1; i <= 5; ++i) {
        Faux_Ebay::Reponse etape;
        etape.Brut = "HTTP/1.1 302 Found\r\nLocation: /etape" + QByteArray::number(i + 1) +
                     ".jpg\r\nContent-Length: 0\r\n\r\n";  // some 70 bytes...
        etape.Delai_Ms = 400;                              // ...each after 0.4 s
        site.Definir(QStringLiteral("/etape%1.jpg").arg(i), etape);
    }
    QDir().mkpath(QDir(programme.path()).filePath(QStringLiteral("Pictures")));
    const Telechargement::Resultat r = Telechargement::Telecharger_Fichier(
        QStringLiteral("http://i.ebayimg.com/etape1.jpg"), Image(QStringLiteral("42")));
    EXPECT_FALSE(r.Reussi);
    EXPECT_EQ(r.Erreur, QStringLiteral("débit trop faible"));
    EXPECT_FALSE(site.Chemins.contains("/etape6.jpg"));
    EXPECT_TRUE(Contenu_Pictures().isEmpty());
}

TEST_F(Images, RefusedNumbersAndAddressesTouchNothing) {
    for (const char* numero : {"", "12a", "../12", "12.jpg"}) {
        EXPECT_FALSE(Gestion_Application::Telecharger_Image_Enchere(QStringLiteral("http://i.ebayimg.com/a.jpg"),
                                                                    QString::fromLatin1(numero)));
    }
    EXPECT_FALSE(QFileInfo::exists(QDir(programme.path()).filePath(QStringLiteral("Pictures"))));
    EXPECT_FALSE(Gestion_Application::Telecharger_Image_Enchere(QStringLiteral("https://i.ebayimg.com/a.jpg"),
                                                                QStringLiteral("7")));
    EXPECT_TRUE(Contenu_Pictures().isEmpty());
}

// A download asked for once the program quits ends at once: nothing is asked of the site,
// the earlier picture stays.
TEST_F(Images, ADownloadAskedWhileQuittingEndsAtOnce) {
    ASSERT_TRUE(Ecrire_Ancienne_Image());
    Application_En_Fermeture = true;
    const Telechargement::Resultat r = Telechargement::Telecharger_Fichier(
        QStringLiteral("http://i.ebayimg.com/image.jpg"), Image(QStringLiteral("42")));
    EXPECT_FALSE(r.Reussi);
    EXPECT_EQ(r.Erreur, QStringLiteral("fermeture du programme"));
    EXPECT_TRUE(site.Chemins.isEmpty());
    EXPECT_EQ(Lire(Image(QStringLiteral("42"))), QByteArray("ancienne"));
}

TEST(RedirectedDownload, FollowsARedirectionOnTheSameMap) {
    Faux_Ebay::Serveur site;
    ASSERT_TRUE(site.Demarrer());
    Hotes::Definir_Correspondances(site.Correspondances());
    Faux_Ebay::Reponse redirection = Faux_Ebay::Reponse::Page("", 302);
    redirection.Brut = "HTTP/1.1 302 Found\r\nLocation: /vraie.jpg\r\nContent-Length: 0\r\n\r\n";
    site.Definir(QStringLiteral("/ancienne.jpg"), redirection);
    QTemporaryDir dossier;
    const QString fichier = QDir(dossier.path()).filePath(QStringLiteral("x.jpg"));
    const Telechargement::Resultat r =
        Telechargement::Telecharger_Fichier(QStringLiteral("http://i.ebayimg.com/ancienne.jpg"), fichier);
    Hotes::Oublier_Correspondances();
    EXPECT_TRUE(r.Reussi) << r.Erreur.toStdString();
    EXPECT_EQ(site.Chemins, (QList<QByteArray>{"/ancienne.jpg", "/vraie.jpg"}));
    EXPECT_TRUE(site.Requetes.value(1).contains("\r\nHost: i.ebayimg.com\r\n"));
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), Faux_Ebay::Image());
}

// A body ends when its stated length has come (also from a server that keeps the
// connection open), or at an orderly close when no length was stated; a body cut short
// by a close or a reset is a failure, and the earlier picture stays.
TEST_F(Images, ABodyIsWholeOnlyByItsLengthOrAnOrderlyClose) {
    const QByteArray image = QByteArray(16392, 'j');
    struct Cas {
        const char* nom;
        bool longueur;
        bool fragmente;
        qsizetype couper_apres;  // -1: the whole reply
        Faux_Ebay::Reponse::Fin fin;
        bool reussi;
    };
    using F = Faux_Ebay::Reponse;
    const Cas cas[] = {
        {"SansLongueurFermee", false, false, -1, F::Fermer, true},
        {"SansLongueurReinitialiseeEnCours", false, false, 5000, F::Reinitialiser, false},
        {"SansLongueurReinitialiseeALaFin", false, false, -1, F::Reinitialiser, false},
        {"LongueurGardeeOuverte", true, false, -1, F::Garder, true},
        {"LongueurEntierepuisReinitialisee", true, false, -1, F::Reinitialiser, true},
        {"LongueurReinitialiseeEnCours", true, false, 5000, F::Reinitialiser, false},
        {"FragmentsGardesOuverts", false, true, -1, F::Garder, true},
        {"FragmentsFermesEnCours", false, true, 5000, F::Fermer, false},
        {"FragmentsReinitialisesEnCours", false, true, 5000, F::Reinitialiser, false},
    };
    QDir().mkpath(QDir(programme.path()).filePath(QStringLiteral("Pictures")));
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Faux_Ebay::Reponse r = Faux_Ebay::Reponse::Page(image);
        r.Longueur = c.longueur;
        r.Fragmente = c.fragmente;
        r.Couper_Apres = c.couper_apres;
        r.Apres_Envoi = c.fin;
        r.Coupures = {1000, 3000};  // the reset comes after data the client has read
        r.Pause_Ms = 20;
        site.Definir(QStringLiteral("/image.jpg"), r);
        ASSERT_TRUE(Ecrire_Ancienne_Image());
        const Telechargement::Resultat resultat = Telechargement::Telecharger_Fichier(
            QStringLiteral("http://i.ebayimg.com/image.jpg"), Image(QStringLiteral("42")));
        EXPECT_EQ(resultat.Reussi, c.reussi) << resultat.Erreur.toStdString();
        EXPECT_EQ(Lire(Image(QStringLiteral("42"))), c.reussi ? image : QByteArray("ancienne"));
        EXPECT_EQ(Contenu_Pictures(), QStringList{QStringLiteral("42.jpg")});
    }
}

// The Host header carries the host's ASCII form, and the host map resolves that form; a
// host that has no such form, or holds a backslash, is not asked for at all.
TEST_F(Images, HostsGoOutInTheirAsciiForm) {
    struct Cas {
        QString adresse;
        QByteArray hote;  // empty: refused, nothing asked
    };
    const Cas cas[] = {
        {QStringLiteral("http://I.EbayImg.com/a.jpg"), "i.ebayimg.com"},
        {QStringLiteral("http://b\u00fccher.example/a.jpg"), "xn--bcher-kva.example"},
        {QStringLiteral("http://B\u00dcCHER.example:8080/a.jpg"), "xn--bcher-kva.example:8080"},
        {QStringLiteral("http://\u043f\u0440\u0438\u043c\u0435\u0440.example/a.jpg"), "xn--e1afmkfd.example"},
        {QStringLiteral("http://i.ebayimg.com\\evil.example/a.jpg"), ""},
        {QStringLiteral("http://i.ebayimg.com\\/a.jpg"), ""},
        {QStringLiteral("http://i.ebay\u00ff\\img.com/a.jpg"), ""},
        {QStringLiteral("http://i..ebayimg.com/a.jpg"), ""},
        {QStringLiteral("http://i.ebayimg.com@evil.example/a.jpg"), ""},
        {QStringLiteral("http://i\"ebayimg.com/a.jpg"), ""},
    };
    site.Definir(QStringLiteral("*"), Faux_Ebay::Reponse::Page(Faux_Ebay::Image()));
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.adresse.toStdString());
        site.Requetes.clear();
        EXPECT_EQ(Gestion_Application::Telecharger_Image_Enchere(c.adresse, QStringLiteral("7")), !c.hote.isEmpty());
        if (c.hote.isEmpty()) {
            EXPECT_TRUE(site.Requetes.isEmpty());
        } else {
            ASSERT_EQ(site.Requetes.size(), 1);
            EXPECT_TRUE(site.Requetes[0].contains("\r\nHost: " + c.hote + "\r\n")) << site.Requetes[0].toStdString();
        }
    }

    // Also where a redirection names the host in its UTF-8 bytes.
    Faux_Ebay::Reponse redirection;
    redirection.Brut = "HTTP/1.1 302 Found\r\nLocation: http://bücher.example/a.jpg\r\nContent-Length: 0\r\n\r\n";
    site.Definir(QStringLiteral("/ancienne.jpg"), redirection);
    site.Requetes.clear();
    EXPECT_TRUE(Gestion_Application::Telecharger_Image_Enchere(QStringLiteral("http://i.ebayimg.com/ancienne.jpg"),
                                                               QStringLiteral("7")));
    ASSERT_EQ(site.Requetes.size(), 2);
    EXPECT_TRUE(site.Requetes[1].contains("\r\nHost: xn--bcher-kva.example\r\n")) << site.Requetes[1].toStdString();

    // Only the ASCII form of a name listed in the map sends it to the server.
    Hotes::Definir_Correspondances(QStringLiteral("xn--bcher-kva.example=127.0.0.1:%1,*=127.0.0.1:1").arg(site.Port()));
    EXPECT_TRUE(Gestion_Application::Telecharger_Image_Enchere(QStringLiteral("http://b\u00fccher.example/a.jpg"),
                                                               QStringLiteral("7")));
}

// A download is a whole file or a failure. The file is asked for as it is; a reply with no
// body, in a coding the program cannot undo, or whose head cannot be read (read as the
// page client reads it) leaves the earlier picture as it was and says why.
TEST_F(Images, AnEmptyCodedOrUnreadableReplyKeepsTheEarlierPicture) {
    struct Cas {
        const char* nom;
        QByteArray reponse;  // what follows the status line
        const char* erreur;  // nullptr: the body "image" is written
    };
    const QByteArray longueur_5 = "Content-Length: 5\r\n";
    const Cas cas[] = {
        {"204 No Content", "\r\n", "réponse vide"},
        {"length 0", "Content-Length: 0\r\n\r\n", "réponse vide"},
        {"no chunk", "Transfer-Encoding: chunked\r\n\r\n0\r\n\r\n", "réponse vide"},
        {"nothing before the close", "Connection: close\r\n\r\n", "réponse vide"},
        {"compressed content", "Content-Encoding: gzip\r\n" + longueur_5 + "\r\nimage", "codage non pris en charge"},
        {"compressed transfer over a length", "Transfer-Encoding: gzip\r\n" + longueur_5 + "\r\nimage",
         "codage non pris en charge"},
        {"compressed then chunked", "Transfer-Encoding: gzip, chunked\r\n\r\n5\r\nimage\r\n0\r\n\r\n",
         "codage non pris en charge"},
        {"identity", "Content-Encoding: identity\r\n" + longueur_5 + "\r\nimage", nullptr},
        {"two different lengths", longueur_5 + "Content-Length: 6\r\n\r\nimage!", "réponse illisible"},
        {"a signed length", "Content-Length: +5\r\n\r\nimage", "réponse illisible"},
        {"a length with a NUL", "Content-Length: " + QByteArray("5\0", 2) + "\r\n\r\nimage", "réponse illisible"},
        {"one length twice", longueur_5 + longueur_5 + "\r\nimage", nullptr},
        {"one length repeated in a line", "Content-Length: 5, 5\r\n\r\nimage", nullptr},
        {"a head that never ends", QByteArray(100000, 'x'), "réponse illisible"},
        // Only spaces and tabs are blanks; a field name is a token right before its colon.
        {"a form feed before the colon", "Content-Length\f: 5\r\n\r\nimage and more", "réponse illisible"},
        {"a vertical tab before the length", "Content-Length: \v5\r\n\r\nimage and more", "réponse illisible"},
        {"a blank before the colon", "Content-Length : 5\r\n\r\nimage and more", "réponse illisible"},
        {"a name that is no token", "Content Length: 5\r\n\r\nimage", "réponse illisible"},
        {"a form feed after a chunk size", "Transfer-Encoding: chunked\r\n\r\n5\f\r\nimage\r\n0\r\n\r\n",
         "réponse illisible"},
        {"tabs around the length", "Content-Length:\t5\t\r\n\r\nimage", nullptr},
    };
    QDir().mkpath(QDir(programme.path()).filePath(QStringLiteral("Pictures")));
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Faux_Ebay::Reponse r;
        r.Brut =
            (QByteArray(c.nom) == "204 No Content" ? "HTTP/1.1 204 No Content\r\n" : "HTTP/1.1 200 OK\r\n") + c.reponse;
        r.Apres_Envoi =
            QByteArray(c.nom) == "nothing before the close" ? Faux_Ebay::Reponse::Fermer : Faux_Ebay::Reponse::Garder;
        site.Definir(QStringLiteral("/image.jpg"), r);
        site.Requetes.clear();
        ASSERT_TRUE(Ecrire_Ancienne_Image());
        const Telechargement::Resultat resultat = Telechargement::Telecharger_Fichier(
            QStringLiteral("http://i.ebayimg.com/image.jpg"), Image(QStringLiteral("42")));
        EXPECT_EQ(resultat.Reussi, c.erreur == nullptr);
        EXPECT_EQ(resultat.Erreur, c.erreur ? QString::fromUtf8(c.erreur) : QString());
        EXPECT_EQ(Lire(Image(QStringLiteral("42"))), c.erreur ? QByteArray("ancienne") : QByteArray("image"));
        EXPECT_EQ(Contenu_Pictures(), QStringList{QStringLiteral("42.jpg")});
        ASSERT_EQ(site.Requetes.size(), 1);
        EXPECT_TRUE(site.Requetes[0].contains("\r\nAccept-Encoding: identity\r\n")) << site.Requetes[0].toStdString();
    }
}

// "//host/path" in a redirection names a host, with its port when it has one: the Host
// header and the host map see that host, the path is the path.
TEST_F(Images, ANetworkPathRedirectionNamesItsHost) {
    const struct {
        QByteArray lieu;
        QByteArray hote;
    } cas[] = {
        {"//autre.example/b.jpg", "autre.example"},
        {"//Autre.Example:8080/b.jpg", "autre.example:8080"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.lieu.toStdString());
        Faux_Ebay::Reponse redirection;
        redirection.Brut = "HTTP/1.1 302 Found\r\nLocation: " + c.lieu + "\r\nContent-Length: 0\r\n\r\n";
        site.Definir(QStringLiteral("/a.jpg"), redirection);
        site.Requetes.clear();
        site.Chemins.clear();
        EXPECT_TRUE(Gestion_Application::Telecharger_Image_Enchere(QStringLiteral("http://i.ebayimg.com/a.jpg"),
                                                                   QStringLiteral("7")));
        EXPECT_EQ(site.Chemins, (QList<QByteArray>{"/a.jpg", "/b.jpg"}));
        ASSERT_EQ(site.Requetes.size(), 2);
        EXPECT_TRUE(site.Requetes[1].contains("\r\nHost: " + c.hote + "\r\n")) << site.Requetes[1].toStdString();
    }
}

// The heads that every reader takes alike, through a download: a readable head's file is
// written whole, a long one behind bare LF line ends too; an unreadable head keeps the
// earlier picture.
TEST_F(Images, ADownloadReadsEveryHeadByTheOneRule) {
    QDir().mkpath(QDir(programme.path()).filePath(QStringLiteral("Pictures")));
    struct Cas {
        std::string nom;
        Faux_Ebay::Reponse reponse;
        QByteArray fichier;  // empty: refused
    };
    QList<Cas> cas;
    for (const Tetes_Reponse::Cas& c : Tetes_Reponse::Tous()) {
        Faux_Ebay::Reponse r;
        r.Brut = c.entete + Tetes_Reponse::Corps;
        cas.append({c.nom, r, c.lisible ? Tetes_Reponse::Corps : QByteArray()});
    }
    QByteArray grande;
    for (int i = 0; grande.size() < 100 * 1024; ++i)
        grande += "ligne " + QByteArray::number(i) + (i % 7 ? "\n" : "\r\n\r\n");
    for (const bool longueur : {true, false}) {
        Faux_Ebay::Reponse r = Faux_Ebay::Reponse::Page(grande);
        r.Fin_Ligne = "\n";
        r.Longueur = longueur;
        cas.append({longueur ? "bare LF, 100 KiB of stated length" : "bare LF, 100 KiB to the close", r, grande});
    }
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        site.Definir(QStringLiteral("/image.jpg"), c.reponse);
        ASSERT_TRUE(Ecrire_Ancienne_Image());
        const Telechargement::Resultat r = Telechargement::Telecharger_Fichier(
            QStringLiteral("http://i.ebayimg.com/image.jpg"), Image(QStringLiteral("42")));
        EXPECT_EQ(r.Reussi, !c.fichier.isEmpty()) << r.Erreur.toStdString();
        if (c.fichier.isEmpty()) {
            EXPECT_EQ(r.Erreur, QStringLiteral("réponse illisible"));
        }
        EXPECT_EQ(Lire(Image(QStringLiteral("42"))), c.fichier.isEmpty() ? QByteArray("ancienne") : c.fichier);
        EXPECT_EQ(Contenu_Pictures(), QStringList{QStringLiteral("42.jpg")});
    }
}

// A redirection whose head cannot be read is refused whole: its Location is not asked for,
// the download fails and the earlier picture stays. One of bare LF line ends is followed.
TEST_F(Images, ARedirectionWhoseHeadCannotBeReadIsNotFollowed) {
    const struct {
        const char* nom;
        QByteArray entete;
        bool suivie;
    } cas[] = {
        {"two different lengths",
         "HTTP/1.1 302 Found\r\nLocation: /vraie.jpg\r\nContent-Length: 0\r\nContent-Length: 1\r\n\r\n", false},
        {"a blank before a colon", "HTTP/1.1 302 Found\r\nLocation: /vraie.jpg\r\nContent-Length : 0\r\n\r\n", false},
        {"a bare CR", "HTTP/1.1 302 Found\r\nLocation: /vraie.jpg\rContent-Length: 0\r\n\r\n", false},
        {"bare LF line ends", "HTTP/1.1 302 Found\nLocation: /vraie.jpg\nContent-Length: 0\n\n", true},
    };
    QDir().mkpath(QDir(programme.path()).filePath(QStringLiteral("Pictures")));
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Faux_Ebay::Reponse redirection;
        redirection.Brut = c.entete;
        site.Definir(QStringLiteral("/a.jpg"), redirection);
        site.Chemins.clear();
        ASSERT_TRUE(Ecrire_Ancienne_Image());
        const Telechargement::Resultat r = Telechargement::Telecharger_Fichier(
            QStringLiteral("http://i.ebayimg.com/a.jpg"), Image(QStringLiteral("42")));
        EXPECT_EQ(r.Reussi, c.suivie) << r.Erreur.toStdString();
        const QList<QByteArray> demandes =
            c.suivie ? QList<QByteArray>{"/a.jpg", "/vraie.jpg"} : QList<QByteArray>{"/a.jpg"};
        EXPECT_EQ(site.Chemins, demandes);
        EXPECT_EQ(Lire(Image(QStringLiteral("42"))), c.suivie ? Faux_Ebay::Image() : QByteArray("ancienne"));
        if (!c.suivie) {
            EXPECT_EQ(r.Erreur, QStringLiteral("réponse illisible"));
        }
    }
}

// ---- the user's input while a file downloads ----

namespace {

// A window with a box to type into and a button, and what reached them, in its order.
class Fenetre_Saisie : public QWidget {
public:
    Fenetre_Saisie() {
        boite = new QLineEdit(this);
        boite->setGeometry(0, 0, 200, 24);
        bouton = new QPushButton(QStringLiteral("OK"), this);
        bouton->setGeometry(0, 30, 80, 24);
        resize(220, 60);
        connect(boite, &QLineEdit::textEdited, this, [this](const QString& texte) { recu << texte; });
        connect(bouton, &QPushButton::clicked, this, [this] { recu << QStringLiteral("clic"); });
    }
    // Shown with the keyboard in its box.
    bool Montrer() {
        show();
        activateWindow();
        boite->setFocus();
        return QTest::qWaitForWindowExposed(this);
    }
    QLineEdit* boite;
    QPushButton* bouton;
    QStringList recu;
};

class UserInputDuringADownload : public Test_Reseau {
protected:
    void SetUp() override {
        Test_Reseau::SetUp();
        ASSERT_TRUE(dossier.isValid());
        // Sent 300 ms after it is asked for.
        Faux_Ebay::Reponse lente = Faux_Ebay::Reponse::Page(QByteArray(20, 'x'));
        lente.Delai_Ms = 300;
        site.Definir(QStringLiteral("/lente.jpg"), lente);
        ASSERT_TRUE(fenetre.Montrer());
        // The other window is the way to quit: its input goes through.
        ASSERT_TRUE(quitter.Montrer());
        Gestion_Application::Saisie_Pour_Quitter = [this](QObject* cible, QEvent*) {
            return cible == quitter.windowHandle();
        };
    }

    // The download, and `pendant` run from its loop once the file is asked for.
    Telechargement::Resultat Telecharger(const std::function<void()>& pendant) {
        QTimer guet;
        guet.setInterval(5);
        QObject::connect(&guet, &QTimer::timeout, [&] {
            if (!site.Chemins.contains("/lente.jpg")) return;
            guet.stop();
            pendant();
        });
        guet.start();
        return Telechargement::Telecharger_Fichier(QStringLiteral("http://i.ebayimg.com/lente.jpg"),
                                                   dossier.filePath(QStringLiteral("lente.jpg")));
    }
    // The user types "ab" and clicks the button, then types "q" into the other window.
    void Saisir() {
        QTest::keyClick(fenetre.windowHandle(), 'a');
        QTest::keyClick(fenetre.windowHandle(), 'b');
        QTest::mouseClick(fenetre.windowHandle(), Qt::LeftButton, Qt::NoModifier, fenetre.bouton->geometry().center());
        QTest::keyClick(quitter.windowHandle(), 'q');
    }

    QTemporaryDir dossier;
    Fenetre_Saisie fenetre;
    Fenetre_Saisie quitter;
};

}  // namespace

// The window gets nothing while the file comes, then everything, in the order it was sent,
// once the download is over and the event loop runs again; the way to quit gets its input
// at once.
TEST_F(UserInputDuringADownload, WaitsForItsEndThenComesInItsOrder) {
    QStringList pendant, quitter_pendant;
    const Telechargement::Resultat r = Telecharger([&] {
        Saisir();
        pendant = fenetre.recu;
        quitter_pendant = quitter.recu;
    });
    EXPECT_TRUE(r.Reussi) << r.Erreur.toStdString();
    EXPECT_EQ(pendant, QStringList());
    EXPECT_EQ(quitter_pendant, QStringList{"q"});
    EXPECT_EQ(fenetre.recu, QStringList()) << "given back inside the download's caller";
    EXPECT_TRUE(QTest::qWaitFor([&] { return fenetre.recu.size() == 3; }, 5000));
    EXPECT_EQ(fenetre.recu, (QStringList{"a", "ab", "clic"}));
    EXPECT_EQ(quitter.recu, QStringList{"q"});
    // Once given back, input goes straight to the window again (the click took the keyboard
    // to the button, as a click does).
    EXPECT_EQ(fenetre.focusWidget(), fenetre.bouton);
    fenetre.boite->setFocus();
    QTest::keyClick(fenetre.windowHandle(), 'c');
    EXPECT_EQ(fenetre.recu.constLast(), QStringLiteral("abc"));
}

// Quit while the download held input back: the download ends at once, and what it held
// goes with the windows.
TEST_F(UserInputDuringADownload, HeldInputGoesWhenTheProgramQuits) {
    const Telechargement::Resultat r = Telecharger([&] {
        Saisir();
        Gestion_Application::Annoncer_Fermeture();
    });
    EXPECT_FALSE(r.Reussi);
    EXPECT_EQ(r.Erreur, QStringLiteral("fermeture du programme"));
    QTest::qWait(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(fenetre.recu, QStringList());
    EXPECT_EQ(quitter.recu, QStringList{"q"});
}
