#pragma once
// The seconds left to an end and their countdown text, a site's own time and a running
// auction's seconds left, read from the eBay clock (Heure_Ebay_Courante, globals.h), the
// site table and the in-memory running-auction table: nothing here reads or writes the
// store.
#include <QString>
#include <QtGlobal>

#include "foundations/date_time.h"

namespace Gestion_Date_Heure {

// Whole seconds from `de` to `a`; 0 when `a` is before `de`. A span longer than the
// 32-bit range gives the largest 32-bit number, never 0 (0 means "ended").
qint32 Calculer_Secondes_Entre_Dates(Date de, Date a);

// The countdown text: "01j 02h 03m 04s", "05m 00s", "59s"...; "      Terminée" when
// nothing is left. A rest of exactly 60, 3600 or 86400 stays in the smaller unit
// (60 gives "60s", 3600 gives "60m 00s").
QString Formater_Temps_Restant(qint32 secondes);

}  // namespace Gestion_Date_Heure

namespace Gestion_Application {

// The site's own time: the eBay clock plus the site's hour offset.
Date Heure_Site(qint16 site);
// Seconds left of running row `ligne` (Tab_Fin_Enchere, in the site's own time) on its
// site's clock; 0 once its end has come, and for a row the table does not hold. The
// countdown, the end of an auction and the colour of its time left all read this.
qint32 Secondes_Restantes(int ligne);

}  // namespace Gestion_Application
