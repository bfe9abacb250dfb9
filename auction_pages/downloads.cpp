#include "auction_pages/downloads.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStringDecoder>
#include <QTcpSocket>
#include <QTemporaryFile>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "auction_pages/chunked.h"
#include "auction_pages/hosts.h"
#include "auction_pages/reply_head.h"
#include "auction_pages/socket.h"
#include "auction_pages/wait_loop.h"
#include "foundations/globals.h"
#include "foundations/store/database.h"

namespace {

struct Adresse {
    QString Hote;
    quint16 Port = 80;
    QString Chemin;
};

// Sends the path as it stands: it is already escaped where it has to be (a "%2e" stays
// "%2e"). Only characters that a request line cannot carry as such (beyond ASCII) go out
// escaped, as their UTF-8 bytes.
QString Chemin_Requete(const QString& chemin) {
    static const char chiffres[] = "0123456789ABCDEF";
    QByteArray octets;
    for (const char octet : chemin.toUtf8()) {
        const auto u = static_cast<unsigned char>(octet);
        if (u < 0x80) {
            octets += octet;
        } else {
            octets += '%';
            octets += chiffres[u >> 4];
            octets += chiffres[u & 0x0F];
        }
    }
    return QString::fromLatin1(octets);
}

std::optional<Adresse> Lire_Adresse(const QString& texte) {
    const QString prefixe = QStringLiteral("http://");
    if (!texte.startsWith(prefixe, Qt::CaseInsensitive)) return std::nullopt;
    // The same rule as for an item's address: nothing in it may break the request's lines.
    if (!Hotes::Adresse_Simple(texte)) return std::nullopt;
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
    // The Host header carries the name's ASCII form; a name that has none is not plain.
    a.Hote = Hotes::Nom_Ascii(hote);
    if (a.Hote.isEmpty()) return std::nullopt;
    a.Chemin = Chemin_Requete(a.Chemin);
    return a;
}

// The lowest rate of a download, measured over whole windows across its redirections:
// a window in which fewer bytes came than the rate asks ends the download.
struct Mesure_Debit {
    QDeadlineTimer Fin_Fenetre;
    qint64 Octets = 0;  // received since the window began

    Mesure_Debit() { Ouvrir(); }
    void Ouvrir() {
        Octets = 0;
        Fin_Fenetre = Telechargement::Fenetre_Debit() > 0 ? QDeadlineTimer(Telechargement::Fenetre_Debit())
                                                          : QDeadlineTimer(QDeadlineTimer::Forever);
    }
    bool Suffisant() const {
        return Octets * 1000 >= Telechargement::Debit_Minimal() * qint64{Telechargement::Fenetre_Debit()};
    }
};

// One GET, read to its end: status, headers, and the body (plain, by length, or chunked).
class Echange {
public:
    Telechargement::Resultat Resultat;
    QByteArray Corps;
    QByteArray Redirection;

