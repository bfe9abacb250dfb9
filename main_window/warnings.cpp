/*
 * Validates and stores the warning settings of the auction selected in grid 1, and wires the
 * warnings tab's controls. Photo_Valider_Avertir_Click reads the window's boxes and checks the
 * time and amount settings against that auction's row in the global Tab_ arrays (site, end time,
 * current bid). It then writes the settings to the store, and only after that write succeeds
 * copies them into the same row of the Tab_Avertir_ arrays. The tick-box handlers enable or
 * disable their inputs, and the key-release handlers put the duration lists' prompts back.
 * Brancher_Avertissements connects all of these to the window's signals and event hooks.
 */
#include "main_window/warnings.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "foundations/clock.h"
#include "foundations/diagnostics.h"
#include "foundations/globals.h"
#include "foundations/sites.h"
#include "foundations/store/auction_records.h"
#include "foundations/store/auction_table.h"
#include "foundations/store/grids.h"
#include "foundations/texts.h"
#include "main_window/application_window.h"
#include "main_window/bid_orders.h"
#include "main_window/filters.h"

namespace ui {

namespace {

using Gestion_Langues::Texte_General;

// Tick boxes are stored as 1 when ticked and -1 when not, never 0.
qint16 Drapeau(const QCheckBox* boite) { return boite->isChecked() ? 1 : -1; }

// An editable box gets the prompt as its edit text; a non-editable one is left with no selection
// (index -1) so that its placeholder, set to the prompt, shows.
void Remettre_Indication(QComboBox* boite, const QString& texte) {
    if (boite->isEditable()) {
        boite->setEditText(texte);
    } else {
        boite->setCurrentIndex(-1);
        boite->setPlaceholderText(texte);
    }
}

}  // namespace

void Photo_Valider_Avertir_Click() {
    // Returns silently when grid 1 holds no auction; r then indexes every Tab_ array, so a row
    // outside 1 to the table's upper bound is ignored as well.
    if (Gestion_Grilles::Verifier_Grille_1_Vide()) return;
    const int r = Etat_Application::Grille_1().Row();
    if (r < 1 || r > Gestion_Application::Borne_Superieure_Table_Encheres()) return;
    Application& fenetre = Application::Instance();
    // Each refusal writes one status line from the general texts and returns, so nothing is stored
    // after a refusal.
    const auto refuser = [](int ligne) { Gestion_Application::Ecrire_Message_Etat(Texte_General(ligne), false); };

    // -1 marks the time setting as off; it is stored that way when the box is unticked.
    qint32 secondes = -1;
    if (fenetre.Check_Temps_Avant_Fin_Enchere->isChecked()) {
        const QString heures = fenetre.C_Heures_Avant_Fin->currentText();
        const QString minutes = fenetre.C_Minutes_Avant_Fin->currentText();
        // A list still showing its "HH" or "MM" prompt means no entry was chosen.
        if (heures == Texte_General(Ligne_General::Heures_HH) || minutes == Texte_General(Ligne_General::Minutes_MM))
            return refuser(Ligne_General::Duree_Avis_A_Preciser);
        if (heures == QStringLiteral("00") && minutes == QStringLiteral("00"))
            return refuser(Ligne_General::Duree_Avis_Minimale);
        // The site's current time is the kept clock shifted by the offset of row r's site; the
        // seconds left run from there to the auction's end. The test is >=, so a duration equal to
        // the time left is refused too.
        const Date heure_site = Dates::Ajouter_Heures(
            Heure_Ebay_Courante, Gestion_Sites_Ebay::Get_Decalage_Horaire_Site(Tab_Pays_Site_Ebay[r]));
        const qint32 secondes_restantes =
            Gestion_Date_Heure::Calculer_Secondes_Entre_Dates(heure_site, Tab_Fin_Enchere[r]);
        secondes = Gestion_Application::Convertir_Heures_Minutes_En_Secondes(heures, minutes);
        if (secondes >= secondes_restantes) return refuser(Ligne_General::Duree_Avis_Trop_Longue);
    }

    // -1 marks the amount setting as off.
    double montant = -1;
    if (fenetre.Check_Si_Enchere_Depasse_Montant->isChecked()) {
        const QString texte = fenetre.T_Montant_A_Depasser->text();
        if (texte.isEmpty()) return refuser(Ligne_General::Montant_Avis_A_Preciser);
        montant = Lire_Montant_Saisi(texte);
        // A zero or negative amount, or one not above the current bid, clears the field as well as
        // refusing it, so the user has to type it again.
        if (montant <= 0) {
            refuser(Ligne_General::Montant_Nul);
            fenetre.T_Montant_A_Depasser->clear();
            return;
        }
        if (montant <= Tab_Enchere_En_Cours[r]) {
            refuser(Ligne_General::Montant_Sous_Enchere);
            fenetre.T_Montant_A_Depasser->clear();
            return;
        }
    }

    const qint16 prix_max = Drapeau(fenetre.Check_Si_Prix_Max_Depasse);
    const qint16 nouvelle_enchere = Drapeau(fenetre.Check_A_Chaque_Nouvelle_Enchere);
    const qint16 fin = Drapeau(fenetre.Check_Fin_Enchere);

    // The store is written first. After a failed write the row's earlier settings stay in memory.
    if (!Gestion_BDD::Enregistrer_Avertissements_Enchere(Tab_Numero_Objet[r], secondes, montant, prix_max,
                                                         nouvelle_enchere, fin))
        return Gestion_Application::Signaler_Refus_Enregistrement(
            Gestion_Langues::Ligne_Avertissements_Non_Enregistres);
    Tab_Avertir_Secondes_Avant_Fin_Enchere[r] = secondes;
    Tab_Avertir_Si_Enchere_Depasse_Montant[r] = montant;
    Tab_Avertir_Si_Prix_Max_Depasse[r] = prix_max;
    Tab_Avertir_A_Chaque_Nouvelle_Enchere[r] = nouvelle_enchere;
    Tab_Avertir_Fin_Enchere[r] = fin;
}

// Only the enabled state changes; the lists keep their texts.
void Check_Temps_Avant_Fin_Enchere_Click() {
    Application& fenetre = Application::Instance();
    const bool coche = fenetre.Check_Temps_Avant_Fin_Enchere->isChecked();
    fenetre.C_Heures_Avant_Fin->setEnabled(coche);
    fenetre.C_Minutes_Avant_Fin->setEnabled(coche);
}

void Check_Si_Enchere_Depasse_Montant_Click() {
    Application& fenetre = Application::Instance();
    fenetre.T_Montant_A_Depasser->setEnabled(fenetre.Check_Si_Enchere_Depasse_Montant->isChecked());
}

// The key code is passed by reference, so the amount filter can change it in place.
void T_Montant_A_Depasser_KeyPress(int& KeyAscii) { Filtrer_Touche_Montant(KeyAscii); }

void C_Heures_Avant_Fin_KeyUp() {
    Remettre_Indication(Application::Instance().C_Heures_Avant_Fin, Texte_General(Ligne_General::Heures_HH));
}

void C_Minutes_Avant_Fin_KeyUp() {
    Remettre_Indication(Application::Instance().C_Minutes_Avant_Fin, Texte_General(Ligne_General::Minutes_MM));
}

void Brancher_Avertissements(Application& fenetre) {
    // The window is the context object, so each connection ends when the window is destroyed.
    QObject::connect(fenetre.Photo_Valider_Avertir, &QAbstractButton::clicked, &fenetre,
                     [] { Photo_Valider_Avertir_Click(); });
    // toggled fires both on a click and on setChecked from code, so the inputs follow the box
    // whatever changed it.
    QObject::connect(fenetre.Check_Temps_Avant_Fin_Enchere, &QCheckBox::toggled, &fenetre,
                     [] { Check_Temps_Avant_Fin_Enchere_Click(); });
    QObject::connect(fenetre.Check_Si_Enchere_Depasse_Montant, &QCheckBox::toggled, &fenetre,
                     [] { Check_Si_Enchere_Depasse_Montant_Click(); });
    Sur_Touche_Caractere(fenetre.T_Montant_A_Depasser, &T_Montant_A_Depasser_KeyPress);
    // In an editable combo box the keys reach its line edit rather than the box, so the hook is
    // put on both.
    const auto relache = [](QComboBox* boite, void (*gestionnaire)()) {
        const auto crochet = [gestionnaire](QEvent* e) {
            // The release of the Tab (and its Shift) that brought the focus here is not a key of
            // the list's.
            if (Touche_De_Deplacement(e)) return false;
            gestionnaire();
            return false;
        };
        Sur_Evenement(boite, QEvent::KeyRelease, crochet);
        if (boite->lineEdit()) {
            Sur_Evenement(boite->lineEdit(), QEvent::KeyRelease, crochet);
            // Text the mouse puts there (the box's menu, a drop, the selection paste)
            // releases no key: it goes the same way, so that a duration is only ever an
            // entry of the list.
            QObject::connect(boite->lineEdit(), &QLineEdit::textEdited, boite, [gestionnaire] { gestionnaire(); });
        }
    };
    relache(fenetre.C_Heures_Avant_Fin, &C_Heures_Avant_Fin_KeyUp);
    relache(fenetre.C_Minutes_Avant_Fin, &C_Minutes_Avant_Fin_KeyUp);
}

}  // namespace ui
