#include <gtest/gtest.h>

#include "foundations/extraction.h"

using Gestion_Application::Extraire_Chaine_Entre_Marqueurs;

namespace {

struct CasExtraction {
    const char* nom;
    QString texte;
    QStringList marqueurs;
    int nombre;
    QString fin;
    QString attendu;
};

QString U(const char* s) { return QString::fromUtf8(s); }

}  // namespace

TEST(ExtraireChaineEntreMarqueurs, TableOfCases) {
    const std::vector<CasExtraction> cas = {
        {"markers match any case, value keeps its own", U("<b>Price</B> 12,50 EUR<br>"), {"<B>", "</b>"}, 2, "<", " 12,50 EUR"},
        {"marker listed twice reaches the second occurrence", U("x (ca. EUR 10,00) y (ca. EUR 25,00) z"), {"(ca.", "(ca."}, 2, ")", " EUR 25,00"},
        {"no overlap with the previous match", "abc", {"ab", "b"}, 2, "", ""},
        {"end marker only before the start", "end<start value", {"start"}, 1, "<", ""},
        {"empty end marker runs to the end", "key=value!", {"key="}, 1, "", "value!"},
        {"start marker at the very end", "abc key=", {"key="}, 1, "", ""},
        {"end marker right after the marker", "a<b", {"a"}, 1, "<", ""},
        {"no marker", "abc", {}, 0, "c", ""},
        {"count below 1", "abc", {"a"}, 0, "c", ""},
        {"count above the array", "abc", {"a"}, 2, "c", ""},
        {"missing first marker", "abc", {"z"}, 1, "", ""},
        {"missing later marker", "a-b-c", {"a", "z"}, 2, "", ""},
        {"path of an address", "http://www.Example.com/itm/Abc?x=1", {"http://www.example.com"}, 1, "", "/itm/Abc?x=1"},
        {"address without path", "http://www.example.com", {"http://www.example.com"}, 1, "", ""},
        {"accented capitals lower one for one", U("ÉTÉ <B>Été</b> fin"), {U("<b>été</B>")}, 1, "n", U(" fi")},
        {"positions stay aligned after accented text", U("ÀÉÎÕÜ Fin:<span>13:00</span>"), {U("fin:"), "<SPAN>"}, 2, "<", "13:00"},
        {"cp1252 capitals fold too", U("ŠŽŒŸ x"), {U("šžœÿ ")}, 1, "", "x"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(Extraire_Chaine_Entre_Marqueurs(c.texte, c.marqueurs, qint16(c.nombre), c.fin), c.attendu)
            << c.nom;
    }
}

TEST(ExtraireChaineEntreMarqueurs, RepeatedCallsFollowChangesOfTheText) {
    // The lowered page is reused between calls on the same text; a changed text must
    // never be searched through a stale copy.
    QString page = "<p>Prix: 10</p>";
    EXPECT_EQ(Extraire_Chaine_Entre_Marqueurs(page, {"prix: "}, 1, "<"), "10");
    page.replace(9, 2, "77");
    EXPECT_EQ(Extraire_Chaine_Entre_Marqueurs(page, {"prix: "}, 1, "<"), "77");
    page += "<p>Fin: 5</p>";
    EXPECT_EQ(Extraire_Chaine_Entre_Marqueurs(page, {"fin: "}, 1, "<"), "5");
    QString autre = QString(page).replace("Fin", "End");
    EXPECT_EQ(Extraire_Chaine_Entre_Marqueurs(autre, {"fin: "}, 1, "<"), "");
    EXPECT_EQ(Extraire_Chaine_Entre_Marqueurs(page, {"fin: "}, 1, "<"), "5");
    static const char16_t brut[] = u"<i>Ab</i>";
    EXPECT_EQ(Extraire_Chaine_Entre_Marqueurs(QString::fromRawData(reinterpret_cast<const QChar*>(brut), 9), {"<I>"}, 1, "<"), "Ab");
}

TEST(ExtractionCases, BuildAndExtract) {
    Class_Infos_Extraire_Enchere champ;
    EXPECT_EQ(champ.Nombre_Cas(), 0);
    champ.Ajouter_Chaine_Au_Cas("ignored");  // no case yet: nothing happens
    champ.Ajouter_Fin_Au_Cas("ignored");
    EXPECT_EQ(champ.Nombre_Cas(), 0);

    champ.Ajouter_Cas();  // a case without marker gives nothing
    champ.Ajouter_Cas();
    champ.Ajouter_Chaine_Au_Cas("<b>");
    champ.Ajouter_Chaine_Au_Cas("<b>");
    champ.Ajouter_Fin_Au_Cas(">");
    champ.Ajouter_Fin_Au_Cas("</b>");  // the second end marker replaces the first
    ASSERT_EQ(champ.Nombre_Cas(), 2);

    const Infos_Recherche_Enchere* cas2 = champ.Cas(2);
    ASSERT_NE(cas2, nullptr);
    EXPECT_EQ(cas2->Get_Taille(), 2);
    EXPECT_EQ(cas2->Get_Tab(), QStringList({"<b>", "<b>"}));
    EXPECT_EQ(cas2->Get_Fin(), "</b>");

    const QString page = "<B>un</B> <b>deux</b>";
    EXPECT_EQ(champ.Extraire_Valeur(page, 1), "");
    EXPECT_EQ(champ.Extraire_Valeur(page, 2), "deux");
    for (qint16 hors : {qint16(0), qint16(-1), qint16(3), qint16(32767)})
        EXPECT_EQ(champ.Extraire_Valeur(page, hors), "") << hors;
    EXPECT_EQ(champ.Cas(0), nullptr);
    EXPECT_EQ(champ.Cas(3), nullptr);
}
