/*
 * Checks the close notice (ui::Confirmer_Fermer) against the Option_Confirmer_Reduire flag and its
 * stored copy in the Config table. The tests cover the texts and background colour, and show that
 * only OK with the box ticked turns the notice off, both in memory and in the database. They also
 * show that other ways out store nothing, and that Return, keypad Enter and Escape act as OK
 * wherever the focus is. Each check reads the database column back, so a stored value is told
 * apart from one held only in memory.
 */
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "aux_windows/close_notice.h"
#include "foundations/globals.h"
#include "foundations/store/database.h"
#include "support/temp_database.h"

namespace {

// Reads the stored setting straight from the Config row with id 1; the tests expect 1 while the
// notice stays on and 0 once it is turned off.
qint64 Colonne_Confirmer_Reduire() {
    auto rs = Gestion_BDD::Base().OpenRecordset(QStringLiteral("SELECT * FROM Config where id=1"));
    return rs->Fields(QStringLiteral("Confirmer_Reduire_Pivex")).Vers_Entier();
}

class CloseNotice : public Test_Base {
protected:
    // Only the in-memory flag is reset here; the tests expect the stored column to read 1 until a
    // ticked OK writes 0.
    void SetUp() override { Option_Confirmer_Reduire = true; }
};

TEST_F(CloseNotice, TextsAndColours) {
    ui::Confirmer_Fermer& n = ui::Confirmer_Fermer::Instance();
    EXPECT_EQ(n.windowTitle(), QStringLiteral("Astuce"));
    EXPECT_EQ(n.Label1->text(), QStringLiteral("Important : Le bouton"));
    EXPECT_EQ(n.Label2->text(), QStringLiteral("permet de réduire Pivex et non pas de le quitter."));
    EXPECT_EQ(n.Label3->text(),
              QStringLiteral("Pour quitter Pivex, il faut faire un clique droit sur son icône et choisir Quitter."));
    EXPECT_EQ(n.Check_Afficher_Message->text(), QStringLiteral("Ne plus afficher ce message"));
    EXPECT_EQ(n.B_OK->text(), QStringLiteral("OK"));
    EXPECT_FALSE(n.Check_Afficher_Message->isChecked());
    EXPECT_EQ(n.palette().color(QPalette::Window), QColor(216, 228, 248));
    EXPECT_EQ(n.Check_Afficher_Message->palette().color(QPalette::Window), QColor(216, 228, 248));
}

TEST_F(CloseNotice, OkWithTheBoxTickedTurnsTheNoticeOffForGood) {
    ui::Confirmer_Fermer& n = ui::Confirmer_Fermer::Instance();
    n.show();
    n.Check_Afficher_Message->setChecked(true);
    QTest::mouseClick(n.B_OK, Qt::LeftButton);
    EXPECT_FALSE(ui::Confirmer_Fermer::Charge());
    EXPECT_FALSE(Option_Confirmer_Reduire);
    EXPECT_EQ(Colonne_Confirmer_Reduire(), 0);
    // A restart loads the setting off.
    Option_Confirmer_Reduire = true;
    // Reloading the configuration from the database proves the 0 was written, not only set in
    // memory.
    ASSERT_TRUE(Gestion_BDD::Charger_Configuration());
    EXPECT_FALSE(Option_Confirmer_Reduire);
}

TEST_F(CloseNotice, OkWithoutTheBoxOrAnotherCloseLeavesTheSetting) {
    ui::Confirmer_Fermer::Instance().show();
    QTest::mouseClick(ui::Confirmer_Fermer::Instance().B_OK, Qt::LeftButton);
    EXPECT_FALSE(ui::Confirmer_Fermer::Charge());
    EXPECT_TRUE(Option_Confirmer_Reduire);
    EXPECT_EQ(Colonne_Confirmer_Reduire(), 1);

    // Ticked, then closed from its title bar: nothing stored.
    ui::Confirmer_Fermer& n = ui::Confirmer_Fermer::Instance();
    n.show();
    n.Check_Afficher_Message->setChecked(true);
    // A title-bar close ignores the ticked box: only OK stores it.
    n.close();
    EXPECT_FALSE(ui::Confirmer_Fermer::Charge());
    EXPECT_TRUE(Option_Confirmer_Reduire);
    EXPECT_EQ(Colonne_Confirmer_Reduire(), 1);
    // The next close of the main window shows a fresh notice, box unticked.
    EXPECT_FALSE(ui::Confirmer_Fermer::Instance().Check_Afficher_Message->isChecked());
}

// Enter and Escape press "OK", the notice's default button and only way out, wherever the
// focus is (the notice opens with it on the check box): the notice goes, and a ticked box is
// stored as "OK" stores it.
TEST_F(CloseNotice, EnterAndEscapePressOkWhereverTheFocusIs) {
    struct Cas {
        const char* focus;
        Qt::Key touche;
        // The modifier sent with the key; keypad Enter is sent with Qt::KeypadModifier.
        Qt::KeyboardModifiers pave;
        bool cochee;
    };
    // The ticked case comes last because it writes 0 to the column, and every case before it
    // expects 1.
    const Cas cas[] = {
        {"Check_Afficher_Message", Qt::Key_Return, Qt::NoModifier, false},
        {"B_OK", Qt::Key_Return, Qt::NoModifier, false},
        {"Check_Afficher_Message", Qt::Key_Escape, Qt::NoModifier, false},
        {"B_OK", Qt::Key_Escape, Qt::NoModifier, false},
        {"Check_Afficher_Message", Qt::Key_Enter, Qt::KeypadModifier, true},  // last: the setting goes for good
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.focus) + (c.touche == Qt::Key_Return   ? " Return"
                                             : c.touche == Qt::Key_Escape ? " Escape"
                                                                          : " keypad Enter"));
        Option_Confirmer_Reduire = true;
        ui::Confirmer_Fermer& n = ui::Confirmer_Fermer::Instance();
        n.show();
        // The notice must be the active window for the key clicks below to reach its focus widget.
        QApplication::setActiveWindow(&n);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&n));
        n.Check_Afficher_Message->setChecked(c.cochee);
        n.findChild<QWidget*>(QLatin1String(c.focus))->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(c.focus));
        QTest::keyClick(QApplication::focusWidget(), c.touche, c.pave);
        // Polls for up to 5,000 ms until the notice is unloaded, rather than checking at once.
        EXPECT_TRUE(QTest::qWaitFor([] { return !ui::Confirmer_Fermer::Charge(); }, 5000));
        EXPECT_EQ(Option_Confirmer_Reduire, !c.cochee);
        EXPECT_EQ(Colonne_Confirmer_Reduire(), c.cochee ? 0 : 1);
    }
}

}  // namespace
