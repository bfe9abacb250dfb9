// The keyboard stays where the user works, under a real window manager, with keys and clicks
// sent through the X server: at start and after an add the address box has the keyboard, so
// that the next address is typed or pasted and sent at once; while a box of the main window is
// open (a question, the update question, the busy window), a click on the main window leaves
// the activation and the keyboard with the box, and its keys (Escape, Alt+F4) go to it.
#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>
#include <memory>

#include "auction_pages/socket.h"
#include "aux_windows/busy_window.h"
#include "aux_windows/update_question.h"
#include "aux_windows/yes_no.h"
#include "fake_ebay/fake_ebay.h"
#include "foundations/globals.h"
#include "foundations/store/auction_table.h"
#include "foundations/store/grids.h"
#include "foundations/window_state.h"
#include "main_window/adding.h"
#include "main_window/application_window.h"
#include "support/action_window.h"
#include "support/http_test_base.h"
#include "support/real_program.h"
#include "support/temp_database.h"
#include "window_manager/x_keys.h"
#include "window_manager/x_session.h"
#include "window_manager/x_tray.h"

namespace {

// Where the keyboard is, as the X server, the window manager and Qt tell it.
std::string Focus_X() {
    const auto nom = [](const QWidget* w) {
        return w ? (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName())
                 : QStringLiteral("nothing");
    };
    return ("X input focus on " + Touches_X::Decrire(Touches_X::Focus_Clavier()) + ", active window " +
            Touches_X::Decrire(Touches_X::Fenetre_Active()) + ", Qt's active window " +
            nom(QApplication::activeWindow()) + ", Qt's focus on " + nom(QApplication::focusWidget()))
        .toStdString();
}

bool Attendre_Clavier(QWidget& fenetre, int delai_ms = 10000) {
    return QTest::qWaitFor([&fenetre] { return fenetre.isVisible() && Touches_X::Focus_Dans(fenetre.winId()); },
                           delai_ms);
}

// The middle of a control, in the X server's pixels, wherever the window manager put its window.
QPoint Centre_X(const QWidget& w) {
    return Touches_X::Origine(w.window()->winId()) + w.mapTo(w.window(), w.rect().center()) * w.devicePixelRatio();
}

// A point of the main window's client area beside `boite`, a window in front of it, well under
// its title bar; a null point when there is no room.
QPoint A_Cote_De(WId principale, WId boite) {
    QPoint clic;
    const bool place = QTest::qWaitFor(
        [&] {
            const QRect cadre_principal = Session_X::Cadre(principale), cadre = Session_X::Cadre(boite);
            clic =
                QPoint(cadre_principal.left() + cadre_principal.width() / 8, (cadre_principal.top() + cadre.top()) / 2);
            return cadre_principal.isValid() && cadre.isValid() && cadre_principal.contains(clic) &&
                   !cadre.contains(clic) && clic.y() >= cadre_principal.top() + 40;
        },
        10000);
    return place ? clic : QPoint();
}

// Counts the events of one type that a window receives: its activations, the close requests
// that its close box or Alt+F4 make (refused or not).
class Evenements : public QObject {
public:
    explicit Evenements(QEvent::Type type) : type_(type) {}
    int Nombre = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == type_) ++Nombre;
        return false;
    }

private:
    QEvent::Type type_;
};

class Activations : public Evenements {
public:
    Activations() : Evenements(QEvent::WindowActivate) {}
};

const QString kAdresseLampe = QStringLiteral("http://www.ebay.fr/itm/ws/eBayISAPI.dll?ViewItem&item=110000000101");
// An address of no supported site: refused at once, the busy window showing its red line.
const QString kAdresseRefusee = QStringLiteral("http://www.example.com/itm/1");

