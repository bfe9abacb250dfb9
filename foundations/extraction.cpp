#include "foundations/extraction.h"

#include <QChar>
#include <QStringView>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

namespace {

// One UTF-16 unit for every UTF-16 unit, through a character mapping; surrogate halves, and
// characters that map outside the first plane, stay as they are. Built once per mapping.
template <char32_t (*Correspondance)(char32_t)>
const char16_t* Table_Unites() {
    static const std::unique_ptr<std::array<char16_t, 65536>> table = [] {
        auto t = std::make_unique<std::array<char16_t, 65536>>();
        for (char32_t c = 0; c < 65536; ++c) {
            const char32_t m = QChar::isSurrogate(c) ? c : Correspondance(c);
            (*t)[c] = m < 65536 ? char16_t(m) : char16_t(c);
        }
        return t;
    }();
    return table->data();
}

char32_t Minuscule(char32_t c) { return QChar::toLower(c); }
char32_t Pliee(char32_t c) { return QChar::toCaseFolded(c); }

// Lower-case of every UTF-16 unit, one unit for one unit (simple case mapping).
const char16_t* Table_Minuscules() { return Table_Unites<Minuscule>(); }

// Case folding of every UTF-16 unit, as Qt's comparisons that ignore case fold each
// character (a character outside the first plane never folds to one inside it).
const char16_t* Table_Pliage() { return Table_Unites<Pliee>(); }

void Abaisser(const QChar* src, qsizetype n, QChar* dst) {
    const char16_t* s = reinterpret_cast<const char16_t*>(src);
    char16_t* d = reinterpret_cast<char16_t*>(dst);
    const char16_t* t = Table_Minuscules();
    for (qsizetype i = 0; i < n; ++i) d[i] = t[s[i]];
}

// The ASCII characters that some character outside ASCII lowers (or folds) to: the dotted
// capital I and the Kelvin sign lower to i and k, the long s and the Kelvin sign fold to s
// and k. A search for them cannot compare ASCII alone.
std::array<bool, 128> Ascii_Atteints_Par(const char16_t* t) {
    std::array<bool, 128> a{};
    for (char32_t c = 128; c < 65536; ++c)
        if (t[c] < 128) a[t[c]] = true;
    return a;
}

// How the searches compare characters: each character of the text goes through the table
// (lowering or folding), and the ASCII characters reached from outside ASCII are marked.
struct Comparaison {
    const char16_t* table;
    const std::array<bool, 128>* atteints;
};

const Comparaison& Comparaison_Minuscules() {
    static const std::array<bool, 128> atteints = Ascii_Atteints_Par(Table_Minuscules());
    static const Comparaison c{Table_Minuscules(), &atteints};
    return c;
}

const Comparaison& Comparaison_Pliage() {
    static const std::array<bool, 128> atteints = Ascii_Atteints_Par(Table_Pliage());
    static const Comparaison c{Table_Pliage(), &atteints};
    return c;
}

// A character of the text as the searches compare it: lowered and, when asked, an
// apostrophe read as a double quote.
inline char16_t Lu(char16_t c, const char16_t* table, bool apostrophes) {
    return (apostrophes && c == u'\'') ? u'"' : table[c];
}

#if defined(__SSE2__) && defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define PIVEX_AVX2 1
// The vector filter of a marker character (see Chercher): the value it is compared with,
// what is or-ed into an ASCII character first (0x20 for a letter), and whether the general
// comparison is needed (a character reached from outside ASCII) or an apostrophe passes too.
struct Filtre_Caractere {
    char16_t cible;
    char16_t ou;
    bool general;
    bool apostrophe;
};

bool Avx2_Disponible() {
    static const bool disponible = __builtin_cpu_supports("avx2");
    return disponible;
}

__attribute__((target("avx2"))) inline __m256i Correspond_Avx2(const char16_t* q, const Filtre_Caractere& f,
                                                               bool apostrophes) {
    const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q));
    const __m256i apostrophe = _mm256_set1_epi16('\'');
    const __m256i cible = _mm256_set1_epi16(qint16(f.cible));
    if (!f.general) {
        const __m256i r = _mm256_cmpeq_epi16(_mm256_or_si256(c, _mm256_set1_epi16(qint16(f.ou))), cible);
        return f.apostrophe ? _mm256_or_si256(r, _mm256_cmpeq_epi16(c, apostrophe)) : r;
    }
    // Signed comparisons: characters from U+8000 on are negative and outside A..Z.
    const __m256i majuscule = _mm256_and_si256(_mm256_cmpgt_epi16(c, _mm256_set1_epi16('A' - 1)),
                                               _mm256_cmpgt_epi16(_mm256_set1_epi16('Z' + 1), c));
    __m256i bas = _mm256_or_si256(c, _mm256_and_si256(majuscule, _mm256_set1_epi16(0x20)));
    if (apostrophes)
        bas = _mm256_xor_si256(bas, _mm256_and_si256(_mm256_cmpeq_epi16(c, apostrophe), _mm256_set1_epi16('\'' ^ '"')));
    const __m256i ascii =
        _mm256_cmpeq_epi16(_mm256_and_si256(c, _mm256_set1_epi16(qint16(0xFF80))), _mm256_setzero_si256());
    return _mm256_or_si256(_mm256_cmpeq_epi16(bas, cible), _mm256_xor_si256(ascii, _mm256_set1_epi16(-1)));
}

