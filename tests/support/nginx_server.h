#pragma once
// nginx from Debian for the network tests (see web_server.h). It serves the files of
// Racine() on two ports: with their length, the connection kept open for the next request
// (Port_Longueur), and the same files re-sent in chunked coding by nginx's own filter
// (Port_Fragments). A client that asks for compressed pages gets them, as from most servers.
#include "support/web_server.h"

namespace Nginx_Test {

// The server's program, as Debian installs it.
inline const QString Programme = QStringLiteral("/usr/sbin/nginx");

class Serveur : public Serveur_Web_Test::Serveur {
public:
    Serveur() : Serveur_Web_Test::Serveur(Programme, 2) {}
    ~Serveur() override { Arreter(); }

    quint16 Port_Longueur() const { return Port(0); }
    quint16 Port_Fragments() const { return Port(1); }

protected:
    QByteArray Configuration() const override;
    QStringList Arguments(const QString& fichier_configuration) const override;
};

}  // namespace Nginx_Test
