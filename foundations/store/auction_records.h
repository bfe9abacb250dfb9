#pragma once
// The rows of table Enchere, the watched (running) auctions (module Gestion_BDD). Each
// procedure composes one statement, runs it and returns True, or False after writing its
// diagnostic file. An item number that is not all digits is refused the same way.
#include <QSet>
#include <QString>
#include <QStringList>

#include "foundations/date_time.h"

namespace Gestion_BDD {

bool Ajouter_Enchere_BDD(const QString& Numero_Objet, const QString& Titre_Enchere, qint32 Nombre_Encheres,
                         double Enchere_En_Cours, Date Fin_Enchere, double Montant_Achat_Immediat,
                         qint16 Pays_Site_Ebay, qint16 Statut_Enchere, const QString& Pseudo_Vendeur,
                         qint32 Profil_Evaluation, double Evaluations_Positives, qint16 Power_Seller,
                         qint16 Devise_Enchere, double Montant_Devise_Enchere_En_Cours,
                         double Montant_Devise_Achat_Immediat, qint32 Avertir_Secondes_Avant_Fin_Enchere,
                         bool Avertir_Si_Prix_Max_Depasse, bool Avertir_A_Chaque_Nouvelle_Enchere,
                         bool Avertir_Fin_Enchere, double Enchere_Minimum, bool Enchere_Ebay_Motors,
                         double Frais_Livraison);  // Debug3.err

bool Mettre_A_Jour_Enchere_BDD(const QString& Numero_Objet, const QString& Titre_Enchere, qint32 Nombre_Encheres,
                               double Enchere_En_Cours, double Montant_Devise_Enchere_En_Cours,
                               double Enchere_Minimum, Date Fin_Enchere, const QString& Pseudo_Vendeur,
                               qint32 Profil_Evaluation, double Evaluations_Positives, qint16 Power_Seller,
                               double Frais_Livraison);  // Debug4.err

// True when a row carries the item number (trimmed first).
bool Verifier_Enchere_Existe(const QString& Numero_Objet);  // Debug14.err
// Of the given item numbers, those that a row of Enchere or Enchere_Terminee still carries
// (their picture file is still in use). False on an error, `encore` then left empty.
bool Numeros_Objets_Encore_Enregistres(const QStringList& numeros, QSet<QString>& encore);  // Debug14.err
bool Supprimer_Enchere_BDD(const QString& Numero_Objet);     // Debug6.err
bool Enregistrer_Parametres_Enchere(const QString& Numero_Objet, double Prix_Max, qint16 Choix_Nombre_Secondes,
                                    qint16 Statut_Enchere, qint16 Declenchement_Enchere);  // Debug9.err
bool Enregistrer_Avertissements_Enchere(const QString& Numero_Objet, qint32 Avertir_Secondes_Avant_Fin_Enchere,
                                        double Avertir_Si_Enchere_Depasse_Montant, qint16 Avertir_Si_Prix_Max_Depasse,
                                        qint16 Avertir_A_Chaque_Nouvelle_Enchere,
                                        qint16 Avertir_Fin_Enchere);  // Debug15.err
// The comment goes through Preparer_Texte_Pour_BDD here, whatever the caller did before.
bool Enregistrer_Commentaire_Enchere(const QString& Numero_Objet, const QString& Commentaire_Enchere);  // Debug45_1.err
bool Modifier_Statut_Enchere(const QString& Numero_Objet, qint16 Statut_Enchere,
                             qint16 Declenchement_Enchere);  // Debug10.err

}  // namespace Gestion_BDD
