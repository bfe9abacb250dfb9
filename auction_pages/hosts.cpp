#include "auction_pages/hosts.h"

#include <QUrl>
#include <optional>

namespace {
std::optional<QString>& Liste_Forcee() {
    static std::optional<QString> liste;
    return liste;
}

bool Lire_Cible(const QString& cible, quint16 port_demande, Hotes::Destination& resultat) {
    const QString texte = cible.trimmed();
    if (texte.isEmpty()) return false;
    const qsizetype deux_points = texte.lastIndexOf(QLatin1Char(':'));
    // A bracketed IPv6 address keeps its colons.
    if (deux_points > 0 && !(texte.startsWith(QLatin1Char('[')) && texte.indexOf(QLatin1Char(']'), deux_points) >= 0)) {
        bool ok = false;
        const uint port = texte.mid(deux_points + 1).toUInt(&ok);
        if (!ok || port == 0 || port > 65535) return false;
        resultat.Hote = texte.left(deux_points);
        resultat.Port = static_cast<quint16>(port);
    } else {
        resultat.Hote = texte;
        resultat.Port = port_demande;
    }
    if (resultat.Hote.startsWith(QLatin1Char('[')) && resultat.Hote.endsWith(QLatin1Char(']')))
        resultat.Hote = resultat.Hote.mid(1, resultat.Hote.size() - 2);
    return !resultat.Hote.isEmpty();
}

// The form a name is compared in: its ASCII form, or as it stands, in lower case, when it
// has none (an entry of the list may name a host that is not plain).
QString Cle(const QString& nom) {
    const QString ascii = Hotes::Nom_Ascii(nom);
    return ascii.isEmpty() ? nom.trimmed().toLower() : ascii;
}
}  // namespace

namespace Hotes {

Destination Resoudre(const QString& hote, quint16 port) {
    const QString liste = Liste_Forcee() ? *Liste_Forcee() : qEnvironmentVariable("PIVEX_HOSTS");
    const QString nom = Cle(hote);
    std::optional<Destination> par_defaut;
    for (const QString& entree : liste.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const qsizetype egal = entree.indexOf(QLatin1Char('='));
        if (egal <= 0) continue;
        const QString cle = Cle(entree.left(egal));
        Destination cible;
        if (!Lire_Cible(entree.mid(egal + 1), port, cible)) continue;
        if (cle == nom) return cible;
        if (cle == QLatin1String("*") && !par_defaut) par_defaut = cible;
    }
    if (par_defaut) return *par_defaut;
    return Destination{hote.trimmed(), port};
}

QString Nom_Ascii(const QString& hote) {
    // QUrl::toAce refuses what IDNA cannot convert and gives the name in lower case.
    const QByteArray ascii = QUrl::toAce(hote);
    if (ascii.isEmpty()) return QString();
    for (const char c : ascii) {
        const bool permis = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        if (!permis) return QString();
    }
    return QString::fromLatin1(ascii);
}

bool Adresse_Simple(const QString& adresse) {
    // Whole characters: an invisible format character beyond the first 65536 (a tag
    // character such as U+E0020) comes as two halves that say nothing on their own, and
    // a half without its other half is no character.
    for (qsizetype i = 0; i < adresse.size(); ++i) {
        char32_t u = adresse[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < adresse.size() && adresse[i + 1].isLowSurrogate()) {
            u = QChar::surrogateToUcs4(adresse[i], adresse[i + 1]);
            ++i;
        } else if (QChar::isSurrogate(u)) {
            return false;
        }
        if (u <= 0x20 || (u >= 0x7F && u <= 0x9F) || QChar::isSpace(u)) return false;
        const QChar::Category categorie = QChar::category(u);
        if (categorie == QChar::Other_Format || categorie == QChar::Separator_Line ||
            categorie == QChar::Separator_Paragraph)
            return false;
    }
    return true;
}

void Definir_Correspondances(const QString& liste) { Liste_Forcee() = liste; }
void Oublier_Correspondances() { Liste_Forcee().reset(); }

}  // namespace Hotes
