// Bid orders: reading typed amounts, the checks against the auction's prices, the
// buy-it-now questions, recording and cancelling.
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <cmath>

#include "foundations/texts.h"
#include "support/action_window.h"
#include "support/auction_rows.h"

using namespace Fenetre_Actions;

// Both comma and point are read as the decimal mark, and "1,234" gives 1.234 rather than a
// thousands figure. Spaces anywhere are dropped. A number is read from the start of the text and
// stops at the first character that cannot continue it: "12abc" gives 12 and "10.50.3" gives 10.5.
// Text with no number, a lone separator, or an overflowing exponent such as "1e999" gives 0.
TEST(TypedAmount, ReadLikeTheUserMeansIt) {
    const struct {
        const char* texte;
        double attendu;
    } cas[] = {
        {"12,5", 12.5},    {"12.5", 12.5},   {" 1 2,5 ", 12.5}, {"", 0},    {"abc", 0},
        {"10.50.3", 10.5}, {"1,234", 1.234}, {",5", 0.5},       {"-3", -3}, {"7e2", 700},
        {"12abc", 12},     {"1e999", 0},     {".", 0},
    };
    // Each case is reported by its input text, so a failure names the string that was misread.
    for (const auto& c : cas)
        EXPECT_DOUBLE_EQ(ui::Lire_Montant_Saisi(QString::fromUtf8(c.texte)), c.attendu) << c.texte;
}

// Filtrer_Touche_Montant works on the key code in place. It leaves digits, comma, point and 8 (the
// Backspace code, going by the test name) as they are. Every other code in the second list is set
// to 0, including the minus sign, the exponent letter and 13 and 22.
TEST(TypedAmount, OnlyDigitsCommaPointAndBackspaceGetIn) {
    for (int k : std::initializer_list<int>{'0', '5', '9', ',', '.', 8}) {
        int touche = k;
        ui::Filtrer_Touche_Montant(touche);
        EXPECT_EQ(touche, k);
    }
    for (int k : std::initializer_list<int>{'a', '-', '+', ' ', 'e', 13, 22, 0xE9}) {
        int touche = k;
        ui::Filtrer_Touche_Montant(touche);
        EXPECT_EQ(touche, 0) << k;
    }
}

namespace {

// Each test gets a fresh window from Fenetre(). The buy-it-now question is replaced by a lambda,
// so no modal box opens: the lambda records every question asked in questions_ and answers with
// reponse_.
class BidOrders : public Test_Encheres {
protected:
    void SetUp() override {
        Test_Encheres::SetUp();
        Fenetre();
        ui::Definir_Question_Achat_Immediat([this](const QString& q) {
            questions_ << q;
            return reponse_;
        });
    }

    // The default index 4 gives a valid seconds choice. Index -1 leaves the seconds list with no
    // selection, which the first case of ChecksAgainstThePrices uses.
    static void Saisir(const QString& prix, int secondes = 4) {
        Fenetre().T_Prix_Max->setText(prix);
        Fenetre().C_Nombre_Secondes->setCurrentIndex(secondes);
    }
    // Joins the four stored columns of auction "100" with '/', so one comparison checks price,
    // seconds, status and trigger together. For example, "10.5/4/1/0" means price 10.5, seconds
    // index 4, status 1 and trigger 0.
    QString Stocke() const {
        return QStringList({Valeur("Enchere", "100", "Prix_Max"), Valeur("Enchere", "100", "Choix_Nombre_Secondes"),
                            Valeur("Enchere", "100", "Statut_Enchere"),
                            Valeur("Enchere", "100", "Declenchement_Enchere")})
            .join(QLatin1Char('/'));
    }

    // Every question text the stub receives, in order.
    QStringList questions_;
    // The stub's answer: true stands for Yes and false for No.
    bool reponse_ = true;
};

// Looks up line `ligne` of general text group 1, the group the tested messages come from.
QString Texte(int ligne) { return Gestion_Langues::Get_Texte_General(1, ligne); }

}  // namespace

