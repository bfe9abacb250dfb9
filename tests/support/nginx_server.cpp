#include "support/nginx_server.h"

#include <QDir>
#include <QFile>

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

}  // namespace

QByteArray Serveur::Configuration() const {
    const QByteArray d = QFile::encodeName(Dossier());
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
    conf += "        listen 127.0.0.1:" + QByteArray::number(Port_Longueur()) + ";\n";
    conf += Emplacements;
    conf += "    }\n";
    // A substitution filter that finds nothing still takes the length away: nginx then
    // sends the page in chunks to an HTTP/1.1 client.
    conf += "    server {\n";
    conf += "        listen 127.0.0.1:" + QByteArray::number(Port_Fragments()) + ";\n";
    conf += "        sub_filter '<!-- jamais dans une page -->' '';\n";
    conf += Emplacements;
    conf += "    }\n";
    conf += "}\n";
    return conf;
}

QStringList Serveur::Arguments(const QString& fichier_configuration) const {
    return {QStringLiteral("-p"),  Dossier() + QLatin1Char('/'), QStringLiteral("-c"),
            fichier_configuration, QStringLiteral("-e"),         QDir(Dossier()).filePath(QStringLiteral("error.log")),
            QStringLiteral("-g"),  QStringLiteral("daemon off;")};
}

}  // namespace Nginx_Test
