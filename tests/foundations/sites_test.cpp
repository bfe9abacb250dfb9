/*
 * Checks the lookup tables that map auction-site addresses, countries, languages, time offsets and
 * currencies to small site and currency indexes, and the price parser that reads a price text
 * according to a site. Each test is table-driven: a row gives an input and the expected output,
 * and the row is echoed on failure. The price test runs twice, once under a French and once under
 * an English locale, so a result that changes with the process locale shows up as a failure.
 */
#include <QLocale>
#include <clocale>
#include <gtest/gtest.h>

#include "foundations/sites.h"

using namespace Gestion_Sites_Ebay;

TEST(Sites, AddressesFindTheirSite) {
    const struct {
        const char* adresse;
        const char* site;
    } cas[] = {
        {"http://cgi.ebay.com.au/ws/eBayISAPI.dll?ViewItem&item=1", "3"},
        {"http://cgi.ebay.com/ws/eBayISAPI.dll?ViewItem&item=1", "9"},
        {"http://cgi.cafr.ebay.ca/ws/eBayISAPI.dll?ViewItem&item=1", "15"},
        {"http://cgi.ebay.ca/ws/eBayISAPI.dll?ViewItem&item=1", "7"},
        {"cgi.befr.ebay.be", "5"},
        {"cgi.benl.ebay.be", "6"},
        {"www.ebay.be", "-1"},
        {"http://cgi.ebay.com.cn/x", "-1"},
        {"http://cgi.ebay.com.hk/x", "-1"},
        {"http://cgi.ebay.com.my/x", "-1"},
        {"http://cgi.ebay.com.sg/x", "-1"},
        {"http://cgi.tw.ebay.com/x", "-1"},
        {"http://CGI.EBAY.FR/ws/eBayISAPI.dll?ViewItem&item=1", "-1"},
        {"http://www.example.org/", "-1"},
        {"", "-1"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(Get_Site_Ebay(QString::fromUtf8(c.adresse)), QString::fromUtf8(c.site)) << c.adresse;

    // Every domain leads back to its own index.
    for (int i = 1; i <= 15; ++i) {
        // Round trip for sites 1 to 15: the domain returned for an index, placed inside a full
        // item address, must lead back to the same index as text.
        const QString adresse = QStringLiteral("http://cgi.") + Get_Domaine_Site_Ebay(i) +
                                QStringLiteral("/ws/eBayISAPI.dll?ViewItem&item=110000000001");
        EXPECT_EQ(Get_Site_Ebay(adresse), QString::number(i)) << adresse.toStdString();
    }
    // The domain lookup covers only 1 to 15; any index outside that range yields an empty string
    // rather than a wrong domain.
    EXPECT_EQ(Get_Domaine_Site_Ebay(0), QString());
    EXPECT_EQ(Get_Domaine_Site_Ebay(16), QString());
    EXPECT_EQ(Get_Domaine_Site_Ebay(-1), QString());
}

// Indexes outside 1 to 15, including 0, -1 and 32767, give an empty country and currency and 0 for
// language and time offset, so a caller needs no range check.
TEST(Sites, SiteTable) {
    const struct {
        int site;
        const char* pays;
        int langue;
        int decalage;
        const char* devise;
    } cas[] = {
        {1, "France", 1, 0, "EUR"},
        {2, "Allemagne", 2, 0, "EUR"},
        {3, "Australie", 3, 8, "$ AU"},
        {4, "Autriche", 2, 0, "EUR"},
        {5, "Belgique FR", 1, 0, "EUR"},
        {6, "Belgique NL", 4, 0, "EUR"},
        {7, "Canada", 3, -6, "$ C"},
        {8, "Espagne", 5, 0, "EUR"},
        {9, "Etats-Unis", 3, -9, "$ US"},
        {10, "Irlande", 3, -1, "EUR"},
        {11, "Italie", 6, 0, "EUR"},
        {12, "Pays-Bas", 4, 0, "EUR"},
        {13, "Royaume-Uni", 3, -1, "£"},
        {14, "Suisse", 2, 0, "CHF"},
        {15, "Canada FR", 1, -6, "$ C"},
        {-1, "", 0, 0, ""},
        {0, "", 0, 0, ""},
        {16, "", 0, 0, ""},
        {32767, "", 0, 0, ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.site);
        EXPECT_EQ(Get_Pays_Site_Ebay(c.site), QString::fromUtf8(c.pays));
        EXPECT_EQ(Get_Langue_Site_Ebay(c.site), c.langue);
        EXPECT_EQ(Get_Decalage_Horaire_Site(c.site), c.decalage);
        EXPECT_EQ(Get_Devise_Site(c.site), QString::fromUtf8(c.devise));
    }
}

// Currency words match regardless of case ("eur", "Eur"). A word holding two codes takes the one
// tested first: "EURUS" gives EUR (1) and "AUC" gives AU (4). A bare "$" and the empty text give
// -1.
TEST(Sites, CurrencyWordsAndLabels) {
    const struct {
        const char* mot;
        int devise;
    } cas[] = {
        {"EUR", 1},  {"eur", 1},  {"Eur", 1},  {"CHF", 2},  {"USD", 3},   {"US $", 3}, {"AUD", 4},
        {"AU", 4},   {"GBP", 5},  {"£", 5},    {"HKD", 6},  {"INR", 7},   {"MYR", 8},  {"PHP", 9},
        {"PLN", 10}, {"SGD", 11}, {"SEK", 12}, {"NT", 13},  {"NT$", 13},  {"CAD", 14}, {"C", 14},
        {"C $", 14}, {"", -1},    {"$", -1},   {"xyz", -1}, {"EURUS", 1}, {"AUC", 4},
    };
    for (const auto& c : cas) EXPECT_EQ(Get_Code_Devise(QString::fromUtf8(c.mot)), c.devise) << c.mot;

    // Labels are indexed from 0, and index 0 is the empty label; only 0 to 14 are defined.
    const char* libelles[] = {"",    "EUR", "CHF", "$ US", "$ AU", "£",    "HKD", "INR",
                              "MYR", "PHP", "PLN", "SGD",  "SEK",  "NT $", "$ C"};
    for (int i = 0; i <= 14; ++i) EXPECT_EQ(Get_Libelle_Devise(i), QString::fromUtf8(libelles[i])) << i;
    EXPECT_EQ(Get_Libelle_Devise(-1), QString());
    EXPECT_EQ(Get_Libelle_Devise(15), QString());
    // A label always reads back as its own index.
    for (int i = 1; i <= 14; ++i) EXPECT_EQ(Get_Code_Devise(Get_Libelle_Devise(i)), i) << i;
}

namespace {
// Runs the checks once under a French and once under an English locale, C library and Qt.
class PricesUnderLocale : public ::testing::TestWithParam<const char*> {
protected:
    // GetParam gives a locale name such as "fr_FR"; ".UTF-8" is added for the C library, while Qt
    // takes the bare name.
    void SetUp() override {
        const QString nom = QString::fromLatin1(GetParam());
        std::setlocale(LC_ALL, (nom + QStringLiteral(".UTF-8")).toLatin1().constData());
        QLocale::setDefault(QLocale(nom));
    }
    // Puts both the C library and Qt back to the neutral C locale, so later tests in the same
    // binary do not run under French or English rules.
    void TearDown() override {
        std::setlocale(LC_ALL, "C");
        QLocale::setDefault(QLocale::c());
    }
};
}  // namespace

// The decimal mark follows the site and not the process locale. Sites 1, 2, 14 and 15 read a dot
// as a thousands mark, so "CHF 12.50" on site 14 becomes 1250, while site 9 reads "1,5" as 15.
// Sites -1, 0 and 16 read "EUR 0,99" as 0.99. Only the first amount counts ("10,00 EUR (20,00
// EUR)" gives 10), and text holding no digits gives 0.
TEST_P(PricesUnderLocale, PriceTexts) {
    const struct {
        const char* prix;
        int site;
        double montant;
    } cas[] = {
        {"EUR 1.234,56", 1, 1234.56},
        {"US $1,234.56", 9, 1234.56},
        {"12,50 EUR", 2, 12.5},
        {"12.50", 9, 12.5},
        {"1.234.567,89", 1, 1234567.89},
        {"CHF 12.50", 14, 1250},
        {"12.50 $ C", 15, 1250},
        {"C $12.50", 7, 12.5},
        {"£1,234,567.89", 13, 1234567.89},
        {"AU $7", 3, 7},
        {"EUR 0,99", -1, 0.99},
        {"EUR 3,10", 16, 3.1},
        {"EUR 5", 0, 5},
        {"Prix : 10,00 EUR (20,00 EUR)", 1, 10},
        {"1,5", 9, 15},
        {"EUR", 1, 0},
        {"", 9, 0},
        {"pas de prix", 3, 0},
    };
    for (const auto& c : cas)
        EXPECT_DOUBLE_EQ(Convertir_Prix_Selon_Site(QString::fromUtf8(c.prix), c.site), c.montant)
            << c.prix << " site " << c.site;
}

// Each case bears its locale's name: .../fr_FR, .../en_US.
INSTANTIATE_TEST_SUITE_P(Locales, PricesUnderLocale, ::testing::Values("fr_FR", "en_US"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });
