#pragma once
// Reply heads that every reader of a reply takes alike: the head reader itself, the page
// client (an item page, the start-up probe) and the downloads. Their lines end in CR LF or in
// a bare LF (RFC 9112 lets a recipient take a lone LF for a line's end), in any mix; a CR
// that is no part of a line's end makes the head unreadable, and an unreadable head is
// refused whole, whatever it holds ("</html>", a length). Each head comes with its empty
// line, and is followed by Corps.
#include <QByteArray>
#include <QList>

namespace Tetes_Reponse {

// The body after each head: a page with a blank CR LF line in it, ended by "</html>".
inline const QByteArray Corps = "<html><head><title>x</title></head>\r\n\r\n<body>page</body></html>";

struct Cas {
    const char* nom;
    QByteArray entete;  // the status line to the empty line, included
    bool lisible;
};

inline QList<Cas> Tous() {
    const QByteArray n = QByteArray::number(Corps.size());
    const QByteArray ok = "HTTP/1.1 200 OK";
    return {
        {"CR LF", ok + "\r\nServer: x\r\nContent-Length: " + n + "\r\n\r\n", true},
        {"CR LF, unstated length", ok + "\r\nServer: x\r\n\r\n", true},
        {"bare LF", ok + "\nServer: x\nContent-Length: " + n + "\n\n", true},
        {"bare LF, unstated length", ok + "\nServer: x\n\n", true},
        {"bare LF, a folded line", ok + "\nServer: x\nX-Note: a\n\tb\nContent-Length: " + n + "\n\n", true},
        {"CR LF lines, an empty line in LF", ok + "\r\nServer: x\r\nContent-Length: " + n + "\r\n\n", true},
        {"LF lines, an empty line in CR LF", ok + "\nServer: x\nContent-Length: " + n + "\n\r\n", true},
        {"LF and CR LF lines mixed", ok + "\nServer: x\r\nContent-Length: " + n + "\n\r\n", true},
        // A CR is part of a line's end or of nothing.
        {"bare CR line ends", ok + "\rServer: x\rContent-Length: " + n + "\r\r\n\r\n", false},
        {"a bare CR in a value", ok + "\r\nServer: x\r\nX-Note: a\rb\r\n\r\n", false},
        {"CR CR LF", ok + "\r\nServer: x\r\r\n\r\n", false},
        {"CR CR LF among LF lines", ok + "\nServer: x\r\r\n\n", false},
        // An unreadable head ends nothing that it holds.
        {"\"</html>\" in a field of an unreadable head", ok + "\r\nServer: x\r\nX Note: </html>\r\n\r\n", false},
        {"\"</html>\" in an unreadable head of LF lines", ok + "\nServer: x\nX-Note : </html>\n\n", false},
        {"\"</html>\" in a field, two lengths",
         ok + "\r\nServer: x\r\nX-Note: </html>\r\nContent-Length: " + n + "\r\nContent-Length: 1\r\n\r\n", false},
    };
}

}  // namespace Tetes_Reponse
