#include "auction_pages/http_client.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTimer>
#include <limits>
#include <optional>

#include "auction_pages/chunked.h"
#include "auction_pages/code_page.h"
#include "auction_pages/ebay_time.h"
#include "auction_pages/hosts.h"
#include "auction_pages/item_page_dispatch.h"
#include "auction_pages/item_page_tables.h"
#include "auction_pages/reply_head.h"
#include "auction_pages/socket.h"
#include "auction_pages/update.h"
#include "auction_pages/wait_loop.h"
#include "foundations/clock.h"
#include "foundations/diagnostics.h"
#include "foundations/extraction.h"
#include "foundations/globals.h"
#include "foundations/sites.h"
#include "foundations/text_repair.h"
#include "foundations/texts.h"
#include "foundations/window_state.h"

namespace Etat_Application {
std::function<void(qint16)> Traiter_Page_Annonce = Gestion_Sites_Ebay::Analyser_Page_Annonce;
}  // namespace Etat_Application

namespace {

// A socket error was raised during the exchange under way.
bool g_erreur_echange = false;

// Latency of the official-time request.
std::function<qint64()> g_horloge_latence;
bool g_latence_en_cours = false;
qint64 g_latence_debut = 0;

qint64 Maintenant_Latence() {
    if (g_horloge_latence) return g_horloge_latence();
    static QElapsedTimer chrono;
    if (!chrono.isValid()) chrono.start();
    return chrono.elapsed();
}

void Demarrer_Compteur_Milisecondes() {
    g_latence_debut = Maintenant_Latence();
    g_latence_en_cours = true;
}

// Adds the ticks (1 tick = 1 ms) counted since the send to Compteur_Milisecondes.
void Arreter_Compteur_Milisecondes() {
    if (!g_latence_en_cours) return;
    g_latence_en_cours = false;
    const qint64 ecoule = std::max<qint64>(0, Maintenant_Latence() - g_latence_debut);
    const qint64 total = static_cast<qint64>(Compteur_Milisecondes) + ecoule;
    Compteur_Milisecondes = static_cast<qint32>(std::min<qint64>(total, std::numeric_limits<qint32>::max()));
}

const QString Fin_De_Page = QStringLiteral("</html>");

// How the body of the reply under way arrives and where it ends. A server may answer an
// HTTP/1.1 request in chunks: their size lines are taken out as the bytes come, so that
// the reply buffer holds the head as received and the body joined, as if it had been sent
// plainly. The head is read first, as the downloads read it (reply_head.h): one that
// cannot be read, or that runs on past its bound without its empty line, fails the
// exchange at once, and a peer that closes before its empty line has sent no reply. Only
// then is the body's end looked for: a body whose length the head states (Content-Length,
// or the last chunk) ends there, whatever it holds and whether or not the server then
// keeps the connection open; only a body of unstated length ends at "</html>", looked for
// in the body alone, or when the peer closes.
struct Lecture_Reponse {
    Entete_HTTP::Lecteur entete;
    std::optional<Fragments::Lecteur> fragments;  // a chunked body
    std::optional<qint64> reste;                  // a body of stated length: bytes still to come
    qsizetype debut_corps = -1;                   // where the body starts in the reply buffer, once the head is read
    bool complete = false;                        // the body of stated length is whole
    bool illisible = false;                       // the head, its coding or the chunks cannot be read
    bool terminee = false;                        // nothing more is read
    bool Longueur_Indiquee() const { return fragments.has_value() || reste.has_value(); }
    // The body of unstated length of a head read whole: "</html>" may end it.
    bool Fin_Par_Marqueur() const { return debut_corps >= 0 && !illisible && !Longueur_Indiquee(); }
};
Lecture_Reponse g_lecture;

// The received bytes go into the reply buffer as text as they are read (Page_De_Codes): a
// page's bytes are never gathered a second time on their way.
void Ajouter_Texte(QByteArrayView octets) { Page_De_Codes::Ajouter_Octets(Reponse_HTTP, octets); }

// The body bytes of recu that belong to the reply, joined when chunked, added to the reply.
void Lire_Corps(QByteArrayView recu) {
    Lecture_Reponse& l = g_lecture;
    if (l.fragments) {
        // The chunks joined, in a buffer kept from one arrival to the next.
        static QByteArray joint;
        joint.resize(0);
        switch (l.fragments->Lire(recu, joint)) {
        case Fragments::Lecteur::Complet:
            l.complete = true;
            break;
        case Fragments::Lecteur::Illisible:
            l.illisible = true;
            break;
        case Fragments::Lecteur::En_Cours:
            break;
        }
        Ajouter_Texte(joint);
    } else if (l.reste) {
        const qsizetype n = static_cast<qsizetype>(std::min<qint64>(*l.reste, recu.size()));
        Ajouter_Texte(recu.first(n));
        *l.reste -= n;
        if (*l.reste == 0) l.complete = true;
    } else {
        Ajouter_Texte(recu);
    }
}

// Adds to the reply buffer the text that the received bytes carry.
void Ajouter_Texte_Recu(const QByteArray& recu) {
    Lecture_Reponse& l = g_lecture;
    if (l.entete.Etat_Lecture() != Entete_HTTP::Lecteur::En_Cours) {
        Lire_Corps(recu);
        return;
    }
    const qsizetype longueur_entete = l.entete.Lire(recu);
    switch (l.entete.Etat_Lecture()) {
    case Entete_HTTP::Lecteur::En_Cours:
        Ajouter_Texte(recu);
        return;
    case Entete_HTTP::Lecteur::Trop_Long:
        // No empty line within the bound: no head, and nothing more is taken.
        l.illisible = true;
        return;
    case Entete_HTTP::Lecteur::Lu:
        break;
    }
    Ajouter_Texte(QByteArrayView(recu).first(longueur_entete));
    l.debut_corps = Reponse_HTTP.size();
    const Entete_HTTP::Entete& entete = l.entete.Resultat();
    // The client cannot undo a compression: a page, an official time or an update answer
    // so sent would be read as garbage. A probe reads its status alone.
    if (entete.Codage_Illisible && Type_Requete_Courante != Types_Requete_HTTP::Test_Connexion) {
        l.illisible = true;
        return;
    }
    switch (entete.Fin) {
    case Entete_HTTP::Fin_Corps::Par_Fragments:
        l.fragments.emplace();
        break;
    case Entete_HTTP::Fin_Corps::Longueur:
        l.reste = entete.Longueur;
        break;
    case Entete_HTTP::Fin_Corps::Illisible:
        l.illisible = true;
        return;
    case Entete_HTTP::Fin_Corps::A_La_Fermeture:
        break;
    }
    if (l.reste == 0) l.complete = true;
    Lire_Corps(QByteArrayView(recu).sliced(longueur_entete));
}

}  // namespace

