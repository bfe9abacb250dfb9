#include "aux_windows/auction_picture.h"

#include <QFileInfo>
#include <QImageReader>

#include "foundations/globals.h"
#include "foundations/store/database.h"

namespace ui {

QString Fichier_Photo_Enchere(const QString& numero_objet) {
    return Dossier_Application() + QStringLiteral("/Pictures/") + numero_objet + QStringLiteral(".jpg");
}

QImage Lire_Photo_Enchere(const QString& numero_objet) { return Lire_Photo_Enchere(numero_objet, nullptr); }

QImage Lire_Photo_Enchere(const QString& numero_objet, const std::function<QSize(QSize)>& taille_affichee) {
    if (!Gestion_BDD::Numero_Objet_Valide(numero_objet)) return {};
    const QString fichier = Fichier_Photo_Enchere(numero_objet);
    if (!QFileInfo(fichier).isFile()) return {};
    // Read past any picture cache: a file written again keeps its name, and may keep its
    // size and its time to the second.
    QImageReader lecteur(fichier);
    lecteur.setDecideFormatFromContent(true);
    if (!taille_affichee) return lecteur.read();
    // The header alone gives the picture's size; the decoder then shrinks as it decodes.
    const QSize naturelle = lecteur.size();
    QSize taille;
    if (!naturelle.isEmpty()) {
        taille = taille_affichee(naturelle);
        if (taille.width() < naturelle.width() || taille.height() < naturelle.height()) lecteur.setScaledSize(taille);
    }
    QImage image = lecteur.read();
    if (image.isNull()) return image;
    if (naturelle.isEmpty()) taille = taille_affichee(image.size());
    if (!taille.isEmpty() && image.size() != taille)
        image = image.scaled(taille, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

}  // namespace ui
