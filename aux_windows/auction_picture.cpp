#include "aux_windows/auction_picture.h"

#include <QFileInfo>
#include <QImageReader>

#include "foundations/globals.h"
#include "foundations/store/database.h"

namespace ui {

QString Fichier_Photo_Enchere(const QString& numero_objet) {
    return Dossier_Application() + QStringLiteral("/Pictures/") + numero_objet + QStringLiteral(".jpg");
}

QImage Lire_Photo_Enchere(const QString& numero_objet) {
    if (!Gestion_BDD::Numero_Objet_Valide(numero_objet)) return {};
    const QString fichier = Fichier_Photo_Enchere(numero_objet);
    if (!QFileInfo(fichier).isFile()) return {};
    // Read past any picture cache: a file written again keeps its name, and may keep its
    // size and its time to the second.
    QImageReader lecteur(fichier);
    lecteur.setDecideFormatFromContent(true);
    return lecteur.read();
}

}  // namespace ui
