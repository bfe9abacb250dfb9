/*
 * Converts millisecond, hour and minute counts to seconds and back, and closes a synchronisation
 * of the eBay clock. Avancer_Heure_Ebay reads and writes the shared globals Compteur_Milisecondes,
 * Heure_Ebay_Courante and the synchronisation pair. It turns the latency into seconds with
 * Convertir_Millisecondes_En_Secondes, then hands the pair to the store. The hours-and-minutes
 * conversion reads each text through Lire_Entier and checks every step against the 32-bit range.
 */
#include "foundations/clock.h"

#include <limits>

#include "foundations/globals.h"
#include "foundations/store/database.h"

namespace {

bool Lire_Entier(const QString& texte, qint64& valeur) {
    bool ok = false;
    // Surrounding blanks are ignored, so " 12 " reads as 12; an empty or non-digit text sets ok to
    // false.
    valeur = texte.trimmed().toLongLong(&ok);
    return ok;
}

}  // namespace

namespace Gestion_Date_Heure {

QString Formater_Date_Heure(Date d) { return Dates::Formater(d, QStringLiteral("dd/mm/yyyy  hh:nn:ss")); }

qint16 Convertir_Millisecondes_En_Secondes(qint32 compteur) {
    // Exactly 1000 ms still gives 0; 2500 gives 2 and 999 gives 0, since the division drops the
    // rest.
    if (compteur <= 1000) return 0;
    const qint32 secondes = compteur / 1000;
    if (secondes > std::numeric_limits<qint16>::max()) return 0;
    return static_cast<qint16>(secondes);
}

void Avancer_Heure_Ebay() {
    // With no latency measured the eBay time stays as it is, but the pair is still taken and
    // stored.
    if (Compteur_Milisecondes != 0) {
        const qint16 latence = Convertir_Millisecondes_En_Secondes(Compteur_Milisecondes);
        Heure_Ebay_Courante = Dates::Ajouter_Secondes(Heure_Ebay_Courante, latence);
        Compteur_Milisecondes = 0;
    }
    Heure_Systeme_Synchro = Dates::Maintenant();
    Heure_Ebay_Synchro = Heure_Ebay_Courante;
    // A failure to store is reported in its own diagnostic file; the clock in memory is set.
    Gestion_BDD::Enregistrer_Heure_Ebay(Heure_Ebay_Courante, Heure_Systeme_Synchro);
}

}  // namespace Gestion_Date_Heure

namespace Gestion_Application {

qint32 Convertir_Heures_Minutes_En_Secondes(const QString& heures, const QString& minutes) {
    qint64 h = 0, m = 0;
    if (!Lire_Entier(heures, h) || !Lire_Entier(minutes, m)) return 0;
    // Both terms fit easily in 64 bits once the inputs are bounded to the 32-bit range.
    if (h < std::numeric_limits<qint32>::min() || h > std::numeric_limits<qint32>::max()) return 0;
    if (m < std::numeric_limits<qint32>::min() || m > std::numeric_limits<qint32>::max()) return 0;
    // For example "2" and "30" give 7200 + 1800 = 9000.
    const qint64 total = h * 3600 + m * 60;
    if (total < std::numeric_limits<qint32>::min() || total > std::numeric_limits<qint32>::max()) return 0;
    return static_cast<qint32>(total);
}

void Convertir_Secondes_En_Heures_Minutes(qint32 secondes, qint32& heures, qint32& minutes) {
    // For example 3725 gives heures 1 and leaves 125, then minutes 2; 45 writes neither output.
    if (secondes >= 3600) {
        heures = secondes / 3600;
        secondes -= heures * 3600;
    }
    if (secondes >= 60) minutes = secondes / 60;
}

}  // namespace Gestion_Application
