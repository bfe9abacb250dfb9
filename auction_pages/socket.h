#pragma once
// The program's TCP socket: a small asynchronous client with the states and events the
// HTTP client relies on. Events are delivered on the thread that runs the event loop,
// also while a caller waits with Attendre_Avec_DoEvents.
//
// States: 0 closed, 6 connecting, 7 connected, 8 the peer closed its side (everything
// it sent has been read), 9 error. A peer that closes after sending is state 8, not an
// error; a peer that resets the connection fails with Erreur_Connexion_Reinitialisee,
// also after sending part of its reply. A connection that makes no progress (connected,
// bytes sent or received) for Delai_Sans_Progres milliseconds, that is not over
// Delai_Echange milliseconds after Connect (a peer that drips its reply byte by byte),
// or that receives more than Taille_Maximale bytes, ends with an error as a refused
// connection does.
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QSocketNotifier;
class QTcpSocket;

class Winsock : public QObject {
    Q_OBJECT
public:
    enum : qint16 { Ferme = 0, Connexion = 6, Connecte = 7, Fermeture_Distante = 8, Erreur = 9 };

    // Error numbers raised with the Error event.
    enum : int {
        Erreur_Hote_Introuvable = 11001,
        Erreur_Connexion_Refusee = 10061,
        Erreur_Connexion_Reinitialisee = 10054,
        Erreur_Delai_Depasse = 10060,
        Erreur_Reponse_Trop_Grande = 10055,
        Erreur_Autre = 10000,
    };

    explicit Winsock(QObject* parent = nullptr);
    ~Winsock() override;

    // Settings of the next connection. The host goes through Hotes::Resoudre.
    QString RemoteHost;
    qint32 RemotePort = 0;
    qint32 LocalPort = 0;  // 0: any
    qint16 Protocol = 0;   // 0: TCP (the only one)

    qint16 State() const { return etat_; }
    // Closes any connection, pending or open, silently (no event).
    void Close();
    // Resolves and connects asynchronously: Connect on success, Error on failure.
    void Connect();
    // Sends the text, one byte per character (Windows-1252).
    void SendData(const QString& texte);
    // Every byte waiting, one character per byte (Windows-1252); the buffer is emptied.
    void GetData(QString& texte);
    // The same bytes as they came, in place of what octets held. The two buffers trade
    // places: a caller that passes the same one at each arrival reads a page without a
    // fresh allocation for each part of it.
    void GetData(QByteArray& octets);

    // Limits of every connection, also of the file downloads (tests shorten the delays).
    static void Definir_Delai_Sans_Progres(int millisecondes);
    static int Delai_Sans_Progres();
    static void Definir_Delai_Echange(int millisecondes);
    static int Delai_Echange();
    static void Definir_Taille_Maximale(qint64 octets);
    static qint64 Taille_Maximale();

Q_SIGNALS:
    void Connect_Event();
    void DataArrival(qint64 bytesTotal);
    void Error(int numero, const QString& description);

private:
    void Sur_Connecte();
    void Sur_Lisible();
    void Sur_Inscriptible();
    void Sur_Erreur_Socket();
    void Relancer_Chien_De_Garde();
    void Echouer(int numero, const QString& description);
    void Echouer_Systeme(int erreur_systeme);
    void Abandonner_Socket();
    bool Recevoir(qsizetype nouveaux);
    void Ecrire_En_Attente();

    // QTcpSocket resolves and connects; once connected, the connection is read and written
    // on a descriptor of its own, where a reset is told from an orderly close.
    QPointer<QTcpSocket> socket_;
    int descripteur_ = -1;
    QSocketNotifier* lecture_ = nullptr;
    QSocketNotifier* ecriture_ = nullptr;
    QByteArray a_envoyer_;
    QTimer chien_de_garde_;
    QTimer echeance_;
    QByteArray tampon_;  // the bytes not yet taken by GetData; its room is kept for the next ones
    qint64 total_recu_ = 0;
    qint16 etat_ = Ferme;
};

// One read of a connected descriptor (non-blocking): every byte waiting, appended to recu
// (straight into its room, grown as needed), stopping once more than `limite` bytes have
// come in all (with `deja` counted before; 0: no limit), then how the connection ended: an
// orderly close (Fin), a system error such as a reset (Erreur, errno's value), or neither
// yet. The socket and the file downloads both read this way, where a reset is told from a
// close.
struct Fin_Lecture {
    bool Fin = false;
    int Erreur = 0;
};
Fin_Lecture Lire_Descripteur(int descripteur, QByteArray& recu, qint64 deja, qint64 limite);
// Empties a buffer that is filled again and again, keeping its room up to a page's size or a
// few: a large reply once does not hold its memory for the rest of the run.
void Vider_En_Gardant_La_Place(QByteArray& tampon);
void Vider_En_Gardant_La_Place(QString& texte);
// Sends what the descriptor takes now (non-blocking) of a_envoyer, which keeps the rest
// for when the descriptor is writable again; 0, or the system error that ended the
// connection (errno's value).
int Envoyer_Descripteur(int descripteur, QByteArray& a_envoyer);
// A connection reset or aborted by the peer (rather than another system error).
bool Erreur_De_Reinitialisation(int erreur);

namespace Etat_Application {
// The main window's socket, created on first use.
Winsock& Winsock1();
}  // namespace Etat_Application
