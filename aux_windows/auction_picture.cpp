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
    if (taille_affichee) {
        // The header alone gives the picture's size; the decoder then scales as it decodes.
        if (const QSize naturelle = lecteur.size(); !naturelle.isEmpty()) {
            const QSize taille = taille_affichee(naturelle);
            if (!taille.isEmpty()) lecteur.setScaledSize(taille);
        }
    }
    return lecteur.read();
}

}  // namespace ui
