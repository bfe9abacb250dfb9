// The extraction driver: fields of the fixture pages of every language group, the checks,
// conversions and refusals of one page, and what add and refresh modes store.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "auction_pages/item_extraction.h"
#include "auction_pages/item_page_tables.h"
#include "foundations/globals.h"
#include "foundations/sites.h"
#include "foundations/store/auction_records.h"
#include "foundations/store/auction_table.h"
#include "foundations/store/database.h"
#include "foundations/texts.h"
#include "foundations/window_state.h"
#include "support/http_test_base.h"
#include "support/item_pages.h"
#include "support/qstring_print.h"
#include "support/temp_database.h"

using namespace Gestion_Sites_Ebay;
using Pages_Test::Lire;
using Pages_Test::Page_Annonce;

namespace {

// Turns the UTF-8 literals of the tables into QString so that accented titles and seller names are
// compared as text with the extracted fields.
QString U(const char* s) { return QString::fromUtf8(s); }
QString Message(int ligne) { return Gestion_Langues::Get_Texte_Site_Ebay(1, ligne); }

// One expected extraction per fixture page, in initializer order: item number, host given to Lire,
// title, end date, bid count, current bid, buy-it-now price, minimum bid, shipping, first and
// second converted amounts, currency code, seller, feedback score, positive percentage,
// power-seller flag, picture address and site code.
struct Attendu {
    const char* numero;
    const char* hote;
    const char* titre;
    Date fin;
    qint32 encheres;
    double prix, achat, minimum, frais, environ_1, environ_2;
    qint16 devise;
    const char* vendeur;
    qint32 profil;
    double positives;
    qint16 power_seller;
    const char* image;
    qint16 site;
};

}  // namespace

// One row per fixture page: at least one page with and one without a buy-it-now price in
// every language group, and pages where the first cases of a field fail.
TEST(ItemExtraction, FieldsOfTheFixturePages) {
    // Takes day, month and year so that the rows read like written dates, then reorders them into
    // Dates::De(year, month, day, hour, minute, second).
    const auto D = [](int j, int m, int a, int h, int mi, int s) { return Dates::De(a, m, j, h, mi, s); };
    // A buy-it-now price of 0 marks a page without one. Converted amounts of 0 mean the page shows
    // none, which is what the currency check in the loop relies on.
    const Attendu attendus[] = {
        {"110000000101", "www.ebay.fr", "Lampe de bureau en laiton massif", D(12, 12, 2026, 18, 30, 0), 7, 12.5, 45, 13,
         6.9, 0, 0, 1, "lampiste_du_74", 1542, 99.2, 1, "http://i.pivex-images.test/fr/110000000101_1.jpg", 1},
        // no-break space before the colon of the end date; a current bid of 0; a seller with an apostrophe
        {"110000000102", "www.ebay.fr", "Carillon Westminster ancien", D(20, 12, 2026, 21, 15, 30), 0, 5, 0, 5.5, 4.5,
         0, 0, 1, "dupont_antiquites", -3, 100, 0, "http://i.pivex-images.test/fr/110000000102_0.jpg", 1},
        // buy-it-now price only: its currency and the first converted amount
        {"110000000103", "befr.ebay.be", "Pendule murale en chêne", D(21, 12, 2026, 10, 0, 0), 0, 0, 91.2, 0, 0, 0, 80,
         3, "horloger_namur", 87, 98.7, 0, "http://i.pivex-images.test/be/110000000103.jpg", 5},
        // a foreign currency with both prices: first and second converted amounts
        {"110000000104", "cafr.ebay.ca", "Canot de cèdre miniature", D(22, 12, 2026, 9, 45, 0), 3, 20.12, 50.3, 0, 8.05,
         30, 75, 1, "cedre_et_cie", 412, 97.5, 1, "http://i.pivex-images.test/ca/110000000104.jpg", 15},
        {"220000000201", "www.ebay.de", "Silberne Taschenuhr mit Sprungdeckel", D(6, 12, 2026, 19, 5, 3), 4, 23, 99,
         23.5, 4.9, 0, 0, 1, "uhrmacher_berlin", 2210, 99.8, 1, "http://i.pivex-images.test/de/220000000201.jpg", 2},
        {"220000000202", "www.ebay.at", "Kuckucksuhr Schwarzwald handgeschnitzt", D(7, 12, 2026, 20, 0, 0), 2, 1, 0, 0,
         5.99, 0, 0, 1, "schwarzwald_holz", 318, 99.1, 0, "http://i.pivex-images.test/de/220000000202.jpg", 4},
        {"220000000203", "www.ebay.ch", "Spieluhr aus Nussbaum, Werk Reuge", D(9, 12, 2026, 11, 11, 11), 0, 140, 373, 0,
         0, 150, 400, 1, "musikdose_zh", 45, 100, 0, "", 14},
        {"330000000301", "www.ebay.co.uk", "Victorian silver plated teapot", D(6, 12, 2026, 19, 5, 3), 12, 52.1,
         1588.75, 53.37, 10.8, 41, 1250, 3, "brighton_silver", 907, 99.6, 1,
         "http://i.pivex-images.test/uk/330000000301.jpg", 13},
        {"330000000302", "www.ebay.com", "Wurlitzer style jukebox, restored", D(8, 12, 2026, 17, 0, 0), 0, 1499.99, 0,
         1499.99, 250, 0, 0, 3, "route66_restorations", 56, 98.9, 0, "http://i.pivex-images.test/us/330000000302.jpg",
         9},
        // the site's own currency; the minimum bid written with the pound sign's entity
        {"330000000303", "www.ebay.co.uk", "Mahogany banjo barometer, working", D(17, 12, 2026, 20, 45, 0), 8, 41, 0,
         42, 8.5, 0, 0, 5, "bath_barometers", 264, 99.2, 0, "http://i.pivex-images.test/uk/330000000303.jpg", 13},
        {"440000000401", "www.ebay.nl", "Friese staartklok eikenhout", D(10, 12, 2026, 20, 30, 0), 5, 180.5, 1504,
         186.52, 42.12, 150, 1250, 3, "klokkenhuis_leeuwarden", 640, 99.4, 1,
         "http://i.pivex-images.test/nl/440000000401.jpg", 12},
        {"440000000402", "benl.ebay.be", "Koperen kandelaar 19e eeuw", D(11, 12, 2026, 19, 0, 0), 0, 12, 0, 12, 6.75, 0,
         0, 1, "koper_gent", 73, 97.3, 0, "http://i.pivex-images.test/be/440000000402.jpg", 6},
        {"550000000501", "www.ebay.es", "Abanico antiguo de nácar pintado a mano", D(13, 12, 2026, 22, 0, 0), 9, 73.2,
         216, 74.4, 10.8, 61, 180, 3, "abanicos_sevilla", 1288, 99.9, 1,
         "http://i.pivex-images.test/es/550000000501.jpg", 8},
        {"550000000502", "www.ebay.es", "Botijo de barro de Talavera", D(14, 12, 2026, 12, 30, 0), 0, 15, 0, 15, 0, 0,
         0, 1, "alfarero_toledo", 21, 100, 0, "http://i.pivex-images.test/es/550000000502.jpg", 8},
        {"660000000601", "www.ebay.it", "Caffettiera napoletana in rame", D(15, 12, 2026, 18, 0, 0), 6, 33, 84, 33.6,
         9.6, 27.5, 70, 3, "rame_di_napoli", 455, 99.5, 1, "http://i.pivex-images.test/it/660000000601.jpg", 11},
        {"660000000602", "www.ebay.it", "Vaso in ceramica di Deruta", D(16, 12, 2026, 21, 0, 0), 0, 30, 0, 30, 12, 0, 0,
         1, "ceramiche_umbre", 134, 98.2, 0, "http://i.pivex-images.test/it/660000000602.jpg", 11},
    };
    // No fixture seller has this account name, so every page is expected to keep Statut_Enchere at
    // 0. SellerAndStatus shows that an exact match gives 2.
    Compte_Ebay_Utilisateur = QStringLiteral("someone_else");
    for (const Attendu& a : attendus) {
        // An empty page means the fixture is missing. ASSERT stops the test there instead of
        // failing every field against an empty text.
        const QString page = Page_Annonce(a.numero);
        ASSERT_FALSE(page.isEmpty()) << a.numero;
        const Infos_Enchere_Extraites r = Lire(page, a.hote);
        // Set after the read, so each failing EXPECT below names the page it came from.
        SCOPED_TRACE(a.numero);
        // Streaming the refusal message makes a refused page say why it was refused.
        EXPECT_FALSE(r.Refusee) << r.Message_Refus.toStdString();
        EXPECT_EQ(r.Numero_Objet, a.numero);
        EXPECT_EQ(r.Titre_Enchere, U(a.titre));
        EXPECT_EQ(r.Fin_Enchere, a.fin);
        EXPECT_EQ(r.Nombre_Encheres, a.encheres);
        EXPECT_DOUBLE_EQ(r.Enchere_En_Cours, a.prix);
        EXPECT_DOUBLE_EQ(r.Montant_Achat_Immediat, a.achat);
        EXPECT_DOUBLE_EQ(r.Enchere_Minimum, a.minimum);
        EXPECT_DOUBLE_EQ(r.Frais_Livraison, a.frais);
        EXPECT_DOUBLE_EQ(r.Montant_Devise_Enchere_En_Cours, a.environ_1);
        EXPECT_DOUBLE_EQ(r.Montant_Devise_Achat_Immediat, a.environ_2);
        EXPECT_EQ(r.Devise_Enchere, a.devise);
        EXPECT_EQ(r.Pseudo_Vendeur, U(a.vendeur));
        EXPECT_EQ(r.Profil_Evaluation, a.profil);
        EXPECT_DOUBLE_EQ(r.Evaluations_Positives, a.positives);
        EXPECT_EQ(r.Power_Seller, a.power_seller);
        EXPECT_EQ(r.Adresse_Image, U(a.image));
        EXPECT_EQ(r.Pays_Site_Ebay, a.site);
        // A site shows an approximate amount, in its own currency, beside a price in another.
        if (r.Montant_Devise_Enchere_En_Cours > 0 || r.Montant_Devise_Achat_Immediat > 0) {
            // A converted amount exists only beside a price in a foreign currency. For
            // 110000000104, read on cafr.ebay.ca, amounts 30 and 75 are present, so the price's
            // currency label must differ from the currency of site 15.
            EXPECT_NE(Gestion_Sites_Ebay::Get_Libelle_Devise(r.Devise_Enchere),
                      Gestion_Sites_Ebay::Get_Devise_Site(a.site));
        }
        EXPECT_EQ(r.Statut_Enchere, 0);
        EXPECT_FALSE(r.Enchere_Ebay_Motors);
    }
}

