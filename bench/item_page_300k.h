#pragma once
// The fixture page of an item grown to about 300 KB with a long description before the
// seller's box, as the site sends it (UTF-8 bytes); empty when the fixture is missing.
//
// The description is what a seller writes: words of the page's language drawn by a seeded
// generator (the same page on every run), about 4 % of its letters accented, a few typographic
// signs (’ — € ×), paragraphs of varying length with their pictures; no block is repeated.
// Beside it, the same text where part of the accented words were already garbled once before
// the seller pasted them (their UTF-8 read as Windows-1252, then sent as UTF-8 again): the
// groups that the repair of the page turns back step by step.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include "auction_pages/code_page.h"

enum class Genre_Page { Variee, Variee_Double_Codage };

inline const char* Nom_Genre_Page(Genre_Page genre) {
    switch (genre) {
    case Genre_Page::Variee:
        return "variee";
    case Genre_Page::Variee_Double_Codage:
        return "variee_double_codage";
    }
    return "";
}

namespace Page_300_Ko_Detail {

struct Vocabulaire {
    const char* langue;
    const char* simples;    // words without accent, space-separated
    const char* accentues;  // words with at least one accented letter
};

// Words a seller writes in each language of the fixture pages.
inline const Vocabulaire Vocabulaires[] = {
    {"fr",
     "objet bon lot vends ancien bois laiton cadre verre main fait avec sans pour dans les une des mais tout "
     "petit grand rare beau belle original marque signature mouvement horloge lampe pendule montre cuivre "
     "bronze patine traces usage fonctionne parfait envoi colis suivi poste rapide photos voir dimensions "
     "hauteur largeur poids environ collection famille grenier maison vendu comme vous pouvez question "
     "contact paiement accepte retour possible cadran aiguilles socle pied abat jour ampoule prise fil",
     "état très été époque élégant décoré réparé vérifié où à déjà livré soigné protégé emballé complète "
     "fenêtre intérieur extérieur création modèle numéroté côté légère entièrement précédent bientôt même "
     "noël château forêt crème sûr garçon français reçu façade"},
    {"de",
     "und mit alt sehr gut schön uhr gehäuse holz messing glas alle die der das ein eine versand paket "
     "zustand original marke werk zifferblatt zeiger sammlung keller dachboden bilder siehe abholung "
     "bezahlung sofort privatverkauf keine garantie rücknahme wenig gebraucht funktioniert einwandfrei",
     "größe für über schöne gehäuse zurück rückseite geprüft ausführung mängel stück natürlich ähnlich "
     "ölgemälde übergabe möglich kästchen grüße"},
    {"en",
     "item good old very nice wood brass glass case with without for the and working order original "
     "brand movement dial hands collection attic house pictures see postage tracked payment returns "
     "accepted condition light wear small large rare vintage antique teapot jukebox lid spout handle",
     "café naïve fiancée résumé déjà façade"},
    {"nl",
     "oud zeer mooi hout messing glas met zonder voor de het een verzending pakket staat origineel merk "
     "uurwerk wijzerplaat wijzers verzameling zolder huis foto zie ophalen betaling direct garantie "
     "gebruikt werkt goed klein groot zeldzaam kandelaar klok",
     "één café geïnteresseerd coördinatie financiële ideeën reünie"},
    {"es",
     "objeto bueno antiguo madera latón vidrio con sin para los las una pero todo pequeño grande raro "
     "bonito original marca firma envío paquete fotos ver medidas peso colección familia casa pago "
     "devolución abanico botijo",
     "está perfecto período también aquí único fábrica cerámica pequeño año después envío más según "
     "artículo teléfono económico"},
    {"it",
     "oggetto buono antico legno ottone vetro con senza per gli una tutto piccolo grande raro bello "
     "originale marca firma spedizione pacco foto vedere misure peso collezione famiglia casa pagamento "
     "caffettiera vaso",
     "perché città già più qualità però metà può così età novità lunedì"},
};

inline const Vocabulaire& Vocabulaire_Langue(const QString& langue) {
    for (const Vocabulaire& v : Vocabulaires)
        if (langue == QLatin1String(v.langue)) return v;
    return Vocabulaires[0];
}

inline bool Lettre_Accentuee(QChar c) { return c.unicode() >= 0xC0 && c.isLetter(); }

// A text once garbled: its UTF-8 bytes read one per character as Windows-1252, as UTF-8 again.
inline QByteArray Brouille(const QString& mot) { return Page_De_Codes::Depuis_Octets(mot.toUtf8()).toUtf8(); }

// About 300 KB of description in the language, drawn from the seed.
inline QByteArray Description_Variee(const QString& langue, quint32 graine, bool double_codage) {
    const Vocabulaire& v = Vocabulaire_Langue(langue);
    const QStringList simples = QString::fromUtf8(v.simples).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QStringList accentues = QString::fromUtf8(v.accentues).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QRandomGenerator gen(graine);
    qint64 lettres = 0, accents = 0;
    QByteArray d;
    int photo = 0;
    while (d.size() < 300 * 1024) {
        d += "<tr><td class=\"desc\"><p>";
        const int phrases = gen.bounded(1, 6);
        for (int p = 0; p < phrases; ++p) {
            const int mots = gen.bounded(4, 22);
            for (int m = 0; m < mots; ++m) {
                // An accented word whenever the text has fallen under 4 % of accented letters,
                // now and then otherwise, so that the accents come at irregular distances.
                const bool accentue = accents * 25 < lettres ? gen.bounded(3) != 0 : gen.bounded(12) == 0;
                QString mot =
                    (accentue ? accentues : simples).at(gen.bounded(int((accentue ? accentues : simples).size())));
                if (m == 0) mot[0] = mot[0].toUpper();
                for (QChar c : mot) {
                    ++lettres;
                    if (Lettre_Accentuee(c)) ++accents;
                }
                if (m > 0) d += gen.bounded(40) == 0 ? (gen.bounded(2) ? " — " : ", ") : " ";
                d += accentue && double_codage && gen.bounded(3) == 0 ? Brouille(mot) : mot.toUtf8();
                if (gen.bounded(60) == 0) d += QString::fromUtf8(" %1 €").arg(gen.bounded(5, 900)).toUtf8();
                if (gen.bounded(80) == 0)
                    d += QString::fromUtf8(" %1 × %2 cm").arg(gen.bounded(5, 90)).arg(gen.bounded(5, 90)).toUtf8();
                if (gen.bounded(90) == 0) d += QString::fromUtf8(" l’").toUtf8();
            }
            d += gen.bounded(5) == 0 ? "! " : ". ";
        }
        d += "</p>";
        if (gen.bounded(3) == 0)
            d += "<img src=\"http://i.pivex-images.test/desc/photo" + QByteArray::number(++photo) + ".jpg\" width=\"" +
                 QByteArray::number(gen.bounded(200, 800)) + "\" />";
        d += "</td></tr>\n";
    }
    return d;
}

}  // namespace Page_300_Ko_Detail

inline QByteArray Page_Annonce_300_Ko(const QString& numero, Genre_Page genre = Genre_Page::Variee) {
    const QDir dossier(QStringLiteral(PIVEX_FIXTURES_DIR "/items"));
    const QString nom = dossier.entryList({QStringLiteral("*") + numero + QStringLiteral("*.html")}).value(0);
    QFile f(dossier.filePath(nom));
    if (nom.isEmpty() || !f.open(QIODevice::ReadOnly)) return {};
    QByteArray page = f.readAll();
    const QString langue = nom.section(QLatin1Char('_'), 0, 0);
    const QByteArray description = Page_300_Ko_Detail::Description_Variee(
        langue, quint32(numero.toULongLong() % 0xFFFFFFFFu), genre == Genre_Page::Variee_Double_Codage);
    const qsizetype ou = page.indexOf("<div class=\"vi-seller\"");
    page.insert(ou < 0 ? page.size() / 2 : ou, description);
    return page;
}
