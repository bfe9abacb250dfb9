// The running-auction list loader.
#include <limits>

#include "foundations/sites.h"
#include "foundations/clock.h"
#include "foundations/diagnostics.h"
#include "foundations/globals.h"
#include "foundations/store/auction_lists.h"
#include "foundations/store/auction_table.h"
#include "foundations/store/database.h"
#include "foundations/store/grids.h"
#include "foundations/texts.h"
#include "foundations/window_state.h"

namespace {

const QString kDepassement = QStringLiteral("Dépassement de capacité");

// An amount as the grid shows it: the general form (up to 15 significant digits, no
// trailing zeros, no thousands separator) with the French decimal comma, whatever the
// locale: 12.5 gives "12,5", 3 gives "3".
QString Texte_Montant_Grille(double valeur) {
    QString texte = QString::number(valeur, 'G', 15);
    texte.replace(QLatin1Char('.'), QLatin1Char(','));
    return texte;
}

// Reads every column the loader uses; throws Dao::Erreur on a Null or a value that does
// not fit its type.
Enchere_En_Memoire Lire_Enchere(const Dao::Recordset& rs) {
    auto champ = [&rs](const char* nom) { return rs.Fields(QLatin1String(nom)); };
    using Gestion_Application::Restaurer_Texte_De_BDD;
    Enchere_En_Memoire e;
    e.Titre_Enchere = Restaurer_Texte_De_BDD(champ("Titre_Enchere").Vers_Texte());
    e.Prix_Max = champ("Prix_Max").Vers_Double();
    e.Fin_Enchere = champ("Fin_Enchere").Vers_Date();
    e.Montant_Achat_Immediat = champ("Montant_Achat_Immediat").Vers_Double();
    e.Choix_Nombre_Secondes = champ("Choix_Nombre_Secondes").Vers_Integer();
    e.Pays_Site_Ebay = champ("Pays_Site_Ebay").Vers_Integer();
    e.Numero_Objet = champ("Numero_Objet").Vers_Texte();
    e.Enchere_En_Cours = champ("Enchere_En_Cours").Vers_Double();
    e.Pseudo_Vendeur = Restaurer_Texte_De_BDD(champ("Pseudo_Vendeur").Vers_Texte());
    e.Profil_Evaluation = champ("Profil_Evaluation").Vers_Long();
    e.Evaluations_Positives = champ("Evaluations_Positives").Vers_Double();
    e.Power_Seller = champ("Power_Seller").Vers_Integer();
    e.Statut_Enchere = champ("Statut_Enchere").Vers_Integer();
    e.Declenchement_Enchere = champ("Declenchement_Enchere").Vers_Integer();
    e.Devise_Enchere = champ("Devise_Enchere").Vers_Integer();
    e.Montant_Devise_Enchere_En_Cours = champ("Montant_Devise_Enchere_En_Cours").Vers_Double();
    e.Montant_Devise_Achat_Immediat = champ("Montant_Devise_Achat_Immediat").Vers_Double();
    e.Avertir_Secondes_Avant_Fin_Enchere = champ("Avertir_Secondes_Avant_Fin_Enchere").Vers_Long();
    e.Avertir_Si_Enchere_Depasse_Montant = champ("Avertir_Si_Enchere_Depasse_Montant").Vers_Double();
    e.Avertir_Si_Prix_Max_Depasse = champ("Avertir_Si_Prix_Max_Depasse").Vers_Integer();
    e.Avertir_A_Chaque_Nouvelle_Enchere = champ("Avertir_A_Chaque_Nouvelle_Enchere").Vers_Integer();
    e.Avertir_Fin_Enchere = champ("Avertir_Fin_Enchere").Vers_Integer();
    e.Enchere_Minimum = champ("Enchere_Minimum").Vers_Double();
    e.Enchere_Ebay_Motors = champ("Enchere_Ebay_Motors").Vers_Integer();
    e.Commentaire_Enchere = Restaurer_Texte_De_BDD(champ("Commentaire_Enchere").Vers_Texte());
    e.Frais_Livraison = champ("Frais_Livraison").Vers_Double();
    e.Nombre_Encheres = champ("Nombre_Encheres").Vers_Long();
    return e;
}

}  // namespace

namespace Gestion_BDD {

bool Charger_Encheres_En_Cours(const QString& VS_Numero_Objet, qint16& VI_Ligne) {
    FlexGrid& grille = Application::Grille_1();
    try {
        std::unique_ptr<Dao::Recordset> rs = Base().OpenRecordset(QStringLiteral("SELECT * FROM Enchere ORDER BY Fin_Enchere"));

        const int ligne_memorisee = grille.Row() == 0 ? 1 : grille.Row();
        Gestion_Grilles::Vider_Grille_1();

        qint16 n = 0;
        bool ligne_vide_utilisee = false;
        while (!rs->Eof()) {
            // The whole record is read before anything is written, so that a value that
            // does not convert leaves no half-written row behind.
            const Enchere_En_Memoire e = Lire_Enchere(*rs);
            if (n == std::numeric_limits<qint16>::max()) throw Dao::Erreur(kDepassement);

            if (grille.Rows() == 2 && !ligne_vide_utilisee)
                ligne_vide_utilisee = true;
            else
                grille.AddItem(QString::number(grille.Rows()), grille.Rows());
            ++n;
            const int r = grille.Rows() - 1;

            const Date heure_site =
                Dates::Ajouter_Heures(Heure_Ebay_Courante, Gestion_Sites_Ebay::Get_Decalage_Horaire_Site(e.Pays_Site_Ebay));
            grille.TextMatrix(r, 0, e.Numero_Objet);
            grille.TextMatrix(r, 1, QStringLiteral(" ") + e.Titre_Enchere);
            grille.TextMatrix(r, 2, Gestion_Date_Heure::Formater_Temps_Restant(
                                        Gestion_Date_Heure::Calculer_Secondes_Entre_Dates(heure_site, e.Fin_Enchere)));
            grille.TextMatrix(r, 3, QString::number(e.Nombre_Encheres));
            grille.TextMatrix(r, 4, Texte_Montant_Grille(e.Enchere_En_Cours));
            grille.TextMatrix(r, 5, Texte_Montant_Grille(e.Prix_Max));
            grille.TextMatrix(r, 6, Gestion_Langues::Get_Texte_Statut_Enchere(e.Statut_Enchere));

            Gestion_Application::Ajouter_Enchere_En_Memoire(static_cast<qint16>(r), e);
            if (e.Numero_Objet == VS_Numero_Objet) VI_Ligne = n;
            Gestion_Grilles::Colorer_Ligne_Grille_1(n);
            rs->MoveNext();
        }

        const qint16 ligne = Gestion_Grilles::Ligne_Apres_Chargement(grille.Rows(), ligne_memorisee);
        Gestion_Grilles::Selectionner_Ligne_Grille_1(ligne);
        rs->Close();

        Application::Label_Encheres_En_Cours = Gestion_Langues::Get_Texte_Onglet(Gestion_Langues::Langue_Francais, 2) +
                                               QStringLiteral(" (") + QString::number(n) + QStringLiteral(")");
        Application::Signaler_Changement();
        return true;
    } catch (const Dao::Erreur& e) {
        Gestion_Erreurs::Signaler_Echec(e.Description(), QStringLiteral("Debug1.err"));
        return false;
    }
}

}  // namespace Gestion_BDD
