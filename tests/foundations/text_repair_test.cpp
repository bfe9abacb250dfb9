#include <gtest/gtest.h>

#include <QLocale>
#include <QRandomGenerator>

#include "foundations/text_repair.h"

using namespace Gestion_Application;

namespace {

// UTF-8 bytes of a text read one byte per character as Windows-1252.
QString Lu_Comme_Cp1252(const QString& texte) {
    static const char16_t haut[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString r;
    for (unsigned char b : texte.toUtf8()) r += (b >= 0x80 && b < 0xA0) ? QChar(haut[b - 0x80]) : QChar(char16_t(b));
    return r;
}

QString U(const char* s) { return QString::fromUtf8(s); }

}  // namespace

TEST(Utf8Repair, StepsAreTheDocumentedOnes) {
    const auto& etapes = Etapes_Correction_UTF8();
    ASSERT_EQ(etapes.size(), 121u);
    EXPECT_EQ(etapes[0].first, U("Ã©"));
    EXPECT_EQ(etapes[5], std::make_pair(U("Â¡"), U("¡")));
    EXPECT_EQ(etapes[31], std::make_pair(U("Ã€"), U("À")));
    EXPECT_EQ(etapes[66], std::make_pair(U("à¡"), U("á")));
    EXPECT_EQ(etapes[67], std::make_pair(U("Ã¡"), U("á")));
    EXPECT_EQ(etapes[118], std::make_pair(U("â„¢"), U("™")));
    EXPECT_EQ(etapes[120], std::make_pair(U("Ã"), U("à")));
}

TEST(Utf8Repair, RoundTripOverLatin1Upper) {
    for (char16_t c = 0xA1; c <= 0xFF; ++c) {
        const QString original(QChar{c});
        const QString lu = Lu_Comme_Cp1252(original);
        QString attendu = original;
        if (c == 0xAD) attendu = lu;                            // soft hyphen: no step
        if (c == 0xC6) attendu = U("à†");                       // no step for Æ; "Ã" becomes "à"
        if (c == 0xE0) attendu = QString::fromUtf8("à\u00A0");  // "Ã" + no-break space
        if (c == 0xC3) attendu = U("à");                        // the repaired "Ã" meets the last step
        EXPECT_EQ(Corriger_Caracteres_UTF8(lu), attendu) << "U+" << std::hex << int(c);
        EXPECT_EQ(Corriger_Caracteres_UTF8(" x" + lu + "y "), " x" + attendu + "y ");
    }
}

TEST(Utf8Repair, OrderOfTheSteps) {
    const std::vector<std::pair<QString, QString>> cas = {
        {U("Ã©tÃ©"), U("été")},
        {U("Ã‰"), U("É")},
        {U("â‚¬"), U("€")},
        {U("â„¢"), U("™")},
        {U("Ã"), U("à")},
        {U("à¡"), U("á")},  // even where the text held a real "à" then "¡"
        {U("Ã†"), U("à†")},
        {U("Â\u00A0 Â\u00AD â€™ â€“ â€¦"), U("Â\u00A0 Â\u00AD â€™ â€“ â€¦")},
        {U("Ãƒ¢„¢"), U("™")},  // "Ã" made by one step feeds later ones
        {U("Ã‚ª"), U("ª")},
        {U("à¢‚Â¬"), U("€")},
        {U("â„Â¢"), U("™")},  // the group repaired two characters after "â" completes its search text
        {U("x â‚Â¬ Ã©tÃ©"), U("x € été")},
        {"plain text", "plain text"},
        {"", ""},
    };
    for (const auto& [entree, attendu] : cas) {
        EXPECT_EQ(Corriger_Caracteres_UTF8(entree), attendu) << entree.toStdString();
        EXPECT_EQ(Corriger_Caracteres_UTF8_Par_Etapes(entree), attendu) << entree.toStdString();
    }
}

TEST(Utf8Repair, SameResultAsTheStepByStepPasses) {
    // Dense random mixes of the initials and the characters that follow them in the
    // search texts, with plain filler in between at varying distances.
    QString alphabet = U("ÃÂàâ©¨ª§¶¡¢€ƒ„‚¬™‰Šœ¡¼ x");
    for (const auto& e : Etapes_Correction_UTF8()) alphabet += e.first;
    QRandomGenerator gen(12345);
    for (int essai = 0; essai < 20000; ++essai) {
        QString t;
        const int longueur = gen.bounded(1, 60);
        for (int i = 0; i < longueur; ++i) {
            if (gen.bounded(8) == 0)
                t += QString(gen.bounded(1, 25), QLatin1Char('.'));
            else
                t += alphabet.at(gen.bounded(int(alphabet.size())));
        }
        ASSERT_EQ(Corriger_Caracteres_UTF8(t), Corriger_Caracteres_UTF8_Par_Etapes(t)) << t.toStdString();
    }
    const QString avec_separateur = QString::fromUtf16(u"Ã©\uFFFFÃ©");
    EXPECT_EQ(Corriger_Caracteres_UTF8(avec_separateur), QString::fromUtf16(u"é\uFFFFé"));
}

// A page repeats its accented words. Long texts made of a pool of dense fragments (the same
// group many times, groups sharing a start or an end, long groups), at varying distances.
TEST(Utf8Repair, LongTextsRepeatingTheirGroupsGiveTheStepByStepResult) {
    QString alphabet = U("ÃÂàâ©¨ª§¶¡¢€ƒ„‚¬™‰Šœ¡¼ x");
    for (const auto& e : Etapes_Correction_UTF8()) alphabet += e.first;
    QRandomGenerator gen(4242);
    QStringList fragments;
    for (int f = 0; f < 700; ++f) {
        QString t;
        const int longueur = f % 10 == 0 ? gen.bounded(30, 80) : gen.bounded(1, 12);
        for (int i = 0; i < longueur; ++i) t += alphabet.at(gen.bounded(int(alphabet.size())));
        fragments << t;
    }
    for (int essai = 0; essai < 60; ++essai) {
        QString page;
        const int pool = 1 + gen.bounded(int(fragments.size()));
        while (page.size() < 6000) {
            page += fragments.at(gen.bounded(pool));
            page += QString(gen.bounded(0, 12), QLatin1Char('.'));
        }
        ASSERT_EQ(Corriger_Caracteres_UTF8(page), Corriger_Caracteres_UTF8_Par_Etapes(page)) << essai;
    }
}

// Text as sellers write it: words of several languages, each read as the client reads a page
// (its UTF-8 as Windows-1252), some garbled once or twice before, typographic signs, and the
// words at every distance from one another (glued, one to eight characters apart), so that
// lone groups, groups that touch and groups whose repair feeds the next one all occur.
TEST(Utf8Repair, VariedTextGivesTheStepByStepResult) {
    const QStringList mots = U("été très déjà où à époque élégant fenêtre Noël château crème garçon reçu "
                               "größe für über Ölgemälde año pequeño envío fábrica perché città più "
                               "één café naïve Æther ÀÉÈÎÔÛ ÇA œuvre l’objet — 20 € 3 × 4 ™ « oui » ½ ° ± "
                               "ÃÂ à¢ â€ Ã© Ãƒ ¢„ chose")
                                 .split(QLatin1Char(' '));
    QRandomGenerator gen(2026);
    for (int essai = 0; essai < 400; ++essai) {
        QString t;
        while (t.size() < 1500) {
            QString mot = Lu_Comme_Cp1252(mots.at(gen.bounded(int(mots.size()))));
            const int brouillages = gen.bounded(8);
            if (brouillages >= 5) mot = Lu_Comme_Cp1252(mot);
            if (brouillages == 7) mot = Lu_Comme_Cp1252(mot);
            t += mot;
            t += QStringLiteral("abcdefgh").left(gen.bounded(9));
        }
        ASSERT_EQ(Corriger_Caracteres_UTF8(t), Corriger_Caracteres_UTF8_Par_Etapes(t)) << t.toStdString();
    }
}

// A page handed over whole is repaired over itself: no second copy of it is ever held.
// A text the caller keeps is left as it was.
TEST(Utf8Repair, RepairsAPageItIsGivenInPlace) {
    QString page;
    for (int i = 0; i < 2000; ++i) page += Lu_Comme_Cp1252(U("<p>Été à Noël — 20 € ™</p>"));
    const QString attendu = Corriger_Caracteres_UTF8_Par_Etapes(page);
    const QString gardee = page;
    EXPECT_EQ(Corriger_Caracteres_UTF8(gardee), attendu);
    EXPECT_EQ(gardee, page);
    page.detach();
    const QChar* donnees = page.constData();
    const QString repare = Corriger_Caracteres_UTF8(std::move(page));
    EXPECT_EQ(repare, attendu);
    EXPECT_EQ(repare.constData(), donnees);
}

TEST(NumberFormat, Table) {
    struct Cas {
        double valeur;
        const char* nombre;
        const char* deux;
    };
    const Cas cas[] = {
        {0.25, "0.25", "0.25"},
        {-0.25, "-.25", "-.25"},
        {0.5, "0.5", "0.5"},
        {-0.5, "-.5", "-.5"},
        {12, "12", "12"},
        {3.10, "3.1", "3.1"},
        {1000000, "1000000", "1000000"},
        {2.999, "2.999", "2.99"},
        {7, "7", "7"},
        {12.3456, "12.3456", "12.34"},
        {12.5, "12.5", "12.5"},
        {0.125, "0.125", "0.12"},
        {150, "150", "150"},
        {14.028, "14.028", "14.02"},
        {0, "0", "0"},
        {-0.0, "0", "0"},
        {-12.75, "-12.75", "-12.75"},
        {1234567.89, "1234567.89", "1234567.89"},
        {0.1 + 0.2, "0.3", "0.3"},
        {123456789012345.0, "123456789012345", "123456789012345"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(Formater_Nombre(c.valeur), c.nombre) << c.valeur;
        EXPECT_EQ(Formater_Nombre_Deux_Decimales(c.valeur), c.deux) << c.valeur;
    }
}

TEST(NumberFormat, IndependentOfTheLocale) {
    const QLocale avant;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(Formater_Nombre(1234.5), "1234.5");
    QLocale::setDefault(avant);
}

TEST(ContainsQuoteOrApostrophe, Table) {
    EXPECT_TRUE(Contient_Guillemet_Ou_Apostrophe("o'brien"));
    EXPECT_TRUE(Contient_Guillemet_Ou_Apostrophe("say \"hi\""));
    EXPECT_FALSE(Contient_Guillemet_Ou_Apostrophe("dupont"));
    EXPECT_FALSE(Contient_Guillemet_Ou_Apostrophe(""));
    EXPECT_FALSE(Contient_Guillemet_Ou_Apostrophe(U("l’autre")));  // typographic apostrophe
}
