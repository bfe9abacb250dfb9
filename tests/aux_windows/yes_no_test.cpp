/*
 * Tests the yes/no box Form_Message and Poser_Question. A box records 1 for "OUI" and 2 for "NON",
 * 0 before any answer, without closing; the tests also cover keys, focus, dragging and centring.
 * Poser_Question opens a box of its own, disables the main window while it waits and enables it
 * again, and returns the answer, or 0 once the program starts closing. Definir_Prochaine_Reponse
 * queues answers that the next questions take in order, without a click. The fixture records
 * Etat_Application::Enabled at each change into etats_, so a test sees the order of disabling and
 * enabling.
 */
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "aux_windows/yes_no.h"
#include "foundations/globals.h"
#include "foundations/window_state.h"
#include "main_window/application_window.h"
#include "support/qstring_print.h"
#include "support/tab_key.h"

namespace {

class YesNoBox : public ::testing::Test {
protected:
    void SetUp() override {
        // Not closing, main window enabled and no queued answers: an answer left queued by another
        // test would answer a question here.
        Application_En_Fermeture = false;
        Etat_Application::Definir_Enabled(true);
        ui::Form_Message::Oublier_Prochaines_Reponses();
        Etat_Application::Sur_Changement = [this] { etats_.append(Etat_Application::Enabled); };
    }
    QList<bool> etats_;  // the main window's Enabled at each change
};

TEST_F(YesNoBox, TheButtonsRecordTheAnswerWithoutClosingTheBox) {
    ui::Form_Message boite;
    boite.show();
    // No button pressed yet.
    EXPECT_EQ(boite.Get_Reponse_Utilisateur(), 0);
    EXPECT_EQ(boite.T_Message->toPlainText(), QString());
    EXPECT_EQ(boite.C_Oui->text(), QStringLiteral("OUI"));
    EXPECT_EQ(boite.C_NON->text(), QStringLiteral("NON"));

    boite.Afficher_Message(QStringLiteral("Voulez-vous vraiment supprimer cette annonce ?"));
    EXPECT_EQ(boite.T_Message->toPlainText(), QStringLiteral("Voulez-vous vraiment supprimer cette annonce ?"));
    // The message also becomes the box's title.
    EXPECT_EQ(boite.windowTitle(), QStringLiteral("Voulez-vous vraiment supprimer cette annonce ?"));

    // The last click wins: "NON" records 2, then "OUI" replaces it with 1.
    QTest::mouseClick(boite.C_NON, Qt::LeftButton);
    EXPECT_EQ(boite.Get_Reponse_Utilisateur(), 2);
    QTest::mouseClick(boite.C_Oui, Qt::LeftButton);
    EXPECT_EQ(boite.Get_Reponse_Utilisateur(), 1);
    EXPECT_TRUE(boite.isVisible());

    // Closing it otherwise than by a button is refused.
    EXPECT_FALSE(boite.close());
    EXPECT_TRUE(boite.isVisible());
}

// Return and the keypad's Enter press the button that has the focus, as Space does.
TEST_F(YesNoBox, EnterPressesTheFocusedButton) {
    // Return is sent with no modifier, Enter with the keypad modifier, on each button in turn.
    for (const Qt::KeyboardModifier pave : {Qt::NoModifier, Qt::KeypadModifier}) {
        for (const qint16 reponse :
             {ui::Codes_Reponse_Utilisateur::Reponse_Oui, ui::Codes_Reponse_Utilisateur::Reponse_Non}) {
            SCOPED_TRACE(testing::Message() << "keypad " << (pave != Qt::NoModifier) << ", answer " << reponse);
            ui::Form_Message boite;
            boite.show();
            // Keys reach the focused widget only once the box is the active window.
            QApplication::setActiveWindow(&boite);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&boite));
            QPushButton* bouton = reponse == ui::Codes_Reponse_Utilisateur::Reponse_Oui ? boite.C_Oui : boite.C_NON;
            bouton->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), bouton);
            QTest::keyClick(QApplication::focusWidget(), pave == Qt::NoModifier ? Qt::Key_Return : Qt::Key_Enter, pave);
            EXPECT_EQ(boite.Get_Reponse_Utilisateur(), reponse);
        }
    }
}