void Etat_Application::Brancher_Client_HTTP() {
    static bool fait = false;
    if (fait) return;
    fait = true;
    Winsock& s = Etat_Application::Winsock1();
    QObject::connect(&s, &Winsock::Connect_Event, &s, &Etat_Application::Winsock1_Connect);
    QObject::connect(&s, &Winsock::DataArrival, &s, &Etat_Application::Winsock1_DataArrival);
    QObject::connect(&s, &Winsock::Error, &s, &Etat_Application::Winsock1_Error);
    QObject::connect(&Etat_Application::Timer_Gestion_Connexion(), &QTimer::timeout, &s,
                     &Etat_Application::Timer_Gestion_Connexion_Timer);
    QObject::connect(&Etat_Application::Timer_Telechargement_MAJ(), &QTimer::timeout, &s,
                     &Etat_Application::Timer_Telechargement_MAJ_Timer);
}

namespace {

void Envoyer_Requete_HTTP(const QString& VS_Adresse, const QString& VS_Serveur) {
    Winsock& s = Etat_Application::Winsock1();
    if (s.State() != Winsock::Connecte) return;
    const QString texte = Etat_Application::Texte_Requete_HTTP(VS_Adresse, VS_Serveur);
    if (Type_Requete_Courante == Types_Requete_HTTP::Heure_Ebay) Demarrer_Compteur_Milisecondes();
    s.SendData(texte);
}

void Page_Inaccessible(int ligne) {
    const QString message = Gestion_Langues::Texte_General(ligne);
    if (Mode_Rafraichissement) {
        // A refresh runs while the user may be typing an address, and also during the
        // start-up: the line goes to whichever waiting window is up, the box is left alone.
        Gestion_Application::Ecrire_Message_Etat(message, true);
        return;
    }
    Etat_Application::Definir_T_Adresse(QString());
    Progression::Afficher_Message(message, true);
}

void Traiter_Reponse(bool echec) {
    switch (Type_Requete_Courante) {
    case Types_Requete_HTTP::Page_Objet: {
        const QString statut = Gestion_Application::Extraire_Code_Statut_HTTP(Reponse_HTTP);
        if (echec) {
            // The connection failed before the page was complete (reset, no progress, too
            // long, too large): whatever part of it came is not analysed, and the state
            // stays 2. The caller tells the failure, once, whenever this tick comes.
            break;
        }
        Rafraichissement_Reussi = false;
        if (statut == QLatin1String("200") && Gestion_Application::Contient_Casse_Pliee(Reponse_HTTP, u"ss_error")) {
            Page_Inaccessible(Ligne_General::Page_Annonce_Introuvable);
        } else if (statut == QLatin1String("200")) {
            const int site = Gestion_Sites_Ebay::Get_Site_Ebay(Serveur_Requete).toInt();
            const qint16 langue = Gestion_Sites_Ebay::Get_Langue_Site_Ebay(site);
            if (Etat_Application::Traiter_Page_Annonce) Etat_Application::Traiter_Page_Annonce(langue);
        } else {
            Page_Inaccessible(Ligne_General::Page_Annonce_Inaccessible);
        }
        // A new auction's outcome has been shown to the user already; a refresh tells its
        // caller whether the stored auction was really rewritten.
        Etat_Requete_Courante = (Mode_Rafraichissement && !Rafraichissement_Reussi) ? Etats_Telechargement::Echoue
                                                                                    : Etats_Telechargement::Termine;
        break;
    }
    case Types_Requete_HTTP::Heure_Ebay: {
        // The clock's timer runs on: its ticks keep their rhythm, and none comes in the
        // middle of this handler, which pumps no events.
        if (echec) {
            Arreter_Compteur_Milisecondes();
            Etat_Requete_Courante = Etats_Telechargement::Echoue;
        } else if (!Gestion_Application::Analyser_Page_Heure_Ebay()) {
            Arreter_Compteur_Milisecondes();
            Etat_Requete_Courante = Etats_Telechargement::Echoue;
        } else {
            Arreter_Compteur_Milisecondes();
            Gestion_Date_Heure::Avancer_Heure_Ebay();
            Etat_Requete_Courante = Etats_Telechargement::Termine;
        }
        break;
    }
    case Types_Requete_HTTP::Verification_MAJ:
        if (!echec && Gestion_Application::Extraire_Code_Statut_HTTP(Reponse_HTTP) == QLatin1String("200")) {
            Etat_Requete_Courante = Etats_Telechargement::Termine;
            Gestion_Application::Traiter_Reponse_MAJ(Reponse_HTTP);
        } else {
            Etat_Requete_Courante = Etats_Telechargement::Echoue;
        }
        break;
    case Types_Requete_HTTP::Test_Connexion:
        Etat_Requete_Courante =
            (!echec && Gestion_Application::Extraire_Code_Statut_HTTP(Reponse_HTTP) == QLatin1String("200"))
                ? Etats_Telechargement::Termine
                : Etats_Telechargement::Echoue;
        break;
    default:
        break;
    }
}

}  // namespace

