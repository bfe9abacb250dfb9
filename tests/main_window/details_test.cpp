/*
 * Drives the main window's detail panels against a fresh database. Each fixture test inserts
 * auctions into Enchere, loads the running list into grid 1, then selects a row and clicks it so
 * the panels redraw. It then checks the texts, enablement, colours and pictures that result.
 * Ligne_Selectionnee is shared state: a click on the row it already names is skipped, so every
 * selection resets it to 0 first. The seller gauge is driven tick by tick through its timer
 * handler, and the placement and gauge helpers are also checked on their own, one test measuring a
 * helper process's peak memory.
 */
#include "main_window/details.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <iostream>

#include "aux_windows/yes_no.h"
#include "foundations/date_time.h"
#include "foundations/globals.h"
#include "foundations/store/auction_lists.h"
#include "foundations/store/auction_table.h"
#include "foundations/store/grids.h"
#include "foundations/window_state.h"
#include "main_window/application_window.h"
#include "main_window/filters.h"
#include "resources/image_lists.h"
#include "support/helper_process.h"
#include "support/item_pictures.h"
#include "support/process_memory.h"
#include "support/temp_database.h"

namespace {

// Fixed current time put into Heure_Ebay_Courante by each set-up, so the site clock and every end
// time shown do not depend on the real time.
const Date kHorloge = Dates::De(2007, 3, 1, 12, 0, 0);

// A null first pixmap counts as different, so two empty labels never pass as showing the same
// picture; otherwise the pixels are compared through QImage.
bool Meme_Image(const QPixmap& a, const QPixmap& b) { return !a.isNull() && a.toImage() == b.toImage(); }

// The main window over a fresh database; auctions go into Enchere, then the running list
// is loaded as the program loads it.
class Details : public Test_Base {
protected:
    // The clock, the selected row, the auction table and both grids are reset before the window is
    // fetched, because the window is a single instance that keeps whatever the previous test left
    // in it.
    void SetUp() override {
        Heure_Ebay_Courante = kHorloge;
        Ligne_Selectionnee = 0;
        Gestion_Application::Vider_Table_Encheres();
        Gestion_Grilles::Initialisation_Grille_1();
        Gestion_Grilles::Initialisation_Grille_2();
        Gestion_Grilles::Vider_Grille_1();
        Gestion_Grilles::Vider_Grille_2();
        f = &ui::Application::Instance();
        // Hooks the detail handlers under test up to the shared window before the combos are
        // filled.
        ui::Brancher_Details(*f);
        // The lists as the start-up fills them.
        ui::Initialisation_Combo_Nombre_Secondes();
        ui::Initialisation_Combo_Type_Affichage_Enchere();
        ui::Initialisation_Combo_Date_Affichage_Enchere();
        ui::Initialisation_Combo_Heures();
        ui::Initialisation_Combo_Minutes();
    }

    // One auction ending on 5 March 2007 plus `ordre` minutes; "col = value" pairs set the rest.
    void Inserer(const QString& numero, const QString& valeurs, int ordre = 0) {
        // The end time is a fixed base plus ordre minutes, so auctions inserted with ordre 0, 1,
        // 2… end one minute apart; the tests take row i+1 of the loaded list as the auction
        // inserted with ordre i.
        base_.Executer(QStringLiteral("INSERT INTO Enchere (Numero_Objet, Titre_Enchere, Fin_Enchere) "
                                      "VALUES ('%1', 'Objet %1', CDate('%2'))")
                           .arg(numero, Dates::Vers_Texte_SQL(
                                            Dates::Ajouter_Secondes(Dates::De(2007, 3, 5, 18, 30, 0), ordre * 60))));
        // An empty valeurs leaves the row with only number, title and end time; otherwise the
        // pairs go verbatim into the SET clause.
        if (!valeurs.isEmpty())
            base_.Executer(QStringLiteral("UPDATE Enchere SET %1 WHERE Numero_Objet = '%2'").arg(valeurs, numero));
    }
    // Loads the running auctions into grid 1 with no filter; ligne is passed by reference to the
    // loader. A failed ASSERT here only returns from this helper, not from the calling test.
    static void Charger() {
        qint16 ligne = 0;
        ASSERT_TRUE(Gestion_BDD::Charger_Encheres_En_Cours(QString(), ligne));
    }
    // Shows row `ligne` as a reload does.
    static void Montrer(int ligne) {
        // The row is set and Ligne_Selectionnee cleared before the click because Grille_1_Click
        // leaves the panels alone when the clicked row is already the selected one.
        Etat_Application::Grille_1().Row(ligne);
        Ligne_Selectionnee = 0;
        ui::Grille_1_Click();
    }
    void Animer_Jauge() {
        // Ticks the gauge handler until its timer stops, at most 100 times, so a gauge that never
        // stops cannot hang the test.
        for (int i = 0; i < 100 && f->Timer_Progression_Barre->isActive(); ++i) ui::Timer_Progression_Barre_Timer();
    }

