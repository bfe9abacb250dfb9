/*
 * Checks the per-group case tables that Construire_Extractions_Annonce fills into an
 * Extractions_Annonce for item pages, then runs extraction on small sample pages and the page
 * analyser. For groups 1 to 6, each field number gets a list of cases, and each case holds one to
 * four start markers and an end marker. The tests pin the case counts, chosen exact markers, the
 * cases shared between groups and the PowerSeller phrase. The last test sets global request state,
 * so it clears Progression and Reponse_HTTP afterwards to keep them from reaching later tests.
 */
#include <gtest/gtest.h>

#include "auction_pages/item_page_tables.h"

using namespace Gestion_Sites_Ebay;

namespace {

// Builds a QString from UTF-8 bytes explicitly; used for expected markers and values that hold
// accented characters.
QString U(const char* s) { return QString::fromUtf8(s); }

// The 16 field numbers the tables cover, in the row order of attendu below; 11 is left out because
// Liste(11) gives nullptr (see UnknownGroupBuildsNothing).
const int Champs[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17};

}  // namespace

TEST(ItemPageTables, CasesPerFieldAndGroup) {
    // Rows: fields in argument order (11 left out); columns: groups 1 to 6.
    const int attendu[16][6] = {{7, 4, 7, 2, 2, 2}, {6, 4, 5, 3, 3, 2}, {4, 3, 3, 1, 2, 2}, {8, 9, 3, 3, 4, 3},
                                {3, 4, 4, 3, 3, 2}, {9, 6, 5, 2, 3, 2}, {2, 2, 2, 2, 2, 2}, {2, 2, 2, 1, 2, 1},
                                {5, 7, 5, 4, 5, 4}, {5, 5, 5, 5, 5, 5}, {5, 5, 4, 2, 2, 2}, {2, 2, 1, 1, 1, 1},
                                {2, 2, 1, 1, 1, 1}, {2, 2, 1, 1, 1, 1}, {2, 1, 4, 2, 2, 2}, {5, 4, 4, 2, 2, 2}};
    // Each total is the sum of one column of attendu. For group 1: 7+6+4+8+3+9+2+2+5+5+5+2+2+2+2+5
    // = 69.
    const int cas_total[6] = {69, 62, 56, 35, 40, 34};
    // Sums of Get_Taille over every case of the group, so adding or removing a start marker
    // anywhere changes these.
    const int marqueurs_total[6] = {130, 116, 99, 63, 69, 61};
    int tous_cas = 0, tous_marqueurs = 0;
    for (int langue = 1; langue <= 6; ++langue) {
        Extractions_Annonce e;
        Construire_Extractions_Annonce(qint16(langue), e);
        int cas = 0, marqueurs = 0;
        for (int i = 0; i < 16; ++i) {
            // ASSERT stops the test here, so a missing list cannot be dereferenced below.
            const Class_Infos_Extraire_Enchere* liste = e.Liste(Champs[i]);
            ASSERT_NE(liste, nullptr);
            EXPECT_EQ(liste->Nombre_Cas(), attendu[i][langue - 1]) << "group " << langue << " field " << Champs[i];
            // Case numbers run from 1 to Nombre_Cas, not from 0.
            for (int k = 1; k <= liste->Nombre_Cas(); ++k) {
                const Infos_Recherche_Enchere* c = liste->Cas(k);
                EXPECT_GE(c->Get_Taille(), 1);
                EXPECT_LE(c->Get_Taille(), 4);
                EXPECT_FALSE(c->Get_Fin().isEmpty());
                marqueurs += c->Get_Taille();
            }
            cas += liste->Nombre_Cas();
        }
        EXPECT_EQ(cas, cas_total[langue - 1]) << langue;
        EXPECT_EQ(marqueurs, marqueurs_total[langue - 1]) << langue;
        tous_cas += cas;
        tous_marqueurs += marqueurs;
    }
    // 296 is the sum of cas_total and 538 the sum of marqueurs_total. A table change must update
    // the row, the column total and these grand totals together.
    EXPECT_EQ(tous_cas, 296);
    EXPECT_EQ(tous_marqueurs, 538);
}

