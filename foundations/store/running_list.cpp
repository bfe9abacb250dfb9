// The running-auction list loader.
#include <QStringBuilder>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>

#include "foundations/diagnostics.h"
#include "foundations/globals.h"
#include "foundations/sites.h"
#include "foundations/store/auction_lists.h"
#include "foundations/store/auction_table.h"
#include "foundations/store/database.h"
#include "foundations/store/grids.h"
#include "foundations/texts.h"
#include "foundations/time_left.h"
#include "foundations/window_state.h"

namespace {

// Message of the Dao::Erreur thrown when the running list has more rows than a qint16 row number
// can count.
const QString kDepassement = QStringLiteral("Dépassement de capacité");

// An amount as the grid shows it: the general form (up to 15 significant digits, no
// trailing zeros, no thousands separator) with the French decimal comma, whatever the
// locale: 12.5 gives "12,5", 3 gives "3".
QString Texte_Montant_Grille(double valeur) {
    // Amounts in cents, the common case, are written without the general conversion: a
    // decimal of at most 15 digits is exactly what the general form gives back.
    const double centimes = std::round(valeur * 100);
    // Below 1e12 the cents fit in 14 digits, within the general form's 15. The round trip keeps
    // only values with at most two exact decimals: 12.5 gives 1250 cents and 1250 / 100 == 12.5,
    // but 1.005 rounds to 100 cents and fails. Negative zero takes the general path.
    if (std::abs(valeur) < 1e12 && centimes / 100 == valeur && !(valeur == 0 && std::signbit(valeur))) {
        const bool negatif = centimes < 0;
        const qint64 c = static_cast<qint64>(std::abs(centimes));
        qint64 entier = c / 100;
        const int fraction = static_cast<int>(c % 100);
        char chiffres[32];
        char* p = chiffres + sizeof chiffres;
        // Digits are written backwards from the buffer's end. For 0.07: fraction 7 writes '7',
        // then '0' and ','; the loop below writes the whole part's '0', giving "0,07". For 12.5,
        // fraction 50 skips its trailing zero and gives "12,5".
        if (fraction % 10 != 0) *--p = static_cast<char>('0' + fraction % 10);
        if (fraction != 0) {
            *--p = static_cast<char>('0' + fraction / 10);
            *--p = ',';
        }
        // A do-while, so a whole part of 0 still writes its digit. At most 12 digits, a comma, 2
        // decimals and a sign: 32 chars is ample.
        do *--p = static_cast<char>('0' + entier % 10);
        while ((entier /= 10) > 0);
        if (negatif) *--p = '-';
        return QString::fromLatin1(p, chiffres + sizeof chiffres - p);
    }
    // The general form may use an exponent for large or tiny magnitudes; only the decimal point is
    // swapped. 1.005 gives "1,005".
    QString texte = QString::number(valeur, 'G', 15);
    texte.replace(QLatin1Char('.'), QLatin1Char(','));
    return texte;
}

// The columns the loader reads, each found once per statement.
struct Colonnes_Enchere {
    // Each name is looked up once per recordset. Lire_Enchere reads positions in index order, so
    // kNoms must list the columns in the order of its reads.
    explicit Colonnes_Enchere(const Dao::Recordset& rs) {
        for (size_t i = 0; i < std::size(kNoms); ++i) positions[i] = rs.Position(QLatin1String(kNoms[i]));
    }
    static constexpr const char* kNoms[] = {"Titre_Enchere",
                                            "Prix_Max",
                                            "Fin_Enchere",
                                            "Montant_Achat_Immediat",
                                            "Choix_Nombre_Secondes",
                                            "Pays_Site_Ebay",
                                            "Numero_Objet",
                                            "Enchere_En_Cours",
                                            "Pseudo_Vendeur",
                                            "Profil_Evaluation",
                                            "Evaluations_Positives",
                                            "Power_Seller",
                                            "Statut_Enchere",
                                            "Declenchement_Enchere",
                                            "Devise_Enchere",
                                            "Montant_Devise_Enchere_En_Cours",
                                            "Montant_Devise_Achat_Immediat",
                                            "Avertir_Secondes_Avant_Fin_Enchere",
                                            "Avertir_Si_Enchere_Depasse_Montant",
                                            "Avertir_Si_Prix_Max_Depasse",
                                            "Avertir_A_Chaque_Nouvelle_Enchere",
                                            "Avertir_Fin_Enchere",
                                            "Enchere_Minimum",
                                            "Enchere_Ebay_Motors",
                                            "Commentaire_Enchere",
                                            "Frais_Livraison",
                                            "Nombre_Encheres"};
    // Indexed like kNoms.
    int positions[std::size(kNoms)];
};

// Reads every column the loader uses, in the order of Colonnes_Enchere; throws Dao::Erreur
// on a Null or a value that does not fit its type.
Enchere_En_Memoire Lire_Enchere(const Dao::Recordset& rs, const Colonnes_Enchere& colonnes) {
    int n = 0;
    // Each call moves n on, so the order of the assignments below is the column order. A new field
    // needs its name inserted at the same place in kNoms.
    auto champ = [&]() -> const Dao::Valeur& { return rs.Champ(colonnes.positions[n++]); };
    using Gestion_Application::Restaurer_Texte_De_BDD;
    Enchere_En_Memoire e;
    e.Titre_Enchere = Restaurer_Texte_De_BDD(champ().Vers_Texte());
    e.Prix_Max = champ().Vers_Double();
    e.Fin_Enchere = champ().Vers_Date();
    e.Montant_Achat_Immediat = champ().Vers_Double();
    e.Choix_Nombre_Secondes = champ().Vers_Integer();
    e.Pays_Site_Ebay = champ().Vers_Integer();
    e.Numero_Objet = champ().Vers_Texte();
    e.Enchere_En_Cours = champ().Vers_Double();
    e.Pseudo_Vendeur = Restaurer_Texte_De_BDD(champ().Vers_Texte());
    e.Profil_Evaluation = champ().Vers_Long();
    e.Evaluations_Positives = champ().Vers_Double();
    e.Power_Seller = champ().Vers_Integer();
    e.Statut_Enchere = champ().Vers_Integer();
    e.Declenchement_Enchere = champ().Vers_Integer();
    e.Devise_Enchere = champ().Vers_Integer();
    e.Montant_Devise_Enchere_En_Cours = champ().Vers_Double();
    e.Montant_Devise_Achat_Immediat = champ().Vers_Double();
    e.Avertir_Secondes_Avant_Fin_Enchere = champ().Vers_Long();
    e.Avertir_Si_Enchere_Depasse_Montant = champ().Vers_Double();
    e.Avertir_Si_Prix_Max_Depasse = champ().Vers_Integer();
    e.Avertir_A_Chaque_Nouvelle_Enchere = champ().Vers_Integer();
    e.Avertir_Fin_Enchere = champ().Vers_Integer();
    e.Enchere_Minimum = champ().Vers_Double();
    e.Enchere_Ebay_Motors = champ().Vers_Integer();
    e.Commentaire_Enchere = Restaurer_Texte_De_BDD(champ().Vers_Texte());
    e.Frais_Livraison = champ().Vers_Double();
    e.Nombre_Encheres = champ().Vers_Long();
    return e;
}

}  // namespace

