#include "foundations/ebay_dates.h"

#include "foundations/diagnostics.h"
#include "foundations/globals.h"
#include "foundations/reg_exp.h"

namespace Gestion_Date_Heure {

namespace {

// Which group holds what, 0-based into the sub-match list.
struct Disposition {
    const char16_t* Motif;
    int Jour, Mois, Annee, Heure;
    bool Mois_En_Lettres;
};

// A word: letters a-z in either case, "é", "û", and "Ã»", the UTF-8 bytes of "û" read one
// character per byte.
#define PIVEX_MOT u"[a-zA-Z\u00e9\u00fb\u00c3\u00bb]+"
#define PIVEX_HEURE u"[0-9]+:[0-9]+:[0-9]+"

// In the order tried.
constexpr std::array<Disposition, 10> kDispositions = {{
    // 'Dec. 06, 2008 19:05:03'
    {u"[ ]*(" PIVEX_MOT u")[\\.][ ]*([0-9]+)[\\,][ ]*([0-9]+)[ ]*(" PIVEX_HEURE u")", 1, 0, 2, 3, true},
    // '06 déc. 08 19:05:03 CET', '06-Dec-08 19:05:03 CET'
    {u"[ ]*([0-9]+)[\\- ]+(" PIVEX_MOT u")[\\.\\- ]+([0-9]+)[^0-9]+(" PIVEX_HEURE u")[^0-9]+", 0, 1, 2, 3, true},
    // '06.12.08 19:05:03 CET'
    {u"[ ]*([0-9]+)[\\.]([0-9]+)[\\.]([0-9]+)[^0-9]+(" PIVEX_HEURE u")[^0-9]+", 0, 1, 2, 3, false},
    // 'Dec-06-08 19:05:03 CET'
    {u"[ ]*(" PIVEX_MOT u")[\\-]([0-9]+)[\\-]([0-9]+)[^0-9]+(" PIVEX_HEURE u")[^0-9]+", 1, 0, 2, 3, true},
    // 'Dec 06, 2008 19:05:03 CET'
    {u"[ ]*(" PIVEX_MOT u")[ ]([0-9]+)[\\,][ ]([0-9]+)[^0-9]+(" PIVEX_HEURE u")[^0-9]+", 1, 0, 2, 3, true},
    // '06 déc 2008 19:05:03', '06déc2008 19:05:03'
    {u"[ ]*([0-9]+)[ ]*(" PIVEX_MOT u")[ ]*([0-9]+)[ ]*(" PIVEX_HEURE u")", 0, 1, 2, 3, true},
    // '19:05:03 CET 06. déc. 2008'
    {u"(" PIVEX_HEURE u")[ ]*" PIVEX_MOT u"[ ]*([0-9]+)[\\.][ ]*(" PIVEX_MOT u")[\\.][ ]*([0-9]+)", 1, 2, 3, 0, true},
    // '19:05:03 CET Sat Dec 06, 2008'
    {u"(" PIVEX_HEURE u")[ ]*" PIVEX_MOT u"[ ]*" PIVEX_MOT u"[ ]*(" PIVEX_MOT u")[ ]*([0-9]+)[\\,][ ]*([0-9]+)", 2, 1,
     3, 0, true},
    // '06. déc. 2008 19:05:03'
    {u"([0-9]+)[\\.][ ]*(" PIVEX_MOT u")[\\.][ ]*([0-9]+)[ ]*(" PIVEX_HEURE u")", 0, 1, 2, 3, true},
    // '06 Dec, 2008 19:05:03 CET'
    {u"[ ]*([0-9]+)[ ](" PIVEX_MOT u")[\\,][ ]([0-9]+)[^0-9]+(" PIVEX_HEURE u")[^0-9]+", 0, 1, 2, 3, true},
}};

#undef PIVEX_MOT
#undef PIVEX_HEURE

// The words of each month, January first (nullptr ends a shorter row).
constexpr std::array<std::array<const char16_t*, 6>, 12> kMois = {{
    {u"janv", u"ene", u"jan", u"gen", u"january", u"janvier"},
    {u"f\u00e9vr", u"f\u00e9v", u"feb", u"february", u"f\u00e9vrier"},
    {u"mars", u"mar", u"mrt", u"march"},
    {u"avr", u"abr", u"apr", u"april", u"avril"},
    {u"mai", u"may", u"mag", u"mei"},
    {u"juin", u"jun", u"giu", u"june"},
    {u"juil", u"jul", u"lug", u"july", u"juillet"},
    {u"ao\u00fbt", u"ago", u"aug", u"august", u"Ao\u00c3\u00bbt"},
    {u"sept", u"sep", u"set", u"september", u"septembre"},
    {u"oct", u"okt", u"ott", u"october", u"octobre"},
    {u"nov", u"november", u"novembre"},
    {u"d\u00e9c", u"dic", u"dec", u"december", u"d\u00e9cembre"},
}};

// A whole number of digits only; false for anything else or a value too large.
bool Lire_Entier(const QString& texte, int& valeur) {
    if (texte.isEmpty()) return false;
    for (const QChar c : texte)
        if (c < u'0' || c > u'9') return false;
    bool ok = false;
    valeur = texte.toInt(&ok, 10);
    return ok;
}

}  // namespace

bool Convertir_Date_Ebay(QString texte, Date& date) {
    texte.replace(QStringLiteral("</span><span class=\"vi-is1-t\">"), QStringLiteral(" "));
    texte.replace(QStringLiteral(",&#160;"), QStringLiteral(" "));
    texte.replace(QStringLiteral("&#160;"), QStringLiteral(" "));

    Sous_Chaines sous_chaines;
    for (const Disposition& d : kDispositions) {
        qint16 nombre = 0;
        bool trouve = false;
        Executer_Expression_Reguliere(QString::fromUtf16(d.Motif), texte, sous_chaines, nombre, trouve);
        if (!trouve) continue;

        QString mois = sous_chaines[static_cast<size_t>(d.Mois)];
        if (d.Mois_En_Lettres) {
            mois = trouver_mois(mois);
            if (mois == QLatin1String("00")) return false;
        }
        // A text that names no real day or time (day 45, month 13, 25:99:99) is no end date.
        return Construire_Date(sous_chaines[static_cast<size_t>(d.Jour)], mois,
                               sous_chaines[static_cast<size_t>(d.Annee)], sous_chaines[static_cast<size_t>(d.Heure)],
                               date);
    }
    return false;
}

QString trouver_mois(const QString& V_Chaine) {
    const QString mot = V_Chaine.toUpper();
    for (size_t i = 0; i < kMois.size(); ++i)
        for (const char16_t* candidat : kMois[i])
            if (candidat && QString::fromUtf16(candidat).toUpper() == mot)
                return QString::number(static_cast<int>(i) + 1).rightJustified(2, QLatin1Char('0'));
    Texte_Erreurs += QStringLiteral("trouver_mois - V_Chaine : ") + V_Chaine + QStringLiteral("\r\n");
    Gestion_Erreurs::Ecrire_Fichier_Erreur(QStringLiteral("Debug28.err"));
    return QStringLiteral("00");
}

bool Construire_Date(const QString& jour, const QString& mois, const QString& annee, const QString& heure, Date& date) {
    int j = 0, m = 0, a = 0;
    if (!Lire_Entier(jour, j) || !Lire_Entier(mois, m) || !Lire_Entier(annee, a)) return false;
    // Two-digit years (and shorter) are of this century: pages show running auctions, and
    // "30" read as 1930 would end a new auction at once.
    if (annee.size() <= 2) a += 2000;

    const QStringList parties = heure.split(QLatin1Char(':'));
    if (parties.size() != 3) return false;
    int h = 0, n = 0, s = 0;
    if (!Lire_Entier(parties[0], h) || !Lire_Entier(parties[1], n) || !Lire_Entier(parties[2], s)) return false;
    return Dates::Construire(a, m, j, h, n, s, date);
}

Date Construire_Date(const QString& jour, const QString& mois, const QString& annee, const QString& heure) {
    Date date;
    Construire_Date(jour, mois, annee, heure, date);
    return date;
}

void Executer_Expression_Reguliere(const QString& motif, const QString& texte, std::span<QString> sous_chaines,
                                   qint16& count, bool& found) {
    count = 0;
    found = false;
    RegExp re;
    re.IgnoreCase = true;
    re.Global = false;
    re.Pattern = motif;
    bool valide = false;
    const QList<Correspondance> resultats = re.Execute(texte, &valide);
    if (!valide || resultats.isEmpty()) return;

    found = true;
    const QStringList& groupes = resultats.first().SubMatches;
    for (qsizetype i = 0; i < groupes.size(); ++i) {
        if (i >= static_cast<qsizetype>(sous_chaines.size())) {
            found = false;
            return;
        }
        sous_chaines[static_cast<size_t>(i)] = groupes[i];
    }
    count = static_cast<qint16>(groupes.size());
}

}  // namespace Gestion_Date_Heure
