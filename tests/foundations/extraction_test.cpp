/*
 * Checks case-insensitive extraction of the text found after a chain of markers and before an end
 * marker. It covers the free function, the numbered cases of Class_Infos_Extraire_Enchere, and the
 * reusable Recherche_Texte searcher. Besides fixed tables, random texts from fixed seeds are
 * compared with a reference that lowers whole copies and then searches plainly.
 * Contient_Casse_Pliee is compared with Qt's own case-insensitive contains. A failing random case
 * prints its text and markers, and the same seed replays it.
 */
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include "foundations/extraction.h"

using Gestion_Application::Extraire_Chaine_Entre_Marqueurs;

namespace {

// One table row: markers are sought in order, and nombre says how many of them are used. The value
// runs from the end of the last one to fin, or to the end of the text when fin is empty.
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

// Each marker is sought after the end of the previous one, so matches never overlap. For "abc"
// with {"ab","b"}, the second search starts at 2, finds no b, and gives "". A count outside 1 to
// the number of markers, or any marker not found, also gives "".
TEST(TextBetweenMarkers, TableOfCases) {
    const std::vector<CasExtraction> cas = {
        {"markers match any case, value keeps its own",
         U("<b>Price</B> 12,50 EUR<br>"),
         {"<B>", "</b>"},
         2,
         "<",
         " 12,50 EUR"},
        {"marker listed twice reaches the second occurrence",
         U("x (ca. EUR 10,00) y (ca. EUR 25,00) z"),
         {"(ca.", "(ca."},
         2,
         ")",
         " EUR 25,00"},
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
        {"positions stay aligned after accented text",
         U("ÀÉÎÕÜ Fin:<span>13:00</span>"),
         {U("fin:"), "<SPAN>"},
         2,
         "<",
         "13:00"},
        {"cp1252 capitals fold too", U("ŠŽŒŸ x"), {U("šžœÿ ")}, 1, "", "x"},
    };
    // Each row's name is streamed after its check, so a failure says which rule broke.
    for (const auto& c : cas) {
        EXPECT_EQ(Extraire_Chaine_Entre_Marqueurs(c.texte, c.marqueurs, qint16(c.nombre), c.fin), c.attendu) << c.nom;
    }
}

// Each call must read the text as it now stands, including one wrapped by fromRawData around a
// static buffer that Qt does not copy.
TEST(TextBetweenMarkers, RepeatedCallsFollowChangesOfTheText) {
    // A text changed between two calls is searched as it now stands.
    QString page = "<p>Prix: 10</p>";
    EXPECT_EQ(Extraire_Chaine_Entre_Marqueurs(page, {"prix: "}, 1, "<"), "10");
    // "<p>Prix: " is 9 characters, so this overwrites "10" with "77".
    page.replace(9, 2, "77");
    EXPECT_EQ(Extraire_Chaine_Entre_Marqueurs(page, {"prix: "}, 1, "<"), "77");
    page += "<p>Fin: 5</p>";
    EXPECT_EQ(Extraire_Chaine_Entre_Marqueurs(page, {"fin: "}, 1, "<"), "5");
    QString autre = QString(page).replace("Fin", "End");
    EXPECT_EQ(Extraire_Chaine_Entre_Marqueurs(autre, {"fin: "}, 1, "<"), "");
    EXPECT_EQ(Extraire_Chaine_Entre_Marqueurs(page, {"fin: "}, 1, "<"), "5");
    static const char16_t brut[] = u"<i>Ab</i>";
    EXPECT_EQ(
        Extraire_Chaine_Entre_Marqueurs(QString::fromRawData(reinterpret_cast<const QChar*>(brut), 9), {"<I>"}, 1, "<"),
        "Ab");
}

// Cases are numbered from 1, and additions made before any case exists are dropped. Case 1 has no
// marker, so it gives "". Case 2 skips the first "<b>" (the "<B>") and reads "deux". An index
// outside 1 to Nombre_Cas gives "" from Extraire_Valeur and nullptr from Cas.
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

namespace {

// The searches as first written: the text and the markers lowered whole, then plain
// case-sensitive searches on the lowered copies.
QString Abaisse_Reference(QString t) {
    // Lowering one code unit at a time, and leaving surrogates alone, keeps the length unchanged.
    // Positions found in the lowered copy therefore still point into the original text.
    for (QChar& c : t)
        if (!c.isSurrogate()) c = c.toLower();
    return t;
}
// Searches the lowered copy, then slices the original text with the positions found there, so the
// value keeps its own letter case.
QString Extraire_Reference(const QString& texte, const QStringList& marqueurs, int nombre, const QString& fin) {
    if (nombre < 1 || nombre > marqueurs.size()) return QString();
    const QString bas = Abaisse_Reference(texte);
    qsizetype p = bas.indexOf(Abaisse_Reference(marqueurs.at(0)));
    if (p < 0) return QString();
    for (int i = 1; i < nombre; ++i) {
        // The next search starts past the previous marker, using the original marker's length,
        // which equals the lowered one.
        const qsizetype depart = p + marqueurs.at(i - 1).size();
        // A start past the end means no later marker can be found.
        if (depart > bas.size()) return QString();
        p = bas.indexOf(Abaisse_Reference(marqueurs.at(i)), depart);
        if (p < 0) return QString();
    }
    const qsizetype s = p + marqueurs.at(nombre - 1).size();
    if (s > bas.size()) return QString();
    // An empty end marker takes the rest of the text.
    const qsizetype q = fin.isEmpty() ? bas.size() : bas.indexOf(Abaisse_Reference(fin), s);
    return q < 0 ? QString() : texte.mid(s, q - s);
}

}  // namespace

// Random texts and markers over a small alphabet (letters of both cases, accented and
// other capitals whose small letter is plain ASCII, apostrophes and quotes) so that
// matches, near-matches and repeated markers are frequent; each text is searched many
// times through one Recherche_Texte, which must answer as a fresh search would.
TEST(TextBetweenMarkers, SameResultsAsSearchingLoweredCopies) {
    const QString alphabet = QString::fromUtf16(u"aAbB<>'\"éÉ\u212A\u0130ki .");
    // A fixed seed makes every random case repeatable.
    QRandomGenerator gen(2026);
    const auto tirer = [&](int min, int max) {
        QString t;
        for (int i = gen.bounded(min, max + 1); i > 0; --i) t += alphabet.at(gen.bounded(int(alphabet.size())));
        return t;
    };
    for (int essai = 0; essai < 3000; ++essai) {
        const QString texte = tirer(0, 80);
        // The searcher built with true is expected to answer as a plain search of this copy, in
        // which every apostrophe has become a double quote.
        QString guillemets = texte;
        guillemets.replace(QLatin1Char('\''), QLatin1Char('"'));
        const Gestion_Application::Recherche_Texte recherche(texte);
        const Gestion_Application::Recherche_Texte recherche_guillemets(texte, true);
        for (int cas = 0; cas < 12; ++cas) {
            QStringList marqueurs;
            for (int i = gen.bounded(0, 4); i > 0; --i) marqueurs << tirer(0, 3);
            // Goes from 0 to one past the number of markers, so both out-of-range counts occur.
            const int nombre = gen.bounded(0, int(marqueurs.size()) + 2);
            const QString fin = tirer(0, 2);
            const QString attendu = Extraire_Reference(texte, marqueurs, nombre, fin);
            ASSERT_EQ(Extraire_Chaine_Entre_Marqueurs(texte, marqueurs, qint16(nombre), fin), attendu)
                << texte.toStdString() << " | " << marqueurs.join('|').toStdString() << " | " << fin.toStdString();
            ASSERT_EQ(recherche.Extraire(marqueurs, qint16(nombre), fin), attendu) << texte.toStdString();
            ASSERT_EQ(recherche_guillemets.Extraire(marqueurs, qint16(nombre), fin),
                      Extraire_Reference(guillemets, marqueurs, nombre, fin))
                << texte.toStdString();
            const QString motif = tirer(1, 3);
            ASSERT_EQ(recherche.Contient(motif), Abaisse_Reference(texte).contains(Abaisse_Reference(motif)));
            ASSERT_EQ(Gestion_Application::Contient_Sans_Casse(texte, motif),
                      Abaisse_Reference(texte).contains(Abaisse_Reference(motif)));
            // Can be one past the end, where indexOf gives -1.
            const qsizetype depuis = gen.bounded(0, int(texte.size()) + 2);
            ASSERT_EQ(recherche.Chercher(motif, depuis),
                      Abaisse_Reference(texte).indexOf(Abaisse_Reference(motif), depuis))
                << texte.toStdString() << " | " << motif.toStdString() << " @" << depuis;
        }
    }
    // Long texts take the vector path: matches at every alignment and at the very end.
    QString long_texte(1000, QLatin1Char('x'));
    // The 5-character marker is placed at offsets around multiples of 8 and 16. At 995 its last
    // character is the text's final one.
    for (int p : {0, 1, 7, 8, 9, 15, 16, 500, 993, 995}) {
        QString t = long_texte;
        t.replace(p, 5, QStringLiteral("FiN:Z"));
        const Gestion_Application::Recherche_Texte r(t);
        EXPECT_EQ(r.Chercher(QStringLiteral("fin:z"), 0), p) << p;
        // Only one copy exists, so a search from just after it finds nothing, while a search
        // starting on it still finds it.
        EXPECT_EQ(r.Chercher(QStringLiteral("fin:z"), p + 1), -1) << p;
        EXPECT_EQ(r.Chercher(QStringLiteral("fin:z"), p), p) << p;
        EXPECT_EQ(Extraire_Chaine_Entre_Marqueurs(t, {"FIN:"}, 1, ""), t.mid(p + 4)) << p;
    }
}

// Whether a long text holds a marker, the marker at the start, across the stretches the text
// is read in from its end, at the very end, twice, or nowhere; and what the text then answers
// to the searches of the marker's first place.
TEST(TextSearch, ContainsOnLongTextsAndSearchesAfterwards) {
    // In the 40000-character text, 8190 straddles offset 8192. taille-8192-3 straddles the point
    // 8192 characters from the end, and taille-8192 starts exactly there. 16384-7 ends right at
    // 16384.
    const QString motif = QStringLiteral("</HTML>");
    const qsizetype taille = 40000;
    const std::vector<std::vector<qsizetype>> places = {
        {}, {0}, {taille - 7}, {8190}, {taille - 8192 - 3}, {taille - 8192}, {100, taille - 7}, {16384 - 7, 30000}};
    for (bool guillemets : {false, true})
        for (const auto& ici : places) {
            QString texte(taille, QLatin1Char('x'));
            // Writes a mixed-case copy, so only a case-insensitive search can match.
            for (qsizetype p : ici) texte.replace(p, motif.size(), QStringLiteral("</Html>"));
            const Gestion_Application::Recherche_Texte r(texte, guillemets);
            const qsizetype premiere = ici.empty() ? -1 : ici.front();
            EXPECT_EQ(r.Contient(QStringLiteral("</html>")), !ici.empty()) << premiere;
            // Asked a second time, the same searcher must give the same answer.
            EXPECT_EQ(r.Contient(QStringLiteral("</html>")), !ici.empty()) << premiere;
            EXPECT_EQ(r.Chercher(QStringLiteral("</html>"), 0), premiere);
            // The first place at or after 1, so a marker at 0 is skipped.
            const auto apres_1 = std::find_if(ici.begin(), ici.end(), [](qsizetype p) { return p >= 1; });
            EXPECT_EQ(r.Chercher(QStringLiteral("</html>"), 1), apres_1 == ici.end() ? -1 : *apres_1) << premiere;
            // An extra letter that never follows the marker must find nothing, wherever the marker
            // sits.
            EXPECT_FALSE(r.Contient(QStringLiteral("</html>y"))) << premiere;
            EXPECT_EQ(r.Chercher(QStringLiteral("</html>y"), 0), -1) << premiere;
        }
}

// The page markers are looked for exactly as Qt's own search ignoring case would find them:
// by case folding, under which the long s and the Kelvin sign match s and k while the dotted
// capital I matches no i, at every offset of the text (first, last, across the vector steps).
TEST(ContainsCaseFolded, SameAnswersAsQtsCaseInsensitiveSearch) {
    // The patterns include an empty one, which Qt always finds, and one with a character outside
    // the 16-bit range, stored as a surrogate pair.
    const QStringList motifs = {U("ss_error"), U("</html>"), U("</HTML>"),      U("K"), U("i"), U("é"),
                                U("ÉTÉ"),      U("x"),       U("a\U0001D400b"), U("")};
    // The pieces include the long s, the Kelvin sign, the dotted and dotless I, a lone high
    // surrogate, a truncated marker, and an apostrophe.
    const QStringList morceaux = {U("SS_ERROR"),
                                  U("\u017Fs_error"),
                                  U("s\u017F_Error"),
                                  U("</HTML>"),
                                  U("</Html"),
                                  U("\u212A"),
                                  U("\u0130"),
                                  U("\u0131"),
                                  U("Été"),
                                  U("ÉTÉ"),
                                  U("a\U0001D400B"),
                                  U("\U0001D400"),
                                  QString(QChar(0xD835)),
                                  U("ss_erro"),
                                  U("'"),
                                  U("plain text ")};
    QRandomGenerator gen(777);
    for (int essai = 0; essai < 3000; ++essai) {
        QString texte;
        const int n = gen.bounded(0, 6);
        for (int i = 0; i < n; ++i) {
            // Up to 19 dots before each piece shift it to varied offsets.
            texte += QString(gen.bounded(0, 20), QLatin1Char('.'));
            texte += morceaux.at(gen.bounded(int(morceaux.size())));
        }
        for (const QString& motif : motifs)
            ASSERT_EQ(Gestion_Application::Contient_Casse_Pliee(texte, motif),
                      texte.contains(motif, Qt::CaseInsensitive))
                << texte.toStdString() << " / " << motif.toStdString();
    }
    for (int debut = 0; debut < 40; ++debut) {
        QString texte(100, QLatin1Char('-'));
        texte.replace(debut, 8, U("\u017FS_eRRor"));
        // Confirms that Qt itself folds the long s to s, since the expectation rests on Qt's
        // answer.
        ASSERT_TRUE(texte.contains(U("ss_error"), Qt::CaseInsensitive));
        EXPECT_TRUE(Gestion_Application::Contient_Casse_Pliee(texte, U("ss_error"))) << debut;
        EXPECT_FALSE(Gestion_Application::Contient_Casse_Pliee(texte.left(debut + 7), U("ss_error"))) << debut;
    }
}
