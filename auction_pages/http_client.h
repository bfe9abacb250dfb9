#pragma once
// The program's HTTP/1.1 client (members of the main window, form Application): one GET
// at a time, described by the request globals of globals.h, sent over Winsock1, ended by
// the 1 ms watchdog and handed to the dispatcher according to Type_Requete_Courante.
//
// Callers fill the request state (Type_Requete_Courante, Reponse_HTTP := "" through
// Vider_Reponse_HTTP, Serveur_Requete, Adresse_Requete, Port_Requete := 80, and
// Mode_Rafraichissement for an item page), call Connection_Ebay and wait with
// Attendre_Avec_DoEvents until Etat_Requete_Courante leaves 0 (1 done, 2 failed) or the
// program quits.
//
// Beyond the plain protocol: a request without progress for 30 s, not over 60 s after it
// started, with a reply over 16 MiB or cut by a reset before its end fails as a socket
// error does (Winsock), and once a socket error has been raised the exchange stays a
// failure: the dispatcher never turns it into a success and shows nothing for it (the
// caller reports the failure). The reply's UTF-8 text is repaired once, when the exchange
// has ended and before it is dispatched, also when the peer ended it by closing without
// "</html>".
//
// The request follows HTTP/1.1 as strict servers read it: no header name with a blank in
// it. The body is asked for as it is ("Accept-Encoding: identity"): the client reads no
// compressed body, and a reply whose body came coded all the same (gzip...) is a failed
// exchange, never read as a page; only a probe, which reads its status alone, keeps it.
// No language is asked for either: each site answers in its own.
//
// A reply ends where the server says it ends. Its head is read first, as the file
// downloads read it (reply_head.h: lines ended by CR LF or a bare LF): a head that cannot
// be read, or that has not ended within its bound (64 KiB), fails the exchange at once,
// whatever it holds ("</html>" in a field ends nothing), and a peer that closes before
// the head's empty line has sent no reply. A body whose length the head states
// (Content-Length, or chunked transfer coding) ends when it is whole, neither earlier at a
// "</html>" written inside it nor later when a server keeps the connection open; a peer
// that closes before it is whole has sent a cut page, a failure. A chunked body is put
// together as it arrives: the reply buffer holds its head as received and its body
// joined. Only a body of unstated length ends at "</html>" (in the body) or when the
// peer closes.
#include <QString>
#include <QtGlobal>
#include <functional>

namespace Etat_Application {

// Connects Winsock1's events, the watchdog and the update download timer to their
// handlers (once; every request does it, the main window may do it at start-up).
void Brancher_Client_HTTP();

// Reponse_HTTP := "", its room kept for the next reply (a refresh of every auction reads page
// after page of the same size): the reply's text is then written where the last one stood.
void Vider_Reponse_HTTP();

// Opens the connection for the request state (state := 0) and returns at once. Once the
// program is quitting it opens nothing (the state is 0 and every wait ends at once).
void Connection_Ebay();

// The socket's events and the watchdog's tick (connected once, on first use).
void Winsock1_Connect();
void Winsock1_DataArrival(qint64 bytesTotal);
void Winsock1_Error(int numero, const QString& description);
void Timer_Gestion_Connexion_Timer();

// GET of VS_Adresse on VS_Serveur; true when the reply's status was "200". False at once
// when the program quits during the wait.
bool Verifier_Connexion_Internet(const QString& VS_Serveur, const QString& VS_Adresse);
// The start-up probe: the root page of each host of Hotes::Hotes_Test_Connexion in turn,
// stopping at the first that answers.
bool Tester_Connexion_Internet();

// The request text of an address on a host, exactly as it is sent.
QString Texte_Requete_HTTP(const QString& VS_Adresse, const QString& VS_Serveur);

// The latency of an official-time request is measured from the send to the handling of
// the reply, in milliseconds of this clock (a monotonic count). Tests replace it; an
// empty function brings back the real one.
void Definir_Horloge_Latence(std::function<qint64()> horloge);

}  // namespace Etat_Application

namespace Gestion_Application {
// The HTTP status code of a reply ("200", "404", ...) or "" (see the .cpp).
QString Extraire_Code_Statut_HTTP(const QString& reponse);
}  // namespace Gestion_Application
