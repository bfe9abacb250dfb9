// The comment panel: saving, deleting, the caption and the placeholder.
#include <QFocusEvent>
#include <QTest>

#include "foundations/store/database.h"
#include "main_window/details.h"
#include "support/action_window.h"
#include "support/auction_rows.h"

using namespace Fenetre_Actions;

namespace {

const QString kIndication = QStringLiteral("Aucun commentaire sur cet objet.");
const QString kSans = QStringLiteral("Commentaire sur l'objet");
const QString kEnregistre = QStringLiteral("Commentaire sur l'objet (enregisté)");
const QString kModifie = QStringLiteral("Commentaire sur l'objet (non enregistré)");

// Fixture whose every test starts from the panel of an auction with no comment: the placeholder in
// the box, the plain caption and the delete button disabled, all set by SetUp.
class Comments : public Test_Encheres {
protected:
    void SetUp() override {
        Test_Encheres::SetUp();
        Fenetre().T_Commentaire->setPlainText(kIndication);
        Fenetre().Frame_Commentaire->setTitle(kSans);
        ui::Desactiver_Photo_Supprimer_Commentaire();
    }
    static QString Boite() { return Fenetre().T_Commentaire->toPlainText(); }
    static QString Titre() { return Fenetre().Frame_Commentaire->title(); }
    // Sends a synthetic focus event straight to the box, so its focus handling runs without the
    // window holding real focus; the reason defaults to an ordinary change, while the context menu
    // test passes the popup and window reasons the panel treats differently.
    static void Focus(QEvent::Type type, Qt::FocusReason raison = Qt::OtherFocusReason) {
        QFocusEvent e(type, raison);
        QCoreApplication::sendEvent(Fenetre().T_Commentaire, &e);
    }
};

}  // namespace

TEST_F(Comments, ACommentWithQuotesComesBackAsTyped) {
    Inserer("100", 3600);
    Inserer("200", 7200);
    // Row 2 is made current, so the save lands on auction 200, as the check of Tab_Numero_Objet[2]
    // at the end confirms.
    Charger_En_Cours(2);
    // Single and double quotes, hash and dollar signs and a newline, so any quoting or escaping on
    // the way to the store and back would show up as a changed string.
    const QString commentaire = QStringLiteral("L'objet d'\"art\" #$1$ n'est pas cher\nà revoir");
    Fenetre().T_Commentaire->setPlainText(commentaire);
    ui::Photo_Ajouter_Commentaire_Click();
    EXPECT_EQ(Titre(), kEnregistre);
    EXPECT_TRUE(Fenetre().Photo_Supprimer_Commentaire->isEnabled());
    EXPECT_EQ(Tab_Commentaire_Enchere[2], commentaire);
    // Saving writes only the current row's entry; row 1 keeps its empty comment.
    EXPECT_EQ(Tab_Commentaire_Enchere[1], "");

    // Shown again after another auction was shown.
    Gestion_Grilles::Selectionner_Ligne_Grille_1(1);
    ui::Grille_1_Click();
    // Row 1 has no comment, so selecting it puts the placeholder back instead of leaving row 2's
    // text in the box.
    EXPECT_EQ(Boite(), kIndication);
    Gestion_Grilles::Selectionner_Ligne_Grille_1(2);
    ui::Grille_1_Click();
    EXPECT_EQ(Boite(), commentaire);
    EXPECT_EQ(Titre(), kEnregistre);

    // Loaded again, and after reopening the store.
    Charger_En_Cours(2);
    EXPECT_EQ(Tab_Commentaire_Enchere[2], commentaire);
    // Closing and reopening the store proves the comment was written to the database, not only
    // kept in the arrays.
    Gestion_BDD::Fermer_Base_De_Donnees();
    ASSERT_TRUE(Gestion_BDD::Ouvrir_Base_De_Donnees());
    Charger_En_Cours(2);
    EXPECT_EQ(Tab_Commentaire_Enchere[2], commentaire);
    EXPECT_EQ(Tab_Numero_Objet[2], "200");
}

TEST_F(Comments, PlaceholderAndCaptionFollowTheBox) {
    Focus(QEvent::FocusIn);
    // Focus in on the placeholder empties the box for typing, and focus out on an empty box
    // restores it; neither step touches the caption.
    EXPECT_EQ(Boite(), "");
    EXPECT_EQ(Titre(), kSans);
    Focus(QEvent::FocusOut);
    EXPECT_EQ(Boite(), kIndication);
    EXPECT_EQ(Titre(), kSans);

    // Any other text stays through focus changes.
    Fenetre().T_Commentaire->setPlainText(QStringLiteral("note"));
    Fenetre().Frame_Commentaire->setTitle(kEnregistre);
    Focus(QEvent::FocusIn);
    Focus(QEvent::FocusOut);
    EXPECT_EQ(Boite(), "note");
    EXPECT_EQ(Titre(), kEnregistre);

    QTest::keyClick(Fenetre().T_Commentaire, Qt::Key_S);
    // One keystroke is enough to turn the caption into the unsaved one.
    EXPECT_EQ(Titre(), kModifie);
}