// Sixteen positions at a time from p on, while a whole block fits before `derniere`: the
// candidate positions of each block, as bits of a mask (two per position), are handed to
// `essayer`, which tells whether one of them is the match. Returns the match, or -1 with p
// at the first position left unfiltered.
template <typename Essayer>
__attribute__((target("avx2"))) qsizetype Filtrer_Avx2(const char16_t* s, qsizetype& p, qsizetype derniere, qsizetype k,
                                                       const Filtre_Caractere& premier, const Filtre_Caractere& dernier,
                                                       bool apostrophes, Essayer&& essayer) {
    for (; p + 15 <= derniere; p += 16) {
        const __m256i candidats = _mm256_and_si256(Correspond_Avx2(s + p, premier, apostrophes),
                                                   Correspond_Avx2(s + p + k - 1, dernier, apostrophes));
        const unsigned masque = unsigned(_mm256_movemask_epi8(candidats)) & 0x55555555u;
        if (masque) {
            const qsizetype trouve = essayer(p, masque);
            if (trouve >= 0) return trouve;
        }
    }
    return -1;
}
#endif

// The first position from `depuis` on where the marker m (k characters, already through the
// comparison's table) matches the text s (n characters) with every character of the text
// through the table (Lu); -1 when none. No lowered copy of the text is made: a vector filter
// on the marker's first and last characters picks the candidates, which are then compared
// in full.
qsizetype Chercher(const char16_t* s, qsizetype n, const char16_t* m, qsizetype k, qsizetype depuis, bool apostrophes,
                   const Comparaison& comparaison = Comparaison_Minuscules()) {
    if (depuis < 0) depuis = 0;
    if (k == 0) return depuis <= n ? depuis : -1;
    if (depuis > n || k > n - depuis) return -1;
    const char16_t* t = comparaison.table;
    const qsizetype derniere = n - k;  // last possible start
    const char16_t premier = m[0];
    const char16_t dernier = m[k - 1];
    const auto verifier = [&](qsizetype p) {
        if (Lu(s[p], t, apostrophes) != premier) return false;
        for (qsizetype j = 1; j < k; ++j)
            if (Lu(s[p + j], t, apostrophes) != m[j]) return false;
        return true;
    };
    qsizetype p = depuis;
#if defined(__SSE2__)
    const __m128i a_moins_1 = _mm_set1_epi16('A' - 1);
    const __m128i z_plus_1 = _mm_set1_epi16('Z' + 1);
    const __m128i ecart = _mm_set1_epi16(0x20);
    const __m128i non_ascii = _mm_set1_epi16(qint16(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    const __m128i tous = _mm_set1_epi16(-1);
    const __m128i apostrophe = _mm_set1_epi16('\'');
    const __m128i vers_guillemet = _mm_set1_epi16('\'' ^ '"');
    // Eight positions at a time: a position is a candidate when the text's characters under
    // the marker's first and last characters can lower to them; candidates are then compared
    // in full. An ASCII character that only ASCII lowers to is compared plainly (a letter with
    // its capital); any other is compared after lowering, and every character outside ASCII
    // is let through, as it may lower to anything.
    struct Filtre {
        __m128i cible, ou;
        bool general, apostrophe;
        char16_t ou_valeur;
    };
    const auto filtre = [&](char16_t m_c) {
        Filtre f{_mm_set1_epi16(qint16(m_c)), zero, true, false, 0};
        if (m_c < 128 && !(*comparaison.atteints)[m_c]) {
            f.general = false;
            if (m_c >= u'a' && m_c <= u'z') {
                f.ou = ecart;
                f.ou_valeur = 0x20;
            }
            f.apostrophe = apostrophes && m_c == u'"';
        }
        return f;
    };
    const Filtre f_premier = filtre(premier);
    const Filtre f_dernier = filtre(dernier);
#if defined(PIVEX_AVX2)
    if (Avx2_Disponible()) {
        const auto simple = [](const Filtre& f, char16_t m_c) {
            return Filtre_Caractere{m_c, f.ou_valeur, f.general, f.apostrophe};
        };
        const auto essayer = [&verifier](qsizetype debut, unsigned masque) -> qsizetype {
            while (masque) {
                const int bit = __builtin_ctz(masque);
                if (verifier(debut + bit / 2)) return debut + bit / 2;
                masque &= masque - 1;
            }
            return -1;
        };
        const qsizetype trouve = Filtrer_Avx2(s, p, derniere, k, simple(f_premier, premier), simple(f_dernier, dernier),
                                              apostrophes, essayer);
        if (trouve >= 0) return trouve;
    }
#endif
    const auto correspond = [&](const char16_t* q, const Filtre& f) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
        if (!f.general) {
            const __m128i r = _mm_cmpeq_epi16(_mm_or_si128(c, f.ou), f.cible);
            return f.apostrophe ? _mm_or_si128(r, _mm_cmpeq_epi16(c, apostrophe)) : r;
        }
        // Signed comparisons: characters from U+8000 on are negative and outside A..Z.
        const __m128i majuscule = _mm_and_si128(_mm_cmpgt_epi16(c, a_moins_1), _mm_cmplt_epi16(c, z_plus_1));
        __m128i bas = _mm_or_si128(c, _mm_and_si128(majuscule, ecart));
        if (apostrophes) bas = _mm_xor_si128(bas, _mm_and_si128(_mm_cmpeq_epi16(c, apostrophe), vers_guillemet));
        const __m128i autre = _mm_xor_si128(_mm_cmpeq_epi16(_mm_and_si128(c, non_ascii), zero), tous);
        return _mm_or_si128(_mm_cmpeq_epi16(bas, f.cible), autre);
    };
    for (; p + 7 <= derniere; p += 8) {
        const __m128i candidats = _mm_and_si128(correspond(s + p, f_premier), correspond(s + p + k - 1, f_dernier));
        unsigned masque = unsigned(_mm_movemask_epi8(candidats)) & 0x5555u;
        while (masque) {
            const int bit = __builtin_ctz(masque);
            if (verifier(p + bit / 2)) return p + bit / 2;
            masque &= masque - 1;
        }
    }
#endif
    for (; p <= derniere; ++p)
        if (verifier(p)) return p;
    return -1;
}

qsizetype Chercher(const QString& texte, const QString& marqueur_abaisse, qsizetype depuis, bool apostrophes) {
    return Chercher(reinterpret_cast<const char16_t*>(texte.constData()), texte.size(),
                    reinterpret_cast<const char16_t*>(marqueur_abaisse.constData()), marqueur_abaisse.size(), depuis,
                    apostrophes);
}

// The marker chain over a text, with the search given: s and q are the positions of the
// value's first character and of the end marker (q = -1 for none found).
template <typename Recherche>
bool Chaine_Marqueurs(qsizetype taille, const QStringList& marqueurs, qint16 nombre, const QString& fin,
                      Recherche&& chercher, qsizetype& s, qsizetype& q) {
    if (nombre < 1 || nombre > marqueurs.size()) return false;
    qsizetype p = chercher(marqueurs.at(0), 0);
    if (p < 0) return false;
    for (int i = 1; i < nombre; ++i) {
        const qsizetype depart = p + marqueurs.at(i - 1).size();
        if (depart > taille) return false;
        p = chercher(marqueurs.at(i), depart);
        if (p < 0) return false;
    }
    s = p + marqueurs.at(nombre - 1).size();
    if (s > taille) return false;
    if (fin.isEmpty()) {
        q = taille;
        return true;
    }
    q = chercher(fin, s);
    return q >= 0;
}

}  // namespace

