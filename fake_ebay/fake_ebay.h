#pragma once
// A small fake of the eBay sites and of the update service, on 127.0.0.1: the official
// time page, update answers, probe pages, item pages from the fixtures folder, pictures,
// update files, and scripted faults. Tests start it in-process (it runs on the test's
// event loop); fake_ebay/main.cpp makes it a standalone program.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

class QTcpServer;
class QTcpSocket;

namespace Faux_Ebay {

// One scripted answer. By default a complete "200" reply with a Server header line,
// whose body is sent all at once, after which the server closes the connection.
struct Reponse {
    int Statut = 200;
    QByteArray Raison = "OK";
    QByteArray Corps;
    QByteArray Type = "text/html; charset=utf-8";
    bool Entete_Serveur = true;     // send "Server: ..." after the status line
    bool Longueur = true;           // send Content-Length (not with Fragmente)
    bool Fragmente = false;         // chunked transfer coding, chunks of 64 bytes...
    QList<int> Tailles_Fragments;   // ...or of these sizes in turn, over and over
    QByteArray Fin_Ligne = "\r\n";  // ends each line of the head (a bare "\n" as some servers
                                    // send it); the chunks' lines keep CR LF
    QByteArray Brut;                // when set, sent as it is instead of the above

    int Delai_Ms = 0;             // before the first byte
    QList<int> Coupures;          // byte offsets where the reply is split into packets (< 0: from the end)
    int Pause_Ms = 30;            // between two packets
    qsizetype Couper_Apres = -1;  // close the connection after this many bytes
    enum Fin { Fermer, Garder, Reinitialiser };
    Fin Apres_Envoi = Fermer;  // close, keep open silently, or reset (RST)
    int Goutte_Ms = 0;         // > 0: a dripping peer, one byte every Goutte_Ms ms after
                               // Delai_Ms (Coupures and Pause_Ms are then not used; after
                               // the last byte the connection closes or is kept open)

    static Reponse Page(const QByteArray& corps, int statut = 200);
};

// The official time page as eBay shows it, holding the given date-time text.
QByteArray Page_Heure(const QByteArray& heure);
// An update answer announcing the given download address (between two "VAR1").
QByteArray Reponse_MAJ_Disponible(const QByteArray& adresse);
// A small picture (a BMP file), whatever name it is asked for.
QByteArray Image();

// A QObject for its ownership of the sockets alone: it has no signal nor slot.
class Serveur : public QObject {
    Q_OBJECT
public:
    explicit Serveur(QObject* parent = nullptr);
    ~Serveur() override;

    bool Demarrer(quint16 port = 0);
    quint16 Port() const;
    // The PIVEX_HOSTS text that sends every host to this server.
    QString Correspondances() const;

    // Scripted answers, chosen by the request's path and query exactly as sent; "*"
    // answers every request that no other script and no built-in page answers.
    void Definir(const QString& chemin, const Reponse& reponse);
    void Effacer_Scripts();
    // Milliseconds added before the first byte of whatever answers a path ("*": every
    // request), the reply itself unchanged.
    QHash<QString, int> Retards;

    // Built-in pages.
    QByteArray Heure_Officielle = "12 dec 2026 14:00:00 CET";
    QByteArray Reponse_MAJ = "<html><body>Pivex est à jour.</body></html>";
    QString Dossier_Annonces;  // item pages: <folder>/**/*<item number>*.htm[l]

    // Every request received, as raw bytes, oldest first.
    QList<QByteArray> Requetes;
    // The path and query of every request.
    QList<QByteArray> Chemins;
    bool Journal = false;  // print each request on stderr

private:
    void Nouvelle_Connexion();
    void Lire(QTcpSocket* socket);
    Reponse Choisir(const QByteArray& chemin) const;
    void Envoyer(QTcpSocket* socket, const Reponse& reponse);
    QByteArray Page_Annonce(const QByteArray& chemin, bool& trouve) const;

    QTcpServer* serveur_;
    QHash<QString, Reponse> scripts_;
    QHash<QTcpSocket*, QByteArray> entrees_;
};

}  // namespace Faux_Ebay
