#include "foundations/time_left.h"

#include "foundations/clock.h"
#include "foundations/globals.h"
#include "foundations/sites.h"
#include "foundations/store/auction_table.h"

namespace Gestion_Application {

Date Heure_Site(qint16 site) {
    return Dates::Ajouter_Heures(Heure_Ebay_Courante, Gestion_Sites_Ebay::Get_Decalage_Horaire_Site(site));
}

qint32 Secondes_Restantes(int ligne) {
    return Gestion_Date_Heure::Calculer_Secondes_Entre_Dates(Heure_Site(Tab_Pays_Site_Ebay.value(ligne)),
                                                             Tab_Fin_Enchere.value(ligne));
}

}  // namespace Gestion_Application