    ui::Application* f = nullptr;
};

// The worked example: a dollar auction on the French site with approximate euro amounts.
TEST_F(Details, ShowsEveryFieldOfTheRow) {
    // Devise_Enchere 3 shows as "$ US", the Montant_Devise_ columns give the euro amounts in
    // brackets, and Pays_Site_Ebay 1 shows as France.
    Inserer(QStringLiteral("110000000001"),
            QStringLiteral("Pays_Site_Ebay = 1, Devise_Enchere = 3, Enchere_En_Cours = 12.5, "
                           "Montant_Devise_Enchere_En_Cours = 10.02, Frais_Livraison = 5, Enchere_Minimum = 13, "
                           "Prix_Max = 12.5, Choix_Nombre_Secondes = 4, Pseudo_Vendeur = 'vendeur#$1$#s', "
                           "Profil_Evaluation = -3, Power_Seller = 1, Montant_Achat_Immediat = 40, "
                           "Montant_Devise_Achat_Immediat = 32"));
    Charger();
    Montrer(1);

    EXPECT_EQ(Ligne_Selectionnee, 1);
    EXPECT_EQ(f->T_Prix->text(), "12.5 $ US (10.02 EUR)");
    EXPECT_EQ(f->T_Frais_Livraison->text(), "5 $ US");
    // Shipping of 5 $ counts as 4 EUR in both totals: 10.02 + 4 = 14.02 for the bid and 32 + 4 =
    // 36 for the buy-it-now price.
    EXPECT_EQ(f->T_Prix_Total_Encheres->text(), "17.5 $ US (14.02 EUR)");
    EXPECT_EQ(f->T_Montant_Achat_Immediat->text(), "40 $ US (32 EUR)");
    EXPECT_EQ(f->T_Prix_Total_Achat_Immediat->text(), "45 $ US (36 EUR)");
    // Enchere_Minimum 13 fills the minimum sentence in the auction's currency.
    EXPECT_EQ(f->Label_Prix_Minimum->text(), "Saisissez 13 $ US au minimum.");
    EXPECT_EQ(f->Label_Prix_Max->text(), "Prix maximum que je suis prêt à payer ($ US)");
    // The maximum price box shows the stored Prix_Max with a decimal comma, while the price texts
    // use a point.
    EXPECT_EQ(f->T_Prix_Max->text(), "12,5");
    // Choix_Nombre_Secondes is used as the combo index directly: 4 selects the fifth entry.
    EXPECT_EQ(f->C_Nombre_Secondes->currentIndex(), 4);
    EXPECT_EQ(f->T_Fin_Enchere->text(), "05/03/07 - 18:30:00");
    EXPECT_EQ(f->T_Numero_Objet->text(), "110000000001");
    EXPECT_EQ(f->T_Site_Ebay->text(), "France");
    EXPECT_EQ(f->T_Date_Heure_Ebay->text(), "01/03/2007  12:00:00");
    // The marker stored in the seller name comes back as an apostrophe in the panel.
    EXPECT_EQ(f->T_Vendeur->text(), "vendeur's");
    EXPECT_EQ(f->T_Nombre_Evaluations->text(), "-3");
    // With no Commentaire_Enchere the box shows a placeholder sentence and the frame title carries
    // no saved mark.
    EXPECT_EQ(f->T_Commentaire->toPlainText(), "Aucun commentaire sur cet objet.");
    EXPECT_EQ(f->Frame_Commentaire->title(), "Commentaire sur l'objet");

    // Green on the bid tab goes with a bid order being possible; the warning tab stays black.
    EXPECT_EQ(ui::Couleur_Texte(f->Label_Encherir), QColor(0, 192, 0));
    EXPECT_EQ(ui::Couleur_Texte(f->Label_Avertir), QColor(0, 0, 0));
    for (QWidget* w : std::initializer_list<QWidget*>{
             f->T_Prix_Max, f->C_Nombre_Secondes, f->Label_Prix_Max, f->Label_Nombre_Secondes, f->Label_Achat_Immediat,
             f->Photo_Valider, f->Photo_Annuler, f->Photo_Raffraichir, f->Photo_Supprimer, f->Photo_Voir_Page_Ebay,
             f->Photo_Raffraichir_Tout, f->Photo_Ajouter_Commentaire, f->Photo_Valider_Avertir, f->T_Commentaire,
             f->Check_Fin_Enchere})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    // Deleting the comment stays off because no comment is saved for this row.
    EXPECT_FALSE(f->Photo_Supprimer_Commentaire->isEnabled());
    EXPECT_FALSE(f->Photo_PowerSeller->isHidden());
    // Power_Seller 1 shows image 11 of the second list; the flag is image 1 of the first list, as
    // Pays_Site_Ebay is 1.
    EXPECT_TRUE(Meme_Image(f->Photo_PowerSeller->pixmap(), ui::Image_Liste2(11)));
    EXPECT_TRUE(Meme_Image(f->Photo_Drapeaux->pixmap(), ui::Image_Liste1(1)));
    // The click starts the seller gauge animation, which this test does not tick.
    EXPECT_TRUE(f->Timer_Progression_Barre->isActive());
}

// How the values of a row decide which texts are filled and which controls can be used.
TEST_F(Details, ValuesOfTheRowDecideTheTexts) {
    // One row's column values and the texts expected for it; an empty string means the box is left
    // empty.
    struct Cas {
        const char* valeurs;
        const char* prix;
        const char* total_encheres;
        const char* achat;
        const char* total_achat;
        const char* port;
        bool ordre_possible;
        QColor couleur_encherir;
    };
    const QColor vert(0, 192, 0), rouge(255, 0, 0);
    const Cas cas[] = {
        // No bid above 0: red tab, empty bid texts; the buy-it-now price is still shown.
        {"Enchere_En_Cours = 0, Montant_Achat_Immediat = 20, Frais_Livraison = 2", "", "", "20 EUR", "22 EUR", "2 EUR",
         false, rouge},
        // The user's own sale: red tab, inputs off, prices filled.
        {"Enchere_En_Cours = 10, Statut_Enchere = 2, Frais_Livraison = 1.5", "10 EUR", "11.5 EUR", "", "", "1.5 EUR",
         false, rouge},
        // No shipping: each total repeats its price, approximate part included.
        {"Enchere_En_Cours = 10, Montant_Devise_Enchere_En_Cours = 8, Montant_Achat_Immediat = 30, "
         "Montant_Devise_Achat_Immediat = 24",
         "10 EUR (8 EUR)", "10 EUR (8 EUR)", "30 EUR (24 EUR)", "30 EUR (24 EUR)", "", true, vert},
        // Shipping but no buy-it-now price.
        {"Enchere_En_Cours = 0.5, Frais_Livraison = 3", "0.5 EUR", "3.5 EUR", "", "", "3 EUR", true, vert},
        // The buy-it-now price has an approximate amount, the bid none: its own rate.
        {"Enchere_En_Cours = 10, Montant_Achat_Immediat = 30, Montant_Devise_Achat_Immediat = 20, Frais_Livraison = 3",
         "10 EUR", "13 EUR", "30 EUR (20 EUR)", "33 EUR (22 EUR)", "3 EUR", true, vert},
    };
    int n = 0;
    for (const Cas& c : cas) {
        // Every case is on the French site in currency 1 (EUR), and ordre n keeps row n+1 for case
        // n.
        Inserer(QString::number(100 + n), QStringLiteral("Pays_Site_Ebay = 1, Devise_Enchere = 1, ") + c.valeurs, n);
        ++n;
    }
    Charger();
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(cas[i].valeurs);
        Montrer(i + 1);
        EXPECT_EQ(f->T_Prix->text(), cas[i].prix);
        EXPECT_EQ(f->T_Prix_Total_Encheres->text(), cas[i].total_encheres);
        EXPECT_EQ(f->T_Montant_Achat_Immediat->text(), cas[i].achat);
        EXPECT_EQ(f->T_Prix_Total_Achat_Immediat->text(), cas[i].total_achat);
        EXPECT_EQ(f->T_Frais_Livraison->text(), cas[i].port);
        // The buy-it-now label is usable exactly when a buy-it-now price is shown.
        EXPECT_EQ(f->Label_Achat_Immediat->isEnabled(), QString(cas[i].achat).size() > 0);
        EXPECT_EQ(f->T_Prix_Max->isEnabled(), cas[i].ordre_possible);
        EXPECT_EQ(f->C_Nombre_Secondes->isEnabled(), cas[i].ordre_possible);
        EXPECT_EQ(f->Photo_Valider->isEnabled(), cas[i].ordre_possible);
        EXPECT_EQ(ui::Couleur_Texte(f->Label_Encherir), cas[i].couleur_encherir);
        // No bid order and no minimum: "0", no entry chosen, no minimum sentence.
        EXPECT_EQ(f->T_Prix_Max->text(), cas[i].ordre_possible ? "0" : "");
        // No row sets Choix_Nombre_Secondes, so the seconds box has no entry chosen, index -1, in
        // every case.
        EXPECT_EQ(f->C_Nombre_Secondes->currentIndex(), -1);
        EXPECT_EQ(f->Label_Prix_Minimum->text(), "");
        EXPECT_EQ(f->Label_Prix_Max->text(), cas[i].ordre_possible ? "Prix maximum que je suis prêt à payer (EUR)"
                                                                   : "Prix maximum que je suis prêt à payer");
        // No row sets Power_Seller, so the badge stays hidden throughout.
        EXPECT_TRUE(f->Photo_PowerSeller->isHidden());
    }
}

