/*
 * Reads the user's profile row into Compte_Ebay_Utilisateur and undoes the coding of its stored
 * text; the load succeeds only when the guarded block runs through and at least one row was read.
 */
#include "foundations/store/profile.h"

#include "foundations/globals.h"
#include "foundations/store/database.h"

namespace Gestion_BDD {

// Example: "l#1ami#2 x" gives "l'ami, x".
QString Decoder_Texte_Profil(QString texte) {
    texte.replace(QStringLiteral("#1"), QStringLiteral("'"));
    texte.replace(QStringLiteral("#2"), QStringLiteral(","));
    texte.replace(QStringLiteral("#3"), QStringLiteral("\""));
    return texte;
}

bool Charger_Infos_Utilisateur() {
    bool resultat = false;
    const bool ok = Avec_Gestionnaire(QStringLiteral("Debug45_3.err"), [&] {
        auto rs = Base().OpenRecordset(QStringLiteral("SELECT * FROM Infos_Demo where ID=1"));
        while (!rs->Eof()) {
            resultat = true;
            Compte_Ebay_Utilisateur = Decoder_Texte_Profil(rs->Fields(QStringLiteral("Compte_Ebay")).Vers_Texte());
            rs->MoveNext();
        }
        rs->Close();
    });
    return ok && resultat;
}

}  // namespace Gestion_BDD
