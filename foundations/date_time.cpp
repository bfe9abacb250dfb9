/*
 * Implements Date arithmetic as plain second counts from 1899-12-30, leaving calendar work to
 * QDate's Julian day numbers. De and Decomposer convert between parts and seconds by adding or
 * removing kJourJulienOrigine, and Floor_Div keeps dates before the origin on the right day.
 * Construire and Depuis_Texte_Jour_Mois check parts with Parties_Valides before calling De.
 * Maintenant reads an injected source when one is set, else the machine's local clock. Formater
 * writes each token in place for years 0 to 9999 and otherwise falls back to Formater_Par_Textes.
 */
#include "foundations/date_time.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <cmath>

namespace {
constexpr qint64 kSecondesParJour = 86400;
// Julian day number of 1899-12-30, day 0 of the count.
constexpr qint64 kJourJulienOrigine = 2415019;

// A function-local static, so the source exists on first use; it starts empty, which selects the
// real clock.
std::function<Date()>& Source_Maintenant() {
    static std::function<Date()> source;
    return source;
}

// Rounds toward minus infinity instead of toward zero: -1 / 86400 gives 0, then the nonzero
// remainder with opposite signs lowers it to -1, so one second before the origin falls on
// 1899-12-29.
qint64 Floor_Div(qint64 a, qint64 b) {
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}
}  // namespace

double Date::Jours() const { return static_cast<double>(Secondes) / kSecondesParJour; }

// Rounds to the nearest second: 0.25 days gives 21600 seconds.
Date Date::Depuis_Jours(double jours) { return Date(static_cast<qint64>(std::llround(jours * kSecondesParJour))); }

namespace Dates {

bool Parties_Valides(int annee, int mois, int jour, int heure, int minute, int seconde) {
    if (annee < 100 || annee > 9999) return false;
    if (mois < 1 || mois > 12) return false;
    // daysInMonth of the month's first day gives the bound, so 29 February passes in 2024 and
    // fails in 2023.
    if (jour < 1 || jour > QDate(annee, mois, 1).daysInMonth()) return false;
    if (heure < 0 || heure > 23 || minute < 0 || minute > 59 || seconde < 0 || seconde > 59) return false;
    return true;
}

Date De(int annee, int mois, int jour, int heure, int minute, int seconde) {
    // For example 1899-12-31 lies one Julian day after the origin, giving 86400 plus the time of
    // day.
    const qint64 jours = QDate(annee, mois, jour).toJulianDay() - kJourJulienOrigine;
    return Date(jours * kSecondesParJour + heure * 3600LL + minute * 60LL + seconde);
}

bool Construire(int annee, int mois, int jour, int heure, int minute, int seconde, Date& resultat) {
    if (!Parties_Valides(annee, mois, jour, heure, minute, seconde)) return false;
    // On failure resultat is left untouched.
    resultat = De(annee, mois, jour, heure, minute, seconde);
    return true;
}

Parties Decomposer(Date d) {
    const qint64 jours = Floor_Div(d.Secondes, kSecondesParJour);
    // Thanks to the floored day count the rest is always 0 to 86399, even for negative dates.
    const qint64 reste = d.Secondes - jours * kSecondesParJour;
    Parties p;
    QDate::fromJulianDay(jours + kJourJulienOrigine).getDate(&p.Annee, &p.Mois, &p.Jour);
    p.Heure = static_cast<int>(reste / 3600);
    p.Minute = static_cast<int>((reste % 3600) / 60);
    p.Seconde = static_cast<int>(reste % 60);
    return p;
}

Date Ajouter_Secondes(Date d, qint64 secondes) { return Date(d.Secondes + secondes); }
Date Ajouter_Heures(Date d, qint64 heures) { return Date(d.Secondes + heures * 3600); }
Date Ajouter_Jours(Date d, qint64 jours) { return Date(d.Secondes + jours * kSecondesParJour); }

Date Ajouter_Mois(Date d, int mois) {
    const Parties p = Decomposer(d);
    // Months are counted from year 0 so the division splits them back: 31 March 2024 minus 1 gives
    // total 24289, so year 2024, month 2, day min(31, 29) = 29.
    int total = p.Annee * 12 + (p.Mois - 1) + mois;
    const int annee = total / 12;
    const int m = total % 12 + 1;
    const int jour = std::min(p.Jour, QDate(annee, m, 1).daysInMonth());
    return De(annee, m, jour, p.Heure, p.Minute, p.Seconde);
}

qint64 Secondes_Entre(Date a, Date b) { return b.Secondes - a.Secondes; }

Date Jour_Seul(Date d) { return Date(Floor_Div(d.Secondes, kSecondesParJour) * kSecondesParJour); }

Date Maintenant() {
    // A test's source, when set, replaces the real clock entirely.
    if (Source_Maintenant()) return Source_Maintenant()();
    const QDateTime now = QDateTime::currentDateTime();
    const QDate q = now.date();
    const QTime t = now.time();
    // Rebuilt from hours, minutes and seconds alone, so milliseconds are dropped.
    return De(q.year(), q.month(), q.day(), t.hour(), t.minute(), t.second());
}

void Definir_Maintenant(std::function<Date()> source) { Source_Maintenant() = std::move(source); }

namespace {

// Any year, by texts: a year outside 0 to 9999 keeps its sign and all its digits.
QString Formater_Par_Textes(const Parties& p, const QString& format) {
    QString out;
    out.reserve(format.size() + 4);
    const auto deux = [](int v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); };
    for (int i = 0; i < format.size();) {
        const QStringView reste = QStringView(format).mid(i);
        // "yyyy" is tried before "yy", so four letters are never read as two two-digit years.
        if (reste.startsWith(u"yyyy")) {
            out += QString::number(p.Annee).rightJustified(4, QLatin1Char('0'));
            i += 4;
        } else if (reste.startsWith(u"yy")) {
            out += deux(p.Annee % 100);
            i += 2;
        } else if (reste.startsWith(u"dd")) {
            out += deux(p.Jour);
            i += 2;
        } else if (reste.startsWith(u"mm")) {
            out += deux(p.Mois);
            i += 2;
        } else if (reste.startsWith(u"hh")) {
            out += deux(p.Heure);
            i += 2;
        } else if (reste.startsWith(u"nn")) {
            out += deux(p.Minute);
            i += 2;
        } else if (reste.startsWith(u"ss")) {
            out += deux(p.Seconde);
            i += 2;
        } else {
            // Any unmatched character, including a lone "m" or "y", is copied as it stands.
            out += format[i];
            ++i;
        }
    }
    return out;
}

}  // namespace