namespace Gestion_Application {

QString Minuscules_Recherche(const QString& texte) {
    QString r(texte.size(), Qt::Uninitialized);
    Abaisser(texte.constData(), texte.size(), r.data());
    return r;
}

bool Contient_Sans_Casse(const QString& texte, const QString& motif) {
    if (motif.isEmpty()) return false;
    return Chercher(texte, Minuscules_Recherche(motif), 0, false) >= 0;
}

bool Contient_Casse_Pliee(QStringView texte, QStringView motif) {
    // A marker with a character outside the first plane is compared by Qt itself, which
    // folds such a character as a whole.
    for (const QChar c : motif)
        if (c.isSurrogate()) return texte.contains(motif, Qt::CaseInsensitive);
    if (motif.isEmpty()) return true;
    const char16_t* t = Table_Pliage();
    QVarLengthArray<char16_t, 32> plie(motif.size());
    for (qsizetype i = 0; i < motif.size(); ++i) plie[i] = t[motif[i].unicode()];
    return Chercher(reinterpret_cast<const char16_t*>(texte.data()), texte.size(), plie.constData(), plie.size(), 0,
                    false, Comparaison_Pliage()) >= 0;
}

QString Extraire_Chaine_Entre_Marqueurs(const QString& texte, const QStringList& marqueurs, qint16 nombre,
                                        const QString& fin) {
    qsizetype s = 0, q = 0;
    const auto chercher = [&texte](const QString& marqueur, qsizetype depuis) {
        return Chercher(texte, Minuscules_Recherche(marqueur), depuis, false);
    };
    if (!Chaine_Marqueurs(texte.size(), marqueurs, nombre, fin, chercher, s, q)) return QString();
    return texte.mid(s, q - s);
}

Recherche_Texte::Recherche_Texte(const QString& texte, bool apostrophes_en_guillemets)
    : texte_(texte), apostrophes_(apostrophes_en_guillemets) {}

qsizetype Recherche_Texte::Chercher(const QString& marqueur, qsizetype depuis) const {
    Souvenir& souvenir = souvenirs_[marqueur];
    if (!souvenir.pret) {
        souvenir.abaisse = Minuscules_Recherche(marqueur);
        souvenir.pret = true;
    } else if (depuis >= souvenir.debut && (souvenir.trouve < 0 || depuis <= souvenir.trouve)) {
        // Nothing between the earlier start and its answer: the same answer holds.
        return souvenir.trouve;
    }
    souvenir.debut = std::max<qsizetype>(depuis, 0);
    souvenir.trouve = ::Chercher(texte_, souvenir.abaisse, depuis, apostrophes_);
    return souvenir.trouve;
}

bool Recherche_Texte::Contient(const QString& marqueur) const {
    if (marqueur.isEmpty()) return false;
    Souvenir& souvenir = souvenirs_[marqueur];
    if (!souvenir.pret) {
        souvenir.abaisse = Minuscules_Recherche(marqueur);
    } else if (souvenir.trouve >= 0) {
        return true;
    } else if (souvenir.debut == 0) {
        return false;
    }
    // The markers asked for as a whole stand near the end of a page ("</html>", the seller's
    // box, after the description): the text is looked through from its end, one stretch at a
    // time. Only an absence is remembered: a match found this way need not be the first.
    const auto* s = reinterpret_cast<const char16_t*>(texte_.constData());
    const auto* m = reinterpret_cast<const char16_t*>(souvenir.abaisse.constData());
    const qsizetype n = texte_.size(), k = souvenir.abaisse.size();
    constexpr qsizetype Tranche = 8192;
    for (qsizetype fin = n;;) {
        // The matches that begin from debut to before fin.
        const qsizetype debut = std::max<qsizetype>(0, fin - Tranche);
        if (::Chercher(s, std::min(n, fin + k - 1), m, k, debut, apostrophes_) >= 0) return true;
        if (debut == 0) break;
        fin = debut;
    }
    souvenir.pret = true;
    souvenir.debut = 0;
    souvenir.trouve = -1;
    return false;
}

QString Recherche_Texte::Extraire(const QStringList& marqueurs, qint16 nombre, const QString& fin) const {
    qsizetype s = 0, q = 0;
    const auto chercher = [this](const QString& marqueur, qsizetype depuis) { return Chercher(marqueur, depuis); };
    if (!Chaine_Marqueurs(texte_.size(), marqueurs, nombre, fin, chercher, s, q)) return QString();
    QString valeur = texte_.mid(s, q - s);
    if (apostrophes_) valeur.replace(QLatin1Char('\''), QLatin1Char('"'));
    return valeur;
}

}  // namespace Gestion_Application

