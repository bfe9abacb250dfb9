/*
 * Writes rows of table Enchere_Terminee. Each procedure runs inside Avec_Gestionnaire, so a thrown
 * Dao::Erreur becomes false plus a diagnostic file. Item numbers pass Verifier_Numero_Objet before
 * they reach SQL text, titles go through Preparer_Texte_Pour_BDD and numbers through Nombre_SQL.
 * Moving an ended auction opens one Dao::Transaction on Base() and runs its count, its insert and
 * the deletion of the running row on that connection before one commit.
 */
#include "foundations/store/finished_records.h"

#include "foundations/store/auction_lists.h"
#include "foundations/store/auction_records.h"
#include "foundations/store/database.h"

#include <QStringBuilder>

namespace Gestion_BDD {

// Each value becomes SQL text: the end goes in quotes through Dates::Vers_Texte_SQL, and status
// and site go through Nombre_SQL, so a status 3 is written as " 3".
bool Ajouter_Enchere_Terminee_BDD(const QString& Numero_Objet, Date Fin_Enchere, const QString& Titre_Enchere,
                                  qint16 Statut_Enchere, qint16 Pays_Site_Ebay) {
    return Avec_Gestionnaire(QStringLiteral("Debug5.err"), [&] {
        Verifier_Numero_Objet(Numero_Objet);
        Base().Execute(
            QStringLiteral("INSERT INTO Enchere_Terminee(Numero_Objet, Fin_Enchere, Titre_Enchere, Statut_Enchere, "
                           "Pays_Site_Ebay) VALUES ('") %
            Numero_Objet % QStringLiteral("','") % Dates::Vers_Texte_SQL(Fin_Enchere) % QStringLiteral("','") %
            Gestion_Application::Preparer_Texte_Pour_BDD(Titre_Enchere) % QStringLiteral("',") %
            Nombre_SQL(Statut_Enchere) % QStringLiteral(",") % Nombre_SQL(Pays_Site_Ebay) % QStringLiteral(")"));
    });
}

bool Deplacer_Enchere_Terminee_BDD(const QString& Numero_Objet, Date Fin_Enchere, const QString& Titre_Enchere,
                                   qint16 Statut_Enchere, qint16 Pays_Site_Ebay) {
    // Declared outside the handler, so the transaction outlives the check below and is still open
    // for the insert, the deletion and the commit.
    std::unique_ptr<Dao::Transaction> transaction;
    bool deja_inscrite = false;
    if (!Avec_Gestionnaire(QStringLiteral("Debug5.err"), [&] {
            Verifier_Numero_Objet(Numero_Objet);
            transaction = std::make_unique<Dao::Transaction>(Base());
            auto rs = Base().OpenRecordset(
                QStringLiteral("SELECT count(*) AS n FROM Enchere_Terminee WHERE Numero_Objet = '") + Numero_Objet +
                QStringLiteral("' AND Fin_Enchere = CDate('") + Dates::Vers_Texte_SQL(Fin_Enchere) +
                QStringLiteral("')"));
            // A row with this number and this exact end means the history already holds it, so the
            // insert is skipped and no duplicate row appears.
            deja_inscrite = rs->Fields(QStringLiteral("n")).Vers_Entier() > 0;
        }))
        return false;  // the transaction, if begun, rolls back as it goes
    if (!deja_inscrite &&
        !Ajouter_Enchere_Terminee_BDD(Numero_Objet, Fin_Enchere, Titre_Enchere, Statut_Enchere, Pays_Site_Ebay))
        return false;
    // The running row is deleted only once the history row is in place; if the deletion fails, the
    // function returns with the transaction uncommitted.
    if (!Supprimer_Enchere_BDD(Numero_Objet)) return false;
    // Reached only when every step succeeded; a failing commit is reported in Debug5.err.
    return Avec_Gestionnaire(QStringLiteral("Debug5.err"), [&] { transaction->Valider(); });
}

bool Supprimer_Enchere_Terminee_BDD(const QString& Numero_Objet) {
    return Avec_Gestionnaire(QStringLiteral("Debug7.err"), [&] {
        Verifier_Numero_Objet(Numero_Objet);
        // Removes every history row of this item number, whatever its end.
        Base().Execute(QStringLiteral("delete from Enchere_Terminee where Numero_Objet = '") + Numero_Objet +
                       QStringLiteral("'"));
    });
}

bool Supprimer_Encheres_Terminees_Affichees(qint16 type, qint16 periode) {
    return Supprimer_Encheres_Terminees_Affichees(type, periode, Dates::Maintenant());
}

bool Supprimer_Encheres_Terminees_Affichees(qint16 type, qint16 periode, Date maintenant) {
    return Avec_Gestionnaire(QStringLiteral("Debug8.err"), [&] {
        // Uses the same clause builder as the loader, with the same type, period and moment, so
        // the deleted rows are the listed ones; a type or period outside its range throws, and
        // that is reported in Debug8.err.
        Base().Execute(Clause_Filtre_Encheres_Terminees(QStringLiteral("delete * from Enchere_Terminee"), type, periode,
                                                        maintenant));
    });
}

bool Modifier_Statut_Enchere_Terminee(const QString& Numero_Objet, qint16 Statut_Enchere) {
    return Avec_Gestionnaire(QStringLiteral("Debug44.err"), [&] {
        Verifier_Numero_Objet(Numero_Objet);
        // Sets the status on every row of this item number, including rows with different ends.
        Base().Execute(QStringLiteral("UPDATE Enchere_Terminee SET Statut_Enchere = ") + Nombre_SQL(Statut_Enchere) +
                       QStringLiteral(" WHERE Numero_Objet = '") + Numero_Objet + QStringLiteral("'"));
    });
}

}  // namespace Gestion_BDD
