#pragma once
// File downloads (item pictures, the update file): a small HTTP GET of our own through
// the same host resolution as the page client, whose reply head is read as the page
// client reads it (reply_head.h). The caller waits until the download has ended (user
// input is held back meanwhile). A download is a whole file or a failure: it succeeds
// only on a 2xx reply (after at most 5 redirections to http addresses; "//host/path"
// names a host) whose body came whole and is not empty: a body whose length is stated
// (Content-Length, chunks) ends when that length has come, neither earlier nor later; a
// body of unstated length ends at an orderly close only, and a reset is a failure. The
// file is asked for as it is ("Accept-Encoding: identity"): a 2xx reply whose body comes
// in any other coding (gzip...) fails, as does a reply whose head cannot be read (no status
// line, lengths that disagree, a bare CR, no end within its bound): such a reply is refused
// whole, and a redirection it carries is not followed. It fails after Winsock's delay
// without progress, when it is not over by Winsock's exchange deadline (redirections
// included: user input is never held back longer; see Reglages), when fewer bytes came in
// a window than the lowest rate asks (Debit_Minimal), above its size bound, and at once
// when the program quits (Gestion_Application::Annoncer_Fermeture).
// Every address, redirections too, must be plain (Hotes::Adresse_Simple, and a host name
// that has an ASCII form, Hotes::Nom_Ascii: the Host header carries that form); its path
// is sent as it stands. The file is written whole under a temporary name beside it and then
// renamed over the file of that name: a failed download leaves that file as it was, and
// no file when there was none.
#include <QString>

namespace Telechargement {

struct Resultat {
    bool Reussi = false;
    int Statut = 0;  // the last HTTP status received, 0 when none
    QString Erreur;  // why it failed
};

struct Reglages {
    // Off for a large file on a slow line: a download that keeps moving may then take as
    // long as it needs (the delay without progress, the lowest rate and the size bound
    // still hold).
    bool Echeance = true;
    // Redirections must stay on the host and port of the first address.
    bool Meme_Hote = false;
};

// The lowest rate of every download: at least octets_par_seconde on average over each
// window of fenetre_millisecondes, counted from the start of the download (by default
// 1 KB/s over a minute, far below any real line). 0 for either: no lowest rate.
void Definir_Debit_Minimal(qint64 octets_par_seconde, int fenetre_millisecondes);
qint64 Debit_Minimal();
int Fenetre_Debit();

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