TEST(ItemExtraction, RefreshTakesNoPicture) {
    // The fourth argument true reads the page in refresh mode. The same page read in the main test
    // yields a picture address, so the empty address here comes from the mode alone.
    const Infos_Enchere_Extraites r = Lire(Page_Annonce("110000000101"), "www.ebay.fr",
                                           "http://www.ebay.fr/itm/ws/eBayISAPI.dll?ViewItem&item=110000000101", true);
    EXPECT_FALSE(r.Refusee);
    EXPECT_TRUE(r.Adresse_Image.isEmpty());
}

// ---- One field at a time, on small pages ------------------------------------------------

namespace {

// Hand-made lists: field k has the cases given, each "<k.n>" .. "</k.n>" by default.
class SimplePages : public ::testing::Test {
protected:
    // Every field from 1 to 17 except 11 gets the single case <k.1>..</k.1>. Only the end date
    // (2), item number (7), current bid (4) and seller (8) get text, so the single case of every
    // other field fails.
    void SetUp() override {
        // SellerAndStatus compares sellers against this name.
        Compte_Ebay_Utilisateur = QStringLiteral("moi_meme");
        for (int champ = 1; champ <= 17; ++champ)
            if (champ != 11) Cas(champ, 1);
        // PowerSellerMotorsAndPicture shows that this phrase is matched regardless of case.
        texte_power_seller = QStringLiteral("Member is a PowerSeller");
        valeurs = {{"2", "06 Dec, 2026 19:05:03 CET"}, {"7", "123456"}, {"4", "EUR 10,00"}, {"8", "vendeur_x"}};
    }
    // Field champ gets n cases <champ.1> .. <champ.n>.
    void Cas(int champ, int n) {
        // Assigning a fresh list discards the case set up earlier, so Cas(2, 2) replaces field 2's
        // cases instead of adding to them.
        listes[champ] = Class_Infos_Extraire_Enchere();
        for (int i = 1; i <= n; ++i) {
            listes[champ].Ajouter_Cas();
            listes[champ].Ajouter_Chaine_Au_Cas(QStringLiteral("<%1.%2>").arg(champ).arg(i));
            listes[champ].Ajouter_Fin_Au_Cas(QStringLiteral("</%1.%2>").arg(champ).arg(i));
        }
    }
    QString Page() const {
        // "k" stands for "k.1"; an explicit "k.1" (sorted after "k") wins.
        std::map<QString, QString> cas;
        // std::map sorts "2" before "2.1", so {"2": A, "2.1": B} first stores A under "2.1" and
        // then overwrites it with B. The page gets <2.1>B</2.1>.
        for (const auto& [cle, v] : valeurs) cas[cle.contains('.') ? cle : cle + QStringLiteral(".1")] = v;
        QString p = QStringLiteral("<html><body>\n");
        for (const auto& [c, v] : cas) p += QStringLiteral("<%1>%2</%1>\n").arg(c, v);
        // Extra text goes inside the body, before the closing tags that ACutPageIsRefused removes.
        return p + extra + QStringLiteral("</body></html>");
    }
    Infos_Enchere_Extraites Extraire(const QString& hote = QStringLiteral("www.ebay.fr"),
                                     const QString& adresse = QStringLiteral("http://www.ebay.fr/itm/x"),
                                     bool rafraichir = false) {
        Arguments_Extraction a;
        // Field numbers index Listes directly, and pointers into the fixture's map stay valid for
        // the call. Field 11 has no list, so its entry is left as Arguments_Extraction sets it.
        for (auto& [champ, liste] : listes) a.Listes[size_t(champ)] = &liste;
        a.Texte_Power_Seller = texte_power_seller;
        // The page is rebuilt on every call, so changes to valeurs, extra or the lists made
        // between calls all take effect.
        return Lire_Infos_Enchere(Page(), hote, adresse, rafraichir, a);
    }
    std::map<int, Class_Infos_Extraire_Enchere> listes;
    std::map<QString, QString> valeurs;  // "<field>" or "<field>.<case>" -> text
    QString extra;
    QString texte_power_seller;
};

}  // namespace