TEST(ItemPageTables, UnknownGroupBuildsNothing) {
    // Groups outside 1 to 6 (0, 7 and a negative value) must leave every list empty without
    // failing.
    for (qint16 langue : {qint16(0), qint16(7), qint16(-1)}) {
        Extractions_Annonce e;
        Construire_Extractions_Annonce(langue, e);
        // Liste is dereferenced unchecked here, so for these 16 fields it must return a list even
        // when nothing was built.
        for (int champ : Champs) EXPECT_EQ(e.Liste(champ)->Nombre_Cas(), 0);
        EXPECT_TRUE(e.VS_Texte_Power_Seller.isEmpty());
    }
    // A default-built object, with no group applied, gives no list for 11 or for numbers outside 1
    // to 17.
    Extractions_Annonce e;
    EXPECT_EQ(e.Liste(11), nullptr);
    EXPECT_EQ(e.Liste(0), nullptr);
    EXPECT_EQ(e.Liste(18), nullptr);
}

TEST(ItemPageTables, PowerSellerPhrases) {
    // Groups 3 and 6 expect the same English phrase. The French one begins with a blank.
    const char* phrases[] = {" membre est un Powerseller", "Mitglied ist ein PowerSeller", "Member is a PowerSeller",
                             "Lid is een PowerSeller",     "El usuario es un PowerSeller", "Member is a PowerSeller"};
    for (int langue = 1; langue <= 6; ++langue) {
        Extractions_Annonce e;
        Construire_Extractions_Annonce(qint16(langue), e);
        EXPECT_EQ(e.VS_Texte_Power_Seller, phrases[langue - 1]);
    }
}

// Spot checks of cases whose exact characters matter.
TEST(ItemPageTables, ExactMarkers) {
    // One expected case: its group, field and 1-based case number, its start markers in order, and
    // its end marker.
    struct Attendu {
        int langue, champ, cas;
        QStringList debut;
        QString fin;
    };
    // The first entry is built from UTF-16 so that its two characters stay exact. Case 6 holds
    // that pair and case 5 an ordinary blank; FrenchEndDateWithANoBreakSpace checks this split on
    // a page.
    const std::vector<Attendu> attendus = {
        {1, 2, 6, {QString::fromUtf16(u">Fin\u00C2\u00A0:<"), "<span>"}, "</span></span><span "},
        {1, 2, 5, {">Fin :<", "<span>"}, "</span></span><span "},
        {1, 2, 4, {" Fin:  "}, ")"},
        {1, 1, 5, {"<input type=\"hidden\" name=\"title\" value=\""}, "\""},
        {1, 3, 1, {"<span> [ <a href=\"http:", "\">", "\">"}, "<"},
        {1, 4, 2, {"re en cours", " class=\"vi-is1-prcp", ">"}, "<"},
        {1, 6, 4, {"prix d'achat imm", "<b>"}, "<b>"},
        {1, 12, 5, {",[\"http://", ",[\"http://"}, "\""},
        {1, 15, 2, {"Environ <", "Environ <", ">"}, "<"},
        {1, 17, 4, {"\">Livraison :", "\"ship_1\"><b><font color=\"#FF9900\">"}, "</b>"},
        {2, 1, 1, {"<title>"}, " | eBay</title>"},
        {2, 2, 2, {" (endet  "}, ")"},
        {2, 12, 5, {",[\"http://", ",[\"http://"}, "\"]"},
        {2, 15, 2, {"(ca.", "(ca.", ">"}, "<"},
        {2, 17, 2, {"\">Versand:", "\"ship_1\"><b>EUR"}, "</b>"},
        {3, 16, 1, {">Enter &#163;"}, "<"},
        {3, 16, 2, {U(">Enter £")}, "<"},
        {3, 2, 4, {" end time  "}, ")</title>"},
        {4, 3, 1, {"Biedingsgeschiedenis:", "item", ">", ">"}, "<"},
        {5, 9, 1, {U(">Puntuación de votos de</b>")}, "<"},
        {5, 17, 2, {U("Envío:"), "<span id=\"fshippingCost\"", "\">"}, "<"},
        {6, 3, 2, {"Cronologia dell'offerta:", "item", "\">", "\">"}, "<"},
        {6, 6, 2, {"alt=\"Compralo Subito\"", "<b>"}, "<"},
    };
    // Each entry builds a fresh table for its group, so entries do not depend on one another.
    for (const auto& a : attendus) {
        Extractions_Annonce e;
        Construire_Extractions_Annonce(qint16(a.langue), e);
        const Infos_Recherche_Enchere* c = e.Liste(a.champ)->Cas(a.cas);
        ASSERT_NE(c, nullptr) << a.langue << "/" << a.champ << "/" << a.cas;
        EXPECT_EQ(c->Get_Tab(), a.debut) << a.langue << "/" << a.champ << "/" << a.cas;
        EXPECT_EQ(c->Get_Fin(), a.fin) << a.langue << "/" << a.champ << "/" << a.cas;
    }
}

