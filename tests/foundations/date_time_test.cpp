/*
 * Checks the Date type: its day count origin, its split into parts, month arithmetic, and the
 * refusal of parts or day-first texts that name no real date.
 */
#include <gtest/gtest.h>

#include "foundations/date_time.h"

// Secondes counts from 30 December 1899, so 1 January 1900 is day 2, and Jours gives fractional
// days, with noon adding .5.
TEST(DateTime, DayCountMatchesTheClassicOrigin) {
    EXPECT_EQ(Dates::De(1899, 12, 30).Secondes, 0);
    EXPECT_DOUBLE_EQ(Dates::De(1900, 1, 1).Jours(), 2.0);
    EXPECT_DOUBLE_EQ(Dates::De(2008, 12, 6, 12, 0, 0).Jours(), 39788.5);
    const auto p = Dates::Decomposer(Dates::De(2024, 2, 29, 23, 59, 58));
    EXPECT_EQ(p.Annee, 2024);
    EXPECT_EQ(p.Mois, 2);
    EXPECT_EQ(p.Jour, 29);
    EXPECT_EQ(p.Heure * 3600 + p.Minute * 60 + p.Seconde, 86398);
}

TEST(DateTime, MonthArithmeticClampsTheDay) {
    // One month before 31 March 2025 clamps to 28 February 2025, since 2025 is not a leap year,
    // and the time of day is kept.
    EXPECT_EQ(Dates::Ajouter_Mois(Dates::De(2025, 3, 31, 10, 0, 0), -1), Dates::De(2025, 2, 28, 10, 0, 0));
    EXPECT_EQ(Dates::Ajouter_Mois(Dates::De(2024, 12, 15), 1), Dates::De(2025, 1, 15));
}

TEST(DateTime, InvalidPartsAreRefused) {
    Date d;
    EXPECT_FALSE(Dates::Construire(2024, 13, 1, 0, 0, 0, d));
    // 2023 is not a leap year, so 29 February is refused.
    EXPECT_FALSE(Dates::Construire(2023, 2, 29, 0, 0, 0, d));
    EXPECT_FALSE(Dates::Depuis_Texte_Jour_Mois(QStringLiteral("45/01/2024 10:00:00"), d));
    ASSERT_TRUE(Dates::Depuis_Texte_Jour_Mois(QStringLiteral("06/12/2008 19:05:03"), d));
    // The SQL text form is day first as well, so a parsed text comes back unchanged.
    EXPECT_EQ(Dates::Vers_Texte_SQL(d), QStringLiteral("06/12/2008 19:05:03"));
}
