/*
 * Holds the running-auction table as one global QList per column and gives three operations on it.
 * Ajouter_Enchere_En_Memoire writes one auction across every column at the same index through
 * Placer, so after each call all the arrays share one upper bound. Borne_Superieure_Table_Encheres
 * reads that shared bound from Tab_Numero_Objet alone. Vider_Table_Encheres clears every array
 * through Pour_Chaque_Tableau. Code elsewhere reads and changes these arrays element by element,
 * so their lengths must stay equal.
 */
#include "foundations/store/auction_table.h"

QList<QString> Tab_Titre_Enchere;
QList<double> Tab_Prix_Max;
QList<Date> Tab_Fin_Enchere;
QList<double> Tab_Montant_Achat_Immediat;
QList<qint16> Tab_Choix_Nombre_Secondes;
QList<qint16> Tab_Pays_Site_Ebay;
QList<QString> Tab_Numero_Objet;
QList<double> Tab_Enchere_En_Cours;
QList<QString> Tab_Pseudo_Vendeur;
QList<qint32> Tab_Profil_Evaluation;
QList<double> Tab_Evaluations_Positives;
QList<qint16> Tab_Power_Seller;
QList<qint16> Tab_Statut_Enchere;
QList<qint16> Tab_Declenchement_Enchere;
QList<qint16> Tab_Devise_Enchere;
QList<double> Tab_Montant_Devise_Enchere_En_Cours;
QList<double> Tab_Montant_Devise_Achat_Immediat;
QList<qint32> Tab_Avertir_Secondes_Avant_Fin_Enchere;
QList<double> Tab_Avertir_Si_Enchere_Depasse_Montant;
QList<qint16> Tab_Avertir_Si_Prix_Max_Depasse;
QList<qint16> Tab_Avertir_A_Chaque_Nouvelle_Enchere;
QList<qint16> Tab_Avertir_Fin_Enchere;
QList<double> Tab_Enchere_Minimum;
QList<qint16> Tab_Enchere_Ebay_Motors;
QList<QString> Tab_Commentaire_Enchere;
QList<double> Tab_Frais_Livraison;
QList<qint32> Tab_Nombre_Encheres;
QList<bool> Tab_Ligne_En_Rouge;
QList<bool> Tab_Temps_Restant_En_Rouge;

namespace {

// Calls f on every array of the table.
template <typename F>
void Pour_Chaque_Tableau(F&& f) {
    // This list and the calls in Ajouter_Enchere_En_Memoire must name the same arrays. An array
    // missing from one of them would end up with a different upper bound from the rest.
    f(Tab_Titre_Enchere);
    f(Tab_Prix_Max);
    f(Tab_Fin_Enchere);
    f(Tab_Montant_Achat_Immediat);
    f(Tab_Choix_Nombre_Secondes);
    f(Tab_Pays_Site_Ebay);
    f(Tab_Numero_Objet);
    f(Tab_Enchere_En_Cours);
    f(Tab_Pseudo_Vendeur);
    f(Tab_Profil_Evaluation);
    f(Tab_Evaluations_Positives);
    f(Tab_Power_Seller);
    f(Tab_Statut_Enchere);
    f(Tab_Declenchement_Enchere);
    f(Tab_Devise_Enchere);
    f(Tab_Montant_Devise_Enchere_En_Cours);
    f(Tab_Montant_Devise_Achat_Immediat);
    f(Tab_Avertir_Secondes_Avant_Fin_Enchere);
    f(Tab_Avertir_Si_Enchere_Depasse_Montant);
    f(Tab_Avertir_Si_Prix_Max_Depasse);
    f(Tab_Avertir_A_Chaque_Nouvelle_Enchere);
    f(Tab_Avertir_Fin_Enchere);
    f(Tab_Enchere_Minimum);
    f(Tab_Enchere_Ebay_Motors);
    f(Tab_Commentaire_Enchere);
    f(Tab_Frais_Livraison);
    f(Tab_Nombre_Encheres);
    f(Tab_Ligne_En_Rouge);
    f(Tab_Temps_Restant_En_Rouge);
}

// Element `index` of an array becomes `valeur`, the array then ending there: the elements
// below are kept, those above cut, and any missing below value-initialised (0, "", False),
// as resize() then an assignment would leave it. A row added at the end, the common case,
// is appended.
template <typename T, typename V>
void Placer(QList<T>& tableau, qsizetype index, const V& valeur) {
    // Fast path when the index is one past the end. For example, with size 3 and index 3 the value
    // is appended and the size becomes 4. T(valeur) converts the value to the element type, such
    // as bool from false.
    if (tableau.size() == index) {
        tableau.append(T(valeur));
        return;
    }
    // resize can both shrink and grow the array. With size 5 and index 2 it cuts elements 3 and 4.
    // With size 1 and index 3 it adds value-initialised elements 1 and 2, and element 3 is then
    // overwritten.
    tableau.resize(index + 1);
    tableau[index] = valeur;
}

}  // namespace

