/*
 * Builds the apache configuration and command line that the shared web-server base runs, and
 * readies its folder before the start. Configuration puts every working path under Dossier(),
 * loads the modules from Dossier_Modules, and declares two virtual hosts with the same rewrite
 * rules and 204 redirects; only the second forces DEFLATE on every reply. Preparer writes the
 * types file that the configuration names, and opens the folder and Racine() to apache's serving
 * processes.
 */
#include "support/apache_server.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

namespace Apache_Test {

QByteArray Serveur::Configuration() const {
    const QByteArray d = QFile::encodeName(Dossier());
    const QByteArray m = QFile::encodeName(Dossier_Modules);
    QByteArray conf;
    conf += "ServerRoot \"" + d + "\"\n";
    conf += "ServerName localhost\n";
    conf += "PidFile " + d + "/apache.pid\n";
    conf += "DefaultRuntimeDir " + d + "\n";
    conf += "ErrorLog " + d + "/error.log\n";
    conf += "LogLevel warn\n";
    // Started by root, apache serves from processes of another user (Preparer opens the
    // folder to them); started by anyone else it stays that user.
    if (::geteuid() == 0) conf += "User nobody\nGroup nogroup\n";
    // Each module name gives one line, e.g. "mime" becomes "LoadModule mime_module
    // <modules>/mod_mime.so".
    for (const char* module :
         {"mpm_event", "authz_core", "mime", "dir", "alias", "rewrite", "env", "filter", "deflate"})
        conf += "LoadModule " + QByteArray(module) + "_module " + m + "/mod_" + module + ".so\n";
    // The types file is the empty one Preparer writes, so the three AddType lines give the only
    // types served.
    conf += "TypesConfig " + d + "/mime.types\n";
    conf += "AddType text/html .html\nAddType application/zip .zip\nAddType image/jpeg .jpg\n";
    conf += "DocumentRoot " + d + "/www\n";
    conf += "DirectoryIndex index.html\n";
    conf += "<Directory " + d + "/www>\n    Require all granted\n</Directory>\n";
    // Each virtual host has its own rewriting: the paths the program asks for.
    QByteArray chemins = "    RewriteEngine on\n"
                         "    RewriteCond %{QUERY_STRING} (^|&)item=([0-9]+)\n"
                         "    RewriteRule ^/itm/ws/eBayISAPI\\.dll$ /items/%2.html [L]\n"
                         "    RewriteRule ^/ws/eBayISAPI\\.dll$ /heure.html [L]\n"
                         "    RewriteRule ^/verifier\\.php$ /maj.html [L]\n";
    // Each path of Sans_Contenu adds a Redirect 204 line to the shared rules, so both hosts answer
    // it with no body.
    for (const QString& chemin : Sans_Contenu) chemins += "    Redirect 204 " + chemin.toUtf8() + "\n";
    // The shared rules go inside each host, so both ports rewrite the same paths; only the
    // compressed port also gets force-gzip and the DEFLATE filter.
    for (const quint16 port : {Port_Simple(), Port_Compresse()}) {
        conf += "Listen 127.0.0.1:" + QByteArray::number(port) + "\n";
        conf += "<VirtualHost 127.0.0.1:" + QByteArray::number(port) + ">\n" + chemins;
        if (port == Port_Compresse()) conf += "    SetEnv force-gzip 1\n    SetOutputFilter DEFLATE\n";
        conf += "</VirtualHost>\n";
    }
    return conf;
}

QStringList Serveur::Arguments(const QString& fichier_configuration) const {
    return {QStringLiteral("-f"), fichier_configuration, QStringLiteral("-DFOREGROUND")};
}

// Opening write-only creates mime.types, or empties it; nothing is written into it.
bool Serveur::Preparer(QString& raison) {
    QFile types(QDir(Dossier()).filePath(QStringLiteral("mime.types")));
    if (!types.open(QIODevice::WriteOnly)) {
        raison = QStringLiteral("cannot write apache's types file");
        return false;
    }
    // The serving processes of another user read the served files (nothing secret in them).
    const QFile::Permissions ouvert = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                      QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    // Both the folder and Racine() get read, write and search for the owner and read and search
    // for everyone else (0755).
    if (!QFile::setPermissions(Dossier(), ouvert) || !QFile::setPermissions(Racine(), ouvert)) {
        raison = QStringLiteral("cannot open the served folder to apache");
        return false;
    }
    return true;
}

}  // namespace Apache_Test
