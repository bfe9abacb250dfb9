#pragma once
// The settings window (form Configuration): the automatic refresh period, the refresh at
// start-up, the picture download and the warnings for new auctions. "Valider" checks the
// durations, puts the settings into the loaded configuration (globals.h), restarts the
// countdown to the next refresh and writes the Config row; "Annuler" drops the changes.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QWidget>
#include <functional>

namespace ui {

class Configuration : public QWidget {
public:
    static Configuration& Instance();  // loads the window (filled from the settings) and shows it
    static bool Charge();
    static void Decharger();

    // Shows a refused check (critical icon, title "Pivex", OK). Tests replace it.
    static std::function<void(const QString&)> Message_Validation;

    static constexpr int Largeur_Twips = 5175;
    static constexpr int Hauteur_Twips = 4080;

    void Initialisation_Combo_Heures_Avant_Rafraichir();
    void Initialisation_Combo_Minutes_Avant_Rafraichir();
    void Initialisation_Combo_Heures_Avant_Fin();
    void Initialisation_Combo_Minutes_Avant_Fin();

    // Event handlers (public so that tests drive them).
    void B_Valider_Click();
    void B_Annuler_Click();
    void Check_Rafraichir_Toutes_Les_Encheres_Click();
    void Check_Temps_Avant_Fin_Enchere_Click();

    QCheckBox* Check_Demander_Passe_Chaque_Demarrage = nullptr;
    QCheckBox* Check_Telechargement_Images_Encheres = nullptr;
    QGroupBox* Frame2 = nullptr;
    QCheckBox* Check_Rafraichir_Encheres_Demarrage = nullptr;
    QCheckBox* Check_Rafraichir_Toutes_Les_Encheres = nullptr;
    QComboBox* C_Heures_Avant_Rafraichir = nullptr;
    QComboBox* C_Minutes_Avant_Rafraichir = nullptr;
    QGroupBox* Frame_Avertissement = nullptr;
    QCheckBox* Check_Temps_Avant_Fin_Enchere = nullptr;
    QComboBox* C_Heures_Avant_Fin = nullptr;
    QComboBox* C_Minutes_Avant_Fin = nullptr;
    QCheckBox* Check_A_Chaque_Nouvelle_Enchere = nullptr;
    QCheckBox* Check_Fin_Enchere = nullptr;
    QPushButton* B_Valider = nullptr;
    QPushButton* B_Annuler = nullptr;

protected:
    bool eventFilter(QObject* objet, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;  // like "Annuler"

private:
    Configuration();
    // The list's placeholder, "HH" or "MM", and no entry chosen.
    void Remettre_Texte_Vide(QComboBox* c);
    bool Verifier_Duree(QComboBox* heures, QComboBox* minutes, int ligne_vide, int ligne_nulle);
    void Decaler_Listes_Durees();
};

}  // namespace ui
