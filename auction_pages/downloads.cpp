#include "auction_pages/downloads.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTcpSocket>
#include <QTimer>
#include <limits>
#include <optional>

#include "auction_pages/hosts.h"
#include "auction_pages/socket.h"
#include "foundations/globals.h"
#include "foundations/store/database.h"

namespace {

struct Adresse {
    QString Hote;
    quint16 Port = 80;
    QString Chemin;
};

std::optional<Adresse> Lire_Adresse(const QString& texte) {
    const QString prefixe = QStringLiteral("http://");
    if (!texte.startsWith(prefixe, Qt::CaseInsensitive)) return std::nullopt;
    const QString reste = texte.mid(prefixe.size());
    qsizetype fin_hote = reste.size();
    for (const QChar c : {QLatin1Char('/'), QLatin1Char('?'), QLatin1Char('#')}) {
        const qsizetype i = reste.indexOf(c);
        if (i >= 0 && i < fin_hote) fin_hote = i;
    }
    Adresse a;
    QString hote = reste.left(fin_hote);
    a.Chemin = reste.mid(fin_hote);
    const qsizetype diese = a.Chemin.indexOf(QLatin1Char('#'));
    if (diese >= 0) a.Chemin.truncate(diese);
    if (a.Chemin.isEmpty() || a.Chemin.startsWith(QLatin1Char('?'))) a.Chemin.prepend(QLatin1Char('/'));
    const qsizetype deux_points = hote.lastIndexOf(QLatin1Char(':'));
    if (deux_points >= 0) {
        bool ok = false;
        const uint port = hote.mid(deux_points + 1).toUInt(&ok);
        if (!ok || port == 0 || port > 65535) return std::nullopt;
        a.Port = static_cast<quint16>(port);
        hote.truncate(deux_points);
    }
    if (hote.isEmpty() || hote.contains(QLatin1Char('@'))) return std::nullopt;
    a.Hote = hote;
    // The request line carries bytes: anything outside printable ASCII is escaped.
    a.Chemin = QString::fromLatin1(a.Chemin.toUtf8().toPercentEncoding("/?&=:;,+$-_.!~*'()%@[]"));
    return a;
}

// One GET, read to its end: status, headers, and the body (plain, by length, or chunked).
class Echange {
public:
    Telechargement::Resultat Resultat;
    QByteArray Corps;
    QByteArray Redirection;

