/*
 * Runs a loopback HTTP server that plays chosen replies to a client under test. Each connection is
 * read up to the blank line that ends the request headers, and the request and its path are
 * recorded in the public lists. Choisir then picks a reply: a script, the time page, the update
 * answer, a small bitmap for picture paths, a fake archive for downloads, a fixture item page from
 * Dossier_Annonces, or a 404. Envoyer builds the bytes and can delay them, split them into timed
 * packets, drip them one byte at a time, cut them short, and close or reset the connection.
 */
#include "fake_ebay/fake_ebay.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include <sys/socket.h>

namespace Faux_Ebay {

namespace {

// Sends the reply one byte at a time, as a peer on its last legs or a hostile one does.
void Egoutter(QTcpSocket* socket, const QByteArray& octets, const Reponse& reponse) {
    // The timer is a child of the socket, so deleting the socket on disconnect also deletes the
    // timer and stops the drip.
    auto* goutte = new QTimer(socket);  // goes with the connection
    // A cut reply closes the connection even under Garder, as Envoyer's packet path does. Here
    // only Fermer or a cut closes it.
    const bool fermer = reponse.Apres_Envoi == Reponse::Fermer || reponse.Couper_Apres >= 0;
    QObject::connect(goutte, &QTimer::timeout, socket,
                     [socket, goutte, octets, fermer, envoyes = qsizetype(0)]() mutable {
                         // `envoyes` counts the bytes already written. A 10-byte reply at
                         // Goutte_Ms 50 needs ten ticks, about 500 ms, and the eleventh tick stops
                         // the timer.
                         if (envoyes < octets.size()) {
                             socket->write(octets.mid(envoyes++, 1));
                             socket->flush();
                             return;
                         }
                         goutte->stop();
                         if (fermer) socket->disconnectFromHost();
                     });
    // The first byte waits Delai_Ms, which already includes any Retards added in Lire, and then
    // the ticks follow every Goutte_Ms.
    QTimer::singleShot(reponse.Delai_Ms, goutte, [goutte, ms = reponse.Goutte_Ms] { goutte->start(ms); });
}

}  // namespace

Reponse Reponse::Page(const QByteArray& corps, int statut) {
    Reponse r;
    r.Statut = statut;
    // Only 200 and 404 have their own reason phrase; any other status gets "Error".
    r.Raison = statut == 200 ? "OK" : statut == 404 ? "Not Found" : "Error";
    r.Corps = corps;
    return r;
}

QByteArray Page_Heure(const QByteArray& heure) {
    // clang-format off
    return "<html><head><title>eBay - Heure officielle</title></head><body>\r\n"
           "<table><tr><td><b>eBay France</b><BR><b>" + heure + "</b></td></tr>\r\n"
           "<tr><td><b>eBay Deutschland</b><BR><b>" + heure + "</b></td></tr></table>\r\n"
           "</body></html>\r\n";
    // clang-format on
}

QByteArray Reponse_MAJ_Disponible(const QByteArray& adresse) {
    // The download address sits between two VAR1 markers, after a fixed marker text.
    return "<html><body>MAJ820311 Une nouvelle version est disponible : VAR1" + adresse + "VAR1</body></html>";
}

// Builds a BMP file by hand: a 14-byte file header and a 40-byte info header (54 bytes in all),
// then the pixel rows, with every field little-endian.
QByteArray Image() {
    // 2 x 2 pixels, 24 bits, rows padded to 4 bytes.
    QByteArray b;
    auto u16 = [&b](quint16 v) {
        b.append(char(v & 0xFF));
        b.append(char(v >> 8));
    };
    auto u32 = [&](quint32 v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    // Each row is 2 pixels × 3 bytes = 6 bytes, padded to 8, so the two rows take 16 bytes.
    const quint32 donnees = 2 * 8;
    b.append("BM");
    u32(54 + donnees);
    u32(0);
    u32(54);
    u32(40);
    u32(2);
    u32(2);
    u16(1);
    u16(24);
    u32(0);
    u32(donnees);
    // 2835 pixels per metre is about 72 dpi.
    u32(2835);
    u32(2835);
    u32(0);
    u32(0);
    // Each row holds two 3-byte pixels followed by two zero padding bytes.
    const char lignes[] = {'\x20', '\x60', '\xC0', '\xFF', '\xFF', '\xFF', 0, 0,
                           '\x00', '\x80', '\x00', '\x10', '\x10', '\xE0', 0, 0};
    b.append(lignes, sizeof(lignes));
    return b;
}

Serveur::Serveur(QObject* parent) : QObject(parent), serveur_(new QTcpServer(this)) {
    connect(serveur_, &QTcpServer::newConnection, this, &Serveur::Nouvelle_Connexion);
}

Serveur::~Serveur() = default;

// Listens only on loopback. With port 0 the system picks a free port, which Port then reports.
bool Serveur::Demarrer(quint16 port) { return serveur_->listen(QHostAddress::LocalHost, port); }

quint16 Serveur::Port() const { return serveur_->serverPort(); }

QString Serveur::Correspondances() const { return QStringLiteral("*=127.0.0.1:%1").arg(Port()); }

// A script for an exact path overrides every built-in reply, and defining the same path again
// replaces it. A "*" script is used only when nothing else matches.
void Serveur::Definir(const QString& chemin, const Reponse& reponse) { scripts_.insert(chemin, reponse); }
void Serveur::Effacer_Scripts() { scripts_.clear(); }

void Serveur::Nouvelle_Connexion() {
    while (QTcpSocket* socket = serveur_->nextPendingConnection()) {
        // `entrees_` holds the bytes received so far on each socket, until its headers are
        // complete.
        socket->setParent(this);
        entrees_.insert(socket, QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Lire(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            entrees_.remove(socket);
            socket->deleteLater();
        });
    }
}

void Serveur::Lire(QTcpSocket* socket) {
    // Once a request has been handled its entry is gone, so any later bytes on that connection are
    // ignored.
    if (!entrees_.contains(socket)) return;
    QByteArray& entree = entrees_[socket];
    entree += socket->readAll();
    const qsizetype fin = entree.indexOf("\r\n\r\n");
    if (fin < 0) return;
    // Anything after the blank line, such as a request body, is dropped.
    const QByteArray requete = entree.left(fin + 4);
    entrees_.remove(socket);  // one request per connection
    Requetes.append(requete);
    const QByteArray ligne = requete.left(requete.indexOf("\r\n"));
    // The path is the text between the first and the last space: "GET /itm?x HTTP/1.1" gives
    // "/itm?x". With no second space, the chop removes everything and the path is empty.
    QByteArray chemin = ligne.mid(ligne.indexOf(' ') + 1);
    chemin.chop(chemin.size() - chemin.lastIndexOf(' '));
    Chemins.append(chemin);
    if (Journal) std::fprintf(stderr, "%s\n", ligne.constData());
    Reponse reponse = Choisir(chemin);
    // Adds the delay set for this exact path, or else the "*" delay, or else 0.
    reponse.Delai_Ms += Retards.value(QString::fromLatin1(chemin), Retards.value(QStringLiteral("*")));
    Envoyer(socket, reponse);
}

QByteArray Serveur::Page_Annonce(const QByteArray& chemin, bool& trouve) const {
    trouve = false;
    if (Dossier_Annonces.isEmpty()) return {};
    static const QRegularExpression par_cle(QStringLiteral("[?&]item=([0-9]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression chiffres(QStringLiteral("([0-9]{6,})"));
    const QString texte = QString::fromLatin1(chemin);
    QString numero;
    // The `item=` value wins; otherwise the last run of six or more digits is used, so
    // "/itm/12345678?x=1" gives "12345678".
    if (auto m = par_cle.match(texte); m.hasMatch()) {
        numero = m.captured(1);
    } else {
        auto it = chiffres.globalMatch(texte);
        while (it.hasNext()) numero = it.next().captured(1);
    }
    if (numero.isEmpty()) return {};
    // Searches subfolders too. Any page whose base name contains the number matches, and sorting
    // makes the served file the alphabetically first match on every run.
    QDirIterator fichiers(Dossier_Annonces, {QStringLiteral("*.htm"), QStringLiteral("*.html")}, QDir::Files,
                          QDirIterator::Subdirectories);
    QStringList trouves;
    while (fichiers.hasNext()) {
        const QString f = fichiers.next();
        if (QFileInfo(f).completeBaseName().contains(numero)) trouves.append(f);
    }
    if (trouves.isEmpty()) return {};
    trouves.sort();
    QFile fichier(trouves.first());
    // An unreadable file counts as not found, so the "*" script or the 404 follows.
    if (!fichier.open(QIODevice::ReadOnly)) return {};
    trouve = true;
    return fichier.readAll();
}

Reponse Serveur::Choisir(const QByteArray& chemin) const {
    const QString cle = QString::fromLatin1(chemin);
    // Checks run in this order: exact script, time page, update check, home page, pictures,
    // downloads, item pages, "*" script, and finally 404.
    if (scripts_.contains(cle)) return scripts_.value(cle);
    if (chemin == "/ws/eBayISAPI.dll?EbayTime") return Reponse::Page(Page_Heure(Heure_Officielle));
    if (chemin.startsWith("/verifier.php")) return Reponse::Page(Reponse_MAJ);
    if (chemin == "/" || chemin.isEmpty()) return Reponse::Page("<html><body>Bienvenue</body></html>");
    const QByteArray bas = chemin.toLower();
    if (bas.endsWith(".jpg") || bas.endsWith(".jpeg") || bas.endsWith(".png") || bas.endsWith(".gif") ||
        bas.endsWith(".bmp")) {
        Reponse r = Reponse::Page(Image());
        r.Type = "image/bmp";
        return r;
    }
    if (bas.startsWith("/telechargements/") || bas.endsWith(".zip") || bas.endsWith(".exe")) {
        Reponse r = Reponse::Page("PK\x03\x04 fichier de mise a jour de Pivex\r\n");
        r.Type = "application/zip";
        return r;
    }
    bool trouve = false;
    const QByteArray page = Page_Annonce(chemin, trouve);
    if (trouve) return Reponse::Page(page);
    if (scripts_.contains(QStringLiteral("*"))) return scripts_.value(QStringLiteral("*"));
    return Reponse::Page("<html><body>Page introuvable</body></html>", 404);
}

void Serveur::Envoyer(QTcpSocket* socket, const Reponse& reponse) {
    // When Brut is set it is sent exactly as given, and no headers are built.
    QByteArray octets = reponse.Brut;
    if (octets.isEmpty()) {
        const QByteArray& fin = reponse.Fin_Ligne;
        octets = "HTTP/1.1 " + QByteArray::number(reponse.Statut) + ' ' + reponse.Raison + fin;
        // The fixed Date header makes the replies identical from one run to the next.
        octets += "Date: Sat, 12 Dec 2026 13:00:00 GMT" + fin;
        if (reponse.Entete_Serveur) octets += "Server: Faux-Ebay/1.0" + fin;
        octets += "Content-Type: " + reponse.Type + fin;
        if (reponse.Fragmente) {
            octets += "Transfer-Encoding: chunked" + fin + fin;
            for (qsizetype i = 0, n = 0; i < reponse.Corps.size(); ++n) {
                // Chunk sizes cycle through Tailles_Fragments, each at least 1, or are 64 when it
                // is empty. A 150-byte body with {100} gives chunks of 100 and 50, whose size
                // lines are "64" and "32" in hex.
                const int taille = reponse.Tailles_Fragments.isEmpty()
                                       ? 64
                                       : std::max(1, reponse.Tailles_Fragments[n % reponse.Tailles_Fragments.size()]);
                const QByteArray morceau = reponse.Corps.mid(i, taille);
                // The chunk lines always end in CRLF; only the header lines follow Fin_Ligne.
                octets += QByteArray::number(morceau.size(), 16) + "\r\n" + morceau + "\r\n";
                i += morceau.size();
            }
            octets += "0\r\n\r\n";
        } else {
            // Without Longueur, the client can find the end of the body only when the connection
            // closes.
            if (reponse.Longueur) octets += "Content-Length: " + QByteArray::number(reponse.Corps.size()) + fin;
            octets += "Connection: close" + fin + fin + reponse.Corps;
        }
    }
    // The cut counts bytes of the whole reply, headers included.
    if (reponse.Couper_Apres >= 0) octets.truncate(reponse.Couper_Apres);
    if (reponse.Goutte_Ms > 0) return Egoutter(socket, octets, reponse);

    QList<QByteArray> paquets;
    qsizetype debut = 0;
    for (int coupure : reponse.Coupures) {
        // Offsets below zero count from the end. An offset that does not move forward, or falls
        // outside the reply, is skipped: 100 bytes with {10, -20} gives packets 0–10, 10–80 and
        // 80–100.
        if (coupure < 0) coupure += static_cast<int>(octets.size());
        if (coupure <= debut || coupure >= octets.size()) continue;
        paquets.append(octets.mid(debut, coupure - debut));
        debut = coupure;
    }
    paquets.append(octets.mid(debut));

    // The QPointer lets a pending timer see that the socket was deleted after a disconnect.
    QPointer<QTcpSocket> cible(socket);
    const Reponse::Fin fin =
        (reponse.Couper_Apres >= 0 && reponse.Apres_Envoi == Reponse::Garder) ? Reponse::Fermer : reponse.Apres_Envoi;
    int instant = reponse.Delai_Ms;
    for (qsizetype i = 0; i < paquets.size(); ++i) {
        const QByteArray paquet = paquets[i];
        const bool dernier = (i + 1 == paquets.size());
        // Packet i leaves at Delai_Ms + i × Pause_Ms. Only the last packet decides how the
        // connection ends.
        QTimer::singleShot(instant, this, [cible, paquet, dernier, fin] {
            if (!cible) return;
            cible->write(paquet);
            cible->flush();
            if (!dernier) return;
            if (fin == Reponse::Fermer) {
                cible->disconnectFromHost();
            } else if (fin == Reponse::Reinitialiser) {
                const int descripteur = static_cast<int>(cible->socketDescriptor());
                // A zero linger timeout makes the close send a TCP reset instead of an orderly
                // shutdown.
                const linger l{1, 0};
                if (descripteur >= 0) ::setsockopt(descripteur, SOL_SOCKET, SO_LINGER, &l, sizeof(l));
                cible->abort();
            }
        });
        instant += reponse.Pause_Ms;
    }
}

}  // namespace Faux_Ebay