TEST_F(Details, CommentAndWarningSettingsOfTheRow) {
    // Avertir_Secondes_Avant_Fin_Enchere 5460 is 1 hour 31 minutes (3600 + 31 × 60), which the
    // hour and minute boxes show as 01 and 31. Avertir_A_Chaque_Nouvelle_Enchere -1 still leaves
    // its box unchecked.
    Inserer(QStringLiteral("201"),
            QStringLiteral("Pays_Site_Ebay = 9, Devise_Enchere = 3, Enchere_En_Cours = 10, "
                           "Commentaire_Enchere = 'l#$1$#objet', Avertir_Secondes_Avant_Fin_Enchere = 5460, "
                           "Avertir_Si_Enchere_Depasse_Montant = 20.5, Avertir_Si_Prix_Max_Depasse = 1, "
                           "Avertir_A_Chaque_Nouvelle_Enchere = -1, Avertir_Fin_Enchere = 1"));
    Inserer(QStringLiteral("202"), QStringLiteral("Pays_Site_Ebay = 1, Enchere_En_Cours = 10"), 1);
    Charger();

    Montrer(1);
    EXPECT_EQ(f->T_Commentaire->toPlainText(), "l'objet");
    // A stored comment marks the frame title as saved and allows deleting it.
    EXPECT_EQ(f->Frame_Commentaire->title(), "Commentaire sur l'objet (enregisté)");
    EXPECT_TRUE(f->Photo_Supprimer_Commentaire->isEnabled());
    EXPECT_EQ(f->T_Date_Heure_Ebay->text(), "01/03/2007  03:00:00");  // the US site, 9 hours behind
    EXPECT_TRUE(f->Check_Temps_Avant_Fin_Enchere->isChecked());
    EXPECT_EQ(f->C_Heures_Avant_Fin->currentText(), "01");
    EXPECT_EQ(f->C_Minutes_Avant_Fin->currentText(), "31");
    EXPECT_TRUE(f->C_Heures_Avant_Fin->isEnabled());
    EXPECT_TRUE(f->Check_Si_Enchere_Depasse_Montant->isChecked());
    EXPECT_EQ(f->T_Montant_A_Depasser->text(), "20.5");
    EXPECT_TRUE(f->T_Montant_A_Depasser->isEnabled());
    EXPECT_TRUE(f->Check_Si_Prix_Max_Depasse->isChecked());
    EXPECT_FALSE(f->Check_A_Chaque_Nouvelle_Enchere->isChecked());
    EXPECT_TRUE(f->Check_Fin_Enchere->isChecked());

    // The next auction shows its own settings: nothing of the first one stays.
    Montrer(2);
    EXPECT_EQ(f->T_Commentaire->toPlainText(), "Aucun commentaire sur cet objet.");
    EXPECT_FALSE(f->Photo_Supprimer_Commentaire->isEnabled());
    EXPECT_FALSE(f->Check_Temps_Avant_Fin_Enchere->isChecked());
    // Without a warning time the hour and minute boxes fall back to their HH and MM placeholders
    // and are disabled.
    EXPECT_EQ(f->C_Heures_Avant_Fin->currentText(), "HH");
    EXPECT_EQ(f->C_Minutes_Avant_Fin->currentText(), "MM");
    EXPECT_FALSE(f->C_Heures_Avant_Fin->isEnabled());
    EXPECT_EQ(f->T_Montant_A_Depasser->text(), "");
    EXPECT_FALSE(f->T_Montant_A_Depasser->isEnabled());
    EXPECT_FALSE(f->Check_Si_Prix_Max_Depasse->isChecked());
    EXPECT_FALSE(f->Check_Fin_Enchere->isChecked());
    // The max-price warning box is cleared but stays usable for the second row.
    EXPECT_TRUE(f->Check_Si_Prix_Max_Depasse->isEnabled());
}

