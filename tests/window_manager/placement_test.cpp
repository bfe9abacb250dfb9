// The windows as a real window manager frames them: an Xvfb screen managed by openbox, the
// frames read back from the X server.
#include <gtest/gtest.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "auction_pages/hosts.h"
#include "aux_windows/close_notice.h"
#include "aux_windows/main_window_link.h"
#include "aux_windows/settings_window.h"
#include "aux_windows/startup_window.h"
#include "aux_windows/systray.h"
#include "aux_windows/window_placement.h"
#include "aux_windows/yes_no.h"
#include "fake_ebay/fake_ebay.h"
#include "foundations/globals.h"
#include "foundations/mutex.h"
#include "main_window/application_window.h"
#include "main_window/shutdown.h"
#include "main_window/startup.h"
#include "support/program_state.h"
#include "support/real_program.h"
#include "support/temp_database.h"
#include "window_manager/x_keys.h"
#include "window_manager/x_panel.h"
#include "window_manager/x_session.h"
#include "window_manager/x_tray.h"

namespace {

QString Texte(const QRect& r) {
    return QStringLiteral("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// Where the centring puts a frame of this size on the free area, along one side: the whole
// part of half the room left, never before the area's start.
int Debut_Centre(int debut_zone, int longueur_zone, int longueur) {
    return debut_zone + std::max(0, (longueur_zone - longueur) / 2);
}

// A frame centred on an area: whole on it where it fits, its top-left corner on it where it
// does not. Scaled positions may be a pixel off the exact centre, never off the area.
bool Centre_Dans(const QRect& cadre, const QRect& zone) {
    if (!zone.isValid() || !cadre.isValid()) return false;
    if (cadre.left() < zone.left() || cadre.top() < zone.top()) return false;
    if (cadre.width() <= zone.width() && cadre.right() > zone.right()) return false;
    if (cadre.height() <= zone.height() && cadre.bottom() > zone.bottom()) return false;
    return std::abs(cadre.left() - Debut_Centre(zone.left(), zone.width(), cadre.width())) <= 2 &&
           std::abs(cadre.top() - Debut_Centre(zone.top(), zone.height(), cadre.height())) <= 2;
}

// The whole screen, in the X server's pixels.
QRect Ecran_Entier() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return QRect(QPoint(), s->geometry().size() * s->devicePixelRatio());
}

// The frame of a shown window, title bar included, centred on the screen's free area.
// The close notice is centred on the whole screen instead (`ecran`).
::testing::AssertionResult Centre_Sur_La_Zone_Libre(QWidget& fenetre, bool ecran = false) {
    QRect cadre, libre;
    const bool place = QTest::qWaitFor(
        [&] {
            libre = ecran ? Ecran_Entier() : Session_X::Zone_Libre();
            cadre = Session_X::Cadre(fenetre.winId());
            return Centre_Dans(cadre, libre);
        },
        10000);
    if (place) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "frame " << Texte(cadre).toStdString() << " on the free area "
                                         << Texte(libre).toStdString();
}

// The frame of a shown window centred on the frame of another, both as the X server has them,
// within a pixel or two of scaled rounding.
::testing::AssertionResult Centre_Sur(QWidget& fenetre, QWidget& autre) {
    QRect cadre, autour;
    const bool place = QTest::qWaitFor(
        [&] {
            autour = Session_X::Cadre(autre.winId());
            cadre = Session_X::Cadre(fenetre.winId());
            if (!autour.isValid() || !cadre.isValid()) return false;
            const QPoint ecart = (cadre.topLeft() * 2 + QPoint(cadre.width(), cadre.height())) -
                                 (autour.topLeft() * 2 + QPoint(autour.width(), autour.height()));
            return std::abs(ecart.x()) <= 4 && std::abs(ecart.y()) <= 4;  // twice the centres' distance
        },
        10000);
    if (place) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "frame " << Texte(cadre).toStdString() << " over "
                                         << Texte(autour).toStdString();
}

class Placement : public Test_Base {
protected:
    void SetUp() override { EXIGER_SESSION_X(); }
};

// The main window shown, then fitted and centred.
TEST_F(Placement, MainWindowFrameCentredOnTheFreeAreaOnceFramed) {
    ui::Application& f = ui::Application::Instance();
    f.show();
    f.Ajuster_Et_Centrer();
    EXPECT_TRUE(Centre_Sur_La_Zone_Libre(f));
    f.hide();
}

// A small window centred as it is shown (the settings, before the main window is loaded).
TEST_F(Placement, SettingsWindowFrameCentredOnTheFreeAreaOnceFramed) {
    ui::Configuration& c = ui::Configuration::Instance();
    EXPECT_TRUE(Centre_Sur_La_Zone_Libre(c));
    ui::Configuration::Decharger();
}

// The close notice, shown as the close box shows it, is centred on the screen (icewm's task
// bar leaves it on the free area all the same).
TEST_F(Placement, CloseNoticeFrameCentredOnTheScreenOnceFramed) {
    ui::Confirmer_Fermer& n = ui::Confirmer_Fermer::Instance();
    n.show();
    EXPECT_TRUE(Centre_Sur_La_Zone_Libre(n, true));
    ui::Confirmer_Fermer::Decharger();
}

// The main window at a scale whose pixels are not whole (1.5: 814 pixels across are 1221),
// shown, hidden to the tray by its close box and brought back by the icon, twice: the X
// server shows it at the size it lays its contents out for, and where the contents fit
// across the free area no scroll bar stands across them (nor down where they fit down). The
// screen shows the contents at the bottom of the window, not a scroll bar.
TEST_F(Placement, MainWindowKeepsItsSizeWithoutScrollBarAcrossAfterTrayRoundTrips) {
    // The tray's icon takes the single-instance lock as it loads: a lock of this test's own,
    // whatever else runs.
    QTemporaryDir verrous;
    ASSERT_TRUE(verrous.isValid());
    Class_Mutex::Definir_Dossier_Verrous(verrous.path());
    ui::Definir_Boite_Critique([](const QString& texte) { ADD_FAILURE() << texte.toStdString(); });
    ui::Definir_Terminer_Programme([](int) {});
    Bureau_X::Zone_Notification zone;
    ASSERT_TRUE(zone.Prise());
    ASSERT_TRUE(QTest::qWaitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, 5000));
    ui::Application& f = ui::Application::Instance();
    ui::Brancher_Fermeture(f);
    ui::Systray::Instance();
    f.show();
    f.Ajuster_Et_Centrer();
    Fenetre_Principale_Affichee = true;
    const QSize conception = ui::Application::Taille_Conception();
    const qreal echelle = f.devicePixelRatio();
    QScrollBar* travers = f.Defilement->horizontalScrollBar();
    QScrollBar* bas = f.Defilement->verticalScrollBar();
    QSize client, place;
    auto decrire = [&] {
        return QStringLiteral(
                   "window %1x%2 shown %3x%4 by the X server, viewport %5x%6, scroll bars across %7 (0 to %8), "
                   "down %9 (0 to %10), room %11x%12")
            .arg(f.width())
            .arg(f.height())
            .arg(client.width())
            .arg(client.height())
            .arg(f.Defilement->viewport()->width())
            .arg(f.Defilement->viewport()->height())
            .arg(travers->isVisible())
            .arg(travers->maximum())
            .arg(bas->isVisible())
            .arg(bas->maximum())
            .arg(place.width())
            .arg(place.height())
            .toStdString();
    };
    auto a_sa_taille = [&] {
        const QRect cadre = Session_X::Cadre(f.winId()), libre = Session_X::Zone_Libre();
        client = Touches_X::Taille(f.winId());
        // Fitted to the free area, frame included, and shown.
        if (!f.isVisible() || !Touches_X::Visible(f.winId()) || !libre.contains(cadre) ||
            client != (f.size().toSizeF() * echelle).toSize())
            return false;
        // The room the free area leaves the client area, in the window's own pixels.
        place = ((libre.size() - (cadre.size() - client)).toSizeF() / echelle).toSize();
        const bool large = conception.width() + bas->sizeHint().width() <= place.width();
        const bool haute = conception.height() <= place.height();
        return (!large || !travers->isVisible()) && (!haute || !bas->isVisible());
    };
    for (int tour = 0; tour <= 2; ++tour) {
        SCOPED_TRACE("round trips " + std::to_string(tour));
        if (tour > 0) {
            ASSERT_TRUE(Touches_X::Fermer(f.winId()));
            // Gone from the screen as the window manager has it, before the user reaches the icon.
            ASSERT_TRUE(QTest::qWaitFor([&f] { return !f.isVisible() && !Touches_X::Visible(f.winId()); }, 5000))
                << "not hidden to the tray";
            ASSERT_TRUE(Touches_X::Attendre_Gestionnaire());
            ui::Confirmer_Fermer::Decharger();
            ui::Systray::Instance().Form_MouseMove(ui::Messages_Systray::Double_Clic_Gauche);
        }
        EXPECT_TRUE(QTest::qWaitFor(a_sa_taille, 5000)) << decrire();
        if (conception.width() + bas->sizeHint().width() > place.width()) continue;
        // The last rows of the viewport's width on the screen are the contents' there.
        QWidget* contenu = f.Defilement->widget();
        double pareils = 0;
        auto montree = [&] {
            const int hauteur = 8;
            const QRect bande(0, f.height() - hauteur, std::min(f.width(), conception.width()) - 2, hauteur);
            const QImage attendue = contenu->grab(QRect(contenu->mapFrom(&f, bande.topLeft()), bande.size())).toImage();
            const QPoint haut_gauche = f.mapToGlobal(bande.topLeft());
            const QImage ecran =
                f.screen()->grabWindow(0, haut_gauche.x(), haut_gauche.y(), bande.width(), bande.height()).toImage();
            if (ecran.size() != attendue.size()) return false;
            int points = 0, egaux = 0;
            for (int y = 0; y < ecran.height(); ++y)
                for (int x = 0; x < ecran.width(); x += 3, ++points)
                    if (ecran.pixel(x, y) == attendue.pixel(x, y)) ++egaux;
            pareils = points ? double(egaux) / points : 0;
            return pareils >= 0.9;
        };
        EXPECT_TRUE(QTest::qWaitFor(montree, 5000))
            << "the screen shows " << int(pareils * 100) << "% of the contents at the window's bottom; " << decrire();
    }
    f.hide();
}

// A question's box stands centred on the main window, frames included.
TEST_F(Placement, YesNoBoxFrameCentredOnTheMainWindowOnceFramed) {
    ui::Application& f = ui::Application::Instance();
    f.show();
    f.Ajuster_Et_Centrer();
    ASSERT_TRUE(Centre_Sur_La_Zone_Libre(f));
    ui::Form_Message boite;
    boite.show();
    EXPECT_TRUE(Centre_Sur(boite, f));
    boite.hide();
    f.hide();
}

// The program's start-up against the fake site, on a desktop whose panel reserves the bottom
// of the screen (under icewm, beside its own task bar).
class Demarrage_Sous_Panneau : public ::testing::Test {
protected:
    void SetUp() override {
        EXIGER_SESSION_X();
        ASSERT_TRUE(verrous_.isValid());
        Class_Mutex::Definir_Dossier_Verrous(verrous_.path());
        ASSERT_TRUE(site_.Demarrer());
        Hotes::Definir_Correspondances(site_.Correspondances());
        ui::Definir_Terminer_Programme([](int) {});
        ui::Definir_Boite_Critique([](const QString&) {});
        const QScreen* ecran = QGuiApplication::primaryScreen();
        const int bas = qRound(ecran->geometry().height() * ecran->devicePixelRatio()) - Hauteur_Panneau;
        // A window manager just started may not yet count a panel that comes at once: the
        // panel comes again then, as it would after a restart of the desktop.
        auto compte = [&] {
            return QTest::qWaitFor([bas] { return Session_X::Zone_Libre().bottom() < bas; }, 3000) &&
                   // As a panel there before the program started: the program knows of it.
                   QTest::qWaitFor(
                       [ecran, bas] {
                           return (ecran->availableGeometry().bottom() + 1) * ecran->devicePixelRatio() <= bas + 1;
                       },
                       3000);
        };
        bool pose = false;
        for (int essai = 0; essai < 3 && !pose; ++essai) {
            panneau_.reset();
            panneau_ = std::make_unique<Bureau_X::Panneau>(Hauteur_Panneau);
            ASSERT_TRUE(panneau_->Pose());
            pose = compte();
        }
        ASSERT_TRUE(pose) << "no room kept for the panel: free area " << Texte(Session_X::Zone_Libre()).toStdString()
                          << ", the program sees " << Texte(ecran->availableGeometry()).toStdString() << " at scale "
                          << ecran->devicePixelRatio();
    }
    void TearDown() override {
        Etat_Programme::Quitter_Comme_Le_Programme();
        Application_En_Fermeture = false;
    }

