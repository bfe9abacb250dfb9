// The colour rules of a running-auction row (Gestion_Grilles::Colorer_Ligne_Grille_1).
#include "foundations/store/auction_table.h"
#include "foundations/store/grids.h"
#include "foundations/texts.h"
#include "foundations/time_left.h"

namespace {

using Gestion_Application::Secondes_Restantes;

// A bid that failed: the whole row is painted red.
bool Statut_Echec(qint16 statut) {
    switch (statut) {
    case Statuts_Enchere::Connexion_Site_Impossible:
    case Statuts_Enchere::Ouverture_Session_Impossible:
    case Statuts_Enchere::Objet_Introuvable:
    case Statuts_Enchere::Prix_Max_Atteint:
    case Statuts_Enchere::Erreur_Enchere_Impossible:
    case Statuts_Enchere::Enchere_Terminee_Avant_Action:
    case Statuts_Enchere::Erreur_Inconnue:
        return true;
    default:
        return false;
    }
}

void Colorer_Fond_Ligne(FlexGrid& grille, int ligne, qint32 couleur) {
    grille.Row(ligne);
    for (int c = 1; c < grille.Cols(); ++c) {
        grille.Col(c);
        grille.CellBackColor(couleur);
    }
}

void Colorer_Texte_Temps_Restant(FlexGrid& grille, int ligne, qint32 couleur) {
    grille.Row(ligne);
    grille.Col(2);
    grille.CellForeColor(couleur);
}

}  // namespace

namespace Gestion_Grilles {

void Colorer_Ligne_Grille_1(const qint16& ligne) {
    FlexGrid& grille = Etat_Application::Grille_1();
    const qint16 ligne_courante = static_cast<qint16>(grille.Row());
    if (Verifier_Grille_1_Vide()) return;
    // A row that the table or the grid does not hold has nothing to colour.
    if (ligne < 1 || ligne >= grille.Rows() || ligne >= Tab_Statut_Enchere.size() || ligne >= Tab_Ligne_En_Rouge.size())
        return;

    const qint16 statut = Tab_Statut_Enchere[ligne];
    bool change = false;
    if (!Tab_Ligne_En_Rouge[ligne] && Statut_Echec(statut)) {
        Tab_Ligne_En_Rouge[ligne] = true;
        Tab_Temps_Restant_En_Rouge[ligne] = false;
        Colorer_Texte_Temps_Restant(grille, ligne, Couleur_Defaut);
        Colorer_Fond_Ligne(grille, ligne, Couleur_Rouge);
        change = true;
    } else if (Tab_Ligne_En_Rouge[ligne]) {
        // The row stays red unless no bid was tried yet (watched, order armed, own sale) or
        // the bid was placed.
        if (statut > Statuts_Enchere::Vente && statut != Statuts_Enchere::Enchere_Placee) return;
        Tab_Ligne_En_Rouge[ligne] = false;
        if (Secondes_Restantes(ligne) <= 3600 && !Tab_Temps_Restant_En_Rouge[ligne]) {
            Tab_Temps_Restant_En_Rouge[ligne] = true;
            Colorer_Texte_Temps_Restant(grille, ligne, Couleur_Rouge);
        }
        Colorer_Fond_Ligne(grille, ligne, Couleur_Defaut);
        change = true;
    } else if (Secondes_Restantes(ligne) <= 3600 && !Tab_Temps_Restant_En_Rouge[ligne]) {
        // The last hour has begun.
        Tab_Temps_Restant_En_Rouge[ligne] = true;
        Colorer_Texte_Temps_Restant(grille, ligne, Couleur_Rouge);
        change = true;
    }
    if (change) Selectionner_Ligne_Grille_1(ligne_courante);
}

}  // namespace Gestion_Grilles
