#pragma once
// The user's profile row, table Infos_Demo row ID 1 (module Gestion_BDD): the user's eBay
// account name, stored coded ("'" -> "#1", "," -> "#2", '"' -> "#3"). No window of the
// program writes it; it is read once at start-up.
#include <QString>

namespace Gestion_BDD {

QString Decoder_Texte_Profil(QString texte);
// Reads the row into Compte_Ebay_Utilisateur; false (and no diagnostic) when there is no
// row. Debug45_3.err.
bool Charger_Infos_Utilisateur();

}  // namespace Gestion_BDD