    static constexpr int Hauteur_Panneau = 44;
    Base_Temporaire base_{false};
    QTemporaryDir verrous_;
    Faux_Ebay::Serveur site_;
    std::unique_ptr<Bureau_X::Panneau> panneau_;
};

// The main window as the start-up hands over to it: its frame, title bar included, whole on
// the free area and, where the designed size fits there, that size centred; where it does
// not, the contents scroll and bring the status box (the errors' one place) into view.
TEST_F(Demarrage_Sous_Panneau, MainWindowFrameWholeOnTheFreeAreaWithTheStatusBoxReachable) {
    ui::Form_Load();
    ASSERT_TRUE(ui::Application::Charge());
    ui::Application& f = ui::Application::Instance();
    ASSERT_TRUE(f.isVisible());

    const QSize conception(ui::Px(12000), ui::Px(10860));
    const qreal echelle = f.devicePixelRatio();
    QRect cadre, libre;
    bool tient = false;
    // The frame where it should be, at once and still a second later (the window manager's
    // late moves and the program's own re-placement are over by then).
    auto en_place = [&] {
        libre = Session_X::Zone_Libre();
        cadre = Session_X::Cadre(f.winId());
        if (!libre.isValid() || !cadre.isValid() || !libre.contains(cadre)) return false;
        // The frame's edges around the client area, and whether the designed size fits with them.
        const QSize marges = cadre.size() - f.size() * echelle;
        tient = (conception * echelle + marges).boundedTo(libre.size()) == conception * echelle + marges;
        if (!tient) return true;
        return f.size() == conception &&
               std::abs(cadre.left() - Debut_Centre(libre.left(), libre.width(), cadre.width())) <= 2 &&
               std::abs(cadre.top() - Debut_Centre(libre.top(), libre.height(), cadre.height())) <= 2;
    };
    const bool place = QTest::qWaitFor(en_place, 10000);
    EXPECT_TRUE(place) << "frame " << Texte(cadre).toStdString() << " on the free area " << Texte(libre).toStdString()
                       << ", client area " << f.width() << "x" << f.height() << " at scale " << echelle;
    if (!place) return;
    QTest::qWait(1000);
    EXPECT_TRUE(en_place()) << "moved later: frame " << Texte(cadre).toStdString() << " on the free area "
                            << Texte(libre).toStdString();

    // The status box, scrolled to when it does not show whole.
    auto montre = [&f] { return f.rect().contains(QRect(f.T_Statut->mapTo(&f, QPoint()), f.T_Statut->size())); };
    if (!montre()) {
        ASSERT_FALSE(tient);
        QScrollArea* defilement = nullptr;
        for (QWidget* p = f.T_Statut->parentWidget(); p && !defilement; p = p->parentWidget())
            defilement = qobject_cast<QScrollArea*>(p);
        ASSERT_NE(defilement, nullptr) << "the status box falls off the window, with nothing to scroll it";
        defilement->verticalScrollBar()->setValue(defilement->verticalScrollBar()->maximum());
        EXPECT_TRUE(montre()) << "the status box is not reached by scrolling to the bottom";
    }
    EXPECT_TRUE(f.T_Statut->isVisible());
    // And the screen shows it there: the X server's pixels where the box stands are mostly
    // its background (a few are its text).
    QImage ecran;
    auto peinte = [&] {
        const QRect zone(f.T_Statut->mapToGlobal(QPoint()), f.T_Statut->size());
        ecran = f.screen()->grabWindow(0, zone.x(), zone.y(), zone.width(), zone.height()).toImage();
        const QColor fond = f.T_Statut->palette().color(QPalette::Base);
        int points = 0, pareils = 0;
        for (int y = 2; y < ecran.height() - 2; y += 3)
            for (int x = 2; x < ecran.width() - 2; x += 7, ++points)
                if (ecran.pixelColor(x, y) == fond) ++pareils;
        return points > 0 && pareils * 10 >= points * 7;
    };
    EXPECT_TRUE(QTest::qWaitFor(peinte, 5000))
        << "the screen does not show the status box; grabbed " << ecran.width() << "x" << ecran.height();
}

// Where the window scrolls, the wheel turned over any part of it (a frame, a list, a tab's
// page, a text box) scrolls it, as far as the status box; where it fits, nothing scrolls.
TEST_F(Demarrage_Sous_Panneau, TheWheelScrollsTheWindowWhereverThePointerStands) {
    ui::Form_Load();
    ASSERT_TRUE(ui::Application::Charge());
    ui::Application& f = ui::Application::Instance();
    ASSERT_TRUE(QTest::qWaitFor([&f] { return Session_X::Cadre(f.winId()).isValid(); }, 10000));
    QScrollBar* barre = f.Defilement->verticalScrollBar();
    // Past the placement's last fitting.
    QTest::qWait(1000);
    if (barre->maximum() == 0) {
        EXPECT_EQ(f.size(), QSize(ui::Px(12000), ui::Px(10860)));
        return;
    }
    const struct {
        const char* nom;
        QWidget* sous;
    } endroits[] = {
        {"the running list", f.Grille_1},
        {"the address box", f.T_Adresse},
        {"the seller's frame", f.Frame5},
        {"the comment's frame", f.Frame_Commentaire},
        {"the tab's page", f.Onglets_Appli->Page(0)},
    };
    for (const auto& e : endroits) {
        SCOPED_TRACE(e.nom);
        barre->setValue(0);
        // A point of the control that the window shows, away from its children where it can.
        const QRect vu = QRect(e.sous->mapTo(&f, QPoint()), e.sous->size()).intersected(f.rect());
        ASSERT_FALSE(vu.isEmpty());
        const QPoint point = f.mapToGlobal(vu.topLeft() + QPoint(3, 3)) * f.devicePixelRatio();
        ASSERT_TRUE(Touches_X::Molette(point, 10));
        EXPECT_TRUE(QTest::qWaitFor([barre] { return barre->value() == barre->maximum(); }, 3000))
            << "scrolled to " << barre->value() << " of " << barre->maximum();
    }
}

// Closed by its close box right after the start (hidden to the tray), while its placement
// still waits for late frames: it stays away.
TEST_F(Demarrage_Sous_Panneau, MainWindowClosedAtOnceStaysAway) {
    // A tray to hide to (icewm has its own): without one the close box quits.
    std::unique_ptr<Bureau_X::Zone_Notification> zone;
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        zone = std::make_unique<Bureau_X::Zone_Notification>();
        ASSERT_TRUE(zone->Prise());
        ASSERT_TRUE(QTest::qWaitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, 5000));
    }
    ui::Form_Load();
    ASSERT_TRUE(ui::Application::Charge());
    ui::Application& f = ui::Application::Instance();
    ASSERT_TRUE(QTest::qWaitFor([&f] { return Session_X::Cadre(f.winId()).isValid(); }, 10000));
    f.close();
    auto partie = [&f] { return !f.isVisible(); };
    ASSERT_TRUE(QTest::qWaitFor(partie, 5000));
    // Past the placement's wait for late frames (a passing state the window manager reports
    // on its way is not a return).
    QTest::qWait(6000);
    EXPECT_TRUE(partie()) << "the main window came back";
}

