#pragma once
// The hosts the program talks to, and the one place where a host name becomes the
// address a socket connects to.
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace Hotes {

// eBay's official-time page (French site).
inline const QString Hote_Heure_Officielle = QStringLiteral("cgi1.ebay.fr");
inline const QString Chemin_Heure_Officielle = QStringLiteral("/ws/eBayISAPI.dll?EbayTime");

// The maker's update service: its host (which also serves the update files, named right
// after it in a download address) and the check page (the version keys are appended to it).
inline const QString Hote_Service_MAJ = QStringLiteral("maj.pivex.example");
inline const QString Adresse_Verification_MAJ = QStringLiteral("http://maj.pivex.example/verifier.php?produit=pivex");

// The maker's own site.
inline const QString Site_Concepteur = QStringLiteral("www.pivex.example");

// The four hosts probed in turn at start-up; the first that answers "200" proves the
// connection. Each is asked for its root page. In this order: the maker's own site, eBay's
// international site, a large public encyclopaedia, eBay's French site.
inline const QStringList Hotes_Test_Connexion = {Site_Concepteur, QStringLiteral("www.ebay.com"),
                                                 QStringLiteral("www.wikipedia.org"), QStringLiteral("www.ebay.fr")};

// An address that can stand as it is in a request line: no control character (CR, LF,
// tab...), no blank of any kind and no invisible format character anywhere in it, read
// as whole characters (also beyond U+FFFF); half a character is refused too. A pasted or received address that is
// not plain would let its rest pass for header lines of the request.
bool Adresse_Simple(const QString& adresse);

// A host name as it goes out in a request's Host header and as the host map knows it: its
// ASCII form (an international name becomes its "xn--" form, IDNA), in lower case. ""
// when it is not a plain host name: a name that cannot be converted, or one holding
// anything but letters, digits, "-", "_" and "." (a backslash, "@", a blank...).
QString Nom_Ascii(const QString& hote);

struct Destination {
    QString Hote;
    quint16 Port = 80;
};

// Where a connection to (host, port) really goes. The environment variable PIVEX_HOSTS,
// a comma-separated list of "name=address[:port]" with "*" for every other host, sends
// hosts to a local server; without an entry the host is used as it is.
// Host names compare in their ASCII form (Nom_Ascii), without regard to letter case.
Destination Resoudre(const QString& hote, quint16 port);

// Replaces the environment's list (tests); Oublier_Correspondances reads the
// environment again.
void Definir_Correspondances(const QString& liste);
void Oublier_Correspondances();

}  // namespace Hotes