// ---- Infos_Recherche_Enchere ---------------------------------------------------------

void Infos_Recherche_Enchere::Set_Fin(const QString& V_Fin) { Fin = V_Fin; }
QString Infos_Recherche_Enchere::Get_Fin() const { return Fin; }
qint16 Infos_Recherche_Enchere::Get_Taille() const { return Taille; }

void Infos_Recherche_Enchere::Add_Tab(const QString& V_Chaine) {
    if (Taille == std::numeric_limits<qint16>::max()) return;
    ++Taille;
    Tab.append(V_Chaine);
}

QStringList Infos_Recherche_Enchere::Get_Tab() const { return Tab; }

// ---- Class_Infos_Extraire_Enchere ----------------------------------------------------

void Class_Infos_Extraire_Enchere::Ajouter_Cas() {
    if (Liste_Cas.size() < size_t(std::numeric_limits<qint16>::max())) Liste_Cas.emplace_back();
}

void Class_Infos_Extraire_Enchere::Ajouter_Chaine_Au_Cas(const QString& VS_Chaine) {
    if (!Liste_Cas.empty()) Liste_Cas.back().Add_Tab(VS_Chaine);
}

void Class_Infos_Extraire_Enchere::Ajouter_Fin_Au_Cas(const QString& VS_Chaine) {
    if (!Liste_Cas.empty()) Liste_Cas.back().Set_Fin(VS_Chaine);
}

