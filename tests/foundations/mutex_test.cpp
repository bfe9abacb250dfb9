#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "foundations/mutex.h"
#include "support/helper_process.h"
#include "support/real_part.h"

// The other copy of the program is this test binary run again as the helper below,
// pointed at the test's lock folder through the environment.
namespace {

const char* const Variable_Dossier = "PIVEX_TEST_MUTEX_DOSSIER";
const char* const Variable_Depart = "PIVEX_TEST_MUTEX_DEPART";

class Mutex : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        Class_Mutex::Definir_Dossier_Verrous(dir.path());
        Gestion_Mutex::Handle_Mutex = 0;
        Gestion_Mutex::Mutex_Libere = false;
    }
    void TearDown() override {
        for (auto& p : copies) {
            p->closeWriteChannel();
            if (!p->waitForFinished(5000)) p->kill();
            p->waitForFinished(5000);
        }
        Gestion_Mutex::Liberer_Mutex_Application();
        Class_Mutex::Definir_Dossier_Verrous(QString());
    }

    // Starts another copy that takes the program's guard and holds it until its input
    // closes. With a start line, it says "PRET" and waits for a line on its input before trying.
    QProcess* Lancer_Copie(bool au_depart = false) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(Variable_Dossier), dir.path());
        if (au_depart) env.insert(QString::fromLatin1(Variable_Depart), QStringLiteral("1"));
        p->setProcessEnvironment(env);
        p->start(QCoreApplication::applicationFilePath(), Programme_Auxiliaire::Arguments("tenir-verrou"));
        copies.push_back(std::move(p));
        return copies.back().get();
    }

    // The copy's answer: "Seule", "Deja_Lancee" or "Sans_Verrou".
    static QString Reponse(QProcess* p) {
        QByteArray sortie;
        for (int i = 0; i < 500 && !sortie.contains("RESULTAT:"); ++i) {
            p->waitForReadyRead(20);
            sortie += p->readAllStandardOutput();
            if (p->state() == QProcess::NotRunning) sortie += p->readAllStandardOutput();
        }
        const int debut = sortie.indexOf("RESULTAT:");
        if (debut < 0) return QStringLiteral("<none>");
        const int fin = sortie.indexOf('\n', debut);
        return QString::fromLatin1(sortie.mid(debut + 9, fin - debut - 9)).trimmed();
    }

    QTemporaryDir dir;
    std::vector<std::unique_ptr<QProcess>> copies;
};

// The other copy: takes the guard, says how it went, and holds it until its input closes.
int Tenir_Verrou() {
    Class_Mutex::Definir_Dossier_Verrous(qEnvironmentVariable(Variable_Dossier));
    if (qEnvironmentVariableIsSet(Variable_Depart)) {
        std::cout << "PRET" << std::endl;
        std::string partez;
        std::getline(std::cin, partez);
    }
    const auto r = Gestion_Mutex::Verifier_Instance_Unique();
    const char* texte = r == Gestion_Mutex::Resultat_Instance::Seule         ? "Seule"
                        : r == Gestion_Mutex::Resultat_Instance::Deja_Lancee ? "Deja_Lancee"
                                                                             : "Sans_Verrou";
    std::cout << "\nRESULTAT:" << texte << std::endl;
    for (std::string ligne; std::getline(std::cin, ligne);) {}
    Gestion_Mutex::Liberer_Mutex_Application();
    return 0;
}

[[maybe_unused]] const bool tenir_verrou_enregistre = Programme_Auxiliaire::Enregistrer("tenir-verrou", Tenir_Verrou);

}  // namespace

