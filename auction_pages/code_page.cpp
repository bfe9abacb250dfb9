#include "auction_pages/code_page.h"

#include <array>

namespace {
// Bytes 0x80 to 0x9F; the undefined ones map to themselves.
constexpr std::array<char16_t, 32> Table_80_9F = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
}  // namespace

namespace Page_De_Codes {

QString Depuis_Octets(const QByteArray& octets) {
    QString texte(octets.size(), Qt::Uninitialized);
    QChar* sortie = texte.data();
    for (qsizetype i = 0; i < octets.size(); ++i) {
        const auto octet = static_cast<unsigned char>(octets[i]);
        sortie[i] = (octet >= 0x80 && octet <= 0x9F) ? QChar(Table_80_9F[octet - 0x80]) : QChar(octet);
    }
    return texte;
}

QByteArray Vers_Octets(const QString& texte) {
    QByteArray octets(texte.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const char16_t c = texte[i].unicode();
        char octet = '?';
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            octet = static_cast<char>(c);
        } else {
            for (int k = 0; k < 32; ++k) {
                if (Table_80_9F[k] == c) {
                    octet = static_cast<char>(0x80 + k);
                    break;
                }
            }
        }
        octets[i] = octet;
    }
    return octets;
}

}  // namespace Page_De_Codes
