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
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

namespace Gestion_Application {

// Text between the chained start markers (marqueurs[0] .. marqueurs[nombre - 1]) and
// fin; fin empty means up to the end of the text. A missing marker, nombre below 1 or
// above the array's size give the empty text. Never throws.
QString Extraire_Chaine_Entre_Marqueurs(const QString& texte, const QStringList& marqueurs,
                                        qint16 nombre, const QString& fin);

// The one-character-for-one-character lower-casing used by the searches above.
QString Minuscules_Recherche(const QString& texte);

// True when motif (not empty) occurs in texte, letter case ignored as above.
bool Contient_Sans_Casse(const QString& texte, const QString& motif);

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

    // The case at 1-based position i, or nullptr out of range (for inspection).
    const Infos_Recherche_Enchere* Cas(int i) const;

private:
    std::vector<Infos_Recherche_Enchere> Liste_Cas;
};
