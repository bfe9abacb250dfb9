#include "foundations/text_repair.h"

#include <QStringView>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Windows-1252 reading of one byte; the five bytes the code page leaves undefined read as
// the control character of the same code.
QChar Cp1252(unsigned char octet) {
    static const char16_t haut[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    if (octet >= 0x80 && octet < 0xA0) return QChar(haut[octet - 0x80]);
    return QChar(char16_t(octet));
}

// The UTF-8 bytes of a character of U+0080..U+07FF (two bytes) read as Windows-1252.
QString Lu_Comme_Cp1252(char16_t c) {
    const unsigned char b1 = 0xC0 | (c >> 6);
    const unsigned char b2 = 0x80 | (c & 0x3F);
    return QString(Cp1252(b1)) + Cp1252(b2);
}

std::vector<std::pair<QString, QString>> Construire_Etapes() {
    std::vector<std::pair<QString, QString>> e;
    auto simple = [&e](char16_t c) { e.emplace_back(Lu_Comme_Cp1252(c), QString(QChar(c))); };
    // 1 to 5
    for (char16_t c : {u'é', u'è', u'ê', u'ç', u'ö'}) simple(c);
    // 6 to 31
    for (char16_t c = 0xA1; c <= 0xA9; ++c) simple(c);
    for (char16_t c = 0xAF; c <= 0xBF; ++c) simple(c);
    // 32 to 62: no step for U+00C6
    for (char16_t c = 0xC0; c <= 0xDF; ++c)
        if (c != 0xC6) simple(c);
    // 63 to 66
    for (char16_t c : {u'ª', u'«', u'¬', u'®'}) simple(c);
    // 67 to 118: "à" then "Ã" before the second byte
    for (char16_t c : {u'á', u'â', u'ã', u'ä', u'å', u'æ', u'ë', u'ì', u'í', u'î', u'ï', u'ð', u'ñ',
                       u'ò', u'ó', u'ô', u'õ', u'÷', u'ø', u'ù', u'ú', u'û', u'ü', u'ý', u'þ', u'ÿ'}) {
        const QChar second = Cp1252(0x80 | (c & 0x3F));
        e.emplace_back(QString(QChar(u'à')) + second, QString(QChar(c)));
        e.emplace_back(QString(QChar(u'Ã')) + second, QString(QChar(c)));
    }
    // 119, 120
    e.emplace_back(QStringLiteral("â„¢"), QStringLiteral("™"));
    e.emplace_back(QStringLiteral("â‚¬"), QStringLiteral("€"));
    // 121
    e.emplace_back(QStringLiteral("Ã"), QStringLiteral("à"));
    return e;
}

bool Est_Initiale(char16_t c) { return c == 0xC2 || c == 0xC3 || c == 0xE0 || c == 0xE2; }

QString Appliquer_Etapes(QString t) {
    for (const auto& [cherche, remplace] : Gestion_Application::Etapes_Correction_UTF8())
        t.replace(cherche, remplace, Qt::CaseSensitive);
    return t;
}

// Every search text begins with one of the four initials above, is two or three
// characters long and never holds an initial after its first character; every
// replacement is one character. A chain of replacements that starts at one initial
// reaches at most four characters past it ("Ãƒ" gives "Ã", "Ã¢" gives "â", "â„¢" gives
// "™"), and it can take in what the steps made of another initial only when that initial
// stands within those four characters. So initials further apart than Ecart_Groupe are
// repaired independently, each group over the text from its first initial to Queue_Groupe
// characters past its last one; the text between the groups is never touched.
constexpr qsizetype Ecart_Groupe = 6;
constexpr qsizetype Queue_Groupe = 6;

// 0 to 63 for the characters that bytes 0x80 to 0xBF read as (the characters that follow an
// initial in the search texts), 64 for any other.
int Indice_Suite(char16_t c) {
    if (c >= 0xA0 && c <= 0xBF) return c - 0x80;
    if (c < 0x80 || (c >= 0xC0 && c < 0x152)) return 64;
    for (int b = 0x80; b < 0xA0; ++b)
        if (Cp1252(static_cast<unsigned char>(b)) == QChar(c)) return b - 0x80;
    return 64;
}

struct Etape {
    char16_t motif[3];
    int longueur;
    char16_t remplace;
    int suite;  // Indice_Suite of the second character, -1 for a search text of one
};

const std::vector<Etape>& Etapes_Compactes() {
    static const std::vector<Etape> etapes = [] {
        std::vector<Etape> v;
        for (const auto& [cherche, remplace] : Gestion_Application::Etapes_Correction_UTF8()) {
            Etape e{};
            e.longueur = int(cherche.size());
            for (int i = 0; i < e.longueur; ++i) e.motif[i] = cherche.at(i).unicode();
            e.remplace = remplace.at(0).unicode();
            e.suite = e.longueur > 1 ? Indice_Suite(e.motif[1]) : -1;
            v.push_back(e);
        }
        return v;
    }();
    return etapes;
}

// The steps, as bits (step k is bit k % 64 of word k / 64), that can match at an initial
// followed by a given character: the steps of that initial whose second character it is, and
// its steps of one character. Indexed by the initial (0 to 3, Indice_Initiale) and by the
// Indice_Suite of the character after it (64: another character, or none).
using Masque_Etapes = std::array<quint64, 2>;

int Indice_Initiale(char16_t c) { return c == 0xC2 ? 0 : c == 0xC3 ? 1 : c == 0xE0 ? 2 : 3; }

const std::array<std::array<Masque_Etapes, 65>, 4>& Etapes_Possibles() {
    static const std::array<std::array<Masque_Etapes, 65>, 4> table = [] {
        std::array<std::array<Masque_Etapes, 65>, 4> t{};
        const auto& etapes = Etapes_Compactes();
        for (size_t k = 0; k < etapes.size(); ++k) {
            const Etape& e = etapes[k];
            const int i = Indice_Initiale(e.motif[0]);
            for (int suite = 0; suite <= 64; ++suite)
                if (e.suite < 0 || e.suite == suite) t[size_t(i)][size_t(suite)][k / 64] |= quint64(1) << (k % 64);
        }
        return t;
    }();
    return table;
}

// The 121 steps over one short group, in place. A search text begins with an initial and
// holds none after it: only the steps that can match at one of the group's initials (by the
// initial and the character after it) are tried, in their order, and each looks only where
// the group has an initial.
template <typename Tampon>
void Corriger_Groupe(Tampon& t) {
    static_assert(sizeof(Masque_Etapes) * 8 >= 121);
    QVarLengthArray<qsizetype, 16> places;
    Masque_Etapes possibles{};
    const auto& table = Etapes_Possibles();
    const auto relever = [&] {
        places.clear();
        possibles = {};
        const qsizetype n = t.size();
        for (qsizetype l = 0; l < n; ++l)
            if (Est_Initiale(t[l])) {
                places.push_back(l);
                const Masque_Etapes& m =
                    table[size_t(Indice_Initiale(t[l]))][size_t(l + 1 < n ? Indice_Suite(t[l + 1]) : 64)];
                possibles[0] |= m[0];
                possibles[1] |= m[1];
            }
    };
    relever();
    const auto& etapes = Etapes_Compactes();
    // The first possible step from k on; etapes.size() when none is left.
    const auto suivante = [&possibles, &etapes](size_t k) -> size_t {
        for (size_t mot = k / 64; mot < possibles.size(); ++mot) {
            const quint64 reste = possibles[mot] & (mot == k / 64 ? ~quint64(0) << (k % 64) : ~quint64(0));
            if (reste) return std::min(etapes.size(), mot * 64 + size_t(__builtin_ctzll(reste)));
        }
        return etapes.size();
    };
    for (size_t k = suivante(0); k < etapes.size(); k = suivante(k + 1)) {
        const Etape& e = etapes[k];
        const qsizetype n = t.size();
        const auto trouve = [&t, &e, n](qsizetype l) {
            return t[l] == e.motif[0] && l + e.longueur <= n && (e.longueur < 2 || t[l + 1] == e.motif[1]) &&
                   (e.longueur < 3 || t[l + 2] == e.motif[2]);
        };
        // Most steps find nothing: look first, rewrite only from the first match on.
        qsizetype premiere = -1;
        for (qsizetype l : places)
            if (trouve(l)) {
                premiere = l;
                break;
            }
        if (premiere < 0) continue;
        qsizetype l = premiere, ecrit = premiere;
        while (l < n) {
            if (trouve(l)) {
                t[ecrit++] = e.remplace;
                l += e.longueur;
            } else {
                t[ecrit++] = t[l++];
            }
        }
        t.resize(ecrit);
        relever();
    }
}

// What one initial of a group becomes when no other initial stands within the characters its
// search texts cover: the replacement and the number of characters it takes, or a length of 0 when the
// result depends on what surrounds the initial. In a group where every initial is at least
// three characters from the next and every one has a length, the 121 steps come down to one
// pass: the characters after an initial never change before the initial's own step (a search
// text holds no initial after its first character), so the first step that matches there is
// known from those characters alone, and a replacement that no later step begins with is
// final. Only the search texts of "â" are three characters long: after an "â" the next
// initial must stand three characters away, after the others two. Such groups are the UTF-8 of an accented letter or a typographic sign read as
// Windows-1252, nearly every group of a page; the others go through the steps.
struct Sortie_Initiale {
    char16_t remplace = 0;
    quint8 longueur = 0;
};

class Table_Initiales {
public:
    Table_Initiales() {
        const auto& etapes = Etapes_Compactes();
        for (int k = 0; k < 4; ++k) {
            const char16_t c0 = Initiales[k];
            // The steps of the initial, in their order; all of one or two characters but those of
            // "â", all of three.
            std::vector<size_t> siennes;
            for (size_t e = 0; e < etapes.size(); ++e)
                if (etapes[e].motif[0] == c0) siennes.push_back(e);
            const auto finale = [&etapes](size_t e) {
                for (size_t f = e + 1; f < etapes.size(); ++f)
                    if (etapes[f].motif[0] == etapes[e].remplace) return false;
                return true;
            };
            const auto sortie = [&](int suite) {
                for (size_t e : siennes) {
                    const Etape& et = etapes[e];
                    if (et.longueur == 1 || (et.longueur == 2 && suite < 64 && et.motif[1] == Cp1252(0x80 + suite)))
                        return finale(e) ? Sortie_Initiale{et.remplace, quint8(et.longueur)} : Sortie_Initiale{};
                }
                return Sortie_Initiale{c0, 1};
            };
            bool courtes = true, longues = true;
            for (size_t e : siennes) {
                courtes = courtes && etapes[e].longueur <= 2;
                longues = longues && etapes[e].longueur == 3 && finale(e);
            }
            if (!siennes.empty() && longues) {
                for (size_t e : siennes) trois_[k].push_back(etapes[e]);
                for (auto& s : suites_[k]) s = Sortie_Initiale{c0, 1};
            } else {
                for (int suite = 0; suite <= 64; ++suite)
                    suites_[k][size_t(suite)] = courtes ? sortie(suite) : Sortie_Initiale{};
            }
        }
    }

    // The initial at s[i], the characters after it read up to n.
    Sortie_Initiale Lire(const char16_t* s, qsizetype i, qsizetype n) const {
        const int k = Indice_Initiale(s[i]);
        const char16_t c1 = i + 1 < n ? s[i + 1] : 0;
        for (const Etape& e : trois_[size_t(k)])
            if (c1 == e.motif[1] && i + 2 < n && s[i + 2] == e.motif[2]) return {e.remplace, 3};
        return suites_[size_t(k)][size_t(Indice_Suite(c1))];
    }

private:
    static constexpr char16_t Initiales[4] = {0xC2, 0xC3, 0xE0, 0xE2};
    std::array<std::array<Sortie_Initiale, 65>, 4> suites_{};
    std::array<std::vector<Etape>, 4> trois_;
};

const Table_Initiales& Initiales_Seules() {
    static const Table_Initiales table;
    return table;
}

inline bool Peut_Etre_Initiale(char16_t c) { return char16_t(c - 0xC2) <= 0x20; }

// The first initial from s[i] on, n when there is none.
qsizetype Prochaine_Initiale(const char16_t* s, qsizetype i, qsizetype n) {
#if defined(__SSE2__)
    // Eight characters at a time: a page has an initial every few dozen characters.
    const __m128i c2 = _mm_set1_epi16(0xC2), c3 = _mm_set1_epi16(0xC3);
    const __m128i e0 = _mm_set1_epi16(0xE0), e2 = _mm_set1_epi16(0xE2);
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i egal = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(v, c2), _mm_cmpeq_epi16(v, c3)),
                                          _mm_or_si128(_mm_cmpeq_epi16(v, e0), _mm_cmpeq_epi16(v, e2)));
        if (const unsigned masque = unsigned(_mm_movemask_epi8(egal))) return i + __builtin_ctz(masque) / 2;
    }
