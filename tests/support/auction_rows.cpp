/*
 * Reads one column of the row with that item number, giving "<absent>" when no row matches and
 * "<null>" for a null value, so a test can tell those from stored text.
 */
#include "support/auction_rows.h"

#include "foundations/store/dao.h"
#include "foundations/store/database.h"

QString Test_Encheres::Valeur(const QString& table, const QString& numero, const QString& colonne) const {
    auto rs = Gestion_BDD::Base().OpenRecordset(
        QStringLiteral("SELECT %1 FROM %2 WHERE Numero_Objet = '%3'").arg(colonne, table, numero));
    if (rs->Eof()) return QStringLiteral("<absent>");
    const Dao::Valeur v = rs->Fields(colonne);
    if (v.Est_Null()) return QStringLiteral("<null>");
    return v.Vers_Texte();
}
