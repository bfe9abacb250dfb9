#include "support/lighttpd_server.h"

#include <QFile>
#include <QRegularExpression>

namespace Lighttpd_Test {

QByteArray Serveur::Configuration() const {
    const QByteArray d = QFile::encodeName(Dossier());
    QByteArray conf;
    conf += "server.document-root = \"" + d + "/www\"\n";
    conf += "server.bind = \"127.0.0.1\"\n";
    conf += "server.port = " + QByteArray::number(Port_Serveur()) + "\n";
    conf += "server.tag = \"\"\n";
    // The tests change the served files as they go: each request sees them as they are.
    conf += "server.stat-cache-engine = \"disable\"\n";
    conf += "server.errorlog = \"" + d + "/error.log\"\n";
    conf += "server.pid-file = \"" + d + "/lighttpd.pid\"\n";
    conf += "index-file.names = ( \"index.html\" )\n";
    conf +=
        "mimetype.assign = ( \".html\" => \"text/html\", \".zip\" => \"application/zip\", \".jpg\" => \"image/jpeg\" )\n";
    conf += "server.modules += ( \"mod_rewrite\", \"mod_redirect\" )\n";
    // The query may hold other arguments before item=; $2 is its digits, e.g.
    // "/itm/ws/eBayISAPI.dll?a=1&item=42" becomes /items/42.html.
    conf += "url.rewrite-once = (\n"
            "    \"^/itm/ws/eBayISAPI\\.dll\\?(.*&)?item=([0-9]+)\" => \"/items/$2.html\",\n"
            "    \"^/ws/eBayISAPI\\.dll\" => \"/heure.html\",\n"
            "    \"^/verifier\\.php\" => \"/maj.html\"\n"
            ")\n";
    // With no redirections no url.redirect block is written.
    if (!Redirections.isEmpty()) {
        QByteArrayList regles;
        for (const auto& [chemin, lieu] : Redirections)
            regles += "    \"^" + QRegularExpression::escape(chemin).toUtf8() + "$\" => \"" + lieu.toUtf8() + "\"";
        conf += "url.redirect = (\n" + regles.join(",\n") + "\n)\n";
    }
    return conf;
}

QStringList Serveur::Arguments(const QString& fichier_configuration) const {
    return {QStringLiteral("-D"), QStringLiteral("-f"), fichier_configuration};
}

}  // namespace Lighttpd_Test
