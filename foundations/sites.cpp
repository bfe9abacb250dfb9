/*
 * Describes the eBay sites the program follows through one fixed table, indexed 1 to 15, that
 * gives each site's domain, its country and currency text rows, its page language, its hour offset
 * and its number format. The per-site lookups turn an index into a table row, and anything outside
 * 1 to 15 falls back to a neutral answer. Get_Site_Ebay runs the other way and finds an index by
 * searching an address for the table's domains in a fixed order. The currency functions map
 * currency words to indices and indices to labels. Convertir_Prix_Selon_Site picks the first
 * number out of a price text by regular expression, normalises its marks by the site's format, and
 * reads it with Lire_Nombre_Debut.
 */
#include "foundations/sites.h"

#include <array>

#include "foundations/reg_exp.h"
#include "foundations/texts.h"

namespace Gestion_Sites_Ebay {

namespace {

// One row of kSites; the row's position plus one is the site index stored in Pays_Site_Ebay.
struct Site {
    const char16_t* Domaine;
    int Ligne_Pays;  // row of the site texts holding the country name
    qint16 Langue;
    qint16 Decalage;   // hours
    int Ligne_Devise;  // row of the site texts holding the currency label
    bool Anglais;      // "1,234.56" rather than "1.234,56"
};

// Index 1 to 15. One table serves both directions: the domain of an index and the
// index of an address (Get_Site_Ebay tests these very texts).
constexpr std::array<Site, 15> kSites = {{
    {u"ebay.fr", 1, Langue_Francais, 0, 15, false},
    {u"ebay.de", 2, Langue_Allemand, 0, 15, false},
    {u"ebay.com.au", 3, Langue_Anglais, 8, 16, true},
    {u"ebay.at", 4, Langue_Allemand, 0, 15, false},
    {u"befr.ebay.be", 5, Langue_Francais, 0, 15, false},
    {u"benl.ebay.be", 6, Langue_Neerlandais, 0, 15, false},
    {u"ebay.ca", 7, Langue_Anglais, -6, 17, true},
    {u"ebay.es", 8, Langue_Espagnol, 0, 15, false},
    {u"ebay.com", 9, Langue_Anglais, -9, 18, true},
    {u"ebay.ie", 10, Langue_Anglais, -1, 15, true},
    {u"ebay.it", 11, Langue_Italien, 0, 15, false},
    {u"ebay.nl", 12, Langue_Neerlandais, 0, 15, false},
    {u"ebay.co.uk", 13, Langue_Anglais, -1, 19, true},
    {u"ebay.ch", 14, Langue_Allemand, 0, 20, false},
    {u"cafr.ebay.ca", 25, Langue_Francais, -6, 17, false},
}};

// Sites the program does not follow; their texts contain the US domain, so they are
// tested before it.
constexpr std::array<const char16_t*, 5> kSitesNonSupportes = {u"ebay.com.cn", u"ebay.com.hk", u"ebay.com.my",
                                                               u"ebay.com.sg", u"tw.ebay.com"};

// Country names and currency labels are rows of the site texts (language 1).
QString Texte_Site(int ligne) { return Gestion_Langues::Get_Texte_Site_Ebay(Gestion_Langues::Langue_Francais, ligne); }

// Site indices are 1-based, so index 15 reads kSites[14] ("cafr.ebay.ca"), while 0, negative
// values and 16 or more give nullptr.
const Site* Trouver_Site(int site) {
    if (site < 1 || site > static_cast<int>(kSites.size())) return nullptr;
    return &kSites[static_cast<size_t>(site - 1)];
}

// Case-sensitive substring test, so "EBAY.FR" does not match u"ebay.fr".
bool Contient(const QString& texte, const char16_t* motif) {
    return texte.contains(QString::fromUtf16(motif), Qt::CaseSensitive);
}

// The leading number of a text: blanks skipped, an optional sign, digits with at most
// one decimal point; whatever follows is ignored. The point is the only decimal mark.
double Lire_Nombre_Debut(const QString& texte) {
    // Traces: "  -12.5abc" collects "-12.5" and gives -12.5; "1.2.3" stops at the second point and
    // gives 1.2; "+" or "." alone has no digit and gives 0.
    qsizetype i = 0;
    while (i < texte.size() && (texte[i] == u' ' || texte[i] == u'\t' || texte[i] == u'\n' || texte[i] == u'\r')) ++i;
    QString nombre;
    if (i < texte.size() && (texte[i] == u'-' || texte[i] == u'+')) nombre += texte[i++];
    bool point = false;
    bool chiffre = false;
    for (; i < texte.size(); ++i) {
        const QChar c = texte[i];
        if (c >= u'0' && c <= u'9') {
            nombre += c;
            chiffre = true;
        } else if (c == u'.' && !point) {
            nombre += c;
            point = true;
        } else {
            break;
        }
    }
    // A sign or a point with no digit after it counts as no number.
    if (!chiffre) return 0.0;
    bool ok = false;
    const double valeur = nombre.toDouble(&ok);  // QString::toDouble always reads the C form
    return ok ? valeur : 0.0;
}

}  // namespace

QString Get_Site_Ebay(const QString& adresse) {
    // Longer texts first wherever one domain contains another.
    static const std::array<int, 7> kAvantAsie = {1, 2, 3, 4, 5, 6, 8};
    // Canada (7) comes after French Canada (15), because "ebay.ca" would otherwise claim every
    // "cafr.ebay.ca" address.
    static const std::array<int, 8> kApresAsie = {9, 10, 11, 12, 13, 14, 15, 7};
    for (int site : kAvantAsie)
        if (Contient(adresse, kSites[static_cast<size_t>(site - 1)].Domaine)) return QString::number(site);
    for (const char16_t* domaine : kSitesNonSupportes)
        if (Contient(adresse, domaine)) return QStringLiteral("-1");
    for (int site : kApresAsie)
        if (Contient(adresse, kSites[static_cast<size_t>(site - 1)].Domaine)) return QString::number(site);
    return QStringLiteral("-1");
}

// An index outside 1 to 15 gives an empty QString.
QString Get_Domaine_Site_Ebay(int site) {
    const Site* s = Trouver_Site(site);
    return s ? QString::fromUtf16(s->Domaine) : QString();
}

QString Get_Pays_Site_Ebay(int site) {
    const Site* s = Trouver_Site(site);
    // An unknown index reads row 21, the same row that labels the unknown currency in
    // Get_Libelle_Devise.
    return Texte_Site(s ? s->Ligne_Pays : 21);
}

qint16 Get_Langue_Site_Ebay(int site) {
    const Site* s = Trouver_Site(site);
    return s ? s->Langue : qint16(Langue_Aucune);
}

// For example, ebay.com (9) gives -9 and an unknown index gives 0, which leaves the eBay clock
// unchanged.
qint16 Get_Decalage_Horaire_Site(int site) {
    const Site* s = Trouver_Site(site);
    return s ? s->Decalage : qint16(0);
}

QString Get_Devise_Site(int site) {
    const Site* s = Trouver_Site(site);
    return Texte_Site(s ? s->Ligne_Devise : 21);
}

// EUR, CHF, USD, AUD, GBP and CAD read the same text rows that kSites uses for those sites'
// currencies; the other currencies use fixed codes, and any value outside the enum gives an empty
// string.
QString Get_Libelle_Devise(int devise) {
    switch (devise) {
    case Devise_EUR:
        return Texte_Site(15);
    case Devise_CHF:
        return Texte_Site(20);
    case Devise_USD:
        return Texte_Site(18);
    case Devise_AUD:
        return Texte_Site(16);
    case Devise_GBP:
        return Texte_Site(19);
    case Devise_HKD:
        return QStringLiteral("HKD");
    case Devise_INR:
        return QStringLiteral("INR");
    case Devise_MYR:
        return QStringLiteral("MYR");
    case Devise_PHP:
        return QStringLiteral("PHP");
    case Devise_PLN:
        return QStringLiteral("PLN");
    case Devise_SGD:
        return QStringLiteral("SGD");
    case Devise_SEK:
        return QStringLiteral("SEK");
    case Devise_TWD:
        return QStringLiteral("NT $");
    case Devise_CAD:
        return Texte_Site(17);
    case Devise_Inconnue:
        return Texte_Site(21);
    default:
        return QString();
    }
}

qint16 Get_Code_Devise(const QString& mot) {
    struct Regle {
        qint16 Devise;
        std::array<const char16_t*, 2> Mots;  // nullptr: no second word
    };
    static const std::array<Regle, 14> kRegles = {{
        {Devise_EUR, {u"eur", nullptr}},
        {Devise_CHF, {u"chf", nullptr}},
        {Devise_USD, {u"us", nullptr}},
        {Devise_AUD, {u"aud", u"au"}},
        {Devise_GBP, {u"\u00a3", u"gbp"}},
        {Devise_HKD, {u"hkd", nullptr}},
        {Devise_INR, {u"inr", nullptr}},
        {Devise_MYR, {u"myr", nullptr}},
        {Devise_PHP, {u"php", nullptr}},
        {Devise_PLN, {u"pln", nullptr}},
        {Devise_SGD, {u"sgd", nullptr}},
        {Devise_SEK, {u"sek", nullptr}},
        {Devise_TWD, {u"nt", nullptr}},
        {Devise_CAD, {u"cad", u"c"}},
    }};
    // The word is lowercased and tested rule by rule, so the first rule with a word inside the
    // text wins. "US $" gives USD, "AU $" gives AUD through "au", and "C $" reaches CAD only
    // because no earlier word appears in it.
    const QString minuscules = mot.toLower();
    for (const Regle& regle : kRegles)
        for (const char16_t* texte : regle.Mots)
            if (texte && Contient(minuscules, texte)) return regle.Devise;
    return Devise_Inconnue;
}

double Convertir_Prix_Selon_Site(const QString& prix, int site) {
    const Site* s = Trouver_Site(site);
    const bool anglais = s && s->Anglais;
    RegExp re;
    re.IgnoreCase = true;
    re.Global = false;
    // English sites allow up to two comma groupings with a point for decimals; the others allow up
    // to two point groupings with a comma for decimals. With Global false, only the first number
    // in the text counts.
    re.Pattern = anglais ? QStringLiteral("[0-9]*[\\,]?[0-9]*[\\,]?[0-9]+[\\.]?[0-9]*")
                         : QStringLiteral("[0-9]*[\\.]?[0-9]*[\\.]?[0-9]+[\\,]?[0-9]*");
    const QList<Correspondance> resultats = re.Execute(prix);
    // A text with no digit gives 0.
    if (resultats.isEmpty()) return 0.0;
    QString nombre = resultats.first().Value;
    // Traces: English "US $1,234.56" matches "1,234.56", which becomes "1234.56". Other sites:
    // "EUR 1.234,56" matches "1.234,56", which becomes "1234,56" and then "1234.56". Both read as
    // 1234.56.
    if (anglais) {
        nombre.remove(QLatin1Char(','));
    } else {
        nombre.remove(QLatin1Char('.'));
        nombre.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    return Lire_Nombre_Debut(nombre);
}

}  // namespace Gestion_Sites_Ebay
