// Quitting while a file downloads, as the user asks it: the close box of the main window on a
// desktop without a notification area, and the tray's "Quitter". The download holds the rest
// of the user's input back until it ends, but not these: the real program, under a window
// manager and clicked through the X server, ends at once, long before its download could
// have ended (a file dripping one byte a second is given up only after a minute, by its
// lowest rate), with code 0, its lock free, its store whole and no diagnostic written.
#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <memory>

#include "fake_ebay/fake_ebay.h"
#include "foundations/globals.h"
#include "foundations/store/dao.h"
#include "foundations/store/database.h"
#include "main_window/application_window.h"
#include "support/real_program.h"
#include "window_manager/x_keys.h"
#include "window_manager/x_session.h"
#include "window_manager/x_tray.h"

namespace {

const QString kAdresseObjet = QStringLiteral("http://www.ebay.fr/itm/ws/eBayISAPI.dll?ViewItem&item=110000000101");
const QByteArray kCheminPhoto = "/fr/110000000101_1.jpg";  // the picture the item page names
const QByteArray kCheminMaj = "/Pivex_1_12.zip";
const QByteArray kAdresseMaj = "http://maj.pivex.example/Pivex_1_12.zip";

// From the quit asked to the process gone: the program promises a second; the wait allows
// for a loaded machine, and stays far below the minute the download would last.
constexpr int kFinAttendue = 10000;

// One byte a second.
Faux_Ebay::Reponse Goutte(Faux_Ebay::Reponse r) {
    r.Goutte_Ms = 1000;
    return r;
}

using Session_X::Fenetres;

class QuitDuringADownload : public ::testing::Test {
protected:
    void SetUp() override {
        EXIGER_SESSION_X();
        ASSERT_TRUE(programme_.Preparer());
        ASSERT_TRUE(configuration_.isValid() && dossier_.isValid());
        site_.Dossier_Annonces = QStringLiteral(PIVEX_FIXTURES_DIR);
        ASSERT_TRUE(site_.Demarrer());
    }
    void TearDown() override { Programme_Pivex::Arreter(pivex_); }

    void Sql(const QString& sql) const {
        auto base = Dao::Database::OpenDatabase(programme_.Base(), Gestion_BDD::Mot_De_Passe_Base);
        base->Execute(sql);
    }

    std::string Ecrit() const { return programme_.Ecrit(); }
    bool Demande(const QByteArray& chemin) const { return site_.Chemins.contains(chemin); }

