#include <gtest/gtest.h>

#include "auction_pages/reply_head.h"
#include "support/reply_heads.h"

namespace {
using Entete_HTTP::Fin_Corps;
using Entete_HTTP::Lecteur;
}  // namespace

// The status line, where the body ends and the codings, as pages and downloads both read them.
TEST(ReplyHead, StatusEndOfBodyAndCodings) {
    struct Cas {
        const char* entete;  // without its empty line
        int statut;
        Fin_Corps fin;
        qint64 longueur;
        bool codage_illisible;
    };
    const QByteArray ok = "HTTP/1.1 200 OK\r\n";
    const Cas cas[] = {
        // The status line.
        {"HTTP/1.1 200 OK", 200, Fin_Corps::A_La_Fermeture, 0, false},
        {"HTTP/1.0 404 Not Found", 404, Fin_Corps::A_La_Fermeture, 0, false},
        {"HTTP/1.1 200", 200, Fin_Corps::A_La_Fermeture, 0, false},
        {"HTTP/1.1 2000 OK", 0, Fin_Corps::A_La_Fermeture, 0, false},
        {"HTTP/1.1 20 OK", 0, Fin_Corps::A_La_Fermeture, 0, false},
        {"HTTP/1.1 +20 OK", 0, Fin_Corps::A_La_Fermeture, 0, false},
        {"ICY 200 OK", 0, Fin_Corps::A_La_Fermeture, 0, false},
        {"", 0, Fin_Corps::A_La_Fermeture, 0, false},
        // Lengths.
        {"HTTP/1.1 200 OK\r\nContent-Length: 12", 200, Fin_Corps::Longueur, 12, false},
        {"HTTP/1.1 200 OK\r\ncontent-length:\t12 \r\nServer: x", 200, Fin_Corps::Longueur, 12, false},
        {"HTTP/1.1 200 OK\r\nContent-Length: 5, 5", 200, Fin_Corps::Longueur, 5, false},
        {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\nContent-Length: 5", 200, Fin_Corps::Longueur, 5, false},
        {"HTTP/1.1 200 OK\r\nContent-Length: 0", 200, Fin_Corps::Longueur, 0, false},
        {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\nContent-Length: 6", 200, Fin_Corps::Illisible, 0, false},
        {"HTTP/1.1 200 OK\r\nContent-Length: 5, 6", 200, Fin_Corps::Illisible, 0, false},
        {"HTTP/1.1 200 OK\r\nContent-Length: +5", 200, Fin_Corps::Illisible, 0, false},
        {"HTTP/1.1 200 OK\r\nContent-Length: -7", 200, Fin_Corps::Illisible, 0, false},
        {"HTTP/1.1 200 OK\r\nContent-Length: 0x10", 200, Fin_Corps::Illisible, 0, false},
        {"HTTP/1.1 200 OK\r\nContent-Length: ", 200, Fin_Corps::Illisible, 0, false},
        {"HTTP/1.1 200 OK\r\nContent-Length: 1234567890123456", 200, Fin_Corps::Illisible, 0, false},
        // No body, whatever the head says.
        {"HTTP/1.1 204 No Content\r\nContent-Length: 5", 204, Fin_Corps::Longueur, 0, false},
        {"HTTP/1.1 304 Not Modified\r\nTransfer-Encoding: chunked", 304, Fin_Corps::Longueur, 0, false},
        // Transfer codings, over any length.
        {"HTTP/1.1 200 OK\r\nServer: x\r\nTransfer-Encoding: chunked", 200, Fin_Corps::Par_Fragments, 0, false},
        {"HTTP/1.1 200 OK\r\ntransfer-encoding:CHUNKED\r\nContent-Length: 3", 200, Fin_Corps::Par_Fragments, 0, false},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: identity, chunked", 200, Fin_Corps::Par_Fragments, 0, false},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: identity\r\nContent-Length: 3", 200, Fin_Corps::A_La_Fermeture, 0,
         false},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\nContent-Length: 3", 200, Fin_Corps::A_La_Fermeture, 0, true},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked", 200, Fin_Corps::Par_Fragments, 0, true},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\nTransfer-Encoding: chunked", 200, Fin_Corps::Par_Fragments, 0,
         true},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked, gzip", 200, Fin_Corps::A_La_Fermeture, 0, true},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked, chunked", 200, Fin_Corps::Par_Fragments, 0, true},
        // Content codings.
        {"HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: 3", 200, Fin_Corps::Longueur, 3, true},
        {"HTTP/1.1 200 OK\r\nContent-Encoding: br", 200, Fin_Corps::A_La_Fermeture, 0, true},
        {"HTTP/1.1 200 OK\r\nContent-Encoding: Identity\r\nContent-Length: 3", 200, Fin_Corps::Longueur, 3, false},
        // Lines that are no header of their own.
        {"HTTP/1.1 200 OK\r\nX-Note: Transfer-Encoding: chunked", 200, Fin_Corps::A_La_Fermeture, 0, false},
        {"HTTP/1.1 200 OK\r\nX-Note: a\r\n Content-Length: 3", 200, Fin_Corps::A_La_Fermeture, 0, false},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip,\r\n\tchunked", 200, Fin_Corps::Par_Fragments, 0, true},
        {"HTTP/1.1 200 OK\nContent-Length: 3", 200, Fin_Corps::Longueur, 3, false},
        {"HTTP/1.1 200 OK\nServer: x\r\nContent-Length: 3\nX: y", 200, Fin_Corps::Longueur, 3, false},
        // A CR is part of a line's end or of nothing: a bare one leaves the head unreadable.
        {"HTTP/1.1 200 OK\rContent-Length: 3", 200, Fin_Corps::Illisible, 0, false},
        {"HTTP/1.1 200 OK\r\nX-Note: a\rb\r\nContent-Length: 3", 200, Fin_Corps::Illisible, 0, false},
        {"HTTP/1.1 200 OK\r\nContent-Length: 3\r", 200, Fin_Corps::Illisible, 0, false},
        {"Transfer-Encoding: chunked", 0, Fin_Corps::A_La_Fermeture, 0, false},  // the status line is no header
        // Blanks are spaces and tabs alone; a field name is a token right before its colon.
        {"HTTP/1.1 200 OK\r\nContent-Length:\t 5\t", 200, Fin_Corps::Longueur, 5, false},
        {"HTTP/1.1 200 OK\r\nContent-Length\f: 100", 200, Fin_Corps::Illisible, 0, false},
        {"HTTP/1.1 200 OK\r\nContent-Length: \v100", 200, Fin_Corps::Illisible, 0, false},
        {"HTTP/1.1 200 OK\r\nContent-Length: 100\f", 200, Fin_Corps::Illisible, 0, false},
        {"HTTP/1.1 200 OK\r\nContent-Length: 100\r\r\nServer: x", 200, Fin_Corps::Illisible, 0, false},
        {"HTTP/1.1 200 OK\r\n\rContent-Length: 100", 200, Fin_Corps::Illisible, 0, false},
        {"HTTP/1.1 200 OK\r\nContent-Length : 100", 200, Fin_Corps::Illisible, 0, false},
        {"HTTP/1.1 200 OK\r\nContent-Length\t: 100", 200, Fin_Corps::Illisible, 0, false},
        {"HTTP/1.1 204 No Content\r\nContent-Length : 0", 204, Fin_Corps::Illisible, 0, false},
        {"HTTP/1.1 200 OK\r\nX Note: y\r\nContent-Length: 3", 200, Fin_Corps::Illisible, 0, false},
        {"HTTP/1.1 200 OK\r\nContent/Length: 3", 200, Fin_Corps::Illisible, 0, false},
        {"HTTP/1.1 200 OK\r\nContent-L\xC3\xA9ngth: 3", 200, Fin_Corps::Illisible, 0, false},
        {"HTTP/1.1 200 OK\r\n: 3\r\nContent-Length: 3", 200, Fin_Corps::Illisible, 0, false},
        {"HTTP/1.1 200 OK\r\nContent-Length 3", 200, Fin_Corps::Illisible, 0, false},
        {"HTTP/1.1 200 OK\r\nX-Note: a\r\n\vContent-Length: 3", 200, Fin_Corps::Illisible, 0, false},
        {"HTTP/1.1 200 OK\r\nX-Sym!#$%&'*+.^_`|~0: a\r\nContent-Length: 3", 200, Fin_Corps::Longueur, 3, false},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\f", 200, Fin_Corps::A_La_Fermeture, 0, true},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: \vchunked\r\nContent-Length: 3", 200, Fin_Corps::A_La_Fermeture, 0,
         true},
        {"HTTP/1.1 200 OK\r\nContent-Encoding: \fidentity\r\nContent-Length: 3", 200, Fin_Corps::Longueur, 3, true},
    };
    for (const Cas& c : cas) {
        const Entete_HTTP::Entete e = Entete_HTTP::Lire_Entete(c.entete);
        EXPECT_EQ(e.Statut, c.statut) << c.entete;
        EXPECT_EQ(e.Fin, c.fin) << c.entete;
        EXPECT_EQ(e.Longueur, c.longueur) << c.entete;
        EXPECT_EQ(e.Codage_Illisible, c.codage_illisible) << c.entete;
    }
    EXPECT_EQ(Entete_HTTP::Lire_Entete("HTTP/1.1 302 Found\r\nLocation:  //autre.example/a.jpg \r\nX: y").Location,
              "//autre.example/a.jpg");
    EXPECT_EQ(Entete_HTTP::Lire_Entete("HTTP/1.1 302 Found\r\nLocation: /a.jpg\f").Location, "/a.jpg\f");
    // An unreadable head says nothing, where to go included.
    EXPECT_EQ(
        Entete_HTTP::Lire_Entete("HTTP/1.1 302 Found\r\nLocation: /a.jpg\r\nContent-Length: 0\r\nContent-Length: 1")
            .Location,
        "");
}

