/*
 * Tests the settings window, ui::Configuration. It checks that opening the window shows the
 * settings held in the globals, and that a refused duration shows one message and stores nothing.
 * A validation writes the globals and the Config row with id 1, while Annuler, the close box or
 * Escape leave both as they were. Each test opens the single window through Ouvrir, drives its
 * controls, then validates or closes it, and checks the globals, the row read back by Config, and
 * the messages gathered by the fixture. Charge tells whether the window is still loaded; Decharger
 * unloads it, so the next opening builds a new window from the current globals.
 */
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "aux_windows/settings_window.h"
#include "foundations/clock.h"
#include "foundations/globals.h"
#include "foundations/store/database.h"
#include "foundations/texts.h"
#include "main_window/application_window.h"
#include "support/tab_key.h"
#include "support/temp_database.h"

namespace {

// Fetches the text of the given line of the configuration texts, so messages and placeholders are
// compared with whatever the language tables hold rather than with literals.
QString Texte(int ligne) { return Gestion_Langues::Get_Texte_Configuration(1, ligne); }

// The base class gives each test its own database; base_ is that database, and it can refuse
// writes and report diagnostic files.
class SettingsWindow : public Test_Base {
protected:
    // Resets the globals the window reads when it opens: refresh off (-1), no picture download, a
    // warning at each auction's end and no lead time. Each test then starts from the same window.
    void SetUp() override {
        Periode_Rafraichissement = -1;
        Secondes_Avant_Rafraichissement = -1;
        Option_Rafraichir_Au_Demarrage = false;
        Option_Telechargement_Images = false;
        Option_Avertir_Fin_Enchere = true;
        Option_Avertir_Secondes_Avant_Fin = -1;
        Option_Avertir_A_Chaque_Nouvelle_Enchere = false;
        // Validation messages are collected instead of shown, so no dialog blocks the test and
        // each test can compare the exact list of messages.
        ui::Configuration::Message_Validation = [this](const QString& t) { messages.push_back(t); };
    }
    // Reads one column of the Config row as an integer. The stored form uses 1 for a ticked option
    // and -1 for an unticked one, and -1 for a disabled period.
    qint64 Config(const char* colonne) {
        auto rs = Gestion_BDD::Base().OpenRecordset(QStringLiteral("SELECT * FROM Config where id=1"));
        return rs->Fields(QString::fromLatin1(colonne)).Vers_Entier();
    }
    // Returns the single window, creating it when none is loaded.
    ui::Configuration& Ouvrir() { return ui::Configuration::Instance(); }
    std::vector<QString> messages;
};

// Each case turns a stored period in seconds into the two lists: 5400 gives 01 and 30, and 90
// gives 00 and 01 because the seconds are dropped. 86400 would need hour 24, which the 00 to 23
// list lacks, so the hours keep their placeholder while the minutes show 00.
TEST_F(SettingsWindow, LoadingShowsTheStoredSettings) {
    struct Cas {
        qint32 periode;
        bool coche;
        const char* heures;
        const char* minutes;
    };
    // clang-format off
    const Cas cas[] = {
        {5400, true, "01", "30"},
        {90, true, "00", "01"},      // the 30 seconds are dropped
        {86340, true, "23", "59"},
        {86400, true, "HH", "00"},   // 24 hours is not in the list: the text stays
        {-1, false, "HH", "MM"},
    };
    // clang-format on
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.periode);
        Periode_Rafraichissement = c.periode;
        auto& f = Ouvrir();
        EXPECT_EQ(f.Check_Rafraichir_Toutes_Les_Encheres->isChecked(), c.coche);
        EXPECT_EQ(f.C_Heures_Avant_Rafraichir->isEnabled(), c.coche);
        EXPECT_EQ(f.C_Minutes_Avant_Rafraichir->isEnabled(), c.coche);
        EXPECT_EQ(f.C_Heures_Avant_Rafraichir->currentText(), QString::fromLatin1(c.heures));
        EXPECT_EQ(f.C_Minutes_Avant_Rafraichir->currentText(), QString::fromLatin1(c.minutes));
        // Unloads the window so the next case builds a new one from the period it has just set.
        ui::Configuration::Decharger();
    }

    Option_Telechargement_Images = true;
    Option_Rafraichir_Au_Demarrage = true;
    auto& f = Ouvrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Configuration"));
    EXPECT_TRUE(f.Check_Telechargement_Images_Encheres->isChecked());
    EXPECT_TRUE(f.Check_Rafraichir_Encheres_Demarrage->isChecked());
    // With picture download ticked, this box is still expected disabled.
    EXPECT_FALSE(f.Check_Demander_Passe_Chaque_Demarrage->isEnabled());
    EXPECT_FALSE(f.Check_Temps_Avant_Fin_Enchere->isChecked());
    EXPECT_FALSE(f.C_Heures_Avant_Fin->isEnabled());
    // The lead-time lists hold one entry per hour (00 to 23) and per minute (00 to 59), so an
    // index equals its value, as entry 7 reads 07.
    EXPECT_EQ(f.C_Heures_Avant_Fin->count(), 24);
    EXPECT_EQ(f.C_Minutes_Avant_Fin->count(), 60);
    EXPECT_EQ(f.C_Minutes_Avant_Fin->itemText(7), QStringLiteral("07"));
    EXPECT_EQ(f.palette().color(QPalette::Window), QColor(216, 228, 248));
}