TEST_F(SimplePages, ABasicPageIsRead) {
    const auto r = Extraire();
    EXPECT_FALSE(r.Refusee);
    EXPECT_EQ(r.Numero_Objet, "123456");
    // "06 Dec, 2026 19:05:03 CET" is read as a day, a month name, a year and a time.
    EXPECT_EQ(r.Fin_Enchere, Dates::De(2026, 12, 6, 19, 5, 3));
    // The comma of "10,00" is read as the decimal separator.
    EXPECT_DOUBLE_EQ(r.Enchere_En_Cours, 10);
    EXPECT_EQ(r.Devise_Enchere, 1);
    // Fields whose cases all failed take their fallbacks.
    EXPECT_EQ(r.Titre_Enchere, "???????????????????????");
    EXPECT_EQ(r.Nombre_Encheres, 0);
    EXPECT_EQ(r.Profil_Evaluation, 0);
}

TEST_F(SimplePages, Refusals) {
    {
        SCOPED_TRACE("no end date");
        // Without field 2 there is no end date, and the page is refused.
        valeurs.erase("2");
        EXPECT_EQ(Extraire().Message_Refus, Message(22));
    }
    {
        SCOPED_TRACE("end date: a text that is no date, then a date");
        // The first case gives text that is not a date. The second is expected to be tried, and
        // its "07.12.26" with a two-digit year is read as 2026.
        Cas(2, 2);
        valeurs["2.1"] = "bientôt";
        valeurs["2.2"] = "07.12.26 10:00:00 MEZ";
        const auto r = Extraire();
        EXPECT_FALSE(r.Refusee);
        EXPECT_EQ(r.Fin_Enchere, Dates::De(2026, 12, 7, 10, 0, 0));
    }
    {
        SCOPED_TRACE("item number without a digit");
        valeurs["7"] = "n/a";
        EXPECT_EQ(Extraire().Message_Refus, Message(22));
        // Only the first run of digits is kept, leading zeros included. The run stops at "-", so
        // "No 0042-17" gives "0042".
        valeurs["7"] = "No 0042-17";
        EXPECT_EQ(Extraire().Numero_Objet, "0042");
    }
    {
        SCOPED_TRACE("no price");
        // The current bid is 0, the starting price has no digit and the buy-it-now text is empty.
        // No positive price remains, so the page is refused.
        valeurs["4"] = "EUR 0,00";
        valeurs["5"] = "gratuit";
        valeurs["6"] = "";
        EXPECT_EQ(Extraire().Message_Refus, Message(22));
    }
}