    // The real program on the session's screen, every host sent to the fake site, started
    // from the folder `dossier_` (where the folder dialog opens), with settings of its own
    // for Qt (the dialog's last folder is not the user's).
    void Lancer_Pivex() {
        QProcessEnvironment env = programme_.Environnement(site_);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), Session_X::Affichage());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configuration_.path());
        pivex_.setWorkingDirectory(dossier_.path());
        ASSERT_TRUE(programme_.Lancer(pivex_, env));
    }

    // Waits for the main window once the start-up has handed over, framed and at rest (the
    // program may still be placing it once framed).
    void Attendre_Fenetre_Principale() {
        ASSERT_TRUE(Session_X::Fenetre_Principale_Au_Repos(pivex_, principale_)) << Ecrit();
    }

    // Where the address box is in the main window's client area, in the X server's pixels:
    // where this program's own main window, the same window, has it once shown.
    void Mesurer_Boite_Adresse() {
        ui::Application& f = ui::Application::Instance();
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        adresse_dans_fenetre_ = f.T_Adresse->mapTo(&f, f.T_Adresse->rect().center()) * f.devicePixelRatio();
        f.hide();
    }

    // The user adds the item: a click in the address box (which takes its hint away), the
    // address pasted, Enter; then its picture is asked for.
    void Ajouter_Objet() {
        ASSERT_TRUE(Touches_X::Cliquer(Touches_X::Origine(principale_) + adresse_dans_fenetre_));
        // The keys go where the X server has the keyboard: to the window once the window
        // manager has given it the focus for the click, and after the click only once the
        // manager has let the click through to it (it holds the pointer, not the keyboard,
        // while it looks at a click).
        ASSERT_TRUE(Touches_X::Attendre_Gestionnaire());
        ASSERT_TRUE(QTest::qWaitFor([&] { return Touches_X::Focus_Dans(principale_); }, 5000))
            << "the main window did not get the keyboard; it is in "
            << Touches_X::Decrire(Touches_X::Focus_Clavier()).toStdString();
        QGuiApplication::clipboard()->setText(kAdresseObjet);
        ASSERT_TRUE(Touches_X::Taper(Qt::Key_V, Qt::ControlModifier));
        ASSERT_TRUE(Touches_X::Taper(Qt::Key_Return));
        // The clipboard is served meanwhile.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return Demande(kCheminPhoto) || pivex_.state() == QProcess::NotRunning; }, 30000))
            << "the add did not reach its picture; asked for: " << site_.Chemins.join(' ').toStdString() << "\n"
            << Ecrit();
        ASSERT_NE(pivex_.state(), QProcess::NotRunning) << Ecrit();
    }

    // The tray's menu opened by a right click on the program's icon, and its last item,
    // "Quitter", clicked.
    void Quitter_Par_La_Zone() {
        ASSERT_TRUE(zone_);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !zone_->Icones().isEmpty(); }, 10000)) << "no icon docked";
        const WId icone = zone_->Icones().constLast();
        const QPoint centre = Touches_X::Origine(icone) +
                              QPoint(Touches_X::Taille(icone).width() / 2, Touches_X::Taille(icone).height() / 2);
        ASSERT_TRUE(Touches_X::Cliquer_Droit(centre));
        WId menu = 0;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                menu = Touches_X::Menu_Du_Processus(pivex_.processId());
                return menu != 0 || pivex_.state() == QProcess::NotRunning;
            },
            5000))
            << "the tray's menu did not open; " << Fenetres().toStdString() << "\n"
            << Ecrit();
        ASSERT_NE(pivex_.state(), QProcess::NotRunning) << Ecrit();
        // Its two items are as high as each other: the middle of the lower half is "Quitter".
        const QSize taille = Touches_X::Taille(menu);
        quitte_.start();
        ASSERT_TRUE(Touches_X::Cliquer(Touches_X::Origine(menu) + QPoint(taille.width() / 2, taille.height() * 3 / 4)));
    }

    // The process ends by itself, well before its download could have, and cleanly.
    void Verifier_Fin_Rapide() {
        const bool fini = QTest::qWaitFor([&] { return pivex_.state() == QProcess::NotRunning; }, kFinAttendue);
        ASSERT_TRUE(fini) << "still running " << kFinAttendue << " ms after the quit was asked; "
                          << Fenetres().toStdString() << "\n"
                          << Ecrit();
        std::printf("[ MEASURED ] %s: ended %lld ms after the click\n",
                    ::testing::UnitTest::GetInstance()->current_test_info()->name(),
                    static_cast<long long>(quitte_.elapsed()));
        EXPECT_EQ(pivex_.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(pivex_.exitCode(), 0) << Ecrit();
    }

    Faux_Ebay::Serveur site_;
    Programme_Pivex programme_;
    QTemporaryDir configuration_;
    QTemporaryDir dossier_;
    QProcess pivex_;
    WId principale_ = 0;
    QPoint adresse_dans_fenetre_;
    QElapsedTimer quitte_;  // from the click that quits
    std::unique_ptr<Bureau_X::Zone_Notification> zone_;
};

// An add whose item's picture drips: the program waits for it.
class QuitDuringThePicture : public QuitDuringADownload {
protected:
    void SetUp() override {
        QuitDuringADownload::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        Sql(QStringLiteral("UPDATE Config SET Telechargement_Images_Encheres = 1"));
        Faux_Ebay::Reponse photo = Faux_Ebay::Reponse::Page(Faux_Ebay::Image());
        photo.Type = "image/bmp";
        site_.Definir(QString::fromLatin1(kCheminPhoto), Goutte(photo));
        ASSERT_NO_FATAL_FAILURE(Mesurer_Boite_Adresse());
    }
    // The add stopped there: no auction stored, no picture.
    void Verifier_Rien_Ajoute() {
        EXPECT_EQ(programme_.Verifier_Fin_Propre(), QStringList());
        EXPECT_FALSE(QFile::exists(QDir(programme_.Dossier()).filePath(QStringLiteral("Pictures/110000000101.jpg"))));
    }
};

