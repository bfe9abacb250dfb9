#pragma once
// Reading the dates that eBay pages write (module Gestion_Date_Heure): month words in the
// sites' languages, numeric dates with dots, the time before or after the date. The result
// is the date and time exactly as written: a time-zone word is never read, no offset is
// applied (callers shift the eBay clock by the site's hour offset).
#include <QString>
#include <QtGlobal>
#include <array>
#include <span>

#include "foundations/date_time.h"

namespace Gestion_Date_Heure {

// The sub-match list of one conversion.
using Sous_Chaines = std::array<QString, 21>;

// Cleans the text and tries the known layouts in order; the first layout that matches
// decides. True: date holds the date-time written in the text. False: no layout matched,
// the matching layout's month word is unknown, or its parts name no real date and time;
// date is then left as it was.
bool Convertir_Date_Ebay(QString texte, Date& date);

// "01" to "12" for a month word (full or abbreviated, any letter case, accents count);
// "00" for a word not in the table, after writing "Debug28.err".
QString trouver_mois(const QString& V_Chaine);

// The date-time of day, month (digits), year (two digits or fewer: 00-99 give 20xx)
// and time "h:m:s"; the zero date-time when the parts name no real date and time.
Date Construire_Date(const QString& jour, const QString& mois, const QString& annee, const QString& heure);
// The same, telling whether the parts were valid; date is written only when they were.
bool Construire_Date(const QString& jour, const QString& mois, const QString& annee, const QString& heure, Date& date);

// One case-insensitive search for the first match of the pattern. found tells whether it
// matched; when it did, sous_chaines[0 .. count-1] hold its capture groups in order and
// count is the number of groups. A pattern the engine refuses, or more groups than the
// list holds, gives found false (groups already copied stay).
void Executer_Expression_Reguliere(const QString& motif, const QString& texte, std::span<QString> sous_chaines,
                                   qint16& count, bool& found);

}  // namespace Gestion_Date_Heure
