/*
 * Keeps the user's place in the running-auction list across reloads. Noter_Selection records the
 * current auction's item number and, when the panels show that same row, what the user typed,
 * ticked and chose, with the cursors and the focus. Recharger_Encheres_En_Cours reloads the list
 * between noting and restoring. Retablir_Selection then finds the auction again by its number,
 * selects its row, calls Grille_1_Click and hands the noted inputs back to the refilled boxes.
 * Each box gets its value back only when it is still enabled relative to the main window.
 */
#include "main_window/selection.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <algorithm>

#include "foundations/globals.h"
#include "foundations/store/auction_lists.h"
#include "foundations/store/auction_table.h"
#include "foundations/store/grids.h"
#include "foundations/window_state.h"
#include "main_window/application_window.h"
#include "main_window/details.h"

namespace ui {

namespace {

// A box the refilled panels left usable for this auction (the window itself may be
// disabled for the moment, behind a question or a refresh).
bool Utilisable(const QWidget* w, const Application& f) { return w && w->isEnabledTo(&f); }

// An unchanged text is left alone, so its cursor and selection stay as they are; otherwise the
// text is set and the cursor goes back to the noted position.
void Rendre_Texte(QLineEdit* boite, const QString& texte, int curseur, bool utilisable) {
    if (!boite || !utilisable || boite->text() == texte) return;
    boite->setText(texte);
    boite->setCursorPosition(curseur);
}

// An index the list still holds is chosen again. Otherwise the list shows no item and, when it is
// editable, the typed text comes back: a noted index of -1 with the text "45" shows "45".
void Rendre_Liste(QComboBox* liste, int index, const QString& texte, bool utilisable) {
    if (!liste || !utilisable) return;
    if (index >= 0 && index < liste->count()) {
        liste->setCurrentIndex(index);
        return;
    }
    liste->setCurrentIndex(-1);
    if (liste->isEditable()) liste->setEditText(texte);
}

// The box is set only when its state differs, so its handler runs only on a real change.
void Rendre_Case(QCheckBox* c, bool coche, const Application& f) {
    // Ticking runs the box's own handler, which enables the inputs that go with it.
    if (Utilisable(c, f) && c->isChecked() != coche) c->setChecked(coche);
}

// Gives the refilled boxes of the same auction back what the user had put in them.
void Rendre_Saisies(const Selection_Gardee& s) {
    Application& f = Application::Instance();
    Rendre_Texte(f.T_Prix_Max, s.Prix_Max, s.Curseur_Prix_Max, Utilisable(f.T_Prix_Max, f));
    // An index past the end of the list is skipped.
    if (Utilisable(f.C_Nombre_Secondes, f) && s.Nombre_Secondes < f.C_Nombre_Secondes->count())
        f.C_Nombre_Secondes->setCurrentIndex(s.Nombre_Secondes);

    // The time and the amount keep their values while their box is unticked: they follow
    // the warnings tab, not their own enabled state.
    const bool avertissements = Utilisable(f.Check_Temps_Avant_Fin_Enchere, f);
    Rendre_Case(f.Check_Temps_Avant_Fin_Enchere, s.Temps_Avant_Fin, f);
    Rendre_Liste(f.C_Heures_Avant_Fin, s.Heures_Index, s.Heures_Texte, avertissements);
    Rendre_Liste(f.C_Minutes_Avant_Fin, s.Minutes_Index, s.Minutes_Texte, avertissements);
    Rendre_Case(f.Check_Si_Enchere_Depasse_Montant, s.Depasse_Montant, f);
    Rendre_Texte(f.T_Montant_A_Depasser, s.Montant, s.Curseur_Montant, avertissements);
    Rendre_Case(f.Check_Si_Prix_Max_Depasse, s.Prix_Max_Depasse, f);
    Rendre_Case(f.Check_A_Chaque_Nouvelle_Enchere, s.Chaque_Nouvelle_Enchere, f);
    Rendre_Case(f.Check_Fin_Enchere, s.Fin_Enchere, f);

    // The comment is rewritten only when it differs. The cursor is clamped to the text's length: a
    // noted position of 40 in a 25-character comment lands at 25.
    if (Utilisable(f.T_Commentaire, f)) {
        if (f.T_Commentaire->toPlainText() != s.Commentaire) {
            f.T_Commentaire->setPlainText(s.Commentaire);
            QTextCursor curseur = f.T_Commentaire->textCursor();
            curseur.setPosition(std::clamp(s.Curseur_Commentaire, 0, static_cast<int>(s.Commentaire.size())));
            f.T_Commentaire->setTextCursor(curseur);
        }
        if (f.Frame_Commentaire) f.Frame_Commentaire->setTitle(s.Titre_Commentaire);
    }

    // Clearing the panels took the keyboard away from the box being typed in.
    if (QWidget* w = s.Focus.data(); w && w->isEnabled() && w->isVisible() && QApplication::focusWidget() != w)
        w->setFocus(Qt::OtherFocusReason);
}

}  // namespace

// Returns 0 for an empty number, an empty grid or no match. Row 0 is the header, so the search
// runs from 1 to the lower of the grid's last row and the table's upper bound. A row counts only
// when both the table and the grid's first column hold the number, so a table and a grid that are
// out of step match no row.
int Ligne_Numero_Objet(const QString& numero_objet) {
    if (numero_objet.isEmpty() || Gestion_Grilles::Verifier_Grille_1_Vide()) return 0;
    const FlexGrid& grille = Etat_Application::Grille_1();
    const int derniere = std::min(grille.Rows() - 1, Gestion_Application::Borne_Superieure_Table_Encheres());
    for (int r = 1; r <= derniere; ++r)
        if (Tab_Numero_Objet.value(r) == numero_objet && grille.TextMatrix(r, 0) == numero_objet) return r;
    return 0;
}

// Only the item number is noted when the window is not loaded or when Ligne_Selectionnee names
// another row. Saisies then stays false, and Retablir_Selection gives back no inputs.
Selection_Gardee Noter_Selection() {
    Selection_Gardee s;
    const int r = Gestion_Grilles::Ligne_Enchere_Courante();
    if (r == 0) return s;
    s.Numero_Objet = Tab_Numero_Objet.value(r);
    if (!Application::Charge() || Ligne_Selectionnee != r) return s;

    const Application& f = Application::Instance();
    s.Saisies = true;
    if (f.T_Prix_Max) {
        s.Prix_Max = f.T_Prix_Max->text();
        s.Curseur_Prix_Max = f.T_Prix_Max->cursorPosition();
    }
    if (f.C_Nombre_Secondes) s.Nombre_Secondes = f.C_Nombre_Secondes->currentIndex();
    if (f.Check_Temps_Avant_Fin_Enchere) s.Temps_Avant_Fin = f.Check_Temps_Avant_Fin_Enchere->isChecked();
    if (f.C_Heures_Avant_Fin) {
        s.Heures_Index = f.C_Heures_Avant_Fin->currentIndex();
        s.Heures_Texte = f.C_Heures_Avant_Fin->currentText();
    }
    if (f.C_Minutes_Avant_Fin) {
        s.Minutes_Index = f.C_Minutes_Avant_Fin->currentIndex();
        s.Minutes_Texte = f.C_Minutes_Avant_Fin->currentText();
    }
    if (f.Check_Si_Enchere_Depasse_Montant) s.Depasse_Montant = f.Check_Si_Enchere_Depasse_Montant->isChecked();
    if (f.T_Montant_A_Depasser) {
        s.Montant = f.T_Montant_A_Depasser->text();
        s.Curseur_Montant = f.T_Montant_A_Depasser->cursorPosition();
    }
    if (f.Check_Si_Prix_Max_Depasse) s.Prix_Max_Depasse = f.Check_Si_Prix_Max_Depasse->isChecked();
    if (f.Check_A_Chaque_Nouvelle_Enchere) s.Chaque_Nouvelle_Enchere = f.Check_A_Chaque_Nouvelle_Enchere->isChecked();
    if (f.Check_Fin_Enchere) s.Fin_Enchere = f.Check_Fin_Enchere->isChecked();
    if (f.T_Commentaire) {
        s.Commentaire = f.T_Commentaire->toPlainText();
        s.Curseur_Commentaire = f.T_Commentaire->textCursor().position();
    }
    if (f.Frame_Commentaire) s.Titre_Commentaire = f.Frame_Commentaire->title();
    // The focus is noted only when it lies inside the main window.
    if (QWidget* w = QApplication::focusWidget(); w && f.isAncestorOf(w)) s.Focus = w;
    return s;
}

// Nothing is reloaded while the program is closing.
void Recharger_Encheres_En_Cours(const QString& numero_choisi) {
    if (Application_En_Fermeture) return;
    qint16 ligne = 0;
    // With a chosen number, the load reports that auction's row, which is selected.
    // Ligne_Selectionnee is cleared before the click, as in Retablir_Selection.
    if (!numero_choisi.isEmpty()) {
        Gestion_BDD::Charger_Encheres_En_Cours(numero_choisi, ligne);
        Gestion_Grilles::Selectionner_Ligne_Grille_1(ligne);
        Ligne_Selectionnee = 0;
        if (Etat_Application::Grille_1_Click) Etat_Application::Grille_1_Click();
        return;
    }
    // The selection is noted before the load, because the rows may shift. A list left empty has
    // its information panels cleared.
    const Selection_Gardee selection = Noter_Selection();
    Gestion_BDD::Charger_Encheres_En_Cours(QString(), ligne);
    if (Gestion_Grilles::Verifier_Grille_1_Vide()) Effacer_Informations_Enchere();
    Retablir_Selection(selection);
}

// An auction that is no longer listed gives r = 0: no row is selected and no inputs are given
// back, but the click still runs.
void Retablir_Selection(const Selection_Gardee& selection) {
    const int r = Ligne_Numero_Objet(selection.Numero_Objet);
    if (r > 0 && Etat_Application::Grille_1().Row() != r)
        Gestion_Grilles::Selectionner_Ligne_Grille_1(static_cast<qint16>(r));
    Ligne_Selectionnee = 0;
    Grille_1_Click();
    if (r > 0 && selection.Saisies && Application::Charge()) Rendre_Saisies(selection);
}

}  // namespace ui
