/*
 * Tests the window that offers a new update: its texts and colour, and what each answer does.
 * "Oui" asks for a folder through Etat_Application::Selecteur_Dossier, which the fixture replaces
 * with a recorder that keeps the dialog's title and returns reponse_dossier_. A folder that is not
 * blank goes into Dossier_MAJ and starts the download timer, while a blank folder, "Non", Escape
 * or quitting during the choice leave the timer stopped. Each answer unloads the window.
 */
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

#include "auction_pages/update.h"
#include "aux_windows/update_question.h"
#include "foundations/globals.h"
#include "foundations/window_state.h"
#include "support/qstring_print.h"

namespace {

class UpdateQuestion : public ::testing::Test {
protected:
    // Each test starts with an update on offer, no folder and the download timer stopped, so only
    // the test's own answer can start it.
    void SetUp() override {
        MAJ_Disponible = true;
        Dossier_MAJ.clear();
        Etat_Application::Timer_Telechargement_MAJ().stop();
        // An empty reponse_dossier_, its default, acts as a dialog closed without a choice.
        Etat_Application::Selecteur_Dossier = [this](const QString& titre) {
            titres_.append(titre);
            return reponse_dossier_;
        };
    }
    QString reponse_dossier_;
    QStringList titres_;
};

TEST_F(UpdateQuestion, Texts) {
    ui::Form_MAJ_Disponible& q = ui::Form_MAJ_Disponible::Instance();
    EXPECT_EQ(q.windowTitle(), QStringLiteral("Nouvelle mise à jour disponible"));
    EXPECT_EQ(q.Label_Message_1->text(),
              QStringLiteral("Une nouvelle mise à jour est disponible ! Voulez-vous la télécharger ?"));
    EXPECT_EQ(q.Label_Message_2->text(), QStringLiteral("IMPORTANT :"));
    EXPECT_EQ(q.Label_Message_3->text(),
              QStringLiteral("Une fois le téléchargement terminé, quittez Pivex, décompressez le fichier téléchargé et "
                             "double-cliquez sur le fichier exécutable pour lancer l'installation de la mise à jour."));
    EXPECT_EQ(q.B_OUI->text(), QStringLiteral("Oui"));
    EXPECT_EQ(q.B_NON->text(), QStringLiteral("Non"));
    // The background is checked as an exact RGB colour of the window's palette.
    EXPECT_EQ(q.palette().color(QPalette::Window), QColor(216, 228, 248));
}

TEST_F(UpdateQuestion, YesWithAFolderStartsTheDownload) {
    reponse_dossier_ = QStringLiteral("/tmp/maj");
    ui::Form_MAJ_Disponible::Instance().show();
    QTest::mouseClick(ui::Form_MAJ_Disponible::Instance().B_OUI, Qt::LeftButton);
    EXPECT_FALSE(ui::Form_MAJ_Disponible::Charge());
    EXPECT_EQ(Dossier_MAJ, QStringLiteral("/tmp/maj"));
    EXPECT_TRUE(Etat_Application::Timer_Telechargement_MAJ().isActive());
    // One "Oui" opens the folder dialog exactly once.
    ASSERT_EQ(titres_.size(), 1);
    EXPECT_EQ(titres_[0], QStringLiteral("Sélectionnez le répertoire où le fichier sera téléchargé.\r\n"
                                         "Après le téléchargement, quittez Pivex, décompressez le fichier et "
                                         "double-cliquez sur le fichier exécutable."));
}

// Return and the keypad's Enter press the button that has the focus, as Space does.
TEST_F(UpdateQuestion, EnterPressesTheFocusedButton) {
    reponse_dossier_ = QStringLiteral("/tmp/maj");
    // Return is sent with no modifier, Enter with the keypad modifier, once on each button.
    for (const Qt::KeyboardModifier pave : {Qt::NoModifier, Qt::KeypadModifier}) {
        for (const bool oui : {false, true}) {
            SCOPED_TRACE(testing::Message() << "keypad " << (pave != Qt::NoModifier) << ", oui " << oui);
            // The titles and the timer are shared by all four rounds, so each round starts from an
            // empty list and a stopped timer.
            titres_.clear();
            Etat_Application::Timer_Telechargement_MAJ().stop();
            ui::Form_MAJ_Disponible& q = ui::Form_MAJ_Disponible::Instance();
            q.show();
            // Key presses reach the focused button only once the window is active.
            QApplication::setActiveWindow(&q);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&q));
            QPushButton* bouton = oui ? q.B_OUI : q.B_NON;
            bouton->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), bouton);
            QTest::keyClick(bouton, pave == Qt::NoModifier ? Qt::Key_Return : Qt::Key_Enter, pave);
            EXPECT_FALSE(ui::Form_MAJ_Disponible::Charge());
            // "Non" opens no folder dialog and starts nothing.
            EXPECT_EQ(titres_.size(), oui ? 1 : 0);
            EXPECT_EQ(Etat_Application::Timer_Telechargement_MAJ().isActive(), oui);
        }
    }
}

