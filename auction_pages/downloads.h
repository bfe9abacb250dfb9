#pragma once
// File downloads (item pictures, the update file): a small HTTP GET of our own through
// the same host resolution as the page client. The caller waits until the download has
// ended (user input is held back meanwhile). A download succeeds only on a 2xx reply
// (after at most 5 redirections to http addresses); it fails after Winsock's delay
// without progress, when it is not over by Winsock's exchange deadline (redirections
// included: user input is never held back longer; see Reglages) and above its size bound.
// Every address, redirections too, must be plain (Hotes::Adresse_Simple); its path is
// sent as it stands. The file is written whole under a temporary name beside it and then
// renamed over the file of that name: a failed download leaves that file as it was, and
// no file when there was none.
#include <QString>

namespace Telechargement {

struct Resultat {
    bool Reussi = false;
    int Statut = 0;   // the last HTTP status received, 0 when none
    QString Erreur;   // why it failed
};

struct Reglages {
    // Off for a large file on a slow line: a download that keeps moving may then take as
    // long as it needs (the delay without progress and the size bound still hold).
    bool Echeance = true;
    // Redirections must stay on the host and port of the first address.
    bool Meme_Hote = false;
};

Resultat Telecharger_Fichier(const QString& adresse, const QString& fichier, const Reglages& reglages = {});

}  // namespace Telechargement

namespace Gestion_Application {
// The item's picture into <program folder>/Pictures/<item number>.jpg, whatever its
// format; the folder is created when missing and an earlier file of the item is replaced
// only by a picture that arrived whole. An item number that is not all digits is refused
// (nothing is touched).
// Reports nothing; true when the file was written.
bool Telecharger_Image_Enchere(const QString& adresse, const QString& numero_objet);
}  // namespace Gestion_Application
