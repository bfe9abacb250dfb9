// What stays in front under a real window manager: the windows that serve the main window
// stay above it when the user clicks the main window with the real pointer, as the window
// manager's stacking (_NET_CLIENT_LIST_STACKING) tells.
#include <gtest/gtest.h>
#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <memory>

#include "aux_windows/busy_window.h"
#include "aux_windows/systray.h"
#include "aux_windows/update_question.h"
#include "aux_windows/yes_no.h"
#include "foundations/globals.h"
#include "foundations/texts.h"
#include "foundations/window_state.h"
#include "main_window/adding.h"
#include "main_window/application_window.h"
#include "main_window/shutdown.h"
#include "support/temp_database.h"
#include "window_manager/x_keys.h"
#include "window_manager/x_session.h"
#include "window_manager/x_tray.h"

namespace {

QString Texte(const QRect& r) {
    return QStringLiteral("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// The stack from its top, for a message.
std::string Decrire_Pile(const QList<WId>& pile) {
    QString texte;
    for (qsizetype i = pile.size() - 1; i >= 0; --i) texte += QStringLiteral("\n  ") + Touches_X::Decrire(pile[i]);
    return texte.toStdString();
}

// Counts the presses of the left button that reach a window.
class Clics : public QObject {
public:
    int Nombre = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) ++Nombre;
        return false;
    }
};

// The main window shown and centred as the start-up leaves it.
class Stacking : public Test_Base {
protected:
    void SetUp() override {
        EXIGER_SESSION_X();
        ui::Application& f = ui::Application::Instance();
        Etat_Application::Definir_Enabled(true);
        // Where the window manager puts it: the program moves it no further.
        f.show();
        Fenetre_Principale_Affichee = true;
        ASSERT_TRUE(QTest::qWaitFor([&f] { return Session_X::Cadre(f.winId()).isValid(); }, 10000))
            << "the main window was not framed";
    }
    void TearDown() override {
        if (::Progression::Charge) ::Progression::Unload();
        ui::Form_MAJ_Disponible::Decharger();
        ui::Systray::Decharger();
        ui::Application::Instance().hide();
        Fenetre_Principale_Affichee = false;
        QApplication::processEvents();
    }

    // An add that fails, as the user's: the busy window shows its red line in front of the
    // main window, which waits disabled for the user to close it.
    static ui::Progression& Ajout_Echoue() {
        Etat_Application::Definir_T_Adresse(QStringLiteral("http://www.example.com/itm/1"));
        ui::Photo_Ajouter_Click();
        EXPECT_EQ(::Progression::Label_Progression_Couleur, 255);
        EXPECT_FALSE(ui::Application::Instance().isEnabled());
        return ui::Progression::Instance();
    }