// The heads that the page client, the probe and the downloads take alike: the head ends at
// its first empty line, its lines ended by CR LF or a bare LF, however the reads cut it; a
// blank CR LF line after it is body. A bare CR leaves it unreadable.
TEST(ReplyHead, OneRuleForTheLinesEnds) {
    for (const Tetes_Reponse::Cas& c : Tetes_Reponse::Tous()) {
        const QByteArray recu = c.entete + Tetes_Reponse::Corps;
        for (const qsizetype pas : {recu.size(), qsizetype(1), qsizetype(2)}) {
            SCOPED_TRACE(std::string(c.nom) + ", by " + std::to_string(pas));
            Lecteur lecteur;
            qsizetype lus = 0;
            for (qsizetype i = 0; i < recu.size() && lecteur.Etat_Lecture() == Lecteur::En_Cours; i += pas)
                lus += lecteur.Lire(QByteArrayView(recu).sliced(i, std::min(pas, recu.size() - i)));
            ASSERT_EQ(lecteur.Etat_Lecture(), Lecteur::Lu);
            EXPECT_EQ(lus, c.entete.size());
            EXPECT_EQ(lecteur.Resultat().Statut, 200);
            EXPECT_EQ(lecteur.Resultat().Fin != Fin_Corps::Illisible, c.lisible);
        }
    }
}

