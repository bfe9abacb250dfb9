#include "auction_pages/socket.h"

#include <QTcpSocket>

#include "auction_pages/code_page.h"
#include "auction_pages/hosts.h"

namespace {
int g_delai_sans_progres = 30000;
qint64 g_taille_maximale = 16 * 1024 * 1024;
}  // namespace

Winsock::Winsock(QObject* parent) : QObject(parent) {
    chien_de_garde_.setSingleShot(true);
    connect(&chien_de_garde_, &QTimer::timeout, this, [this] {
        Echouer(Erreur_Delai_Depasse, QStringLiteral("Le délai de connexion est dépassé"));
    });
}

Winsock::~Winsock() { Abandonner_Socket(); }

void Winsock::Definir_Delai_Sans_Progres(int millisecondes) { g_delai_sans_progres = millisecondes; }
int Winsock::Delai_Sans_Progres() { return g_delai_sans_progres; }
void Winsock::Definir_Taille_Maximale(qint64 octets) { g_taille_maximale = octets; }
qint64 Winsock::Taille_Maximale() { return g_taille_maximale; }

void Winsock::Abandonner_Socket() {
    chien_de_garde_.stop();
    if (!socket_) return;
    QTcpSocket* ancien = socket_;
    socket_ = nullptr;
    ancien->disconnect(this);
    ancien->abort();
    ancien->deleteLater();
}

void Winsock::Close() {
    Abandonner_Socket();
    tampon_.clear();
    total_recu_ = 0;
    etat_ = Ferme;
}

void Winsock::Connect() {
    Close();
    auto* socket = new QTcpSocket(this);
    socket_ = socket;
    connect(socket, &QTcpSocket::connected, this, &Winsock::Sur_Connecte);
    connect(socket, &QTcpSocket::readyRead, this, &Winsock::Sur_Donnees);
    connect(socket, &QTcpSocket::disconnected, this, &Winsock::Sur_Deconnecte);
    connect(socket, &QTcpSocket::errorOccurred, this, &Winsock::Sur_Erreur_Socket);
    connect(socket, &QTcpSocket::bytesWritten, this, &Winsock::Relancer_Chien_De_Garde);
    etat_ = Connexion;
    Relancer_Chien_De_Garde();
    const Hotes::Destination cible = Hotes::Resoudre(RemoteHost, static_cast<quint16>(RemotePort));
    socket->connectToHost(cible.Hote, cible.Port);
}

void Winsock::Relancer_Chien_De_Garde() {
    if (g_delai_sans_progres > 0) chien_de_garde_.start(g_delai_sans_progres);
}

void Winsock::SendData(const QString& texte) {
    if (!socket_ || etat_ != Connecte) return;
    socket_->write(Page_De_Codes::Vers_Octets(texte));
}

void Winsock::GetData(QString& texte) {
    texte = Page_De_Codes::Depuis_Octets(tampon_);
    tampon_.clear();
}

void Winsock::Sur_Connecte() {
    if (etat_ != Connexion) return;
    etat_ = Connecte;
    Relancer_Chien_De_Garde();
    Q_EMIT Connect_Event();
}

// Moves the socket's waiting bytes into the buffer; false when the size bound was passed
// (the connection has then failed).
bool Winsock::Lire_Disponible() {
    if (!socket_) return false;
    const QByteArray recu = socket_->readAll();
    if (recu.isEmpty()) return true;
    total_recu_ += recu.size();
    if (g_taille_maximale > 0 && total_recu_ > g_taille_maximale) {
        Echouer(Erreur_Reponse_Trop_Grande, QStringLiteral("La réponse est trop volumineuse"));
        return false;
    }
    tampon_ += recu;
    Relancer_Chien_De_Garde();
    Q_EMIT DataArrival(tampon_.size());
    return true;
}

void Winsock::Sur_Donnees() {
    if (etat_ != Connecte) return;
    Lire_Disponible();
}

void Winsock::Sur_Deconnecte() {
    if (etat_ != Connecte) return;
    if (!Lire_Disponible()) return;
    chien_de_garde_.stop();
    etat_ = Fermeture_Distante;
}

void Winsock::Sur_Erreur_Socket() {
    if (!socket_) return;
    const auto erreur = socket_->error();
    if (erreur == QAbstractSocket::RemoteHostClosedError && etat_ == Connecte) {
        // The peer closed after sending: the reply is complete.
        if (!Lire_Disponible()) return;
        chien_de_garde_.stop();
        etat_ = Fermeture_Distante;
        return;
    }
    if (etat_ != Connexion && etat_ != Connecte) return;
    int numero = Erreur_Autre;
    switch (erreur) {
    case QAbstractSocket::HostNotFoundError: numero = Erreur_Hote_Introuvable; break;
    case QAbstractSocket::ConnectionRefusedError: numero = Erreur_Connexion_Refusee; break;
    case QAbstractSocket::RemoteHostClosedError: numero = Erreur_Connexion_Reinitialisee; break;
    case QAbstractSocket::SocketTimeoutError: numero = Erreur_Delai_Depasse; break;
    default: break;
    }
    Echouer(numero, socket_->errorString());
}

void Winsock::Echouer(int numero, const QString& description) {
    if (etat_ == Ferme || etat_ == Erreur) return;
    Abandonner_Socket();
    etat_ = Erreur;
    Q_EMIT Error(numero, description);
}

namespace Application {
Winsock& Winsock1() {
    static Winsock* socket = new Winsock();
    return *socket;
}
}  // namespace Application
