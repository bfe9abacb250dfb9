/*
 * Measures a span between two dates as clamped whole seconds and turns seconds into the countdown
 * text. Secondes_Restantes joins the two: it reads a running row's site and end from the in-memory
 * tables and measures against that site's clock from Heure_Site. Ajouter_Unite builds the text one
 * unit at a time, so leading zero units are left out and later zero units are padded.
 */
#include "foundations/time_left.h"

#include <charconv>
#include <limits>

#include "foundations/globals.h"
#include "foundations/sites.h"
#include "foundations/store/auction_table.h"

namespace {

// Appends a two-digit (at least) number followed by its unit; a zero unit shows as "00"
// only once the text has started.
void Ajouter_Unite(QString& texte, qint64 valeur, const char* unite) {
    // A zero unit adds nothing while the text is still empty, so 59 seconds gives "59s" and not
    // "00j 00h 00m 59s".
    if (valeur != 0) {
        // Only one-digit values get the padding zero; 100 days prints all three digits, as "100j
        // ".
        if (valeur <= 9) texte += QLatin1Char('0');
        char chiffres[24];
        // 24 characters hold any qint64 in decimal, so the conversion cannot run out of room.
        const auto fin = std::to_chars(chiffres, chiffres + sizeof chiffres, valeur).ptr;
        texte += QLatin1StringView(chiffres, fin - chiffres);
        texte += QLatin1String(unite);
    } else if (!texte.isEmpty()) {
        texte += QLatin1String("00");
        texte += QLatin1String(unite);
    }
}

}  // namespace

namespace Gestion_Date_Heure {

qint32 Calculer_Secondes_Entre_Dates(Date de, Date a) {
    if (a < de) return 0;
    const qint64 secondes = Dates::Secondes_Entre(de, a);
    // Clamping keeps a very long span from wrapping to a negative or zero count, which would read
    // as "ended".
    if (secondes > std::numeric_limits<qint32>::max()) return std::numeric_limits<qint32>::max();
    return static_cast<qint32>(secondes);
}

QString Formater_Temps_Restant(qint32 secondes) {
    qint64 x = secondes;
    qint64 jours = 0, heures = 0, minutes = 0;
    // Worked case: 90061 gives 1 day with 3661 left, then 1 hour with 61 left, then 1 minute with
    // 1 left, so the text is "01j 01h 01m 01s".
    if (x > 86400) {
        jours = x / 86400;
        x -= jours * 86400;
    }
    if (x > 3600) {
        heures = x / 3600;
        x -= heures * 3600;
    }
    if (x > 60) {
        minutes = x / 60;
        x -= minutes * 60;
    }
    // Zero and any negative input reach this line, since every division above is skipped.
    if (jours <= 0 && heures <= 0 && minutes <= 0 && x <= 0) return QStringLiteral("      Terminée");
    QString texte;
    texte.reserve(16);  // "01j 02h 03m 04s": one allocation for every row of every tick
    Ajouter_Unite(texte, jours, "j ");
    Ajouter_Unite(texte, heures, "h ");
    Ajouter_Unite(texte, minutes, "m ");
    Ajouter_Unite(texte, x, "s");
    return texte;
}

}  // namespace Gestion_Date_Heure

namespace Gestion_Application {

Date Heure_Site(qint16 site) {
    return Dates::Ajouter_Heures(Heure_Ebay_Courante, Gestion_Sites_Ebay::Get_Decalage_Horaire_Site(site));
}

qint32 Secondes_Restantes(int ligne) {
    return Gestion_Date_Heure::Calculer_Secondes_Entre_Dates(Heure_Site(Tab_Pays_Site_Ebay.value(ligne)),
                                                             Tab_Fin_Enchere.value(ligne));
}

}  // namespace Gestion_Application