// Escape answers "NON", the safe answer, wherever the focus is in the box.
TEST_F(YesNoBox, EscapeAnswersNo) {
    // The stops are found by object name, so these names must match the box's widgets.
    for (const char* focus : {"T_Message", "C_Oui", "C_NON"}) {
        SCOPED_TRACE(focus);
        ui::Form_Message boite;
        boite.show();
        QApplication::setActiveWindow(&boite);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&boite));
        boite.findChild<QWidget*>(QLatin1String(focus))->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(focus));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(boite.Get_Reponse_Utilisateur(), ui::Codes_Reponse_Utilisateur::Reponse_Non);
    }
}

// Tab goes round the question and the two buttons, and each stop shows that it has the focus:
// the picture of the stop differs with the focus there and on each other stop.
TEST_F(YesNoBox, EveryTabStopShowsTheFocus) {
    ui::Form_Message boite;
    boite.show();
    boite.Afficher_Message(QStringLiteral("Voulez-vous vraiment supprimer cette annonce ?"));
    QApplication::setActiveWindow(&boite);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&boite));
    // A steady caret: a blinking one could be caught off.
    const int clignotement = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    QList<QWidget*> arrets;
    // Each of three Tab presses records the widget it reaches; the set must hold exactly the three
    // stops, so each is reached once whatever the start.
    for (int i = 0; i < 3; ++i) arrets << Tabulation();
    EXPECT_EQ(QSet<QWidget*>(arrets.begin(), arrets.end()),
              (QSet<QWidget*>{boite.T_Message, boite.C_Oui, boite.C_NON}));
    // The area of one stop, grabbed after the events have been processed so that the focus change
    // is painted.
    auto image = [&boite](QWidget* arret, QWidget* focus) {
        focus->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        return boite.grab(arret->geometry()).toImage();
    };
    for (QWidget* arret : arrets) {
        SCOPED_TRACE(arret->objectName().toStdString());
        const QImage avec = image(arret, arret);
        for (QWidget* autre : arrets) {
            if (autre == arret) continue;
            // A stop with the focus must look different from the same stop while any other stop
            // has it.
            EXPECT_TRUE(avec != image(arret, autre))
                << "the same with the focus on " << autre->objectName().toStdString();
        }
    }
    QApplication::setCursorFlashTime(clignotement);
}

// A question opens with the focus on "NON", the safe answer: Enter at once answers no.
TEST_F(YesNoBox, QuestionOpensWithTheFocusOnNoAndEnterAnswersNo) {
    for (const Qt::Key touche : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(touche == Qt::Key_Return ? "Return" : "keypad Enter");
        QString focus_vu;
        // The box opens inside Poser_Question, which blocks; this timer fires while it waits and
        // answers from within that wait.
        QTimer::singleShot(0, [&] {
            ui::Form_Message* boite = ui::Question_Affichee();
            ASSERT_NE(boite, nullptr);
            QApplication::setActiveWindow(boite);
            ASSERT_TRUE(QTest::qWaitForWindowActive(boite));
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            focus_vu = QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), touche,
                            touche == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            // A box left unanswered ends the wait rather than hang the test.
            if (boite->Get_Reponse_Utilisateur() == 0) Application_En_Fermeture = true;
        });
        // 2 is "NON", which had the focus.
        EXPECT_EQ(ui::Poser_Question(QStringLiteral("Voulez-vous vraiment supprimer cette annonce ?")), 2);
        EXPECT_EQ(focus_vu, QStringLiteral("C_NON"));
        Application_En_Fermeture = false;
    }
}

