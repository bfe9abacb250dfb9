#pragma once
// The running-auction table: the in-memory mirror of the Enchere rows shown in Grille_1.
// One array per column, all with the same upper bound; element i belongs to data row i of
// Grille_1, element 0 is never written. Text columns that the store escapes (title,
// seller, comment) are held in their plain form.
//
// Only Charger_Encheres_En_Cours fills the table (through Ajouter_Enchere_En_Memoire).
// Between loads the main window changes single elements after writing the same change
// to Enchere; the end-notice marker (-1 in Tab_Avertir_Fin_Enchere) and the two colour
// states live in memory only.
#include <QList>
#include <QString>
#include <QtGlobal>

#include "foundations/date_time.h"

extern QList<QString> Tab_Titre_Enchere;
extern QList<double> Tab_Prix_Max;
extern QList<Date> Tab_Fin_Enchere;  // end, in the site's own time
extern QList<double> Tab_Montant_Achat_Immediat;
extern QList<qint16> Tab_Choix_Nombre_Secondes;  // -1: no bid order
extern QList<qint16> Tab_Pays_Site_Ebay;
extern QList<QString> Tab_Numero_Objet;
extern QList<double> Tab_Enchere_En_Cours;
extern QList<QString> Tab_Pseudo_Vendeur;
extern QList<qint32> Tab_Profil_Evaluation;
extern QList<double> Tab_Evaluations_Positives;
extern QList<qint16> Tab_Power_Seller;
extern QList<qint16> Tab_Statut_Enchere;
extern QList<qint16> Tab_Declenchement_Enchere;
extern QList<qint16> Tab_Devise_Enchere;
extern QList<double> Tab_Montant_Devise_Enchere_En_Cours;
extern QList<double> Tab_Montant_Devise_Achat_Immediat;
extern QList<qint32> Tab_Avertir_Secondes_Avant_Fin_Enchere;
extern QList<double> Tab_Avertir_Si_Enchere_Depasse_Montant;
extern QList<qint16> Tab_Avertir_Si_Prix_Max_Depasse;
extern QList<qint16> Tab_Avertir_A_Chaque_Nouvelle_Enchere;
extern QList<qint16> Tab_Avertir_Fin_Enchere;
extern QList<double> Tab_Enchere_Minimum;
extern QList<qint16> Tab_Enchere_Ebay_Motors;
extern QList<QString> Tab_Commentaire_Enchere;
extern QList<double> Tab_Frais_Livraison;
// The number of bids as the grid shows it (column 3), for the windows that read it.
extern QList<qint32> Tab_Nombre_Encheres;
// Colour states of the row, managed by Gestion_Grilles::Colorer_Ligne_Grille_1.
extern QList<bool> Tab_Ligne_En_Rouge;          // the whole row is painted red
extern QList<bool> Tab_Temps_Restant_En_Rouge;  // the time-left cell is painted red

// One running auction, in the order of the arrays above.
struct Enchere_En_Memoire {
    QString Titre_Enchere;
    double Prix_Max = 0;
    Date Fin_Enchere;
    double Montant_Achat_Immediat = 0;
    qint16 Choix_Nombre_Secondes = 0;
    qint16 Pays_Site_Ebay = 0;
    QString Numero_Objet;
    double Enchere_En_Cours = 0;
    QString Pseudo_Vendeur;
    qint32 Profil_Evaluation = 0;
    double Evaluations_Positives = 0;
    qint16 Power_Seller = 0;
    qint16 Statut_Enchere = 0;
    qint16 Declenchement_Enchere = 0;
    qint16 Devise_Enchere = 0;
    double Montant_Devise_Enchere_En_Cours = 0;
    double Montant_Devise_Achat_Immediat = 0;
    qint32 Avertir_Secondes_Avant_Fin_Enchere = 0;
    double Avertir_Si_Enchere_Depasse_Montant = 0;
    qint16 Avertir_Si_Prix_Max_Depasse = 0;
    qint16 Avertir_A_Chaque_Nouvelle_Enchere = 0;
    qint16 Avertir_Fin_Enchere = 0;
    double Enchere_Minimum = 0;
    qint16 Enchere_Ebay_Motors = 0;
    QString Commentaire_Enchere;
    double Frais_Livraison = 0;
    qint32 Nombre_Encheres = 0;
};

namespace Gestion_Application {

// Resizes every array (the colour states included) to upper bound index, keeping the
// elements below, then stores the auction at index with both colour states False.
// A negative index is ignored.
void Ajouter_Enchere_En_Memoire(qint16 index, const Enchere_En_Memoire& enchere);

// The upper bound of the table (-1 before the first load).
int Borne_Superieure_Table_Encheres();

// Empties every array (as before the first load). For tests.
void Vider_Table_Encheres();

}  // namespace Gestion_Application