// A refused order leaves the stored row at "0/-1/0/0" and writes one status line. The typed box is
// reset to "0", except when only the seconds are missing: then the typed "20" is kept for
// correction. The cases show 10 and 9,99 are "under the bid", while 10,20 and 10.49 are "under the
// minimum".
TEST_F(BidOrders, ChecksAgainstThePrices) {
    // Current price 10, minimum next bid 10.50, no buy-it-now price.
    Inserer("100", 3600, QStringLiteral("Enchere_En_Cours = 10, Enchere_Minimum = 10.5"));
    Charger_En_Cours();
    const struct {
        const char* prix;
        int secondes;
        int ligne;          // 0: recorded
        const char* boite;  // the price box afterwards
    } cas[] = {
        {"20", -1, Ligne_General::Secondes_A_Preciser, "20"},
        {"0", 4, Ligne_General::Prix_Maximum_Nul, "0"},
        {"", 4, Ligne_General::Prix_Maximum_Nul, "0"},
        {"abc", 4, Ligne_General::Prix_Maximum_Nul, "0"},
        {"10", 4, Ligne_General::Prix_Maximum_Sous_Enchere, "0"},
        {"9,99", 4, Ligne_General::Prix_Maximum_Sous_Enchere, "0"},
        {"10,20", 4, Ligne_General::Prix_Maximum_Sous_Minimum, "0"},
        {"10.49", 4, Ligne_General::Prix_Maximum_Sous_Minimum, "0"},
        {"10,50", 4, 0, "10,50"},
    };
    for (const auto& c : cas) {
        // Cleared before each case so that a success can be checked as leaving no message at all.
        Etat_Application::T_Statut.clear();
        Saisir(QString::fromUtf8(c.prix), c.secondes);
        ui::Photo_Valider_Click();
        EXPECT_EQ(Fenetre().T_Prix_Max->text(), c.boite) << c.prix;
        // A line of 0 marks the one case that must be recorded.
        if (c.ligne) {
            EXPECT_EQ(Derniere_Ligne_Etat(), Texte(c.ligne)) << c.prix;
            EXPECT_EQ(Stocke(), "0/-1/0/0") << c.prix;
            EXPECT_EQ(Tab_Prix_Max[1], 0) << c.prix;
            EXPECT_EQ(Etat_Application::Grille_1().TextMatrix(1, 5), "0") << c.prix;
        } else {
            EXPECT_EQ(Etat_Application::T_Statut, "") << c.prix;
            // The stored price uses a point ("10.5") while the box keeps the typed "10,50".
            EXPECT_EQ(Stocke(), "10.5/4/1/0");
        }
    }
    // The auction has no buy-it-now price, so no question may be asked.
    EXPECT_TRUE(questions_.isEmpty());
}

TEST_F(BidOrders, RecordingSetsStatusOneEverywhere) {
    // The user's own sale (status 2) takes status 1 too.
    Inserer("100", 3600, QStringLiteral("Enchere_En_Cours = 10, Statut_Enchere = 2, Declenchement_Enchere = 1"));
    Charger_En_Cours();
    // Both controls are disabled first so the test can prove that recording turns them back on.
    ui::Desactiver_Photo_Annuler();
    Fenetre().Check_Si_Prix_Max_Depasse->setEnabled(false);

    Saisir(QStringLiteral("12,5"), 0);
    ui::Photo_Valider_Click();
    EXPECT_EQ(Stocke(), "12.5/0/1/0");
    EXPECT_EQ(Tab_Prix_Max[1], 12.5);
    EXPECT_EQ(Tab_Choix_Nombre_Secondes[1], 0);
    EXPECT_EQ(Tab_Statut_Enchere[1], 1);
    // The grid shows the amount with a comma, while the database stores "12.5".
    EXPECT_EQ(Etat_Application::Grille_1().TextMatrix(1, 5), "12,5");
    EXPECT_EQ(Etat_Application::Grille_1().TextMatrix(1, 6),
              Gestion_Langues::Get_Texte_Statut_Enchere(Statuts_Enchere::Enchere_Programmee));
    EXPECT_TRUE(Fenetre().Photo_Annuler->isEnabled());
    EXPECT_TRUE(Fenetre().Check_Si_Prix_Max_Depasse->isEnabled());

    // A new order replaces it.
    Saisir(QStringLiteral("15"), 59);
    ui::Photo_Valider_Click();
    // A second order overwrites the first in place; the status stays 1.
    EXPECT_EQ(Stocke(), "15/59/1/0");
}