TEST_F(Mutex, AloneThenReleasedOnce) {
    Class_Mutex m;
    EXPECT_FALSE(m.MutexExists(Gestion_Mutex::Nom_Mutex_Application));
    EXPECT_EQ(m.OpenMutex(Gestion_Mutex::Nom_Mutex_Application), 0);

    ASSERT_EQ(Gestion_Mutex::Verifier_Instance_Unique(), Gestion_Mutex::Resultat_Instance::Seule);
    EXPECT_NE(Gestion_Mutex::Handle_Mutex, 0);
    EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("Appli_Pivex.lock"))));
    // Held, also as seen from another handle of this same process.
    EXPECT_TRUE(m.MutexExists(Gestion_Mutex::Nom_Mutex_Application));
    bool deja = false;
    EXPECT_EQ(m.CreateOwnedMutex(Gestion_Mutex::Nom_Mutex_Application, deja), 0);
    EXPECT_TRUE(deja);

    // The first window to unload releases it; the second finds nothing to do.
    Gestion_Mutex::Liberer_Mutex_Application();
    EXPECT_EQ(Gestion_Mutex::Handle_Mutex, 0);
    EXPECT_TRUE(Gestion_Mutex::Mutex_Libere);
    EXPECT_FALSE(m.MutexExists(Gestion_Mutex::Nom_Mutex_Application));
    const qint32 autre = m.CreateOwnedMutex(Gestion_Mutex::Nom_Mutex_Application, deja);
    ASSERT_NE(autre, 0);
    Gestion_Mutex::Liberer_Mutex_Application();  // must not touch the new holder
    EXPECT_TRUE(m.MutexExists(Gestion_Mutex::Nom_Mutex_Application));
    qint32 h = autre;
    m.ReleaseAndCloseMutex(h);
    EXPECT_EQ(h, 0);
    m.ReleaseAndCloseMutex(h);
    EXPECT_FALSE(m.MutexExists(Gestion_Mutex::Nom_Mutex_Application));
}

TEST_F(Mutex, CheckIsMadeOncePerRun) {
    // The main window checks first; the tray window's later check must not find this very
    // copy "already running" nor lose the handle the main window keeps.
    ASSERT_EQ(Gestion_Mutex::Verifier_Instance_Unique(), Gestion_Mutex::Resultat_Instance::Seule);
    const qint32 handle = Gestion_Mutex::Handle_Mutex;
    EXPECT_EQ(Gestion_Mutex::Verifier_Instance_Unique(), Gestion_Mutex::Resultat_Instance::Seule);
    EXPECT_EQ(Gestion_Mutex::Handle_Mutex, handle);
    Gestion_Mutex::Liberer_Mutex_Application();
    EXPECT_FALSE(Class_Mutex().MutexExists(Gestion_Mutex::Nom_Mutex_Application));
}

TEST_F(Mutex, ClassOperations) {
    Class_Mutex m;
    const QString nom = QStringLiteral("Essai");
    // A mutex created without ownership does not exist in the sense of "held".
    qint32 libre = m.CreateMutex(nom);
    ASSERT_NE(libre, 0);
    EXPECT_FALSE(m.MutexExists(nom));
    qint32 proprietaire = m.CreateMutex(nom, true);
    ASSERT_NE(proprietaire, 0);
    EXPECT_NE(proprietaire, libre);
    EXPECT_TRUE(m.MutexExists(nom));
    qint32 ouvert = m.OpenMutex(nom);
    EXPECT_NE(ouvert, 0);
    m.CloseMutex(ouvert);
    EXPECT_EQ(ouvert, 0);
    EXPECT_TRUE(m.MutexExists(nom)) << "closing an opened handle must not free the owner";
    m.ReleaseMutex(proprietaire);
    EXPECT_FALSE(m.MutexExists(nom));
    m.CloseMutex(proprietaire);
    m.CloseMutex(libre);
    EXPECT_EQ(libre, 0);
    m.ReleaseMutex(12345);  // unknown handles are ignored

    // A folder that cannot hold the lock file: failure shows as handle 0 only.
    Class_Mutex::Definir_Dossier_Verrous(dir.filePath(QStringLiteral("missing")));
    EXPECT_EQ(m.CreateMutex(nom, true), 0);
    bool deja = true;
    EXPECT_EQ(m.CreateOwnedMutex(nom, deja), 0);
    EXPECT_FALSE(deja);
    EXPECT_FALSE(m.MutexExists(nom));
    EXPECT_EQ(Gestion_Mutex::Verifier_Instance_Unique(), Gestion_Mutex::Resultat_Instance::Sans_Verrou);
}

