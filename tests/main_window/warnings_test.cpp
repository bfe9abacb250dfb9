// Warning settings: the checks against the auction and what is stored.
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "foundations/texts.h"
#include "support/action_window.h"
#include "support/auction_rows.h"

using namespace Fenetre_Actions;

namespace {

// Fixture that puts the five warning boxes, the two duration lists, the amount box and the status
// text into a known blank state before each test. It also gives two readers: one of what is stored
// for an item, and one of the in-memory tables for a grid row.
class Warnings : public Test_Encheres {
protected:
    void SetUp() override {
        Test_Encheres::SetUp();
        ui::Application& f = Fenetre();
        // All five boxes start unticked, so a test ticks only the warnings it checks; a box left
        // ticked would change what validation stores.
        for (QCheckBox* c : {f.Check_Temps_Avant_Fin_Enchere, f.Check_Si_Enchere_Depasse_Montant,
                             f.Check_Si_Prix_Max_Depasse, f.Check_A_Chaque_Nouvelle_Enchere, f.Check_Fin_Enchere})
            c->setChecked(false);
        // HH and MM are the placeholder texts the lists show when no duration is chosen, as the
        // key and paste tests below expect.
        Duree(QStringLiteral("HH"), QStringLiteral("MM"));
        f.T_Montant_A_Depasser->clear();
        // Status is cleared so that a test's first assertion on it sees only the lines its own
        // clicks write.
        Etat_Application::T_Statut.clear();
    }

    static void Duree(const QString& heures, const QString& minutes) {
        Fenetre().C_Heures_Avant_Fin->setEditText(heures);
        Fenetre().C_Minutes_Avant_Fin->setEditText(minutes);
    }
    // Reads the five stored warning values of item numero in a fixed order and joins them with
    // slashes, so one string comparison checks all five; the tests expect -1 in any place whose
    // warning is off.
    QString Stocke(const QString& numero = QStringLiteral("100")) const {
        QStringList l;
        for (const char* c :
             {"Avertir_Secondes_Avant_Fin_Enchere", "Avertir_Si_Enchere_Depasse_Montant", "Avertir_Si_Prix_Max_Depasse",
              "Avertir_A_Chaque_Nouvelle_Enchere", "Avertir_Fin_Enchere"})
            l << Valeur("Enchere", numero, QString::fromLatin1(c));
        return l.join(QLatin1Char('/'));
    }
    // The same five values from the in-memory tables at grid row r, in the same order as Stocke,
    // so memory and store can be checked against one literal.
    static QString En_Memoire(int r) {
        return QStringLiteral("%1/%2/%3/%4/%5")
            .arg(Tab_Avertir_Secondes_Avant_Fin_Enchere[r])
            .arg(Tab_Avertir_Si_Enchere_Depasse_Montant[r])
            .arg(Tab_Avertir_Si_Prix_Max_Depasse[r])
            .arg(Tab_Avertir_A_Chaque_Nouvelle_Enchere[r])
            .arg(Tab_Avertir_Fin_Enchere[r]);
    }
};

// Expected status text for a line of the general texts, so assertions compare with what the window
// writes rather than with a fixed literal.
QString Texte(int ligne) { return Gestion_Langues::Get_Texte_General(1, ligne); }

}  // namespace

TEST_F(Warnings, NothingTickedStoresMinusOneEverywhere) {
    // The item starts with two warnings already set, so the test proves that validating with
    // nothing ticked overwrites them with -1 instead of leaving them in place.
    Inserer("100", 7200, QStringLiteral("Avertir_Secondes_Avant_Fin_Enchere = 600, Avertir_Fin_Enchere = 1"));
    Charger_En_Cours();
    ui::Photo_Valider_Avertir_Click();
    EXPECT_EQ(Stocke(), "-1/-1/-1/-1/-1");
    // Row 1 is the item just loaded; its memory tables must follow the store.
    EXPECT_EQ(En_Memoire(1), "-1/-1/-1/-1/-1");
    EXPECT_EQ(Etat_Application::T_Statut, "");
}