// The main window shown with the keyboard, its add wired, the fake site behind every host.
class KeyboardStays : public Test_Reseau {
protected:
    void SetUp() override {
        EXIGER_SESSION_X();
        Test_Reseau::SetUp();
        site.Dossier_Annonces = QStringLiteral(PIVEX_FIXTURES_DIR);
        Option_Telechargement_Images = false;
        Gestion_Application::Vider_Table_Encheres();
        Etat_Application::Grille_1().Reinitialiser();
        ui::Brancher_Progression();
        ui::Application& f = Fenetre_Actions::Fenetre();
        Etat_Application::Definir_Enabled(true);
        Etat_Application::Definir_T_Adresse(QString());  // the hint gone, as after a first click
        f.show();
        Fenetre_Principale_Affichee = true;
        // A window manager that has just started may leave a first window without the
        // keyboard: the window asks for it then, as a click on it would give it.
        if (!Attendre_Clavier(f, 2000)) f.activateWindow();
        ASSERT_TRUE(Attendre_Clavier(f)) << Focus_X();
    }
    void TearDown() override {
        Application_En_Fermeture = false;
        ui::Progression::Decharger();
        ui::Form_MAJ_Disponible::Decharger();
        ui::Application::Instance().hide();
        Fenetre_Principale_Affichee = false;
        QApplication::processEvents();
        Test_Reseau::TearDown();
    }

    // Ctrl+V of `adresse` put on the clipboard, then Enter, as the user pastes and sends an
    // address into the box that has the keyboard.
    static ::testing::AssertionResult Coller_Et_Envoyer(const QString& adresse) {
        QGuiApplication::clipboard()->setText(adresse);
        if (!Touches_X::Taper(Qt::Key_V, Qt::ControlModifier)) return ::testing::AssertionFailure() << "no Ctrl+V";
        if (!QTest::qWaitFor([&adresse] { return Fenetre_Actions::Fenetre().T_Adresse->text() == adresse; }, 5000))
            return ::testing::AssertionFailure()
                   << "Ctrl+V pasted nothing into the address box, which holds \""
                   << Fenetre_Actions::Fenetre().T_Adresse->text().toStdString() << "\"; " << Focus_X();
        if (!Touches_X::Taper(Qt::Key_Return)) return ::testing::AssertionFailure() << "no Enter";
        return ::testing::AssertionSuccess();
    }

    // The busy window of a refused add, shown in red, closed by its close box as the user does.
    static void Fermer_Alerte() {
        ASSERT_TRUE(QTest::qWaitFor(
            [] {
                return ::Progression::Charge && ::Progression::Label_Progression_Couleur == 255 &&
                       ui::Progression::Charge() && Touches_X::Visible(ui::Progression::Instance().winId());
            },
            10000))
            << "no red line";
        ASSERT_TRUE(Touches_X::Fermer(ui::Progression::Instance().winId()));
        ASSERT_TRUE(QTest::qWaitFor([] { return !::Progression::Charge; }, 5000)) << "the close box did nothing";
    }

    // A point of the main window's client area beside `boite`; a null point when there is no
    // room.
    static QPoint A_Cote(QWidget& boite) { return A_Cote_De(ui::Application::Instance().winId(), boite.winId()); }

    Base_Temporaire base_;
};

struct Cas_Ajout {
    const char* nom;
    QString adresse;
    bool stocke;  // stored: the busy window closes by itself; else the user closes its alert
};

void PrintTo(const Cas_Ajout& c, std::ostream* os) { *os << c.nom; }

class AfterAnAdd : public KeyboardStays, public ::testing::WithParamInterface<Cas_Ajout> {};

// The address pasted into the box and sent with Enter; once the add is over (its busy window
// closed), the box has the keyboard again: the next address is pasted and sent at once.
TEST_P(AfterAnAdd, TheAddressBoxHasTheKeyboardForTheNextAddress) {
    ui::Application& f = ui::Application::Instance();
    ASSERT_TRUE(Touches_X::Cliquer(Centre_X(*f.T_Adresse)));
    ASSERT_TRUE(QTest::qWaitFor(
        [&f] { return QApplication::focusWidget() == f.T_Adresse && Touches_X::Focus_Dans(f.winId()); }, 5000))
        << Focus_X();
    ASSERT_TRUE(Coller_Et_Envoyer(GetParam().adresse));
    if (GetParam().stocke) {
        ASSERT_TRUE(QTest::qWaitFor(
            [] {
                return !::Progression::Charge && Etat_Application::Grille_1().Rows() > 1 &&
                       Etat_Application::Grille_1().TextMatrix(1, 0) == QStringLiteral("110000000101");
            },
            20000))
            << "the auction was not added: " << ::Progression::Label_Progression.toStdString() << ", "
            << site.Chemins.size() << " requests";
    } else {
        Fermer_Alerte();
    }
    EXPECT_TRUE(QTest::qWaitFor(
        [&f] {
            return f.isEnabled() && QApplication::focusWidget() == f.T_Adresse && Touches_X::Focus_Dans(f.winId());
        },
        5000))
        << Focus_X();
    ASSERT_TRUE(Coller_Et_Envoyer(kAdresseRefusee));
    Fermer_Alerte();
}

