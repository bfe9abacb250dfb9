#pragma once
// The two list loaders (module Gestion_BDD): each rebuilds its grid and its in-memory table
// from the database, selects a row again and writes the count into its tab caption.
// A failure writes its diagnostic file and answers false; the rows loaded before the
// failing record stay, and no record is ever half stored in a table.
#include <QString>
#include <QtGlobal>

#include "foundations/date_time.h"
#include "foundations/store/auction_table.h"

namespace Gestion_BDD {

// Running auctions (Enchere, soonest end first) into Grille_1 and the running-auction
// table. When a loaded row's item number equals VS_Numero_Objet (exact comparison),
// VI_Ligne receives its row; otherwise VI_Ligne keeps its value. Debug1.err.
bool Charger_Encheres_En_Cours(const QString& VS_Numero_Objet, qint16& VI_Ligne);

// One running auction as the store holds it now, read as the loader reads it. True with
// `trouvee` false when no row carries the number; false (Debug1.err) when it cannot be read.
bool Lire_Enchere_En_Cours(const QString& numero_objet, Enchere_En_Memoire& enchere, bool& trouvee);

// The finished list's filters: the codes of its two boxes' entries, the first entry of
// each ("all") being -1.
namespace Type_Terminees {
enum : qint16 {
    Toutes = -1,
    Suivies = 0,
    Manquees = 1,  // every status of a bid order that was not placed
    Ventes = 2,
    Encheres_Placees = 3,
};
}
namespace Periode_Terminees {
enum : qint16 {
    Toutes = -1,
    Aujourd_Hui = 0,
    Six_Derniers_Jours = 1,
    Dernier_Mois = 2,
    Deux_Derniers_Mois = 3,
    Trois_Derniers_Mois = 4,
    Six_Derniers_Mois = 5,
    Cette_Annee = 6,
};
}

// Finished auctions matching a type (-1 all, 0 followed, 1 missed, 2 sales, 3 bids placed)
// and a period (-1 any, 0 today, 1 the last 6 days, 2 to 5 the last 1, 2, 3, 6 months,
// 6 this year) into Grille_2 and the finished arrays, in end order. The periods are
// measured on the computer's clock (Dates::Maintenant()) and keep its time of day in their
// bound. Debug2.err.
bool Charger_Encheres_Terminees(qint16 type, qint16 periode);

// The statement of the finished-auction filters: debut ("SELECT * FROM Enchere_Terminee"
// or "delete * from Enchere_Terminee"), then the type condition, the joiner and the period
// condition, its bounds measured from `maintenant` (the computer's clock when not given).
// Throws Dao::Erreur for a type or period index that names no filter.
QString Clause_Filtre_Encheres_Terminees(const QString& debut, qint16 type, qint16 periode);
QString Clause_Filtre_Encheres_Terminees(const QString& debut, qint16 type, qint16 periode, Date maintenant);

// What a finished list was loaded with: its two filters and the moment its period bounds
// were measured from.
struct Filtres_Encheres_Terminees {
    qint16 Type = -1;
    qint16 Periode = -1;
    Date Moment;  // null before the first load
};
// Those of the list Grille_2 shows: the last load that rebuilt the grid.
Filtres_Encheres_Terminees Filtres_Encheres_Terminees_Affichees();

}  // namespace Gestion_BDD