namespace Etat_Application {

void Definir_Horloge_Latence(std::function<qint64()> horloge) { g_horloge_latence = std::move(horloge); }

QString Texte_Requete_HTTP(const QString& VS_Adresse, const QString& VS_Serveur) {
    const QString chemin = Gestion_Application::Extraire_Chaine_Entre_Marqueurs(
        VS_Adresse, QStringList{QStringLiteral("http://") + VS_Serveur}, 1, QString());
    const QString fin = QStringLiteral("\r\n");
    return QStringLiteral("GET ") + chemin + QStringLiteral(" HTTP/1.1") + fin + QStringLiteral("Host: ") + VS_Serveur +
           fin + QStringLiteral("Connection: Keep-Alive") + fin + QStringLiteral("Accept-Encoding: identity") + fin +
           QStringLiteral("Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, "
                          "application/x-shockwave-flash, application/vnd.ms-powerpoint, "
                          "application/vnd.ms-excel, application/msword, */*") +
           fin + QStringLiteral("User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; .NET CLR 1.1.4322)") +
           fin + fin;
}

void Vider_Reponse_HTTP() { Vider_En_Gardant_La_Place(Reponse_HTTP); }

void Connection_Ebay() {
    // Once the program is quitting nothing more goes out: an operation cut short by the quit
    // (a refresh that goes on to ask for the official time) finds its wait over at once.
    if (Application_En_Fermeture) {
        Etat_Requete_Courante = Etats_Telechargement::En_Attente;
        return;
    }
    Brancher_Client_HTTP();
    Winsock& s = Winsock1();
    s.Close();
    // A watchdog or an end flag left from an abandoned exchange must not end this one.
    Timer_Gestion_Connexion().stop();
    Fin_Page_Recue = false;
    g_erreur_echange = false;
    g_lecture = Lecture_Reponse();
    g_latence_en_cours = false;
    s.LocalPort = 0;
    s.RemoteHost = Serveur_Requete;
    s.RemotePort = Port_Requete;
    s.Protocol = 0;
    Etat_Requete_Courante = Etats_Telechargement::En_Attente;
    s.Connect();
}

void Winsock1_Connect() {
    Timer_Gestion_Connexion().start();
    Envoyer_Requete_HTTP(Adresse_Requete, Serveur_Requete);
}

void Winsock1_DataArrival(qint64) {
    // The bytes of each arrival land in the same buffer (it trades places with the socket's),
    // and their text goes straight to the end of the reply buffer, whose room the callers keep
    // from one reply to the next (Vider_Reponse_HTTP): a page costs no fresh memory.
    static QByteArray recu;
    Winsock1().GetData(recu);
    if (g_lecture.terminee) return;
    const qsizetype avant = Reponse_HTTP.size();
    Ajouter_Texte_Recu(recu);
    // The text is repaired once, when the exchange has ended (see the watchdog): data that
    // still arrives after the marker, or a character split between two arrivals, would be
    // spoilt by a repair of the text received so far. The marker ends only a body whose
    // length is not stated, and is looked for in the body alone once the head has been read
    // whole: a page may well write "</html>" in a script before its end, and a head in a
    // field. Only the new text (and the few characters of the body before it) can complete it.
    if (g_lecture.Fin_Par_Marqueur()) {
        const qsizetype debut = std::max(g_lecture.debut_corps, avant - (Fin_De_Page.size() - 1));
        if (Gestion_Application::Contient_Casse_Pliee(QStringView(Reponse_HTTP).mid(debut), Fin_De_Page))
            Fin_Page_Recue = true;
    }
    if (g_lecture.illisible) {
        // The head or the chunks cannot be read: the page cannot be put together, and a
        // page cut at the fault would be read wrong.
        g_lecture.terminee = true;
        Winsock1_Error(Winsock::Erreur_Autre, QStringLiteral("Réponse illisible"));
    } else if (g_lecture.complete) {
        // The whole body is in; a server that keeps the connection open sends nothing more.
        g_lecture.terminee = true;
    }
}

void Winsock1_Error(int, const QString&) {
    // Once the reply is complete ("</html>" in a body of unstated length, or the whole body
    // of stated length) a reset or a limit reached after it changes nothing, and the
    // watchdog hands the page over as usual.
    if (Fin_Page_Recue || g_lecture.complete) return;
    Etat_Requete_Courante = Etats_Telechargement::Echoue;
    g_erreur_echange = true;
}

void Timer_Gestion_Connexion_Timer() {
    Winsock& s = Winsock1();
    const qint16 etat = s.State();
    const bool termine = (etat != Winsock::Connecte && etat != Winsock::Ferme) || Fin_Page_Recue || g_lecture.terminee;
    if (!termine) return;
    // The peer closed before the head's empty line, or before the body of stated length was
    // whole: the reply is cut.
    if (g_lecture.debut_corps < 0 || (g_lecture.Longueur_Indiquee() && !g_lecture.complete))
        Winsock1_Error(Winsock::Erreur_Connexion_Reinitialisee, QStringLiteral("Réponse incomplète"));
    Fin_Page_Recue = false;
    s.Close();
    Timer_Gestion_Connexion().stop();
    // The whole reply is in (a page that the peer ended by closing without "</html>" as
    // well): its UTF-8 text, read one byte per character, is repaired before any reading.
    if (!g_erreur_echange) Reponse_HTTP = Gestion_Application::Corriger_Caracteres_UTF8(std::move(Reponse_HTTP));
    Traiter_Reponse(g_erreur_echange);
    Type_Requete_Courante = Types_Requete_HTTP::Aucune;
}

bool Verifier_Connexion_Internet(const QString& VS_Serveur, const QString& VS_Adresse) {
    Serveur_Requete = VS_Serveur;
    Adresse_Requete = VS_Adresse;
    Type_Requete_Courante = Types_Requete_HTTP::Test_Connexion;
    Vider_Reponse_HTTP();
    Port_Requete = 80;
    Connection_Ebay();
    if (!Gestion_Application::Attendre_Avec_DoEvents(
            [] { return Etat_Requete_Courante != Etats_Telechargement::En_Attente; }))
        return false;
    Telechargement_Interactif_En_Cours = false;
    return Etat_Requete_Courante == Etats_Telechargement::Termine;
}

bool Tester_Connexion_Internet() {
    for (const QString& hote : Hotes::Hotes_Test_Connexion) {
        if (Verifier_Connexion_Internet(hote, QStringLiteral("http://") + hote + QStringLiteral("/"))) return true;
        if (Application_En_Fermeture) return false;
    }
    return false;
}

}  // namespace Etat_Application