// "Oui" with no folder chosen, "Non", and Escape (which answers "Non" wherever the focus is)
// download nothing.
TEST_F(UpdateQuestion, YesCancelledOrNoDownloadsNothing) {
    struct Cas {
        const char* nom;
        bool oui;  // the button clicked, or that has the focus for Escape
        // What the folder dialog returns in that case.
        QString dossier;
        bool echap = false;
    };
    // An empty answer stands for a cancelled dialog, two spaces for a blank one; the Escape case
    // puts the focus on "Oui" to show that the focus does not decide.
    for (const Cas& c : {Cas{"dossier annulé", true, QString()}, Cas{"dossier de blancs", true, QStringLiteral("  ")},
                         Cas{"non", false, QStringLiteral("/tmp/maj")},
                         Cas{"Escape on Oui", true, QStringLiteral("/tmp/maj"), true}}) {
        SCOPED_TRACE(c.nom);
        reponse_dossier_ = c.dossier;
        ui::Form_MAJ_Disponible& q = ui::Form_MAJ_Disponible::Instance();
        q.show();
        if (c.echap) {
            QApplication::setActiveWindow(&q);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&q));
            q.B_OUI->setFocus(Qt::TabFocusReason);
            QTest::keyClick(q.B_OUI, Qt::Key_Escape);
        } else {
            QTest::mouseClick(c.oui ? q.B_OUI : q.B_NON, Qt::LeftButton);
        }
        EXPECT_FALSE(ui::Form_MAJ_Disponible::Charge());
        EXPECT_FALSE(Etat_Application::Timer_Telechargement_MAJ().isActive());
        EXPECT_TRUE(MAJ_Disponible);  // the update picture keeps offering it
    }
    // Each of the two "Oui" clicks opens the dialog once, even though its answer is blank.
    EXPECT_EQ(titres_.size(), 2);  // "Non" and Escape ask for no folder
}

TEST_F(UpdateQuestion, QuittingDuringTheFolderChoiceStartsNothing) {
    // "&Quitter" from the tray menu while the folder dialog is open: once the program
    // quits, no timer of the main window starts again.
    Etat_Application::Selecteur_Dossier = [](const QString&) {
        Application_En_Fermeture = true;
        return QStringLiteral("/tmp/maj");
    };
    // The click handler is called directly; the window need not be shown for it.
    ui::Form_MAJ_Disponible::Instance().B_OUI_Click();
    EXPECT_FALSE(Etat_Application::Timer_Telechargement_MAJ().isActive());
    EXPECT_FALSE(ui::Form_MAJ_Disponible::Charge());
    // The closing flag is global, and later tests would see a program that is ending.
    Application_En_Fermeture = false;
}

}  // namespace