TEST_F(Comments, AContextMenuOrAnotherWindowLeavesTheEmptiedBoxAlone) {
    Focus(QEvent::FocusIn);
    Fenetre().Frame_Commentaire->setTitle(kModifie);
    // Right click then paste: the pasted text must not land next to the placeholder.
    for (Qt::FocusReason raison : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
        Focus(QEvent::FocusOut, raison);
        EXPECT_EQ(Boite(), "") << raison;
        Focus(QEvent::FocusIn, raison);
        EXPECT_EQ(Titre(), kModifie) << raison;
    }
    // An ordinary mouse focus change restores the placeholder in the box emptied above.
    Focus(QEvent::FocusOut, Qt::MouseFocusReason);
    EXPECT_EQ(Boite(), kIndication);
}

TEST_F(Comments, SavingAfterTypingAndWhatCannotBeSaved) {
    // The third argument is an SQL assignment applied to the inserted row, here giving it a stored
    // comment.
    Inserer("100", 3600, QStringLiteral("Commentaire_Enchere = 'premier'"));
    Charger_En_Cours();
    Fenetre().T_Commentaire->setPlainText(QStringLiteral("premier"));
    Fenetre().Frame_Commentaire->setTitle(kEnregistre);
    // Moves the cursor to the end so the typed text is appended after the stored one.
    Fenetre().T_Commentaire->moveCursor(QTextCursor::End);
    QTest::keyClicks(Fenetre().T_Commentaire, QStringLiteral(" et second"));
    EXPECT_EQ(Titre(), kModifie);
    ui::Photo_Ajouter_Commentaire_Click();
    EXPECT_EQ(Titre(), kEnregistre);
    EXPECT_EQ(Valeur("Enchere", "100", "Commentaire_Enchere"), "premier et second");

    // An empty box and a box holding only the placeholder are both refused: the caption stays
    // unsaved and the stored value is unchanged.
    for (const QString& texte : {QString(), kIndication}) {
        Fenetre().T_Commentaire->setPlainText(texte);
        Fenetre().Frame_Commentaire->setTitle(kModifie);
        ui::Photo_Ajouter_Commentaire_Click();
        EXPECT_EQ(Titre(), kModifie);
        EXPECT_EQ(Valeur("Enchere", "100", "Commentaire_Enchere"), "premier et second");
    }
}

TEST_F(Comments, Deleting) {
    Inserer("100", 3600, QStringLiteral("Commentaire_Enchere = 'gard#$1$#e'"));
    Inserer("200", 7200);
    Charger_En_Cours(1);
    ui::Activer_Photo_Supprimer_Commentaire();
    ui::Photo_Supprimer_Commentaire_Click();
    EXPECT_EQ(Boite(), kIndication);
    EXPECT_EQ(Titre(), kSans);
    EXPECT_FALSE(Fenetre().Photo_Supprimer_Commentaire->isEnabled());
    EXPECT_EQ(Valeur("Enchere", "100", "Commentaire_Enchere"), "");
    EXPECT_EQ(Tab_Commentaire_Enchere[1], "");

    // A comment never saved: the box and the caption only; the store is not written.
    Gestion_Grilles::Selectionner_Ligne_Grille_1(2);
    // A marker written straight to the store for auction 200; finding it unchanged afterwards
    // shows the delete of an unsaved comment wrote nothing.
    base_.Executer(QStringLiteral("UPDATE Enchere SET Commentaire_Enchere = 'témoin' WHERE Numero_Objet = '200'"));
    Fenetre().T_Commentaire->setPlainText(QStringLiteral("brouillon"));
    Fenetre().Frame_Commentaire->setTitle(kModifie);
    ui::Photo_Supprimer_Commentaire_Click();
    EXPECT_EQ(Boite(), kIndication);
    EXPECT_EQ(Titre(), kSans);
    EXPECT_EQ(Valeur("Enchere", "200", "Commentaire_Enchere"), "témoin");
}

// With no auction loaded, neither button changes the box or the caption.
TEST_F(Comments, EmptyListDoesNothing) {
    Fenetre().T_Commentaire->setPlainText(QStringLiteral("texte"));
    ui::Photo_Ajouter_Commentaire_Click();
    ui::Photo_Supprimer_Commentaire_Click();
    EXPECT_EQ(Boite(), "texte");
    EXPECT_EQ(Titre(), kSans);
}