// A case listed as shared stands at the same number in every group named, and nowhere
// else in those fields.
TEST(ItemPageTables, SharedCases) {
    // A case (field, start markers, end marker) and every (group, case number) pair where it must
    // appear.
    struct Partage {
        int champ;
        QStringList debut;
        QString fin;
        std::vector<std::pair<int, int>> ou;
    };
    const std::vector<Partage> partages = {
        {1, {"<input type=\"hidden\" name=\"title\" value=\""}, "\"", {{1, 5}, {2, 4}, {3, 6}, {4, 2}, {5, 2}, {6, 2}}},
        {1, {"<h1 class=\"itemTitle\">", "<h1 class=\"itemTitle\">"}, "</h1>", {{2, 3}, {3, 1}, {4, 1}, {6, 1}}},
        {2, {"DetailsTimeLeft"}, "</span>", {{1, 2}, {2, 1}, {3, 2}, {4, 2}, {5, 2}}},
        {3, {"<span> [ <a href=\"http:", "\">", "\">"}, "<", {{1, 1}, {2, 1}, {3, 1}}},
        {3, {"\" class=\"vi-is-tes\""}, "<", {{1, 3}, {2, 3}, {3, 3}}},
        {8, {"sellerid="}, "&", {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}},
        {8, {"class=\"s-details\"", "<b>"}, "</b>", {{1, 2}, {2, 2}, {3, 2}}},
        {9, {"=FeedbackAsSeller\">"}, "<", {{1, 3}, {2, 3}, {3, 3}, {4, 2}, {5, 2}, {6, 2}}},
        {9, {"=FeedbackAsSeller\">", "</b>"}, "<", {{1, 2}, {2, 2}, {3, 2}}},
        {9, {"feedback\">"}, "<", {{1, 5}, {3, 5}, {5, 5}}},
        {10, {"<div class=\"s-gray\" ", "\">"}, "%", {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}}},
        {10, {"&#160;<span class=\"s-gray\">"}, "<", {{1, 3}, {2, 3}, {4, 3}, {5, 3}, {6, 3}}},
        {10, {"<span class=\"s-gray z_a\">"}, "%", {{1, 1}, {2, 1}, {3, 1}}},
        {10, {"feedbackPercentage", ">"}, "<", {{1, 4}, {2, 4}, {3, 4}}},
        {12, {"\"imgData\"", "http://"}, "\"", {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}},
        {12, {"ss0ImageUrls", "http://"}, "\"", {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}}},
        {12, {"class=\"pagetitle\"", "http://"}, "\"", {{1, 3}, {2, 3}, {3, 3}}},
        {12, {"class=\"ItemPreviewBox_img\"", "http://"}, "\"", {{1, 4}, {2, 4}, {3, 4}}},
    };
    for (const auto& p : partages) {
        for (int langue = 1; langue <= 6; ++langue) {
            Extractions_Annonce e;
            Construire_Extractions_Annonce(qint16(langue), e);
            const Class_Infos_Extraire_Enchere* liste = e.Liste(p.champ);
            int trouve = 0;
            // trouve keeps the last matching number. A duplicate later in the list therefore shows
            // up as a mismatch, and an absent case gives 0.
            for (int k = 1; k <= liste->Nombre_Cas(); ++k)
                if (liste->Cas(k)->Get_Tab() == p.debut && liste->Cas(k)->Get_Fin() == p.fin) trouve = k;
            // Groups not named in ou expect 0, so the case must be absent from them.
            int attendu = 0;
            for (const auto& [l, k] : p.ou)
                if (l == langue) attendu = k;
            EXPECT_EQ(trouve, attendu) << "field " << p.champ << " group " << langue << " "
                                       << p.debut.join(';').toStdString();
        }
    }
}

#include "foundations/globals.h"
#include "foundations/texts.h"
#include "foundations/window_state.h"
#include "support/item_pages.h"