// Every refused case must write exactly one status line, leave the amount box as listed and keep
// all five stored values at -1.
TEST_F(Warnings, RefusedSettingsStoreNothing) {
    // Two hours left, current price 10.
    Inserer("100", 7200, QStringLiteral("Enchere_En_Cours = 10"));
    Charger_En_Cours();
    const struct {
        const char* heures;
        const char* minutes;
        const char* montant;  // nullptr: amount box unticked
        int ligne;
        const char* boite;  // the amount box afterwards
    } cas[] = {
        {"HH", "05", nullptr, Ligne_General::Duree_Avis_A_Preciser, ""},
        {"01", "MM", nullptr, Ligne_General::Duree_Avis_A_Preciser, ""},
        {"00", "00", nullptr, Ligne_General::Duree_Avis_Minimale, ""},
        {"02", "00", nullptr, Ligne_General::Duree_Avis_Trop_Longue, ""},
        {"03", "00", nullptr, Ligne_General::Duree_Avis_Trop_Longue, ""},
        {nullptr, nullptr, "", Ligne_General::Montant_Avis_A_Preciser, ""},
        {nullptr, nullptr, "0", Ligne_General::Montant_Nul, ""},
        {nullptr, nullptr, "abc", Ligne_General::Montant_Nul, ""},
        {nullptr, nullptr, "10", Ligne_General::Montant_Sous_Enchere, ""},
        {nullptr, nullptr, "10,00", Ligne_General::Montant_Sous_Enchere, ""},
        // The time is checked first.
        {"HH", "MM", "5", Ligne_General::Duree_Avis_A_Preciser, "5"},
    };
    // With two hours left, 02:00 is 7200 seconds and is already refused as too long, so a duration
    // must be strictly under the time left, while 00:00 is below the minimum. An amount of 10 or
    // 10,00 equals the current price and is refused as not above it. A refused amount empties the
    // box, except in the last case, where the time error is reported and the box keeps 5.
    for (const auto& c : cas) {
        // Cleared each round so that the count below sees only this click's lines.
        Etat_Application::T_Statut.clear();
        // A null duration in the table means the time box is unticked; the lists then keep
        // whatever the previous case left in them.
        Fenetre().Check_Temps_Avant_Fin_Enchere->setChecked(c.heures != nullptr);
        if (c.heures) Duree(QString::fromLatin1(c.heures), QString::fromLatin1(c.minutes));
        Fenetre().Check_Si_Enchere_Depasse_Montant->setChecked(c.montant != nullptr);
        Fenetre().T_Montant_A_Depasser->setText(c.montant ? QString::fromLatin1(c.montant) : QString());
        ui::Photo_Valider_Avertir_Click();
        const QString nom = QStringLiteral("%1 %2 %3").arg(c.heures, c.minutes, c.montant);
        // One CR-LF line per click, even in the last case where both time and amount are wrong, so
        // a click reports a single refusal.
        EXPECT_EQ(Etat_Application::T_Statut.count(QStringLiteral("\r\n")), 1) << nom.toStdString();
        EXPECT_EQ(Derniere_Ligne_Etat(), Texte(c.ligne)) << nom.toStdString();
        EXPECT_EQ(Fenetre().T_Montant_A_Depasser->text(), c.boite) << nom.toStdString();
        EXPECT_EQ(Stocke(), "-1/-1/-1/-1/-1") << nom.toStdString();
    }
}