TEST_F(Details, TheRowAlreadyShownIsNotRedone) {
    Inserer(QStringLiteral("301"), QStringLiteral("Enchere_En_Cours = 10, Evaluations_Positives = 100"));
    Inserer(QStringLiteral("302"), QStringLiteral("Enchere_En_Cours = 11"), 1);
    Charger();
    Montrer(1);
    Animer_Jauge();
    // A marker text that any redraw of the row would overwrite.
    f->T_Prix->setText(QStringLiteral("marque"));
    FlexGrid& grille = Etat_Application::Grille_1();
    // Two rows selected while row 1 is already shown: the click must skip the redraw yet still
    // narrow the selection.
    grille.RowSel(2);

    ui::Grille_1_Click();
    EXPECT_EQ(grille.RowSel(), 1);  // the selection is narrowed all the same
    EXPECT_EQ(f->T_Prix->text(), "marque");
    EXPECT_FALSE(f->Timer_Progression_Barre->isActive());
    // 100 positive evaluations ran the gauge to its full width of 1897 in Animer_Jauge; the
    // skipped click leaves it there with the timer stopped.
    EXPECT_FLOAT_EQ(ui::Largeur_Barre_Progression(), 1897.0F);

    // The core's hook redraws the row once Ligne_Selectionnee is reset.
    Ligne_Selectionnee = 0;
    // Goes through the core's click hook instead of the window handler.
    Etat_Application::Grille_1_Click();
    EXPECT_EQ(f->T_Prix->text(), "10 ");  // currency 0 has no label: a lone blank
    // The redraw restarts the gauge from an empty fill, since this row has no evaluations.
    EXPECT_FLOAT_EQ(ui::Largeur_Barre_Progression(), 0.0F);
}

TEST_F(Details, EmptyListClearsThePanels) {
    Periode_Rafraichissement = 600;  // the automatic refresh on: the countdown box empties
    Inserer(QStringLiteral("401"), QStringLiteral("Enchere_En_Cours = 10, Pays_Site_Ebay = 2, Power_Seller = 1"));
    Charger();
    Montrer(1);
    // Pretends a countdown is running, to see that emptying the list clears it while the refresh
    // is on.
    f->T_Temps_Avant_Rafraichir->setText(QStringLiteral("05m 00s"));

    // Emptying the table and reloading leaves grid 1 without an auction row, so the click clears
    // the panels instead of showing a row.
    base_.Executer(QStringLiteral("DELETE FROM Enchere"));
    Charger();
    Montrer(1);

    EXPECT_EQ(Ligne_Selectionnee, 0);
    for (QLineEdit* w : {f->T_Prix, f->T_Site_Ebay, f->T_Date_Heure_Ebay, f->T_Numero_Objet, f->T_Fin_Enchere,
                         f->T_Vendeur, f->T_Temps_Avant_Rafraichir})
        EXPECT_EQ(w->text(), "");
    EXPECT_EQ(f->T_Commentaire->toPlainText(), "");
    EXPECT_FALSE(f->T_Commentaire->isEnabled());
    EXPECT_FALSE(f->Photo_Raffraichir_Tout->isEnabled());
    EXPECT_FALSE(f->Photo_Supprimer->isEnabled());
    EXPECT_FALSE(f->Photo_Valider_Avertir->isEnabled());
    EXPECT_FALSE(f->Check_Fin_Enchere->isEnabled());
    EXPECT_FALSE(f->Frame_Informations_Prix->isEnabled());
    EXPECT_TRUE(f->Photo_Enchere->isHidden());
    EXPECT_TRUE(f->Photo_PowerSeller->isHidden());
    EXPECT_TRUE(f->Barre_Progression_1->isHidden());
    // Both tabs turn grey when no auction is shown.
    EXPECT_EQ(ui::Couleur_Texte(f->Label_Encherir), QColor(128, 128, 128));
    EXPECT_EQ(ui::Couleur_Texte(f->Label_Avertir), QColor(128, 128, 128));
    // With no auction the flag shows image 16 of the first list.
    EXPECT_TRUE(Meme_Image(f->Photo_Drapeaux->pixmap(), ui::Image_Liste1(16)));

    // The gauge stops on an empty list with an empty fill.
    f->Timer_Progression_Barre->start();
    // One tick on the empty list stops the restarted timer and leaves the fill at 0.
    ui::Timer_Progression_Barre_Timer();
    EXPECT_FALSE(f->Timer_Progression_Barre->isActive());
    EXPECT_FLOAT_EQ(ui::Largeur_Barre_Progression(), 0.0F);
}