QString Formater(Date d, const QString& format) {
    const Parties p = Decomposer(d);
    if (p.Annee < 0 || p.Annee > 9999) return Formater_Par_Textes(p, format);
    // Every token then gives as many digits as it has letters: the text is written in
    // place, one allocation (the lists format a date on every row).
    QString out(format.size(), Qt::Uninitialized);
    char16_t* const debut = reinterpret_cast<char16_t*>(out.data());
    char16_t* o = debut;
    const auto chiffres = [&o](int v, int n) {
        // Digits are written right to left and padded with zeros, so year 987 gives "0987"; years
        // above 9999 never reach here.
        for (int k = n - 1; k >= 0; --k, v /= 10) o[k] = static_cast<char16_t>(u'0' + v % 10);
        o += n;
    };
    const char16_t* const f = reinterpret_cast<const char16_t*>(format.constData());
    const qsizetype n = format.size();
    const auto jeton = [f, n](qsizetype i, char16_t lettre, qsizetype longueur) {
        // The bound check keeps a token near the end of the format from reading past it; "yyy"
        // becomes "yy" then a copied "y".
        if (i + longueur > n) return false;
        for (qsizetype k = 0; k < longueur; ++k)
            if (f[i + k] != lettre) return false;
        return true;
    };
    for (qsizetype i = 0; i < n;) {
        if (jeton(i, u'y', 4)) {
            chiffres(p.Annee, 4);
            i += 4;
        } else if (jeton(i, u'y', 2)) {
            chiffres(p.Annee % 100, 2);
            i += 2;
        } else if (jeton(i, u'd', 2)) {
            chiffres(p.Jour, 2);
            i += 2;
        } else if (jeton(i, u'm', 2)) {
            chiffres(p.Mois, 2);
            i += 2;
        } else if (jeton(i, u'h', 2)) {
            chiffres(p.Heure, 2);
            i += 2;
        } else if (jeton(i, u'n', 2)) {
            chiffres(p.Minute, 2);
            i += 2;
        } else if (jeton(i, u's', 2)) {
            chiffres(p.Seconde, 2);
            i += 2;
        } else {
            *o++ = f[i];
            ++i;
        }
    }
    return out;
}

QString Vers_Texte_SQL(Date d) { return Formater(d, QStringLiteral("dd/mm/yyyy hh:nn:ss")); }

bool Depuis_Texte_Jour_Mois(const QString& texte, Date& resultat) {
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*(\d{1,2})/(\d{1,2})/(\d{1,4})(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?\s*$)"));
    const auto m = re.match(texte);
    if (!m.hasMatch()) return false;
    int annee = m.captured(3).toInt();
    // Two-digit years pivot at 30: "5/3/29" gives 2029 and "5/3/30" gives 1930; a three-digit year
    // such as "099" stays 99 and fails the year check.
    if (m.captured(3).size() <= 2) annee += (annee < 30) ? 2000 : 1900;
    // Day comes first in the text, so captures 2 and 1 are swapped into month and day; absent time
    // parts read as 0, giving midnight.
    return Construire(annee, m.captured(2).toInt(), m.captured(1).toInt(), m.captured(4).toInt(), m.captured(5).toInt(),
                      m.captured(6).toInt(), resultat);
}

}  // namespace Dates