// Each case leads to one refusal message. A placeholder in either refresh list gives
// Duree_Incorrecte and 00:00 gives Duree_Minimale. A ticked lead time whose minutes are unset
// gives Duree_Avis_A_Preciser, and a lead time of 00:00 gives Duree_Avis_Minimale.
TEST_F(SettingsWindow, RefusedDurationsShowTheirMessageAndStoreNothing) {
    struct Cas {
        const char* nom;
        bool rafraichir;
        int heures, minutes;  // list indices, -1 leaves the placeholder
        bool avant_fin;
        int heures_fin, minutes_fin;
        int ligne;
    };
    const Cas cas[] = {
        {"placeholder hours", true, -1, 5, false, -1, -1, Ligne_Configuration::Duree_Incorrecte},
        {"placeholder minutes", true, 1, -1, false, -1, -1, Ligne_Configuration::Duree_Incorrecte},
        {"zero period", true, 0, 0, false, -1, -1, Ligne_Configuration::Duree_Minimale},
        {"lead time placeholder", true, 1, 0, true, 2, -1, Ligne_Configuration::Duree_Avis_A_Preciser},
        {"zero lead time", false, -1, -1, true, 0, 0, Ligne_Configuration::Duree_Avis_Minimale},
    };
    // Read once, before any case, so each refused validation is checked against the row as it
    // stood before the test.
    const qint64 periode_stockee = Config("Secondes_Avant_Rafraichir");
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        messages.clear();
        auto& f = Ouvrir();
        f.Check_Rafraichir_Toutes_Les_Encheres->setChecked(c.rafraichir);
        if (c.heures >= 0) f.C_Heures_Avant_Rafraichir->setCurrentIndex(c.heures);
        if (c.minutes >= 0) f.C_Minutes_Avant_Rafraichir->setCurrentIndex(c.minutes);
        f.Check_Temps_Avant_Fin_Enchere->setChecked(c.avant_fin);
        if (c.heures_fin >= 0) f.C_Heures_Avant_Fin->setCurrentIndex(c.heures_fin);
        if (c.minutes_fin >= 0) f.C_Minutes_Avant_Fin->setCurrentIndex(c.minutes_fin);
        // This tick alone would be accepted. It shows that a refusal also keeps every other
        // setting out of the globals and the row, with the window left open.
        f.Check_Telechargement_Images_Encheres->setChecked(true);
        f.B_Valider_Click();
        EXPECT_EQ(messages, std::vector<QString>{Texte(c.ligne)});
        EXPECT_TRUE(ui::Configuration::Charge());
        EXPECT_EQ(Periode_Rafraichissement, -1);
        EXPECT_FALSE(Option_Telechargement_Images);
        EXPECT_EQ(Config("Secondes_Avant_Rafraichir"), periode_stockee);
        ui::Configuration::Decharger();
    }
}

// A key typed into the editable hours box does not select an entry: typing 3 over 02 brings back
// the HH placeholder. A Down key release on the minutes list does the same. The refresh duration
// is then incorrect when validated.
TEST_F(SettingsWindow, AKeyInADurationListPutsThePlaceholderBack) {
    auto& f = Ouvrir();
    f.Check_Rafraichir_Toutes_Les_Encheres->setChecked(true);
    f.C_Heures_Avant_Rafraichir->setCurrentIndex(2);
    f.C_Minutes_Avant_Rafraichir->setCurrentIndex(5);
    QKeyEvent appui(QEvent::KeyPress, Qt::Key_3, Qt::NoModifier, QStringLiteral("3"));
    QKeyEvent relache(QEvent::KeyRelease, Qt::Key_3, Qt::NoModifier, QStringLiteral("3"));
    QApplication::sendEvent(f.C_Heures_Avant_Rafraichir->lineEdit(), &appui);
    QApplication::sendEvent(f.C_Heures_Avant_Rafraichir->lineEdit(), &relache);
    EXPECT_EQ(f.C_Heures_Avant_Rafraichir->currentText(), Texte(Ligne_Configuration::Heures_HH));
    QKeyEvent fleche(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(f.C_Minutes_Avant_Rafraichir, &fleche);
    EXPECT_EQ(f.C_Minutes_Avant_Rafraichir->currentText(), Texte(Ligne_Configuration::Minutes_MM));
    f.B_Valider_Click();
    EXPECT_EQ(messages, std::vector<QString>{Texte(Ligne_Configuration::Duree_Incorrecte)});
}

TEST_F(SettingsWindow, TextPastedOrDroppedIntoADurationListPutsThePlaceholderBack) {
    // The mouse can put any text into the box (its menu's paste, a drop): a period of 0 or
    // of more than a day would then be stored. The box keeps list entries only.
    auto& f = Ouvrir();
    f.Check_Rafraichir_Toutes_Les_Encheres->setChecked(true);
    f.C_Heures_Avant_Rafraichir->setCurrentIndex(1);
    f.C_Minutes_Avant_Rafraichir->setCurrentIndex(5);
    // Select all, then paste, replaces the whole text of the hours box with text that is not in
    // the list.
    QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
    f.C_Heures_Avant_Rafraichir->lineEdit()->selectAll();
    f.C_Heures_Avant_Rafraichir->lineEdit()->paste();
    EXPECT_EQ(f.C_Heures_Avant_Rafraichir->currentText(), Texte(Ligne_Configuration::Heures_HH));
    // Inserting text into the minutes box counts as an edit too, so MM comes back.
    f.C_Minutes_Avant_Rafraichir->lineEdit()->insert(QStringLiteral("9"));
    EXPECT_EQ(f.C_Minutes_Avant_Rafraichir->currentText(), Texte(Ligne_Configuration::Minutes_MM));
    f.B_Valider_Click();
    EXPECT_EQ(messages, std::vector<QString>{Texte(Ligne_Configuration::Duree_Incorrecte)});
    EXPECT_EQ(Periode_Rafraichissement, -1);
    // A choice from the list is no edit: it stays.
    f.C_Heures_Avant_Rafraichir->setCurrentIndex(2);
    EXPECT_EQ(f.C_Heures_Avant_Rafraichir->currentText(), QStringLiteral("02"));
}

TEST_F(SettingsWindow, ValiderStoresTheSettingsAndRestartsTheCountdown) {
    // Creates the main window so that its countdown label exists and can be checked after
    // validation.
    ui::Application& principale = ui::Application::Instance();
    Secondes_Avant_Rafraichissement = 17;
    auto& f = Ouvrir();
    f.Check_Rafraichir_Toutes_Les_Encheres->setChecked(true);
    // Index 23 and index 59 give 23:59, which is 23 × 3600 + 59 × 60 = 86340 seconds.
    f.C_Heures_Avant_Rafraichir->setCurrentIndex(23);
    f.C_Minutes_Avant_Rafraichir->setCurrentIndex(59);
    f.Check_Telechargement_Images_Encheres->setChecked(true);
    f.Check_Rafraichir_Encheres_Demarrage->setChecked(true);
    f.Check_Temps_Avant_Fin_Enchere->setChecked(true);
    f.C_Heures_Avant_Fin->setCurrentIndex(0);
    f.C_Minutes_Avant_Fin->setCurrentIndex(10);
    f.Check_Fin_Enchere->setChecked(false);
    f.B_Valider_Click();
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(ui::Configuration::Charge());
    // Besides the period, the countdown is restarted from 17 to the full period and shown in the
    // main window's label.
    EXPECT_EQ(Periode_Rafraichissement, 86340);
    EXPECT_EQ(Secondes_Avant_Rafraichissement, 86340);
    EXPECT_EQ(principale.T_Temps_Avant_Rafraichir->text(), Gestion_Date_Heure::Formater_Temps_Restant(86340));
    EXPECT_EQ(Config("Secondes_Avant_Rafraichir"), 86340);
    EXPECT_EQ(Config("Telechargement_Images_Encheres"), 1);
    EXPECT_EQ(Config("Rafraichir_Encheres_Au_Demarrage"), 1);
    // The unticked end-of-auction box is stored as -1.
    EXPECT_EQ(Config("Avertir_Fin_Enchere"), -1);

    // Then everything off: -1 in memory and in the row, the countdown box says so.
    auto& g = Ouvrir();
    EXPECT_FALSE(g.Check_Fin_Enchere->isChecked());  // the stored setting, not the layout's tick
    g.Check_Rafraichir_Toutes_Les_Encheres->setChecked(false);
    g.Check_Rafraichir_Encheres_Demarrage->setChecked(false);
    g.B_Valider_Click();
    EXPECT_EQ(Periode_Rafraichissement, -1);
    EXPECT_EQ(Secondes_Avant_Rafraichissement, -1);
    EXPECT_EQ(principale.T_Temps_Avant_Rafraichir->text(), QStringLiteral("Désactivé"));
    EXPECT_EQ(Config("Secondes_Avant_Rafraichir"), -1);
    EXPECT_EQ(Config("Rafraichir_Encheres_Au_Demarrage"), -1);
    // Reloading from the row shows what was really stored: the start-up refresh is now off, and
    // picture download stays on from the first validation.
    ASSERT_TRUE(Gestion_BDD::Charger_Configuration());
    EXPECT_FALSE(Option_Rafraichir_Au_Demarrage);
    EXPECT_TRUE(Option_Telechargement_Images);
}

// The frame of warnings for new auctions keeps its three choices: validated, they become the
// settings new auctions get, are stored in the Config row and shown at the next opening.
TEST_F(SettingsWindow, TheWarningsForNewAuctionsAreKeptAndShownAgain) {
    // Packs the three warning columns into lead time/each new auction/auction end for one
    // comparison.
    const auto stocke = [this] {
        return QStringLiteral("%1/%2/%3")
            .arg(Config("Avertir_Secondes_Avant_Fin_Enchere"))
            .arg(Config("Avertir_A_Chaque_Nouvelle_Enchere"))
            .arg(Config("Avertir_Fin_Enchere"));
    };
    auto& f = Ouvrir();
    EXPECT_FALSE(f.Check_Temps_Avant_Fin_Enchere->isChecked());
    EXPECT_FALSE(f.C_Heures_Avant_Fin->isEnabled());
    EXPECT_EQ(f.C_Heures_Avant_Fin->currentText(), Texte(Ligne_Configuration::Heures_HH));
    EXPECT_FALSE(f.Check_A_Chaque_Nouvelle_Enchere->isChecked());
    EXPECT_TRUE(f.Check_Fin_Enchere->isChecked());
    f.Check_Temps_Avant_Fin_Enchere->setChecked(true);
    f.C_Heures_Avant_Fin->setCurrentIndex(1);
    f.C_Minutes_Avant_Fin->setCurrentIndex(30);
    f.Check_A_Chaque_Nouvelle_Enchere->setChecked(true);
    f.Check_Fin_Enchere->setChecked(false);
    f.B_Valider_Click();
    EXPECT_TRUE(messages.empty());
    // Index 1 for the hours and 30 for the minutes give 1 × 3600 + 30 × 60 = 5400 seconds.
    EXPECT_EQ(Option_Avertir_Secondes_Avant_Fin, 5400);
    EXPECT_TRUE(Option_Avertir_A_Chaque_Nouvelle_Enchere);
    EXPECT_FALSE(Option_Avertir_Fin_Enchere);
    EXPECT_EQ(stocke(), "5400/1/-1");

    // Shown again; validating without a change keeps them.
    auto& g = Ouvrir();
    EXPECT_TRUE(g.Check_Temps_Avant_Fin_Enchere->isChecked());
    EXPECT_TRUE(g.C_Heures_Avant_Fin->isEnabled());
    EXPECT_TRUE(g.C_Minutes_Avant_Fin->isEnabled());
    EXPECT_EQ(g.C_Heures_Avant_Fin->currentText(), QStringLiteral("01"));
    EXPECT_EQ(g.C_Minutes_Avant_Fin->currentText(), QStringLiteral("30"));
    EXPECT_TRUE(g.Check_A_Chaque_Nouvelle_Enchere->isChecked());
    EXPECT_FALSE(g.Check_Fin_Enchere->isChecked());
    g.B_Valider_Click();
    EXPECT_EQ(stocke(), "5400/1/-1");
    ASSERT_TRUE(Gestion_BDD::Charger_Configuration());
    EXPECT_EQ(Option_Avertir_Secondes_Avant_Fin, 5400);

    // Unticked, the lead time is no more.
    auto& h = Ouvrir();
    h.Check_Temps_Avant_Fin_Enchere->setChecked(false);
    h.Check_A_Chaque_Nouvelle_Enchere->setChecked(false);
    h.Check_Fin_Enchere->setChecked(true);
    h.B_Valider_Click();
    EXPECT_EQ(Option_Avertir_Secondes_Avant_Fin, -1);
    // Unticked, the lead time becomes -1 in the global and in the row, and the next opening shows
    // both placeholders.
    EXPECT_EQ(stocke(), "-1/-1/1");
    auto& k = Ouvrir();
    EXPECT_FALSE(k.Check_Temps_Avant_Fin_Enchere->isChecked());
    EXPECT_EQ(k.C_Heures_Avant_Fin->currentText(), Texte(Ligne_Configuration::Heures_HH));
    EXPECT_EQ(k.C_Minutes_Avant_Fin->currentText(), Texte(Ligne_Configuration::Minutes_MM));
}

// A save the store refuses is told; the settings hold for this run and the row is unchanged.
TEST_F(SettingsWindow, ASaveTheStoreRefusesIsTold) {
    // Every UPDATE of Config fails from here on. Index 1 and index 0 then ask for a period of 3600
    // seconds.
    base_.Refuser_Ecritures(QStringLiteral("Config"), QStringLiteral("UPDATE"));
    auto& f = Ouvrir();
    f.Check_Rafraichir_Toutes_Les_Encheres->setChecked(true);
    f.C_Heures_Avant_Rafraichir->setCurrentIndex(1);
    f.C_Minutes_Avant_Rafraichir->setCurrentIndex(0);
    f.B_Valider_Click();
    EXPECT_EQ(messages, std::vector<QString>{
                            QStringLiteral("Impossible d'enregistrer la configuration dans la base de données")});
    // The period is applied for this run even though the row keeps its delivered -1, and the
    // failure leaves the diagnostic file Debug17.err.
    EXPECT_EQ(Periode_Rafraichissement, 3600);
    EXPECT_EQ(Config("Secondes_Avant_Rafraichir"), -1);  // as delivered
    EXPECT_TRUE(base_.Diagnostic_Existe(QStringLiteral("Debug17.err")));
}

// Tab goes round the controls in the window's order, Shift+Tab the other way, and the
// durations chosen stay as they are.
TEST_F(SettingsWindow, TabGoesRoundInOrderAndKeepsTheDurations) {
    // Set before opening so that the lists show 01:30 and 02:15. These four texts must survive the
    // tabbing.
    Periode_Rafraichissement = 5400;
    Option_Avertir_Secondes_Avant_Fin = 2 * 3600 + 15 * 60;
    auto& f = Ouvrir();
    // The window must be active for the focus and the Tab keys to reach its controls.
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    const QList<QWidget*> ordre = {f.Check_Telechargement_Images_Encheres,
                                   f.Check_Rafraichir_Encheres_Demarrage,
                                   f.Check_Rafraichir_Toutes_Les_Encheres,
                                   f.C_Heures_Avant_Rafraichir,
                                   f.C_Minutes_Avant_Rafraichir,
                                   f.Check_Temps_Avant_Fin_Enchere,
                                   f.C_Heures_Avant_Fin,
                                   f.C_Minutes_Avant_Fin,
                                   f.Check_A_Chaque_Nouvelle_Enchere,
                                   f.Check_Fin_Enchere,
                                   f.B_Valider,
                                   f.B_Annuler};
    const auto durees = [&f] {
        return QStringList{f.C_Heures_Avant_Rafraichir->currentText(), f.C_Minutes_Avant_Rafraichir->currentText(),
                           f.C_Heures_Avant_Fin->currentText(), f.C_Minutes_Avant_Fin->currentText()};
    };
    const QStringList choisies = {QStringLiteral("01"), QStringLiteral("30"), QStringLiteral("02"),
                                  QStringLiteral("15")};
    ASSERT_EQ(durees(), choisies);
    for (const bool arriere : {false, true}) {
        SCOPED_TRACE(arriere ? "Shift+Tab" : "Tab");
        ordre.first()->setFocus(Qt::OtherFocusReason);
        for (qsizetype i = 1; i <= ordre.size(); ++i) {
            // Forward, key i reaches control i modulo the count, so the last key comes back to the
            // first control. Backward, with 12 controls, key 1 reaches control 11 and key 12
            // reaches control 0.
            const qsizetype attendu = (arriere ? ordre.size() - i : i) % ordre.size();
            EXPECT_EQ(Tabulation(arriere), ordre[attendu]) << "key " << i;
        }
        EXPECT_EQ(durees(), choisies);
    }
}

// Return and the keypad's Enter press the button that has the focus, as Space does.
TEST_F(SettingsWindow, EnterPressesTheFocusedButton) {
    // Return is sent plainly and Enter with the keypad modifier, each on Annuler and on Valider.
    for (const Qt::KeyboardModifier pave : {Qt::NoModifier, Qt::KeypadModifier}) {
        for (const bool valider : {false, true}) {
            SCOPED_TRACE(testing::Message() << "keypad " << (pave != Qt::NoModifier) << ", valider " << valider);
            Option_Telechargement_Images = false;
            // Read before the key, so Annuler is shown to leave the row exactly as it was.
            const qint64 stockee = Config("Telechargement_Images_Encheres");
            auto& f = Ouvrir();
            QApplication::setActiveWindow(&f);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
            f.Check_Telechargement_Images_Encheres->setChecked(true);
            QPushButton* bouton = valider ? f.B_Valider : f.B_Annuler;
            bouton->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), bouton);
            QTest::keyClick(bouton, pave == Qt::NoModifier ? Qt::Key_Return : Qt::Key_Enter, pave);
            EXPECT_FALSE(ui::Configuration::Charge());
            EXPECT_EQ(Option_Telechargement_Images, valider);
            EXPECT_EQ(Config("Telechargement_Images_Encheres"), valider ? 1 : stockee);
        }
    }
}