namespace Gestion_BDD {

// Rewrites Grille_1 and the running-auction table from every Enchere row, soonest end first.
// VI_Ligne gets the data row of the item VS_Numero_Objet and is left as it was when the item is
// absent. The tab label gets the row count. The answer is Avec_Gestionnaire's.
bool Charger_Encheres_En_Cours(const QString& VS_Numero_Objet, qint16& VI_Ligne) {
    FlexGrid& grille = Etat_Application::Grille_1();
    return Avec_Gestionnaire(QStringLiteral("Debug1.err"), [&] {
        std::unique_ptr<Dao::Recordset> rs =
            Base().OpenRecordset(QStringLiteral("SELECT * FROM Enchere ORDER BY Fin_Enchere"));
        const Colonnes_Enchere colonnes(*rs);

        // Row 0, left current by the start-up layout, counts as row 1.
        const int ligne_memorisee = grille.Row() == 0 ? 1 : grille.Row();
        // The views follow the grid once it is filled (also when a record fails).
        std::optional<FlexGrid::Mise_A_Jour> mise_a_jour(std::in_place, grille);
        // Emptying inside the update sends no signal per removed row. The removed rows keep their
        // cells for the rows appended next.
        Gestion_Grilles::Vider_Grille_1();

        qint16 n = 0;
        bool ligne_vide_utilisee = false;
        while (!rs->Eof()) {
            // The whole record is read before anything is written, so that a value that
            // does not convert leaves no half-written row behind.
            const Enchere_En_Memoire e = Lire_Enchere(*rs, colonnes);
            // n is also the row passed to Colorer_Ligne_Grille_1 and VI_Ligne. At 32767 the next
            // row cannot be numbered, so the load throws before this record touches the grid.
            if (n == std::numeric_limits<qint16>::max()) throw Dao::Erreur(kDepassement);

            // The first record fills the blank row Vider left, and later ones append. The flag is
            // needed because the grid still has 2 rows after that first fill, so Rows() == 2 alone
            // would overwrite row 1 again.
            if (grille.Rows() == 2 && !ligne_vide_utilisee)
                ligne_vide_utilisee = true;
            else
                grille.AddItem(QString(), grille.Rows());
            ++n;
            // The new row is always the last. With the header at row 0, r equals n.
            const int r = grille.Rows() - 1;

            // Time left is measured on the site's clock: the current eBay time shifted by the
            // site's offset in hours.
            const Date heure_site = Dates::Ajouter_Heures(
                Heure_Ebay_Courante, Gestion_Sites_Ebay::Get_Decalage_Horaire_Site(e.Pays_Site_Ebay));
            grille.TextMatrix(r, 0, e.Numero_Objet);
            grille.TextMatrix(r, 1, QLatin1Char(' ') % e.Titre_Enchere);
            grille.TextMatrix(r, 2,
                              Gestion_Date_Heure::Formater_Temps_Restant(
                                  Gestion_Date_Heure::Calculer_Secondes_Entre_Dates(heure_site, e.Fin_Enchere)));
            grille.TextMatrix(r, 3, QString::number(e.Nombre_Encheres));
            grille.TextMatrix(r, 4, Texte_Montant_Grille(e.Enchere_En_Cours));
            grille.TextMatrix(r, 5, Texte_Montant_Grille(e.Prix_Max));
            grille.TextMatrix(r, 6, Gestion_Langues::Get_Texte_Statut_Enchere(e.Statut_Enchere));

            // Must come before the colouring. Colorer_Ligne_Grille_1 does nothing for a row beyond
            // Tab_Statut_Enchere and reads this row's status and time left.
            Gestion_Application::Ajouter_Enchere_En_Memoire(static_cast<qint16>(r), e);
            if (e.Numero_Objet == VS_Numero_Objet) VI_Ligne = n;
            // A colour change reselects the row that was current when the call began. Within the
            // update this sends nothing, and the selection made after the loop is the one views
            // see.
            Gestion_Grilles::Colorer_Ligne_Grille_1(n);
            rs->MoveNext();
        }

        // Example: row 5 current and the reload leaves 5 rows (4 data rows): row 4 is selected.
        const qint16 ligne = Gestion_Grilles::Ligne_Apres_Chargement(grille.Rows(), ligne_memorisee);
        Gestion_Grilles::Selectionner_Ligne_Grille_1(ligne);
        // Ending the update here resets the bound views once, with the final rows and the
        // selection just made, before the label changes.
        mise_a_jour.reset();
        rs->Close();

        // For 12 auctions the label reads the tab text followed by " (12)".
        Etat_Application::Label_Encheres_En_Cours =
            Gestion_Langues::Get_Texte_Onglet(Gestion_Langues::Langue_Francais, Ligne_Onglet::Annonces_En_Cours) +
            QStringLiteral(" (") + QString::number(n) + QStringLiteral(")");
        Etat_Application::Signaler_Changement();
    });
}

// Reads one running auction by item number, without touching the grid. trouvee stays false, and
// enchere unchanged, when no row matches.
bool Lire_Enchere_En_Cours(const QString& numero_objet, Enchere_En_Memoire& enchere, bool& trouvee) {
    trouvee = false;
    return Avec_Gestionnaire(QStringLiteral("Debug1.err"), [&] {
        Verifier_Numero_Objet(numero_objet);
        std::unique_ptr<Dao::Recordset> rs = Base().OpenRecordset(
            QStringLiteral("SELECT * FROM Enchere WHERE Numero_Objet = '") + numero_objet + QStringLiteral("'"));
        if (rs->Eof()) return;
        // Positions belong to one recordset, so they are found again for this statement. Only the
        // first matching row is read.
        enchere = Lire_Enchere(*rs, Colonnes_Enchere(*rs));
        trouvee = true;
    });
}

}  // namespace Gestion_BDD
