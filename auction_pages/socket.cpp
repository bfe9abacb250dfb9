/*
 * Runs one TCP exchange for the pages. A QTcpSocket only sets up the connection; once connected,
 * its descriptor is duplicated, the QTcpSocket is dropped, and QSocketNotifiers on the copy drive
 * the non-blocking sends and reads. Received bytes pile up in tampon_, are counted against a size
 * bound and announced by DataArrival, and GetData hands them out. etat_ moves from Connexion to
 * Connecte, then to Fermeture_Distante on an orderly close or to Erreur. Two single-shot timers
 * end the exchange: one restarted on every bit of progress, one that bounds the whole exchange.
 */
#include "auction_pages/socket.h"

#include <QSocketNotifier>
#include <QTcpSocket>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "auction_pages/code_page.h"
#include "auction_pages/hosts.h"

namespace {
// These three bounds are shared by every Winsock; a value of 0 or less switches that bound off.
int g_delai_sans_progres = 30000;
int g_delai_echange = 60000;
qint64 g_taille_maximale = 16 * 1024 * 1024;
}  // namespace

Winsock::Winsock(QObject* parent) : QObject(parent) {
    chien_de_garde_.setSingleShot(true);
    connect(&chien_de_garde_, &QTimer::timeout, this,
            [this] { Echouer(Erreur_Delai_Depasse, QStringLiteral("Le délai de connexion est dépassé")); });
    echeance_.setSingleShot(true);
    connect(&echeance_, &QTimer::timeout, this,
            [this] { Echouer(Erreur_Delai_Depasse, QStringLiteral("L'échange dure trop longtemps")); });
}

Winsock::~Winsock() { Abandonner_Socket(); }

void Winsock::Definir_Delai_Sans_Progres(int millisecondes) { g_delai_sans_progres = millisecondes; }
int Winsock::Delai_Sans_Progres() { return g_delai_sans_progres; }
void Winsock::Definir_Delai_Echange(int millisecondes) { g_delai_echange = millisecondes; }
int Winsock::Delai_Echange() { return g_delai_echange; }
void Winsock::Definir_Taille_Maximale(qint64 octets) { g_taille_maximale = octets; }
qint64 Winsock::Taille_Maximale() { return g_taille_maximale; }

// Releases everything tied to the connection but leaves tampon_ and etat_ alone, so a reply read
// before a remote close can still be fetched.
void Winsock::Abandonner_Socket() {
    chien_de_garde_.stop();
    echeance_.stop();
    // The notifiers may be the ones whose signal runs now: they go from the event loop.
    for (QSocketNotifier* notificateur : {lecture_, ecriture_}) {
        if (!notificateur) continue;
        notificateur->setEnabled(false);
        notificateur->deleteLater();
    }
    lecture_ = nullptr;
    ecriture_ = nullptr;
    if (descripteur_ >= 0) ::close(descripteur_);
    descripteur_ = -1;
    a_envoyer_.clear();
    if (!socket_) return;
    QTcpSocket* ancien = socket_;
    socket_ = nullptr;
    // The old socket's signals are cut before abort, so its last error cannot reach
    // Sur_Erreur_Socket.
    ancien->disconnect(this);
    ancien->abort();
    ancien->deleteLater();
}

// In the Ferme state, Echouer ignores later failures, so a closed Winsock raises no Error.
void Winsock::Close() {
    Abandonner_Socket();
    Vider_En_Gardant_La_Place(tampon_);
    total_recu_ = 0;
    etat_ = Ferme;
}

// Starts with Close, so an earlier connection and its unread bytes are dropped. The exchange
// deadline starts once, here; only the no-progress timer is restarted later.
void Winsock::Connect() {
    Close();
    auto* socket = new QTcpSocket(this);
    socket_ = socket;
    connect(socket, &QTcpSocket::connected, this, &Winsock::Sur_Connecte);
    connect(socket, &QTcpSocket::errorOccurred, this, &Winsock::Sur_Erreur_Socket);
    etat_ = Connexion;
    Relancer_Chien_De_Garde();
    if (g_delai_echange > 0) echeance_.start(g_delai_echange);
    const Hotes::Destination cible = Hotes::Resoudre(RemoteHost, static_cast<quint16>(RemotePort));
    socket->connectToHost(cible.Hote, cible.Port);
}

void Winsock::Relancer_Chien_De_Garde() {
    if (g_delai_sans_progres > 0) chien_de_garde_.start(g_delai_sans_progres);
}

void Winsock::SendData(const QString& texte) {
    // Text sent before Sur_Connecte, or after a failure, is dropped.
    if (descripteur_ < 0 || etat_ != Connecte) return;
    a_envoyer_ += Page_De_Codes::Vers_Octets(texte);
    Ecrire_En_Attente();
}

