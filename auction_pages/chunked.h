#pragma once
// A reply body sent in chunked transfer coding ("Transfer-Encoding: chunked", which a
// server may choose for any HTTP/1.1 request): the bytes of the connection go in as they
// arrive, and the body comes out joined, without its chunk-size lines. Used by the page
// client and by the file downloads, once the reply's head (reply_head.h) says so.
// A chunk-size line is hex digits (at most 15) ending the line, or followed by blanks
// (spaces and tabs alone) and ";" with an extension that is not needed; any other line,
// and a line holding a CR that does not end it, is not chunked coding (Illisible).
#include <QByteArray>
#include <QByteArrayView>

namespace Fragments {

class Lecteur {
public:
    enum Etat { En_Cours, Complet, Illisible };

    // Reads the bytes received next and appends the body bytes they carry to corps.
    // Once Complet (the last, empty chunk has arrived: trailers are not needed) or
    // Illisible (not chunked coding), further bytes are ignored.
    Etat Lire(QByteArrayView recu, QByteArray& corps);
    Etat Etat_Lecture() const { return etat_; }

private:
    Etat Refuser();

    QByteArray ligne_;      // the chunk-size line being read
    qint64 reste_ = 0;      // bytes of the current chunk still to come
    int fin_fragment_ = 0;  // bytes of the CR LF after a chunk still to come
    Etat etat_ = En_Cours;
};

}  // namespace Fragments
