/*
 * Runs a real web server as a child process for tests. Demarrer checks the program, makes a
 * private folder with a document root, and reserves one free port per wanted port. It then lets
 * the derived class prepare and write its configuration, starts the program, and waits until every
 * port accepts a connection. Ecrire places files under the root, and Arreter stops the process,
 * first with a signal it can handle, then by force.
 */
#include "support/web_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <csignal>
#include <memory>
#include <vector>

#include <sys/prctl.h>

namespace Serveur_Web_Test {

namespace {

bool Accepte(quint16 port) {
    QTcpSocket essai;
    essai.connectToHost(QHostAddress::LocalHost, port);
    // A connection made within 200 ms counts as accepting; the socket closes when essai leaves
    // scope.
    return essai.waitForConnected(200);
}

}  // namespace

Serveur::Serveur(QString programme, int nombre_ports) : programme_(std::move(programme)), nombre_ports_(nombre_ports) {
    // Output and errors share one channel, so one readAll gives both when the start fails.
    processus_.setProcessChannelMode(QProcess::MergedChannels);
    // A test program that is killed (a time-out of the test runner) takes its server along:
    // no web server is left running on the machine.
    processus_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

// Derived classes stop their server in their own destructor when it matters; this one is
// the last resort.
Serveur::~Serveur() { Arreter(); }

QString Serveur::Racine() const { return dossier_.filePath(QStringLiteral("www")); }

bool Serveur::Ecrire(const QString& chemin, const QByteArray& contenu) const {
    const QString nom = QDir(Racine()).filePath(chemin);
    // Missing parent folders are created first, so "a/b/page.html" works on an empty root.
    if (!QDir().mkpath(QFileInfo(nom).path())) return false;
    QFile f(nom);
    // True only when the file opened and every byte was written.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(contenu) == contenu.size();
}

QString Serveur::Correspondances(quint16 port) { return QStringLiteral("*=127.0.0.1:%1").arg(port); }

QString Serveur::Journal_Erreurs() const {
    QFile f(dossier_.filePath(QStringLiteral("error.log")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

bool Serveur::Demarrer(QString& raison) {
    if (!QFileInfo(programme_).isExecutable()) {
        raison = programme_ + QStringLiteral(" is missing (scripts/install-test-deps installs it)");
        return false;
    }
    if (!dossier_.isValid() || !QDir().mkpath(Racine()) || !QDir().mkpath(dossier_.filePath(QStringLiteral("temp")))) {
        raison = QStringLiteral("no private folder for ") + programme_;
        return false;
    }
    {
        // Free ports, held together so that they differ, then let go for the server.
        std::vector<std::unique_ptr<QTcpServer>> tenus;
        // Each QTcpServer keeps listening while the next port is asked for, so the system cannot
        // hand out the same port twice. All of them close when tenus leaves the block, and the
        // server can then bind those ports.
        ports_.clear();
        for (int i = 0; i < nombre_ports_; ++i) {
            tenus.push_back(std::make_unique<QTcpServer>());
            // No port is named, so the system picks a free one.
            if (!tenus.back()->listen(QHostAddress::LocalHost)) {
                raison = QStringLiteral("no free port on 127.0.0.1");
                return false;
            }
            ports_.append(tenus.back()->serverPort());
        }
    }
    if (!Preparer(raison)) return false;
    const QString conf = dossier_.filePath(QStringLiteral("server.conf"));
    QFile f(conf);
    // Configuration() is called only now, once ports_ holds the chosen ports.
    if (!f.open(QIODevice::WriteOnly) || f.write(Configuration()) < 0) {
        raison = QStringLiteral("cannot write the configuration of ") + programme_;
        return false;
    }
    // Closed before the start, so the whole file is on disk when the server reads it.
    f.close();
    processus_.start(programme_, Arguments(conf));
    if (!processus_.waitForStarted(10000)) {
        raison = programme_ + QStringLiteral(" did not start: ") + processus_.errorString();
        return false;
    }
    const bool pret = QTest::qWaitFor(
        [this] {
            // A process that has exited ends the wait at once rather than after 15 s; the check
            // after the wait tells that case from success.
            if (processus_.state() != QProcess::Running) return true;
            for (const quint16 port : ports_)
                if (!Accepte(port)) return false;
            return true;
        },
        15000);
    if (!pret || processus_.state() != QProcess::Running) {
        // The server's merged output and its error log go into the reason, to show why it did not
        // come up.
        raison = programme_ + QStringLiteral(" does not accept connections: ") +
                 QString::fromLocal8Bit(processus_.readAll()) + Journal_Erreurs();
        Arreter();
        return false;
    }
    return true;
}

void Serveur::Arreter() {
    if (processus_.state() == QProcess::NotRunning) return;
    processus_.terminate();  // a quick shutdown
    // If the process has not exited after 10 s, it is killed, with up to 5 s more for it to end.
    if (!processus_.waitForFinished(10000)) {
        processus_.kill();
        processus_.waitForFinished(5000);
    }
}

}  // namespace Serveur_Web_Test
