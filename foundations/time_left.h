#pragma once
// A site's own time and a running auction's seconds left, read from the eBay clock
// (Heure_Ebay_Courante, globals.h), the site table and the in-memory running-auction table:
// nothing here reads or writes the store.
#include <QtGlobal>

#include "foundations/date_time.h"

namespace Gestion_Application {

// The site's own time: the eBay clock plus the site's hour offset.
Date Heure_Site(qint16 site);
// Seconds left of running row `ligne` (Tab_Fin_Enchere, in the site's own time) on its
// site's clock; 0 once its end has come, and for a row the table does not hold. The
// countdown, the end of an auction and the colour of its time left all read this.
qint32 Secondes_Restantes(int ligne);

}  // namespace Gestion_Application
