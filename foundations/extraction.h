#pragma once
// Cutting values out of downloaded pages.
//
// Extraire_Chaine_Entre_Marqueurs finds a chain of start markers one after the other,
// ignoring letter case, and returns the page's own text (case kept) from the end of the
// last start marker up to the end marker. An Infos_Recherche_Enchere is one such search
// (one "case"); a Class_Infos_Extraire_Enchere is the ordered list of alternative cases
// for one field of an item page.
//
// Marker arrays are QStringLists: marker number i (counted from 1) is element i - 1.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>
#include <vector>

namespace Gestion_Application {

// Text between the chained start markers (marqueurs[0] .. marqueurs[nombre - 1]) and
// fin; fin empty means up to the end of the text. A missing marker, nombre below 1 or
// above the array's size give the empty text. Never throws.
QString Extraire_Chaine_Entre_Marqueurs(const QString& texte, const QStringList& marqueurs, qint16 nombre,
                                        const QString& fin);

// The one-character-for-one-character lower-casing used by the searches above.
QString Minuscules_Recherche(const QString& texte);

// True when motif (not empty) occurs in texte, letter case ignored as above.
bool Contient_Sans_Casse(const QString& texte, const QString& motif);

// Exactly texte.contains(motif, Qt::CaseInsensitive) (Qt's case folding, not the lowering
// above), without folding the text character by character through Qt: for the markers
// looked for in whole pages.
bool Contient_Casse_Pliee(QStringView texte, QStringView motif);

// The searches of one text that is read many times (an item page, field after field), letter
// case ignored as above and without a lowered copy of the text. What a search has shown is
// kept: a marker found at q from position d answers every later search of it from d to q
// at once, and a marker absent from d on answers every later search from d or beyond, so
// that cases sharing a marker do not scan the page again. With apostrophes_en_guillemets,
// the text reads as if every apostrophe were a double quote, values included.
// The text is held by reference: it must outlive this object and stay unchanged.
class Recherche_Texte {
public:
    explicit Recherche_Texte(const QString& texte, bool apostrophes_en_guillemets = false);
    Recherche_Texte(const Recherche_Texte&) = delete;
    Recherche_Texte& operator=(const Recherche_Texte&) = delete;
    // As Extraire_Chaine_Entre_Marqueurs on the text.
    QString Extraire(const QStringList& marqueurs, qint16 nombre, const QString& fin) const;
    // As Contient_Sans_Casse on the text.
    bool Contient(const QString& marqueur) const;
    // The first position at or after depuis where the marker occurs; -1 when none.
    qsizetype Chercher(const QString& marqueur, qsizetype depuis) const;

private:
    struct Souvenir {
        QString abaisse;
        bool pret = false;
        qsizetype debut = 0;    // the start of the last search
        qsizetype trouve = -1;  // its answer
    };
    const QString& texte_;
    bool apostrophes_;
    mutable QHash<QString, Souvenir> souvenirs_;
};

}  // namespace Gestion_Application

// One extraction case: its start markers in search order and its end marker.
class Infos_Recherche_Enchere {
public:
    void Set_Fin(const QString& V_Fin);
    QString Get_Fin() const;
    qint16 Get_Taille() const;
    void Add_Tab(const QString& V_Chaine);
    QStringList Get_Tab() const;  // a copy; marker i is element i - 1

private:
    QStringList Tab;
    qint16 Taille = 0;
    QString Fin;
};

// The cases of one field, numbered from 1 in order of addition.
class Class_Infos_Extraire_Enchere {
public:
    void Ajouter_Cas();
    // Both act on the last case; without any case they do nothing.
    void Ajouter_Chaine_Au_Cas(const QString& VS_Chaine);
    void Ajouter_Fin_Au_Cas(const QString& VS_Chaine);
    qint16 Nombre_Cas() const;
    // The value that case VI_Index_Essai (1 .. Nombre_Cas) gives on VS_Source; the empty
    // text for a case number out of range.
    QString Extraire_Valeur(const QString& VS_Source, qint16 VI_Index_Essai) const;
    // The same on a text searched many times.
    QString Extraire_Valeur(const Gestion_Application::Recherche_Texte& VS_Source, qint16 VI_Index_Essai) const;

    // The case at 1-based position i, or nullptr out of range (for inspection).
    const Infos_Recherche_Enchere* Cas(int i) const;

private:
    std::vector<Infos_Recherche_Enchere> Liste_Cas;
};