TEST_F(YesNoBox, DraggingTheBoxGivesNoAnswer) {
    ui::Form_Message boite;
    boite.show();
    const QPoint avant = boite.pos();
    // Pressed at (5, 5) and moved to (35, 25): the box moves by (30, 20).
    QTest::mousePress(&boite, Qt::LeftButton, {}, QPoint(5, 5));
    QMouseEvent glisse(QEvent::MouseMove, QPointF(35, 25), boite.mapToGlobal(QPointF(35, 25)), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&boite, &glisse);
    QTest::mouseRelease(&boite, Qt::LeftButton, {}, QPoint(35, 25));
    EXPECT_EQ(boite.pos(), avant + QPoint(30, 20));
    EXPECT_EQ(boite.Get_Reponse_Utilisateur(), 0);

    // A move with the right button does not drag.
    QMouseEvent droit(QEvent::MouseMove, QPointF(60, 60), boite.mapToGlobal(QPointF(60, 60)), Qt::NoButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(&boite, &droit);
    EXPECT_EQ(boite.pos(), avant + QPoint(30, 20));
}

TEST_F(YesNoBox, TheQuestionDisablesTheMainWindowThenEnablesItAgain) {
    // Answers queued in order: the first question takes 2, the second takes 1.
    ui::Form_Message::Definir_Prochaine_Reponse(2);
    ui::Form_Message::Definir_Prochaine_Reponse(1);
    EXPECT_EQ(ui::Poser_Question(QStringLiteral("Premiere ?")), 2);
    EXPECT_EQ(ui::Poser_Question(QStringLiteral("Seconde ?")), 1);
    // Each question disables the main window and enables it again: two pairs.
    EXPECT_EQ(etats_, (QList<bool>{false, true, false, true}));
    EXPECT_TRUE(Etat_Application::Enabled);
    EXPECT_EQ(ui::Question_Affichee(), nullptr);  // each box is closed by its question
    EXPECT_FALSE(ui::Form_Message::Charge());     // the shared instance is not used
}

TEST_F(YesNoBox, AUserClickDuringTheWaitGivesTheAnswer) {
    QString question_vue;
    // Fired 20 ms into the wait, while the box is open.
    QTimer::singleShot(20, [&] {
        ui::Form_Message* boite = ui::Question_Affichee();
        ASSERT_NE(boite, nullptr);
        question_vue = boite->T_Message->toPlainText();
        EXPECT_FALSE(Etat_Application::Enabled);
        QTest::mouseClick(boite->C_Oui, Qt::LeftButton);
    });
    EXPECT_EQ(ui::Poser_Question(
                  QStringLiteral("Toutes les annonces affichées vont être supprimées. Voulez-vous continuer ?")),
              1);
    EXPECT_EQ(question_vue,
              QStringLiteral("Toutes les annonces affichées vont être supprimées. Voulez-vous continuer ?"));
    EXPECT_TRUE(Etat_Application::Enabled);
}

TEST_F(YesNoBox, QuittingDuringTheQuestionEndsTheWaitWithoutAnAnswer) {
    // The flag set during the wait ends it with 0, closes the box and enables the main window
    // again.
    QTimer::singleShot(20, [] { Application_En_Fermeture = true; });
    EXPECT_EQ(ui::Poser_Question(QStringLiteral("Voulez-vous vraiment supprimer cette annonce ?")), 0);
    EXPECT_EQ(ui::Question_Affichee(), nullptr);
    EXPECT_TRUE(Etat_Application::Enabled);
}

TEST_F(YesNoBox, TheBoxIsCentredOnTheMainWindowEvenHidden) {
    ui::Application& f = ui::Application::Instance();
    f.move(40, 30);
    // Hidden in the tray, the main window still has its frame geometry to centre on.
    f.hide();  // in the tray
    {
        // The box's centre falls on the centre of the main window's frame; for example a frame at
        // left 40 and 800 wide with a box 300 wide gives x = 40 + 400 - 150 = 290.
        ui::Form_Message boite;
        const QRect cadre = f.frameGeometry();
        EXPECT_EQ(boite.pos(), QPoint(qRound(cadre.left() + cadre.width() / 2.0 - boite.width() / 2.0),
                                      qRound(cadre.top() + cadre.height() / 2.0 - boite.height() / 2.0)));
    }
    // The box is gone with its scope, so only the main window is unloaded here.
    ui::Application::Decharger();
}

TEST_F(YesNoBox, TheSharedInstanceLoadsAndUnloads) {
    EXPECT_FALSE(ui::Form_Message::Charge());
    ui::Form_Message& a = ui::Form_Message::Instance();
    // Each call returns the same box until it is unloaded.
    EXPECT_EQ(&a, &ui::Form_Message::Instance());
    EXPECT_TRUE(ui::Form_Message::Charge());
    ui::Form_Message::Decharger();
    EXPECT_FALSE(ui::Form_Message::Charge());
}

}  // namespace
