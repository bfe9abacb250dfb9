#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "aux_windows/close_notice.h"
#include "foundations/globals.h"
#include "foundations/store/database.h"
#include "support/temp_database.h"

namespace {

qint64 Colonne_Confirmer_Reduire() {
    auto rs = Gestion_BDD::Base().OpenRecordset(QStringLiteral("SELECT * FROM Config where id=1"));
    return rs->Fields(QStringLiteral("Confirmer_Reduire_Pivex")).Vers_Entier();
}

class Notice_Fermeture : public Test_Base {
protected:
    void SetUp() override { Option_Confirmer_Reduire = true; }
};

TEST_F(Notice_Fermeture, TextesEtCouleurs) {
    ui::Confirmer_Fermer& n = ui::Confirmer_Fermer::Instance();
    EXPECT_EQ(n.windowTitle(), QStringLiteral("Astuce"));
    EXPECT_EQ(n.Label1->text(), QStringLiteral("Important : Le bouton"));
    EXPECT_EQ(n.Label2->text(), QStringLiteral("permet de réduire Pivex et non pas de le quitter."));
    EXPECT_EQ(n.Label3->text(),
              QStringLiteral("Pour quitter Pivex, il faut faire un clique droit sur son icône et choisir Quitter."));
    EXPECT_EQ(n.Check_Afficher_Message->text(), QStringLiteral("Ne plus afficher ce message"));
    EXPECT_EQ(n.B_OK->text(), QStringLiteral("OK"));
    EXPECT_FALSE(n.Check_Afficher_Message->isChecked());
    EXPECT_EQ(n.palette().color(QPalette::Window), QColor(216, 228, 248));
    EXPECT_EQ(n.Check_Afficher_Message->palette().color(QPalette::Window), QColor(216, 228, 248));
}

TEST_F(Notice_Fermeture, OKAvecLaCaseCocheeEteintLaNoticePourDeBon) {
    ui::Confirmer_Fermer& n = ui::Confirmer_Fermer::Instance();
    n.show();
    n.Check_Afficher_Message->setChecked(true);
    QTest::mouseClick(n.B_OK, Qt::LeftButton);
    EXPECT_FALSE(ui::Confirmer_Fermer::Charge());
    EXPECT_FALSE(Option_Confirmer_Reduire);
    EXPECT_EQ(Colonne_Confirmer_Reduire(), 0);
    // A restart loads the setting off.
    Option_Confirmer_Reduire = true;
    ASSERT_TRUE(Gestion_BDD::Charger_Configuration());
    EXPECT_FALSE(Option_Confirmer_Reduire);
}

TEST_F(Notice_Fermeture, OKSansLaCaseOuFermetureAutrementLaissentLeReglage) {
    ui::Confirmer_Fermer::Instance().show();
    QTest::mouseClick(ui::Confirmer_Fermer::Instance().B_OK, Qt::LeftButton);
    EXPECT_FALSE(ui::Confirmer_Fermer::Charge());
    EXPECT_TRUE(Option_Confirmer_Reduire);
    EXPECT_EQ(Colonne_Confirmer_Reduire(), 1);

    // Ticked, then closed from its title bar: nothing stored.
    ui::Confirmer_Fermer& n = ui::Confirmer_Fermer::Instance();
    n.show();
    n.Check_Afficher_Message->setChecked(true);
    n.close();
    EXPECT_FALSE(ui::Confirmer_Fermer::Charge());
    EXPECT_TRUE(Option_Confirmer_Reduire);
    EXPECT_EQ(Colonne_Confirmer_Reduire(), 1);
    // The next close of the main window shows a fresh notice, box unticked.
    EXPECT_FALSE(ui::Confirmer_Fermer::Instance().Check_Afficher_Message->isChecked());
}

}  // namespace