#endif
    while (i < n && !(Peut_Etre_Initiale(s[i]) && Est_Initiale(s[i]))) ++i;
    return i;
}

// One initial of a group, where it stands and what it becomes alone.
struct Initiale_Lue {
    qsizetype place;
    Sortie_Initiale sortie;
};

// The group that begins at the initial s[i]: its initials, each read once (lues), and the first
// initial after it (n when none). True when it is repaired in one pass: no initial within the
// search texts of the one before, none whose result depends on its surroundings.
bool Lire_Groupe(const char16_t* s, qsizetype i, qsizetype n, QVarLengthArray<Initiale_Lue, 16>& lues,
                 qsizetype& suivante) {
    const Table_Initiales& table = Initiales_Seules();
    bool simple = true;
    lues.clear();
    for (qsizetype j = i;;) {
        const Sortie_Initiale sortie = simple ? table.Lire(s, j, n) : Sortie_Initiale{};
        simple = simple && sortie.longueur != 0;
        lues.append({j, sortie});
        suivante = Prochaine_Initiale(s, j + 1, n);
        if (suivante >= n || suivante > j + Ecart_Groupe) return simple;
        if (suivante - j < (s[j] == 0xE2 ? 3 : 2)) simple = false;
        j = suivante;
    }
}

}  // namespace

