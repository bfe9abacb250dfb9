/*
 * Prepares, launches and inspects one run of the built program. Preparer fills the program's
 * temporary folder. Environnement and Lancer start the program with a private runtime folder and
 * every host redirected to the fake site. Verifier_Fin_Propre, called once the process has ended,
 * checks the lock, the diagnostic files and the database left behind. Lancer runs the executable
 * that Preparer placed, so Preparer must succeed first.
 */
#include "support/real_program.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "fake_ebay/fake_ebay.h"
#include "foundations/store/dao.h"
#include "foundations/store/database.h"

::testing::AssertionResult Programme_Pivex::Preparer() {
    if (!programme_.isValid() || !execution_.isValid()) return ::testing::AssertionFailure() << "no folder";
    // QFile::copy does not overwrite an existing file, so Preparer works once per object.
    if (!QFile::copy(QStringLiteral(PIVEX_FRESH_DATABASE), Base()))
        return ::testing::AssertionFailure() << "no database from " << PIVEX_FRESH_DATABASE;
    // A copy carries the source's permissions; owner read and write lets the program update its
    // store.
    QFile::setPermissions(Base(), QFile::ReadOwner | QFile::WriteOwner);
    // A hard link saves copying the binary. It fails across file systems, and a plain copy is made
    // instead.
    if (::link(PIVEX_BIN_DIR "/pivex", QFile::encodeName(Executable()).constData()) != 0 &&
        !QFile::copy(QStringLiteral(PIVEX_BIN_DIR "/pivex"), Executable()))
        return ::testing::AssertionFailure() << "no program in " << PIVEX_BIN_DIR;
    return ::testing::AssertionSuccess();
}

QProcessEnvironment Programme_Pivex::Environnement(const Faux_Ebay::Serveur& site) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), execution_.path());
    env.insert(QStringLiteral("PIVEX_HOSTS"), site.Correspondances());
    return env;
}

::testing::AssertionResult Programme_Pivex::Lancer(QProcess& pivex, const QProcessEnvironment& env) const {
    pivex.setProcessEnvironment(env);
    pivex.setProcessChannelMode(QProcess::MergedChannels);
    pivex.setStandardOutputFile(Sortie());
    // This runs in the child before exec. Signals set to ignored in the test process would stay
    // ignored across exec, so their default handling is restored here.
    pivex.setChildProcessModifier([] {
        ::signal(SIGTERM, SIG_DFL);
        ::signal(SIGHUP, SIG_DFL);
        ::signal(SIGINT, SIG_DFL);
    });
    pivex.start(Executable(), {});
    if (!pivex.waitForStarted()) return ::testing::AssertionFailure() << pivex.errorString().toStdString();
    return ::testing::AssertionSuccess();
}

std::string Programme_Pivex::Ecrit() const {
    QFile f(Sortie());
    // Only the last 4000 bytes are kept, so a failure message stays short; an unreadable file
    // gives an empty string.
    return f.open(QIODevice::ReadOnly) ? f.readAll().right(4000).toStdString() : std::string();
}

void Programme_Pivex::Arreter(QProcess& pivex) {
    if (pivex.state() == QProcess::NotRunning) return;
    // The process is killed outright, not asked to shut down.
    pivex.kill();
    pivex.waitForFinished(10000);
}

QStringList Programme_Pivex::Verifier_Fin_Propre() const {
    // A non-blocking exclusive flock succeeds only if no process still holds the lock. O_CLOEXEC
    // keeps the descriptor out of any child started meanwhile.
    const int fd = ::open(QFile::encodeName(Verrou()).constData(), O_RDWR | O_CLOEXEC);
    EXPECT_GE(fd, 0) << "the program never took its lock";
    if (fd >= 0) {
        EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0) << "the lock is still held";
        ::close(fd);
    }
    EXPECT_EQ(QDir(Dossier()).entryList({QStringLiteral("Debug*.err")}, QDir::Files), QStringList());
    QStringList titres;
    try {
        // Any store error becomes one non-fatal failure, and the titles read up to that point are
        // still returned.
        auto base = Dao::Database::OpenDatabase(Base(), Gestion_BDD::Mot_De_Passe_Base);
        auto controle = base->OpenRecordset(QStringLiteral("PRAGMA integrity_check"));
        EXPECT_EQ(controle->Fields(QStringLiteral("integrity_check")).Vers_Texte(), "ok");
        auto config = base->OpenRecordset(QStringLiteral("SELECT count(*) AS n FROM Config WHERE id = 1"));
        EXPECT_EQ(config->Fields(QStringLiteral("n")).Vers_Entier(), 1);
        for (auto rs = base->OpenRecordset(QStringLiteral("SELECT Titre_Enchere FROM Enchere")); !rs->Eof();
             rs->MoveNext())
            titres << rs->Fields(QStringLiteral("Titre_Enchere")).Vers_Texte();
    } catch (const Dao::Erreur& e) {
        ADD_FAILURE() << "the store cannot be read: " << e.Description().toStdString();
    }
    return titres;
}
