#pragma once
// Outcomes of bid attempts (module Gestion_Grilles): whatever places a recorded bid order
// reports its outcome into Collection_Resultats_Encheres, keyed by the item number, the
// value being the Statuts_Enchere code the auction takes. The clock tick hands the
// pending outcomes to Traiter_Resultats_Encheres once a second.
#include <QMap>
#include <QString>
#include <QtGlobal>

// Pending outcomes: item number -> status code. At most one per auction.
extern QMap<QString, qint16> Collection_Resultats_Encheres;

namespace Gestion_Grilles {

// The trigger written with an outcome: 1 for 6 (maximum price reached) and 11 (outbid),
// 0 for every other code.
qint16 Declenchement_Resultat_Enchere(qint16 code);

// The notice of a failed attempt on a running auction: "Impossible de placer l'enchère sur
// cet objet", then a blank and the cause when there is one. Empty for the codes that give
// no notice (0, 1, 2, 8 and any code outside 3..16).
QString Message_Resultat_Enchere(qint16 code);

// Turns the pending outcomes into statuses: running auctions first (status and trigger
// written, a notice queued for a failed attempt, the running list reloaded once), then the
// finished auctions that the finished list shows (status written, no notice, the list
// reloaded with the filters shown). Outcomes of auctions found in neither list stay
// pending. A failed store update is logged by the store and the outcome is dropped all the
// same.
void Traiter_Resultats_Encheres();

}  // namespace Gestion_Grilles