qint16 Class_Infos_Extraire_Enchere::Nombre_Cas() const { return qint16(Liste_Cas.size()); }

const Infos_Recherche_Enchere* Class_Infos_Extraire_Enchere::Cas(int i) const {
    if (i < 1 || size_t(i) > Liste_Cas.size()) return nullptr;
    return &Liste_Cas[size_t(i) - 1];
}

QString Class_Infos_Extraire_Enchere::Extraire_Valeur(const QString& VS_Source, qint16 VI_Index_Essai) const {
    const Infos_Recherche_Enchere* cas = Cas(VI_Index_Essai);
    if (!cas) return QString();
    const QStringList tab = cas->Get_Tab();
    const qint16 taille = cas->Get_Taille();
    const QString fin = cas->Get_Fin();
    return Gestion_Application::Extraire_Chaine_Entre_Marqueurs(VS_Source, tab, taille, fin);
}

QString Class_Infos_Extraire_Enchere::Extraire_Valeur(const Gestion_Application::Recherche_Texte& VS_Source,
                                                      qint16 VI_Index_Essai) const {
    const Infos_Recherche_Enchere* cas = Cas(VI_Index_Essai);
    if (!cas) return QString();
    return VS_Source.Extraire(cas->Get_Tab(), cas->Get_Taille(), cas->Get_Fin());
}
