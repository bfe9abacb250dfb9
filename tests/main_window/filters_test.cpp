// The five fixed lists and the two filters of the finished list.
#include <QComboBox>
#include <QTest>

#include "support/action_window.h"
#include "support/auction_rows.h"

using namespace Fenetre_Actions;

namespace {

// Lists a combo's entries in order, so whole lists can be compared at once.
QStringList Entrees(const QComboBox* boite) {
    QStringList l;
    for (int i = 0; i < boite->count(); ++i) l << boite->itemText(i);
    return l;
}

class Filters : public Test_Encheres {
protected:
    // Both filters start on their first entry, so each test begins from all types and all periods.
    void SetUp() override {
        Test_Encheres::SetUp();
        Fenetre();
        Fenetre().C_Type_Affichage_Enchere->setCurrentIndex(0);
        Fenetre().C_Date_Affichage_Enchere->setCurrentIndex(0);
    }

    // Picks entries as the user does: the type box is set, then the period box is picked.
    static void Choisir(int type, int periode) {
        Fenetre().C_Type_Affichage_Enchere->setCurrentIndex(type);
        Fenetre().C_Date_Affichage_Enchere->setCurrentIndex(periode);
        Q_EMIT Fenetre().C_Date_Affichage_Enchere->activated(periode);
    }
};

}  // namespace

TEST_F(Filters, ListsAfterFilling) {
    const ui::Application& f = Fenetre();
    ASSERT_EQ(f.C_Nombre_Secondes->count(), 60);
    EXPECT_EQ(f.C_Nombre_Secondes->itemText(0), "1 seconde");
    EXPECT_EQ(f.C_Nombre_Secondes->itemText(1), "2 secondes");
    EXPECT_EQ(f.C_Nombre_Secondes->itemText(59), "60 secondes");
    // After filling, the seconds box has its second entry chosen.
    EXPECT_EQ(f.C_Nombre_Secondes->currentIndex(), 1);

    ASSERT_EQ(f.C_Heures_Avant_Fin->count(), 24);
    EXPECT_EQ(f.C_Heures_Avant_Fin->itemText(0), "00");
    EXPECT_EQ(f.C_Heures_Avant_Fin->itemText(9), "09");
    EXPECT_EQ(f.C_Heures_Avant_Fin->itemText(23), "23");
    // No hour is chosen after filling, so the boxes show the HH and MM placeholders rather than an
    // entry.
    EXPECT_EQ(f.C_Heures_Avant_Fin->currentText(), "HH");
    ASSERT_EQ(f.C_Minutes_Avant_Fin->count(), 60);
    EXPECT_EQ(f.C_Minutes_Avant_Fin->itemText(59), "59");
    EXPECT_EQ(f.C_Minutes_Avant_Fin->currentText(), "MM");

    EXPECT_EQ(Entrees(f.C_Type_Affichage_Enchere),
              QStringList({"Toutes les annonces", "Les annonces suivies", "Les enchères manquées", "Les ventes",
                           "Les enchères placées"}));
    EXPECT_EQ(Entrees(f.C_Date_Affichage_Enchere),
              QStringList({"Toutes", "Aujourd'hui", "Depuis 1 semaine", "Depuis 1 mois", "Depuis 2 mois",
                           "Depuis 3 mois", "Depuis 6 mois", "Cette année"}));
}

// Filling the two filter lists must not reload: the label keeps its marker and grid 2 stays empty
// although a finished auction exists, and both filling flags are off afterwards.
TEST_F(Filters, FillingTheFiltersReloadsNothing) {
    Inserer_Terminee("1", kMaintenant, 0);
    Etat_Application::Label_Encheres_Terminees = QStringLiteral("avant");
    ui::Initialisation_Combo_Type_Affichage_Enchere();
    ui::Initialisation_Combo_Date_Affichage_Enchere();
    EXPECT_EQ(Etat_Application::Label_Encheres_Terminees, "avant");
    EXPECT_TRUE(Gestion_Grilles::Verifier_Grille_2_Vide());
    EXPECT_FALSE(ui::Remplissage_Combo_Type_En_Cours);
    EXPECT_FALSE(ui::Remplissage_Combo_Date_En_Cours);
    EXPECT_EQ(Fenetre().C_Type_Affichage_Enchere->currentIndex(), 0);
    EXPECT_EQ(Fenetre().C_Date_Affichage_Enchere->currentIndex(), 0);
}

