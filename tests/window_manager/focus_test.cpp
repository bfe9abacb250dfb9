// Focus as a real window manager gives it: the small windows that the program opens over
// the main window are activated by openbox, and Enter in them answers as the user expects.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "aux_windows/close_notice.h"
#include "aux_windows/window_placement.h"
#include "aux_windows/yes_no.h"
#include "foundations/globals.h"
#include "main_window/application_window.h"
#include "main_window/shutdown.h"
#include "support/temp_database.h"
#include "window_manager/x_session.h"

namespace {

ui::Form_Message* Boite_Affichee() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* boite = qobject_cast<ui::Form_Message*>(w); boite && boite->isVisible()) return boite;
    return nullptr;
}

class Focus : public Test_Base {
protected:
    void SetUp() override {
        EXIGER_SESSION_X();
        ui::Application& f = ui::Application::Instance();
        f.show();
        ui::Centrer_Sur_Ecran(f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    }
    void TearDown() override {
        Application_En_Fermeture = false;
        if (ui::Application::Charge()) ui::Application::Instance().hide();
    }
};

// A deletion's question opens active, with the focus on "NON": Enter answers no.
TEST_F(Focus, YesNoQuestionOpensActiveWithTheFocusOnNo) {
    QString focus_vu = QStringLiteral("(none)");
    bool active = false;
    QTimer::singleShot(0, [&] {
        ui::Form_Message* boite = Boite_Affichee();
        ASSERT_NE(boite, nullptr);
        active = QTest::qWaitFor([boite] { return QApplication::activeWindow() == boite; }, 10000);
        if (QWidget* focus = QApplication::focusWidget()) {
            focus_vu = focus->objectName();
            QTest::keyClick(focus, Qt::Key_Return);
        }
        // A box left unanswered ends the wait rather than hang the test.
        if (boite->Get_Reponse_Utilisateur() == 0) Application_En_Fermeture = true;
    });
    EXPECT_EQ(ui::Poser_Question(QStringLiteral("Voulez-vous vraiment supprimer cette annonce ?")), 2);
    EXPECT_TRUE(active);
    EXPECT_EQ(focus_vu, QStringLiteral("C_NON"));
}

// The close box shows the "Astuce" notice, active: Enter closes it, whatever control of it
// has the focus.
TEST_F(Focus, CloseNoticeOpensActiveAndEnterClosesIt) {
    Option_Confirmer_Reduire = true;
    QCloseEvent fermeture;
    ui::Form_QueryUnload(&fermeture);
    ASSERT_TRUE(ui::Confirmer_Fermer::Charge());
    ui::Confirmer_Fermer& n = ui::Confirmer_Fermer::Instance();
    ASSERT_TRUE(QTest::qWaitFor([&n] { return QApplication::activeWindow() == &n; }, 10000))
        << "active: "
        << (QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "none");
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    ASSERT_EQ(focus->window(), &n);
    QTest::keyClick(focus, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([] { return !ui::Confirmer_Fermer::Charge(); }, 5000))
        << "focus on " << focus->objectName().toStdString();
}

}  // namespace
