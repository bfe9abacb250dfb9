#include "auction_pages/reply_head.h"

#include <QList>
#include <algorithm>
#include <cstring>
#include <optional>

namespace {

bool Chiffre(char c) { return c >= '0' && c <= '9'; }

// HTTP's blanks (OWS): space and horizontal tab, nothing else.
bool Blanc(char c) { return c == ' ' || c == '\t'; }

// A byte of a token (tchar): a field name is made of these alone.
bool Caractere_Jeton(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || Chiffre(c)) return true;
    for (const char autorise : QByteArrayView("!#$%&'*+-.^_`|~"))
        if (c == autorise) return true;
    return false;
}

QByteArrayView Sans_Blancs(QByteArrayView v) {
    while (!v.isEmpty() && Blanc(v.front())) v = v.sliced(1);
    while (!v.isEmpty() && Blanc(v.back())) v.chop(1);
    return v;
}

struct Champ {
    QByteArray nom;     // in small letters
    QByteArray valeur;  // without the blanks around it
};

// The header lines after the status line, folded lines joined to the one they continue; none
// at all once a line is no field (no colon, a name that is no token, or anything between the
// name and its colon).
std::optional<QList<Champ>> Champs(const QList<QByteArrayView>& lignes) {
    QList<Champ> champs;
    for (qsizetype i = 1; i < lignes.size(); ++i) {
        const QByteArrayView ligne = lignes[i];
        if (!ligne.isEmpty() && Blanc(ligne.front())) {
            // A folded line continues the field before it; blanks right after the status line
            // start no field and are passed over.
            if (!champs.isEmpty()) {
                const QByteArrayView suite = Sans_Blancs(ligne);
                QByteArray& valeur = champs.last().valeur;
                if (!suite.isEmpty()) {
                    if (!valeur.isEmpty()) valeur.append(' ');
                    valeur.append(suite);
                }
            }
            continue;
        }
        const qsizetype deux_points = ligne.indexOf(':');
        if (deux_points <= 0) return std::nullopt;
        const QByteArrayView nom = ligne.first(deux_points);
        if (!std::all_of(nom.begin(), nom.end(), Caractere_Jeton)) return std::nullopt;
        champs.append({nom.toByteArray().toLower(), Sans_Blancs(ligne.sliced(deux_points + 1)).toByteArray()});
    }
    return champs;
}

// The elements of a comma-separated list, each without its blanks, empty ones left out.
QList<QByteArray> Elements(const QByteArray& valeur) {
    QList<QByteArray> elements;
    for (const QByteArray& element : valeur.split(',')) {
        const QByteArrayView e = Sans_Blancs(element);
        if (!e.isEmpty()) elements.append(e.toByteArray());
    }
    return elements;
}

}  // namespace

