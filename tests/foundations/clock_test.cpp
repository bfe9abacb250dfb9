/*
 * Checks the clock helpers against tables of inputs and expected outputs: countdown texts, seconds
 * between two dates, date-and-time text, milliseconds to seconds, and hours and minutes to and
 * from seconds. The last part drives Avancer_Heure_Ebay, which adds the elapsed latency to the
 * current eBay time and records it as the synchronised pair. ClockSync pins "now" so that the
 * system half of that pair is known in advance. It also reads the pair back from Config row id 1.
 * Each table test streams its input after the check, so a failing row names itself.
 */
#include "foundations/clock.h"

#include <gtest/gtest.h>

#include <limits>

#include "foundations/globals.h"
#include "foundations/store/database.h"
#include "support/temp_database.h"

using namespace Gestion_Date_Heure;

// The expected texts show that a value equal to a whole unit stays in the smaller unit. 3660 gives
// "01h 00m 60s", not "01h 01m 00s", and 90000 (25 hours) gives "01j 00h 60m 00s". Hours, minutes
// and seconds are padded to two digits, while days grow as needed: the qint32 maximum reads 24855
// days.
TEST(TimeLeftFormat, CountdownTexts) {
    const struct {
        qint32 secondes;
        const char* texte;
    } cas[] = {
        {1, "01s"},
        {59, "59s"},
        {60, "60s"},  // a whole minute stays in seconds
        {61, "01m 01s"},
        {120, "02m 00s"},
        {3599, "59m 59s"},
        {3600, "60m 00s"},
        {3601, "01h 00m 01s"},
        {3660, "01h 00m 60s"},
        {3661, "01h 01m 01s"},
        {86399, "23h 59m 59s"},
        {86400, "24h 00m 00s"},
        {86401, "01j 00h 00m 01s"},
        {90000, "01j 00h 60m 00s"},
        {864000, "10j 00h 00m 00s"},
        {950400, "11j 00h 00m 00s"},
        {std::numeric_limits<qint32>::max(), "24855j 03h 14m 07s"},
    };
    for (const auto& c : cas) EXPECT_EQ(Formater_Temps_Restant(c.secondes), QString::fromUtf8(c.texte)) << c.secondes;
}

// Zero and every negative count, down to the qint32 minimum, give the same padded "Terminée" text,
// leading blanks included.
TEST(TimeLeftFormat, NothingLeftIsEnded) {
    const QString termine = QString::fromUtf8("      Terminée");
    EXPECT_EQ(Formater_Temps_Restant(0), termine);
    EXPECT_EQ(Formater_Temps_Restant(-5), termine);
    EXPECT_EQ(Formater_Temps_Restant(-90000), termine);
    EXPECT_EQ(Formater_Temps_Restant(std::numeric_limits<qint32>::min()), termine);
}

// An end before the start gives 0, not a negative count. A span longer than qint32 can hold (2008
// to 2108 is about 3.1 billion seconds) gives the largest value instead.
TEST(SecondsBetweenDates, NeverNegativeAndClampedNotZero) {
    const Date de = Dates::De(2008, 12, 6, 19, 5, 3);
    EXPECT_EQ(Calculer_Secondes_Entre_Dates(de, Dates::Ajouter_Secondes(de, -1)), 0);
    EXPECT_EQ(Calculer_Secondes_Entre_Dates(de, de), 0);
    EXPECT_EQ(Calculer_Secondes_Entre_Dates(de, Dates::Ajouter_Heures(de, 1)), 3600);
    // An end a century away is far from over: the largest count, not "ended".
    EXPECT_EQ(Calculer_Secondes_Entre_Dates(de, Dates::De(2108, 1, 1)), std::numeric_limits<qint32>::max());
    // The eBay clock before any synchronisation (1900) against a real end date.
    EXPECT_GT(Calculer_Secondes_Entre_Dates(Dates::De(1900, 1, 1, 1, 1, 1), de), 0);
}

// The day comes before the month, and two blanks separate the date from the time; years are four
// digits, and 1900 and leap days are handled alike.
TEST(DateTimeFormat, DayFirstTwoBlanks) {
    EXPECT_EQ(Formater_Date_Heure(Dates::De(2008, 12, 6, 19, 5, 3)), "06/12/2008  19:05:03");
    EXPECT_EQ(Formater_Date_Heure(Dates::De(1900, 1, 1, 1, 1, 1)), "01/01/1900  01:01:01");
    EXPECT_EQ(Formater_Date_Heure(Dates::De(2024, 2, 29, 23, 59, 59)), "29/02/2024  23:59:59");
}

// Only counts above 1000 convert, truncated: 1000 gives 0, 1001 gives 1, 2999 gives 2. Results are
// qint16, so 32767999 gives 32767, while 32768000, which would need 32768, gives 0, as does a
// negative count.
TEST(MillisecondsToSeconds, WholeSecondsAboveOneThousand) {
    const struct {
        qint32 compteur;
        qint16 secondes;
    } cas[] = {{0, 0}, {999, 0}, {1000, 0}, {1001, 1}, {2999, 2}, {32767999, 32767}, {32768000, 0}, {-5000, 0}};
    for (const auto& c : cas) EXPECT_EQ(Convertir_Millisecondes_En_Secondes(c.compteur), c.secondes) << c.compteur;
}