TEST_F(SimplePages, UnsupportedLanguageIsRefusedAtThePriceCheck) {
    listes.clear();
    Extractions_Annonce vides;
    // The set built with argument 0 is passed as is. On this host none of its fields yields a
    // price, so the refusal comes from the price check and not from an earlier one.
    Construire_Extractions_Annonce(0, vides);
    Arguments_Extraction a = Pages_Test::Arguments(vides);
    const auto r =
        Lire_Infos_Enchere(Page_Annonce("110000000101"), "www.ebay.com.hk", "http://www.ebay.com.hk/itm/1", false, a);
    EXPECT_TRUE(r.Refusee);
    EXPECT_EQ(r.Message_Refus, Message(22));
    EXPECT_EQ(r.Power_Seller, 0);  // the empty phrase marks nothing
}

TEST_F(SimplePages, CurrentBidOfZeroFallsThroughToTheStartingPrice) {
    // Both current-bid cases read as zero, so the price is expected to come from field 5, the
    // starting price: 7.5. The USD in that text decides the currency, and field 13 gives 6.1.
    Cas(4, 2);
    valeurs["4.1"] = "EUR 0,00";
    valeurs["4.2"] = "0";
    valeurs["5"] = "USD 7,50";
    valeurs["13"] = "EUR 6,10";
    const auto r = Extraire();
    EXPECT_DOUBLE_EQ(r.Enchere_En_Cours, 7.5);
    EXPECT_EQ(r.Devise_Enchere, 3);  // from the text that gave the price
    EXPECT_DOUBLE_EQ(r.Montant_Devise_Enchere_En_Cours, 6.1);
}

