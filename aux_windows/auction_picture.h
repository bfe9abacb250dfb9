#pragma once
// The picture file of a watched auction, as the windows show it.
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

namespace ui {

// <program folder>/Pictures/<item number>.jpg.
QString Fichier_Photo_Enchere(const QString& numero_objet);
// The item's stored picture, read from its file as it is now; a null image when the item
// has none, or when the file cannot be read as a picture (empty, corrupt, a folder, not
// readable). The windows then show their default picture.
QImage Lire_Photo_Enchere(const QString& numero_objet);
// The same, at the size it is shown: `taille_affichee` gives that size from the picture's
// own (called once, for a readable picture), and the picture comes at that size. Its own
// size is read from the file's header where it can be, and a picture shown smaller is then
// decoded at that size (a large JPEG decoded whole would take over a hundred megabytes for
// a few thousand pixels a side); otherwise it is decoded whole, then scaled.
QImage Lire_Photo_Enchere(const QString& numero_objet, const std::function<QSize(QSize)>& taille_affichee);

}  // namespace ui