    // Ends by the deadline whatever the peer does.
    void Executer(const Adresse& a, const QDeadlineTimer& echeance, Mesure_Debit& debit) {
        // QTcpSocket resolves and connects; the connection is then read on a descriptor of
        // its own, where a reset is told from an orderly close (QTcpSocket reads both as
        // the end of the connection, and a cut body of unstated length would pass for whole).
        QTcpSocket socket;
        int descripteur = -1;
        std::unique_ptr<QSocketNotifier> lecture;
        std::unique_ptr<QSocketNotifier> ecriture;
        QByteArray a_envoyer;
        QEventLoop boucle;
        QTimer delai;
        delai.setSingleShot(true);
        QTimer total;
        total.setSingleShot(true);
        QTimer mesure;
        mesure.setSingleShot(true);
        auto Relancer = [&] {
            if (Winsock::Delai_Sans_Progres() > 0) delai.start(Winsock::Delai_Sans_Progres());
        };
        auto Finir = [&](const QString& erreur) {
            if (termine_) return;
            termine_ = true;
            if (!erreur.isEmpty()) Resultat.Erreur = erreur;
            if (lecture) lecture->setEnabled(false);
            if (ecriture) ecriture->setEnabled(false);
            boucle.quit();
        };
        // The program quits: the download ends at once, as every wait does then.
        const Gestion_Application::Veille_Fermeture veille([&] { Finir(QStringLiteral("fermeture du programme")); });
        auto Mesurer = [&] {
            if (Telechargement::Debit_Minimal() <= 0 || debit.Fin_Fenetre.isForever()) return;
            mesure.start(static_cast<int>(
                std::clamp<qint64>(debit.Fin_Fenetre.remainingTime(), 0, std::numeric_limits<int>::max())));
        };
        auto Ecrire = [&] {
            const qsizetype avant = a_envoyer.size();
            const int erreur = Envoyer_Descripteur(descripteur, a_envoyer);
            if (a_envoyer.size() < avant) Relancer();
            if (erreur != 0) return Finir(QString::fromLocal8Bit(std::strerror(erreur)));
            ecriture->setEnabled(!a_envoyer.isEmpty());
        };
        QByteArray morceau;  // each read's bytes, in a room kept from one read to the next
        auto Lire = [&] {
            // Everything waiting first, then how the connection ended: an orderly close or
            // a reset (or another error).
            Vider_En_Gardant_La_Place(morceau);
            const Fin_Lecture l = Lire_Descripteur(descripteur, morceau, recu_, Winsock::Taille_Maximale());
            if (!morceau.isEmpty()) {
                Relancer();
                debit.Octets += morceau.size();
                // A body whose length was stated ends when it is whole, whatever follows.
                if (!Recevoir(morceau)) return Finir(QString());
            }
            if (l.Erreur != 0) {
                Finir(Erreur_De_Reinitialisation(l.Erreur) ? QStringLiteral("connexion réinitialisée")
                                                           : QString::fromLocal8Bit(std::strerror(l.Erreur)));
            } else if (l.Fin) {
                Fin_De_Connexion();
                Finir(QString());
            }
        };
        QObject::connect(&delai, &QTimer::timeout, &boucle, [&] { Finir(QStringLiteral("délai dépassé")); });
        QObject::connect(&total, &QTimer::timeout, &boucle, [&] { Finir(QStringLiteral("délai dépassé")); });
        QObject::connect(&mesure, &QTimer::timeout, &boucle, [&] {
            if (!debit.Suffisant()) return Finir(QStringLiteral("débit trop faible"));
            debit.Ouvrir();
            Mesurer();
        });
        QObject::connect(&socket, &QTcpSocket::connected, &boucle, [&] {
            descripteur = ::fcntl(static_cast<int>(socket.socketDescriptor()), F_DUPFD_CLOEXEC, 0);
            socket.disconnect();
            socket.abort();
            if (descripteur < 0) return Finir(QString::fromLocal8Bit(std::strerror(errno)));
            Relancer();
            a_envoyer = "GET " + a.Chemin.toLatin1() + " HTTP/1.1\r\nHost: " + a.Hote.toLatin1();
            if (a.Port != 80) a_envoyer += ':' + QByteArray::number(a.Port);
            a_envoyer += "\r\nUser-Agent: Pivex/" + Version_Application.toLatin1() +
                         "\r\nAccept: */*\r\nAccept-Encoding: identity\r\nConnection: close\r\n\r\n";
            lecture = std::make_unique<QSocketNotifier>(descripteur, QSocketNotifier::Read);
            QObject::connect(lecture.get(), &QSocketNotifier::activated, &boucle, [&] {
                if (!termine_) Lire();
            });
            ecriture = std::make_unique<QSocketNotifier>(descripteur, QSocketNotifier::Write);
            QObject::connect(ecriture.get(), &QSocketNotifier::activated, &boucle, [&] {
                if (!termine_) Ecrire();
            });
            Ecrire();
        });
        QObject::connect(&socket, &QTcpSocket::errorOccurred, &boucle,
                         [&](QAbstractSocket::SocketError) { Finir(socket.errorString()); });
        if (!echeance.isForever()) {
            const qint64 reste = echeance.remainingTime();
            if (reste <= 0)
                Finir(QStringLiteral("délai dépassé"));
            else
                total.start(static_cast<int>(std::min<qint64>(reste, std::numeric_limits<int>::max())));
        }
        Mesurer();
        const Hotes::Destination cible = Hotes::Resoudre(a.Hote, a.Port);
        Relancer();
        if (!termine_) socket.connectToHost(cible.Hote, cible.Port);
        // User input waits meanwhile, at most until the deadline or while the file keeps
        // coming at the lowest rate: the download runs inside the steps of an addition or
        // of the update, which must not start anything else. A quit asked from the windows
        // goes through and ends the download at once.
        if (!termine_) {
            const Gestion_Application::Retenue_Saisie retenue;
            boucle.exec();
        }
        socket.disconnect();
        socket.abort();
        lecture.reset();
        ecriture.reset();
        if (descripteur >= 0) ::close(descripteur);
        if (!complet_ && Resultat.Erreur.isEmpty()) Resultat.Erreur = QStringLiteral("réponse incomplète");
        Resultat.Reussi = complet_ && Resultat.Erreur.isEmpty() && Resultat.Statut >= 200 && Resultat.Statut < 300;
        // A file is never replaced by nothing: "204 No Content", or a body of length 0.
        if (Resultat.Reussi && Corps.isEmpty()) {
            Resultat.Reussi = false;
            Resultat.Erreur = QStringLiteral("réponse vide");
        }
    }

