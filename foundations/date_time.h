#pragma once
// The program's one date-time type: whole seconds counted from 1899-12-30 00:00:00,
// local wall-clock time without time zone or daylight-saving jumps.
// The zero value is what an unassigned date-time holds.
#include <QString>
#include <QtGlobal>
#include <compare>
#include <functional>

struct Date {
    qint64 Secondes = 0;

    constexpr Date() = default;
    constexpr explicit Date(qint64 secondes) : Secondes(secondes) {}

    // The classic day count (days as the whole part, time of day as the fraction).
    double Jours() const;
    static Date Depuis_Jours(double jours);

    constexpr bool Est_Nulle() const { return Secondes == 0; }
    constexpr auto operator<=>(const Date&) const = default;
};

namespace Dates {

struct Parties {
    int Annee = 1899, Mois = 12, Jour = 30, Heure = 0, Minute = 0, Seconde = 0;
};

// True when the six numbers name a real calendar day and time of day (years 100 to 9999).
bool Parties_Valides(int annee, int mois, int jour, int heure = 0, int minute = 0, int seconde = 0);

// Builds a date-time from parts that must be valid (see Parties_Valides); returns false otherwise.
bool Construire(int annee, int mois, int jour, int heure, int minute, int seconde, Date& resultat);
// The same without a check: parts are assumed valid (for tests and constants).
Date De(int annee, int mois, int jour, int heure = 0, int minute = 0, int seconde = 0);

Parties Decomposer(Date d);

Date Ajouter_Secondes(Date d, qint64 secondes);
Date Ajouter_Heures(Date d, qint64 heures);
Date Ajouter_Jours(Date d, qint64 jours);
// Calendar months; the day is clamped to the last day of the target month (31 March - 1 month = 28/29 February).
Date Ajouter_Mois(Date d, int mois);
// Whole seconds from a to b (b - a).
qint64 Secondes_Entre(Date a, Date b);
// Midnight of the same day.
Date Jour_Seul(Date d);

// The present local time to the whole second. Tests replace it with Definir_Maintenant.
Date Maintenant();
void Definir_Maintenant(std::function<Date()> source);  // empty function: the real clock again

// Formats with the tokens dd mm yyyy yy hh nn ss (nn = minutes); other characters are copied.
QString Formater(Date d, const QString& format);
// 'dd/mm/yyyy hh:nn:ss', the form the program writes into SQL text.
QString Vers_Texte_SQL(Date d);
// Reads "d/m/yyyy[ h:n[:s]]" (day first, any number of digits per part); false when it names no real date.
bool Depuis_Texte_Jour_Mois(const QString& texte, Date& resultat);

}  // namespace Dates