// Index 1 of the hours list and index 59 of the minutes list give 1*3600 + 59*60 = 7140 seconds,
// under the 7200 left, so the duration passes. The amount 12,5 is stored with a point as 12.5,
// each ticked flag as 1, and success writes no status line.
TEST_F(Warnings, AcceptedSettingsAreStoredAndKept) {
    Inserer("100", 7200, QStringLiteral("Enchere_En_Cours = 10"));
    Charger_En_Cours();
    ui::Application& f = Fenetre();
    f.Check_Temps_Avant_Fin_Enchere->setChecked(true);
    f.C_Heures_Avant_Fin->setCurrentIndex(1);
    f.C_Minutes_Avant_Fin->setCurrentIndex(59);
    f.Check_Si_Enchere_Depasse_Montant->setChecked(true);
    f.T_Montant_A_Depasser->setText(QStringLiteral("12,5"));
    f.Check_Si_Prix_Max_Depasse->setChecked(true);
    f.Check_A_Chaque_Nouvelle_Enchere->setChecked(true);
    f.Check_Fin_Enchere->setChecked(true);
    ui::Photo_Valider_Avertir_Click();
    EXPECT_EQ(Etat_Application::T_Statut, "");
    EXPECT_EQ(Stocke(), "7140/12.5/1/1/1");
    EXPECT_EQ(En_Memoire(1), "7140/12.5/1/1/1");

    // "00" and "01" is one minute; unticked boxes keep their values but store -1.
    Duree(QStringLiteral("00"), QStringLiteral("01"));
    // A second click stores the new duration: 00:01 is 60 seconds.
    ui::Photo_Valider_Avertir_Click();
    EXPECT_EQ(Stocke(), "60/12.5/1/1/1");
    f.Check_Temps_Avant_Fin_Enchere->setChecked(false);
    f.Check_Si_Enchere_Depasse_Montant->setChecked(false);
    // Unticked warnings are stored as -1, while the widgets still show 00 and 12,5.
    ui::Photo_Valider_Avertir_Click();
    EXPECT_EQ(Stocke(), "-1/-1/1/1/1");
    EXPECT_EQ(f.C_Heures_Avant_Fin->currentText(), "00");
    EXPECT_EQ(f.T_Montant_A_Depasser->text(), "12,5");
}

// Time left is 7200 seconds on the site's own clock, so 01:59 (7140 s) passes and 02:00 is refused
// as too long, the same limits as in the local case. Item 200 ended 60 seconds ago, so even one
// minute is refused for it.
TEST_F(Warnings, TimeLeftIsCountedOnTheSitesClock) {
    // The American site runs 9 hours behind the eBay clock; its end is in its own time,
    // two hours from now. An auction that has ended refuses every time.
    Inserer("100", 7200 - 9 * 3600, QStringLiteral("Pays_Site_Ebay = 9"));
    Inserer("200", -60);
    Charger_En_Cours(1);  // 100 ends first in date order
    ASSERT_EQ(Tab_Numero_Objet[1], "100");
    Fenetre().Check_Temps_Avant_Fin_Enchere->setChecked(true);

    Duree(QStringLiteral("01"), QStringLiteral("59"));
    ui::Photo_Valider_Avertir_Click();
    EXPECT_EQ(Stocke(), "7140/-1/-1/-1/-1");
    Duree(QStringLiteral("02"), QStringLiteral("00"));
    ui::Photo_Valider_Avertir_Click();
    EXPECT_EQ(Derniere_Ligne_Etat(), Texte(Ligne_General::Duree_Avis_Trop_Longue));

    // Row 2 holds item 200, since item 100 takes row 1.
    Gestion_Grilles::Selectionner_Ligne_Grille_1(2);
    Duree(QStringLiteral("00"), QStringLiteral("01"));
    // The last line already reads too long from the 02:00 attempt, so it is cleared to prove that
    // this click wrote its own refusal.
    Etat_Application::T_Statut.clear();
    ui::Photo_Valider_Avertir_Click();
    EXPECT_EQ(Derniere_Ligne_Etat(), Texte(Ligne_General::Duree_Avis_Trop_Longue));
    EXPECT_EQ(Stocke("200"), "-1/-1/-1/-1/-1");
}