    // The reply was refused (its head, its size, its chunks): nothing it said is used.
    bool Refusee() const { return refuse_; }

private:
    // False once the reply is complete or refused.
    bool Recevoir(const QByteArray& octets) {
        if (complet_ || refuse_) return false;
        recu_ += octets.size();
        if (Winsock::Taille_Maximale() > 0 && recu_ > Winsock::Taille_Maximale())
            return Refuser(QStringLiteral("réponse trop volumineuse"));
        QByteArrayView corps(octets);
        if (entete_.Etat_Lecture() == Entete_HTTP::Lecteur::En_Cours) {
            const qsizetype longueur_entete = entete_.Lire(corps);
            switch (entete_.Etat_Lecture()) {
            case Entete_HTTP::Lecteur::En_Cours:
                return true;
            case Entete_HTTP::Lecteur::Trop_Long:
                return Refuser(QStringLiteral("réponse illisible"));
            case Entete_HTTP::Lecteur::Lu:
                break;
            }
            if (!Prendre_Entete(entete_.Resultat())) return false;
            corps = corps.sliced(longueur_entete);
        }
        if (fragments_) {
            const Fragments::Lecteur::Etat etat = fragments_->Lire(corps, Corps);
            if (etat == Fragments::Lecteur::Complet) complet_ = true;
            if (etat == Fragments::Lecteur::Illisible) return Refuser(QStringLiteral("réponse illisible"));
            return etat == Fragments::Lecteur::En_Cours;
        }
        if (longueur_ >= 0) {
            Corps.append(corps.first(static_cast<qsizetype>(std::min<qint64>(longueur_ - Corps.size(), corps.size()))));
            if (Corps.size() < longueur_) return true;
            complet_ = true;
            return false;
        }
        Corps.append(corps);
        return true;
    }

    bool Refuser(const QString& erreur) {
        refuse_ = true;
        Resultat.Erreur = erreur;
        return false;
    }

    // What the head says: the status, a redirection, and how the body ends. False when
    // the reply is refused, or has no body to wait for.
    bool Prendre_Entete(const Entete_HTTP::Entete& entete) {
        Resultat.Statut = entete.Statut;
        // A head that cannot be read is refused whole: its Location is not followed.
        if (entete.Statut == 0 || entete.Fin == Entete_HTTP::Fin_Corps::Illisible)
            return Refuser(QStringLiteral("réponse illisible"));
        Redirection = entete.Location;
        // A file is asked for as it is: one that came compressed all the same would be
        // written as its compressed bytes.
        if (entete.Codage_Illisible && entete.Statut >= 200 && entete.Statut < 300)
            return Refuser(QStringLiteral("codage non pris en charge"));
        switch (entete.Fin) {
        case Entete_HTTP::Fin_Corps::Par_Fragments:
            fragments_.emplace();
            break;
        case Entete_HTTP::Fin_Corps::Longueur:
            longueur_ = entete.Longueur;
            break;
        case Entete_HTTP::Fin_Corps::A_La_Fermeture:
        case Entete_HTTP::Fin_Corps::Illisible:
            break;
        }
        if (longueur_ == 0) {
            complet_ = true;
            return false;
        }
        return true;
    }

    void Fin_De_Connexion() {
        // Without a length or chunks, the body runs to the end of the connection.
        if (entete_.Etat_Lecture() == Entete_HTTP::Lecteur::Lu && !fragments_ && longueur_ < 0 && !refuse_)
            complet_ = true;
    }

