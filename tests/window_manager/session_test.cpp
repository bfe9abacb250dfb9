// The X session of the window-manager tests leaves nothing running once its test program
// has ended, whether the program ends by itself or is killed (at a test's time-out): neither
// the X server, the window manager, the session bus nor what the bus started for the window
// manager (its settings daemon). Each case runs this program again, under the window manager
// of the case, and looks in /proc for what carries that program's mark afterwards.
#include <gtest/gtest.h>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>
#include <iostream>

#include "support/helper_process.h"
#include "window_manager/x_session.h"

namespace {

// The processes whose environment carries the mark, with their command lines.
QStringList Marques(const QByteArray& marque) {
    const QByteArray variable = QByteArray(Session_X::VARIABLE_MARQUE) + '=' + marque;
    QStringList trouves;
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList({QStringLiteral("[0-9]*")}, QDir::Dirs)) {
        QFile environnement(QStringLiteral("/proc/%1/environ").arg(pid));
        if (!environnement.open(QIODevice::ReadOnly)) continue;  // gone, or another user's
        if (!environnement.readAll().split('\0').contains(variable)) continue;
        QFile commande(QStringLiteral("/proc/%1/cmdline").arg(pid));
        const QByteArray ligne = commande.open(QIODevice::ReadOnly) ? commande.readAll().replace('\0', ' ') : "";
        trouves << pid + QLatin1Char(' ') + QString::fromLocal8Bit(ligne);
    }
    return trouves;
}

struct Cas_Fin {
    const char* nom;  // the case's name in the test's name
    const char* gestionnaire;
    bool tue;  // killed (SIGKILL) rather than ended by itself
};
void PrintTo(const Cas_Fin& c, std::ostream* os) { *os << c.nom; }

class SessionEnd : public ::testing::TestWithParam<Cas_Fin> {};

// This program started again under the case's window manager: it says that its session is up
// and gives its mark, or why the session could not start (exit code 3), then waits until its
// input closes.
int Session_Ouverte() {
    if (Session_X::Affichage().isEmpty()) {
        std::cout << "NO SESSION " << Session_X::Raison().toStdString() << std::endl;
        return 3;
    }
    std::cout << "SESSION " << Session_X::Marque().toStdString() << std::endl;
    char c = 0;
    while (read(STDIN_FILENO, &c, 1) > 0) {
    }
    return 0;
}
const bool enregistre = Programme_Auxiliaire::Enregistrer("session-ouverte", Session_Ouverte);

}  // namespace

TEST_P(SessionEnd, LeavesNothingRunning) {
    QProcess programme;
    programme.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    programme.start(QCoreApplication::applicationFilePath(),
                    Programme_Auxiliaire::Arguments("session-ouverte")
                        << QStringLiteral("--wm=%1").arg(QLatin1String(GetParam().gestionnaire)));
    ASSERT_TRUE(programme.waitForStarted(10000));
    QByteArray sortie;
    QByteArray marque;
    const QDeadlineTimer limite(60000);
    while (marque.isEmpty() && programme.state() == QProcess::Running && !limite.hasExpired()) {
        programme.waitForReadyRead(100);
        sortie += programme.readAllStandardOutput();
        for (const QByteArray& ligne : sortie.split('\n'))
            if (ligne.startsWith("SESSION ")) marque = ligne.mid(8).trimmed();
    }
    if (marque.isEmpty()) {
        programme.kill();
        programme.waitForFinished(10000);
        sortie += programme.readAllStandardOutput();
        const qsizetype raison = sortie.indexOf("NO SESSION ");
        if (raison >= 0) PIVEX_SANS_PARTIE_REELLE(sortie.mid(raison + 11).trimmed().toStdString());
        FAIL() << "the session did not start:\n" << sortie.toStdString();
    }
    EXPECT_FALSE(Marques(marque).isEmpty()) << "nothing carries the session's mark";

    if (GetParam().tue) {
        programme.kill();
    } else {
        programme.closeWriteChannel();
    }
    ASSERT_TRUE(programme.waitForFinished(30000));
    if (!GetParam().tue) {
        EXPECT_EQ(programme.exitCode(), 0) << programme.readAllStandardOutput().toStdString();
    }
    EXPECT_TRUE(QTest::qWaitFor([&marque] { return Marques(marque).isEmpty(); }, 15000))
        << "left running:\n" << Marques(marque).join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Managers, SessionEnd,
                         ::testing::Values(Cas_Fin{"OpenboxEnds", "openbox", false},
                                           Cas_Fin{"OpenboxKilled", "openbox", true},
                                           Cas_Fin{"IcewmEnds", "icewm", false}, Cas_Fin{"IcewmKilled", "icewm", true},
                                           Cas_Fin{"Xfwm4Ends", "xfwm4", false}, Cas_Fin{"Xfwm4Killed", "xfwm4", true}),
                         [](const ::testing::TestParamInfo<Cas_Fin>& info) { return std::string(info.param.nom); });

// Without dbus-daemon the session does not start, and its reason names the bus and its package.
TEST(SessionStart, NamesTheBusWhenDbusDaemonIsMissing) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    for (const QString& outil : {QStringLiteral("Xvfb"), QStringLiteral("xfwm4"), QStringLiteral("xprop"),
                                 QStringLiteral("xwininfo")}) {
        const QString chemin = QStandardPaths::findExecutable(outil);
        if (chemin.isEmpty()) PIVEX_SANS_PARTIE_REELLE(outil.toStdString() + " not found");
        ASSERT_TRUE(QFile::link(chemin, dossier.filePath(outil)));
    }
    QProcess programme;
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QStringLiteral("PATH"), dossier.path());
    programme.setProcessEnvironment(environnement);
    programme.start(QCoreApplication::applicationFilePath(),
                    Programme_Auxiliaire::Arguments("session-ouverte") << QStringLiteral("--wm=xfwm4"));
    programme.closeWriteChannel();
    ASSERT_TRUE(programme.waitForFinished(60000));
    const QString sortie = QString::fromLocal8Bit(programme.readAllStandardOutput());
    EXPECT_EQ(programme.exitCode(), 3) << sortie.toStdString();
    EXPECT_TRUE(sortie.contains(QLatin1String("NO SESSION dbus-daemon not found")) &&
                sortie.contains(QLatin1String("package dbus-daemon")))
        << sortie.toStdString();
}
