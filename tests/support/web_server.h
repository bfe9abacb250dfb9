#pragma once
// A real web server for the network tests (nginx, apache2, lighttpd from Debian), started
// by the test as a child process on 127.0.0.1 free ports, in the foreground, with a
// private configuration and folder (pid, logs and temporary files there too), and stopped
// with the object; a test program that dies takes its server along. Each server serves
// the files of Racine() and answers the paths the program asks for:
//   /itm/ws/eBayISAPI.dll?ViewItem&item=N   items/N.html
//   /ws/eBayISAPI.dll?EbayTime              heure.html
//   /verifier.php?...                       maj.html
//   /                                       index.html
// and any other path with the file of that name.
#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

namespace Serveur_Web_Test {

class Serveur {
public:
    virtual ~Serveur();
    Serveur(const Serveur&) = delete;
    Serveur& operator=(const Serveur&) = delete;

    // Starts the server and waits (with a deadline) until every port accepts connections.
    // False with the reason when it cannot: no server program, a configuration it refuses,
    // no free port.
    bool Demarrer(QString& raison);
    void Arreter();

    // The served files go here (folders made as needed by Ecrire).
    QString Racine() const;
    bool Ecrire(const QString& chemin, const QByteArray& contenu) const;

    // The PIVEX_HOSTS text that sends every host to one port.
    static QString Correspondances(quint16 port);

    // What the server wrote in its error log.
    QString Journal_Erreurs() const;

protected:
    Serveur(QString programme, int nombre_ports);
    quint16 Port(int i) const { return ports_.value(i); }
    QString Dossier() const { return dossier_.path(); }
    // The configuration file's text, once the ports are known, and the program's arguments.
    virtual QByteArray Configuration() const = 0;
    virtual QStringList Arguments(const QString& fichier_configuration) const = 0;
    // Called before the start, once the folders exist.
    virtual bool Preparer(QString&) { return true; }

private:
    QString programme_;
    int nombre_ports_;
    QTemporaryDir dossier_;
    QProcess processus_;
    QList<quint16> ports_;
};

}  // namespace Serveur_Web_Test
