#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "auction_pages/downloads.h"
#include "support/http_test_base.h"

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
        QDir().mkpath(QDir(programme.path()).filePath(QStringLiteral("Pictures")));
        QFile ancien(Image(QStringLiteral("42")));
        ASSERT_TRUE(ancien.open(QIODevice::WriteOnly));
        ancien.write("ancienne");
        ancien.close();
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
        etape.Brut = "HTTP/1.1 302 Found\r\nLocation: /etape" + QByteArray::number(i + 1) +
                     ".jpg\r\nContent-Length: 0\r\n\r\n";
        etape.Delai_Ms = 400;
        site.Definir(QStringLiteral("/etape%1.jpg").arg(i), etape);
    }
    QDir().mkpath(QDir(programme.path()).filePath(QStringLiteral("Pictures")));
    for (const char* chemin : {"/goutte.jpg", "/etape1.jpg"}) {
        site.Chemins.clear();
        const QString fichier = Image(QStringLiteral("42"));
        const Telechargement::Resultat r =
            Telechargement::Telecharger_Fichier(QStringLiteral("http://i.ebayimg.com") + QLatin1String(chemin), fichier);
        EXPECT_FALSE(r.Reussi) << chemin;
        EXPECT_EQ(r.Erreur, QStringLiteral("délai dépassé")) << chemin;
        EXPECT_FALSE(QFileInfo::exists(fichier)) << chemin;
        EXPECT_FALSE(site.Chemins.contains("/etape6.jpg")) << chemin;
    }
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

TEST(Telechargement_Redirige, FollowsARedirectionOnTheSameMap) {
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
