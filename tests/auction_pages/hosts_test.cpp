#include <gtest/gtest.h>

#include "support/qstring_print.h"

#include "auction_pages/hosts.h"

namespace {
struct Cas {
    const char* nom;  // the case's name in the test's name: letters and digits only
    const char* liste;
    const char* hote;
    const char* attendu_hote;
    int attendu_port;
};

// A case prints as its name, also in the test list.
void PrintTo(const Cas& c, std::ostream* os) { *os << c.nom; }

class Resolution : public ::testing::TestWithParam<Cas> {
protected:
};
}  // namespace

TEST_P(Resolution, MapsHostsThroughTheList) {
    const Cas& c = GetParam();
    Hotes::Definir_Correspondances(QString::fromUtf8(c.liste));
    const Hotes::Destination d = Hotes::Resoudre(QString::fromUtf8(c.hote), 80);
    EXPECT_EQ(d.Hote, QString::fromUtf8(c.attendu_hote));
    EXPECT_EQ(d.Port, c.attendu_port);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Resolution,
    ::testing::Values(
        Cas{"NoList", "", "www.ebay.fr", "www.ebay.fr", 80},
        Cas{"NamedEntryFirst", "www.ebay.fr=127.0.0.1:8080,*=127.0.0.2:9000", "www.ebay.fr", "127.0.0.1", 8080},
        Cas{"AnyLetterCase", "www.ebay.fr=127.0.0.1:8080,*=127.0.0.2:9000", "WWW.eBay.FR", "127.0.0.1", 8080},
        Cas{"StarNeverHidesAName", "*=127.0.0.2:9000,www.ebay.fr=127.0.0.1:8080", "www.ebay.fr", "127.0.0.1", 8080},
        Cas{"StarTakesTheRest", "www.ebay.fr=127.0.0.1:8080,*=127.0.0.2:9000", "cgi.ebay.de", "127.0.0.2", 9000},
        Cas{"NotListed", "www.ebay.fr=127.0.0.1:8080", "cgi.ebay.de", "cgi.ebay.de", 80},
        Cas{"PortKept", "www.ebay.fr=localhost", "www.ebay.fr", "localhost", 80},
        Cas{"BlanksAndJunkEntries", " www.ebay.fr = 127.0.0.1:8080 ,junk,=x,a=b:notaport", "www.ebay.fr", "127.0.0.1",
            8080},
        // An international name matches in its ASCII form, whichever form each side uses.
        Cas{"UnicodeListAsciiHost", "b\u00fccher.example=127.0.0.1:8080", "xn--bcher-kva.example", "127.0.0.1", 8080},
        Cas{"AsciiListUnicodeHost", "xn--bcher-kva.example=127.0.0.1:8080", "B\u00dcCHER.example", "127.0.0.1", 8080}),
    [](const ::testing::TestParamInfo<Cas>& info) { return std::string(info.param.nom); });

// The form a host goes out in: ASCII (IDNA), lower case; "" for a name that is not plain.
TEST(AsciiHostName, GivesTheAsciiFormOrRefuses) {
    const struct {
        QString hote;
        QString ascii;
    } cas[] = {
        {QStringLiteral("www.ebay.fr"), QStringLiteral("www.ebay.fr")},
        {QStringLiteral("I.EbayImg.COM"), QStringLiteral("i.ebayimg.com")},
        {QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.1")},
        {QStringLiteral("b\u00fccher.example"), QStringLiteral("xn--bcher-kva.example")},
        {QStringLiteral("\u00e9bay.fr"), QStringLiteral("xn--bay-9la.fr")},
        {QStringLiteral("a\\b.example"), QString()},
        {QStringLiteral("\\"), QString()},
        {QStringLiteral("a b.example"), QString()},
        {QStringLiteral("a..b"), QString()},
        {QStringLiteral("user@host"), QString()},
        {QStringLiteral("[::1]"), QString()},
        {QStringLiteral("*"), QString()},
        {QString(), QString()},
    };
    for (const auto& c : cas) EXPECT_EQ(Hotes::Nom_Ascii(c.hote), c.ascii) << c.hote.toStdString();
}

TEST(ResolutionFromEnvironment, ReadsPivexHostsWhenNotOverridden) {
    Hotes::Oublier_Correspondances();
    qputenv("PIVEX_HOSTS", "*=127.0.0.1:8123");
    const Hotes::Destination d = Hotes::Resoudre(QStringLiteral("maj.pivex.example"), 80);
    qunsetenv("PIVEX_HOSTS");
    EXPECT_EQ(d.Hote, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(d.Port, 8123);
    EXPECT_EQ(Hotes::Resoudre(QStringLiteral("maj.pivex.example"), 80).Hote, QStringLiteral("maj.pivex.example"));
}

// Whole characters are judged: a control, a blank or an invisible format character
// anywhere refuses the address, also one beyond U+FFFF (two UTF-16 halves), and so does
// half a character.
TEST(PlainAddress, JudgesWholeCharacters) {
    const struct {
        QString adresse;
        bool simple;
    } cas[] = {
        {QStringLiteral("http://www.ebay.fr/itm/Lampe-%C3%A9/110000000101?hash=a%2eb"), true},
        {QStringLiteral("http://www.ebay.fr/itm/lampe_\u00e9t\u00e9"), true},
        {QStringLiteral("http://www.ebay.fr/itm/\U0001F4A1"), true},  // a picture character, visible
        {QStringLiteral("http://www.ebay.fr/itm/1 2"), false},
        {QStringLiteral("http://www.ebay.fr/itm/1\r\nHost: x"), false},
        {QStringLiteral("http://www.ebay.fr/itm/1\u0085"), false},            // C1 control
        {QStringLiteral("http://www.ebay.fr/itm/1\u00a0"), false},            // no-break space
        {QStringLiteral("http://www.ebay.fr\u200b/itm/1"), false},            // zero-width space
        {QStringLiteral("http://www.ebay.fr/itm/1\u2028"), false},            // line separator
        {QStringLiteral("http://www.ebay.fr/itm/1\U000E0020"), false},        // tag space
        {QStringLiteral("http://www.ebay.fr/itm/1\U000E0001"), false},        // language tag
        {QStringLiteral("http://www.ebay.fr/itm/1") + QChar(0xD83D), false},  // half a character
        {QChar(0xDC00) + QStringLiteral("http://www.ebay.fr/itm/1"), false},
    };
    for (const auto& c : cas) EXPECT_EQ(Hotes::Adresse_Simple(c.adresse), c.simple) << c.adresse.toStdString();
}