// The head ends at its empty line however the packets cut it, the bytes after it left to
// the body; a head that does not end within the bound is refused without keeping more.
TEST(ReplyHead, EndsAtItsEmptyLineWithinItsBound) {
    const QByteArray tete = "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\n";
    const QByteArray recu = tete + "\r\n\r\nx";
    for (const qsizetype pas : {recu.size(), qsizetype(1), qsizetype(2), qsizetype(3)}) {
        Lecteur lecteur;
        qsizetype lus = 0;
        qsizetype i = 0;
        for (; i < recu.size() && lecteur.Etat_Lecture() == Lecteur::En_Cours; i += pas)
            lus += lecteur.Lire(QByteArrayView(recu).sliced(i, std::min(pas, recu.size() - i)));
        EXPECT_EQ(lecteur.Etat_Lecture(), Lecteur::Lu) << "by " << pas;
        EXPECT_EQ(lus, tete.size()) << "by " << pas;
        EXPECT_EQ(lecteur.Resultat().Longueur, 4) << "by " << pas;
        EXPECT_EQ(lecteur.Lire("more"), 0);
    }

    // Exactly the bound, its empty line included, is still a head; one byte more is not.
    for (const QByteArray& fin : {QByteArray("\r\n\r\n"), QByteArray("\n\n")}) {
        for (const qsizetype taille : {Entete_HTTP::Taille_Maximale, Entete_HTTP::Taille_Maximale + 1}) {
            QByteArray longue = "HTTP/1.1 200 OK\r\nX-Long: ";
            longue += QByteArray(taille - longue.size() - fin.size(), 'a') + fin;
            Lecteur lecteur;
            lecteur.Lire(longue);
            EXPECT_EQ(lecteur.Etat_Lecture(), taille == Entete_HTTP::Taille_Maximale ? Lecteur::Lu : Lecteur::Trop_Long)
                << taille << " " << fin.size();
        }
    }
    Lecteur sans_fin;
    const QByteArray paquet(1000, 'h');
    qsizetype pris = 0;
    for (int i = 0; i < 1000 && sans_fin.Etat_Lecture() == Lecteur::En_Cours; ++i) pris += sans_fin.Lire(paquet);
    EXPECT_EQ(sans_fin.Etat_Lecture(), Lecteur::Trop_Long);
    EXPECT_EQ(pris, Entete_HTTP::Taille_Maximale);
    EXPECT_EQ(sans_fin.Lire(paquet), 0);
}
