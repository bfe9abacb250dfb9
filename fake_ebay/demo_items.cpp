/*
 * Builds the demo site's item pages and pictures from a folder of fixture pages. Preparer walks
 * every .htm and .html file under that folder, takes the item number and language from the file
 * name, and moves each date-time written in one of four forms by one shift, so that the first date
 * lands on the start time plus the item's minutes and a zone correction. It writes the result at
 * the same relative path under another folder and paints a JPEG for each picture path the page
 * names. Annonces and Trouver supply per-item minutes and picture sizes, Dessin_De and
 * Dessiner_Objet paint the picture, and Heure_France, Texte_Heure and Lire_Heure convert to and
 * from a France clock text.
 */
#include "fake_ebay/demo_items.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRegularExpression>
#include <QUrl>
#include <QtMath>
#include <algorithm>
#include <functional>

namespace Demo_Ebay {

// Each entry gives an item number, the minutes from the start until its end, and the size of its
// picture. The list is built once and lives for the whole program, so the pointers Trouver hands
// out stay valid.
const QList<Annonce>& Annonces() {
    // Two French items end within five minutes of the start, so that a person who adds
    // one at once sees its end notice; the others spread over minutes, hours and days.
    static const QList<Annonce> annonces = {
        {QStringLiteral("110000000101"), 4, {400, 300}},
        {QStringLiteral("110000000102"), 5, {500, 375}},
        {QStringLiteral("110000000103"), 8, {300, 400}},
        {QStringLiteral("110000000104"), 90, {640, 240}},
        {QStringLiteral("220000000201"), 10, {400, 400}},
        {QStringLiteral("220000000202"), 6 * 60, {375, 500}},
        {QStringLiteral("220000000203"), 2 * 24 * 60, {400, 300}},
        {QStringLiteral("330000000301"), 15, {500, 375}},
        {QStringLiteral("330000000302"), 26 * 60, {300, 400}},
        {QStringLiteral("440000000401"), 3 * 60, {300, 450}},
        {QStringLiteral("440000000402"), 30, {160, 120}},  // smaller than both frames: shown at its own size
        {QStringLiteral("550000000501"), 45, {500, 300}},
        {QStringLiteral("550000000502"), 28 * 60, {400, 300}},
        {QStringLiteral("660000000601"), 20, {300, 300}},
        {QStringLiteral("660000000602"), 3 * 24 * 60, {240, 320}},
    };
    return annonces;
}

namespace {

// Linear search by exact number. It returns nullptr for an item not in the list, and every caller
// then falls back: Preparer to Minutes_Par_Defaut, Ajouter_Photos to a 400 by 300 picture.
const Annonce* Trouver(const QString& numero) {
    for (const Annonce& a : Annonces())
        if (a.Numero == numero) return &a;
    return nullptr;
}

// ---- Dates ----------------------------------------------------------------------------

// Month words as each site writes them, January first.
const QHash<QString, QStringList>& Mois() {
    // Each list holds twelve words, so index plus one is the month. French words keep their
    // abbreviation point, which Sans_Point strips when words are compared.
    static const QHash<QString, QStringList> mois = {
        {QStringLiteral("fr"),
         QString::fromUtf8("janv.|févr.|mars|avr.|mai|juin|juil.|août|sept.|oct.|nov.|déc.").split('|')},
        {QStringLiteral("en"), QStringLiteral("Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec").split('|')},
        {QStringLiteral("es"), QStringLiteral("ene|feb|mar|abr|may|jun|jul|ago|sep|oct|nov|dic").split('|')},
        {QStringLiteral("it"), QStringLiteral("gen|feb|mar|apr|mag|giu|lug|ago|set|ott|nov|dic").split('|')},
        {QStringLiteral("nl"), QStringLiteral("jan|feb|mrt|apr|mei|jun|jul|aug|sep|okt|nov|dec").split('|')},
        {QStringLiteral("de"), QString::fromUtf8("Jan|Feb|Mär|Apr|Mai|Jun|Jul|Aug|Sep|Okt|Nov|Dez").split('|')},
    };
    return mois;
}

// Drops only one trailing point, so "déc." and "déc" compare equal.
QString Sans_Point(const QString& mot) { return mot.endsWith(QLatin1Char('.')) ? mot.chopped(1) : mot; }

// The month (1 to 12) of a word, and the list that names it: the page's language first.
int Mois_Du_Mot(const QString& mot, const QString& langue, QString& liste) {
    // Tries the page's language first, then all six lists in a fixed order. The page's own list
    // appears twice, which only repeats a failed search. A language with no list yields an empty
    // list from value() and is passed over.
    QStringList langues{langue};
    for (const char* l : {"fr", "en", "es", "it", "nl", "de"}) langues << QString::fromLatin1(l);
    for (const QString& l : langues) {
        const QStringList noms = Mois().value(l);
        for (int i = 0; i < noms.size(); ++i) {
            // The match ignores letter case and a trailing point, so "DEC" and "dec." both match
            // the English "Dec" and give 12 with liste set to "en". A word shared by several
            // lists, such as "mar", goes to the first list tried.
            if (Sans_Point(noms[i]).compare(Sans_Point(mot), Qt::CaseInsensitive) == 0) {
                liste = l;
                return i + 1;
            }
        }
    }
    // Zero is not a month, so the QDate built from it in Dates_Du_Texte is invalid and that match
    // is skipped.
    return 0;
}

// The month word for `mois`, in the list and the letter case of the word it replaces.
QString Mot_Du_Mois(int mois, const QString& liste, const QString& ancien) {
    // value() gives an empty word when the month is outside 1 to 12 or the list is unknown.
    QString mot = Mois().value(liste).value(mois - 1);
    // French abbreviations carry their own point; elsewhere the page's point is kept.
    if (liste != QLatin1String("fr") && ancien.endsWith(QLatin1Char('.'))) mot += QLatin1Char('.');
    const QString lettres = Sans_Point(ancien);
    // All capitals are used only when the old word has letters and no lower case, so "DEC" gives
    // "JAN". Otherwise the first letter's case is copied: "Dec" gives "Jan", and the Spanish "dic"
    // gives "ene".
    if (lettres == lettres.toUpper() && lettres != lettres.toLower()) return mot.toUpper();
    if (!lettres.isEmpty() && lettres[0].isUpper()) return mot.left(1).toUpper() + mot.mid(1);
    return mot.left(1).toLower() + mot.mid(1);
}

// Pads with zeros to the width the page used: Nombre(7, 2) is "07" and Nombre(7, 1) is "7". Wider
// values are not cut.
QString Nombre(int valeur, qsizetype chiffres) {
    return QString::number(valeur).rightJustified(chiffres, QLatin1Char('0'));
}

// One date-time of a page: where it lies, what it says, and how to write another in its form.
struct Date_Trouvee {
    // Offset of the whole match, time included, in QChar units of the decoded page text.
    qsizetype Debut = 0;
    qsizetype Longueur = 0;
    QDateTime Date;
    // Writes a new date-time in the same form as this match, with its separators, month list and
    // field widths.
    std::function<QString(const QDateTime&)> Ecrire;
};

// Two figures or fewer are read as a year from 2000 on: "26" gives 2026, while "2026" stays 2026.
int Annee(const QString& texte) {
    const int a = texte.toInt();
    return texte.size() <= 2 ? 2000 + a : a;
}

QString Texte_Annee(int annee, const QString& ancien) {
    // Writes the year in as many figures as before, so 2027 replaces "26" as "27".
    return ancien.size() <= 2 ? Nombre(annee % 100, 2) : QString::number(annee);
}

// Always six figures with colons, the same shape as the time capture that ends every form.
QString Texte_Heure_De(const QDateTime& d) { return d.time().toString(QStringLiteral("hh:mm:ss")); }

// One date form: its pattern (the time always last), the captures of its day, month and
// year (the month a word or a number), and how it writes another date in its place.
struct Forme {
    QRegularExpression Motif;
    // Capture numbers of the day, month and year within Motif. They differ between forms; in
    // "Dec-08-26", for instance, the month is capture 1.
    int Jour, Mois, Annee;
    bool Mois_En_Lettres;
    // Writes only the date part; the writer built in Dates_Du_Texte appends a space and the time.
    QString (*Ecrire)(const QRegularExpressionMatch& m, const QString& liste, const QDate& d);
};

// Parts of a date written as the match wrote them.
QString J(const QRegularExpressionMatch& m, int i, const QDate& d) { return Nombre(d.day(), m.captured(i).size()); }
// An empty liste means the month was written in figures, so the number is padded to its old width.
// Otherwise the word is replaced from that list.
QString M(const QRegularExpressionMatch& m, int i, const QString& liste, const QDate& d) {
    return liste.isEmpty() ? Nombre(d.month(), m.captured(i).size()) : Mot_Du_Mois(d.month(), liste, m.captured(i));
}
QString A(const QRegularExpressionMatch& m, int i, const QDate& d) { return Texte_Annee(d.year(), m.captured(i)); }

const QList<Forme>& Formes() {
    // Every form ends with this capture, so Dates_Du_Texte can take the time from the last
    // captured index whatever the form.
    static const QString heure = QStringLiteral(" ([0-9]{2}:[0-9]{2}:[0-9]{2})");
    static const QList<Forme> formes = {
        // "12 déc. 26 18:30:00", "06-Dec-26 19:05:03", "13-dic-26 22:00:00"
        {QRegularExpression(
             QStringLiteral("(?<![0-9])([0-9]{1,2})([ \\-])([^\\W\\d_]+\\.?)([ \\-])([0-9]{4}|[0-9]{2})") + heure,
             QRegularExpression::UseUnicodePropertiesOption),
         1, 3, 5, true,
         [](const QRegularExpressionMatch& m, const QString& l, const QDate& d) {
             // Reuses the page's own separators, space or hyphen, between the parts.
             return J(m, 1, d) + m.captured(2) + M(m, 3, l, d) + m.captured(4) + A(m, 5, d);
         }},
        // "07.12.26 20:00:00"
        {QRegularExpression(QStringLiteral("(?<![0-9.])([0-9]{1,2})\\.([0-9]{1,2})\\.([0-9]{4}|[0-9]{2})") + heure), 1,
         2, 3, false,
         [](const QRegularExpressionMatch& m, const QString& l, const QDate& d) {
             // The month is in figures here, so liste stays empty and M pads the number. The
             // lookbehind stops a match from starting just after a figure or a point.
             return J(m, 1, d) + QLatin1Char('.') + M(m, 2, l, d) + QLatin1Char('.') + A(m, 3, d);
         }},
        // "Dec-08-26 17:00:00"
        {QRegularExpression(QStringLiteral("(?<![A-Za-z])([A-Za-z]+)-([0-9]{1,2})-([0-9]{4}|[0-9]{2})") + heure), 2, 1,
         3, true,
         [](const QRegularExpressionMatch& m, const QString& l, const QDate& d) {
             // The month word is capture 1 and the day is capture 2, the reverse of the other
             // forms that use a month word.
             return M(m, 1, l, d) + QLatin1Char('-') + J(m, 2, d) + QLatin1Char('-') + A(m, 3, d);
         }},
        // "06 Dec, 2026 19:05:03"
        {QRegularExpression(QStringLiteral("(?<![0-9])([0-9]{1,2}) ([A-Za-z]+), ([0-9]{4})") + heure), 1, 2, 3, true,
         [](const QRegularExpressionMatch& m, const QString& l, const QDate& d) {
             // Only a four-figure year is accepted by this form, so A always writes four figures
             // back.
             return J(m, 1, d) + QLatin1Char(' ') + M(m, 2, l, d) + QStringLiteral(", ") + A(m, 3, d);
         }},
    };
    return formes;
}

// Runs every form over the whole text and keeps only matches that make a valid date and time. A
// day out of range, a month word found in no list, or a time such as 25:00:00 makes the QDateTime
// invalid.
QList<Date_Trouvee> Dates_Du_Texte(const QString& texte, const QString& langue) {
    QList<Date_Trouvee> dates;
    for (const Forme& f : Formes()) {
        for (auto it = f.Motif.globalMatch(texte); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            QString liste;  // empty for a month in figures
            const int mois =
                f.Mois_En_Lettres ? Mois_Du_Mot(m.captured(f.Mois), langue, liste) : m.captured(f.Mois).toInt();
            const QDateTime d(QDate(Annee(m.captured(f.Annee)), mois, m.captured(f.Jour).toInt()),
                              QTime::fromString(m.captured(m.lastCapturedIndex()), QStringLiteral("hh:mm:ss")));
            if (!d.isValid()) continue;
            const auto ecrire = f.Ecrire;
            // The writer holds its own copies of the match and the month list, so it still works
            // after this loop ends. It rewrites the date in the old form and appends the new time
            // as hh:mm:ss.
            dates.append({m.capturedStart(), m.capturedLength(), d, [m, liste, ecrire](const QDateTime& n) {
                              return ecrire(m, liste, n.date()) + QLatin1Char(' ') + Texte_Heure_De(n);
                          }});
        }
    }
    // In the page's order; a stretch read by two forms counts once.
    std::sort(dates.begin(), dates.end(),
              [](const Date_Trouvee& a, const Date_Trouvee& b) { return a.Debut < b.Debut; });
    QList<Date_Trouvee> uniques;
    for (const Date_Trouvee& d : dates)
        if (uniques.isEmpty() || d.Debut >= uniques.last().Debut + uniques.last().Longueur) uniques.append(d);
    return uniques;
}

// Pictures named by a page: addresses of ".jpg" files whose path holds the item number.
QStringList Chemins_Photos(const QByteArray& page, const QString& numero) {
    // Non-greedy up to the first ".jpg" in any letter case, and never across quotes, spaces or
    // angle brackets, so each address stays inside its attribute.
    static const QRegularExpression adresse(QStringLiteral("https?://[^\"'\\s<>]+?\\.jpg"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList chemins;
    for (auto it = adresse.globalMatch(QString::fromUtf8(page)); it.hasNext();) {
        // Only the URL's path is kept, so the same picture on two hosts gives one entry. Paths
        // without the item number are ignored, and the list keeps page order with no duplicates.
        const QString chemin = QUrl(it.next().captured(0)).path();
        if (chemin.contains(numero) && !chemins.contains(chemin)) chemins.append(chemin);
    }
    return chemins;
}

// ---- Pictures ---------------------------------------------------------------------------

enum class Objet {
    Lampe,
    Horloge,
    Pendule,
    Montre,
    Coucou,
    Canot,
    Theiere,
    Cafetiere,
    Cruche,
    Vase,
    Jukebox,
    Eventail,
    Chandelier,
    Coffret
};

struct Dessin {
    Objet objet;
    QColor matiere;  // the object's main colour
    QColor fond;     // the wall
};

// Known items have a fixed object and fixed colours. Any other number gets a vase whose hue is the
// hash modulo 360 and whose wall hue comes from the hash divided by 360, both at fixed saturation
// and value.
Dessin Dessin_De(const QString& numero) {
    static const QHash<QString, Dessin> dessins = {
        {QStringLiteral("110000000101"), {Objet::Lampe, QColor(196, 156, 72), QColor(226, 218, 200)}},
        {QStringLiteral("110000000102"), {Objet::Horloge, QColor(120, 72, 40), QColor(214, 206, 190)}},
        {QStringLiteral("110000000103"), {Objet::Pendule, QColor(150, 98, 52), QColor(222, 214, 196)}},
        {QStringLiteral("110000000104"), {Objet::Canot, QColor(160, 82, 45), QColor(200, 222, 236)}},
        {QStringLiteral("220000000201"), {Objet::Montre, QColor(200, 200, 206), QColor(60, 50, 70)}},
        {QStringLiteral("220000000202"), {Objet::Coucou, QColor(110, 68, 36), QColor(232, 226, 210)}},
        {QStringLiteral("220000000203"), {Objet::Coffret, QColor(120, 80, 50), QColor(220, 210, 200)}},
        {QStringLiteral("330000000301"), {Objet::Theiere, QColor(200, 204, 212), QColor(90, 60, 70)}},
        {QStringLiteral("330000000302"), {Objet::Jukebox, QColor(170, 40, 40), QColor(40, 40, 60)}},
        {QStringLiteral("440000000401"), {Objet::Pendule, QColor(92, 60, 34), QColor(210, 220, 214)}},
        {QStringLiteral("440000000402"), {Objet::Chandelier, QColor(190, 110, 60), QColor(70, 70, 90)}},
        {QStringLiteral("550000000501"), {Objet::Eventail, QColor(236, 226, 200), QColor(120, 30, 40)}},
        {QStringLiteral("550000000502"), {Objet::Cruche, QColor(200, 150, 110), QColor(236, 228, 210)}},
        {QStringLiteral("660000000601"), {Objet::Cafetiere, QColor(196, 110, 64), QColor(226, 222, 214)}},
        {QStringLiteral("660000000602"), {Objet::Vase, QColor(40, 80, 160), QColor(240, 236, 226)}},
    };
    if (dessins.contains(numero)) return dessins.value(numero);
    const uint h = qHash(numero);
    return {Objet::Vase, QColor::fromHsv(int(h % 360), 150, 170), QColor::fromHsv(int((h / 360) % 360), 30, 230)};
}

// Lighter at a, the plain colour 45 percent of the way along, and darker at b.
QLinearGradient Degrade(QPointF a, QPointF b, QColor c) {
    QLinearGradient g(a, b);
    g.setColorAt(0, c.lighter(150));
    g.setColorAt(0.45, c);
    g.setColorAt(1, c.darker(170));
    return g;
}

// A clock face: dial, hour marks and hands.
void Cadran(QPainter& p, QPointF centre, qreal r) {
    p.setPen(QPen(QColor(60, 50, 40), r * 0.06));
    QRadialGradient g(centre - QPointF(r * 0.3, r * 0.3), r * 1.4);
    g.setColorAt(0, QColor(255, 252, 240));
    g.setColorAt(1, QColor(220, 210, 186));
    p.setBrush(g);
    p.drawEllipse(centre, r, r);
    p.setPen(QPen(QColor(40, 36, 30), qMax<qreal>(1, r * 0.05)));
    // The direction (sin a, -cos a) points up at a = 0 because y grows downward, so the twelve
    // marks, one every π/6, start at twelve o'clock and run clockwise.
    for (int i = 0; i < 12; ++i) {
        const qreal a = i * M_PI / 6;
        p.drawLine(centre + QPointF(qSin(a), -qCos(a)) * r * 0.78, centre + QPointF(qSin(a), -qCos(a)) * r * 0.92);
    }
    p.setPen(QPen(QColor(20, 20, 20), qMax<qreal>(1.5, r * 0.08), Qt::SolidLine, Qt::RoundCap));
    // The hands are fixed: the short hand at 5.2 radians and half the radius, the long hand at 1.1
    // radians and three quarters of it.
    p.drawLine(centre, centre + QPointF(qSin(5.2), -qCos(5.2)) * r * 0.5);
    p.setPen(QPen(QColor(20, 20, 20), qMax<qreal>(1, r * 0.05), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre, centre + QPointF(qSin(1.1), -qCos(1.1)) * r * 0.75);
}

// Draws inside box b, with every length scaled from the box's width and height. Each case sets its
// own brushes and pens and leaves them changed; Photo ends the painter right after this call.
void Dessiner_Objet(QPainter& p, const Dessin& d, const QRectF& b) {
    const QColor c = d.matiere;
    const qreal w = b.width(), h = b.height(), cx = b.center().x();
    // Default outline, thinner for small boxes but never under one pixel. Cases that switch to
    // another pen set this one back before drawing more outlined parts.
    p.setPen(QPen(c.darker(220), qMax<qreal>(1, h / 150)));
    switch (d.objet) {
    case Objet::Lampe: {
        // The glow is painted first and without an outline, so the lamp is drawn over it.
        QRadialGradient lueur(QPointF(cx, b.top() + h * 0.38), h * 0.5);
        lueur.setColorAt(0, QColor(255, 240, 180, 170));
        lueur.setColorAt(1, QColor(255, 240, 180, 0));
        p.setBrush(lueur);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(cx, b.top() + h * 0.4), h * 0.5, h * 0.45);
        p.setPen(QPen(c.darker(220), qMax<qreal>(1, h / 150)));
        p.setBrush(Degrade(b.topLeft(), b.topRight(), c));
        p.drawEllipse(QRectF(cx - w * 0.25, b.bottom() - h * 0.08, w * 0.5, h * 0.08));
        p.drawRect(QRectF(cx - w * 0.03, b.top() + h * 0.35, w * 0.06, h * 0.6));
        QPainterPath abat_jour;
        abat_jour.moveTo(cx - w * 0.18, b.top());
        abat_jour.lineTo(cx + w * 0.18, b.top());
        abat_jour.lineTo(cx + w * 0.42, b.top() + h * 0.38);
        abat_jour.lineTo(cx - w * 0.42, b.top() + h * 0.38);
        abat_jour.closeSubpath();
        p.setBrush(Degrade(QPointF(cx - w * 0.4, 0), QPointF(cx + w * 0.4, 0), QColor(120, 40, 30)));
        p.drawPath(abat_jour);
        break;
    }
    case Objet::Horloge:
    case Objet::Pendule: {
        // A Pendule gets the narrower case and a pendulum window; a Horloge gets a wide case with
        // only the dial.
        const bool haute = d.objet == Objet::Pendule;
        const qreal largeur = haute ? w * 0.55 : w * 0.85;
        const QRectF caisse(cx - largeur / 2, b.top() + h * 0.12, largeur, h * 0.88);
        p.setBrush(Degrade(caisse.topLeft(), caisse.topRight(), c));
        p.drawRoundedRect(caisse, largeur * 0.08, largeur * 0.08);
        QPainterPath fronton;
        fronton.moveTo(caisse.left() - largeur * 0.05, caisse.top() + 2);
        fronton.quadTo(cx, b.top() - h * 0.06, caisse.right() + largeur * 0.05, caisse.top() + 2);
        fronton.closeSubpath();
        p.drawPath(fronton);
        const qreal r = largeur * 0.36;
        Cadran(p, QPointF(cx, caisse.top() + r * 1.25), r);
        if (haute) {
            // The window starts below the dial, whose centre is 1.25 r under the case top, and
            // ends 0.2 r above the case bottom.
            const QRectF fenetre(cx - largeur * 0.25, caisse.top() + r * 2.7, largeur * 0.5,
                                 caisse.bottom() - caisse.top() - r * 2.9);
            p.setBrush(QColor(40, 30, 24));
            p.drawRoundedRect(fenetre, 6, 6);
            p.setPen(QPen(QColor(220, 180, 90), qMax<qreal>(1, largeur / 60)));
            p.drawLine(QPointF(cx, fenetre.top() + 4),
                       QPointF(cx + largeur * 0.06, fenetre.bottom() - fenetre.height() * 0.25));
            p.setBrush(Degrade(fenetre.topLeft(), fenetre.topRight(), QColor(220, 180, 90)));
            p.drawEllipse(QPointF(cx + largeur * 0.06, fenetre.bottom() - fenetre.height() * 0.25), largeur * 0.09,
                          largeur * 0.09);
        }
        break;
    }
    case Objet::Montre: {
        // The radius fits the smaller side. The chain arc, the bow and the case are drawn before
        // the dial, so the dial lies on top.
        const qreal r = qMin(w, h) * 0.4;
        const QPointF centre(cx, b.bottom() - r * 1.05);
        p.setPen(QPen(QColor(150, 120, 40), r * 0.04));
        p.setBrush(Qt::NoBrush);
        // Qt arc angles are in sixteenths of a degree, so this draws 160 degrees starting at 30.
        p.drawArc(QRectF(centre.x() - r * 1.6, centre.y() - r * 2.1, r * 1.4, r * 2.6), 30 * 16, 160 * 16);
        p.setBrush(Degrade(centre - QPointF(r, r), centre + QPointF(r, r), QColor(212, 175, 55)));
        p.drawEllipse(QRectF(cx - r * 0.18, centre.y() - r * 1.3, r * 0.36, r * 0.3));
        p.drawEllipse(centre, r, r);
        Cadran(p, centre, r * 0.82);
        break;
    }
    case Objet::Coucou: {
        const QRectF maison(cx - w * 0.32, b.top() + h * 0.22, w * 0.64, h * 0.5);
        p.setBrush(Degrade(maison.topLeft(), maison.topRight(), c));
        p.drawRect(maison);
        QPainterPath toit;
        toit.moveTo(maison.left() - w * 0.1, maison.top() + 4);
        toit.lineTo(cx, b.top());
        toit.lineTo(maison.right() + w * 0.1, maison.top() + 4);
        toit.closeSubpath();
        p.setBrush(c.darker(160));
        p.drawPath(toit);
        Cadran(p, QPointF(cx, maison.center().y() + h * 0.04), w * 0.2);
        p.setBrush(QColor(30, 20, 15));
        p.drawRect(QRectF(cx - w * 0.06, maison.top() + h * 0.02, w * 0.12, h * 0.08));
        p.setPen(QPen(QColor(80, 70, 40), 1.5));
        for (qreal x : {cx - w * 0.12, cx + w * 0.12}) {
            p.drawLine(QPointF(x, maison.bottom()), QPointF(x, b.bottom() - h * 0.14));
            p.setBrush(Degrade(QPointF(x - 8, 0), QPointF(x + 8, 0), QColor(120, 80, 30)));
            p.drawEllipse(QRectF(x - w * 0.04, b.bottom() - h * 0.16, w * 0.08, h * 0.16));
        }
        break;
    }
    case Objet::Canot: {
        QPainterPath coque;
        coque.moveTo(b.left(), b.bottom() - h * 0.55);
        // Two quadratic curves join the same left and right points. The lower one bulges below the
        // box and the upper one dips to form the top edge, which closes the hull shape.
        coque.quadTo(cx, b.bottom() + h * 0.25, b.right(), b.bottom() - h * 0.55);
        coque.quadTo(cx, b.bottom() - h * 0.28, b.left(), b.bottom() - h * 0.55);
        p.setBrush(Degrade(QPointF(0, b.bottom() - h * 0.5), QPointF(0, b.bottom()), c));
        p.drawPath(coque);
        p.setPen(QPen(QColor(230, 200, 150), qMax<qreal>(1, h / 60)));
        p.drawLine(QPointF(cx - w * 0.15, b.top() + h * 0.1), QPointF(cx + w * 0.05, b.bottom() - h * 0.1));
        break;
    }
    case Objet::Theiere:
    case Objet::Cafetiere:
    case Objet::Cruche:
    case Objet::Vase: {
        // Four vessels share one body: 55 percent of the box width for a vase, 45 percent for the
        // coffee pot, and 70 percent otherwise. The coffee pot's body is taller, starting at 20
        // percent of the height instead of 30.
        const bool vase = d.objet == Objet::Vase;
        const bool cafetiere = d.objet == Objet::Cafetiere;
        const qreal largeur = vase ? w * 0.55 : cafetiere ? w * 0.45 : w * 0.7;
        const QRectF corps = cafetiere ? QRectF(cx - largeur / 2, b.top() + h * 0.2, largeur, h * 0.8)
                                       : QRectF(cx - largeur / 2, b.top() + h * 0.3, largeur, h * 0.7);
        p.setBrush(Degrade(corps.topLeft(), corps.topRight(), c));
        // The spout and handle are drawn first, so the body covers their ends; the outline pen and
        // the body brush are then set back.
        if (!vase) {
            QPainterPath bec;  // spout
            bec.moveTo(corps.right() - largeur * 0.1, corps.center().y());
            bec.quadTo(corps.right() + largeur * 0.25, corps.center().y(), corps.right() + largeur * 0.3,
                       corps.top() - h * 0.02);
            bec.lineTo(corps.right() + largeur * 0.22, corps.top() + h * 0.02);
            bec.quadTo(corps.right() + largeur * 0.1, corps.center().y() + h * 0.1, corps.right() - largeur * 0.1,
                       corps.bottom() - h * 0.15);
            p.drawPath(bec);
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(c.darker(140), qMax<qreal>(3, w * 0.04)));
            // The jug's handle arches over the top; the teapot's and coffee pot's handle curves
            // out on the left side.
            if (d.objet == Objet::Cruche)
                p.drawArc(QRectF(cx - largeur * 0.3, b.top() + h * 0.05, largeur * 0.6, h * 0.5), 0, 180 * 16);
            else
                p.drawArc(QRectF(corps.left() - largeur * 0.25, corps.top() + h * 0.1, largeur * 0.4, h * 0.35),
                          90 * 16, 180 * 16);
            p.setPen(QPen(c.darker(220), qMax<qreal>(1, h / 150)));
            p.setBrush(Degrade(corps.topLeft(), corps.topRight(), c));
        }
        if (cafetiere)
            p.drawRoundedRect(corps, largeur * 0.1, largeur * 0.1);
        else if (vase) {
            QPainterPath forme;
            forme.moveTo(cx - largeur * 0.2, b.top());
            forme.lineTo(cx + largeur * 0.2, b.top());
            forme.cubicTo(cx + largeur * 0.15, b.top() + h * 0.25, corps.right() + largeur * 0.15, b.top() + h * 0.5,
                          cx + largeur * 0.22, b.bottom());
            forme.lineTo(cx - largeur * 0.22, b.bottom());
            forme.cubicTo(corps.left() - largeur * 0.15, b.top() + h * 0.5, cx - largeur * 0.15, b.top() + h * 0.25,
                          cx - largeur * 0.2, b.top());
            p.drawPath(forme);
            p.setPen(QPen(QColor(240, 200, 60), qMax<qreal>(2, h / 40)));
            for (qreal y : {0.45, 0.62})
                p.drawLine(QPointF(cx - largeur * 0.5, b.top() + h * y), QPointF(cx + largeur * 0.5, b.top() + h * y));
        } else {
            p.drawEllipse(corps);
            p.setBrush(c.darker(130));
            p.drawEllipse(QRectF(cx - largeur * 0.22, corps.top() - h * 0.04, largeur * 0.44, h * 0.1));
        }
        // A highlight, so that it reads as a rounded, shiny object.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 90));
        p.drawEllipse(QRectF(corps.left() + largeur * 0.15, corps.top() + corps.height() * 0.15, largeur * 0.12,
                             corps.height() * 0.35));
        break;
    }
    case Objet::Jukebox: {
        // The outline is a rectangle topped by a half circle whose diameter is the case width.
        const QRectF caisse(cx - w * 0.4, b.top(), w * 0.8, h);
        QPainterPath forme;
        forme.moveTo(caisse.left(), caisse.bottom());
        forme.lineTo(caisse.left(), caisse.top() + caisse.width() / 2);
        forme.arcTo(QRectF(caisse.left(), caisse.top(), caisse.width(), caisse.width()), 180, -180);
        forme.lineTo(caisse.right(), caisse.bottom());
        forme.closeSubpath();
        p.setBrush(Degrade(caisse.topLeft(), caisse.topRight(), c));
        p.drawPath(forme);
        const QColor neons[] = {QColor(255, 200, 40), QColor(255, 90, 40), QColor(80, 200, 255)};
        for (int i = 0; i < 3; ++i) {
            const qreal retrait = caisse.width() * (0.08 + i * 0.09);
            p.setPen(QPen(neons[i], qMax<qreal>(2, w * 0.025)));
            p.setBrush(Qt::NoBrush);
            // The adjusted rectangle moves down by retrait and narrows by retrait on each side,
            // but its height stays equal to the case width. The three arcs therefore step in by 8,
            // 17 and 26 percent of that width.
            p.drawArc(caisse.adjusted(retrait, retrait, -retrait,
                                      -(caisse.height() - caisse.width()) - retrait + retrait * 2),
                      0, 180 * 16);
        }
        p.setPen(QPen(QColor(30, 30, 30), 1));
        p.setBrush(QColor(30, 30, 40));
        p.drawEllipse(QPointF(cx, caisse.top() + caisse.width() * 0.62), caisse.width() * 0.18, caisse.width() * 0.18);
        p.setBrush(Degrade(caisse.topLeft(), caisse.topRight(), QColor(200, 200, 200)));
        const QRectF grille(caisse.left() + caisse.width() * 0.15, caisse.top() + caisse.height() * 0.62,
                            caisse.width() * 0.7, caisse.height() * 0.3);
        p.drawRect(grille);
        // Seven lines split the grille into eight equal bars.
        for (int i = 1; i < 8; ++i)
            p.drawLine(QPointF(grille.left() + grille.width() * i / 8, grille.top()),
                       QPointF(grille.left() + grille.width() * i / 8, grille.bottom()));
        break;
    }
    case Objet::Eventail: {
        const QPointF pivot(cx, b.bottom());
        const qreal r = qMin(w * 0.48, h * 0.95);
        const int lames = 14;
        // Fourteen blades share 150 degrees, from 15 to 165, so each spans about 10.7 degrees;
        // they alternate between plain and slightly darker.
        for (int i = 0; i < lames; ++i) {
            const qreal a0 = 15 + i * 150.0 / lames, a1 = 15 + (i + 1) * 150.0 / lames;
            QPainterPath lame;
            lame.moveTo(pivot);
            lame.arcTo(QRectF(pivot.x() - r, pivot.y() - r, 2 * r, 2 * r), a0, a1 - a0);
            lame.closeSubpath();
            p.setBrush(i % 2 ? c : c.darker(112));
            p.drawPath(lame);
        }
        p.setPen(Qt::NoPen);
        const QColor fleurs[] = {QColor(200, 40, 60), QColor(230, 120, 150), QColor(60, 130, 70)};
        // Nine dots sit every 15 degrees from 30 to 150, in three repeating colours, at 0.7 and
        // 0.8 of the radius in turn.
        for (int i = 0; i < 9; ++i) {
            const qreal a = qDegreesToRadians(30 + i * 15.0);
            p.setBrush(fleurs[i % 3]);
            p.drawEllipse(pivot + QPointF(qCos(a), -qSin(a)) * r * (0.7 + 0.1 * (i % 2)), r * 0.07, r * 0.07);
        }
        p.setBrush(QColor(90, 60, 40));
        p.drawEllipse(pivot, r * 0.06, r * 0.06);
        break;
    }
    case Objet::Chandelier: {
        p.setBrush(Degrade(b.topLeft(), b.topRight(), c));
        p.drawEllipse(QRectF(cx - w * 0.3, b.bottom() - h * 0.1, w * 0.6, h * 0.1));
        p.drawRect(QRectF(cx - w * 0.05, b.top() + h * 0.4, w * 0.1, h * 0.55));
        for (qreal y : {0.55, 0.72}) p.drawEllipse(QRectF(cx - w * 0.1, b.top() + h * y, w * 0.2, h * 0.07));
        p.drawEllipse(QRectF(cx - w * 0.2, b.top() + h * 0.36, w * 0.4, h * 0.07));
        p.setBrush(QColor(248, 244, 230));
        p.drawRect(QRectF(cx - w * 0.05, b.top() + h * 0.12, w * 0.1, h * 0.26));
        QRadialGradient flamme(QPointF(cx, b.top() + h * 0.06), h * 0.1);
        flamme.setColorAt(0, QColor(255, 255, 200));
        flamme.setColorAt(0.5, QColor(255, 180, 40));
        flamme.setColorAt(1, QColor(255, 120, 20, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(flamme);
        p.drawEllipse(QPointF(cx, b.top() + h * 0.06), w * 0.06, h * 0.08);
        break;
    }
    case Objet::Coffret: {
        const QRectF boite(cx - w * 0.4, b.top() + h * 0.45, w * 0.8, h * 0.55);
        p.setBrush(Degrade(boite.topLeft(), boite.topRight(), c));
        p.drawRect(boite);
        QPainterPath couvercle;
        couvercle.moveTo(boite.topLeft());
        couvercle.lineTo(boite.left() + w * 0.08, b.top());
        couvercle.lineTo(boite.right() + w * 0.08, b.top());
        couvercle.lineTo(boite.topRight());
        couvercle.closeSubpath();
        p.drawPath(couvercle);
        p.setBrush(QColor(200, 190, 170));
        p.drawRect(boite.adjusted(w * 0.08, h * 0.08, -w * 0.08, -h * 0.25));
        break;
    }
    }
}

}  // namespace

// One shift, from the first date found to fin, is added to every date, so the gaps between the
// page's dates stay as they were. For example, if the first date reads 12 déc. 26 18:30:00 and fin
// is 18:35:00 that day, ecart is 300 and every date moves five minutes on. A page with no date
// comes back as the same bytes; otherwise it is decoded from UTF-8 and encoded back.
QByteArray Deplacer_Dates(const QByteArray& page, const QDateTime& fin, const QString& langue) {
    const QString texte = QString::fromUtf8(page);
    const QList<Date_Trouvee> dates = Dates_Du_Texte(texte, langue);
    if (dates.isEmpty()) return page;
    const qint64 ecart = dates.first().Date.secsTo(fin);
    QString resultat;
    qsizetype position = 0;
    for (const Date_Trouvee& d : dates) {
        // Copies the text between dates unchanged, then puts the rewritten date in place of the
        // old match.
        resultat += texte.mid(position, d.Debut - position);
        resultat += d.Ecrire(d.Date.addSecs(ecart));
        position = d.Debut + d.Longueur;
    }
    resultat += texte.mid(position);
    return resultat.toUtf8();
}

// Looks only at a word of two to five capitals that follows the first date after optional spaces.
// No date, no such word, or a word not in the table gives 0.
int Decalage_Zone(const QByteArray& page, const QString& langue) {
    const QString texte = QString::fromUtf8(page);
    const QList<Date_Trouvee> dates = Dates_Du_Texte(texte, langue);
    if (dates.isEmpty()) return 0;
    static const QRegularExpression mot(QStringLiteral("^\\s*([A-Z]{2,5})\\b"));
    const QString zone = mot.match(texte.mid(dates.first().Debut + dates.first().Longueur)).captured(1);
    static const QHash<QString, int> zones = {
        {QStringLiteral("GMT"), -1}, {QStringLiteral("BST"), -1}, {QStringLiteral("WET"), -1},
        {QStringLiteral("PST"), -9}, {QStringLiteral("PDT"), -9}, {QStringLiteral("HNE"), -6},
        {QStringLiteral("HAE"), -6}, {QStringLiteral("EST"), -6}, {QStringLiteral("EDT"), -6},
        {QStringLiteral("AEST"), 8}, {QStringLiteral("AEDT"), 8},
    };
    // Preparer multiplies this by 3600 and adds it to the end time, so a page whose first date is
    // followed by PST gets an end nine hours earlier than a page with no zone word.
    return zones.value(zone, 0);
}

// Paints the wall, the table, the shadow and then the object, and returns the image as a JPEG at
// quality 88. The wall fill covers the whole image, so every pixel is painted.
QByteArray Photo(const QString& numero, QSize taille) {
    const Dessin d = Dessin_De(numero);
    QImage image(taille, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = taille.width(), h = taille.height();
    // The table top lies at 80 percent of the image height.
    const qreal sol = h * 0.8;
    // The wall, lit from the upper left, and the table (or, for the canoe, the water).
    QRadialGradient mur(QPointF(w * 0.3, h * 0.2), qMax(w, h));
    mur.setColorAt(0, d.fond.lighter(125));
    mur.setColorAt(1, d.fond.darker(135));
    p.fillRect(image.rect(), mur);
    const QColor dessous = d.objet == Objet::Canot ? QColor(50, 110, 150) : QColor(120, 84, 56);
    QLinearGradient table(QPointF(0, sol), QPointF(0, h));
    table.setColorAt(0, dessous.lighter(130));
    table.setColorAt(1, dessous.darker(150));
    p.fillRect(QRectF(0, sol, w, h - sol), table);
    // The object, standing on it, with its shadow.
    const qreal hauteur = sol * 0.86;
    // For a 400 by 300 picture, sol is 240, hauteur is 206.4 and the width is min(320, 196.08) =
    // 196.08; a canoe or a fan uses the 2.6 ratio and is capped at 320. The box runs from y 45.6
    // to 252, so its foot sits 12 pixels below the table edge.
    const qreal largeur = qMin(w * 0.8, hauteur * (d.objet == Objet::Canot || d.objet == Objet::Eventail ? 2.6 : 0.95));
    const QRectF boite(w / 2 - largeur / 2, sol - hauteur + h * 0.04, largeur, hauteur);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawEllipse(QPointF(w / 2 + largeur * 0.08, sol + h * 0.04), largeur * 0.5, h * 0.04);
    Dessiner_Objet(p, d, boite);
    p.end();
    QByteArray jpeg;
    QBuffer tampon(&jpeg);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "JPG", 88);
    return jpeg;
}

namespace {

// Every item page of a folder with its item number and its language.
struct Page_Fixture {
    QString Fichier;
    QString Numero;
    QString Langue;
};

// Searches subfolders too. The item number is the first run of six or more figures in the name
// without its last extension. The language is the part before the first underscore, lower-cased; a
// name with no underscore gives the whole name as the language. Files with no such number are left
// out.
QList<Page_Fixture> Pages_Fixtures(const QString& fixtures) {
    static const QRegularExpression numero(QStringLiteral("([0-9]{6,})"));
    QList<Page_Fixture> pages;
    QDirIterator fichiers(fixtures, {QStringLiteral("*.htm"), QStringLiteral("*.html")}, QDir::Files,
                          QDirIterator::Subdirectories);
    while (fichiers.hasNext()) {
        const QString f = fichiers.next();
        const QString nom = QFileInfo(f).completeBaseName();
        const QRegularExpressionMatch m = numero.match(nom);
        if (m.hasMatch()) pages.append({f, m.captured(1), nom.section(QLatin1Char('_'), 0, 0).toLower()});
    }
    return pages;
}

// Each picture path found on the page is drawn at the item's size, or at 400 by 300 for an unknown
// item. A path already in the map is drawn again and replaced.
void Ajouter_Photos(QHash<QString, QByteArray>& photos, const QByteArray& page, const QString& numero) {
    const Annonce* a = Trouver(numero);
    for (const QString& chemin : Chemins_Photos(page, numero))
        photos.insert(chemin, Photo(numero, a ? a->Photo : QSize(400, 300)));
}

QByteArray Lire_Fichier(const QString& fichier) {
    QFile f(fichier);
    // An unreadable file gives an empty array, which has no dates and no picture paths; Preparer
    // still writes it out as an empty copy.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// The steps for each page run in order: the zone correction is read from the original text before
// its dates move, then the moved page is written and scanned for picture paths. The end time is
// depart plus the zone hours plus the item's minutes.
QHash<QString, QByteArray> Preparer(const QString& fixtures, const QString& dossier, const QDateTime& depart) {
    QHash<QString, QByteArray> photos;
    for (const Page_Fixture& p : Pages_Fixtures(fixtures)) {
        QByteArray page = Lire_Fichier(p.Fichier);
        const Annonce* a = Trouver(p.Numero);
        const int minutes = a ? a->Minutes : Minutes_Par_Defaut;
        const QDateTime fin = depart.addSecs(qint64(Decalage_Zone(page, p.Langue)) * 3600 + qint64(minutes) * 60);
        page = Deplacer_Dates(page, fin, p.Langue);
        // Keeps the page's path relative to the fixtures folder and creates any missing folders. A
        // copy that cannot be opened is skipped without an error, but its pictures are still made.
        const QString copie = QDir(dossier).filePath(QDir(fixtures).relativeFilePath(p.Fichier));
        QDir().mkpath(QFileInfo(copie).path());
        QFile sortie(copie);
        if (sortie.open(QIODevice::WriteOnly | QIODevice::Truncate)) sortie.write(page);
        Ajouter_Photos(photos, page, p.Numero);
    }
    return photos;
}

// Gives the same pictures as Preparer, from the pages as they are, without moving dates or writing
// files.
QHash<QString, QByteArray> Photos_Des_Pages(const QString& fixtures) {
    QHash<QString, QByteArray> photos;
    for (const Page_Fixture& p : Pages_Fixtures(fixtures)) Ajouter_Photos(photos, Lire_Fichier(p.Fichier), p.Numero);
    return photos;
}

namespace {

// dayOfWeek runs from 1 (Monday) to 7 (Sunday), so the value modulo 7 is the number of days back
// to a Sunday: a month ending on a Tuesday goes back two days, and one ending on a Sunday stays
// put.
QDate Dernier_Dimanche(int annee, int mois) {
    const QDate dernier = QDate(annee, mois, 1).addMonths(1).addDays(-1);
    return dernier.addDays(-(dernier.dayOfWeek() % 7));
}

}  // namespace

// Summer time runs from 01:00 UTC on the last Sunday of March to 01:00 UTC on the last Sunday of
// October and adds two hours instead of one. The result carries no zone, as a plain France
// wall-clock time.
QDateTime Heure_France(const QDateTime& instant) {
    const QDateTime utc = instant.toUTC();
    const int annee = utc.date().year();
    const QDateTime debut_ete(Dernier_Dimanche(annee, 3), QTime(1, 0), Qt::UTC);
    const QDateTime fin_ete(Dernier_Dimanche(annee, 10), QTime(1, 0), Qt::UTC);
    const bool ete = utc >= debut_ete && utc < fin_ete;
    const QDateTime france = utc.addSecs(ete ? 2 * 3600 : 3600);
    return QDateTime(france.date(), france.time());
}

QByteArray Texte_Heure(const QDateTime& heure) {
    static const char* mois[] = {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
    // Summer time on the France clock itself: from 02:00 on the last Sunday of March
    // (03:00 at once) to 03:00 on the last Sunday of October.
    const int annee = heure.date().year();
    // Treating the wall time as UTC keeps the machine's own zone out of the comparison against the
    // wall-time bounds.
    const QDateTime instant(heure.date(), heure.time(), Qt::UTC);
    const bool ete = instant >= QDateTime(Dernier_Dimanche(annee, 3), QTime(2, 0), Qt::UTC) &&
                     instant < QDateTime(Dernier_Dimanche(annee, 10), QTime(3, 0), Qt::UTC);
    // Gives, for instance, "6 dec 2026 19:05:03 CET": the day without padding, a lower-case
    // English month and a four-figure year.
    return QByteArray::number(heure.date().day()) + ' ' + mois[heure.date().month() - 1] + ' ' +
           QByteArray::number(heure.date().year()) + ' ' +
           heure.time().toString(QStringLiteral("hh:mm:ss")).toLatin1() + (ete ? " CEST" : " CET");
}

// Accepts only the Texte_Heure shape, with optional surrounding spaces and an optional zone word
// that is not used. Any other text gives an invalid QDateTime.
QDateTime Lire_Heure(const QString& texte) {
    static const QRegularExpression forme(
        QStringLiteral("^\\s*([0-9]{1,2}) ([A-Za-z]{3}) ([0-9]{4}) ([0-9]{2}:[0-9]{2}:[0-9]{2})(?: [A-Z]{2,5})?\\s*$"));
    const QRegularExpressionMatch m = forme.match(texte);
    if (!m.hasMatch()) return {};
    QString liste;
    const int mois = Mois_Du_Mot(m.captured(2), QStringLiteral("en"), liste);
    // The month must be found in the English list. Because English is tried first, any English
    // three-letter month passes in any letter case, while a word found only in another list, such
    // as "mai", is refused.
    if (mois == 0 || liste != QLatin1String("en")) return {};
    // The date-time has no zone fixed; an impossible day such as 31 feb gives an invalid result.
    return QDateTime(QDate(m.captured(3).toInt(), mois, m.captured(1).toInt()),
                     QTime::fromString(m.captured(4), QStringLiteral("hh:mm:ss")));
}

}  // namespace Demo_Ebay
