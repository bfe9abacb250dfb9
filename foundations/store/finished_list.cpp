// The finished-auction list: its filters, its loader and its arrays.
#include <QStringBuilder>
#include <algorithm>
#include <optional>
#include <vector>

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

void Ajouter_Enchere_Terminee_En_Memoire(int index, const QString& numero_objet, qint16 pays_site_ebay) {
    if (index < 0) return;
    Tab_Numero_Objet_Terminee.resize(qsizetype(index) + 1);
    Tab_Pays_Site_Ebay_Terminee.resize(qsizetype(index) + 1);
    Tab_Numero_Objet_Terminee[index] = numero_objet;
    Tab_Pays_Site_Ebay_Terminee[index] = pays_site_ebay;
}

}  // namespace Gestion_Application

namespace {

const QString kArgumentIncorrect = QStringLiteral("Argument ou appel de procédure incorrect");

Gestion_BDD::Filtres_Encheres_Terminees g_filtres_affiches;

}  // namespace

namespace Gestion_BDD {

Filtres_Encheres_Terminees Filtres_Encheres_Terminees_Affichees() { return g_filtres_affiches; }

QString Clause_Filtre_Encheres_Terminees(const QString& debut, qint16 type, qint16 periode) {
    return Clause_Filtre_Encheres_Terminees(debut, type, periode, Dates::Maintenant());
}

QString Clause_Filtre_Encheres_Terminees(const QString& debut, qint16 type, qint16 periode, Date maintenant) {
    if (type < Type_Terminees::Toutes || type > Type_Terminees::Encheres_Placees ||
        periode < Periode_Terminees::Toutes || periode > Periode_Terminees::Cette_Annee)
        throw Dao::Erreur(kArgumentIncorrect);
    using namespace Statuts_Enchere;
    QString sql = debut;
    switch (type) {
    case Type_Terminees::Suivies:
        sql += QStringLiteral(" where Statut_Enchere = %1 ").arg(Suivie);
        break;
    case Type_Terminees::Manquees: {
        // The missed set is a disjunction: a period condition after it must apply to all of it.
        const QString manquees = QStringLiteral("Statut_Enchere = %1 or (Statut_Enchere >= %2 and Statut_Enchere <= %3)"
                                                " or Statut_Enchere = %4 or Statut_Enchere = %5")
                                     .arg(Enchere_Programmee)
                                     .arg(Connexion_Site_Impossible)
                                     .arg(Erreur_Enchere_Impossible)
                                     .arg(Enchere_Terminee_Avant_Action)
                                     .arg(Erreur_Inconnue);
        sql += periode == Periode_Terminees::Toutes ? QStringLiteral(" where ") + manquees
                                                    : QStringLiteral(" where (") + manquees + QLatin1Char(')');
        break;
    }
    case Type_Terminees::Ventes:
        sql += QStringLiteral(" where Statut_Enchere = %1 ").arg(Vente);
        break;
    case Type_Terminees::Encheres_Placees:
        sql += QStringLiteral(" where Statut_Enchere = %1 ").arg(Enchere_Placee);
        break;
    default:
        break;
    }
    if (periode != Periode_Terminees::Toutes)
        sql += (type == Type_Terminees::Toutes) ? QStringLiteral(" where") : QStringLiteral(" and");

    const Dates::Parties p = Dates::Decomposer(maintenant);
    auto depuis = [&sql](Date borne) {
        sql += QStringLiteral(" Fin_Enchere >= CDate('") + Dates::Vers_Texte_SQL(borne) + QStringLiteral("')");
    };
    // A calendar day or year is the range of its first to its last second (ends are whole
    // seconds), compared on the column itself so that the engine finds the rows through the
    // index on the end instead of working out the year, month and day of every row.
    auto entre = [&sql, &depuis](Date premiere, Date derniere) {
        depuis(premiere);
        sql += QStringLiteral(" and Fin_Enchere <= CDate('") + Dates::Vers_Texte_SQL(derniere) + QStringLiteral("')");
    };
    switch (periode) {
    case Periode_Terminees::Aujourd_Hui:
        entre(Dates::De(p.Annee, p.Mois, p.Jour, 0, 0, 0), Dates::De(p.Annee, p.Mois, p.Jour, 23, 59, 59));
        break;
    case Periode_Terminees::Six_Derniers_Jours:
        depuis(Dates::Ajouter_Jours(maintenant, -6));
        break;
    case Periode_Terminees::Dernier_Mois:
        depuis(Dates::Ajouter_Mois(maintenant, -1));
        break;
    case Periode_Terminees::Deux_Derniers_Mois:
        depuis(Dates::Ajouter_Mois(maintenant, -2));
        break;
    case Periode_Terminees::Trois_Derniers_Mois:
        depuis(Dates::Ajouter_Mois(maintenant, -3));
        break;
    case Periode_Terminees::Six_Derniers_Mois:
        depuis(Dates::Ajouter_Mois(maintenant, -6));
        break;
    case Periode_Terminees::Cette_Annee:
        entre(Dates::De(p.Annee, 1, 1, 0, 0, 0), Dates::De(p.Annee, 12, 31, 23, 59, 59));
        break;
    default:
        break;
    }
    return sql;
}

namespace {

// One finished auction as the list shows it.
struct Ligne_Terminee {
    QString numero_objet;
    Date fin_enchere;
    QString titre;
    qint16 statut = 0;
    qint16 site = 0;
};

struct Colonnes_Terminee {
    explicit Colonnes_Terminee(const Dao::Recordset& rs)
        : numero(rs.Position(QStringLiteral("Numero_Objet"))), fin(rs.Position(QStringLiteral("Fin_Enchere"))),
          titre(rs.Position(QStringLiteral("Titre_Enchere"))), statut(rs.Position(QStringLiteral("Statut_Enchere"))),
          site(rs.Position(QStringLiteral("Pays_Site_Ebay"))) {}
    int numero, fin, titre, statut, site;
};

// Reads the whole record; throws Dao::Erreur on a value that does not convert.
Ligne_Terminee Lire_Ligne_Terminee(const Dao::Recordset& rs, const Colonnes_Terminee& c) {
    Ligne_Terminee l;
    l.numero_objet = rs.Champ(c.numero).Vers_Texte();
    l.fin_enchere = rs.Champ(c.fin).Vers_Date();
    l.titre = Gestion_Application::Restaurer_Texte_De_BDD(rs.Champ(c.titre).Vers_Texte());
    l.statut = rs.Champ(c.statut).Vers_Integer();
    l.site = rs.Champ(c.site).Vers_Integer();
    return l;
}

void Ecrire_Ligne(FlexGrid& grille, int r, const Ligne_Terminee& l) {
    grille.TextMatrix(r, 0, l.numero_objet);
    grille.TextMatrix(r, 1, QLatin1Char(' ') % l.numero_objet);
    grille.TextMatrix(r, 2, QLatin1Char(' ') % l.titre);
    grille.TextMatrix(r, 3, Dates::Formater(l.fin_enchere, QStringLiteral("dd/mm/yy hh:nn:ss")));
    grille.TextMatrix(r, 4, Gestion_Langues::Get_Texte_Statut_Enchere_Terminee(l.statut));
}

// Writes the count into the tab caption, then selects the row that a load keeps.
void Finir_Chargement(FlexGrid& grille, int n, int ligne_memorisee) {
    Etat_Application::Label_Encheres_Terminees =
        Gestion_Langues::Get_Texte_Onglet(Gestion_Langues::Langue_Francais, Ligne_Onglet::Annonces_Terminees) +
        QStringLiteral(" (") + QString::number(n) + QStringLiteral(")");
    Etat_Application::Signaler_Changement();
    Gestion_Grilles::Selectionner_Ligne_Grille_2(
        Gestion_Grilles::Ligne_Apres_Chargement(grille.Rows(), ligne_memorisee));
}

// What the grid and the arrays hold after a load of the whole list (no filter): the end of
// each listed row, the highest row id of the table then, and the grid's change count. While
// the table only receives new rows, the next load of the whole list places those rows among
// the listed ones instead of reading the table again; the result is the same grid, arrays,
// caption and selection.
struct Liste_Complete {
    bool valide = false;
    std::vector<Date> fins;
    qint64 rowid_max = 0;
    quint64 modifications = 0;
};
Liste_Complete g_liste_complete;

void Retenir_Liste_Complete(const FlexGrid& grille, std::vector<Date> fins) {
    g_liste_complete.valide = false;
    try {
        std::unique_ptr<Dao::Recordset> rs =
            Gestion_BDD::Base().OpenRecordset_Interne(QStringLiteral("SELECT max(rowid) AS m FROM Enchere_Terminee"));
        const Dao::Valeur m = rs->Fields(QStringLiteral("m"));
        g_liste_complete.rowid_max = m.Est_Null() ? 0 : m.Vers_Entier();
    } catch (const Dao::Erreur&) {
        return;  // the next load reads the whole list
    }
    g_liste_complete.fins = std::move(fins);
    g_liste_complete.modifications = grille.Modifications();
    Gestion_BDD::Base().Suivre_Table(QStringLiteral("Enchere_Terminee"));
    g_liste_complete.valide = true;
}

// Places the rows added to the table since the last load of the whole list; false (nothing
// changed) when that cannot be done exactly: the list then has to be read again.
bool Placer_Lignes_Ajoutees(FlexGrid& grille) {
    Liste_Complete& liste = g_liste_complete;
    // No store (the program quits): the load says so.
    if (!liste.valide || !Gestion_BDD::Base_Encheres || !Gestion_BDD::Base_Encheres->Est_Ouverte()) return false;
    Dao::Database& base = Gestion_BDD::Base();
    const std::vector<qint64>& ajoutees = base.Lignes_Inserees();
    if (!base.Suivi_Complet() || ajoutees.empty() || liste.fins.empty() ||
        grille.Modifications() != liste.modifications || grille.Rows() != static_cast<int>(liste.fins.size()) + 1 ||
        Tab_Numero_Objet_Terminee.size() != grille.Rows() || Tab_Pays_Site_Ebay_Terminee.size() != grille.Rows())
        return false;
    QStringList ids;
    qint64 rowid_max = liste.rowid_max;
    for (const qint64 id : ajoutees) {
        // A new row comes after every listed row of the same end only when its id is higher.
        if (id <= liste.rowid_max) return false;
        rowid_max = std::max(rowid_max, id);
        ids << QString::number(id);
    }
    std::vector<Ligne_Terminee> lignes;
    try {
        std::unique_ptr<Dao::Recordset> rs =
            base.OpenRecordset_Interne(QStringLiteral("SELECT * FROM Enchere_Terminee WHERE rowid IN (") +
                                       ids.join(QLatin1Char(',')) + QStringLiteral(") ORDER BY Fin_Enchere"));
        const Colonnes_Terminee colonnes(*rs);
        for (; !rs->Eof(); rs->MoveNext()) lignes.push_back(Lire_Ligne_Terminee(*rs, colonnes));
    } catch (const Dao::Erreur&) {
        return false;  // read again by the load, which reports what fails
    }
    if (lignes.size() != ajoutees.size()) return false;  // rows inserted, then undone

    const int ligne_memorisee = grille.Row() == 0 ? 1 : grille.Row();
    for (const Ligne_Terminee& l : lignes) {
        const auto ou = std::upper_bound(liste.fins.begin(), liste.fins.end(), l.fin_enchere);
        const int r = static_cast<int>(ou - liste.fins.begin()) + 1;
        liste.fins.insert(ou, l.fin_enchere);
        grille.AddItem(QString(), r);
        Ecrire_Ligne(grille, r, l);
        Tab_Numero_Objet_Terminee.insert(r, l.numero_objet);
        Tab_Pays_Site_Ebay_Terminee.insert(r, l.site);
    }
    Finir_Chargement(grille, static_cast<int>(liste.fins.size()), ligne_memorisee);
    liste.rowid_max = rowid_max;
    liste.modifications = grille.Modifications();
    base.Suivre_Table(QStringLiteral("Enchere_Terminee"));
    return true;
}

}  // namespace

bool Charger_Encheres_Terminees(qint16 type, qint16 periode) {
    FlexGrid& grille = Etat_Application::Grille_2();
    const bool liste_complete = type == -1 && periode == -1;
    if (liste_complete && Placer_Lignes_Ajoutees(grille)) {
        g_filtres_affiches = Filtres_Encheres_Terminees{type, periode, Dates::Maintenant()};
        return true;
    }
    g_liste_complete.valide = false;
    return Avec_Gestionnaire(QStringLiteral("Debug2.err"), [&] {
        const Date maintenant = Dates::Maintenant();
        const QString sql = Clause_Filtre_Encheres_Terminees(QStringLiteral("SELECT * FROM Enchere_Terminee"), type,
                                                             periode, maintenant) +
                            QStringLiteral(" ORDER BY Fin_Enchere");
        std::unique_ptr<Dao::Recordset> rs = Base().OpenRecordset(sql);
        // The grid is rebuilt from here on: deleting "what is shown" must measure the
        // periods from this same moment, not from the moment of the click.
        g_filtres_affiches = Filtres_Encheres_Terminees{type, periode, maintenant};
        const Colonnes_Terminee colonnes(*rs);

        const int ligne_memorisee = grille.Row() == 0 ? 1 : grille.Row();
        // The views follow the grid once it is filled (also when a record fails).
        std::optional<FlexGrid::Mise_A_Jour> mise_a_jour(std::in_place, grille);
        Gestion_Grilles::Vider_Grille_2();

        // The history grows by every auction that ends, for years: its rows are counted
        // without the 16-bit limit of the running list.
        int n = 0;
        std::vector<Date> fins;
        while (!rs->Eof()) {
            // The whole record is read before anything is written, so that a value that
            // does not convert leaves no half-written row behind.
            const Ligne_Terminee l = Lire_Ligne_Terminee(*rs, colonnes);

            if (!(grille.Rows() == 2 && n == 0)) grille.AddItem(QString(), grille.Rows());
            ++n;
            const int r = grille.Rows() - 1;
            Ecrire_Ligne(grille, r, l);
            Gestion_Application::Ajouter_Enchere_Terminee_En_Memoire(r, l.numero_objet, l.site);
            if (liste_complete) fins.push_back(l.fin_enchere);
            rs->MoveNext();
        }
        rs->Close();

        Finir_Chargement(grille, n, ligne_memorisee);
        mise_a_jour.reset();
        if (liste_complete) Retenir_Liste_Complete(grille, std::move(fins));
    });
}

}  // namespace Gestion_BDD