// With the automatic refresh off the countdown box reads "Désactivé" whatever the list
// holds: emptied (the last auction deleted or ended), then filled again by an addition.
TEST_F(Details, CountdownBoxKeepsTellingTheRefreshIsOff) {
    const struct {
        qint32 periode;
        const char* liste_vide;
    } cas[] = {{-1, "Désactivé"}, {600, ""}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.periode);
        Periode_Rafraichissement = c.periode;
        base_.Executer(QStringLiteral("DELETE FROM Enchere"));
        Inserer(QStringLiteral("401"), QStringLiteral("Enchere_En_Cours = 10"));
        Charger();
        Montrer(1);
        // Puts the off text in the box before the list is emptied, so the case checks it survives
        // the reloads.
        if (c.periode == -1) f->T_Temps_Avant_Rafraichir->setText(QStringLiteral("Désactivé"));

        base_.Executer(QStringLiteral("DELETE FROM Enchere"));
        Charger();
        Montrer(1);
        EXPECT_EQ(f->T_Temps_Avant_Rafraichir->text(), QString::fromUtf8(c.liste_vide));

        // An auction added to the empty list.
        Inserer(QStringLiteral("402"), QStringLiteral("Enchere_En_Cours = 10"));
        Charger();
        Montrer(1);
        EXPECT_EQ(f->T_Numero_Objet->text(), QStringLiteral("402"));
        EXPECT_EQ(f->T_Temps_Avant_Rafraichir->text(), QString::fromUtf8(c.liste_vide));
    }
    // Sets the refresh back to off after the last case, which turned it on.
    Periode_Rafraichissement = -1;
}