// The real program (build/bin/pivex) started as a user starts it, against the fake site, on
// this screen: its windows placed as it places them at its own pace, which a window made
// inside the test program does not meet.
class Programme_Reel : public ::testing::Test {
protected:
    void SetUp() override {
        EXIGER_SESSION_X();
        ASSERT_TRUE(site_.Demarrer());
    }
    void TearDown() override { Arreter(); }

    // Starts the program from a folder of its own, beside a fresh database.
    ::testing::AssertionResult Lancer() {
        programme_ = std::make_unique<Programme_Pivex>();
        if (const ::testing::AssertionResult pret = programme_->Preparer(); !pret) return pret;
        // The session's display, platform and scale come with this program's environment.
        pivex_.setProcessEnvironment(programme_->Environnement(site_));
        pivex_.setProcessChannelMode(QProcess::ForwardedChannels);
        pivex_.start(programme_->Executable(), {});
        if (!pivex_.waitForStarted()) return ::testing::AssertionFailure() << pivex_.errorString().toStdString();
        return ::testing::AssertionSuccess();
    }

    void Arreter() {
        if (pivex_.state() == QProcess::NotRunning) return;
        pivex_.terminate();
        if (!pivex_.waitForFinished(10000)) {
            pivex_.kill();
            pivex_.waitForFinished(10000);
        }
    }