namespace Gestion_Application {

void Ajouter_Enchere_En_Memoire(qint16 index, const Enchere_En_Memoire& e) {
    // The index is a qint16, so a load past 32767 rows cannot reach this function with a positive
    // value. The early return leaves every array untouched, so the equal lengths are kept.
    if (index < 0) return;
    Placer(Tab_Titre_Enchere, index, e.Titre_Enchere);
    Placer(Tab_Prix_Max, index, e.Prix_Max);
    Placer(Tab_Fin_Enchere, index, e.Fin_Enchere);
    Placer(Tab_Montant_Achat_Immediat, index, e.Montant_Achat_Immediat);
    Placer(Tab_Choix_Nombre_Secondes, index, e.Choix_Nombre_Secondes);
    Placer(Tab_Pays_Site_Ebay, index, e.Pays_Site_Ebay);
    Placer(Tab_Numero_Objet, index, e.Numero_Objet);
    Placer(Tab_Enchere_En_Cours, index, e.Enchere_En_Cours);
    Placer(Tab_Pseudo_Vendeur, index, e.Pseudo_Vendeur);
    Placer(Tab_Profil_Evaluation, index, e.Profil_Evaluation);
    Placer(Tab_Evaluations_Positives, index, e.Evaluations_Positives);
    Placer(Tab_Power_Seller, index, e.Power_Seller);
    Placer(Tab_Statut_Enchere, index, e.Statut_Enchere);
    Placer(Tab_Declenchement_Enchere, index, e.Declenchement_Enchere);
    Placer(Tab_Devise_Enchere, index, e.Devise_Enchere);
    Placer(Tab_Montant_Devise_Enchere_En_Cours, index, e.Montant_Devise_Enchere_En_Cours);
    Placer(Tab_Montant_Devise_Achat_Immediat, index, e.Montant_Devise_Achat_Immediat);
    Placer(Tab_Avertir_Secondes_Avant_Fin_Enchere, index, e.Avertir_Secondes_Avant_Fin_Enchere);
    Placer(Tab_Avertir_Si_Enchere_Depasse_Montant, index, e.Avertir_Si_Enchere_Depasse_Montant);
    Placer(Tab_Avertir_Si_Prix_Max_Depasse, index, e.Avertir_Si_Prix_Max_Depasse);
    Placer(Tab_Avertir_A_Chaque_Nouvelle_Enchere, index, e.Avertir_A_Chaque_Nouvelle_Enchere);
    Placer(Tab_Avertir_Fin_Enchere, index, e.Avertir_Fin_Enchere);
    Placer(Tab_Enchere_Minimum, index, e.Enchere_Minimum);
    Placer(Tab_Enchere_Ebay_Motors, index, e.Enchere_Ebay_Motors);
    Placer(Tab_Commentaire_Enchere, index, e.Commentaire_Enchere);
    Placer(Tab_Frais_Livraison, index, e.Frais_Livraison);
    Placer(Tab_Nombre_Encheres, index, e.Nombre_Encheres);
    // The colour states are not part of Enchere_En_Memoire. Each row stored again here starts
    // uncoloured, whatever colours it had before.
    Placer(Tab_Ligne_En_Rouge, index, false);
    Placer(Tab_Temps_Restant_En_Rouge, index, false);
}

// Tab_Numero_Objet stands for every array because they all share one length. A size of 4 gives 3,
// and an empty table gives -1.
int Borne_Superieure_Table_Encheres() { return static_cast<int>(Tab_Numero_Objet.size()) - 1; }

void Vider_Table_Encheres() {
    // The generic lambda takes each array as a reference of its own QList type. Clearing every
    // array gives them all size 0, so the shared upper bound is kept.
    Pour_Chaque_Tableau([](auto& tableau) { tableau.clear(); });
}

}  // namespace Gestion_Application
