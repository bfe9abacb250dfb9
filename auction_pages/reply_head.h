#pragma once
// The head of an HTTP reply (its status line and header lines, up to the empty line), read
// one way for the pages and for the file downloads: where it ends, its status, where the
// body ends, and whether the body went through a coding the program cannot undo.
//
// - Its lines end in CR LF, or in a bare LF (RFC 9112, 2.2: a recipient may take a lone LF
//   for a line's end, and then drops a CR before it). The head ends at its first empty
//   line: an LF followed by LF, or by CR LF. A CR anywhere else in the head (a bare CR, a
//   line ended by CR alone, CR CR LF) is no line end and makes the head unreadable. Its
//   bytes are read as they arrive, each looked at once; a head that has not ended within
//   Taille_Maximale bytes is not one, and no more of it is kept. Whatever comes after its
//   empty line is body, a blank CR LF line or "</html>" there included.
// - The status is the status line's code: "HTTP/", a digit, ".", a digit, a blank, three
//   digits, then a blank or the end of the line. Anything else is no status (0).
// - Each header line is a name, ':' and its value (RFC 9112). The name is a token
//   (letters, digits and !#$%&'*+-.^_`|~), read without regard to letter case, with
//   nothing between it and its colon; the blanks around a value are spaces and tabs,
//   nothing else (a vertical tab or a form feed belongs to the value, where a length or a
//   coding is then no number or no known coding). A line that starts with a blank
//   continues the value before it (line folding); such lines right after the status line
//   are passed over. Any other line (no colon, a name that is no token, a blank or another
//   byte before the colon), or a bare CR anywhere, makes the head unreadable: its body's
//   end is Illisible, and nothing else it says (a Location, a length) is to be used.
// - Where the body ends, in this order: an unreadable head, Illisible; a 204 or 304
//   reply has none; Transfer-Encoding (its lines taken in order) overrides any
//   Content-Length: chunked as its last coding ends the body with its last chunk, any
//   other list at the close; Content-Length gives
//   digits only (at most 15), one length however often it is repeated ("5, 5", or two
//   lines alike), and anything else ("+5", "-7", two different lengths) leaves the end
//   unknown (Illisible); without any of these, the body runs to the close.
// - The program asks for bodies as they are ("Accept-Encoding: identity"): a content
//   coding other than identity, or a transfer coding other than identity and one chunked
//   applied last, is one it cannot read (Codage_Illisible). Where the body still ends is
//   read as above.
#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

namespace Entete_HTTP {

inline constexpr qsizetype Taille_Maximale = 64 * 1024;

enum class Fin_Corps { A_La_Fermeture, Longueur, Par_Fragments, Illisible };

struct Entete {
    int Statut = 0;  // 0: the first line is no status line
    Fin_Corps Fin = Fin_Corps::A_La_Fermeture;
    qint64 Longueur = 0;  // with Fin_Corps::Longueur
    bool Codage_Illisible = false;
    QByteArray Location;  // the last Location header's value, "" when none or when the head is unreadable
};

// Reads a whole head: the status line and the header lines, without the last line's end.
Entete Lire_Entete(QByteArrayView entete);

// Where a head ends among bytes received, looking for its empty line from `depuis` on
// (an LF found earlier than that is taken as not followed by an empty line).
struct Fin_Entete {
    qsizetype Lignes = -1;    // the length of the head without its last line's end: -1 while not ended
    qsizetype Longueur = -1;  // the length of the head with its empty line
};
Fin_Entete Chercher_Fin(QByteArrayView octets, qsizetype depuis = 0);

// The code of a status line (without its CR LF), 0 when it is none.
int Code_Statut(QByteArrayView ligne);

// A head read as the bytes of the connection arrive.
class Lecteur {
public:
    enum Etat { En_Cours, Lu, Trop_Long };

    // Reads the bytes received next and returns how many of them belong to the head: all
    // of them while it goes on; up to and with its empty line once it is Lu (the rest is
    // body); once it is Trop_Long, those that fitted within the bound. Nothing more is
    // read after Lu or Trop_Long (0).
    qsizetype Lire(QByteArrayView recu);
    Etat Etat_Lecture() const { return etat_; }
    // Once Lu.
    const Entete& Resultat() const { return entete_; }

private:
    QByteArray octets_;  // the head so far
    Etat etat_ = En_Cours;
    Entete entete_;
};

}  // namespace Entete_HTTP
