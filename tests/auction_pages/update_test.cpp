#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "auction_pages/downloads.h"
#include "auction_pages/http_client.h"
#include "auction_pages/update.h"
#include "support/http_test_base.h"

namespace {
class Update : public Test_Reseau {
protected:
    void SetUp() override {
        Test_Reseau::SetUp();
        ASSERT_TRUE(dossier.isValid());
        MAJ_Disponible = false;
        Adresse_MAJ.clear();
        Dossier_MAJ.clear();
        Etat_Application::Phase_Telechargement_MAJ = false;
        Etat_Application::Definir_Enabled(true);
    }
    QStringList Fichiers() const {
        return QDir(dossier.path())
            .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    }
    // The user already has a file "ancien" of that name in the folder, then the update
    // service's `nom` is downloaded as the interface does it (the timer's two steps); the
    // busy window is gone and the main window usable again. Gives the file's path.
    QString Telecharger_Sur_Ancien(const char* nom) {
        const QString fichier = QDir(dossier.path()).filePath(QString::fromLatin1(nom));
        QFile ancien(fichier);
        EXPECT_TRUE(ancien.open(QIODevice::WriteOnly));
        ancien.write("ancien");
        ancien.close();
        Adresse_MAJ = QStringLiteral("http://maj.pivex.example/") + QLatin1String(nom);
        Etat_Application::T_Statut.clear();
        Etat_Application::Timer_Telechargement_MAJ_Timer();
        Etat_Application::Timer_Telechargement_MAJ_Timer();
        Etat_Application::Timer_Telechargement_MAJ().stop();
        EXPECT_FALSE(Progression::Charge);
        EXPECT_TRUE(Etat_Application::Enabled);
        return fichier;
    }
    QTemporaryDir dossier;
};
}  // namespace

TEST_F(Update, AnswerReader) {
    struct Cas {
        const char* reponse;
        bool disponible;
        const char* adresse;
    };
    const Cas cas[] = {
        {"MAJ820311 VAR1http://maj.pivex.example/Pivex.zipVAR1 VAR1http://autre/x.zipVAR1", true,
         "http://maj.pivex.example/Pivex.zip"},
        {"MAJ820311 var1http://maj.pivex.example/Pivex.zipVar1", true, "http://maj.pivex.example/Pivex.zip"},
        {"MAJ820311 sans adresse", true, ""},
        {"maj820311 VAR1http://maj.pivex.example/Pivex.zipVAR1", false, ""},
        {"Pivex est \xE0 jour", false, ""},
    };
    for (const Cas& c : cas) {
        MAJ_Disponible = false;
        Adresse_MAJ.clear();
        Etat_Application::T_Statut.clear();
        Gestion_Application::Traiter_Reponse_MAJ(QString::fromLatin1(c.reponse));
        EXPECT_EQ(MAJ_Disponible, c.disponible) << c.reponse;
        EXPECT_EQ(Adresse_MAJ, QString::fromLatin1(c.adresse)) << c.reponse;
        EXPECT_EQ(Etat_Application::T_Statut,
                  c.disponible ? QString() : QStringLiteral("Aucune mise à jour n'est disponible\r\n"))
            << c.reponse;
    }
}

TEST_F(Update, CheckSendsTheVersionAndReadsTheAnswer) {
    site.Reponse_MAJ = Faux_Ebay::Reponse_MAJ_Disponible("http://maj.pivex.example/Pivex_1_11_36.zip");
    Telechargement_Interactif_En_Cours = true;
    Etat_Application::Verifier_MAJ_Application();
    EXPECT_TRUE(MAJ_Disponible);
    EXPECT_EQ(Adresse_MAJ, QStringLiteral("http://maj.pivex.example/Pivex_1_11_36.zip"));
    EXPECT_FALSE(Telechargement_Interactif_En_Cours);
    ASSERT_EQ(site.Chemins.size(), 1);
    const QStringList version = QStringLiteral(PIVEX_VERSION).split(QLatin1Char('.'));
    ASSERT_EQ(version.size(), 3);
    EXPECT_EQ(site.Chemins[0], QStringLiteral("/verifier.php?produit=pivex&V=%1&SV=%2&SSV=%3&NMAJ=12")
                                   .arg(version[0], version[1], version[2])
                                   .toLatin1());
    EXPECT_TRUE(site.Requetes[0].contains("\r\nHost: maj.pivex.example\r\n"));

    // A status other than "200": nothing is read, nothing is written, the state stays.
    site.Definir(QString::fromLatin1(site.Chemins[0]), Faux_Ebay::Reponse::Page("MAJ820311 VAR1http://x/yVAR1", 500));
    MAJ_Disponible = false;
    Adresse_MAJ.clear();
    Etat_Application::Verifier_MAJ_Application();
    EXPECT_EQ(Etat_Requete_Courante, Etats_Telechargement::Echoue);
    EXPECT_FALSE(MAJ_Disponible);
    EXPECT_TRUE(Etat_Application::T_Statut.isEmpty());
}

