/*
 * Writes item pictures at <folder>/Pictures/<item>.jpg, creating Pictures first: a JPEG of one
 * colour, or one of four unreadable kinds chosen by number. Each writer returns whether the file
 * was written.
 */
#include "support/item_pictures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

namespace Photos_Essai {

namespace {
QString Fichier(const QString& dossier, const QString& numero) {
    QDir(dossier).mkpath(QStringLiteral("Pictures"));
    return dossier + QStringLiteral("/Pictures/") + numero + QStringLiteral(".jpg");
}

bool Ecrire(const QString& fichier, const QByteArray& octets) {
    QFile f(fichier);
    // True only when the file opens and every byte is written; Truncate replaces an older file.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(octets) == octets.size();
}
}  // namespace

bool Ecrire_Photo(const QString& dossier, const QString& numero, QSize taille, QColor couleur) {
    QImage image(taille, QImage::Format_RGB32);
    image.fill(couleur);
    return image.save(Fichier(dossier, numero), "JPG");
}

const char* Nom_Sorte_Illisible(int sorte) {
    static const char* noms[] = {"empty", "text", "JPEG header only", "folder"};
    // A kind outside 0 to 3 gives "?" instead of reading past the table.
    return sorte >= 0 && sorte < Nombre_Sortes_Illisibles ? noms[sorte] : "?";
}

bool Ecrire_Photo_Illisible(const QString& dossier, const QString& numero, int sorte) {
    const QString fichier = Fichier(dossier, numero);
    switch (sorte) {
    case 0:
        return Ecrire(fichier, {});
    case 1:
        return Ecrire(fichier, "<html><body>Image introuvable</body></html>");
    case 2: {
        // The picture is encoded in memory first, so that only its first 300 bytes reach the file.
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QByteArray jpeg;
        QBuffer tampon(&jpeg);
        tampon.open(QIODevice::WriteOnly);
        if (!image.save(&tampon, "JPG")) return false;
        return Ecrire(fichier, jpeg.left(300));  // the markers, no scan
    }
    case 3:
        // The folder made at the file's own path makes any opening of it as a file fail.
        return QDir().mkpath(fichier);
    }
    // Any kind outside 0 to 3 writes nothing and returns false.
    return false;
}

}  // namespace Photos_Essai