    // Ends by the deadline whatever the peer does.
    void Executer(const Adresse& a, const QDeadlineTimer& echeance) {
        QTcpSocket socket;
        QEventLoop boucle;
        QTimer delai;
        delai.setSingleShot(true);
        QTimer total;
        total.setSingleShot(true);
        auto Relancer = [&] {
            if (Winsock::Delai_Sans_Progres() > 0) delai.start(Winsock::Delai_Sans_Progres());
        };
        auto Finir = [&](const QString& erreur) {
            if (termine_) return;
            termine_ = true;
            if (!erreur.isEmpty()) Resultat.Erreur = erreur;
            boucle.quit();
        };
        QObject::connect(&delai, &QTimer::timeout, &boucle, [&] { Finir(QStringLiteral("délai dépassé")); });
        QObject::connect(&total, &QTimer::timeout, &boucle, [&] { Finir(QStringLiteral("délai dépassé")); });
        QObject::connect(&socket, &QTcpSocket::connected, &boucle, [&] {
            Relancer();
            QByteArray requete = "GET " + a.Chemin.toLatin1() + " HTTP/1.1\r\nHost: " + a.Hote.toLatin1();
            if (a.Port != 80) requete += ':' + QByteArray::number(a.Port);
            requete += "\r\nUser-Agent: Pivex/" + Version_Application.toLatin1() +
                       "\r\nAccept: */*\r\nConnection: close\r\n\r\n";
            socket.write(requete);
        });
        QObject::connect(&socket, &QTcpSocket::readyRead, &boucle, [&] {
            Relancer();
            if (!Recevoir(socket.readAll())) Finir(QString());
        });
        QObject::connect(&socket, &QTcpSocket::disconnected, &boucle, [&] {
            Recevoir(socket.readAll());
            Fin_De_Connexion();
            Finir(QString());
        });
        QObject::connect(&socket, &QTcpSocket::errorOccurred, &boucle, [&](QAbstractSocket::SocketError e) {
            if (e == QAbstractSocket::RemoteHostClosedError) {
                Recevoir(socket.readAll());
                Fin_De_Connexion();
                Finir(QString());
            } else {
                Finir(socket.errorString());
            }
        });
        if (!echeance.isForever()) {
            const qint64 reste = echeance.remainingTime();
            if (reste <= 0) Finir(QStringLiteral("délai dépassé"));
            else total.start(static_cast<int>(std::min<qint64>(reste, std::numeric_limits<int>::max())));
        }
        const Hotes::Destination cible = Hotes::Resoudre(a.Hote, a.Port);
        Relancer();
        if (!termine_) socket.connectToHost(cible.Hote, cible.Port);
        // User input waits meanwhile, at most until the deadline: the download runs inside
        // the steps of an addition or of the update, which must not start anything else.
        if (!termine_) boucle.exec(QEventLoop::ExcludeUserInputEvents);
        socket.disconnect();
        socket.abort();
        if (!complet_ && Resultat.Erreur.isEmpty()) Resultat.Erreur = QStringLiteral("réponse incomplète");
        Resultat.Reussi = complet_ && Resultat.Erreur.isEmpty() && Resultat.Statut >= 200 && Resultat.Statut < 300;
    }

private:
    // False once the reply is complete or refused.
    bool Recevoir(const QByteArray& octets) {
        if (complet_ || refuse_) return false;
        recu_ += octets.size();
        if (Winsock::Taille_Maximale() > 0 && recu_ > Winsock::Taille_Maximale()) {
            refuse_ = true;
            Resultat.Erreur = QStringLiteral("réponse trop volumineuse");
            return false;
        }
        tampon_ += octets;
        if (!entetes_lus_) {
            const qsizetype fin = tampon_.indexOf("\r\n\r\n");
            if (fin < 0) return true;
            if (!Lire_Entetes(tampon_.left(fin))) {
                refuse_ = true;
                Resultat.Erreur = QStringLiteral("réponse illisible");
                return false;
            }
            tampon_.remove(0, fin + 4);
            entetes_lus_ = true;
        }
        if (fragmente_) return Lire_Fragments();
        if (longueur_ >= 0) {
            Corps += tampon_;
            tampon_.clear();
            if (Corps.size() >= longueur_) {
                Corps.truncate(longueur_);
                complet_ = true;
                return false;
            }
            return true;
        }
        Corps += tampon_;
        tampon_.clear();
        return true;
    }

    void Fin_De_Connexion() {
        // Without a length or chunks, the body runs to the end of the connection.
        if (entetes_lus_ && !fragmente_ && longueur_ < 0 && !refuse_) complet_ = true;
    }

    bool Lire_Entetes(const QByteArray& tete) {
        const QList<QByteArray> lignes = tete.split('\n');
        const QList<QByteArray> statut = lignes.value(0).trimmed().split(' ');
        if (statut.size() < 2 || !statut[0].startsWith("HTTP/")) return false;
        bool ok = false;
        Resultat.Statut = statut[1].toInt(&ok);
        if (!ok) return false;
        for (qsizetype i = 1; i < lignes.size(); ++i) {
            const QByteArray ligne = lignes[i].trimmed();
            const qsizetype deux_points = ligne.indexOf(':');
            if (deux_points <= 0) continue;
            const QByteArray nom = ligne.left(deux_points).trimmed().toLower();
            const QByteArray valeur = ligne.mid(deux_points + 1).trimmed();
            if (nom == "content-length") {
                longueur_ = valeur.toLongLong(&ok);
                if (!ok || longueur_ < 0) return false;
            } else if (nom == "transfer-encoding" && valeur.toLower().contains("chunked")) {
                fragmente_ = true;
            } else if (nom == "location") {
                Redirection = valeur;
            }
        }
        if (fragmente_) longueur_ = -1;
        if (Resultat.Statut == 204 || Resultat.Statut == 304) longueur_ = 0;
        return true;
    }