TEST_F(Update, FileNameMustBePlain) {
    struct Cas {
        const char* adresse;
        const char* nom;
    };
    const Cas cas[] = {
        {"http://maj.pivex.example/Pivex_1_11_36.zip", "Pivex_1_11_36.zip"},
        {"http://MAJ.Pivex.Example/Pivex.zip", "Pivex.zip"},
        {"http://maj.pivex.example/versions/Pivex.zip", ""},
        {"http://maj.pivex.example/../../.bashrc", ""},
        {"http://maj.pivex.example/..", ""},
        {"http://maj.pivex.example/a\\..\\b.zip", ""},
        {"http://maj.pivex.example/", ""},
        {"http://ailleurs.example/Pivex.zip", ""},
        {"", ""},
        // Only the update service's own host serves the file, and its name is plain.
        {"http://evil.test/?pivex.example/.bashrc", ""},
        {"http://evil.test/maj.pivex.example/Pivex.zip", ""},
        {"http://maj.pivex.example.evil.test/Pivex.zip", ""},
        {"http://maj.pivex.example@evil.test/Pivex.zip", ""},
        {"http://maj.pivex.example:8080/Pivex.zip", ""},
        {"http://www.pivex.example/Pivex.zip", ""},
        {"https://maj.pivex.example/Pivex.zip", ""},
        {"http://maj.pivex.example/.bashrc", ""},
        {"http://maj.pivex.example/Pivex.zip?x=1", ""},
        {"http://maj.pivex.example/Pivex 1.zip", ""},
        {"http://maj.pivex.example/Pivex.zip\r\nHost: evil", ""},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(Etat_Application::Nom_Fichier_MAJ(QString::fromLatin1(c.adresse)), QString::fromLatin1(c.nom))
            << c.adresse;
}

// An update address that the answer could carry: none of them asks anything of any host,
// and an existing dot file of the chosen folder stays as it was.
TEST_F(Update, AnAddressOffTheServiceTouchesNoFile) {
    QFile dot(QDir(dossier.path()).filePath(QStringLiteral(".bashrc")));
    ASSERT_TRUE(dot.open(QIODevice::WriteOnly));
    dot.write("garde");
    dot.close();
    site.Definir(QStringLiteral("*"), Faux_Ebay::Reponse::Page("echo perdu"));
    for (const char* adresse : {"http://evil.test/?pivex.example/.bashrc", "http://maj.pivex.example/.bashrc",
                                "http://evil.test/maj.pivex.example/.bashrc"}) {
        Adresse_MAJ = QString::fromLatin1(adresse);
        EXPECT_FALSE(Etat_Application::Telecharger_MAJ(dossier.path())) << adresse;
        EXPECT_EQ(Fichiers(), QStringList{QStringLiteral(".bashrc")}) << adresse;
    }
    EXPECT_TRUE(site.Requetes.isEmpty());
    ASSERT_TRUE(dot.open(QIODevice::ReadOnly));
    EXPECT_EQ(dot.readAll(), QByteArray("garde"));
}

TEST_F(Update, DownloadRunsOnTheSecondTickIntoTheChosenFolder) {
    MAJ_Disponible = true;
    Adresse_MAJ = QStringLiteral("http://maj.pivex.example/Pivex_1_11_36.zip");
    QString titre;
    Etat_Application::Selecteur_Dossier = [&](const QString& t) {
        titre = t;
        return dossier.path();
    };
    QFile ancien(QDir(dossier.path()).filePath(QStringLiteral("Pivex_1_11_36.zip")));
    ASSERT_TRUE(ancien.open(QIODevice::WriteOnly));
    ancien.write("ancien");
    ancien.close();

    Etat_Application::Demander_Dossier_MAJ();
    EXPECT_TRUE(titre.startsWith(QStringLiteral("Sélectionnez le répertoire où le fichier sera téléchargé.\r\nAprès")));
    EXPECT_EQ(Dossier_MAJ, dossier.path());
    EXPECT_TRUE(Etat_Application::Timer_Telechargement_MAJ().isActive());
    Etat_Application::Timer_Telechargement_MAJ().stop();  // the ticks are driven by hand below

    int reactivations = 0;
    Etat_Application::Apres_Reactivation = [&reactivations] { ++reactivations; };
    Etat_Application::Timer_Telechargement_MAJ().start();
    Etat_Application::Timer_Telechargement_MAJ_Timer();
    EXPECT_TRUE(site.Requetes.isEmpty());
    EXPECT_FALSE(Etat_Application::Enabled);
    EXPECT_TRUE(Progression::Progression_Affichee);
    EXPECT_EQ(Progression::Caption, QStringLiteral("Téléchargement de la mise à jour"));
    EXPECT_EQ(Progression::Label_Progression, QStringLiteral("Téléchargement en cours ..."));

    Etat_Application::Timer_Telechargement_MAJ_Timer();
    Etat_Application::Apres_Reactivation = nullptr;
    EXPECT_FALSE(Etat_Application::Timer_Telechargement_MAJ().isActive());
    EXPECT_FALSE(Etat_Application::Phase_Telechargement_MAJ);
    EXPECT_TRUE(Etat_Application::Enabled);
    EXPECT_FALSE(Progression::Charge);
    EXPECT_GE(reactivations, 1);
    EXPECT_EQ(Fichiers(), QStringList{QStringLiteral("Pivex_1_11_36.zip")});
    EXPECT_FALSE(Etat_Application::T_Statut.contains(QStringLiteral("Impossible")));
    QFile nouveau(QDir(dossier.path()).filePath(QStringLiteral("Pivex_1_11_36.zip")));
    ASSERT_TRUE(nouveau.open(QIODevice::ReadOnly));
    EXPECT_TRUE(nouveau.readAll().startsWith("PK"));
}

TEST_F(Update, RefusedOrFailedDownloadsWriteNothing) {
    // A file outside the folder that a hostile name would reach.
    QTemporaryDir dehors;
    const QString victime = QDir(dehors.path()).filePath(QStringLiteral("victime.zip"));
    QFile f(victime);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("garde");
    f.close();
    const QString relatif = QDir(dossier.path()).relativeFilePath(victime);

    const QString adresses[] = {
        QStringLiteral("http://maj.pivex.example/") + relatif,
        QStringLiteral("http://maj.pivex.example/absent/"),
        QStringLiteral("http://maj.pivex.example/introuvable"),  // 404
        QStringLiteral("http://ailleurs.example/Pivex.zip"),
    };
    for (const QString& adresse : adresses) {
        Adresse_MAJ = adresse;
        EXPECT_FALSE(Etat_Application::Telecharger_MAJ(dossier.path())) << adresse.toStdString();
        EXPECT_TRUE(Fichiers().isEmpty()) << adresse.toStdString();
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("garde"));

    // A cancelled folder choice starts nothing.
    MAJ_Disponible = true;
    Etat_Application::Selecteur_Dossier = [](const QString&) { return QStringLiteral("   "); };
    Etat_Application::Demander_Dossier_MAJ();
    EXPECT_FALSE(Etat_Application::Timer_Telechargement_MAJ().isActive());
}

// A download that fails leaves the file of that name as it was, and the user is told in a
// status line, the folder dialog having told them to unpack the file.
TEST_F(Update, AFailedDownloadKeepsTheUsersFileAndIsTold) {
    Winsock::Definir_Delai_Sans_Progres(300);
    Faux_Ebay::Reponse coupee = Faux_Ebay::Reponse::Page(QByteArray(500, 'z'));
    coupee.Couper_Apres = 300;  // closes before the announced length
    Faux_Ebay::Reponse figee = Faux_Ebay::Reponse::Page(QByteArray(500, 'z'));
    figee.Coupures = {200};
    figee.Pause_Ms = 5000;  // the rest never comes in time
    // No length stated, and a reset after 5,000 of its 16,392 bytes.
    Faux_Ebay::Reponse reinitialisee = Faux_Ebay::Reponse::Page("PK" + QByteArray(16390, 'z'));
    reinitialisee.Longueur = false;
    reinitialisee.Couper_Apres = 5000;
    reinitialisee.Apres_Envoi = Faux_Ebay::Reponse::Reinitialiser;
    reinitialisee.Coupures = {2500};
    site.Definir(QStringLiteral("/Pivex.zip"), Faux_Ebay::Reponse::Page("<html>introuvable</html>", 404));
    site.Definir(QStringLiteral("/Pivex_coupe.zip"), coupee);
    site.Definir(QStringLiteral("/Pivex_fige.zip"), figee);
    site.Definir(QStringLiteral("/Pivex_reinitialise.zip"), reinitialisee);
    // Nothing, or a file that came compressed although it was asked for as it is.
    Faux_Ebay::Reponse vide;
    vide.Brut = "HTTP/1.1 204 No Content\r\nServer: x\r\n\r\n";
    Faux_Ebay::Reponse longueur_0 = Faux_Ebay::Reponse::Page("");
    Faux_Ebay::Reponse compresse;
    compresse.Brut = "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: 6\r\n\r\n\x1f\x8b\x08"
                     "zzz";
    site.Definir(QStringLiteral("/Pivex_vide.zip"), vide);
    site.Definir(QStringLiteral("/Pivex_0.zip"), longueur_0);
    site.Definir(QStringLiteral("/Pivex_gzip.zip"), compresse);
    Dossier_MAJ = dossier.path();
    for (const char* nom : {"Pivex.zip", "Pivex_coupe.zip", "Pivex_fige.zip", "Pivex_reinitialise.zip",
                            "Pivex_vide.zip", "Pivex_0.zip", "Pivex_gzip.zip"}) {
        SCOPED_TRACE(nom);
        QFile ancien(Telecharger_Sur_Ancien(nom));
        EXPECT_EQ(Etat_Application::T_Statut, QStringLiteral("Impossible de télécharger la mise à jour\r\n"));
        EXPECT_EQ(Fichiers(), QStringList{QString::fromLatin1(nom)});
        ASSERT_TRUE(ancien.open(QIODevice::ReadOnly));
        EXPECT_EQ(ancien.readAll(), QByteArray("ancien"));
        ancien.close();
        ancien.remove();
    }
}

// The update file may take longer than the exchange deadline on a slow line: as long as
// it keeps coming, it is let finish.
TEST_F(Update, ADownloadThatKeepsMovingIsLetFinish) {
    Winsock::Definir_Delai_Echange(200);
    Winsock::Definir_Delai_Sans_Progres(1500);
    Faux_Ebay::Reponse lente = Faux_Ebay::Reponse::Page("PK" + QByteArray(40, 'z'));
    lente.Goutte_Ms = 10;  // whole after some 2 times the deadline
    site.Definir(QStringLiteral("/Pivex.zip"), lente);
    Adresse_MAJ = QStringLiteral("http://maj.pivex.example/Pivex.zip");
    EXPECT_TRUE(Etat_Application::Telecharger_MAJ(dossier.path()));
    QFile f(QDir(dossier.path()).filePath(QStringLiteral("Pivex.zip")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "PK" + QByteArray(40, 'z'));
}

// With no overall deadline, the lowest rate bounds the wait: a file that keeps coming well
// above it is let finish, one that drips far below it is given up, the user told and the
// user's file of that name kept.
TEST_F(Update, TheLowestRateGivesUpADrippingFileOnly) {
    Winsock::Definir_Delai_Echange(200);
    Winsock::Definir_Delai_Sans_Progres(1500);
    Telechargement::Definir_Debit_Minimal(200, 500);  // 100 bytes in each half second
    const QByteArray contenu = "PK" + QByteArray(4998, 'z');
    Faux_Ebay::Reponse mobile = Faux_Ebay::Reponse::Page(contenu);
    for (int i = 100; i < 5000; i += 100) mobile.Coupures.append(i);
    mobile.Pause_Ms = 20;  // some 5,000 bytes a second, for about one second
    Faux_Ebay::Reponse goutte = Faux_Ebay::Reponse::Page(contenu.left(300));
    goutte.Goutte_Ms = 100;  // some 10 bytes a second: whole only after half a minute
    site.Definir(QStringLiteral("/Pivex_mobile.zip"), mobile);
    site.Definir(QStringLiteral("/Pivex_goutte.zip"), goutte);
    Dossier_MAJ = dossier.path();
    const struct {
        const char* nom;
        bool reussi;
    } cas[] = {{"Pivex_mobile.zip", true}, {"Pivex_goutte.zip", false}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        QFile fichier(Telecharger_Sur_Ancien(c.nom));
        EXPECT_EQ(Etat_Application::T_Statut,
                  c.reussi ? QString() : QStringLiteral("Impossible de télécharger la mise à jour\r\n"));
        ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
        EXPECT_EQ(fichier.readAll(), c.reussi ? contenu : QByteArray("ancien"));
        fichier.close();
    }
}

// A redirection may move the file on the update service, never to another host.
TEST_F(Update, RedirectionsStayOnTheService) {
    auto Redirection = [](const QByteArray& lieu) {
        Faux_Ebay::Reponse r;
        r.Brut = "HTTP/1.1 302 Found\r\nLocation: " + lieu + "\r\nContent-Length: 0\r\n\r\n";
        return r;
    };
    site.Definir(QStringLiteral("/Pivex.zip"), Redirection("/telechargements/Pivex.zip"));
    site.Definir(QStringLiteral("/Autre.zip"), Redirection("http://ailleurs.example/Autre.zip"));
    site.Definir(QStringLiteral("/Port.zip"), Redirection("http://maj.pivex.example:8080/Port.zip"));
    site.Definir(QStringLiteral("/Absolue.zip"), Redirection("http://MAJ.pivex.example/telechargements/Absolue.zip"));
    // "//host/path" names a host: the service's own, or another.
    site.Definir(QStringLiteral("/Reseau.zip"), Redirection("//maj.pivex.example/telechargements/Reseau.zip"));
    site.Definir(QStringLiteral("/Ailleurs.zip"), Redirection("//ailleurs.example/Ailleurs.zip"));
    const struct {
        const char* nom;
        bool reussi;
        QList<QByteArray> chemins;
    } cas[] = {
        {"Pivex.zip", true, {"/Pivex.zip", "/telechargements/Pivex.zip"}},
        {"Absolue.zip", true, {"/Absolue.zip", "/telechargements/Absolue.zip"}},
        {"Autre.zip", false, {"/Autre.zip"}},
        {"Port.zip", false, {"/Port.zip"}},
        {"Reseau.zip", true, {"/Reseau.zip", "/telechargements/Reseau.zip"}},
        {"Ailleurs.zip", false, {"/Ailleurs.zip"}},
    };
    for (const auto& c : cas) {
        site.Chemins.clear();
        site.Requetes.clear();
        Adresse_MAJ = QStringLiteral("http://maj.pivex.example/") + QLatin1String(c.nom);
        EXPECT_EQ(Etat_Application::Telecharger_MAJ(dossier.path()), c.reussi) << c.nom;
        EXPECT_EQ(site.Chemins, c.chemins) << c.nom;
        for (const QByteArray& requete : site.Requetes)
            EXPECT_TRUE(requete.toLower().contains("\r\nhost: maj.pivex.example\r\n")) << c.nom;
        EXPECT_EQ(QFileInfo::exists(QDir(dossier.path()).filePath(QLatin1String(c.nom))), c.reussi) << c.nom;
    }
}