// "Annuler", the close box and Escape, wherever the focus is, leave every setting as it was.
TEST_F(SettingsWindow, AnnulerTheCloseBoxAndEscapeKeepEverySetting) {
    Periode_Rafraichissement = 5400;
    Secondes_Avant_Rafraichissement = 100;
    const qint64 periode_stockee = Config("Secondes_Avant_Rafraichir");
    enum Sortie { Annuler, Case_Fermer, Echap };
    struct Cas {
        const char* nom;
        Sortie sortie;
        // The Escape cases name the control that takes the focus. Captureless lambdas convert to
        // this function pointer.
        QWidget* (*focus)(ui::Configuration&);
    };
    const Cas cas[] = {
        {"Annuler", Annuler, nullptr},
        {"close box", Case_Fermer, nullptr},
        {"Escape on a check box", Echap,
         [](ui::Configuration& f) -> QWidget* { return f.Check_Telechargement_Images_Encheres; }},
        {"Escape in a duration list", Echap,
         [](ui::Configuration& f) -> QWidget* { return f.C_Minutes_Avant_Rafraichir; }},
        {"Escape on Valider", Echap, [](ui::Configuration& f) -> QWidget* { return f.B_Valider; }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto& f = Ouvrir();
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        // Changes made before leaving: minutes index 45, two boxes ticked and the end-of-auction
        // warning unticked. None of them may stay.
        f.C_Minutes_Avant_Rafraichir->setCurrentIndex(45);
        f.Check_Telechargement_Images_Encheres->setChecked(true);
        f.Check_Rafraichir_Encheres_Demarrage->setChecked(true);
        f.Check_Fin_Enchere->setChecked(false);
        if (c.sortie == Annuler) {
            f.B_Annuler_Click();
        } else if (c.sortie == Case_Fermer) {
            f.close();
        } else {
            c.focus(f)->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), c.focus(f));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }
        EXPECT_FALSE(ui::Configuration::Charge());
        EXPECT_EQ(Periode_Rafraichissement, 5400);
        EXPECT_EQ(Secondes_Avant_Rafraichissement, 100);
        EXPECT_FALSE(Option_Telechargement_Images);
        EXPECT_FALSE(Option_Rafraichir_Au_Demarrage);
        EXPECT_TRUE(Option_Avertir_Fin_Enchere);
        EXPECT_EQ(Config("Secondes_Avant_Rafraichir"), periode_stockee);
        // The next opening shows the settings again, not the abandoned changes.
        auto& g = Ouvrir();
        EXPECT_TRUE(g.Check_Rafraichir_Toutes_Les_Encheres->isChecked());
        EXPECT_EQ(g.C_Heures_Avant_Rafraichir->currentText(), QStringLiteral("01"));
        EXPECT_EQ(g.C_Minutes_Avant_Rafraichir->currentText(), QStringLiteral("30"));
        EXPECT_FALSE(g.Check_Telechargement_Images_Encheres->isChecked());
        ui::Configuration::Decharger();
    }
}

// Escape in an open duration list closes the list only: the window stays, and the next
// Escape leaves it.
TEST_F(SettingsWindow, EscapeInAnOpenListClosesTheListOnly) {
    auto& f = Ouvrir();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.Check_Rafraichir_Toutes_Les_Encheres->setChecked(true);
    f.C_Heures_Avant_Rafraichir->setFocus(Qt::TabFocusReason);
    // The list is opened, and the test waits until its view is visible before sending Escape to
    // the focused widget.
    f.C_Heures_Avant_Rafraichir->showPopup();
    QWidget* liste = f.C_Heures_Avant_Rafraichir->view();
    ASSERT_TRUE(QTest::qWaitFor([liste] { return liste->isVisible(); }, 5000));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([liste] { return !liste->isVisible(); }, 5000));
    // The first Escape only hid the list, so the window is still loaded; the second Escape closes
    // it.
    EXPECT_TRUE(ui::Configuration::Charge());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(ui::Configuration::Charge());
}

}  // namespace