    bool Lire_Fragments() {
        for (;;) {
            if (reste_fragment_ > 0) {
                const qsizetype n = std::min<qsizetype>(reste_fragment_, tampon_.size());
                Corps += tampon_.left(n);
                tampon_.remove(0, n);
                reste_fragment_ -= n;
                if (reste_fragment_ > 0) return true;
                attendre_fin_ligne_ = true;
            }
            if (attendre_fin_ligne_) {
                if (tampon_.size() < 2) return true;
                if (!tampon_.startsWith("\r\n")) { refuse_ = true; Resultat.Erreur = QStringLiteral("réponse illisible"); return false; }
                tampon_.remove(0, 2);
                attendre_fin_ligne_ = false;
            }
            const qsizetype fin = tampon_.indexOf("\r\n");
            if (fin < 0) return true;
            bool ok = false;
            const qint64 taille = tampon_.left(fin).split(';').value(0).trimmed().toLongLong(&ok, 16);
            if (!ok || taille < 0) { refuse_ = true; Resultat.Erreur = QStringLiteral("réponse illisible"); return false; }
            tampon_.remove(0, fin + 2);
            if (taille == 0) {
                complet_ = true;  // trailers, if any, are not needed
                return false;
            }
            reste_fragment_ = taille;
        }
    }

    QByteArray tampon_;
    qint64 recu_ = 0;
    qint64 longueur_ = -1;
    qint64 reste_fragment_ = 0;
    bool attendre_fin_ligne_ = false;
    bool entetes_lus_ = false;
    bool fragmente_ = false;
    bool complet_ = false;
    bool refuse_ = false;
    bool termine_ = false;
};

}  // namespace

namespace Telechargement {

Resultat Telecharger_Fichier(const QString& adresse, const QString& fichier) {
    // One deadline for the whole download, redirections included.
    const QDeadlineTimer echeance =
        Winsock::Delai_Echange() > 0 ? QDeadlineTimer(Winsock::Delai_Echange()) : QDeadlineTimer(QDeadlineTimer::Forever);
    QString courante = adresse.trimmed();
    for (int essai = 0; essai <= 5; ++essai) {
        const std::optional<Adresse> a = Lire_Adresse(courante);
        if (!a) return Resultat{false, 0, QStringLiteral("adresse non prise en charge")};
        Echange echange;
        echange.Executer(*a, echeance);
        const int statut = echange.Resultat.Statut;
        if (statut >= 300 && statut < 400 && !echange.Redirection.isEmpty()) {
            QString suivante = QString::fromLatin1(echange.Redirection);
            if (suivante.startsWith(QLatin1Char('/'))) {
                suivante = QStringLiteral("http://") + a->Hote +
                           (a->Port != 80 ? QStringLiteral(":%1").arg(a->Port) : QString()) + suivante;
            }
            courante = suivante;
            continue;
        }
        if (!echange.Resultat.Reussi) {
            if (echange.Resultat.Erreur.isEmpty())
                echange.Resultat.Erreur = QStringLiteral("statut HTTP %1").arg(statut);
            return echange.Resultat;
        }
        QSaveFile sortie(fichier);
        if (!sortie.open(QIODevice::WriteOnly) || sortie.write(echange.Corps) != echange.Corps.size() ||
            !sortie.commit()) {
            return Resultat{false, statut, QStringLiteral("écriture impossible")};
        }
        return echange.Resultat;
    }
    return Resultat{false, 0, QStringLiteral("trop de redirections")};
}

}  // namespace Telechargement

namespace Gestion_Application {

bool Telecharger_Image_Enchere(const QString& adresse, const QString& numero_objet) {
    if (!Gestion_BDD::Numero_Objet_Valide(numero_objet)) return false;
    const QString dossier = QDir(Dossier_Application()).filePath(QStringLiteral("Pictures"));
    if (!QFileInfo(dossier).isDir()) QDir().mkpath(dossier);
    const QString fichier = QDir(dossier).filePath(numero_objet + QStringLiteral(".jpg"));
    if (QFileInfo(fichier).isFile() || QFileInfo(fichier).isSymLink()) QFile::remove(fichier);
    return Telechargement::Telecharger_Fichier(adresse, fichier).Reussi;
}

}  // namespace Gestion_Application