namespace Gestion_Application {

// The rest of the status line and the headers before the Server header, in small
// letters; the first number framed by blanks in it is the status: "" when there is none,
// or when the code is not followed by a blank. A reply without a Server header after its
// first "http" gives the code of its status line instead ("" when it starts with none): a
// server may leave that header out, and its "200" is no failure.
QString Extraire_Code_Statut_HTTP(const QString& reponse) {
    const Recherche_Texte recherche(reponse);
    const qsizetype http = recherche.Chercher(QStringLiteral("http"), 0);
    if (http < 0 || recherche.Chercher(QStringLiteral("server"), http + 4) < 0) {
        qsizetype fin = 0;
        while (fin < reponse.size() && reponse[fin] != QLatin1Char('\r') && reponse[fin] != QLatin1Char('\n')) ++fin;
        const int code = Entete_HTTP::Code_Statut(QStringView(reponse).first(fin).toLatin1());
        return code != 0 ? QString::number(code) : QString();
    }
    // The search ignores letter case and lowering keeps positions: lowering the part found
    // gives what a search of the lowered reply gives, without a lowered copy of the page.
    const QString tete =
        Minuscules_Recherche(recherche.Extraire(QStringList{QStringLiteral("http")}, 1, QStringLiteral("server")));
    static const QRegularExpression code(QStringLiteral("[ ][0-9]+[ ]"));
    const QRegularExpressionMatch m = code.match(tete);
    if (!m.hasMatch()) return QString();
    return m.captured(0).trimmed();
}

}  // namespace Gestion_Application
