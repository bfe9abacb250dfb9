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
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <csignal>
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

// This program started again under the case's window manager: it shows a window, says that
// its session is up and gives its mark, or why the session could not start (exit code 3),
// then waits until its input closes.
int Session_Ouverte() {
    if (Session_X::Affichage().isEmpty()) {
        std::cout << "NO SESSION " << Session_X::Raison().toStdString() << std::endl;
        return 3;
    }
    QWidget fenetre;
    fenetre.show();
    if (!QTest::qWaitForWindowExposed(&fenetre, 20000)) return 4;
    std::cout << "SESSION " << Session_X::Marque().toStdString() << std::endl;
    char c = 0;
    while (read(STDIN_FILENO, &c, 1) > 0) {}
    return 0;
}
const bool enregistre = Programme_Auxiliaire::Enregistrer("session-ouverte", Session_Ouverte);

// This program started again in a session of its own, until it has shown a window there.
// Whatever carries its mark is ended with the test, if the test found it left.
class Programme_En_Session : public ::testing::Test {
protected:
    void TearDown() override {
        if (programme_.state() != QProcess::NotRunning) {
            programme_.kill();
            programme_.waitForFinished(10000);
        }
        // The mark is the program's process number, also when it never told it.
        for (const QString& reste : Marques(QByteArray::number(pid_)))
            kill(reste.section(QLatin1Char(' '), 0, 0).toInt(), SIGKILL);
    }

    // Starts it under `gestionnaire`, with `environnement`, and waits for its mark (in
    // marque_). The test skips or fails when the session cannot be had.
    void Demarrer(const char* gestionnaire,
                  const QProcessEnvironment& environnement = QProcessEnvironment::systemEnvironment()) {
        programme_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        programme_.setProcessEnvironment(environnement);
        programme_.start(QCoreApplication::applicationFilePath(),
                         Programme_Auxiliaire::Arguments("session-ouverte")
                             << QStringLiteral("--wm=%1").arg(QLatin1String(gestionnaire)));
        ASSERT_TRUE(programme_.waitForStarted(10000));
        pid_ = programme_.processId();
        QByteArray sortie;
        const QDeadlineTimer limite(60000);
        while (marque_.isEmpty() && programme_.state() == QProcess::Running && !limite.hasExpired()) {
            programme_.waitForReadyRead(100);
            sortie += programme_.readAllStandardOutput();
            for (const QByteArray& ligne : sortie.split('\n'))
                if (ligne.startsWith("SESSION ")) marque_ = ligne.mid(8).trimmed();
        }
        if (marque_.isEmpty()) {
            programme_.kill();
            programme_.waitForFinished(10000);
            sortie += programme_.readAllStandardOutput();
            const qsizetype raison = sortie.indexOf("NO SESSION ");
            if (raison >= 0) PIVEX_SANS_PARTIE_REELLE(sortie.mid(raison + 11).trimmed().toStdString());
            FAIL() << "the session did not start:\n" << sortie.toStdString();
        }
        EXPECT_FALSE(Marques(marque_).isEmpty()) << "nothing carries the session's mark";
    }

    // Ends the program, killed or by itself, and checks that nothing of its session is left.
    void Finir(bool tue) {
        if (tue) {
            programme_.kill();
        } else {
            programme_.closeWriteChannel();
        }
        ASSERT_TRUE(programme_.waitForFinished(30000));
        if (!tue) {
            EXPECT_EQ(programme_.exitCode(), 0) << programme_.readAllStandardOutput().toStdString();
        }
        EXPECT_TRUE(QTest::qWaitFor([this] { return Marques(marque_).isEmpty(); }, 15000))
            << "left running:\n"
            << Marques(marque_).join(QLatin1Char('\n')).toStdString();
    }

    QProcess programme_;
    qint64 pid_ = 0;
    QByteArray marque_;
};

struct Cas_Fin {
    const char* nom;  // the case's name in the test's name
    const char* gestionnaire;
    bool tue;  // killed (SIGKILL) rather than ended by itself
};
void PrintTo(const Cas_Fin& c, std::ostream* os) { *os << c.nom; }

class SessionEnd : public Programme_En_Session, public ::testing::WithParamInterface<Cas_Fin> {};

}  // namespace

TEST_P(SessionEnd, LeavesNothingRunning) {
    Demarrer(GetParam().gestionnaire);
    if (HasFatalFailure() || IsSkipped()) return;
    Finir(GetParam().tue);
}

INSTANTIATE_TEST_SUITE_P(Managers, SessionEnd,
                         ::testing::Values(Cas_Fin{"OpenboxEnds", "openbox", false},
                                           Cas_Fin{"OpenboxKilled", "openbox", true},
                                           Cas_Fin{"IcewmEnds", "icewm", false}, Cas_Fin{"IcewmKilled", "icewm", true},
                                           Cas_Fin{"Xfwm4Ends", "xfwm4", false}, Cas_Fin{"Xfwm4Killed", "xfwm4", true}),
                         [](const ::testing::TestParamInfo<Cas_Fin>& info) { return std::string(info.param.nom); });

// On a machine where the D-Bus libraries can start a session bus by themselves (dbus-launch),
// the program, whose windows look for a bus, starts none: a dbus-launch first in the PATH
// notes its call and leaves a process behind, as a bus would stay.
TEST_F(Programme_En_Session, TheProgramStartsNoBusOfItsOwn) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString lancement = dossier.filePath(QStringLiteral("dbus-launch"));
    {
        QFile script(lancement);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\n"
                                    "echo \"$@\" >> '%1.called'\n"
                                    "sleep 300 < /dev/null > /dev/null 2>&1 &\n"
                                    "exit 1\n")
                         .arg(lancement)
                         .toLocal8Bit());
        ASSERT_TRUE(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environnement.insert(QStringLiteral("PATH"),
                         dossier.path() + QLatin1Char(':') + environnement.value(QStringLiteral("PATH")));
    Demarrer("openbox", environnement);
    if (HasFatalFailure() || IsSkipped()) return;
    Finir(false);
    EXPECT_FALSE(QFile::exists(lancement + QStringLiteral(".called")));
}

// Without dbus-daemon the session does not start, and its reason names the bus and its package.
TEST(SessionStart, NamesTheBusWhenDbusDaemonIsMissing) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    for (const QString& outil :
         {QStringLiteral("Xvfb"), QStringLiteral("xfwm4"), QStringLiteral("xprop"), QStringLiteral("xwininfo")}) {
        const QString chemin = QStandardPaths::findExecutable(outil);
        if (chemin.isEmpty()) PIVEX_SANS_PARTIE_REELLE(outil.toStdString() + " not found");
        ASSERT_TRUE(QFile::link(chemin, dossier.filePath(outil)));
    }
    QProcess programme;
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QStringLiteral("PATH"), dossier.path());
    programme.setProcessEnvironment(environnement);
    programme.start(QCoreApplication::applicationFilePath(), Programme_Auxiliaire::Arguments("session-ouverte")
                                                                 << QStringLiteral("--wm=xfwm4"));
    programme.closeWriteChannel();
    ASSERT_TRUE(programme.waitForFinished(60000));
    const QString sortie = QString::fromLocal8Bit(programme.readAllStandardOutput());
    EXPECT_EQ(programme.exitCode(), 3) << sortie.toStdString();
    EXPECT_TRUE(sortie.contains(QLatin1String("NO SESSION dbus-daemon not found")) &&
                sortie.contains(QLatin1String("package dbus-daemon")))
        << sortie.toStdString();
}
