// A site's own time and a running auction's seconds left, on the eBay clock (France time).
#include "foundations/time_left.h"

#include <gtest/gtest.h>

#include <limits>

#include "foundations/globals.h"
#include "foundations/store/auction_table.h"

namespace {

using Gestion_Application::Heure_Site;
using Gestion_Application::Secondes_Restantes;

const Date kHorloge = Dates::De(2026, 12, 12, 14, 0, 0);

class TimeLeft : public ::testing::Test {
protected:
    void SetUp() override {
        Gestion_Application::Vider_Table_Encheres();
        Heure_Ebay_Courante = kHorloge;
    }
    void TearDown() override { Gestion_Application::Vider_Table_Encheres(); }
};

TEST_F(TimeLeft, ASitesTimeIsTheEbayClockMovedByItsOffset) {
    EXPECT_EQ(Heure_Site(1), kHorloge);                           // www.ebay.fr
    EXPECT_EQ(Heure_Site(9), Dates::De(2026, 12, 12, 5, 0, 0));   // www.ebay.com, -9 h
    EXPECT_EQ(Heure_Site(3), Dates::De(2026, 12, 12, 22, 0, 0));  // www.ebay.com.au, +8 h
    EXPECT_EQ(Heure_Site(15), Dates::De(2026, 12, 12, 8, 0, 0));  // cafr.ebay.ca, -6 h
    EXPECT_EQ(Heure_Site(16), kHorloge) << "an unknown site keeps the eBay clock";
}

TEST_F(TimeLeft, EachRowCountsOnItsOwnSitesClock) {
    // Each end is written in its site's own time, as the pages give it.
    const struct {
        qint16 site;
        Date fin;
        qint32 secondes;
    } lignes[] = {
        {1, Dates::De(2026, 12, 12, 14, 0, 10), 10},
        {9, Dates::De(2026, 12, 12, 5, 0, 10), 10},  // the same instant on the US clock
        {3, Dates::De(2026, 12, 12, 22, 1, 0), 60},
        {13, Dates::De(2026, 12, 12, 12, 59, 59), 0},                    // passed on the British clock
        {15, Dates::De(2026, 12, 12, 8, 0, 0), 0},                       // ends this very second
        {1, Dates::De(2126, 1, 1), std::numeric_limits<qint32>::max()},  // far off, not ended
    };
    qint16 ligne = 0;
    for (const auto& l : lignes) {
        Enchere_En_Memoire e;
        e.Pays_Site_Ebay = l.site;
        e.Fin_Enchere = l.fin;
        Gestion_Application::Ajouter_Enchere_En_Memoire(++ligne, e);
    }
    for (int i = 0; i < int(std::size(lignes)); ++i)
        EXPECT_EQ(Secondes_Restantes(i + 1), lignes[i].secondes) << "row " << i + 1;
    // Rows the table does not hold: nothing left.
    for (int hors : {0, -1, int(std::size(lignes)) + 1}) EXPECT_EQ(Secondes_Restantes(hors), 0) << "row " << hors;
}

}  // namespace
