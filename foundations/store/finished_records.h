#pragma once
// The rows of table Enchere_Terminee, the finished auctions (module Gestion_BDD). The list
// loader and the filter clause are in auction_lists.h. Each procedure runs one statement;
// on a failure, or an item number that is not all digits, it writes its diagnostic file
// and answers false.
#include <QString>

#include "foundations/date_time.h"

namespace Gestion_BDD {

// The title is taken plain and escaped here. Debug5.err.
bool Ajouter_Enchere_Terminee_BDD(const QString& Numero_Objet, Date Fin_Enchere, const QString& Titre_Enchere,
                                  qint16 Statut_Enchere, qint16 Pays_Site_Ebay);
// Moves an ended auction from Enchere to the history, all or nothing: its history row is
// written (unless the history already holds this item with this end, as when an item added
// again after its end ends a second time) and its running row deleted in one transaction.
// A failure leaves both tables as they were: Debug5.err for the history row and the
// transaction, Debug6.err for the deletion.
bool Deplacer_Enchere_Terminee_BDD(const QString& Numero_Objet, Date Fin_Enchere, const QString& Titre_Enchere,
                                   qint16 Statut_Enchere, qint16 Pays_Site_Ebay);
bool Supprimer_Enchere_Terminee_BDD(const QString& Numero_Objet);  // Debug7.err
// Deletes exactly the rows that Charger_Encheres_Terminees lists with the same indices, the
// period bounds measured from `maintenant` (the computer's clock when not given); false when
// the store refused (nothing deleted then). Debug8.err.
bool Supprimer_Encheres_Terminees_Affichees(qint16 type, qint16 periode);
bool Supprimer_Encheres_Terminees_Affichees(qint16 type, qint16 periode, Date maintenant);
bool Modifier_Statut_Enchere_Terminee(const QString& Numero_Objet, qint16 Statut_Enchere);  // Debug44.err

}  // namespace Gestion_BDD