TEST_F(BidOrders, BuyItNowQuestions) {
    Inserer("100", 3600, QStringLiteral("Enchere_En_Cours = 10, Montant_Achat_Immediat = 50"));
    Charger_En_Cours();

    // 40 is under the buy-it-now price of 50, so it is recorded without a question.
    Saisir(QStringLiteral("40"));
    ui::Photo_Valider_Click();
    EXPECT_TRUE(questions_.isEmpty());
    EXPECT_EQ(Stocke(), "40/4/1/0");

    // With No as the answer, 50 (equal) and 60 (above) each ask a different question. Neither is
    // recorded, and the box keeps "60", so the user can still change it.
    reponse_ = false;
    Saisir(QStringLiteral("50"));
    ui::Photo_Valider_Click();
    Saisir(QStringLiteral("60"));
    ui::Photo_Valider_Click();
    EXPECT_EQ(questions_, QStringList({Texte(Ligne_General::Prix_Maximum_Egal_Achat_Immediat),
                                       Texte(Ligne_General::Prix_Maximum_Sur_Achat_Immediat)}));
    EXPECT_EQ(Stocke(), "40/4/1/0");
    EXPECT_EQ(Fenetre().T_Prix_Max->text(), "60");  // a No is no refusal

    // The box still holds 60, so clicking again with Yes as the answer records it.
    reponse_ = true;
    ui::Photo_Valider_Click();
    EXPECT_EQ(Stocke(), "60/4/1/0");
    EXPECT_EQ(Etat_Application::Grille_1().TextMatrix(1, 5), "60");
}

// The question as the user sees it: the system's question box, in French.
TEST_F(BidOrders, TheBuyItNowQuestionBoxSpeaksFrench) {
    Inserer("100", 3600, QStringLiteral("Enchere_En_Cours = 10, Montant_Achat_Immediat = 50"));
    Charger_En_Cours();
    // An empty function drops the stub, so the real question box is shown.
    ui::Definir_Question_Achat_Immediat({});
    QString titre, question;
    QStringList boutons;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    // Photo_Valider_Click blocks while the modal box is open. A zero-delay timer runs inside that
    // box's event loop, where it reads the box and then answers No. The '&' mnemonic marks are
    // stripped from the button texts.
    QTimer::singleShot(0, [&] {
        auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(boite, nullptr);
        titre = boite->windowTitle();
        question = boite->text();
        icone = boite->icon();
        for (QAbstractButton* b : boite->buttons()) boutons << b->text().remove(QLatin1Char('&'));
        boite->button(QMessageBox::No)->click();
    });
    Saisir(QStringLiteral("50"));
    ui::Photo_Valider_Click();
    EXPECT_EQ(titre, "Pivex");
    EXPECT_EQ(question, Texte(Ligne_General::Prix_Maximum_Egal_Achat_Immediat));
    EXPECT_EQ(icone, QMessageBox::Question);
    // The texts are sorted so the check does not depend on the order in which the box lays out its
    // buttons.
    boutons.sort();
    EXPECT_EQ(boutons, QStringList({"Non", "Oui"}));
    EXPECT_EQ(Stocke(), "0/-1/0/0");  // No: nothing recorded
}

// The stub reloads the list while the question is open, which moves auction 100 from row 1 to row
// 2. The order must still land on 100, at row 2 and in its own database row. Row 1, now holding
// 099, must stay at 0 in memory, in the grid and in the database.
TEST_F(BidOrders, TheOrderGoesToTheAuctionAskedAbout) {
    Inserer("100", 3600, QStringLiteral("Enchere_En_Cours = 10, Montant_Achat_Immediat = 50"));
    Charger_En_Cours();
    // While the question is open an auction ending sooner arrives: 100 moves to row 2.
    ui::Definir_Question_Achat_Immediat([this](const QString&) {
        Inserer("099", 60);
        Charger_En_Cours(1);
        return true;
    });
    Saisir(QStringLiteral("55"));
    ui::Photo_Valider_Click();
    EXPECT_EQ(Stocke(), "55/4/1/0");
    EXPECT_EQ(Tab_Prix_Max[2], 55);
    EXPECT_EQ(Tab_Prix_Max[1], 0);
    EXPECT_EQ(Etat_Application::Grille_1().TextMatrix(2, 5), "55");
    EXPECT_EQ(Etat_Application::Grille_1().TextMatrix(1, 5), "0");
    EXPECT_EQ(Valeur("Enchere", "099", "Prix_Max"), "0");
}

