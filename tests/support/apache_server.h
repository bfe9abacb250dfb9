#pragma once
// apache2 from Debian for the network tests (see web_server.h), on two ports: the files as
// they are (Port_Simple), and every reply compressed by mod_deflate even for a client that
// does not ask for it ("force-gzip", Port_Compresse), as a server set up that way answers.
#include <QStringList>

#include "support/web_server.h"

namespace Apache_Test {

// The server's program, as Debian installs it, and its modules.
inline const QString Programme = QStringLiteral("/usr/sbin/apache2");
inline const QString Dossier_Modules = QStringLiteral("/usr/lib/apache2/modules");

class Serveur : public Serveur_Web_Test::Serveur {
public:
    Serveur() : Serveur_Web_Test::Serveur(Programme, 2) {}
    ~Serveur() override { Arreter(); }

    quint16 Port_Simple() const { return Port(0); }
    quint16 Port_Compresse() const { return Port(1); }

    // Paths answered "204 No Content" (set before Demarrer).
    QStringList Sans_Contenu;

protected:
    QByteArray Configuration() const override;
    QStringList Arguments(const QString& fichier_configuration) const override;
    bool Preparer(QString& raison) override;
};

}  // namespace Apache_Test
