#include "auction_pages/chunked.h"

#include <algorithm>
#include <cctype>

namespace {
// A chunk-size line is a few hex digits and maybe extensions; anything far longer is not one.
constexpr qsizetype Longueur_Maximale_Ligne = 4096;
}  // namespace

namespace Fragments {

Lecteur::Etat Lecteur::Refuser() {
    ligne_.clear();
    etat_ = Illisible;
    return etat_;
}

Lecteur::Etat Lecteur::Lire(QByteArrayView recu, QByteArray& corps) {
    while (etat_ == En_Cours && !recu.isEmpty()) {
        if (reste_ > 0) {
            const qsizetype n = static_cast<qsizetype>(std::min<qint64>(reste_, recu.size()));
            corps.append(recu.first(n));
            recu = recu.sliced(n);
            reste_ -= n;
            if (reste_ == 0) fin_fragment_ = 2;
            continue;
        }
        if (fin_fragment_ > 0) {
            // The CR LF that closes a chunk's data.
            const char attendu = fin_fragment_ == 2 ? '\r' : '\n';
            if (recu.front() != attendu) return Refuser();
            recu = recu.sliced(1);
            --fin_fragment_;
            continue;
        }
        const qsizetype fin = recu.indexOf('\n');
        if (fin < 0) {
            ligne_.append(recu);
            if (ligne_.size() > Longueur_Maximale_Ligne) return Refuser();
            return etat_;
        }
        ligne_.append(recu.first(fin));
        recu = recu.sliced(fin + 1);
        if (!ligne_.endsWith('\r') || ligne_.size() > Longueur_Maximale_Ligne) return Refuser();
        ligne_.chop(1);
        // The size's hex digits, then nothing, or an extension after blanks and ";" (its
        // text is not needed). Only spaces and tabs are blanks; a CR alone is none.
        qsizetype n = 0;
        while (n < ligne_.size() && std::isxdigit(static_cast<unsigned char>(ligne_[n]))) ++n;
        qsizetype apres = n;
        while (apres < ligne_.size() && (ligne_[apres] == ' ' || ligne_[apres] == '\t')) ++apres;
        bool ok =
            n > 0 && n <= 15 && (apres == ligne_.size() ? apres == n : ligne_[apres] == ';') && !ligne_.contains('\r');
        if (ok) reste_ = QByteArrayView(ligne_).first(n).toLongLong(&ok, 16);
        ligne_.clear();
        if (!ok) return Refuser();
        if (reste_ == 0) etat_ = Complet;
    }
    return etat_;
}

}  // namespace Fragments
