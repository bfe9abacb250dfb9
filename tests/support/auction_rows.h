#pragma once
// Running and finished auctions for the main-window tests: rows written straight into a
// temporary database, then loaded into the grids and the in-memory tables as the program
// does. The eBay clock and the computer's clock stand still at kMaintenant.
#include <QString>
#include <QStringList>
#include <QTimer>

#include "foundations/date_time.h"
#include "foundations/globals.h"
#include "foundations/store/auction_lists.h"
#include "foundations/store/auction_table.h"
#include "foundations/store/grids.h"
#include "foundations/window_state.h"
#include "support/temp_database.h"

class Test_Encheres : public ::testing::Test {
protected:
    static inline const Date kMaintenant = Dates::De(2026, 5, 15, 12, 0, 0);

    void SetUp() override {
        Dates::Definir_Maintenant([] { return kMaintenant; });
        Heure_Ebay_Courante = kMaintenant;
        Fenetre_Attente_Active = 0;
        Etat_Application::T_Statut.clear();
        Gestion_Application::Vider_Table_Encheres();
        Etat_Application::Grille_1().Reinitialiser();
        Etat_Application::Grille_2().Reinitialiser();
        Ligne_Selectionnee = 0;
    }

    // One Enchere row ending `secondes` after the eBay clock (France site unless `autres`
    // says otherwise: "col = value" pairs for an UPDATE).
    void Inserer(const QString& numero, qint64 secondes, const QString& autres = QString()) {
        base_.Executer(QStringLiteral("INSERT INTO Enchere (Numero_Objet, Titre_Enchere, Fin_Enchere, Pays_Site_Ebay) "
                                      "VALUES ('%1', 'Objet %1', CDate('%2'), 1)")
                           .arg(numero, Dates::Vers_Texte_SQL(Dates::Ajouter_Secondes(kMaintenant, secondes))));
        if (!autres.isEmpty())
            base_.Executer(QStringLiteral("UPDATE Enchere SET %1 WHERE Numero_Objet = '%2'").arg(autres, numero));
    }

    void Inserer_Terminee(const QString& numero, Date fin, int statut, int site = 1) {
        base_.Executer(QStringLiteral("INSERT INTO Enchere_Terminee (Numero_Objet, Fin_Enchere, Titre_Enchere, "
                                      "Statut_Enchere, Pays_Site_Ebay) VALUES ('%1', CDate('%2'), 'Objet %1', %3, %4)")
                           .arg(numero, Dates::Vers_Texte_SQL(fin))
                           .arg(statut)
                           .arg(site));
    }

    // Loads the running list and makes `ligne` the current row.
    static void Charger_En_Cours(int ligne = 1) {
        qint16 l = 0;
        Gestion_BDD::Charger_Encheres_En_Cours(QString(), l);
        Gestion_Grilles::Selectionner_Ligne_Grille_1(static_cast<qint16>(ligne));
    }

    static QStringList Colonne(const FlexGrid& grille, int colonne) {
        QStringList l;
        for (int r = 1; r < grille.Rows(); ++r) l << grille.TextMatrix(r, colonne);
        return l;
    }

    // One value of a stored row, as text.
    QString Valeur(const QString& table, const QString& numero, const QString& colonne) const;

    Base_Temporaire base_;
};