// Returns 0 once everything is sent or the socket would block, otherwise the errno. A send of 0
// bytes counts as EPIPE. MSG_NOSIGNAL keeps a peer that has closed from raising SIGPIPE.
int Envoyer_Descripteur(int descripteur, QByteArray& a_envoyer) {
    while (!a_envoyer.isEmpty()) {
        const ssize_t n = ::send(descripteur, a_envoyer.constData(), static_cast<size_t>(a_envoyer.size()),
                                 MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            a_envoyer.remove(0, n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        return n < 0 ? errno : EPIPE;
    }
    return 0;
}

// Sends what the socket takes now; the rest waits until the descriptor is writable.
void Winsock::Ecrire_En_Attente() {
    const qsizetype avant = a_envoyer_.size();
    const int erreur = Envoyer_Descripteur(descripteur_, a_envoyer_);
    // Progress means that at least one byte left.
    if (a_envoyer_.size() < avant) Relancer_Chien_De_Garde();
    if (erreur != 0) {
        Echouer_Systeme(erreur);
        return;
    }
    // The write notifier stays on only while bytes wait; a socket that can be written would
    // otherwise fire it again and again.
    if (ecriture_) ecriture_->setEnabled(!a_envoyer_.isEmpty());
}

void Winsock::Sur_Inscriptible() {
    if (descripteur_ < 0 || etat_ != Connecte) return;
    Ecrire_En_Attente();
}

// total_recu_ is not reset here, so the size bound covers the whole reply, not just one batch.
void Winsock::GetData(QString& texte) {
    texte = Page_De_Codes::Depuis_Octets(tampon_);
    Vider_En_Gardant_La_Place(tampon_);
}

void Winsock::GetData(QByteArray& octets) {
    // The caller's former array lands in tampon_ and is emptied, so its allocation is reused for
    // the next reads.
    octets.swap(tampon_);
    Vider_En_Gardant_La_Place(tampon_);
}

namespace {
// Room kept by a buffer once emptied: above it (a reply far larger than an item page) the
// memory goes back.
constexpr qsizetype Place_Gardee = 4 * 1024 * 1024;
}  // namespace

void Vider_En_Gardant_La_Place(QByteArray& tampon) {
    // A capacity of up to 4 MiB is kept for the next reply; a larger one is freed.
    if (tampon.capacity() > Place_Gardee)
        tampon.clear();
    else
        tampon.resize(0);
}

void Vider_En_Gardant_La_Place(QString& texte) {
    // QString capacity is counted in QChars of 2 bytes, so the limit here is 2 Mi characters.
    if (texte.capacity() > Place_Gardee / qsizetype(sizeof(QChar)))
        texte.clear();
    else
        texte.resize(0);
}

void Winsock::Sur_Connecte() {
    if (etat_ != Connexion || !socket_) return;
    // QTcpSocket reads a reset as an orderly close, and a reply cut by a reset would pass
    // for a complete one: the connection goes on over a copy of its descriptor, and the
    // QTcpSocket (and its own descriptor) goes.
    const int descripteur = ::fcntl(static_cast<int>(socket_->socketDescriptor()), F_DUPFD_CLOEXEC, 0);
    if (descripteur < 0) {
        Echouer(Erreur_Autre, QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    const QByteArray deja_lu = socket_->readAll();  // nothing in practice: no request was sent
    QTcpSocket* ancien = socket_;
    socket_ = nullptr;
    ancien->disconnect(this);
    ancien->abort();
    ancien->deleteLater();
    descripteur_ = descripteur;
    lecture_ = new QSocketNotifier(descripteur_, QSocketNotifier::Read, this);
    connect(lecture_, &QSocketNotifier::activated, this, &Winsock::Sur_Lisible);
    ecriture_ = new QSocketNotifier(descripteur_, QSocketNotifier::Write, this);
    // Writing is turned on only when SendData leaves bytes unsent.
    ecriture_->setEnabled(false);
    connect(ecriture_, &QSocketNotifier::activated, this, &Winsock::Sur_Inscriptible);
    etat_ = Connecte;
    Relancer_Chien_De_Garde();
    tampon_ += deja_lu;
    // When those bytes break the bound or a handler ends the connection, Connect_Event is not
    // raised.
    if (!deja_lu.isEmpty() && !Recevoir(deja_lu.size())) return;
    Q_EMIT Connect_Event();
}

// Counts the bytes just added to the buffer and raises DataArrival; false when the size
// bound was passed (the connection has then failed) or when a handler ended the connection.
bool Winsock::Recevoir(qsizetype nouveaux) {
    total_recu_ += nouveaux;
    // With the 16 MiB default, a reply of 16 777 217 bytes fails; a reply of exactly 16 MiB
    // passes.
    if (g_taille_maximale > 0 && total_recu_ > g_taille_maximale) {
        Echouer(Erreur_Reponse_Trop_Grande, QStringLiteral("La réponse est trop volumineuse"));
        return false;
    }
    Relancer_Chien_De_Garde();
    Q_EMIT DataArrival(tampon_.size());
    // A DataArrival handler may call Close or fail the connection; the caller must then stop.
    return descripteur_ >= 0 && etat_ == Connecte;
}

// Reads until the socket would block, the peer closes, an error occurs or the limit is passed. In
// that last case neither Fin nor Erreur is set, and Recevoir fails the connection.
Fin_Lecture Lire_Descripteur(int descripteur, QByteArray& recu, qint64 deja, qint64 limite) {
    // Each read takes what the buffer's room holds, never less than a morceau.
    constexpr qsizetype Morceau = 16384;
    Fin_Lecture l;
    const qsizetype depart = recu.size();
    for (;;) {
        const qsizetype avant = recu.size();
        // Example: 100 bytes held in a capacity of 65 536 leave room to read 65 436 bytes. The
        // resize below trims the array back to what was actually read.
        recu.resize(std::max(avant + Morceau, recu.capacity()));
        const ssize_t n =
            ::recv(descripteur, recu.data() + avant, static_cast<size_t>(recu.size() - avant), MSG_DONTWAIT);
        recu.resize(avant + std::max<ssize_t>(n, 0));
        if (n > 0) {
            if (limite > 0 && deja + (recu.size() - depart) > limite) break;
            continue;
        }
        if (n == 0) {
            l.Fin = true;
        } else if (errno == EINTR) {
            continue;
        } else if (errno != EAGAIN && errno != EWOULDBLOCK) {
            l.Erreur = errno;
        }
        break;
    }
    return l;
}

bool Erreur_De_Reinitialisation(int erreur) {
    return erreur == ECONNRESET || erreur == EPIPE || erreur == ECONNABORTED;
}

void Winsock::Sur_Lisible() {
    if (descripteur_ < 0 || etat_ != Connecte) return;
    // Everything waiting is read first, then the end: an orderly close (0) or a reset.
    const qsizetype avant = tampon_.size();
    const Fin_Lecture l = Lire_Descripteur(descripteur_, tampon_, total_recu_, g_taille_maximale);
    // The bytes read before a reset still reach DataArrival before the failure is reported.
    if (tampon_.size() > avant && !Recevoir(tampon_.size() - avant)) return;
    if (l.Erreur != 0) {
        Echouer_Systeme(l.Erreur);
    } else if (l.Fin) {
        // The peer closed after sending: the reply is complete.
        Abandonner_Socket();
        etat_ = Fermeture_Distante;
    }
}

void Winsock::Sur_Erreur_Socket() {
    // Only while connecting; after Sur_Connecte, failures come through errno.
    if (!socket_ || etat_ != Connexion) return;
    int numero = Erreur_Autre;
    switch (socket_->error()) {
    case QAbstractSocket::HostNotFoundError:
        numero = Erreur_Hote_Introuvable;
        break;
    case QAbstractSocket::ConnectionRefusedError:
        numero = Erreur_Connexion_Refusee;
        break;
    case QAbstractSocket::RemoteHostClosedError:
        numero = Erreur_Connexion_Reinitialisee;
        break;
    case QAbstractSocket::SocketTimeoutError:
        numero = Erreur_Delai_Depasse;
        break;
    default:
        break;
    }
    Echouer(numero, socket_->errorString());
}

void Winsock::Echouer_Systeme(int erreur_systeme) {
    const int numero = Erreur_De_Reinitialisation(erreur_systeme) ? Erreur_Connexion_Reinitialisee
                       : erreur_systeme == ETIMEDOUT              ? Erreur_Delai_Depasse
                                                                  : Erreur_Autre;
    Echouer(numero, QString::fromLocal8Bit(std::strerror(erreur_systeme)));
}

void Winsock::Echouer(int numero, const QString& description) {
    // Only the first failure of a connection is reported. etat_ is already Erreur when a handler
    // of Error runs.
    if (etat_ == Ferme || etat_ == Erreur) return;
    Abandonner_Socket();
    etat_ = Erreur;
    Q_EMIT Error(numero, description);
}

namespace Etat_Application {
Winsock& Winsock1() {
    // One instance shared by the whole program. It is created at the first call and kept for the
    // program's life.
    static Winsock* socket = new Winsock();
    return *socket;
}
}  // namespace Etat_Application
