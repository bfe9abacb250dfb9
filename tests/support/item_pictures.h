#pragma once
// Item picture files as the picture download leaves them under <folder>/Pictures: readable
// ones, and ones that exist but cannot be read as a picture.
#include <QColor>
#include <QSize>
#include <QString>
#include <QStringList>

namespace Photos_Essai {

// A JPEG picture of one colour, <folder>/Pictures/<item>.jpg.
bool Ecrire_Photo(const QString& dossier, const QString& numero, QSize taille, QColor couleur);

// The kinds of unreadable picture file, in order: empty, text, a JPEG cut after its
// header, a folder in the file's place.
constexpr int Nombre_Sortes_Illisibles = 4;
// Writes the unreadable file of the given kind for an item.
bool Ecrire_Photo_Illisible(const QString& dossier, const QString& numero, int sorte);
// The kind's name, for test traces.
const char* Nom_Sorte_Illisible(int sorte);

}  // namespace Photos_Essai
