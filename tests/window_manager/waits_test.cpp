// Waits that meet, under a real window manager with the real pointer: the automatic refresh
// whose countdown runs out while the deletion's question is open waits for the answer, no
// item page asked for meanwhile; OUI clicked closes the question at once and deletes the
// auction, and the refresh runs after.
#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "aux_windows/busy_window.h"
#include "aux_windows/yes_no.h"
#include "foundations/globals.h"
#include "foundations/store/auction_lists.h"
#include "foundations/store/auction_table.h"
#include "foundations/store/grids.h"
#include "foundations/window_state.h"
#include "main_window/application_window.h"
#include "main_window/clock_tick.h"
#include "main_window/details.h"
#include "main_window/selection.h"
#include "support/action_window.h"
#include "support/http_test_base.h"
#include "support/temp_database.h"
#include "window_manager/x_keys.h"
#include "window_manager/x_session.h"

namespace {

const QByteArray kChemin = "/itm/ws/eBayISAPI.dll?ViewItem&item=";

// The middle of a control, in the X server's pixels, wherever the window manager put its window.
QPoint Centre_X(const QWidget& w) {
    return Touches_X::Origine(w.window()->winId()) + w.mapTo(w.window(), w.rect().center()) * w.devicePixelRatio();
}

std::string Focus_X() {
    return ("X input focus on " + Touches_X::Decrire(Touches_X::Focus_Clavier()) + ", active window " +
            Touches_X::Decrire(Touches_X::Fenetre_Active()))
        .toStdString();
}

class Waits : public Test_Reseau {
protected:
    void SetUp() override {
        EXIGER_SESSION_X();
        Test_Reseau::SetUp();
        site.Dossier_Annonces = QStringLiteral(PIVEX_FIXTURES_DIR);
        Option_Telechargement_Images = false;
        Rafraichissement_Global_En_Cours = false;
        Gestion_Application::Vider_Table_Encheres();
        Etat_Application::Grille_1().Reinitialiser();
        Gestion_Grilles::Initialisation_Grille_1();
        ui::Brancher_Progression();
        ui::Application& f = Fenetre_Actions::Fenetre();
        ui::Brancher_Horloge(f);
        Etat_Application::Definir_Enabled(true);
        f.show();
        Fenetre_Principale_Affichee = true;
        ASSERT_TRUE(QTest::qWaitFor([&f] { return Session_X::Cadre(f.winId()).isValid(); }, 10000))
            << "the main window was not framed";
    }
    void TearDown() override {
        Etat_Application::Timer_Gestion_Heure().stop();
        Application_En_Fermeture = false;
        ui::Progression::Decharger();
        ui::Application::Instance().hide();
        Fenetre_Principale_Affichee = false;
        QApplication::processEvents();
        Test_Reseau::TearDown();
    }
    void Inserer(const QString& numero, int jours) {
        base_.Executer(QStringLiteral("INSERT INTO Enchere (Numero_Objet, Titre_Enchere, Fin_Enchere, Pays_Site_Ebay, "
                                      "Enchere_Ebay_Motors) VALUES ('%1', 'Ancien titre', CDate('%2'), 1, -1)")
                           .arg(numero, Dates::Vers_Texte_SQL(Dates::Ajouter_Jours(Heure_Ebay_Courante, jours))));
    }
    int Pages() const {
        int n = 0;
        for (const QByteArray& chemin : site.Chemins) n += chemin.startsWith(kChemin) ? 1 : 0;
        return n;
    }
    Base_Temporaire base_;
};

}  // namespace