TEST_F(Mutex, SecondCopyIsRefusedAndAKilledHolderFreesTheGuard) {
    QProcess* premiere = Lancer_Copie();
    ASSERT_EQ(Reponse(premiere), QStringLiteral("Seule"));
    Class_Mutex m;
    EXPECT_TRUE(m.MutexExists(Gestion_Mutex::Nom_Mutex_Application));
    EXPECT_EQ(Gestion_Mutex::Verifier_Instance_Unique(), Gestion_Mutex::Resultat_Instance::Deja_Lancee);
    EXPECT_EQ(Gestion_Mutex::Handle_Mutex, 0);

    premiere->kill();
    ASSERT_TRUE(premiere->waitForFinished(5000));
    EXPECT_FALSE(m.MutexExists(Gestion_Mutex::Nom_Mutex_Application));
    EXPECT_EQ(Gestion_Mutex::Verifier_Instance_Unique(), Gestion_Mutex::Resultat_Instance::Seule);

    // And now a further copy is the one refused.
    EXPECT_EQ(Reponse(Lancer_Copie()), QStringLiteral("Deja_Lancee"));
}

TEST_F(Mutex, CopiesStartedTogetherGetOneGuard) {
    std::vector<QProcess*> lot;
    for (int i = 0; i < 6; ++i) lot.push_back(Lancer_Copie(true));
    // Every copy waits at the start line before any is let go.
    for (QProcess* p : lot) {
        QByteArray sortie;
        while (!sortie.contains("PRET") && p->waitForReadyRead(10000)) sortie += p->readAllStandardOutput();
        ASSERT_TRUE(sortie.contains("PRET"));
    }
    for (QProcess* p : lot) p->write("go\n");
    for (QProcess* p : lot) p->waitForBytesWritten(5000);
    int seules = 0, refusees = 0;
    for (QProcess* p : lot) {
        const QString r = Reponse(p);
        seules += r == QStringLiteral("Seule");
        refusees += r == QStringLiteral("Deja_Lancee");
    }
    EXPECT_EQ(seules, 1);
    EXPECT_EQ(refusees, 5);
}

TEST_F(Mutex, LockIsTheSystemFlock) {
    const QString flock = QStandardPaths::findExecutable(QStringLiteral("flock"));
    if (flock.isEmpty()) PIVEX_SANS_PARTIE_REELLE("no flock command (package util-linux)");
    // An outside holder of the same file stops this copy...
    QProcess tiers;
    tiers.start(flock, {QStringLiteral("-n"), dir.filePath(QStringLiteral("Appli_Pivex.lock")), QStringLiteral("-c"),
                        QStringLiteral("echo pris; read x")});
    ASSERT_TRUE(tiers.waitForReadyRead(5000));
    EXPECT_EQ(Gestion_Mutex::Verifier_Instance_Unique(), Gestion_Mutex::Resultat_Instance::Deja_Lancee);
    tiers.closeWriteChannel();
    ASSERT_TRUE(tiers.waitForFinished(5000));
    // ...and the guard we hold stops an outside taker.
    ASSERT_EQ(Gestion_Mutex::Verifier_Instance_Unique(), Gestion_Mutex::Resultat_Instance::Seule);
    QProcess essai;
    essai.start(flock,
                {QStringLiteral("-n"), dir.filePath(QStringLiteral("Appli_Pivex.lock")), QStringLiteral("true")});
    ASSERT_TRUE(essai.waitForFinished(5000));
    EXPECT_NE(essai.exitCode(), 0);
}
