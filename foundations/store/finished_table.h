#pragma once
// The finished-auction arrays: element i belongs to data row i of Grille_2, element 0 is
// never written; both arrays always share their bounds. Only Charger_Encheres_Terminees
// fills them (through Ajouter_Enchere_Terminee_En_Memoire). A load that lists no row
// leaves them as they were: check Verifier_Grille_2_Vide first.
#include <QList>
#include <QString>
#include <QtGlobal>

extern QList<QString> Tab_Numero_Objet_Terminee;
extern QList<qint16> Tab_Pays_Site_Ebay_Terminee;  // the site index of the auction

namespace Gestion_Application {

// Resizes both arrays to upper bound index, keeping the elements below, then stores the
// item number and the site index at index. A negative index is ignored.
void Ajouter_Enchere_Terminee_En_Memoire(int index, const QString& numero_objet, qint16 pays_site_ebay);

}  // namespace Gestion_Application