namespace Gestion_Application {

const std::vector<std::pair<QString, QString>>& Etapes_Correction_UTF8() {
    static const std::vector<std::pair<QString, QString>> etapes = Construire_Etapes();
    return etapes;
}

QString Corriger_Caracteres_UTF8_Par_Etapes(const QString& texte) { return Appliquer_Etapes(texte); }

QString Corriger_Caracteres_UTF8(QString texte) {
    const qsizetype n = texte.size();
    qsizetype i = Prochaine_Initiale(reinterpret_cast<const char16_t*>(texte.constData()), 0, n);
    if (i == n) return texte;

    // The repaired text is never longer than the text (every search text is longer than
    // its replacement): it is written over the text itself, behind the reading position,
    // so that a page is never held twice. A text shared with the caller is copied once.
    char16_t* s = reinterpret_cast<char16_t*>(texte.data());
    qsizetype ecrit = i;
    QVarLengthArray<char16_t, 64> groupe;
    QVarLengthArray<Initiale_Lue, 16> lues;
    // Moves the plain text from s[de] up to s[a] behind the repaired text.
    const auto recopier = [s, &ecrit](qsizetype de, qsizetype a) {
        if (ecrit != de) std::memmove(s + ecrit, s + de, size_t(a - de) * sizeof(char16_t));
        ecrit += a - de;
    };
    while (i < n) {
        // One group: initials at most Ecart_Groupe apart, from s[i] on.
        qsizetype suivante = n;
        if (Lire_Groupe(s, i, n, lues, suivante)) {
            // Each initial in one pass, with the plain text up to the next one.
            for (const Initiale_Lue& lue : lues) {
                recopier(i, lue.place);
                s[ecrit++] = lue.sortie.remplace;
                i = lue.place + lue.sortie.longueur;
            }
            recopier(i, suivante);
            i = suivante;
            continue;
        }
        // The steps over the group and its tail, then the plain text up to the next initial
        // (which stands past the tail).
        const qsizetype fin = std::min(n, lues.back().place + 1 + Queue_Groupe);
        groupe.resize(fin - i);
        std::copy(s + i, s + fin, groupe.data());
        Corriger_Groupe(groupe);
        std::copy(groupe.cbegin(), groupe.cend(), s + ecrit);
        ecrit += groupe.size();
        recopier(fin, suivante);
        i = suivante;
    }
    texte.resize(ecrit);
    return texte;
}

QString Formater_Nombre(double valeur) {
    if (valeur == 0.0) return QStringLiteral("0");  // also minus zero
    QString t = QString::number(valeur, 'g', 15).trimmed();
    if (t.startsWith(QLatin1String("-0."))) t.remove(1, 1);  // "-.5": a negative fraction keeps its short form
    return t;
}

QString Formater_Nombre_Deux_Decimales(double valeur) {
    const QString t = Formater_Nombre(valeur);
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    if (point < 0) return t;
    return t.left(point + 3);
}

bool Contient_Guillemet_Ou_Apostrophe(const QString& texte) {
    return texte.contains(QLatin1Char('"')) || texte.contains(QLatin1Char('\''));
}

}  // namespace Gestion_Application