    // Waits (the fake site served meanwhile) until the program's window whose title starts
    // with `titre` has its frame centred on `zone()` and keeps it there: the same frame read
    // from the X server over half a second. A frame that the window manager or the program
    // moves away again afterwards is not taken.
    ::testing::AssertionResult Centree_Et_Posee(const QString& titre, const std::function<QRect()>& zone) {
        WId fenetre = 0;
        QRect cadre, autour, precedent;
        QElapsedTimer depuis;
        const bool place = QTest::qWaitFor(
            [&] {
                if (pivex_.state() == QProcess::NotRunning) return true;
                fenetre = 0;
                for (const Touches_X::Fenetre_Geree& f : Touches_X::Fenetres_Du_Processus(pivex_.processId()))
                    if (f.titre.startsWith(titre)) fenetre = f.id;
                cadre = fenetre && Touches_X::Visible(fenetre) ? Session_X::Cadre(fenetre) : QRect();
                autour = zone();
                if (!Centre_Dans(cadre, autour)) {
                    precedent = QRect();
                    return false;
                }
                if (cadre != precedent) {
                    precedent = cadre;
                    depuis.start();
                }
                return depuis.elapsed() >= 500;
            },
            30000);
        if (pivex_.state() == QProcess::NotRunning)
            return ::testing::AssertionFailure() << "the program ended, code " << pivex_.exitCode();
        if (place) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << (fenetre ? "frame " + Texte(cadre).toStdString() : std::string("no window ") + titre.toStdString())
               << " on " << Texte(autour).toStdString();
    }