INSTANTIATE_TEST_SUITE_P(Adds, AfterAnAdd,
                         ::testing::Values(Cas_Ajout{"Stored", kAdresseLampe, true},
                                           Cas_Ajout{"Refused", kAdresseRefusee, false}),
                         [](const ::testing::TestParamInfo<Cas_Ajout>& info) { return std::string(info.param.nom); });

// A click on the main window while a deletion's question waits: the window manager activates
// the greyed main window, which hands the activation back to the question; Escape then answers
// no there. The question closed, the address box that had the keyboard before has it again.
TEST_F(KeyboardStays, AClickOnTheMainWindowLeavesTheKeyboardWithTheQuestion) {
    ui::Application& f = ui::Application::Instance();
    ASSERT_TRUE(Touches_X::Cliquer(Centre_X(*f.T_Adresse)));
    ASSERT_TRUE(QTest::qWaitFor([&f] { return QApplication::focusWidget() == f.T_Adresse; }, 5000)) << Focus_X();
    Activations activations;
    bool repris = false;
    std::string ou;
    QTimer::singleShot(0, [&] {
        ui::Form_Message* boite = ui::Question_Affichee();
        ASSERT_NE(boite, nullptr);
        if (!Attendre_Clavier(*boite)) ADD_FAILURE() << "the question never had the keyboard; " << Focus_X();
        const QPoint clic = A_Cote(*boite);
        f.installEventFilter(&activations);
        if (Touches_X::Cliquer(clic) && QTest::qWaitFor([&] { return activations.Nombre > 0; }, 5000)) {
            repris = QTest::qWaitFor(
                [boite] { return boite->isActiveWindow() && Touches_X::Focus_Dans(boite->winId()); }, 5000);
        } else {
            ADD_FAILURE() << "the click did not activate the main window; " << Focus_X();
        }
        f.removeEventFilter(&activations);
        ou = Focus_X();
        Touches_X::Taper(Qt::Key_Escape);
        // A box left unanswered ends the wait rather than hang the test.
        if (!QTest::qWaitFor([boite] { return boite->Get_Reponse_Utilisateur() != 0; }, 5000))
            Application_En_Fermeture = true;
    });
    EXPECT_EQ(ui::Poser_Question(QStringLiteral("Voulez-vous vraiment supprimer cette annonce ?")), 2) << ou;
    EXPECT_TRUE(repris) << ou;
    EXPECT_TRUE(QTest::qWaitFor(
        [&f] { return QApplication::focusWidget() == f.T_Adresse && Touches_X::Focus_Dans(f.winId()); }, 5000))
        << Focus_X();
}

