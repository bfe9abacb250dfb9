#pragma once
// The fixture item pages made into a living demonstration for the fake site program: each
// item ends a chosen time after the fake clock starts, and gets a picture drawn for it.
#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSize>
#include <QString>

namespace Demo_Ebay {

// One item of the demonstration: its end, in minutes after the fake clock's start, and
// the size of its picture (some larger than the windows' frames, one smaller).
struct Annonce {
    QString Numero;
    int Minutes;
    QSize Photo;
};
const QList<Annonce>& Annonces();
// The end of an item not in the list, in minutes after the start.
constexpr int Minutes_Par_Defaut = 24 * 60;

// The page's month words: "fr", "de", "en", "es", "it" or "nl" (the fixture file names
// begin with it); other texts are read as "en".
// Moves every date-time of an item page by one amount, so that the first one (the item's
// end) falls on `fin`, each written again in its own form. The page as it is when it holds
// no date.
QByteArray Deplacer_Dates(const QByteArray& page, const QDateTime& fin, const QString& langue);
// Hours from the France clock to the zone written after the page's first date: CET and
// MEZ 0, GMT and BST -1, PST -9, HNE and EST -6 (the site offsets of the program).
int Decalage_Zone(const QByteArray& page, const QString& langue);

// A picture of the item, drawn (no photograph), as JPEG bytes.
QByteArray Photo(const QString& numero, QSize taille);

// Writes into `dossier` a copy of every item page of `fixtures` whose end falls its time
// after `depart` (the fake clock's start, France time) on the page's own site clock.
// Returns the item pictures the pages name, by request path.
QHash<QString, QByteArray> Preparer(const QString& fixtures, const QString& dossier, const QDateTime& depart);
// The item pictures the pages of `fixtures` name, by request path, without touching the pages.
QHash<QString, QByteArray> Photos_Des_Pages(const QString& fixtures);

// The wall-clock time in France at `instant`: CET, or CEST from the last Sunday of March
// to the last Sunday of October (01:00 UTC both), whatever this machine's own time zone.
QDateTime Heure_France(const QDateTime& instant);
// The fake clock's text for a France time, as eBay's time page writes it:
// "12 dec 2026 14:00:00 CET", "12 jul 2026 14:00:00 CEST".
QByteArray Texte_Heure(const QDateTime& heure);
// Reads that text back; an invalid date-time for anything else.
QDateTime Lire_Heure(const QString& texte);

}  // namespace Demo_Ebay
