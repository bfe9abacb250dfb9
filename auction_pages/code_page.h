#pragma once
// Received bytes are held one character per byte, read in the Windows-1252 code page;
// the five bytes that code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become
// the control characters of the same value. Sending does the reverse.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace Page_De_Codes {

QString Depuis_Octets(const QByteArray& octets);
// The same characters added at the end of texte (a reply that grows as its parts arrive).
void Ajouter_Octets(QString& texte, QByteArrayView octets);
// Characters that have no byte in the code page are sent as '?'.
QByteArray Vers_Octets(const QString& texte);

}  // namespace Page_De_Codes