// The update question, modeless, takes the activation back the same way while the main
// window is greyed (an add or a refresh under way): Escape answers "Non" there. Once the main
// window is usable again, a click on it leaves it the keyboard: the user types there.
TEST_F(KeyboardStays, AClickOnTheGreyedMainWindowLeavesTheKeyboardWithTheUpdateQuestion) {
    ui::Application& f = ui::Application::Instance();
    ui::Form_MAJ_Disponible& q = ui::Form_MAJ_Disponible::Instance();
    q.show();
    ASSERT_TRUE(Attendre_Clavier(q)) << Focus_X();
    const QPoint clic = A_Cote(q);
    Activations activations;
    f.installEventFilter(&activations);
    Etat_Application::Definir_Enabled(false);
    ASSERT_TRUE(Touches_X::Cliquer(clic));
    ASSERT_TRUE(QTest::qWaitFor([&] { return activations.Nombre > 0; }, 5000))
        << "the click did not activate the main window; " << Focus_X();
    EXPECT_TRUE(QTest::qWaitFor([&q] { return q.isActiveWindow() && Touches_X::Focus_Dans(q.winId()); }, 5000))
        << Focus_X();

    Etat_Application::Definir_Enabled(true);
    activations.Nombre = 0;
    ASSERT_TRUE(Touches_X::Cliquer(Centre_X(*f.T_Adresse)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return activations.Nombre > 0; }, 5000))
        << "the click did not activate the main window; " << Focus_X();
    f.removeEventFilter(&activations);
    EXPECT_TRUE(QTest::qWaitFor(
        [&f] { return QApplication::focusWidget() == f.T_Adresse && Touches_X::Focus_Dans(f.winId()); }, 5000))
        << Focus_X();
    // Still so once the events of that activation have run: the question stays open beside it.
    QTest::qWait(300);
    EXPECT_TRUE(f.isActiveWindow()) << Focus_X();
    EXPECT_TRUE(q.isVisible());

    q.activateWindow();
    ASSERT_TRUE(Attendre_Clavier(q)) << Focus_X();
    ASSERT_TRUE(Touches_X::Taper(Qt::Key_Escape));
    EXPECT_TRUE(QTest::qWaitFor([] { return !ui::Form_MAJ_Disponible::Charge(); }, 5000)) << Focus_X();
}

// A refresh of all that starts while a deletion's question waits shows its busy window after
// the question: the question keeps the keyboard, also after a click on the greyed main window,
// and Escape answers no there.
TEST_F(KeyboardStays, AQuestionKeepsTheKeyboardOverTheBusyWindowShownAfterIt) {
    ui::Application& f = ui::Application::Instance();
    bool garde = false, repris = false;
    std::string ou;
    QTimer::singleShot(0, [&] {
        ui::Form_Message* boite = ui::Question_Affichee();
        ASSERT_NE(boite, nullptr);
        if (!Attendre_Clavier(*boite)) ADD_FAILURE() << "the question never had the keyboard; " << Focus_X();
        Rafraichissement_Global_En_Cours = true;
        ::Progression::Show();
        ui::Progression& occupee = ui::Progression::Instance();
        // Once the window manager has taken on the busy window, the question has the keyboard.
        garde = QTest::qWaitFor([&occupee] { return Touches_X::Pile().contains(occupee.winId()); }, 10000) &&
                Touches_X::Attendre_Gestionnaire() && Attendre_Clavier(*boite, 5000);
        ou = "shown: " + Focus_X();
        const QPoint clic = A_Cote(occupee);
        Activations activations;
        f.installEventFilter(&activations);
        if (!clic.isNull() && Touches_X::Cliquer(clic) && QTest::qWaitFor([&] { return activations.Nombre > 0; }, 5000))
            repris = QTest::qWaitFor(
                [boite] { return boite->isActiveWindow() && Touches_X::Focus_Dans(boite->winId()); }, 5000);
        else
            ADD_FAILURE() << "the click did not activate the main window; " << Focus_X();
        f.removeEventFilter(&activations);
        ou += "; after the click: " + Focus_X();
        Touches_X::Taper(Qt::Key_Escape);
        // A box left unanswered ends the wait rather than hang the test.
        if (!QTest::qWaitFor([boite] { return boite->Get_Reponse_Utilisateur() != 0; }, 5000))
            Application_En_Fermeture = true;
    });
    EXPECT_EQ(ui::Poser_Question(QStringLiteral("Voulez-vous vraiment supprimer cette annonce ?")), 2) << ou;
    EXPECT_TRUE(garde) << "the busy window took the keyboard from the question; " << ou;
    EXPECT_TRUE(repris) << "the question did not take the keyboard back; " << ou;
    // The busy window, which cannot be closed during the refresh of all, is still there.
    EXPECT_TRUE(::Progression::Charge);
    Rafraichissement_Global_En_Cours = false;
}

struct Cas_Occupee {
    const char* nom;
    bool refusee;  // the address refused at once (red line), else the page held by the site
    Qt::Key touche;
    Qt::KeyboardModifiers modificateurs;
};

void PrintTo(const Cas_Occupee& c, std::ostream* os) { *os << c.nom; }

class BusyWindow : public KeyboardStays, public ::testing::WithParamInterface<Cas_Occupee> {};

