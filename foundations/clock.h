#pragma once
// The eBay clock and the small date and time services around it (module
// Gestion_Date_Heure). The clock's state (Heure_Ebay_Courante, the synchronisation pair
// Heure_Ebay_Synchro / Heure_Systeme_Synchro, Compteur_Milisecondes) is in globals.h.
// Only Avancer_Heure_Ebay reaches the store: it writes the synchronisation pair to Config,
// and a write refused is told in Debug12.err; nothing else here fails or writes a
// diagnostic file. The seconds between two dates, the countdown text, a site's own time and
// an auction's seconds left are in time_left.h (included here).
#include <QString>
#include <QtGlobal>

#include "foundations/date_time.h"
#include "foundations/time_left.h"

namespace Gestion_Date_Heure {

// "dd/mm/yyyy  hh:mm:ss" (two blanks, 24-hour clock).
QString Formater_Date_Heure(Date d);

// Whole seconds of a millisecond count: 0 up to 1000 included, and 0 when the seconds
// would not fit 16 bits.
qint16 Convertir_Millisecondes_En_Secondes(qint32 compteur);

// Ends a synchronisation: adds the measured latency (whole seconds of
// Compteur_Milisecondes, which goes back to 0) to Heure_Ebay_Courante, takes the pair
// (Heure_Ebay_Synchro, Heure_Systeme_Synchro = now) and stores it in Config. A write
// refused leaves the clock in memory set and is told in Debug12.err.
void Avancer_Heure_Ebay();

}  // namespace Gestion_Date_Heure

namespace Gestion_Application {

// hours * 3600 + minutes * 60 from the texts of the hours and minutes boxes; 0 when either
// is not a whole number (the "HH" / "MM" placeholders, an empty text) or the total does
// not fit 32 bits.
qint32 Convertir_Heures_Minutes_En_Secondes(const QString& heures, const QString& minutes);

// Splits seconds into hours and minutes, the rest dropped. An output below its threshold
// (3600 for the hours, 60 for the minutes) is not written: the caller's value stays.
void Convertir_Secondes_En_Heures_Minutes(qint32 secondes, qint32& heures, qint32& minutes);

}  // namespace Gestion_Application

namespace Gestion_Date_Heure {
using Gestion_Application::Convertir_Heures_Minutes_En_Secondes;
using Gestion_Application::Convertir_Secondes_En_Heures_Minutes;
}  // namespace Gestion_Date_Heure
