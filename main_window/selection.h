#pragma once
// The auction the user has selected in the running list, kept across the reloads that
// something else causes (an auction ending, a refresh, a deletion): the list is rebuilt
// from the store and the rows move, but the user stays on his auction, found again by its
// item number, with what he had typed in its bid-order, warning and comment boxes.
#include <QPointer>
#include <QString>
#include <QWidget>

namespace ui {

// The data row of Grille_1 that lists this item number now (the list may have been reloaded
// meanwhile, behind a question or a tick); 0 when the list does not hold it.
int Ligne_Numero_Objet(const QString& numero_objet);

// What the main window showed of the selected auction before a reload.
struct Selection_Gardee {
    QString Numero_Objet;  // the auction of the grid's current row; empty for none
    bool Saisies = false;  // the panels showed that auction: the fields below are its boxes
    QString Prix_Max;
    int Curseur_Prix_Max = 0;
    int Nombre_Secondes = -1;
    bool Temps_Avant_Fin = false;
    int Heures_Index = -1;
    QString Heures_Texte;
    int Minutes_Index = -1;
    QString Minutes_Texte;
    bool Depasse_Montant = false;
    QString Montant;
    int Curseur_Montant = 0;
    bool Prix_Max_Depasse = false;
    bool Chaque_Nouvelle_Enchere = false;
    bool Fin_Enchere = false;
    QString Commentaire;
    QString Titre_Commentaire;
    int Curseur_Commentaire = 0;
    QPointer<QWidget> Focus;  // the box the user was typing in
};

// Notes the selected auction and its boxes; call it before reloading the running list.
Selection_Gardee Noter_Selection();

// After the reload: selects the noted auction again when the list still holds it, shows it
// in the detail panels with fresh values and gives its boxes back what the user had put
// there. When it has gone, the row the loader chose is shown. Either way the panels are
// redrawn (Ligne_Selectionnee := 0, then Grille_1_Click).
void Retablir_Selection(const Selection_Gardee& selection);

// The one reload of the running list from the store that the main window's handlers make
// (after a refresh, an add, a deletion, a bid outcome): with an item number, that auction
// is selected and shown; without, the user's auction stays selected (Noter_Selection,
// Retablir_Selection) and the panels are emptied when the list is. The clock's timer runs
// on through it, so that its ticks keep their rhythm: the reload pumps no events, no tick
// comes in its middle. Nothing once the program quits: the store may be closed already.
void Recharger_Encheres_En_Cours(const QString& numero_choisi = QString());

}  // namespace ui
