/*
 * Fills the five fixed drop-down lists of the main window and reloads the finished-auction list
 * when the user picks a type or period filter. Each box is emptied and refilled while its signals
 * are blocked, so filling reports no change of selection. The two filter boxes are filled through
 * Remplir_Filtre, which raises that box's flag around a direct call to its click handler, so the
 * handler returns without loading anything. Once Brancher_Filtres has wired them, a user's pick
 * runs the handler, which turns both boxes' selected indexes into codes and passes them to
 * Gestion_BDD::Charger_Encheres_Terminees.
 */
#include "main_window/filters.h"

#include <QComboBox>
#include <QLineEdit>
#include <QKeyEvent>
#include <QObject>

#include "aux_windows/duration_lists.h"
#include "foundations/store/auction_lists.h"
#include "foundations/texts.h"
#include "main_window/application_window.h"

namespace ui {

// Raised only by Remplir_Filtre, around its own call to the box's click handler, so that the
// handler can tell that call from a user's pick.
bool Remplissage_Combo_Type_En_Cours = false;
bool Remplissage_Combo_Date_En_Cours = false;

namespace {

// Every entry text of these lists is read from the auction texts in French.
QString Texte_Enchere(int ligne) { return Gestion_Langues::Get_Texte_Enchere(Gestion_Langues::Langue_Francais, ligne); }

// The filler of a filter box: its entries, then its default entry chosen with the box's
// own flag raised, so that the click this raises does not reload the list.
void Remplir_Filtre(QComboBox* boite, int premiere, int derniere, bool& remplissage, void (*click)()) {
    {
        // Adding the first entry to an empty box would select it and report a change, so signals
        // stay blocked while the entries are replaced.
        const QSignalBlocker blocage(boite);
        boite->clear();
        for (int ligne = premiere; ligne <= derniere; ++ligne) boite->addItem(Texte_Enchere(ligne));
    }
    remplissage = true;
    {
        const QSignalBlocker blocage(boite);
        boite->setCurrentIndex(0);
    }
    // The handler finds the flag raised and returns at once, so the finished list is not reloaded
    // during filling.
    click();
    remplissage = false;
}
}  // namespace

void Initialisation_Combo_Heures() { Ajouter_Entrees_Duree(Application::Instance().C_Heures_Avant_Fin, 23); }

void Initialisation_Combo_Minutes() { Ajouter_Entrees_Duree(Application::Instance().C_Minutes_Avant_Fin, 59); }

void Initialisation_Combo_Nombre_Secondes() {
    QComboBox* boite = Application::Instance().C_Nombre_Secondes;
    const QSignalBlocker blocage(boite);
    boite->clear();
    for (int n = 1; n <= 60; ++n)
        boite->addItem(QString::number(n) + QStringLiteral(" ") +
                       Texte_Enchere(n == 1 ? Ligne_Enchere::Seconde : Ligne_Enchere::Secondes));
    // Index 1 preselects the entry for 2 seconds, and the blocker keeps that choice from being
    // reported.
    boite->setCurrentIndex(1);
}

void Initialisation_Combo_Type_Affichage_Enchere() {
    Remplir_Filtre(Application::Instance().C_Type_Affichage_Enchere, Ligne_Enchere::Premier_Type_Terminees,
                   Ligne_Enchere::Dernier_Type_Terminees, Remplissage_Combo_Type_En_Cours,
                   &C_Type_Affichage_Enchere_Click);
}

void Initialisation_Combo_Date_Affichage_Enchere() {
    Remplir_Filtre(Application::Instance().C_Date_Affichage_Enchere, Ligne_Enchere::Premiere_Periode_Terminees,
                   Ligne_Enchere::Derniere_Periode_Terminees, Remplissage_Combo_Date_En_Cours,
                   &C_Date_Affichage_Enchere_Click);
}

qint16 Code_Type_Affichage_Enchere() {
    // Index 0 gives code -1 and index 3 gives code 2; an empty box, at index -1, gives -2.
    return static_cast<qint16>(Application::Instance().C_Type_Affichage_Enchere->currentIndex() - 1);
}

qint16 Code_Date_Affichage_Enchere() {
    return static_cast<qint16>(Application::Instance().C_Date_Affichage_Enchere->currentIndex() - 1);
}

void Recharger_Encheres_Terminees() {
    Gestion_BDD::Charger_Encheres_Terminees(Code_Type_Affichage_Enchere(), Code_Date_Affichage_Enchere());
}

void C_Type_Affichage_Enchere_Click() {
    if (Remplissage_Combo_Type_En_Cours) return;
    Recharger_Encheres_Terminees();
}

void C_Date_Affichage_Enchere_Click() {
    if (Remplissage_Combo_Date_En_Cours) return;
    Recharger_Encheres_Terminees();
}

void C_Type_Affichage_Enchere_KeyPress(int& KeyAscii) { KeyAscii = 0; }

void C_Date_Affichage_Enchere_KeyPress(int& KeyAscii) { KeyAscii = 0; }

void Brancher_Filtres(Application& fenetre) {
    // The lists are fixed: Enter in one of them adds no entry.
    for (QComboBox* boite : {fenetre.C_Heures_Avant_Fin, fenetre.C_Minutes_Avant_Fin, fenetre.C_Nombre_Secondes,
                             fenetre.C_Type_Affichage_Enchere, fenetre.C_Date_Affichage_Enchere})
        boite->setInsertPolicy(QComboBox::NoInsert);
    // activated fires only when the user picks an entry, not when code sets the index, so the
    // fillers' setCurrentIndex calls never reach these handlers.
    QObject::connect(fenetre.C_Type_Affichage_Enchere, &QComboBox::activated, &fenetre,
                     [] { C_Type_Affichage_Enchere_Click(); });
    QObject::connect(fenetre.C_Date_Affichage_Enchere, &QComboBox::activated, &fenetre,
                     [] { C_Date_Affichage_Enchere_Click(); });
    Sur_Touche_Caractere(fenetre.C_Type_Affichage_Enchere, &C_Type_Affichage_Enchere_KeyPress);
    Sur_Touche_Caractere(fenetre.C_Date_Affichage_Enchere, &C_Date_Affichage_Enchere_KeyPress);
}

}  // namespace ui
