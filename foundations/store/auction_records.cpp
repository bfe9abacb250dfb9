/*
 * Stores, changes, checks and deletes rows of the running-auction table Enchere. Each public
 * function runs its work through Avec_Gestionnaire with its own ".err" file name and returns what
 * that call answers. Statements are built as SQL text. Item numbers pass Verifier_Numero_Objet
 * before they are placed between quotes, free texts go through Preparer_Texte_Pour_BDD, numbers go
 * through Nombre_SQL and dates through Dates::Vers_Texte_SQL.
 */
#include "foundations/store/auction_records.h"

#include "foundations/store/database.h"

#include <QStringBuilder>

using Gestion_Application::Preparer_Texte_Pour_BDD;

namespace Gestion_BDD {

namespace {
// Integer fields and flags convert to double here, so every numeric column is written through
// Nombre_SQL.
QString N(double v) { return Nombre_SQL(v); }
QString Date_SQL(Date d) { return Dates::Vers_Texte_SQL(d); }
}  // namespace

// Columns not listed here (Prix_Max, Choix_Nombre_Secondes, Declenchement_Enchere,
// Avertir_Si_Enchere_Depasse_Montant) take the table's defaults until
// Enregistrer_Parametres_Enchere and Enregistrer_Avertissements_Enchere write them.
bool Ajouter_Enchere_BDD(const Enchere_En_Memoire& e) {
    return Avec_Gestionnaire(QStringLiteral("Debug3.err"), [&] {
        Verifier_Numero_Objet(e.Numero_Objet);
        // Only the value 1 stores the flag as set; 0, -1 or any other value stores it as cleared.
        const QString prix_max = Drapeau_SQL(e.Avertir_Si_Prix_Max_Depasse == 1);
        const QString fin = Drapeau_SQL(e.Avertir_Fin_Enchere == 1);
        const QString motors = Drapeau_SQL(e.Enchere_Ebay_Motors == 1);
        // A new-bid warning means nothing before the first bid price.
        const QString chaque = Drapeau_SQL(e.Enchere_En_Cours > 0 && e.Avertir_A_Chaque_Nouvelle_Enchere == 1);
        // The column list and the values must stay in the same order, 24 of each. The comment and
        // the best bidder start as empty texts.
        Base().Execute(
            QStringLiteral(
                "INSERT INTO Enchere(Numero_Objet, Titre_Enchere, Nombre_Encheres, Enchere_En_Cours, Fin_Enchere, "
                "Montant_Achat_Immediat, Pays_Site_Ebay, Statut_Enchere, Pseudo_Vendeur, Profil_Evaluation, "
                "Evaluations_Positives, Power_Seller, Devise_Enchere, Montant_Devise_Enchere_En_Cours, "
                "Montant_Devise_Achat_Immediat, Avertir_Secondes_Avant_Fin_Enchere, Avertir_Si_Prix_Max_Depasse, "
                "Avertir_A_Chaque_Nouvelle_Enchere, Avertir_Fin_Enchere, Enchere_Minimum, Enchere_Ebay_Motors, "
                "Commentaire_Enchere, Frais_Livraison, Meilleur_Encherisseur) VALUES ('") %
            e.Numero_Objet % QStringLiteral("','") % Preparer_Texte_Pour_BDD(e.Titre_Enchere) % QStringLiteral("',") %
            N(e.Nombre_Encheres) % QStringLiteral(",") % N(e.Enchere_En_Cours) % QStringLiteral(",'") %
            Date_SQL(e.Fin_Enchere) % QStringLiteral("',") % N(e.Montant_Achat_Immediat) % QStringLiteral(",") %
            N(e.Pays_Site_Ebay) % QStringLiteral(",") % N(e.Statut_Enchere) % QStringLiteral(",'") %
            Preparer_Texte_Pour_BDD(e.Pseudo_Vendeur) % QStringLiteral("',") % N(e.Profil_Evaluation) %
            QStringLiteral(",") % N(e.Evaluations_Positives) % QStringLiteral(",") % N(e.Power_Seller) %
            QStringLiteral(",") % N(e.Devise_Enchere) % QStringLiteral(",") % N(e.Montant_Devise_Enchere_En_Cours) %
            QStringLiteral(",") % N(e.Montant_Devise_Achat_Immediat) % QStringLiteral(",") %
            N(e.Avertir_Secondes_Avant_Fin_Enchere) % QStringLiteral(",") % prix_max % QStringLiteral(",") % chaque %
            QStringLiteral(",") % fin % QStringLiteral(",") % N(e.Enchere_Minimum) % QStringLiteral(",") % motors %
            QStringLiteral(",'',") % N(e.Frais_Livraison) % QStringLiteral(", '')"));
    });
}

// Rewrites only the fields read from the item page. Prix_Max, the status, the warnings, the
// comment, the site and the currency keep their stored values.
bool Mettre_A_Jour_Enchere_BDD(const Enchere_En_Memoire& e) {
    return Avec_Gestionnaire(QStringLiteral("Debug4.err"), [&] {
        Verifier_Numero_Objet(e.Numero_Objet);
        // One column a line.
        // clang-format off
        Base().Execute(QStringLiteral("UPDATE Enchere SET Titre_Enchere = '") % Preparer_Texte_Pour_BDD(e.Titre_Enchere) %
                       QStringLiteral("' , Nombre_Encheres = ") % N(e.Nombre_Encheres) %
                       QStringLiteral(", Enchere_En_Cours = ") % N(e.Enchere_En_Cours) %
                       QStringLiteral(" , Montant_Devise_Enchere_En_Cours = ") % N(e.Montant_Devise_Enchere_En_Cours) %
                       QStringLiteral(", Enchere_Minimum = ") % N(e.Enchere_Minimum) %
                       QStringLiteral(", Fin_Enchere = '") % Date_SQL(e.Fin_Enchere) %
                       QStringLiteral("', Pseudo_Vendeur = '") % Preparer_Texte_Pour_BDD(e.Pseudo_Vendeur) %
                       QStringLiteral("', Profil_Evaluation = ") % N(e.Profil_Evaluation).trimmed() %
                       QStringLiteral(" , Evaluations_Positives = ") % N(e.Evaluations_Positives).trimmed() %
                       QStringLiteral(", Power_Seller = ") % N(e.Power_Seller).trimmed() %
                       QStringLiteral(", Frais_Livraison = ") % N(e.Frais_Livraison) %
                       QStringLiteral(" WHERE Numero_Objet = '") % e.Numero_Objet % QStringLiteral("'"));
        // clang-format on
    });
}

// Trims leading and trailing blanks, so " 123 " is looked up as "123". The result stays false both
// when no row matches and when the handler catches a failure.
bool Verifier_Enchere_Existe(const QString& Numero_Objet) {
    bool resultat = false;
    Avec_Gestionnaire(QStringLiteral("Debug14.err"), [&] {
        // Blanks only, as the item number is typed; other white space stays and is refused.
        QString numero = Numero_Objet;
        while (numero.startsWith(QLatin1Char(' '))) numero.remove(0, 1);
        while (numero.endsWith(QLatin1Char(' '))) numero.chop(1);
        Verifier_Numero_Objet(numero);
        auto rs = Base().OpenRecordset(QStringLiteral("SELECT * FROM Enchere where Numero_Objet = '") + numero +
                                       QStringLiteral("'"));
        // Any row at all sets the result; the loop still walks every row before closing.
        while (!rs->Eof()) {
            resultat = true;
            rs->MoveNext();
        }
        rs->Close();
    });
    return resultat;
}

// Reads every item number of Enchere and Enchere_Terminee (UNION) and keeps those asked for,
// compared exactly. For example, asking {"A","B"} when Enchere holds A and Enchere_Terminee holds
// B and C gives {A,B}. An empty list answers true without touching the database.
bool Numeros_Objets_Encore_Enregistres(const QStringList& numeros, QSet<QString>& encore) {
    encore.clear();
    if (numeros.isEmpty()) return true;
    QSet<QString> trouves;
    const bool ok = Avec_Gestionnaire(QStringLiteral("Debug14.err"), [&] {
        const QSet<QString> cherches(numeros.cbegin(), numeros.cend());
        auto rs = Base().OpenRecordset(
            QStringLiteral("SELECT Numero_Objet FROM Enchere UNION SELECT Numero_Objet FROM Enchere_Terminee"));
        const int colonne = rs->Position(QStringLiteral("Numero_Objet"));
        for (; !rs->Eof(); rs->MoveNext()) {
            const QString numero = rs->Champ(colonne).Vers_Texte();
            if (cherches.contains(numero)) trouves.insert(numero);
        }
        rs->Close();
    });
    // The found set is handed over only on success, so a failure leaves `encore` empty rather than
    // partial.
    if (ok) encore = std::move(trouves);
    return ok;
}

bool Supprimer_Enchere_BDD(const QString& Numero_Objet) {
    return Avec_Gestionnaire(QStringLiteral("Debug6.err"), [&] {
        // The number is checked before it is put between quotes in the WHERE clause.
        Verifier_Numero_Objet(Numero_Objet);
        Base().Execute(QStringLiteral("delete from Enchere where Numero_Objet = '") + Numero_Objet +
                       QStringLiteral("'"));
    });
}

// Writes the bid settings the user chose for one auction; these are columns the insert leaves at
// their defaults.
bool Enregistrer_Parametres_Enchere(const QString& Numero_Objet, double Prix_Max, qint16 Choix_Nombre_Secondes,
                                    qint16 Statut_Enchere, qint16 Declenchement_Enchere) {
    return Avec_Gestionnaire(QStringLiteral("Debug9.err"), [&] {
        Verifier_Numero_Objet(Numero_Objet);
        Base().Execute(QStringLiteral("UPDATE Enchere SET Prix_Max = ") + N(Prix_Max) +
                       QStringLiteral(", Choix_Nombre_Secondes = ") + N(Choix_Nombre_Secondes) +
                       QStringLiteral(" , Statut_Enchere = ") + N(Statut_Enchere) +
                       QStringLiteral(" , Declenchement_Enchere = ") + N(Declenchement_Enchere) +
                       QStringLiteral(" WHERE Numero_Objet = '") + Numero_Objet + QStringLiteral("'"));
    });
}

// These flags are written as the numbers given, not through Drapeau_SQL. The new-bid warning is
// stored without the first-bid rule that Ajouter_Enchere_BDD applies.
bool Enregistrer_Avertissements_Enchere(const QString& Numero_Objet, qint32 Avertir_Secondes_Avant_Fin_Enchere,
                                        double Avertir_Si_Enchere_Depasse_Montant, qint16 Avertir_Si_Prix_Max_Depasse,
                                        qint16 Avertir_A_Chaque_Nouvelle_Enchere, qint16 Avertir_Fin_Enchere) {
    return Avec_Gestionnaire(QStringLiteral("Debug15.err"), [&] {
        Verifier_Numero_Objet(Numero_Objet);
        Base().Execute(
            QStringLiteral("UPDATE Enchere SET Avertir_Secondes_Avant_Fin_Enchere = ") +
            N(Avertir_Secondes_Avant_Fin_Enchere) + QStringLiteral(" , Avertir_Si_Enchere_Depasse_Montant = ") +
            N(Avertir_Si_Enchere_Depasse_Montant) + QStringLiteral(" , Avertir_Si_Prix_Max_Depasse = ") +
            N(Avertir_Si_Prix_Max_Depasse) + QStringLiteral(" , Avertir_A_Chaque_Nouvelle_Enchere = ") +
            N(Avertir_A_Chaque_Nouvelle_Enchere) + QStringLiteral(" , Avertir_Fin_Enchere = ") +
            N(Avertir_Fin_Enchere) + QStringLiteral(" where Numero_Objet = '") + Numero_Objet + QStringLiteral("'"));
    });
}

bool Enregistrer_Commentaire_Enchere(const QString& Numero_Objet, const QString& Commentaire_Enchere) {
    return Avec_Gestionnaire(QStringLiteral("Debug45_1.err"), [&] {
        Verifier_Numero_Objet(Numero_Objet);
        // The comment is free text placed between quotes, so it goes through
        // Preparer_Texte_Pour_BDD, like the title and the seller name.
        Base().Execute(QStringLiteral("UPDATE Enchere SET Commentaire_Enchere = '") %
                       Preparer_Texte_Pour_BDD(Commentaire_Enchere) % QStringLiteral("' WHERE Numero_Objet = '") %
                       Numero_Objet % QStringLiteral("'"));
    });
}

// Changes only the status and the trigger, leaving Prix_Max and Choix_Nombre_Secondes as they are.
bool Modifier_Statut_Enchere(const QString& Numero_Objet, qint16 Statut_Enchere, qint16 Declenchement_Enchere) {
    return Avec_Gestionnaire(QStringLiteral("Debug10.err"), [&] {
        Verifier_Numero_Objet(Numero_Objet);
        Base().Execute(QStringLiteral("UPDATE Enchere SET Statut_Enchere = ") + N(Statut_Enchere) +
                       QStringLiteral(", Declenchement_Enchere = ") + N(Declenchement_Enchere) +
                       QStringLiteral(" WHERE Numero_Objet = '") + Numero_Objet + QStringLiteral("'"));
    });
}

}  // namespace Gestion_BDD