// Ticking a box enables its inputs, and unticking disables them without erasing what they hold.
TEST_F(Warnings, BoxesDriveTheirInputs) {
    ui::Application& f = Fenetre();
    f.Check_Temps_Avant_Fin_Enchere->setChecked(true);
    EXPECT_TRUE(f.C_Heures_Avant_Fin->isEnabled());
    EXPECT_TRUE(f.C_Minutes_Avant_Fin->isEnabled());
    Duree(QStringLiteral("03"), QStringLiteral("15"));
    f.Check_Temps_Avant_Fin_Enchere->setChecked(false);
    EXPECT_FALSE(f.C_Heures_Avant_Fin->isEnabled());
    EXPECT_FALSE(f.C_Minutes_Avant_Fin->isEnabled());
    EXPECT_EQ(f.C_Minutes_Avant_Fin->currentText(), "15");

    f.Check_Si_Enchere_Depasse_Montant->setChecked(true);
    EXPECT_TRUE(f.T_Montant_A_Depasser->isEnabled());
    f.T_Montant_A_Depasser->clear();
    // The box drops the x and the space, keeping 1, 5, the comma, 2 and 5, which gives 15,25.
    QTest::keyClicks(f.T_Montant_A_Depasser, QStringLiteral("1x5,2 5"));
    EXPECT_EQ(f.T_Montant_A_Depasser->text(), "15,25");
    f.Check_Si_Enchere_Depasse_Montant->setChecked(false);
    EXPECT_FALSE(f.T_Montant_A_Depasser->isEnabled());
    EXPECT_EQ(f.T_Montant_A_Depasser->text(), "15,25");
}

// Any key in a duration list, whether an arrow that moves the choice or a digit, puts the
// placeholder back; the minutes list still has 60 entries afterwards.
TEST_F(Warnings, AnyKeyReleasedInTheListsPutsThePlaceholderBack) {
    ui::Application& f = Fenetre();
    f.Check_Temps_Avant_Fin_Enchere->setChecked(true);
    f.C_Heures_Avant_Fin->setCurrentIndex(4);
    QTest::keyClick(f.C_Heures_Avant_Fin, Qt::Key_Down);
    EXPECT_EQ(f.C_Heures_Avant_Fin->currentText(), "HH");
    f.C_Minutes_Avant_Fin->setCurrentIndex(4);
    QTest::keyClick(f.C_Minutes_Avant_Fin, Qt::Key_7);
    EXPECT_EQ(f.C_Minutes_Avant_Fin->currentText(), "MM");
    EXPECT_EQ(f.C_Minutes_Avant_Fin->count(), 60);
}

// Text put into a duration list without a key (the box's menu, a drop, the selection paste)
// goes the way typed text goes: the placeholder comes back, and validating stores nothing.
TEST_F(Warnings, PastedDurationsAreRefused) {
    // Stocke before any paste is the reference: a refused validation must leave it unchanged.
    Inserer("100", 7200);
    Charger_En_Cours();
    const QString avant = Stocke();
    ui::Application& f = Fenetre();
    f.Check_Temps_Avant_Fin_Enchere->setChecked(true);
    // Even 01, a duration the other tests accept when chosen, comes back as the placeholder, so
    // pasted text is refused whatever its value.
    for (const char* texte : {"-1", "0", "01"}) {
        QGuiApplication::clipboard()->setText(QString::fromLatin1(texte));
        for (QComboBox* liste : {f.C_Heures_Avant_Fin, f.C_Minutes_Avant_Fin}) {
            // selectAll makes paste replace the whole text instead of inserting into it.
            liste->lineEdit()->selectAll();
            liste->lineEdit()->paste();
        }
        EXPECT_EQ(f.C_Heures_Avant_Fin->currentText(), "HH") << texte;
        EXPECT_EQ(f.C_Minutes_Avant_Fin->currentText(), "MM") << texte;
        ui::Photo_Valider_Avertir_Click();
        EXPECT_EQ(Derniere_Ligne_Etat(), Texte(Ligne_General::Duree_Avis_A_Preciser)) << texte;
        EXPECT_EQ(Stocke(), avant) << texte;
    }
}
