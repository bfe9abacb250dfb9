#include "foundations/extraction.h"

#include <QChar>
#include <QStringView>
#include <array>
#include <limits>
#include <memory>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Lower-case of every UTF-16 unit, one unit for one unit (simple case mapping; surrogate
// halves unchanged), built once.
const char16_t* Table_Minuscules() {
    static const std::unique_ptr<std::array<char16_t, 65536>> table = [] {
        auto t = std::make_unique<std::array<char16_t, 65536>>();
        for (char32_t c = 0; c < 65536; ++c) {
            if (QChar::isSurrogate(c)) {
                (*t)[c] = char16_t(c);
            } else {
                const char32_t l = QChar::toLower(c);
                (*t)[c] = l < 65536 ? char16_t(l) : char16_t(c);
            }
        }
        return t;
    }();
    return table->data();
}

void Abaisser(const QChar* src, qsizetype n, QChar* dst) {
    const char16_t* s = reinterpret_cast<const char16_t*>(src);
    char16_t* d = reinterpret_cast<char16_t*>(dst);
    const char16_t* t = Table_Minuscules();
    qsizetype i = 0;
#if defined(__SSE2__)
    // Eight characters at a time: ASCII capitals in the vector, the rare others by table.
    const __m128i a_moins_1 = _mm_set1_epi16('A' - 1);
    const __m128i z_plus_1 = _mm_set1_epi16('Z' + 1);
    const __m128i ecart = _mm_set1_epi16(0x20);
    const __m128i non_ascii = _mm_set1_epi16(qint16(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    for (; i + 8 <= n; i += 8) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        // Signed comparisons: characters from U+8000 on are negative and outside A..Z.
        const __m128i majuscule = _mm_and_si128(_mm_cmpgt_epi16(c, a_moins_1), _mm_cmplt_epi16(c, z_plus_1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_or_si128(c, _mm_and_si128(majuscule, ecart)));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(c, non_ascii), zero)) != 0xFFFF)
            for (qsizetype j = i; j < i + 8; ++j)
                if (s[j] >= 128) d[j] = t[s[j]];
    }
#endif
    for (; i < n; ++i) d[i] = t[s[i]];
}

// The lowered copy of a page, kept for the next call on the same page: the driver
// searches one page some sixty times. The cached source shares the page's data, so that
// data cannot change in place while it is cached (any writer detaches a copy first); the
// same data pointer and size therefore mean the same text.
const QString& Texte_Abaisse(const QString& texte) {
    thread_local QString source;
    thread_local QString abaisse;
    if (texte.data_ptr().isMutable() && source.constData() == texte.constData() &&
        source.size() == texte.size())
        return abaisse;
    // The buffer is kept from call to call: a fresh 600 KB block costs more in page faults
    // than the lowering itself.
    if (abaisse.isDetached() && abaisse.capacity() >= texte.size())
        abaisse.resize(texte.size());
    else
        abaisse = QString(texte.size(), Qt::Uninitialized);
    Abaisser(texte.constData(), texte.size(), abaisse.data());
    source = texte.data_ptr().isMutable() ? texte : QString();
    return abaisse;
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
    return QStringView(Texte_Abaisse(texte)).indexOf(QStringView(Minuscules_Recherche(motif))) >= 0;
}

QString Extraire_Chaine_Entre_Marqueurs(const QString& texte, const QStringList& marqueurs,
                                        qint16 nombre, const QString& fin) {
    if (nombre < 1 || nombre > marqueurs.size()) return QString();
    const QString& bas = Texte_Abaisse(texte);
    const QStringView vue(bas);

    qsizetype p = vue.indexOf(QStringView(Minuscules_Recherche(marqueurs.at(0))), 0);
    if (p < 0) return QString();
    for (int i = 1; i < nombre; ++i) {
        const qsizetype depart = p + marqueurs.at(i - 1).size();
        if (depart > vue.size()) return QString();
        p = vue.indexOf(QStringView(Minuscules_Recherche(marqueurs.at(i))), depart);
        if (p < 0) return QString();
    }
    const qsizetype s = p + marqueurs.at(nombre - 1).size();
    if (s > vue.size()) return QString();
    qsizetype q;
    if (fin.isEmpty()) {
        q = texte.size();
    } else {
        q = vue.indexOf(QStringView(Minuscules_Recherche(fin)), s);
        if (q < 0) return QString();
    }
    return texte.mid(s, q - s);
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

QString Class_Infos_Extraire_Enchere::Extraire_Valeur(const QString& VS_Source,
                                                      qint16 VI_Index_Essai) const {
    const Infos_Recherche_Enchere* cas = Cas(VI_Index_Essai);
    if (!cas) return QString();
    const QStringList tab = cas->Get_Tab();
    const qint16 taille = cas->Get_Taille();
    const QString fin = cas->Get_Fin();
    return Gestion_Application::Extraire_Chaine_Entre_Marqueurs(VS_Source, tab, taille, fin);
}
