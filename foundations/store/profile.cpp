#include "foundations/store/profile.h"

#include "foundations/globals.h"
#include "foundations/store/database.h"

namespace Gestion_BDD {

QString Coder_Texte_Profil(QString texte) {
    texte.replace(QLatin1Char('\''), QStringLiteral("#1"));
    texte.replace(QLatin1Char(','), QStringLiteral("#2"));
    texte.replace(QLatin1Char('"'), QStringLiteral("#3"));
    return texte;
}

QString Decoder_Texte_Profil(QString texte) {
    texte.replace(QStringLiteral("#1"), QStringLiteral("'"));
    texte.replace(QStringLiteral("#2"), QStringLiteral(","));
    texte.replace(QStringLiteral("#3"), QStringLiteral("\""));
    return texte;
}

bool Enregistrer_Infos_Utilisateur(const QString& Compte_Ebay) {
    return Avec_Gestionnaire(QStringLiteral("Debug45_2.err"), [&] {
        const QString compte = Coder_Texte_Profil(Compte_Ebay);
        auto rs = Base().OpenRecordset(QStringLiteral("SELECT * FROM Infos_Demo where ID=1"));
        if (rs->Eof())
            Base().Execute(QStringLiteral("INSERT INTO Infos_Demo(ID, Compte_Ebay, Mail_Utilisateur, "
                                          "Recevoir_Publicite_Utilisateur) Values (1, '") +
                           compte + QStringLiteral("', '', 0)"));
        else
            Base().Execute(QStringLiteral("UPDATE Infos_Demo SET Compte_Ebay = '") + compte + QStringLiteral("'") +
                           QStringLiteral(" WHERE ID=1"));
        rs->Close();
    });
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
