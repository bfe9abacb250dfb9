#pragma once
// A real web server for the network tests: nginx from Debian, started by the test as a
// child process on 127.0.0.1, in the foreground, with a private configuration and folder
// (pid, logs and temporary files there too), and stopped with the object. It serves the
// files of Racine() on two ports: with their length, the connection kept open for the
// next request (Port_Longueur), and the same files re-sent in chunked coding by nginx's
// own filter (Port_Fragments).
//
// Paths it answers, as the program asks for them:
//   /itm/ws/eBayISAPI.dll?ViewItem&item=N   items/N.html
//   /ws/eBayISAPI.dll?EbayTime              heure.html
//   /verifier.php?...                       maj.html
//   /                                       index.html
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

namespace Nginx_Test {

// The server's program, as Debian installs it.
inline const QString Programme = QStringLiteral("/usr/sbin/nginx");

class Serveur {
public:
    Serveur();
    ~Serveur();
    Serveur(const Serveur&) = delete;
    Serveur& operator=(const Serveur&) = delete;

    // Starts the server and waits (with a deadline) until both ports accept connections.
    // False with the reason when it cannot: no nginx, a configuration it refuses, no port.
    bool Demarrer(QString& raison);
    void Arreter();

    // The served files go here (folders made as needed by Ecrire).
    QString Racine() const;
    bool Ecrire(const QString& chemin, const QByteArray& contenu) const;

    quint16 Port_Longueur() const { return port_longueur_; }
    quint16 Port_Fragments() const { return port_fragments_; }
    // The PIVEX_HOSTS text that sends every host to one of the ports.
    static QString Correspondances(quint16 port);

    // What nginx wrote in its error log (the reason of a "400" is there).
    QString Journal_Erreurs() const;

private:
    QTemporaryDir dossier_;
    QProcess processus_;
    quint16 port_longueur_ = 0;
    quint16 port_fragments_ = 0;
};

}  // namespace Nginx_Test
