// The running-auction arrays as the loader fills them, one row at a time.
#include <gtest/gtest.h>

#include "foundations/store/auction_table.h"
#include "support/qstring_print.h"

namespace {

class AuctionTable : public ::testing::Test {
protected:
    void SetUp() override { Gestion_Application::Vider_Table_Encheres(); }

    static Enchere_En_Memoire Enchere(const QString& numero, qint16 statut) {
        Enchere_En_Memoire e;
        e.Numero_Objet = numero;
        e.Titre_Enchere = QStringLiteral("titre ") + numero;
        e.Statut_Enchere = statut;
        e.Prix_Max = 1.5;
        return e;
    }
};

}  // namespace

// A row placed at an index leaves every array ending there: rows below kept, rows above
// cut, rows skipped below blank (0, "", False), whatever each array held before.
TEST_F(AuctionTable, EveryArrayEndsAtThePlacedRow) {
    using Gestion_Application::Ajouter_Enchere_En_Memoire;
    Ajouter_Enchere_En_Memoire(1, Enchere("a", 1));
    Ajouter_Enchere_En_Memoire(2, Enchere("b", 2));
    Ajouter_Enchere_En_Memoire(3, Enchere("c", 3));
    Tab_Ligne_En_Rouge[2] = true;
    EXPECT_EQ(Tab_Numero_Objet, QList<QString>({"", "a", "b", "c"}));
    EXPECT_EQ(Tab_Statut_Enchere, QList<qint16>({0, 1, 2, 3}));

    // Back to row 2: row 3 goes from every array, row 2 is the new one, red flag reset.
    Ajouter_Enchere_En_Memoire(2, Enchere("d", 4));
    EXPECT_EQ(Tab_Numero_Objet, QList<QString>({"", "a", "d"}));
    EXPECT_EQ(Tab_Titre_Enchere, QList<QString>({"", "titre a", "titre d"}));
    EXPECT_EQ(Tab_Statut_Enchere, QList<qint16>({0, 1, 4}));
    EXPECT_EQ(Tab_Ligne_En_Rouge, QList<bool>({false, false, false}));
    EXPECT_EQ(Gestion_Application::Borne_Superieure_Table_Encheres(), 2);

    // Ahead to row 5: rows 3 and 4 blank in every array.
    Ajouter_Enchere_En_Memoire(5, Enchere("e", 5));
    EXPECT_EQ(Tab_Numero_Objet, QList<QString>({"", "a", "d", "", "", "e"}));
    EXPECT_EQ(Tab_Prix_Max, QList<double>({0, 1.5, 1.5, 0, 0, 1.5}));
    EXPECT_EQ(Tab_Temps_Restant_En_Rouge.size(), 6);
    EXPECT_EQ(Tab_Fin_Enchere.size(), 6);
    EXPECT_EQ(Tab_Nombre_Encheres.size(), 6);
    EXPECT_EQ(Gestion_Application::Borne_Superieure_Table_Encheres(), 5);

    // A negative index changes nothing.
    Ajouter_Enchere_En_Memoire(-1, Enchere("f", 6));
    EXPECT_EQ(Tab_Numero_Objet.size(), 6);
}