TEST_F(BidOrders, Cancelling) {
    // Row 1 holds auction 100, which has a recorded order; auction 200, which ends later, comes
    // second.
    Inserer("100", 3600,
            QStringLiteral("Prix_Max = 20, Choix_Nombre_Secondes = 3, Statut_Enchere = 1, "
                           "Declenchement_Enchere = 1"));
    Inserer("200", 7200, QStringLiteral("Statut_Enchere = 2"));
    Charger_En_Cours(1);
    // Cancelling resets the database, the arrays, the grid and both input controls, and the grid
    // status goes back to "Suivie".
    ui::Photo_Annuler_Click();
    EXPECT_EQ(Stocke(), "0/-1/0/0");
    EXPECT_EQ(Tab_Prix_Max[1], 0);
    EXPECT_EQ(Tab_Choix_Nombre_Secondes[1], -1);
    EXPECT_EQ(Tab_Statut_Enchere[1], 0);
    EXPECT_EQ(Tab_Declenchement_Enchere[1], 0);
    EXPECT_EQ(Etat_Application::Grille_1().TextMatrix(1, 5), "0");
    EXPECT_EQ(Etat_Application::Grille_1().TextMatrix(1, 6), "Suivie");
    EXPECT_EQ(Fenetre().T_Prix_Max->text(), "0");
    EXPECT_EQ(Fenetre().C_Nombre_Secondes->currentIndex(), -1);

    // Without an order, nothing is written.
    Gestion_Grilles::Selectionner_Ligne_Grille_1(2);
    // Auction 200 has status 2 and no order. Cancelling it must not touch its stored status, and
    // it must not reset the box either.
    Fenetre().T_Prix_Max->setText(QStringLiteral("7"));
    ui::Photo_Annuler_Click();
    EXPECT_EQ(Valeur("Enchere", "200", "Statut_Enchere"), "2");
    EXPECT_EQ(Fenetre().T_Prix_Max->text(), "7");
}

TEST_F(BidOrders, EmptyListDoesNothing) {
    // No auction is loaded, so both clicks must leave no message and keep the typed text.
    Saisir(QStringLiteral("12"));
    Etat_Application::T_Statut.clear();
    ui::Photo_Valider_Click();
    ui::Photo_Annuler_Click();
    EXPECT_EQ(Etat_Application::T_Statut, "");
    EXPECT_EQ(Fenetre().T_Prix_Max->text(), "12");
}

TEST_F(BidOrders, TypedKeys) {
    Fenetre().T_Prix_Max->clear();
    // Filtered keys never reach the box: of "1a2 ,-5", only "12,5" gets in, while Backspace still
    // edits.
    QTest::keyClicks(Fenetre().T_Prix_Max, QStringLiteral("1a2 ,-5"));
    EXPECT_EQ(Fenetre().T_Prix_Max->text(), "12,5");
    QTest::keyClick(Fenetre().T_Prix_Max, Qt::Key_Backspace);
    EXPECT_EQ(Fenetre().T_Prix_Max->text(), "12,");

    Fenetre().C_Nombre_Secondes->setCurrentIndex(1);
    // Typing on the seconds list leaves the selection at index 1.
    QTest::keyClicks(Fenetre().C_Nombre_Secondes, QStringLiteral("5x"));
    EXPECT_EQ(Fenetre().C_Nombre_Secondes->currentIndex(), 1);
    EXPECT_EQ(Fenetre().C_Nombre_Secondes->currentText(), "2 secondes");
}

// On X11 the Delete key comes with the character 127: it is no typed character, and the
// amount boxes let it delete as they let the Backspace key.
TEST_F(BidOrders, TheDeleteKeyEditsTheAmountBoxes) {
    // T_Montant_A_Depasser is enabled first so that key events reach it.
    for (QLineEdit* boite : {Fenetre().T_Prix_Max, Fenetre().T_Montant_A_Depasser}) {
        boite->setEnabled(true);
        boite->setText(QStringLiteral("12,5"));
        boite->setCursorPosition(0);
        // Built by hand so the event carries the character 127 along with Key_Delete.
        QKeyEvent touche(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(127)));
        QApplication::sendEvent(boite, &touche);
        EXPECT_EQ(boite->text(), "2,5");
        // With the cursor at the start, Backspace changes nothing. End followed by Backspace then
        // removes the trailing "5".
        QTest::keyClick(boite, Qt::Key_Backspace);  // nothing before the cursor
        QTest::keyClick(boite, Qt::Key_End);
        QTest::keyClick(boite, Qt::Key_Backspace);
        EXPECT_EQ(boite->text(), "2,");
    }
}
