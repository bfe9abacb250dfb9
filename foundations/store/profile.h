#pragma once
// The user's profile row, table Infos_Demo row ID 1 (module Gestion_BDD): the user's eBay
// account name, stored coded ("'" -> "#1", "," -> "#2", '"' -> "#3").
#include <QString>

namespace Gestion_BDD {

QString Coder_Texte_Profil(QString texte);
QString Decoder_Texte_Profil(QString texte);
// Creates the row on the first save, updates it afterwards; Compte_Ebay_Utilisateur is
// left to the caller. Debug45_2.err.
bool Enregistrer_Infos_Utilisateur(const QString& Compte_Ebay);
// Reads the row into Compte_Ebay_Utilisateur; false (and no diagnostic) when there is no
// row. Debug45_3.err.
bool Charger_Infos_Utilisateur();

}  // namespace Gestion_BDD