// The busy window has the keyboard while it is up: during an add whose page the site holds back,
// and once a refused address shows its red line. A click on the greyed main window leaves the
// keyboard with it, so that Alt+F4 (or Escape) goes to it and never to the main window: refused
// while the page is awaited, it closes the busy window after the red line, and the address box
// has the keyboard again.
TEST_P(BusyWindow, HasTheKeyboardAndItsKeysGoToIt) {
    ui::Application& f = ui::Application::Instance();
    const bool refusee = GetParam().refusee;
    if (!refusee) {
        Winsock::Definir_Delai_Sans_Progres(120000);
        site.Retards[QStringLiteral("*")] = 120000;
    }
    ASSERT_TRUE(Touches_X::Cliquer(Centre_X(*f.T_Adresse)));
    ASSERT_TRUE(QTest::qWaitFor([&f] { return QApplication::focusWidget() == f.T_Adresse; }, 5000)) << Focus_X();

    bool clavier = false, repris = false, touche = false, fait = false;
    std::string ou;
    // Inside the add's wait while the page is held; after the refused add, at once.
    QTimer guet;
    guet.setInterval(20);
    QObject::connect(&guet, &QTimer::timeout, [&] {
        if (!::Progression::Visible || !ui::Progression::Charge()) return;
        guet.stop();
        ui::Progression& boite = ui::Progression::Instance();
        clavier = Attendre_Clavier(boite);
        ou = "shown: " + Focus_X();
        const QPoint clic = A_Cote(boite);
        Activations activations;
        f.installEventFilter(&activations);
        // The window manager activates the main window (unless it kept the activation), which
        // hands it back.
        if (!clic.isNull() && Touches_X::Cliquer(clic)) {
            if (!QTest::qWaitFor([&] { return activations.Nombre > 0; }, 5000) && clavier)
                ADD_FAILURE() << "the click did not activate the main window; " << Focus_X();
            repris = QTest::qWaitFor(
                [&boite] { return boite.isActiveWindow() && Touches_X::Focus_Dans(boite.winId()); }, 5000);
        } else {
            ADD_FAILURE() << "no click beside the busy window";
        }
        f.removeEventFilter(&activations);
        ou += "; after the click: " + Focus_X();
        Evenements fermetures(QEvent::Close);
        boite.installEventFilter(&fermetures);
        Touches_X::Taper(GetParam().touche, GetParam().modificateurs);
        touche = QTest::qWaitFor([&] { return fermetures.Nombre > 0; }, 5000);
        if (::Progression::Charge) boite.removeEventFilter(&fermetures);
        ou += "; after the key: " + Focus_X();
        fait = true;
        // The page held ends the wait as a quit does.
        if (!refusee) Application_En_Fermeture = true;
    });
    guet.start();
    ASSERT_TRUE(Coller_Et_Envoyer(GetParam().refusee ? kAdresseRefusee : kAdresseLampe));
    ASSERT_TRUE(QTest::qWaitFor([&] { return fait; }, 60000)) << "no busy window";
    EXPECT_TRUE(clavier) << "the busy window never had the keyboard; " << ou;
    EXPECT_TRUE(repris) << "the busy window did not take the keyboard back; " << ou;
    EXPECT_TRUE(touche) << "the key did not reach the busy window; " << ou;
    EXPECT_TRUE(f.isVisible() && Touches_X::Visible(f.winId())) << "the main window went; " << ou;
    if (refusee) {
        EXPECT_TRUE(QTest::qWaitFor([] { return !::Progression::Charge; }, 5000)) << "the busy window stays; " << ou;
        EXPECT_TRUE(QTest::qWaitFor(
            [&f] {
                return f.isEnabled() && QApplication::focusWidget() == f.T_Adresse && Touches_X::Focus_Dans(f.winId());
            },
            5000))
            << Focus_X();
    } else {
        EXPECT_TRUE(::Progression::Charge && ui::Progression::Charge() && ui::Progression::Instance().isVisible())
            << "the busy window closed while its page was awaited";
    }
}