namespace Entete_HTTP {

int Code_Statut(QByteArrayView ligne) {
    if (ligne.size() < 12 || !ligne.startsWith("HTTP/") || !Chiffre(ligne[5]) || ligne[6] != '.' ||
        !Chiffre(ligne[7]) || ligne[8] != ' ')
        return 0;
    int code = 0;
    for (qsizetype i = 9; i < 12; ++i) {
        if (!Chiffre(ligne[i])) return 0;
        code = code * 10 + (ligne[i] - '0');
    }
    if (ligne.size() > 12 && ligne[12] != ' ') return 0;
    return code;
}

Entete Lire_Entete(QByteArrayView texte) {
    // Each line ends in LF, with or without a CR before it; any other CR is a bare one.
    QList<QByteArrayView> lignes;
    bool cr_seul = false;
    for (qsizetype debut = 0; debut <= texte.size();) {
        qsizetype fin = texte.indexOf('\n', debut);
        if (fin < 0) fin = texte.size();
        QByteArrayView ligne = texte.sliced(debut, fin - debut);
        if (ligne.endsWith('\r') && fin < texte.size()) ligne.chop(1);
        if (ligne.contains('\r')) cr_seul = true;
        lignes.append(ligne);
        debut = fin + 1;
    }
    Entete e;
    e.Statut = Code_Statut(lignes.value(0));
    if (cr_seul) {
        e.Fin = Fin_Corps::Illisible;
        return e;
    }

    bool transfert = false;
    QList<QByteArray> codages_transfert;
    std::optional<qint64> longueur;
    bool longueur_illisible = false;
    const std::optional<QList<Champ>> champs = Champs(lignes);
    if (!champs) {
        e.Fin = Fin_Corps::Illisible;
        return e;
    }
    for (const Champ& champ : *champs) {
        if (champ.nom == "transfer-encoding") {
            transfert = true;
            for (const QByteArray& codage : Elements(champ.valeur.toLower()))
                if (codage != "identity") codages_transfert.append(codage);
        } else if (champ.nom == "content-encoding") {
            for (const QByteArray& codage : Elements(champ.valeur.toLower()))
                if (codage != "identity") e.Codage_Illisible = true;
        } else if (champ.nom == "content-length") {
            // "Content-Length: 120, 120" repeats one length: every value must be the same.
            for (const QByteArray& valeur : champ.valeur.split(',')) {
                const QByteArrayView chiffres = Sans_Blancs(valeur);
                const bool nombre = !chiffres.isEmpty() && chiffres.size() <= 15 &&
                                    std::all_of(chiffres.begin(), chiffres.end(), Chiffre);
                const qint64 valeur_lue = nombre ? chiffres.toLongLong() : -1;
                if (!nombre || (longueur && *longueur != valeur_lue))
                    longueur_illisible = true;
                else
                    longueur = valeur_lue;
            }
        } else if (champ.nom == "location") {
            e.Location = champ.valeur;
        }
    }
    // Chunked, when used, is the last coding and is applied once; any other transfer coding
    // leaves a body the program cannot read.
    const bool fragmente = !codages_transfert.isEmpty() && codages_transfert.last() == "chunked";
    if (codages_transfert.size() > (fragmente ? 1 : 0)) e.Codage_Illisible = true;

    if (e.Statut == 204 || e.Statut == 304) {
        e.Fin = Fin_Corps::Longueur;
        e.Longueur = 0;
    } else if (fragmente) {
        e.Fin = Fin_Corps::Par_Fragments;
    } else if (transfert) {
        e.Fin = Fin_Corps::A_La_Fermeture;
    } else if (longueur_illisible) {
        // Where the body ends is unknown: the reply is refused whole, its redirection too.
        e.Fin = Fin_Corps::Illisible;
        e.Location.clear();
    } else if (longueur) {
        e.Fin = Fin_Corps::Longueur;
        e.Longueur = *longueur;
    }
    return e;
}

Fin_Entete Chercher_Fin(QByteArrayView octets, qsizetype depuis) {
    const char* const debut = octets.data();
    const qsizetype taille = octets.size();
    for (qsizetype i = std::max<qsizetype>(0, depuis); i < taille;) {
        const void* lf = std::memchr(debut + i, '\n', static_cast<size_t>(taille - i));
        if (!lf) break;
        const qsizetype n = static_cast<const char*>(lf) - debut;
        // The empty line after this line's end: LF, or CR LF.
        qsizetype vide = n + 1;
        if (vide < taille && debut[vide] == '\r') ++vide;
        if (vide < taille && debut[vide] == '\n') return {n > 0 && debut[n - 1] == '\r' ? n - 1 : n, vide + 1};
        i = n + 1;
    }
    return {};
}

qsizetype Lecteur::Lire(QByteArrayView recu) {
    if (etat_ != En_Cours) return 0;
    const qsizetype deja = octets_.size();
    // No more is kept than a head of the bounded size can hold.
    const qsizetype pris = std::min(recu.size(), Taille_Maximale - deja);
    octets_.append(recu.first(pris));
    // Only the new bytes can complete the empty line, with an LF among the two before them
    // (LF CR, then LF in the new bytes).
    const Fin_Entete fin = Chercher_Fin(octets_, deja - 2);
    if (fin.Longueur >= 0) {
        etat_ = Lu;
        entete_ = Lire_Entete(QByteArrayView(octets_).first(fin.Lignes));
        octets_ = QByteArray();
        return fin.Longueur - deja;
    }
    if (octets_.size() >= Taille_Maximale) {
        etat_ = Trop_Long;
        octets_ = QByteArray();
    }
    return pris;
}

}  // namespace Entete_HTTP