TEST_F(QuitDuringThePicture, TheCloseBoxWithoutATrayQuits) {
    ASSERT_TRUE(QTest::qWaitFor([] { return !QSystemTrayIcon::isSystemTrayAvailable(); }, 5000))
        << "the window manager has a tray of its own";
    ASSERT_NO_FATAL_FAILURE(Lancer_Pivex());
    ASSERT_NO_FATAL_FAILURE(Attendre_Fenetre_Principale());
    ASSERT_NO_FATAL_FAILURE(Ajouter_Objet());
    const QPoint bouton = Session_X::Case_De_Fermeture(principale_);
    ASSERT_FALSE(bouton.isNull());
    quitte_.start();
    ASSERT_TRUE(Touches_X::Cliquer(bouton));
    ASSERT_NO_FATAL_FAILURE(Verifier_Fin_Rapide());
    Verifier_Rien_Ajoute();
}

TEST_F(QuitDuringThePicture, TheTraysQuitQuits) {
    zone_ = std::make_unique<Bureau_X::Zone_Notification>();
    ASSERT_TRUE(zone_->Prise());
    ASSERT_NO_FATAL_FAILURE(Lancer_Pivex());
    ASSERT_NO_FATAL_FAILURE(Attendre_Fenetre_Principale());
    ASSERT_NO_FATAL_FAILURE(Ajouter_Objet());
    ASSERT_NO_FATAL_FAILURE(Quitter_Par_La_Zone());
    ASSERT_NO_FATAL_FAILURE(Verifier_Fin_Rapide());
    Verifier_Rien_Ajoute();
}

// The update offered at start, taken into the folder the program was started from, its
// file dripping; the user's earlier file of that name is there.
TEST_F(QuitDuringADownload, TheTraysQuitQuitsDuringTheUpdateDownload) {
    zone_ = std::make_unique<Bureau_X::Zone_Notification>();
    ASSERT_TRUE(zone_->Prise());
    site_.Reponse_MAJ = Faux_Ebay::Reponse_MAJ_Disponible(kAdresseMaj);
    Faux_Ebay::Reponse fichier = Faux_Ebay::Reponse::Page(QByteArray(4000, 'P'));
    fichier.Type = "application/zip";
    site_.Definir(QString::fromLatin1(kCheminMaj), Goutte(fichier));
    QFile ancien(QDir(dossier_.path()).filePath(QStringLiteral("Pivex_1_12.zip")));
    ASSERT_TRUE(ancien.open(QIODevice::WriteOnly) && ancien.write("ancien") == 6);
    ancien.close();
    ASSERT_NO_FATAL_FAILURE(Lancer_Pivex());
    ASSERT_NO_FATAL_FAILURE(Attendre_Fenetre_Principale());
    // "Oui" to the question (Enter presses it), then Enter in the folder dialog, which
    // opens on the folder the program was started from.
    WId question = 0;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            question =
                Touches_X::Fenetre_Du_Processus(pivex_.processId(), QStringLiteral("Nouvelle mise à jour disponible"));
            return question && Touches_X::Focus_Dans(question);
        },
        20000))
        << "no update question with the keyboard; " << Fenetres().toStdString() << Ecrit();
    ASSERT_TRUE(Touches_X::Taper(Qt::Key_Return));
    WId dialogue = 0;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const Touches_X::Fenetre_Geree& f : Touches_X::Fenetres_Du_Processus(pivex_.processId()))
                if (f.titre == QStringLiteral("Pivex")) dialogue = f.id;
            return dialogue && Touches_X::Focus_Dans(dialogue);
        },
        20000))
        << "no folder dialog with the keyboard; " << Fenetres().toStdString() << Ecrit();
    ASSERT_TRUE(Touches_X::Taper(Qt::Key_Return));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Demande(kCheminMaj) || pivex_.state() == QProcess::NotRunning; }, 20000))
        << "the update file was not asked for; " << Fenetres().toStdString() << Ecrit();
    ASSERT_NO_FATAL_FAILURE(Quitter_Par_La_Zone());
    ASSERT_NO_FATAL_FAILURE(Verifier_Fin_Rapide());
    EXPECT_EQ(programme_.Verifier_Fin_Propre(), QStringList());
    // The user's file is kept, and nothing is left beside it.
    ASSERT_TRUE(ancien.open(QIODevice::ReadOnly));
    EXPECT_EQ(ancien.readAll(), "ancien");
    EXPECT_EQ(QDir(dossier_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Pivex_1_12.zip"});
}

}  // namespace
