#pragma once
// lighttpd from Debian for the network tests (see web_server.h), on one port, with its
// server tag left empty: its replies carry no Server line.
#include <QList>
#include <QPair>

#include "support/web_server.h"

namespace Lighttpd_Test {

// The server's program, as Debian installs it.
inline const QString Programme = QStringLiteral("/usr/sbin/lighttpd");

class Serveur : public Serveur_Web_Test::Serveur {
public:
    Serveur() : Serveur_Web_Test::Serveur(Programme, 1) {}
    ~Serveur() override { Arreter(); }

    quint16 Port_Serveur() const { return Port(0); }

    // Redirections (set before Demarrer): a path, and the Location sent as it is written.
    QList<QPair<QString, QString>> Redirections;

protected:
    QByteArray Configuration() const override;
    QStringList Arguments(const QString& fichier_configuration) const override;
};

}  // namespace Lighttpd_Test