// The end date laid out with a no-break space, as the bytes arrive and after the repair,
// is read by French case 6; with an ordinary blank by case 5.
TEST(ItemPageTables, FrenchEndDateWithANoBreakSpace) {
    Extractions_Annonce e;
    Construire_Extractions_Annonce(1, e);
    // The literal is split so that the escape \xA9 is not followed by the hex digit c, which would
    // extend the escape.
    const QByteArray modele = "<td>Fin%1:</td><td><span class=\"dt\"><span>20 d\xC3\xA9"
                              "c. 26 21:15:30 CET</span></span><span class=\"tz\">x</span>";
    // Page_Recue turns the raw bytes into page text. Two copies of the layout differ only in the
    // byte(s) before the colon.
    const QString insecable = Pages_Test::Page_Recue(QByteArray(modele).replace("%1", "\xC2\xA0"));
    const QString blanc = Pages_Test::Page_Recue(QByteArray(modele).replace("%1", " "));
    // Each layout is read by exactly one of cases 5 and 6. The other case returns an empty string
    // rather than a wrong date.
    EXPECT_EQ(e.Extraction_Fin_Enchere.Extraire_Valeur(insecable, 6), U("20 déc. 26 21:15:30 CET"));
    EXPECT_EQ(e.Extraction_Fin_Enchere.Extraire_Valeur(insecable, 5), "");
    EXPECT_EQ(e.Extraction_Fin_Enchere.Extraire_Valeur(blanc, 5), U("20 déc. 26 21:15:30 CET"));
    EXPECT_EQ(e.Extraction_Fin_Enchere.Extraire_Valeur(blanc, 6), "");
}

// With two approximate amounts on the page, arguments 13 and 14 take the first and
// argument 15 the second, in every group.
TEST(ItemPageTables, ApproximateAmounts) {
    // One word per group, in group order 1 to 6, placed before each USD amount.
    const char* mots[] = {"Environ", "ca.", "Approximately", "Ongeveer", "Aproximadamente", "Circa"};
    for (int langue = 1; langue <= 6; ++langue) {
        Extractions_Annonce e;
        Construire_Extractions_Annonce(qint16(langue), e);
        const QString page =
            QStringLiteral("<td>EUR 10,00 (%1 USD 11,00)</td><td>EUR 20,00 (%1 USD 22,00)</td>").arg(mots[langue - 1]);
        // Returns the value of the first case, in list order, that yields a non-empty result, or
        // an empty string if none does.
        const auto premier = [&page](const Class_Infos_Extraire_Enchere& l) {
            for (qint16 i = 1; i <= l.Nombre_Cas(); ++i)
                if (!l.Extraire_Valeur(page, i).isEmpty()) return l.Extraire_Valeur(page, i);
            return QString();
        };
        // The lists for fields 13 and 14 must take the first amount (11,00) and field 15 the
        // second (22,00), in every group.
        EXPECT_EQ(premier(e.Extraction_Montant_Environ_1), " USD 11,00") << langue;
        EXPECT_EQ(premier(e.Extraction_Montant_Environ_2), " USD 11,00") << langue;
        EXPECT_EQ(premier(e.Extraction_Montant_Environ_3), " USD 22,00") << langue;
    }
}

// Whatever the group, the driver runs once; an unknown group refuses the page.
TEST(ItemPageTables, AnalysisOfAPageOfAnUnknownGroup) {
    // Sets the globals the analyser reads: the fetched page, host, address and refresh mode off.
    Reponse_HTTP = Pages_Test::Page_Annonce("110000000101");
    Serveur_Requete = QStringLiteral("www.ebay.com.sg");
    Adresse_Requete = QStringLiteral("http://www.ebay.com.sg/itm/1");
    Mode_Rafraichissement = false;
    // T_Adresse is filled first so the test can see the refusal clear it.
    Etat_Application::Definir_T_Adresse(Adresse_Requete);
    // Clears any progress state left by earlier tests before the analysis.
    Progression::Unload();
    Analyser_Page_Annonce(0);
    // The refusal shows site text 22 with colour value 255.
    EXPECT_EQ(Progression::Label_Progression, Gestion_Langues::Get_Texte_Site_Ebay(1, 22));
    EXPECT_EQ(Progression::Label_Progression_Couleur, 255);
    EXPECT_TRUE(Etat_Application::T_Adresse.isEmpty());
    // Clears the progress state and the fetched page so later tests start from a clean state.
    Progression::Unload();
    Reponse_HTTP.clear();
}