TEST_F(Details, KeyboardAndMouseOnTheGrids) {
    Inserer(QStringLiteral("501"), QStringLiteral("Enchere_En_Cours = 1"));
    Inserer(QStringLiteral("502"), QStringLiteral("Enchere_En_Cours = 2"), 1);
    Charger();
    Montrer(1);
    f->show();
    f->Grille_1->setFocus();
    // The Down key moves grid 1 to row 2 and redraws the panels for it, so the shown number
    // follows the keyboard.
    QTest::keyClick(f->Grille_1, Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_EQ(Etat_Application::Grille_1().Row(), 2);
    EXPECT_EQ(Ligne_Selectionnee, 2);
    EXPECT_EQ(f->T_Numero_Objet->text(), "502");

    // A press freezes the grid's redraw until the button goes up.
    QTest::mousePress(f->Grille_1->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(Etat_Application::Grille_1().Redraw());
    QTest::mouseRelease(f->Grille_1->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(Etat_Application::Grille_1().Redraw());

    // The Delete key deletes the selected running auction once the user says yes; the
    // panels then show the auction left.
    Etat_Application::Grille_1().Row(2);
    // Queues a yes for the confirmation the Delete key asks for; the queue is cleared right after
    // so no later question gets this answer.
    ui::Form_Message::Definir_Prochaine_Reponse(ui::Codes_Reponse_Utilisateur::Reponse_Oui);
    QTest::keyClick(f->Grille_1, Qt::Key_Delete);
    ui::Form_Message::Oublier_Prochaines_Reponses();
    EXPECT_EQ(Etat_Application::Grille_1().TextMatrix(1, 0), "501");
    // Rows counts the header row, so 2 rows means the one auction left, now in row 1.
    EXPECT_EQ(Etat_Application::Grille_1().Rows(), 2);
    EXPECT_EQ(f->T_Numero_Objet->text(), "501");

    // On the finished list it deletes the selected auction at once.
    base_.Executer(QStringLiteral(
        "INSERT INTO Enchere_Terminee (Numero_Objet, Fin_Enchere) VALUES ('503', CDate('01/03/2007 10:00:00'))"));
    // Loads the finished list into grid 2 with -1 for both filter arguments.
    ASSERT_TRUE(Gestion_BDD::Charger_Encheres_Terminees(-1, -1));
    // The point key is no Delete key, although Qt numbers it 46.
    Q_EMIT f->Grille_2->KeyDown(Qt::Key_Period, Qt::NoModifier);  // the list is on the hidden tab
    EXPECT_FALSE(Gestion_Grilles::Verifier_Grille_2_Vide());
    Q_EMIT f->Grille_2->KeyDown(Qt::Key_Delete, Qt::NoModifier);
    EXPECT_TRUE(Gestion_Grilles::Verifier_Grille_2_Vide());
}

// The button goes up while the main window is disabled (the deletion question, a refresh):
// the release never reaches the grid, which must not stay frozen on its old rows.
TEST_F(Details, AGridFrozenByAPressIsRedrawnWhenTheButtonGoesUp) {
    Inserer(QStringLiteral("501"), QStringLiteral("Enchere_En_Cours = 1"));
    Charger();
    Montrer(1);
    f->show();
    // Both grids go through the same sequence: press while enabled, release while the window is
    // disabled, then enable it again.
    for (FlexGridView* vue : {f->Grille_1, f->Grille_2}) {
        Etat_Application::Definir_Enabled(true);
        QTest::mousePress(vue->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
        ASSERT_FALSE(vue->Grille().Redraw());
        Etat_Application::Definir_Enabled(false);
        QTest::mouseRelease(vue->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
        Etat_Application::Definir_Enabled(true);
        EXPECT_TRUE(vue->Grille().Redraw());
        EXPECT_TRUE(vue->updatesEnabled());
    }
}

TEST_F(Details, FinishedListButtons) {
    // A click on the empty finished list leaves its three buttons off.
    ui::Grille_2_Click();
    EXPECT_FALSE(f->Photo_Supprimer_2->isEnabled());
    EXPECT_FALSE(f->Photo_Voir_Page_Ebay_2->isEnabled());
    EXPECT_FALSE(f->Photo_Supprimer_Tout_2->isEnabled());

    base_.Executer(QStringLiteral(
        "INSERT INTO Enchere_Terminee (Numero_Objet, Fin_Enchere) VALUES ('601', CDate('01/03/2007 10:00:00'))"));
    ASSERT_TRUE(Gestion_BDD::Charger_Encheres_Terminees(-1, -1));
    // Row 0 is the header; the click moves the selection to row 1, the first auction, and enables
    // the buttons.
    Etat_Application::Grille_2().RowSel(0);
    ui::Grille_2_Click();
    EXPECT_EQ(Etat_Application::Grille_2().RowSel(), 1);
    EXPECT_TRUE(f->Photo_Supprimer_2->isEnabled());
    EXPECT_TRUE(f->Photo_Voir_Page_Ebay_2->isEnabled());
    EXPECT_TRUE(f->Photo_Supprimer_Tout_2->isEnabled());
}

// ---- Gauge ---------------------------------------------------------------------------------

TEST_F(Details, GaugeGrowsToThePercentage) {
    // p is the positive-evaluation percentage, largeur the final fill, image the face index in the
    // second list, and pas the count of growing ticks, -1 when not checked.
    struct Cas {
        double p;
        float largeur;
        const char* dernier_pas;  // label after the last growing tick
        const char* final;
        int image;
        int pas;
    };
    // At 0 the gauge never grows. At 1 its first step already reaches 150, so the running label
    // reads 7% before the final label settles on the exact 1%.
    const Cas cas[] = {
        {0, 0, nullptr, "0%", 3, 0},        {1, 150, "7%", "1%", 3, 1},       {20, 392, "20%", "20%", 4, 6},
        {50.5, 967, "51%", "50.5%", 6, -1}, {98, 1861, "98%", "98%", 10, -1}, {100, 1897, "100%", "100%", 10, 36},
    };
    int n = 0;
    for (const Cas& c : cas) {
        Inserer(QString::number(700 + n), QStringLiteral("Evaluations_Positives = %1").arg(c.p), n);
        ++n;
    }
    Charger();
    for (int i = 0; i < n; ++i) {
        const Cas& c = cas[i];
        SCOPED_TRACE(c.p);
        Montrer(i + 1);
        ASSERT_TRUE(f->Timer_Progression_Barre->isActive());
        int pas = 0;
        QString dernier;
        // Each tick must widen the fill until the timer stops; the stopping tick is not counted,
        // and reaching 100 growing ticks fails the test.
        while (true) {
            const float avant = ui::Largeur_Barre_Progression();
            ui::Timer_Progression_Barre_Timer();
            if (!f->Timer_Progression_Barre->isActive()) break;
            ASSERT_GT(ui::Largeur_Barre_Progression(), avant);
            dernier = f->Label_Progression_1->text();
            ASSERT_LT(++pas, 100);
        }
        EXPECT_FLOAT_EQ(ui::Largeur_Barre_Progression(), c.largeur);
        if (c.dernier_pas) {
            EXPECT_EQ(dernier, c.dernier_pas);
        }
        if (c.pas >= 0) {
            EXPECT_EQ(pas, c.pas);
        }
        // Both labels end on the exact percentage, 50.5% included, although the running label
        // showed it rounded as 51%.
        EXPECT_EQ(f->Label_Progression_1->text(), c.final);
        EXPECT_EQ(f->Label_Progression_2->text(), c.final);
        EXPECT_TRUE(Meme_Image(f->Photo_Smile->pixmap(), ui::Image_Liste2(c.image)));
        // The on-screen bar is the fill divided by 15 and rounded: 392 gives 26.
        EXPECT_EQ(f->Barre_Progression_1->width(), qRound(c.largeur / 15));
    }
}

TEST(Gauge, StepsOfTwentyPercent) {
    float W = 0;
    std::vector<float> largeurs;
    while (static_cast<float>(20 * 18.85) > W) largeurs.push_back(W += ui::Pas_Barre_Progression(W, 20));
    EXPECT_EQ(largeurs, (std::vector<float>{150, 244, 338, 356, 374, 392}));
}

TEST(Gauge, FacesByBand) {
    // Each pair is the lowest or highest width of a face's band, so every boundary is checked on
    // both sides: 377 is still face 3, 378 is already face 4.
    const std::pair<float, int> bords[] = {{0, 3},    {377, 3},  {378, 4},   {659, 4},  {660, 5},  {942, 5},
                                           {943, 6},  {1131, 6}, {1132, 7},  {1508, 7}, {1509, 8}, {1696, 8},
                                           {1697, 9}, {1847, 9}, {1848, 10}, {1897, 10}};
    for (const auto& [largeur, image] : bords) EXPECT_EQ(ui::Image_Note_Vendeur(largeur), image) << largeur;
}

// ---- Item picture --------------------------------------------------------------------------

TEST(DetailsPicture, PlacedOnTheFrame) {
    const QRect cadre(2930, 200, 3645, 3015);
    struct Cas {
        int pw, ph;
        QRect place;
    };
    // A 6000 × 4500 picture is too wide: its width becomes 3645 − 50 = 3595 at x 2930 + 25, its
    // height 3595 × 4500 / 6000 = 2696, centred at y 200 + (3015 − 2696) / 2 = 359. A tall 4500 ×
    // 6000 is bounded by height, 3015 − 50 = 2965. A 3000 × 2250 fits and is only centred.
    const Cas cas[] = {
        {6000, 4500, QRect(2955, 359, 3595, 2696)},  {4500, 6000, QRect(3641, 225, 2223, 2965)},
        {7200, 2400, QRect(2955, 1108, 3595, 1198)}, {3000, 2250, QRect(3252, 582, 3000, 2250)},
        {3595, 100, QRect(2955, 1657, 3595, 100)},
    };
    for (const Cas& c : cas) EXPECT_EQ(ui::Placer_Photo_Enchere(c.pw, c.ph, cadre), c.place) << c.pw << "x" << c.ph;
}

TEST_F(Details, PictureOfTheItemOrTheDefaultOne) {
    Inserer(QStringLiteral("801"), QString());
    Inserer(QStringLiteral("802"), QString(), 1);
    Inserer(QStringLiteral("803"), QString(), 2);
    Charger();
    // Pictures are looked up by item number in the Pictures folder of the database directory; 802
    // gets no file and 803 a file without image data.
    ASSERT_TRUE(QDir(base_.Dossier()).mkpath(QStringLiteral("Pictures")));
    QImage grande(900, 300, QImage::Format_RGB32);
    grande.fill(Qt::red);
    ASSERT_TRUE(grande.save(base_.Dossier() + QStringLiteral("/Pictures/801.jpg"), "JPG"));
    QFile illisible(base_.Dossier() + QStringLiteral("/Pictures/803.jpg"));
    ASSERT_TRUE(illisible.open(QIODevice::WriteOnly));
    illisible.write("pas une image");
    illisible.close();

    // The frame's geometry in the window; the centring check allows one pixel of rounding.
    const QRect cadre = f->Cadre_Photo_Enchere->geometry();
    const auto Centree = [&cadre](const QRect& r) {
        return std::abs(r.center().x() - cadre.center().x()) <= 1 && std::abs(r.center().y() - cadre.center().y()) <= 1;
    };

    // A picture wider than the frame: shrunk to the frame's width less the margin, ratio kept.
    Montrer(1);
    EXPECT_FALSE(f->Photo_Enchere->isHidden());
    const QRect place = f->Photo_Enchere->geometry();
    // The 50-unit margin divided by 15 takes about 3 pixels off the frame width, and the height
    // keeps the 900 × 300 ratio of 3 to 1.
    EXPECT_NEAR(place.width(), cadre.width() - 50 / 15.0, 1);
    EXPECT_NEAR(place.height(), place.width() / 3.0, 1);
    EXPECT_TRUE(Centree(place));
    // The pixmap itself has the placed size, so the picture is scaled before it reaches the label.
    EXPECT_EQ(f->Photo_Enchere->pixmap().size(), place.size());

    // No file, or a file that is no picture: the default picture, at its own size.
    for (int ligne : {2, 3}) {
        SCOPED_TRACE(ligne);
        Montrer(ligne);
        EXPECT_FALSE(f->Photo_Enchere->isHidden());
        // The default is image 37 of the second list, shown at its own size and centred.
        EXPECT_TRUE(Meme_Image(f->Photo_Enchere->pixmap(), ui::Image_Liste2(37)));
        EXPECT_EQ(f->Photo_Enchere->size(), ui::Image_Liste2(37).size());
        EXPECT_TRUE(Centree(f->Photo_Enchere->geometry()));
    }
}

// The main window shows, in a fresh process, an auction whose picture is 5700 x 5700 (130 MB
// decoded whole): the process's peak resident memory grows by less than 60 MB. The picture
// is written by the test and copied in by the helper, so that writing it costs the helper
// nothing.
constexpr const char* Variable_Grande_Photo = "PIVEX_ESSAI_GRANDE_PHOTO";

// The helper: prints the growth of its peak memory meanwhile (Mesurer_Pic); exits with 3 when the picture shown is
// not the item's at its place, 4 when the memory figures cannot be read, 5 when it cannot
// set the auction up.
int Montrer_Grande_Photo() {
    // A fresh process with its own temporary database, so earlier tests' allocations do not count
    // in the peak.
    Base_Temporaire base;
    // Returns 5 if the folder cannot be made or the picture named by the environment variable
    // cannot be copied in.
    if (!QDir(base.Dossier()).mkpath(QStringLiteral("Pictures")) ||
        !QFile::copy(qEnvironmentVariable(Variable_Grande_Photo), base.Dossier() + QStringLiteral("/Pictures/804.jpg")))
        return 5;
    base.Executer(QStringLiteral("INSERT INTO Enchere (Numero_Objet, Titre_Enchere, Fin_Enchere) "
                                 "VALUES ('804', 'Objet 804', CDate('05/03/2007 18:30:00'))"));
    Heure_Ebay_Courante = kHorloge;
    Gestion_Application::Vider_Table_Encheres();
    Gestion_Grilles::Initialisation_Grille_1();
    ui::Application& f = ui::Application::Instance();
    ui::Brancher_Details(f);
    qint16 ligne = 0;
    if (!Gestion_BDD::Charger_Encheres_En_Cours(QString(), ligne)) return 5;
    QCoreApplication::processEvents();
    // Only the row selection and click run inside the measured section; loading the list and
    // pending events come before it.
    const bool mesure = Memoire_Processus::Mesurer_Pic([] {
        Etat_Application::Grille_1().Row(1);
        Ligne_Selectionnee = 0;
        ui::Grille_1_Click();
    });
    if (!mesure) return 4;
    const QImage image = f.Photo_Enchere->pixmap().toImage();
    // The pixmap must match the label's size and the label must lie inside the frame, so the
    // picture was produced at the size it is shown.
    if (image.isNull() || image.size() != f.Photo_Enchere->size()) return 3;
    if (!f.Cadre_Photo_Enchere->geometry().contains(f.Photo_Enchere->geometry())) return 3;
    const QColor milieu = image.pixelColor(image.width() / 2, image.height() / 2);
    // The centre pixel must be the written Qt::darkGreen, green within 4 and red at most 4, which
    // allows for JPEG error; any other colour means the shown picture is not the item's.
    return std::abs(milieu.green() - QColor(Qt::darkGreen).green()) <= 4 && milieu.red() <= 4 ? 0 : 3;
}

// Registers the helper at static initialisation under the name the test below passes to
// Mesurer_Auxiliaire.
[[maybe_unused]] const bool grande_photo_enregistree =
    Programme_Auxiliaire::Enregistrer("grande-photo-principale", Montrer_Grande_Photo);

TEST(DetailsPicture, AVeryLargePictureIsDecodedAtTheSizeItIsShown) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    ASSERT_TRUE(Photos_Essai::Ecrire_Photo(dossier.path(), QStringLiteral("804"), QSize(5700, 5700), Qt::darkGreen));
    // Runs the helper in a child process, with the picture's path in the environment variable it
    // reads.
    const Memoire_Processus::Mesure m = Memoire_Processus::Mesurer_Auxiliaire(
        "grande-photo-principale", Variable_Grande_Photo, dossier.path() + QStringLiteral("/Pictures/804.jpg"));
    ASSERT_TRUE(m.Termine) << m.Sortie.toStdString();
    EXPECT_EQ(m.Code, 0) << "3: not the item's picture at its place; 4: no memory figures; 5: no auction";
    // A negative Pic_Ko means no figure came back; the helper's output is printed to help find out
    // why.
    ASSERT_GE(m.Pic_Ko, 0) << m.Sortie.toStdString();
    std::cout << "peak growth " << m.Pic_Ko / 1024 << " MB\n";
    EXPECT_LT(m.Pic_Ko, 60 * 1024);
}

TEST_F(Details, PictureThatCannotBeReadShowsTheDefaultNeverThePreviousOne) {
    // Rows alternate: a readable picture, then each kind of unreadable file.
    for (int sorte = 0; sorte < Photos_Essai::Nombre_Sortes_Illisibles; ++sorte) {
        // Readable pictures take even numbers and unreadable ones the next odd number, inserted in
        // that order, so odd rows are readable and even rows unreadable.
        const QString lisible = QString::number(900 + 2 * sorte);
        const QString illisible = QString::number(901 + 2 * sorte);
        Inserer(lisible, QString(), 2 * sorte);
        Inserer(illisible, QString(), 2 * sorte + 1);
        ASSERT_TRUE(Photos_Essai::Ecrire_Photo(base_.Dossier(), lisible, QSize(200, 150), Qt::darkGreen));
        ASSERT_TRUE(Photos_Essai::Ecrire_Photo_Illisible(base_.Dossier(), illisible, sorte));
    }
    Charger();
    for (int ligne = 1; ligne <= 2 * Photos_Essai::Nombre_Sortes_Illisibles; ++ligne) {
        SCOPED_TRACE(testing::Message() << "row " << ligne << ", "
                                        << (ligne % 2 ? "readable" : Photos_Essai::Nom_Sorte_Illisible(ligne / 2 - 1)));
        Montrer(ligne);
        EXPECT_FALSE(f->Photo_Enchere->isHidden());
        // Odd rows must show the item's picture and even rows the default: a readable picture
        // shown just before must never stay on screen.
        EXPECT_EQ(Meme_Image(f->Photo_Enchere->pixmap(), ui::Image_Liste2(37)), ligne % 2 == 0);
    }
}

}  // namespace
