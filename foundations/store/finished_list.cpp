// The finished-auction list: its filters, its loader and its arrays.
#include <QStringBuilder>
#include <limits>
#include <optional>

#include "foundations/diagnostics.h"
#include "foundations/globals.h"
#include "foundations/store/auction_lists.h"
#include "foundations/store/database.h"
#include "foundations/store/finished_table.h"
#include "foundations/store/grids.h"
#include "foundations/texts.h"
#include "foundations/window_state.h"

QList<QString> Tab_Numero_Objet_Terminee;
QList<qint16> Tab_Pays_Site_Ebay_Terminee;

namespace Gestion_Application {

void Ajouter_Enchere_Terminee_En_Memoire(qint16 index, const QString& numero_objet, qint16 pays_site_ebay) {
    if (index < 0) return;
    Tab_Numero_Objet_Terminee.resize(qsizetype(index) + 1);
    Tab_Pays_Site_Ebay_Terminee.resize(qsizetype(index) + 1);
    Tab_Numero_Objet_Terminee[index] = numero_objet;
    Tab_Pays_Site_Ebay_Terminee[index] = pays_site_ebay;
}

}  // namespace Gestion_Application

namespace {

const QString kDepassement = QStringLiteral("Dépassement de capacité");
const QString kArgumentIncorrect = QStringLiteral("Argument ou appel de procédure incorrect");

QString N(int valeur) { return Gestion_BDD::Nombre_SQL(valeur); }

}  // namespace

namespace Gestion_BDD {

QString Clause_Filtre_Encheres_Terminees(const QString& debut, qint16 type, qint16 periode) {
    if (type < -1 || type > 3 || periode < -1 || periode > 6) throw Dao::Erreur(kArgumentIncorrect);
    QString sql = debut;
    switch (type) {
    case 0:
        sql += QStringLiteral(" where Statut_Enchere = 0 ");
        break;
    case 1:
        // The missed set is a disjunction: a period condition after it must apply to all of it.
        if (periode == -1)
            sql += QStringLiteral(" where Statut_Enchere = 1 or (Statut_Enchere >= 3 and Statut_Enchere <= 7)"
                                  " or Statut_Enchere = 9 or Statut_Enchere = 10");
        else
            sql += QStringLiteral(" where (Statut_Enchere = 1 or (Statut_Enchere >= 3 and Statut_Enchere <= 7)"
                                  " or Statut_Enchere = 9 or Statut_Enchere = 10)");
        break;
    case 2:
        sql += QStringLiteral(" where Statut_Enchere = 2 ");
        break;
    case 3:
        sql += QStringLiteral(" where Statut_Enchere = 8 ");
        break;
    default:
        break;
    }
    if (periode != -1) sql += (type == -1) ? QStringLiteral(" where") : QStringLiteral(" and");

    const Date maintenant = Dates::Maintenant();
    const Dates::Parties p = Dates::Decomposer(maintenant);
    auto depuis = [&sql](Date borne) {
        sql += QStringLiteral(" Fin_Enchere >= CDate('") + Dates::Vers_Texte_SQL(borne) + QStringLiteral("')");
    };
    switch (periode) {
    case 0:
        sql += QStringLiteral(" year(Fin_Enchere) = ") + N(p.Annee) + QStringLiteral(" and month(Fin_Enchere) = ") +
               N(p.Mois) + QStringLiteral(" and day(Fin_Enchere)= ") + N(p.Jour);
        break;
    case 1:
        depuis(Dates::Ajouter_Jours(maintenant, -6));
        break;
    case 2:
        depuis(Dates::Ajouter_Mois(maintenant, -1));
        break;
    case 3:
        depuis(Dates::Ajouter_Mois(maintenant, -2));
        break;
    case 4:
        depuis(Dates::Ajouter_Mois(maintenant, -3));
        break;
    case 5:
        depuis(Dates::Ajouter_Mois(maintenant, -6));
        break;
    case 6:
        sql += QStringLiteral(" year(Fin_Enchere) = ") + N(p.Annee);
        break;
    default:
        break;
    }
    return sql;
}

bool Charger_Encheres_Terminees(qint16 type, qint16 periode) {
    FlexGrid& grille = Application::Grille_2();
    try {
        const QString sql = Clause_Filtre_Encheres_Terminees(QStringLiteral("SELECT * FROM Enchere_Terminee"), type,
                                                             periode) +
                            QStringLiteral(" ORDER BY Fin_Enchere");
        std::unique_ptr<Dao::Recordset> rs = Base().OpenRecordset(sql);
        const int c_numero = rs->Position(QStringLiteral("Numero_Objet"));
        const int c_fin = rs->Position(QStringLiteral("Fin_Enchere"));
        const int c_titre = rs->Position(QStringLiteral("Titre_Enchere"));
        const int c_statut = rs->Position(QStringLiteral("Statut_Enchere"));
        const int c_site = rs->Position(QStringLiteral("Pays_Site_Ebay"));

        const int ligne_memorisee = grille.Row() == 0 ? 1 : grille.Row();
        // The views follow the grid once it is filled (also when a record fails).
        std::optional<FlexGrid::Mise_A_Jour> mise_a_jour(std::in_place, grille);
        Gestion_Grilles::Vider_Grille_2();

        qint16 n = 0;
        while (!rs->Eof()) {
            // The whole record is read before anything is written, so that a value that
            // does not convert leaves no half-written row behind.
            const QString numero_objet = rs->Champ(c_numero).Vers_Texte();
            const Date fin_enchere = rs->Champ(c_fin).Vers_Date();
            const QString titre = Gestion_Application::Restaurer_Texte_De_BDD(rs->Champ(c_titre).Vers_Texte());
            const qint16 statut = rs->Champ(c_statut).Vers_Integer();
            const qint16 site = rs->Champ(c_site).Vers_Integer();
            if (n == std::numeric_limits<qint16>::max()) throw Dao::Erreur(kDepassement);

            if (!(grille.Rows() == 2 && n == 0)) grille.AddItem(QString(), grille.Rows());
            ++n;
            const int r = grille.Rows() - 1;
            grille.TextMatrix(r, 0, numero_objet);
            grille.TextMatrix(r, 1, QLatin1Char(' ') % numero_objet);
            grille.TextMatrix(r, 2, QLatin1Char(' ') % titre);
            grille.TextMatrix(r, 3, Dates::Formater(fin_enchere, QStringLiteral("dd/mm/yy hh:nn:ss")));
            grille.TextMatrix(r, 4, Gestion_Langues::Get_Texte_Statut_Enchere_Terminee(statut));
            Gestion_Application::Ajouter_Enchere_Terminee_En_Memoire(static_cast<qint16>(r), numero_objet, site);
            rs->MoveNext();
        }
        rs->Close();

        Application::Label_Encheres_Terminees = Gestion_Langues::Get_Texte_Onglet(Gestion_Langues::Langue_Francais, 3) +
                                                QStringLiteral(" (") + QString::number(n) + QStringLiteral(")");
        Application::Signaler_Changement();

        const qint16 ligne = Gestion_Grilles::Ligne_Apres_Chargement(grille.Rows(), ligne_memorisee);
        Gestion_Grilles::Selectionner_Ligne_Grille_2(ligne);
        mise_a_jour.reset();
        return true;
    } catch (const Dao::Erreur& e) {
        Gestion_Erreurs::Signaler_Echec(e.Description(), QStringLiteral("Debug2.err"));
        return false;
    }
}

}  // namespace Gestion_BDD