TEST_F(Filters, PickingAnEntryReloadsTheFinishedList) {
    // Now is 15 May 2026, 12:00.
    Inserer_Terminee("1", Dates::De(2026, 5, 15, 8, 0), 1);
    Inserer_Terminee("2", Dates::De(2026, 5, 14, 10, 0), 4);
    Inserer_Terminee("3", Dates::De(2026, 5, 15, 9, 0), 0);
    Inserer_Terminee("4", Dates::De(2026, 5, 15, 11, 0), 9);
    Inserer_Terminee("5", Dates::De(2026, 5, 10, 13, 0), 2);
    Inserer_Terminee("6", Dates::De(2026, 1, 1, 0, 30), 8);
    Inserer_Terminee("7", Dates::De(2025, 12, 20, 18, 0), 0);
    Inserer_Terminee("8", Dates::De(2026, 5, 15, 10, 0), 12);

    // type indexes the type list and periode the period list; attendus is column 0 of grid 2 in
    // display order, earliest end first in the unfiltered case.
    const struct {
        int type, periode;
        QStringList attendus;
    } cas[] = {
        {0, 0, {"7", "6", "5", "2", "1", "3", "8", "4"}},
        {2, 1, {"1", "4"}},                      // missed, today
        {1, 0, {"7", "3"}},                      // followed
        {3, 2, {"5"}},                           // sales, the last week
        {4, 7, {"6"}},                           // bids placed, this year
        {0, 3, {"5", "2", "1", "3", "8", "4"}},  // since 15 April
        {1, 7, {"3"}},                           // followed, this year
        {3, 1, {""}},                            // nothing: the blank row of an empty list
    };
    for (const auto& c : cas) {
        Choisir(c.type, c.periode);
        EXPECT_EQ(Colonne(Etat_Application::Grille_2(), 0), c.attendus) << c.type << " " << c.periode;
        // An empty list shows one blank row, yet the label counts 0 auctions.
        const int n = c.attendus == QStringList{""} ? 0 : static_cast<int>(c.attendus.size());
        EXPECT_EQ(Etat_Application::Label_Encheres_Terminees, QStringLiteral("Annonces terminées (%1)").arg(n));
    }
}

TEST_F(Filters, TheTypeBoxReloadsTooAlsoOnTheEntryAlreadyChosen) {
    Inserer_Terminee("1", kMaintenant, 0);
    Inserer_Terminee("2", kMaintenant, 2);
    QComboBox* type = Fenetre().C_Type_Affichage_Enchere;
    // Choosing the entry already shown: the second activation must reload too, as the reset label
    // shows.
    type->setCurrentIndex(3);
    Q_EMIT type->activated(3);
    EXPECT_EQ(Colonne(Etat_Application::Grille_2(), 0), QStringList{"2"});
    Etat_Application::Label_Encheres_Terminees = QStringLiteral("avant");
    Q_EMIT type->activated(3);
    EXPECT_EQ(Etat_Application::Label_Encheres_Terminees, "Annonces terminées (1)");
}

TEST_F(Filters, TypingIntoAFilterChangesNeitherItsTextNorTheList) {
    Inserer_Terminee("1", kMaintenant, 0);
    Etat_Application::Label_Encheres_Terminees = QStringLiteral("avant");
    for (QComboBox* boite : {Fenetre().C_Type_Affichage_Enchere, Fenetre().C_Date_Affichage_Enchere}) {
        const QString texte = boite->currentText();
        // Typed characters and Return must neither change the shown entry nor add one: the boxes
        // keep 5 and 8 entries and no reload touches the label.
        QTest::keyClicks(boite, QStringLiteral("ab1"));
        QTest::keyClick(boite, Qt::Key_Return);
        EXPECT_EQ(boite->currentText(), texte);
        EXPECT_EQ(boite->count(), boite == Fenetre().C_Type_Affichage_Enchere ? 5 : 8);
    }
    EXPECT_EQ(Etat_Application::Label_Encheres_Terminees, "avant");
}
