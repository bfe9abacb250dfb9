#include "foundations/store/grids.h"

#include <initializer_list>

#include "foundations/store/auction_table.h"
#include "foundations/texts.h"

namespace Etat_Application {

FlexGrid& Grille_1() {
    // Left alive to the end of the process, like the window's timers.
    static FlexGrid* grille = new FlexGrid(7);
    return *grille;
}

FlexGrid& Grille_2() {
    static FlexGrid* grille = new FlexGrid(5);
    return *grille;
}

}  // namespace Etat_Application

namespace {

void Vider(FlexGrid& grille) {
    // Keeps the header and data row 1 (removing the rows below in one step leaves the same
    // grid as removing row 2 again and again, without the quadratic cost).
    grille.Rows(2);
    grille.Row(1);
    for (int c = 0; c < grille.Cols(); ++c) grille.TextMatrix(1, c, QString());
    // A freshly loaded row starts from the standard colours.
    grille.Couleurs_Par_Defaut(1);
}

// Header texts from the header rows from premier_entete on (one per column from 1), widths in
// twips, and the header colour of columns 1 to the last.
void Initialiser(FlexGrid& grille, int premier_entete, std::initializer_list<int> largeurs) {
    grille.TextMatrix(0, 0, QString());
    for (int c = 1; c < grille.Cols(); ++c)
        grille.TextMatrix(
            0, c, Gestion_Langues::Get_Texte_Entete_Grille(Gestion_Langues::Langue_Francais, premier_entete + c - 1));
    int c = 0;
    for (const int largeur : largeurs) grille.ColWidth(c++, largeur);
    grille.Row(0);
    for (c = 1; c < grille.Cols(); ++c) {
        grille.Col(c);
        grille.CellBackColor(Gestion_Grilles::Couleur_Entete);
    }
}

void Selectionner(FlexGrid& grille, int ligne) {
    // Each step the grid refuses is skipped: for a row it does not have, the current row
    // stays and is selected whole.
    grille.Row(ligne);
    grille.RowSel(ligne);
    grille.TopRow(ligne);
    grille.Col(0);
    grille.ColSel(grille.Cols() - 1);
}

}  // namespace

namespace Gestion_Grilles {

void Initialisation_Grille_1() { Initialiser(Etat_Application::Grille_1(), 1, {0, 4860, 1260, 470, 980, 980, 2820}); }
void Initialisation_Grille_2() { Initialiser(Etat_Application::Grille_2(), 7, {0, 1300, 5240, 1460, 3360}); }

void Vider_Grille_1() { Vider(Etat_Application::Grille_1()); }
void Vider_Grille_2() { Vider(Etat_Application::Grille_2()); }

void Selectionner_Ligne_Grille_1(const qint16& ligne) { Selectionner(Etat_Application::Grille_1(), ligne); }
void Selectionner_Ligne_Grille_2(int ligne) { Selectionner(Etat_Application::Grille_2(), ligne); }

int Ligne_Apres_Chargement(int lignes, int ligne_memorisee) {
    if (lignes == 2) return 1;
    if (lignes == ligne_memorisee) return ligne_memorisee - 1;  // the last row has gone
    return ligne_memorisee;
}

int Ligne_Enchere_Courante() {
    if (Verifier_Grille_1_Vide()) return 0;
    const int r = Etat_Application::Grille_1().Row();
    if (r < 1 || r > Gestion_Application::Borne_Superieure_Table_Encheres()) return 0;
    return r;
}

bool Verifier_Grille_1_Vide() { return Etat_Application::Grille_1().TextMatrix(1, 0).isEmpty(); }
bool Verifier_Grille_2_Vide() { return Etat_Application::Grille_2().TextMatrix(1, 0).isEmpty(); }

}  // namespace Gestion_Grilles