    // Whether `devant` stands above the main window before and after a click of the real
    // pointer on the main window, beside it, once the window manager has dealt with the click.
    static ::testing::AssertionResult Reste_Devant_Apres_Clic(QWidget& devant) {
        ui::Application& f = ui::Application::Instance();
        QRect principale, cadre;
        QList<WId> pile;
        auto au_dessus = [&] {
            pile = Touches_X::Pile();
            const qsizetype bas = pile.indexOf(f.winId()), haut = pile.indexOf(devant.winId());
            return bas >= 0 && haut > bas;
        };
        // A point of the main window's client area beside the window in front, once it stands
        // where it is placed: halfway down between the two frames' tops, well under the title
        // bar.
        QPoint clic;
        auto place = [&] {
            principale = Session_X::Cadre(f.winId());
            cadre = Session_X::Cadre(devant.winId());
            clic = QPoint(principale.left() + principale.width() / 8, (principale.top() + cadre.top()) / 2);
            return principale.isValid() && cadre.isValid() && principale.contains(clic) && !cadre.contains(clic) &&
                   clic.y() >= principale.top() + 40;
        };
        if (!QTest::qWaitFor([&] { return place() && au_dessus(); }, 10000)) {
            if (!place())
                return ::testing::AssertionFailure()
                       << "no room to click the main window: its frame " << Texte(principale).toStdString()
                       << ", the window's " << Texte(cadre).toStdString();
            au_dessus();
            return ::testing::AssertionFailure()
                   << "not in front of the main window once shown; stack from the top:" << Decrire_Pile(pile);
        }
        Clics clics;
        f.windowHandle()->installEventFilter(&clics);
        const bool envoye = Touches_X::Cliquer(clic);
        const bool recu = envoye && QTest::qWaitFor([&clics] { return clics.Nombre > 0; }, 5000);
        f.windowHandle()->removeEventFilter(&clics);
        if (!recu)
            return ::testing::AssertionFailure()
                   << (envoye ? "the click did not reach the main window" : "the click could not be sent");
        // What the window manager and the program did about the click, then the stack.
        QApplication::processEvents();
        if (!Touches_X::Attendre_Gestionnaire())
            return ::testing::AssertionFailure() << "the window manager did not answer";
        QApplication::processEvents();
        if (!au_dessus())
            return ::testing::AssertionFailure()
                   << "the click raised the main window over it; stack from the top:" << Decrire_Pile(pile);
        return ::testing::AssertionSuccess();
    }
};

// After an add that fails, a click on the greyed main window leaves the busy window and its
// red line in front, still enabled: its close box gives the main window back. Also once the
// main window came back from the tray, which hides and shows the busy window with it.
TEST_F(Stacking, TheBusyWindowOfAFailedAddStaysAboveTheClickedMainWindow) {
    for (const bool par_la_zone : {false, true}) {
        SCOPED_TRACE(par_la_zone ? "back from the tray" : "as shown");
        ui::Progression& p = Ajout_Echoue();
        if (par_la_zone) {
            // Two double-clicks on the tray icon, the first once the busy window is up, the
            // second once both windows have gone, as the user sees them.
            ui::Application& f = ui::Application::Instance();
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    const QList<WId> pile = Touches_X::Pile();
                    return pile.indexOf(p.winId()) > pile.indexOf(f.winId()) && pile.contains(f.winId());
                },
                10000))
                << "the busy window did not come up, from the top:" << Decrire_Pile(Touches_X::Pile());
            Instance_Verifiee = true;
            ui::Systray& zone = ui::Systray::Instance();
            zone.Form_MouseMove(ui::Messages_Systray::Double_Clic_Gauche);
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    const QList<WId> pile = Touches_X::Pile();
                    return !pile.contains(f.winId()) && !pile.contains(p.winId());
                },
                10000))
                << "still managed, from the top:" << Decrire_Pile(Touches_X::Pile());
            zone.Form_MouseMove(ui::Messages_Systray::Double_Clic_Gauche);
        }
        EXPECT_TRUE(p.isEnabled());
        EXPECT_TRUE(Reste_Devant_Apres_Clic(p));
        ASSERT_TRUE(Touches_X::Fermer(p.winId()));
        EXPECT_TRUE(QTest::qWaitFor([] { return !ui::Progression::Charge(); }, 5000)) << "the close box did nothing";
        EXPECT_TRUE(ui::Application::Instance().isEnabled());
    }
}

// The main window closed to the notification area by its close box while the busy window
// waits: once the user brings it back from there, the busy window is back in front of it.
TEST_F(Stacking, TheBusyWindowComesBackInFrontWithTheMainWindow) {
    ui::Application& f = ui::Application::Instance();
    Option_Confirmer_Reduire = false;
    ui::Brancher_Fermeture(f);
    Instance_Verifiee = true;
    std::unique_ptr<Bureau_X::Zone_Notification> notification;
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        notification = std::make_unique<Bureau_X::Zone_Notification>();
        ASSERT_TRUE(notification->Prise());
        ASSERT_TRUE(QTest::qWaitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, 5000));
    }
    ui::Progression& p = Ajout_Echoue();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QList<WId> pile = Touches_X::Pile();
            return pile.contains(f.winId()) && pile.indexOf(p.winId()) > pile.indexOf(f.winId());
        },
        10000))
        << "the busy window did not come up, from the top:" << Decrire_Pile(Touches_X::Pile());
    ASSERT_TRUE(Touches_X::Fermer(f.winId()));
    ASSERT_TRUE(QTest::qWaitFor([&f] { return !f.isVisible() && !Touches_X::Visible(f.winId()); }, 5000))
        << "the close box did not hide the main window";
    ui::Systray::Instance().Form_MouseMove(ui::Messages_Systray::Double_Clic_Gauche);
    EXPECT_TRUE(Reste_Devant_Apres_Clic(p));
    if (notification) {
        notification.reset();
        EXPECT_TRUE(QTest::qWaitFor([] { return !QSystemTrayIcon::isSystemTrayAvailable(); }, 5000));
    }
}