// Text that is not a number, or is empty, in either field gives 0, while blanks around a number
// are accepted. 596523 hours is 2147482800 seconds and fits, but 596524 hours is 2147486400, above
// the qint32 maximum, so it gives 0.
TEST(HoursMinutesToSeconds, TextsToSeconds) {
    const struct {
        const char* heures;
        const char* minutes;
        qint32 secondes;
    } cas[] = {
        {"02", "30", 9000},          {"0", "0", 0},      {"HH", "30", 0}, {"02", "MM", 0}, {"", "10", 0},
        {"596523", "0", 2147482800}, {"596524", "0", 0},  // beyond 32 bits
        {" 1 ", "1", 3660},
    };
    for (const auto& c : cas)
        EXPECT_EQ(Gestion_Application::Convertir_Heures_Minutes_En_Secondes(c.heures, c.minutes), c.secondes)
            << c.heures << " " << c.minutes;
}

// The outputs are written only when the input reaches a whole unit, and are otherwise left as the
// caller set them. That is why each call starts from 7.
TEST(SecondsToHoursMinutes, ThresholdsIncludedAndOutputsKeptBelow) {
    qint32 h = 7, m = 7;
    Gestion_Application::Convertir_Secondes_En_Heures_Minutes(3661, h, m);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(m, 1);
    h = 7, m = 7;
    Gestion_Application::Convertir_Secondes_En_Heures_Minutes(59, h, m);
    EXPECT_EQ(h, 7);
    EXPECT_EQ(m, 7);
    h = 7, m = 7;
    // 3600 reaches an hour but leaves no whole minute, so only h changes and m keeps its 7.
    Gestion_Application::Convertir_Secondes_En_Heures_Minutes(3600, h, m);  // no minutes left
    EXPECT_EQ(h, 1);
    EXPECT_EQ(m, 7);
    h = 0, m = 0;
    Gestion_Application::Convertir_Secondes_En_Heures_Minutes(60, h, m);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(m, 1);
}

// ---- Avancer_Heure_Ebay ----------------------------------------------------------------

namespace {

// Fixture for Avancer_Heure_Ebay: every test sees kSysteme as the system time, so the stored
// system half of the pair can be compared exactly.
class ClockSync : public Test_Base {
protected:
    void SetUp() override {
        Dates::Definir_Maintenant([] { return kSysteme; });
    }
    // Reads one date column of Config row id 1, the row where the synchronised eBay and system
    // times are expected to be stored.
    static Date Stockee(const char* colonne) {
        auto rs = Gestion_BDD::Base().OpenRecordset(QStringLiteral("SELECT * FROM Config where id=1"));
        return rs->Fields(QLatin1String(colonne)).Vers_Date();
    }
    static inline const Date kSysteme = Dates::De(2026, 5, 1, 8, 0, 0);
    static inline const Date kPage = Dates::De(2026, 5, 1, 9, 59, 30);
};

}  // namespace

// The latencies follow the milliseconds table: 1000 adds nothing, 2999 adds 2 seconds, and
// 40000000, beyond the qint16 range, adds nothing. Every call must also reset the counter to 0 and
// store both times.
TEST_F(ClockSync, LatencyInWholeSecondsThenThePairIsStored) {
    const struct {
        qint32 compteur;
        qint64 ajout;
    } cas[] = {{0, 0}, {1000, 0}, {2999, 2}, {40000000, 0}};
    for (const auto& c : cas) {
        Heure_Ebay_Courante = kPage;
        // Set before each call, because the previous iteration's call resets it to 0.
        Compteur_Milisecondes = c.compteur;
        Avancer_Heure_Ebay();
        const Date attendue = Dates::Ajouter_Secondes(kPage, c.ajout);
        EXPECT_EQ(Heure_Ebay_Courante, attendue) << c.compteur;
        EXPECT_EQ(Heure_Ebay_Synchro, attendue) << c.compteur;
        EXPECT_EQ(Heure_Systeme_Synchro, kSysteme);
        EXPECT_EQ(Compteur_Milisecondes, 0);
        EXPECT_EQ(Stockee("date_heure_ebay"), attendue) << c.compteur;
        EXPECT_EQ(Stockee("date_heure_system"), kSysteme);
    }
}

// With the database closed, storing fails, yet the in-memory pair is still set: 1500 ms adds 1
// second. The failure is reported in Debug12.err.
TEST_F(ClockSync, ClockIsSetEvenWhenStoringFails) {
    Gestion_BDD::Fermer_Base_De_Donnees();
    Heure_Ebay_Courante = kPage;
    Compteur_Milisecondes = 1500;
    Avancer_Heure_Ebay();
    EXPECT_EQ(Heure_Ebay_Synchro, Dates::Ajouter_Secondes(kPage, 1));
    EXPECT_EQ(Heure_Systeme_Synchro, kSysteme);
    EXPECT_TRUE(base_.Diagnostic_Existe("Debug12.err"));
}
