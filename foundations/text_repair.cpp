#include "foundations/text_repair.h"

#include <QHashFunctions>
#include <QStringView>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

// Windows-1252 reading of one byte; the five bytes the code page leaves undefined read as
// the control character of the same code.
QChar Cp1252(unsigned char octet) {
    static const char16_t haut[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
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

struct Etape {
    char16_t motif[3];
    int longueur;
    char16_t remplace;
    int initiale;  // bit of the first character
};

int Bit_Initiale(char16_t c) {
    switch (c) {
    case 0xC2: return 1;
    case 0xC3: return 2;
    case 0xE0: return 4;
    case 0xE2: return 8;
    default: return 0;
    }
}

const std::vector<Etape>& Etapes_Compactes() {
    static const std::vector<Etape> etapes = [] {
        std::vector<Etape> v;
        for (const auto& [cherche, remplace] : Gestion_Application::Etapes_Correction_UTF8()) {
            Etape e{};
            e.longueur = int(cherche.size());
            for (int i = 0; i < e.longueur; ++i) e.motif[i] = cherche.at(i).unicode();
            e.remplace = remplace.at(0).unicode();
            e.initiale = Bit_Initiale(e.motif[0]);
            v.push_back(e);
        }
        return v;
    }();
    return etapes;
}

// For each step k and each set of initials present, the first step from k on that can
// match (121 when none): the steps of absent initials are skipped without a look.
const std::vector<std::array<quint8, 16>>& Prochaines_Etapes() {
    static const std::vector<std::array<quint8, 16>> table = [] {
        const auto& etapes = Etapes_Compactes();
        std::vector<std::array<quint8, 16>> t(etapes.size() + 1);
        for (int m = 0; m < 16; ++m) t[etapes.size()][m] = quint8(etapes.size());
        for (int k = int(etapes.size()) - 1; k >= 0; --k)
            for (int m = 0; m < 16; ++m) t[k][m] = (etapes[k].initiale & m) ? quint8(k) : t[k + 1][m];
        return t;
    }();
    return table;
}

// The 121 steps over one short group, in place.
template <typename Tampon>
void Corriger_Groupe(Tampon& t) {
    auto presentes = [&t] {
        int m = 0;
        for (char16_t c : t) m |= Bit_Initiale(c);
        return m;
    };
    const auto& etapes = Etapes_Compactes();
    const auto& prochaines = Prochaines_Etapes();
    int masque = presentes();
    for (size_t k = prochaines[0][masque]; k < etapes.size(); k = prochaines[k + 1][masque]) {
        const Etape& e = etapes[k];
        const qsizetype n = t.size();
        const auto trouve = [&t, &e, n](qsizetype l) {
            return t[l] == e.motif[0] && l + e.longueur <= n && (e.longueur < 2 || t[l + 1] == e.motif[1]) &&
                   (e.longueur < 3 || t[l + 2] == e.motif[2]);
        };
        // Most steps find nothing: look first, rewrite only from the first match on.
        qsizetype l = 0;
        while (l < n && !trouve(l)) ++l;
        const bool change = l < n;
        qsizetype ecrit = l;
        while (l < n) {
            if (trouve(l)) {
                t[ecrit++] = e.remplace;
                l += e.longueur;
            } else {
                t[ecrit++] = t[l++];
            }
        }
        if (change) {
            t.resize(ecrit);
            masque = presentes();
        }
    }
}

// The repaired groups of one text, by their content: a page repeats the same few accented
// words, whose groups are repaired once. Each slot holds the last group of its hash.
class Groupes_Repares {
public:
    static constexpr qsizetype Longueur_Max = 32;

    // The repaired form of the group, or nullptr when it is not known yet.
    const QVarLengthArray<char16_t, 64>* Trouver(const char16_t* debut, qsizetype n) {
        if (n > Longueur_Max) return nullptr;
        if (entrees_.empty()) entrees_.resize(kPlaces);
        Entree& e = entrees_[Place(debut, n)];
        if (!e.occupee || e.cle.size() != n || !std::equal(debut, debut + n, e.cle.cbegin())) return nullptr;
        return &e.valeur;
    }

    void Retenir(const char16_t* debut, qsizetype n, const QVarLengthArray<char16_t, 64>& valeur) {
        if (n > Longueur_Max) return;
        if (entrees_.empty()) entrees_.resize(kPlaces);
        Entree& e = entrees_[Place(debut, n)];
        e.cle.resize(n);
        std::copy(debut, debut + n, e.cle.begin());
        e.valeur = valeur;
        e.occupee = true;
    }

private:
    static constexpr size_t kPlaces = 512;
    struct Entree {
        QVarLengthArray<char16_t, Longueur_Max> cle;
        QVarLengthArray<char16_t, 64> valeur;
        bool occupee = false;
    };
    static size_t Place(const char16_t* debut, qsizetype n) {
        return qHash(QStringView(debut, n)) % kPlaces;
    }
    std::vector<Entree> entrees_;
};

}  // namespace

namespace Gestion_Application {

const std::vector<std::pair<QString, QString>>& Etapes_Correction_UTF8() {
    static const std::vector<std::pair<QString, QString>> etapes = Construire_Etapes();
    return etapes;
}

QString Corriger_Caracteres_UTF8_Par_Etapes(const QString& texte) { return Appliquer_Etapes(texte); }

QString Corriger_Caracteres_UTF8(QString texte) {
    const qsizetype n = texte.size();
    const char16_t* lu = reinterpret_cast<const char16_t*>(texte.constData());
    qsizetype i = 0;
    while (i < n && !Est_Initiale(lu[i])) ++i;
    if (i == n) return texte;

    // The repaired text is never longer than the text (every search text is longer than
    // its replacement): it is written over the text itself, behind the reading position,
    // so that a page is never held twice. A text shared with the caller is copied once.
    char16_t* s = reinterpret_cast<char16_t*>(texte.data());
    qsizetype ecrit = i;
    QVarLengthArray<char16_t, 64> groupe;
    // Only a long text (a page) repeats enough of its groups to be worth remembering them.
    const bool memoriser = n >= 4096;
    Groupes_Repares repares;
    while (i < n) {
        // One group: initials at most Ecart_Groupe apart, and its tail.
        const qsizetype debut = i;
        qsizetype derniere = i;
        for (qsizetype j = i + 1; j < n && j <= derniere + Ecart_Groupe; ++j)
            if (Est_Initiale(s[j])) derniere = j;
        const qsizetype fin = std::min(n, derniere + 1 + Queue_Groupe);
        if (const auto* connu = memoriser ? repares.Trouver(s + debut, fin - debut) : nullptr) {
            std::copy(connu->cbegin(), connu->cend(), s + ecrit);
            ecrit += connu->size();
        } else {
            groupe.resize(fin - debut);
            std::copy(s + debut, s + fin, groupe.data());
            Corriger_Groupe(groupe);
            if (memoriser) repares.Retenir(s + debut, fin - debut, groupe);
            std::copy(groupe.cbegin(), groupe.cend(), s + ecrit);
            ecrit += groupe.size();
        }
        // Plain text up to the next initial.
        i = fin;
        while (i < n && !Est_Initiale(s[i])) ++i;
        if (ecrit != fin) std::memmove(s + ecrit, s + fin, size_t(i - fin) * sizeof(char16_t));
        ecrit += i - fin;
    }
    texte.resize(ecrit);
    return texte;
}

QString Formater_Nombre(double valeur) {
    if (valeur == 0.0) return QStringLiteral("0");  // also minus zero
    QString t = QString::number(valeur, 'g', 15).trimmed();
    if (t.startsWith(QLatin1String("-0.")))
        t.remove(1, 1);  // "-.5": a negative fraction keeps its short form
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
