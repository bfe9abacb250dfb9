#pragma once
// The main window for the tests of its action handlers: loaded on first use in each test,
// its lists filled and the handlers of the action areas wired as the start-up does; the
// yes/no answers and the browser replaced by the tests.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>

#include "aux_windows/yes_no.h"
#include "foundations/window_state.h"
#include "main_window/adding.h"
#include "main_window/application_window.h"
#include "main_window/bid_orders.h"
#include "main_window/browser.h"
#include "main_window/comments.h"
#include "main_window/deleting.h"
#include "main_window/filters.h"
#include "main_window/warnings.h"

namespace Fenetre_Actions {

// The window, wired and with its five lists filled when it is loaded.
inline ui::Application& Fenetre() {
    ui::Application& fenetre = ui::Application::Instance();
    // Marked on the window itself: a window loaded again may take the address of the last.
    if (!fenetre.property("pivex_test_branchee").toBool()) {
        fenetre.setProperty("pivex_test_branchee", true);
        ui::Brancher_Filtres(fenetre);
        ui::Brancher_Ajout(fenetre);
        ui::Brancher_Suppression(fenetre);
        ui::Brancher_Ordres_Enchere(fenetre);
        ui::Brancher_Avertissements(fenetre);
        ui::Brancher_Commentaires(fenetre);
        ui::Initialisation_Combo_Nombre_Secondes();
        ui::Initialisation_Combo_Type_Affichage_Enchere();
        ui::Initialisation_Combo_Date_Affichage_Enchere();
        ui::Initialisation_Combo_Heures();
        ui::Initialisation_Combo_Minutes();
    }
    return fenetre;
}

// The last status line of the main window's log box ("" when none).
inline QString Derniere_Ligne_Etat() {
    const QStringList lignes = Etat_Application::T_Statut.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    return lignes.isEmpty() ? QString() : lignes.last();
}

}  // namespace Fenetre_Actions
