#pragma once
// The picture file of a watched auction, as the windows show it.
#include <QImage>
#include <QString>

namespace ui {

// <program folder>/Pictures/<item number>.jpg.
QString Fichier_Photo_Enchere(const QString& numero_objet);
// The item's stored picture, read from its file as it is now; a null image when the item
// has none, or when the file cannot be read as a picture (empty, corrupt, a folder, not
// readable). The windows then show their default picture.
QImage Lire_Photo_Enchere(const QString& numero_objet);

}  // namespace ui