// The update question, modeless over the main window, stays above it when the user clicks
// the main window.
TEST_F(Stacking, TheUpdateQuestionStaysAboveTheClickedMainWindow) {
    ui::Form_MAJ_Disponible& q = ui::Form_MAJ_Disponible::Instance();
    q.show();
    EXPECT_TRUE(Reste_Devant_Apres_Clic(q));
}

// The yes/no box, which disables the main window while it waits, stays above it when the
// user clicks the greyed main window.
TEST_F(Stacking, TheYesNoBoxStaysAboveTheClickedMainWindow) {
    ui::Application::Instance().setEnabled(false);
    ui::Form_Message boite;
    boite.show();
    boite.Afficher_Message(QStringLiteral("Voulez-vous supprimer cette annonce ?"));
    EXPECT_TRUE(Reste_Devant_Apres_Clic(boite));
    ui::Application::Instance().setEnabled(true);
}

// The busy window of the refresh of all, shown while `boite` is open: whether `boite` stands
// above it once the window manager has dealt with both (the stack, from the top, in `pile`).
bool Reste_Devant_Progression(QWidget& boite, std::string& pile) {
    bool devant = false;
    if (QTest::qWaitFor([&boite] { return Touches_X::Pile().contains(boite.winId()); }, 10000)) {
        ::Progression::Show();
        ::Progression::Caption = Gestion_Langues::Texte_General(Ligne_General::Rafraichissement_Ensemble);
        ::Progression::Sur_Changement();
        ui::Progression& p = ui::Progression::Instance();
        if (QTest::qWaitFor([&p] { return Touches_X::Pile().contains(p.winId()); }, 10000) &&
            Touches_X::Attendre_Gestionnaire()) {
            devant = QTest::qWaitFor(
                [&] {
                    const QList<WId> ordre = Touches_X::Pile();
                    return ordre.indexOf(boite.winId()) > ordre.indexOf(p.winId());
                },
                5000);
        }
    }
    pile = Decrire_Pile(Touches_X::Pile());
    return devant;
}

// Clicks the middle of a button with the real pointer, where the X server has its window
// (wherever the window manager moved it).
bool Cliquer_Bouton(QWidget& bouton) {
    QWidget& fenetre = *bouton.window();
    return Touches_X::Cliquer(Touches_X::Origine(fenetre.winId()) +
                              bouton.mapTo(&fenetre, bouton.rect().center()) * fenetre.devicePixelRatio());
}

// A refresh of all that starts while a question is open (the clock ticks on during it) shows
// its busy window after it: the question stays in front of the busy window, and a click of the
// real pointer on its button answers it. A deletion's question (its "OUI"), and the update
// question (its "Non").
TEST_F(Stacking, AnOpenQuestionStaysAboveTheBusyWindowShownAfterIt) {
    ui::Brancher_Progression();
    {
        SCOPED_TRACE("deletion's question");
        bool devant = false, recu = false;
        std::string pile;
        QTimer::singleShot(0, [&] {
            ui::Form_Message* boite = ui::Question_Affichee();
            ASSERT_NE(boite, nullptr);
            devant = Reste_Devant_Progression(*boite, pile);
            recu = Cliquer_Bouton(*boite->C_Oui) &&
                   QTest::qWaitFor([boite] { return boite->Get_Reponse_Utilisateur() != 0; }, 5000);
            // A box left unanswered ends the wait rather than hang the test.
            if (!recu) Application_En_Fermeture = true;
        });
        const qint16 reponse = ui::Poser_Question(QStringLiteral("Voulez-vous vraiment supprimer cette annonce ?"));
        Application_En_Fermeture = false;
        EXPECT_TRUE(devant) << "the busy window covers the question; stack from the top:" << pile;
        EXPECT_TRUE(recu) << "the click on OUI did not reach the question";
        EXPECT_EQ(reponse, 1);
        ::Progression::Unload();
    }
    {
        SCOPED_TRACE("update question");
        ui::Form_MAJ_Disponible& q = ui::Form_MAJ_Disponible::Instance();
        q.show();
        std::string pile;
        EXPECT_TRUE(Reste_Devant_Progression(q, pile))
            << "the busy window covers the question; stack from the top:" << pile;
        ASSERT_TRUE(Cliquer_Bouton(*q.B_NON));
        EXPECT_TRUE(QTest::qWaitFor([] { return !ui::Form_MAJ_Disponible::Charge(); }, 5000))
            << "the click on Non did not reach the question";
    }
}

}  // namespace