TEST_F(SimplePages, Currencies) {
    // Rows are host, price text, buy-it-now text and expected currency. A price without a currency
    // word and no buy-it-now text gives -1. A currency word in the price wins over one in the
    // buy-it-now text.
    const std::vector<std::tuple<const char*, const char*, const char*, qint16>> cas = {
        {"www.ebay.com", "US $12.50", "", 3},
        {"www.ebay.co.uk", "\u00A312.50", "", 5},
        {"www.ebay.fr", "12,50", "", -1},
        {"www.ebay.fr", "12,50", "CHF 30,00", 2},  // no word in the price: the buy-it-now text's
        {"www.ebay.fr", "EUR 12,50", "CHF 30,00", 1},
    };
    for (const auto& [hote, prix, achat, devise] : cas) {
        valeurs["4"] = U(prix);
        valeurs["6"] = U(achat);
        EXPECT_EQ(Extraire(U(hote)).Devise_Enchere, devise) << prix << " / " << achat;
    }
}

TEST_F(SimplePages, BuyItNowOnly) {
    // With no current bid, the currency comes from the buy-it-now text. Field 14, the first
    // converted amount, then belongs to the buy-it-now price (23), and field 15 is not used.
    valeurs.erase("4");
    valeurs["6"] = "EUR 20,00";
    valeurs["14"] = "USD 23,00";
    valeurs["15"] = "USD 99,00";
    const auto r = Extraire();
    EXPECT_FALSE(r.Refusee);
    EXPECT_DOUBLE_EQ(r.Enchere_En_Cours, 0);
    EXPECT_EQ(r.Devise_Enchere, 1);
    EXPECT_DOUBLE_EQ(r.Montant_Devise_Enchere_En_Cours, 0);
    EXPECT_DOUBLE_EQ(r.Montant_Devise_Achat_Immediat, 23);
    // Once a bid exists, field 13 converts the bid and the buy-it-now conversion moves to field
    // 15, giving 99. Row 110000000104 of the fixtures follows the same rule.
    valeurs["4"] = "EUR 10,00";
    valeurs["13"] = "USD 11,50";
    EXPECT_DOUBLE_EQ(Extraire().Montant_Devise_Achat_Immediat, 99);  // the second converted amount
}

TEST_F(SimplePages, PercentageAndScores) {
    Cas(10, 2);
    Cas(9, 2);
    struct Ligne {
        const char* p1;
        const char* p2;
        double pct;
        const char* f1;
        const char* f2;
        qint32 score;
    };
    // Percentage cases are tried in order: an empty case or one above 100 is skipped, and 0 is
    // accepted. A score case without digits is skipped, but one beyond 32 bits stops the search at
    // 0 instead of falling through to "5".
    const Ligne lignes[] = {
        {"100", "50", 100, "-12", "7", -12},       // exactly 100 is taken; a minus sign is kept
        {"100,1", "97,5", 97.5, "n/a", "(7)", 7},  // above 100 is skipped; a text without digits too
        {"", "100,1", 0, "", "", 0},               // the last case above 100: 0
        {"0", "99", 0, "99999999999", "5", 0},     // 0 is taken; a score beyond 32 bits stays 0
    };
    for (const auto& l : lignes) {
        valeurs["10.1"] = U(l.p1);
        valeurs["10.2"] = U(l.p2);
        valeurs["9.1"] = U(l.f1);
        valeurs["9.2"] = U(l.f2);
        const auto r = Extraire();
        EXPECT_DOUBLE_EQ(r.Evaluations_Positives, l.pct) << l.p1 << " " << l.p2;
        EXPECT_EQ(r.Profil_Evaluation, l.score) << l.f1 << " " << l.f2;
    }
    // The minus sign is dropped for the bid count, unlike the score, so "-4 offres" gives 4.
    valeurs["3"] = "-4 offres";
    EXPECT_EQ(Extraire().Nombre_Encheres, 4);
}

TEST_F(SimplePages, SellerAndStatus) {
    Cas(8, 2);
    // The test expects this first case to be passed over in favour of the second.
    valeurs["8.1"] = "o'brien";
    valeurs["8.2"] = "Moi_Meme";
    auto r = Extraire();
    EXPECT_EQ(r.Pseudo_Vendeur, "Moi_Meme");
    EXPECT_EQ(r.Statut_Enchere, 0);  // the account name differs in case
    valeurs["8.2"] = "moi_meme";
    // A status of 2 needs the seller to equal the account name exactly, case included.
    EXPECT_EQ(Extraire().Statut_Enchere, 2);
    valeurs["8.2"] = "say \"hi\"";
    r = Extraire();
    // A name containing double quotes is rejected, and with no case left the seller takes the run
    // of question marks as its fallback.
    EXPECT_EQ(r.Pseudo_Vendeur, "??????????");
    EXPECT_EQ(r.Statut_Enchere, 0);
}