TEST_F(Waits, AQuestionOpenWhenTheCountdownRunsOutIsAnsweredAtOnceAndTheRefreshFollows) {
    Heure_Ebay_Courante = Dates::Maintenant();
    Heure_Ebay_Synchro = Heure_Ebay_Courante;
    Heure_Systeme_Synchro = Dates::Maintenant();
    Inserer(QStringLiteral("110000000101"), 1);
    Inserer(QStringLiteral("110000000102"), 2);
    qint16 ligne = 0;
    ASSERT_TRUE(Gestion_BDD::Charger_Encheres_En_Cours(QString(), ligne));
    Gestion_Grilles::Selectionner_Ligne_Grille_1(1);
    Ligne_Selectionnee = 0;
    ui::Grille_1_Click();
    ui::Application& f = ui::Application::Instance();
    ASSERT_TRUE(f.Photo_Supprimer->isEnabled());
    Periode_Rafraichissement = 600;
    Secondes_Avant_Rafraichissement = 3;
    Etat_Application::Timer_Gestion_Heure().start(1000);

    // While the question is open: the ticks whose countdown has run out, and what was asked of
    // the site; then OUI clicked with the real pointer.
    int ticks_en_cours = 0;
    QObject temoin;
    QObject::connect(&Etat_Application::Timer_Gestion_Heure(), &QTimer::timeout, &temoin, [&] {
        if (ui::Question_Affichee() && f.T_Temps_Avant_Rafraichir->text() == QStringLiteral("En cours"))
            ++ticks_en_cours;
    });
    int pages_question_ouverte = -1;
    bool cliquee = false, fermee = false, refresh_pendant = true, supprimee_avant_refresh = false;
    std::string ou;
    QTimer pilote;
    QObject::connect(&pilote, &QTimer::timeout, [&] {
        ui::Form_Message* question = ui::Question_Affichee();
        if (!question || cliquee || ticks_en_cours < 2) return;
        cliquee = true;
        pages_question_ouverte = Pages();
        refresh_pendant = Rafraichissement_Global_En_Cours;
        QObject::connect(question, &QObject::destroyed, &temoin, [&] { fermee = true; });
        ou = Focus_X();
        if (!Touches_X::Cliquer(Centre_X(*question->C_Oui))) ADD_FAILURE() << "the click could not be sent";
    });
    pilote.start(50);
    // The refresh starts: is the auction already gone?
    QObject::connect(&Etat_Application::Timer_Gestion_Heure(), &QTimer::timeout, &temoin, [&] {
        if (fermee && !supprimee_avant_refresh && Pages() == 0)
            supprimee_avant_refresh = ui::Ligne_Numero_Objet(QStringLiteral("110000000101")) == 0;
    });

    // A question left open (the click lost) is answered no, and the waits end, rather than
    // hold the test.
    QTimer garde;
    garde.setSingleShot(true);
    QObject::connect(&garde, &QTimer::timeout, [] {
        ADD_FAILURE() << "still waiting after 40 s; " << Focus_X();
        if (ui::Form_Message* question = ui::Question_Affichee()) question->C_NON_Click();
        Application_En_Fermeture = true;
    });
    garde.start(40000);
    ASSERT_TRUE(Touches_X::Cliquer(Centre_X(*f.Photo_Supprimer)));
    const bool fini = QTest::qWaitFor(
        [&] { return fermee && site.Chemins.contains(kChemin + "110000000102") && !Rafraichissement_Global_En_Cours; },
        30000);
    pilote.stop();
    garde.stop();
    EXPECT_TRUE(fini) << "question closed: " << fermee << ", pages: " << Pages() << "; " << ou;
    EXPECT_TRUE(cliquee) << "the countdown never ran out while the question was open";
    EXPECT_EQ(pages_question_ouverte, 0) << "item pages asked for while the question was open";
    EXPECT_FALSE(refresh_pendant);
    EXPECT_TRUE(supprimee_avant_refresh);
    EXPECT_FALSE(site.Chemins.contains(kChemin + "110000000101"));
    EXPECT_EQ(ui::Ligne_Numero_Objet(QStringLiteral("110000000101")), 0);
    EXPECT_EQ(Secondes_Avant_Rafraichissement, 600);
}
