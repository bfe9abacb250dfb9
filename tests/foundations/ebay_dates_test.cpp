#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <clocale>
#include <gtest/gtest.h>

#include "foundations/ebay_dates.h"
#include "foundations/globals.h"

using namespace Gestion_Date_Heure;

namespace {

QString U(const char* texte) { return QString::fromUtf8(texte); }

// A temporary program folder for the diagnostic file, and the locale named by the
// parameter (C library and Qt) so that every result is checked under day-first and
// month-first conventions alike.
class EbayDates : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        Definir_Dossier_Application(dir.path());
        Compte_Ebay_Utilisateur.clear();
        Texte_Erreurs.clear();
        const QString nom = QString::fromLatin1(GetParam());
        std::setlocale(LC_ALL, (nom + QStringLiteral(".UTF-8")).toLatin1().constData());
        QLocale::setDefault(QLocale(nom));
    }
    void TearDown() override {
        std::setlocale(LC_ALL, "C");
        QLocale::setDefault(QLocale::c());
    }
    QString Diagnostic() {
        QFile f(QDir(dir.path()).filePath(QStringLiteral("Debug28.err")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    void Effacer_Diagnostic() { QFile::remove(QDir(dir.path()).filePath(QStringLiteral("Debug28.err"))); }
    QTemporaryDir dir;
};

const Date kAvant = Dates::De(2001, 2, 3, 4, 5, 6);  // what the caller's date holds before
const Date k6Dec = Dates::De(2008, 12, 6, 19, 5, 3);

}  // namespace

TEST_P(EbayDates, Texts) {
    const struct {
        const char* texte;
        bool ok;
        Date attendu;             // kAvant: left as it was
        const char* mot_inconnu;  // the word of the diagnostic file, nullptr: no file
    } cas[] = {
        // One example for each layout, in the order they are tried.
        {"Dec. 06, 2008 19:05:03", true, k6Dec, nullptr},
        {"06 déc. 08 19:05:03 CET", true, k6Dec, nullptr},
        {"06-Dec-08 19:05:03 CET", true, k6Dec, nullptr},
        {"06.12.08 19:05:03 CET", true, k6Dec, nullptr},
        {"Dec-06-08 19:05:03 CET", true, k6Dec, nullptr},
        {"Dec 06, 2008 19:05:03 CET", true, k6Dec, nullptr},
        {"06 déc 2008 19:05:03", true, k6Dec, nullptr},
        {"06déc2008 19:05:03", true, k6Dec, nullptr},
        {"19:05:03 CET 06. déc. 2008", true, k6Dec, nullptr},
        {"19:05:03 CET Sat Dec 06, 2008", true, k6Dec, nullptr},
        {"06. déc. 2008 19:05:03", true, k6Dec, nullptr},
        {"06 Dec, 2008 19:05:03 CET", true, k6Dec, nullptr},
        // Letter case, one-digit day, page entities and markup, unrepaired UTF-8.
        {"DEC-06-08 19:05:03 CET", true, k6Dec, nullptr},
        {"06 DÉC. 08 19:05:03 CET", true, k6Dec, nullptr},
        {"6 déc. 2008 19:05:03 CET", true, k6Dec, nullptr},
        {"06&#160;déc.&#160;08 19:05:03 CET", true, k6Dec, nullptr},
        {"06 déc. 08</span><span class=\"vi-is1-t\">19:05:03 CET", true, k6Dec, nullptr},
        {"Fin : 06-aoÃ»t-08 19:05:03 CET", true, Dates::De(2008, 8, 6, 19, 5, 3), nullptr},
        {"06 août 2008 19:05:03", true, Dates::De(2008, 8, 6, 19, 5, 3), nullptr},
        // Other languages and the year completion.
        {"13 dic 2008 07:00:00", true, Dates::De(2008, 12, 13, 7, 0, 0), nullptr},
        {"01-mrt-09 00:00:01 MET", true, Dates::De(2009, 3, 1, 0, 0, 1), nullptr},
        {"Okt-31-10 23:59:59 MESZ", true, Dates::De(2010, 10, 31, 23, 59, 59), nullptr},
        {"May 12, 2010 10:00:00 PDT", true, Dates::De(2010, 5, 12, 10, 0, 0), nullptr},
        {"01.01.29 00:00:00 MEZ", true, Dates::De(2029, 1, 1), nullptr},
        {"01.01.30 00:00:00 MEZ", true, Dates::De(2030, 1, 1), nullptr},
        {"29.02.08 12:00:00 MEZ", true, Dates::De(2008, 2, 29, 12, 0, 0), nullptr},
        // No layout matches: nothing written, no file.
        {"06 déc. 08 19:05:03", false, kAvant, nullptr},
        {"Dec 06,&#160;2008 19:05:03 CET", false, kAvant, nullptr},
        {"", false, kAvant, nullptr},
        {"pas de date", false, kAvant, nullptr},
        // The matching layout's month word is unknown: the file names it.
        {"06 Dez 2008 19:05:03 CET", false, kAvant, "Dez"},
        {"19:05:03 CET Dec 06, 2008", false, kAvant, "c"},
        {"06 fev 2008 19:05:03", false, kAvant, "fev"},
        // Parts that name no real date or time are refused, not read as the zero date.
        {"45 déc. 08 19:05:03 CET", false, kAvant, nullptr},
        {"06.13.08 19:05:03 CET", false, kAvant, nullptr},
        {"06 déc. 08 25:99:99 CET", false, kAvant, nullptr},
        {"29.02.09 12:00:00 MEZ", false, kAvant, nullptr},
        {"00.12.08 19:05:03 CET", false, kAvant, nullptr},
        {"06.12.99999999999 19:05:03 CET", false, kAvant, nullptr},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        Effacer_Diagnostic();
        Date date = kAvant;
        EXPECT_EQ(Convertir_Date_Ebay(U(c.texte), date), c.ok);
        EXPECT_EQ(date, c.attendu) << Dates::Vers_Texte_SQL(date).toStdString();
        if (c.mot_inconnu)
            EXPECT_EQ(Diagnostic(), QStringLiteral(PIVEX_VERSION " \r\ntrouver_mois - V_Chaine : ") + U(c.mot_inconnu) +
                                        QStringLiteral("\r\n"));
        else
            EXPECT_EQ(Diagnostic(), QString());
        EXPECT_TRUE(Texte_Erreurs.isEmpty());
    }
}

TEST_P(EbayDates, MonthWords) {
    const struct {
        const char* mot;
        const char* mois;
    } cas[] = {
        {"janv", "01"},    {"JANVIER", "01"}, {"Gen", "01"},   {"févr", "02"},     {"FÉV", "02"},
        {"mrt", "03"},     {"abr", "04"},     {"mei", "05"},   {"giu", "06"},      {"lug", "07"},
        {"juillet", "07"}, {"août", "08"},    {"AOÛT", "08"},  {"AoÃ»t", "08"},    {"aoÃ»t", "08"},
        {"set", "09"},     {"okt", "10"},     {"ott", "10"},   {"novembre", "11"}, {"décembre", "12"},
        {"DEC", "12"},     {"fev", "00"},     {"janv.", "00"}, {"sept-", "00"},    {"", "00"},
    };
    for (const auto& c : cas) EXPECT_EQ(trouver_mois(U(c.mot)), U(c.mois)) << c.mot;
    // Each unknown word rewrites the file with its own line.
    EXPECT_EQ(Diagnostic(), QStringLiteral(PIVEX_VERSION " \r\ntrouver_mois - V_Chaine : \r\n"));
}

TEST_P(EbayDates, BuildingFromParts) {
    EXPECT_EQ(Construire_Date(U("06"), U("12"), U("08"), U("19:05:03")), k6Dec);
    EXPECT_EQ(Construire_Date(U("6"), U("12"), U("2008"), U("19:5:3")), k6Dec);
    EXPECT_EQ(Construire_Date(U("13"), U("06"), U("08"), U("00:00:00")), Dates::De(2008, 6, 13));
    // Not a real date or time: the zero date, and the checked form leaves its date alone.
    for (const auto& p : {std::array<const char*, 4>{"45", "12", "08", "10:00:00"},
                          {"06", "13", "08", "10:00:00"},
                          {"06", "12", "08", "24:00:00"},
                          {"06", "12", "08", "10:00"},
                          {"x", "12", "08", "10:00:00"}}) {
        EXPECT_EQ(Construire_Date(U(p[0]), U(p[1]), U(p[2]), U(p[3])), Date()) << p[0] << " " << p[1] << " " << p[3];
        Date d = kAvant;
        EXPECT_FALSE(Construire_Date(U(p[0]), U(p[1]), U(p[2]), U(p[3]), d));
        EXPECT_EQ(d, kAvant);
    }
}

// A two-digit year on a page is of this century, past 2029 too: a running auction read as
// ending in 1930 would be ended at once.
TEST_P(EbayDates, TwoDigitYearsAreOfThisCentury) {
    const struct {
        const char* annee;
        int complete;
    } cas[] = {{"00", 2000}, {"29", 2029}, {"30", 2030}, {"99", 2099}, {"7", 2007}};
    for (const auto& c : cas) {
        Date d = kAvant;
        ASSERT_TRUE(Convertir_Date_Ebay(U("12 déc. %1 19:05:03 CET").arg(U(c.annee)), d)) << c.annee;
        EXPECT_EQ(d, Dates::De(c.complete, 12, 12, 19, 5, 3)) << c.annee;
        EXPECT_EQ(Construire_Date(U("12"), U("12"), U(c.annee), U("19:05:03")), Dates::De(c.complete, 12, 12, 19, 5, 3))
            << c.annee;
    }
}

TEST_P(EbayDates, RegularExpressionHelper) {
    Sous_Chaines s;
    s[3] = U("kept");
    qint16 n = -5;
    bool trouve = false;
    Executer_Expression_Reguliere(U("([a-z]+)-([0-9]+)(x)?"), U("AB-12 cd-34"), s, n, trouve);
    EXPECT_TRUE(trouve);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(s[0], U("AB"));  // case ignored, first match only
    EXPECT_EQ(s[1], U("12"));
    EXPECT_EQ(s[2], QString());  // a group that took no part
    EXPECT_EQ(s[3], U("kept"));

    Executer_Expression_Reguliere(U("[0-9]"), U("abc"), s, n, trouve);
    EXPECT_FALSE(trouve);
    EXPECT_EQ(n, 0);
    Executer_Expression_Reguliere(U("(unclosed"), U("unclosed"), s, n, trouve);
    EXPECT_FALSE(trouve);
    EXPECT_EQ(n, 0);

    // More groups than the list holds: those that fit are copied, then it gives up.
    std::array<QString, 2> petit;
    Executer_Expression_Reguliere(U("(a)(b)(c)"), U("abc"), petit, n, trouve);
    EXPECT_FALSE(trouve);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(petit[1], U("b"));
}

// Each case bears its locale's name: .../fr_FR, .../en_US.
INSTANTIATE_TEST_SUITE_P(Locales, EbayDates, ::testing::Values("fr_FR", "en_US"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });
