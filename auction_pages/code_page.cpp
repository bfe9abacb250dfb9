#include "auction_pages/code_page.h"

#include <array>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
// Bytes 0x80 to 0x9F; the undefined ones map to themselves.
// clang-format off
constexpr std::array<char16_t, 32> Table_80_9F = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
// clang-format on

// The n bytes read into n characters.
void Lire_Octets(const unsigned char* octet, qsizetype n, char16_t* sortie) {
    qsizetype i = 0;
#if defined(__SSE2__)
    // Every byte but 0x80..0x9F reads as in Latin-1: sixteen bytes are widened at a time, and
    // those bytes, rare in a page, are then put right one by one.
    const __m128i zero = _mm_setzero_si128();
    const __m128i bascule = _mm_set1_epi8(char(0x80));
    const __m128i borne = _mm_set1_epi8(0x20);
    for (; i + 16 <= n; i += 16) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(octet + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sortie + i), _mm_unpacklo_epi8(b, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sortie + i + 8), _mm_unpackhi_epi8(b, zero));
        // 0x80..0x9F become 0..0x1F, every other byte negative or 0x20 and above.
        const __m128i d = _mm_xor_si128(b, bascule);
        const __m128i dedans = _mm_and_si128(_mm_cmplt_epi8(d, borne), _mm_cmpgt_epi8(d, _mm_set1_epi8(-1)));
        unsigned masque = unsigned(_mm_movemask_epi8(dedans));
        while (masque) {
            const int j = __builtin_ctz(masque);
            sortie[i + j] = Table_80_9F[octet[i + j] - 0x80];
            masque &= masque - 1;
        }
    }
#endif
    for (; i < n; ++i) {
        const unsigned char c = octet[i];
        sortie[i] = (c >= 0x80 && c <= 0x9F) ? Table_80_9F[c - 0x80] : char16_t(c);
    }
}

}  // namespace

namespace Page_De_Codes {

QString Depuis_Octets(const QByteArray& octets) {
    QString texte(octets.size(), Qt::Uninitialized);
    Lire_Octets(reinterpret_cast<const unsigned char*>(octets.constData()), octets.size(),
                reinterpret_cast<char16_t*>(texte.data()));
    return texte;
}

void Ajouter_Octets(QString& texte, QByteArrayView octets) {
    if (octets.isEmpty()) return;
    const qsizetype avant = texte.size();
    texte.resize(avant + octets.size());
    Lire_Octets(reinterpret_cast<const unsigned char*>(octets.data()), octets.size(),
                reinterpret_cast<char16_t*>(texte.data()) + avant);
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