TEST_F(SimplePages, PowerSellerMotorsAndPicture) {
    // The page writes the phrase in mixed case and the picture with single quotes, while field
    // 12's case starts with a double quote. The picture is still expected to be found.
    extra = "<p>this MEMBER is a powerSELLER</p><img src='http://pics.test/a.jpg'>";
    listes[12] = Class_Infos_Extraire_Enchere();
    listes[12].Ajouter_Cas();
    listes[12].Ajouter_Chaine_Au_Cas("<img src=\"http://");
    listes[12].Ajouter_Fin_Au_Cas("\"");
    auto r = Extraire(QStringLiteral("cgi.ebay.com"),
                      QStringLiteral("http://cgi.ebay.com/EBAYMOTORS/ws/eBayISAPI.dll?ViewItem&item=123456"));
    EXPECT_EQ(r.Power_Seller, 1);
    EXPECT_TRUE(r.Enchere_Ebay_Motors);
    EXPECT_EQ(r.Adresse_Image, "http://pics.test/a.jpg");  // between apostrophes too

    // The phrase starts with a blank. In "<b>Ce</b><span>membre" the word follows a tag with no
    // blank before it, so it does not count. Plain "Ce MEMBRE" does count, in any case.
    texte_power_seller = QStringLiteral(" membre est un Powerseller");
    extra = "<b>Ce</b><span>membre est un Powerseller</span>";
    EXPECT_EQ(Extraire().Power_Seller, 0);  // no blank before the word
    extra = "Ce MEMBRE est un POWERSELLER";
    EXPECT_EQ(Extraire().Power_Seller, 1);
}

TEST_F(SimplePages, ACutPageIsRefused) {
    QString page = Page();
    // Removing exactly the closing tags that Page appends is enough for a refusal in both add and
    // refresh modes.
    page.chop(QStringLiteral("</body></html>").size());
    Arguments_Extraction a;
    for (auto& [champ, liste] : listes) a.Listes[size_t(champ)] = &liste;
    for (bool rafraichir : {false, true}) {
        const auto r = Lire_Infos_Enchere(
            page, "www.ebay.fr", "http://www.ebay.fr/itm/ws/eBayISAPI.dll?ViewItem&item=123456", rafraichir, a);
        EXPECT_TRUE(r.Refusee);
        EXPECT_EQ(r.Message_Refus, Message(22));
    }
}

TEST_F(SimplePages, ARefreshMustGetTheItemItAskedFor) {
    const QString adresse = QStringLiteral("http://www.ebay.fr/itm/ws/eBayISAPI.dll?ViewItem&item=");
    // In refresh mode, the item number taken from the address must equal the page's number,
    // 123456. Asking for 999 is refused, while add mode accepts whatever number the page shows.
    EXPECT_FALSE(Extraire("www.ebay.fr", adresse + "123456", true).Refusee);
    const auto r = Extraire("www.ebay.fr", adresse + "999", true);
    EXPECT_TRUE(r.Refusee);
    EXPECT_EQ(r.Message_Refus, Message(22));
    EXPECT_FALSE(Extraire("www.ebay.fr", adresse + "999", false).Refusee);  // adding takes what the page is
    // The item parameter is found regardless of case and ends at "&". An address without it gives
    // an empty number.
    EXPECT_EQ(Numero_Objet_Demande("http://x/?ViewItem&ITEM=42&y=1"), "42");
    EXPECT_EQ(Numero_Objet_Demande("http://x/itm/42"), "");
}
