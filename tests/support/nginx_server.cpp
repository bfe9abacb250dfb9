#include "support/nginx_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <csignal>

#include <sys/prctl.h>

namespace Nginx_Test {

namespace {

// What both servers answer. nginx maps a path to a file without its query: the item
// number comes from the query's "item" argument.
const char* const Emplacements = R"(
        location = /itm/ws/eBayISAPI.dll { try_files /items/$arg_item.html =404; }
        location = /ws/eBayISAPI.dll { try_files /heure.html =404; }
        location = /verifier.php { try_files /maj.html =404; }
        location / { index index.html; }
)";

QByteArray Configuration(const QString& dossier, quint16 port_longueur, quint16 port_fragments) {
    const QByteArray d = QFile::encodeName(dossier);
    QByteArray conf;
    // One process that stays in the foreground, as the user that runs the test (no workers
    // under another user, who could not read the private folder).
    conf += "master_process off;\n";
    conf += "pid " + d + "/nginx.pid;\n";
    conf += "error_log " + d + "/error.log info;\n";
    conf += "events { worker_connections 64; }\n";
    conf += "http {\n";
    conf += "    types { text/html html; }\n";
    conf += "    default_type text/html;\n";
    conf += "    access_log " + d + "/access.log;\n";
    for (const char* sorte : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"})
        conf += "    " + QByteArray(sorte) + "_temp_path " + d + "/temp/" + sorte + ";\n";
    conf += "    keepalive_timeout 300s;\n";
    // A client that asks for compressed pages gets them, as from most servers.
    conf += "    gzip on;\n";
    conf += "    gzip_min_length 1;\n";
    conf += "    root " + d + "/www;\n";
    conf += "    server {\n";
    conf += "        listen 127.0.0.1:" + QByteArray::number(port_longueur) + ";\n";
    conf += Emplacements;
    conf += "    }\n";
    // A substitution filter that finds nothing still takes the length away: nginx then
    // sends the page in chunks to an HTTP/1.1 client.
    conf += "    server {\n";
    conf += "        listen 127.0.0.1:" + QByteArray::number(port_fragments) + ";\n";
    conf += "        sub_filter '<!-- jamais dans une page -->' '';\n";
    conf += Emplacements;
    conf += "    }\n";
    conf += "}\n";
    return conf;
}

bool Accepte(quint16 port) {
    QTcpSocket essai;
    essai.connectToHost(QHostAddress::LocalHost, port);
    return essai.waitForConnected(200);
}

}  // namespace

Serveur::Serveur() {
    processus_.setProcessChannelMode(QProcess::MergedChannels);
    // A test program that is killed (a time-out of the test runner) takes its server along:
    // no web server is left running on the machine.
    processus_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

Serveur::~Serveur() { Arreter(); }

QString Serveur::Racine() const { return dossier_.filePath(QStringLiteral("www")); }

bool Serveur::Ecrire(const QString& chemin, const QByteArray& contenu) const {
    const QString nom = QDir(Racine()).filePath(chemin);
    if (!QDir().mkpath(QFileInfo(nom).path())) return false;
    QFile f(nom);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(contenu) == contenu.size();
}

QString Serveur::Correspondances(quint16 port) { return QStringLiteral("*=127.0.0.1:%1").arg(port); }

QString Serveur::Journal_Erreurs() const {
    QFile f(dossier_.filePath(QStringLiteral("error.log")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

bool Serveur::Demarrer(QString& raison) {
    if (!QFileInfo(Programme).isExecutable()) {
        raison = Programme + QStringLiteral(" is missing (scripts/install-test-deps installs it)");
        return false;
    }
    if (!dossier_.isValid() || !QDir().mkpath(Racine()) || !QDir().mkpath(dossier_.filePath(QStringLiteral("temp")))) {
        raison = QStringLiteral("no private folder for nginx");
        return false;
    }
    {
        // Two free ports, held together so that they differ, then let go for nginx.
        QTcpServer a, b;
        if (!a.listen(QHostAddress::LocalHost) || !b.listen(QHostAddress::LocalHost)) {
            raison = QStringLiteral("no free port on 127.0.0.1");
            return false;
        }
        port_longueur_ = a.serverPort();
        port_fragments_ = b.serverPort();
    }
    const QString conf = dossier_.filePath(QStringLiteral("nginx.conf"));
    QFile f(conf);
    if (!f.open(QIODevice::WriteOnly) || f.write(Configuration(dossier_.path(), port_longueur_, port_fragments_)) < 0) {
        raison = QStringLiteral("cannot write the nginx configuration");
        return false;
    }
    f.close();
    processus_.start(Programme, {QStringLiteral("-p"), dossier_.path() + QLatin1Char('/'), QStringLiteral("-c"), conf,
                                 QStringLiteral("-e"), dossier_.filePath(QStringLiteral("error.log")),
                                 QStringLiteral("-g"), QStringLiteral("daemon off;")});
    if (!processus_.waitForStarted(10000)) {
        raison = QStringLiteral("nginx did not start: ") + processus_.errorString();
        return false;
    }
    const bool pret = QTest::qWaitFor(
        [this] {
            return processus_.state() != QProcess::Running || (Accepte(port_longueur_) && Accepte(port_fragments_));
        },
        15000);
    if (!pret || processus_.state() != QProcess::Running) {
        raison = QStringLiteral("nginx does not accept connections: ") + QString::fromLocal8Bit(processus_.readAll()) +
                 Journal_Erreurs();
        Arreter();
        return false;
    }
    return true;
}

void Serveur::Arreter() {
    if (processus_.state() == QProcess::NotRunning) return;
    processus_.terminate();  // a quick shutdown
    if (!processus_.waitForFinished(10000)) {
        processus_.kill();
        processus_.waitForFinished(5000);
    }
}

}  // namespace Nginx_Test