INSTANTIATE_TEST_SUITE_P(Adds, BusyWindow,
                         ::testing::Values(Cas_Occupee{"PageHeldAltF4", false, Qt::Key_F4, Qt::AltModifier},
                                           Cas_Occupee{"PageHeldEscape", false, Qt::Key_Escape, Qt::NoModifier},
                                           Cas_Occupee{"RefusedAltF4", true, Qt::Key_F4, Qt::AltModifier},
                                           Cas_Occupee{"RefusedEscape", true, Qt::Key_Escape, Qt::NoModifier}),
                         [](const ::testing::TestParamInfo<Cas_Occupee>& info) { return std::string(info.param.nom); });

// ---- the real program ----

// The real program (build/bin/pivex), started as a user starts it against the fake site, the
// keys typed as the user types them. With a notification area the main window's close box
// hides it there; without one it ends the program.
class RealProgram : public ::testing::Test {
protected:
    void SetUp() override {
        EXIGER_SESSION_X();
        ASSERT_TRUE(programme_.Preparer());
        site_.Dossier_Annonces = QStringLiteral(PIVEX_FIXTURES_DIR);
        ASSERT_TRUE(site_.Demarrer());
    }
    void TearDown() override {
        Programme_Pivex::Arreter(pivex_);
        zone_.reset();
    }

    // A notification area for the program, or none (icewm's task bar has one of its own).
    ::testing::AssertionResult Zone_De_Notification(bool avec) {
        if (avec && !QSystemTrayIcon::isSystemTrayAvailable()) {
            zone_ = std::make_unique<Bureau_X::Zone_Notification>();
            if (!zone_->Prise()) return ::testing::AssertionFailure() << "no tray";
        }
        if (!QTest::qWaitFor([avec] { return QSystemTrayIcon::isSystemTrayAvailable() == avec; }, 5000))
            return ::testing::AssertionFailure() << (avec ? "the tray is not seen" : "a tray is there");
        return ::testing::AssertionSuccess();
    }

    // Starts the program, then waits for its main window shown once the start-up window is
    // gone, with the keyboard, as the user waits for it before typing.
    void Lancer() {
        QProcessEnvironment env = programme_.Environnement(site_);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), Session_X::Affichage());
        ASSERT_TRUE(programme_.Lancer(pivex_, env));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                if (pivex_.state() == QProcess::NotRunning) return true;
                principale_ = Fenetre(QStringLiteral("Pivex ") + Version_Application);
                return principale_ && Touches_X::Visible(principale_) &&
                       !Fenetre(QStringLiteral("Démarrage de Pivex")) && Touches_X::Focus_Dans(principale_);
            },
            60000))
            << "the main window never had the keyboard; " << Etat().toStdString();
        ASSERT_NE(pivex_.state(), QProcess::NotRunning) << Ecrit();
    }

    // The program's top-level window of that title, shown or not; 0 when it has none.
    WId Fenetre(const QString& titre) const { return Touches_X::Fenetre_Du_Processus(pivex_.processId(), titre); }
    WId Fenetre_Occupee() const { return Fenetre(QStringLiteral("Ajout d'une nouvelle annonce")); }

    // Where the keyboard is and what the program shows, for a message.
    QString Etat() const {
        QString texte = QStringLiteral("X input focus on ") + Touches_X::Decrire(Touches_X::Focus_Clavier());
        for (const Touches_X::Fenetre_Geree& f : Touches_X::Fenetres_Du_Processus(pivex_.processId()))
            texte += QStringLiteral("; \"%1\" %2").arg(f.titre, Touches_X::Visible(f.id) ? "shown" : "hidden");
        return texte;
    }
    std::string Ecrit() const { return programme_.Ecrit(); }

    // The program's end as a session's end signal makes it, clean.
    QStringList Arreter() {
        pivex_.terminate();
        EXPECT_TRUE(pivex_.waitForFinished(10000)) << Ecrit();
        EXPECT_EQ(pivex_.exitCode(), 0) << Ecrit();
        return programme_.Verifier_Fin_Propre();
    }

    Programme_Pivex programme_;
    Faux_Ebay::Serveur site_;
    QProcess pivex_;
    WId principale_ = 0;
    std::unique_ptr<Bureau_X::Zone_Notification> zone_;
};