    Faux_Ebay::Serveur site_;
    std::unique_ptr<Programme_Pivex> programme_;
    QProcess pivex_;
};

// The main window as the program shows it at the start-up's hand-over: its frame, title bar
// included, centred on the free area where it fits, at every start (the window manager's
// frame comes at a different moment each time).
TEST_F(Programme_Reel, MainWindowFrameCentredAtEachStart) {
    for (int depart = 1; depart <= 8; ++depart) {
        SCOPED_TRACE("start " + std::to_string(depart));
        ASSERT_TRUE(Lancer());
        EXPECT_TRUE(Centree_Et_Posee(QStringLiteral("Pivex "), [] { return Session_X::Zone_Libre(); }));
        Arreter();
        if (HasFailure()) return;
    }
}

// The update question that the start-up shows last, over the main window: centred on the
// screen, frame included.
TEST_F(Programme_Reel, UpdateQuestionFrameCentredOnTheScreen) {
    site_.Reponse_MAJ = Faux_Ebay::Reponse_MAJ_Disponible("http://pivex.example/Pivex_1_11_36.zip");
    ASSERT_TRUE(Lancer());
    EXPECT_TRUE(Centree_Et_Posee(QStringLiteral("Nouvelle mise"), Ecran_Entier));
}

}  // namespace