    Entete_HTTP::Lecteur entete_;
    qint64 recu_ = 0;
    qint64 longueur_ = -1;
    std::optional<Fragments::Lecteur> fragments_;  // a chunked body
    bool complet_ = false;
    bool refuse_ = false;
    bool termine_ = false;
};

// Puts the file in place only once it is whole: it is written beside its final name and
// then renamed over it, so that a file of that name stays as it was until then. The new
// file takes the place of a link of that name, never of the file the link points to.
bool Ecrire_Fichier(const QString& fichier, const QByteArray& contenu) {
    const QFileInfo cible(fichier);
    if (cible.exists() && !cible.isFile() && !cible.isSymLink()) return false;
    QTemporaryFile temporaire(
        QDir(cible.absolutePath()).filePath(QStringLiteral(".") + cible.fileName() + QStringLiteral(".XXXXXX")));
    if (!temporaire.open()) return false;
    // The rights of the file replaced, or those of a new file of the user's.
    const QFile::Permissions droits = cible.isFile() && !cible.isSymLink()
                                          ? QFile::permissions(fichier)
                                          : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser |
                                                QFile::ReadGroup | QFile::ReadOther;
    if (temporaire.write(contenu) != contenu.size() || !temporaire.flush() || ::fsync(temporaire.handle()) != 0 ||
        !temporaire.setPermissions(droits))
        return false;
    temporaire.close();
    if (::rename(QFile::encodeName(temporaire.fileName()).constData(), QFile::encodeName(fichier).constData()) != 0)
        return false;
    temporaire.setAutoRemove(false);  // its name is gone
    return true;
}

}  // namespace

namespace Telechargement {

namespace {
qint64 g_debit_minimal = 1024;
int g_fenetre_debit = 60000;
}  // namespace

void Definir_Debit_Minimal(qint64 octets_par_seconde, int fenetre_millisecondes) {
    g_debit_minimal = octets_par_seconde;
    g_fenetre_debit = fenetre_millisecondes;
}
qint64 Debit_Minimal() { return g_debit_minimal; }
int Fenetre_Debit() { return g_fenetre_debit; }

Resultat Telecharger_Fichier(const QString& adresse, const QString& fichier, const Reglages& reglages) {
    // One deadline for the whole download, redirections included.
    const QDeadlineTimer echeance = reglages.Echeance && Winsock::Delai_Echange() > 0
                                        ? QDeadlineTimer(Winsock::Delai_Echange())
                                        : QDeadlineTimer(QDeadlineTimer::Forever);
    const std::optional<Adresse> depart = Lire_Adresse(adresse.trimmed());
    if (!depart) return Resultat{false, 0, QStringLiteral("adresse non prise en charge")};
    std::optional<Adresse> a = depart;
    Mesure_Debit debit;
    for (int essai = 0; essai <= 5; ++essai) {
        Echange echange;
        echange.Executer(*a, echeance, debit);
        const int statut = echange.Resultat.Statut;
        if (statut >= 300 && statut < 400 && !echange.Redirection.isEmpty() && !echange.Refusee()) {
            // A server may send an international name or path as its UTF-8 bytes; other
            // bytes are read one character per byte.
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            QString suivante = utf8(echange.Redirection);
            if (utf8.hasError()) suivante = QString::fromLatin1(echange.Redirection);
            if (suivante.startsWith(QLatin1String("//"))) {
                // "//host/path" names a host (and maybe a port), on the same scheme.
                suivante.prepend(QLatin1String("http:"));
            } else if (suivante.startsWith(QLatin1Char('/'))) {
                suivante = QStringLiteral("http://") + a->Hote +
                           (a->Port != 80 ? QStringLiteral(":%1").arg(a->Port) : QString()) + suivante;
            }
            a = Lire_Adresse(suivante);
            if (!a) return Resultat{false, statut, QStringLiteral("adresse non prise en charge")};
            if (reglages.Meme_Hote &&
                (a->Hote.compare(depart->Hote, Qt::CaseInsensitive) != 0 || a->Port != depart->Port))
                return Resultat{false, statut, QStringLiteral("redirection vers un autre hôte")};
            continue;
        }
        if (!echange.Resultat.Reussi) {
            if (echange.Resultat.Erreur.isEmpty())
                echange.Resultat.Erreur = QStringLiteral("statut HTTP %1").arg(statut);
            return echange.Resultat;
        }
        if (!Ecrire_Fichier(fichier, echange.Corps))
            return Resultat{false, statut, QStringLiteral("écriture impossible")};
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
    // An earlier picture of the item is replaced only by one that arrived whole.
    const QString fichier = QDir(dossier).filePath(numero_objet + QStringLiteral(".jpg"));
    return Telechargement::Telecharger_Fichier(adresse, fichier).Reussi;
}

}  // namespace Gestion_Application