// Once the start-up window has handed over to the main window, the address box has the
// keyboard: an address typed there at once and sent with Enter is added.
TEST_F(RealProgram, AtStartTheTypedAddressGoesIntoTheAddressBox) {
    ASSERT_NO_FATAL_FAILURE(Lancer());
    ASSERT_TRUE(Touches_X::Ecrire(QStringLiteral("http://www.ebay.fr/itm/110000000101")));
    ASSERT_TRUE(Touches_X::Taper(Qt::Key_Return));
    EXPECT_TRUE(QTest::qWaitFor([&] { return site_.Chemins.contains("/itm/110000000101"); }, 20000))
        << "the address was not sent; " << Etat().toStdString();
    // Stored, its busy window gone by itself: the window manager, once it has dealt with what
    // came before, has taken on the busy window shown before the request, unless it is gone.
    ASSERT_TRUE(Touches_X::Attendre_Gestionnaire());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Fenetre_Occupee(); }, 20000)) << Etat().toStdString();
    EXPECT_EQ(Arreter().size(), 1);
}

class AltF4 : public RealProgram, public ::testing::WithParamInterface<bool> {};

// After a refused address (the busy window's red line) the busy window has the keyboard, also
// after a click on the greyed main window, and Alt+F4 closes it alone: the main window stays,
// hidden neither to a tray nor closed with the program, and its address box has the keyboard
// for the next address.
TEST_P(AltF4, AfterARefusedAddressClosesTheBusyWindowOnly) {
    // icewm's task bar has a notification area of its own: there the program always has one.
    const bool zone = GetParam() || Session_X::Gestionnaire() == QStringLiteral("icewm");
    ASSERT_TRUE(Zone_De_Notification(zone));
    ASSERT_NO_FATAL_FAILURE(Lancer());
    for (int fois = 1; fois <= 2; ++fois) {
        SCOPED_TRACE("address " + std::to_string(fois));
        ASSERT_TRUE(Touches_X::Ecrire(kAdresseRefusee));
        ASSERT_TRUE(Touches_X::Taper(Qt::Key_Return));
        WId occupee = 0;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                occupee = Fenetre_Occupee();
                return occupee && Touches_X::Visible(occupee);
            },
            10000))
            << "no busy window; " << Etat().toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return Touches_X::Focus_Dans(occupee); }, 5000))
            << "the busy window does not have the keyboard; " << Etat().toStdString();
        // A click on the greyed main window: the window manager gives it the keyboard, and the
        // busy window takes it back.
        const QPoint clic = A_Cote_De(principale_, occupee);
        ASSERT_FALSE(clic.isNull()) << "no room beside the busy window";
        Touches_X::Journal_Focus journal({principale_, occupee});
        const unsigned long avant = Touches_X::Heure_Serveur();
        ASSERT_TRUE(Touches_X::Cliquer(clic));
        ASSERT_TRUE(QTest::qWaitFor([&] { return journal.Lire().contains(principale_); }, 5000))
            << "the click did not give the main window the keyboard; " << Etat().toStdString();
        // The program has read the click, and the window manager what the program asked of it
        // then: the keyboard goes where it stays.
        ASSERT_TRUE(QTest::qWaitFor([&] { return Touches_X::Heure_Utilisateur(principale_) >= avant; }, 5000))
            << "the program did not read the click";
        ASSERT_TRUE(Touches_X::Attendre_Gestionnaire());
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const QList<WId> tour = journal.Lire();
                return !tour.isEmpty() && tour.last() == occupee && Touches_X::Focus_Dans(occupee);
            },
            5000))
            << "after a click on the main window: " << Etat().toStdString();
        ASSERT_TRUE(Touches_X::Taper(Qt::Key_F4, Qt::AltModifier));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Fenetre_Occupee(); }, 5000))
            << "the busy window stays; " << Etat().toStdString();
        ASSERT_NE(pivex_.state(), QProcess::NotRunning) << "the program ended; " << Ecrit();
        ASSERT_TRUE(Touches_X::Visible(principale_)) << "the main window went; " << Etat().toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Touches_X::Focus_Dans(principale_); }, 5000)) << Etat().toStdString();
    }
    EXPECT_TRUE(Arreter().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Trays, AltF4, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "WithATray" : "WithoutATray");
});

}  // namespace
