/*
 * Drains the pending bid outcomes into the store. Each code that matches a row of the running list
 * is written with its trigger and, for codes 3 to 7 and 9 to 16, queued as a notice built from the
 * French failure texts. Whatever is left is matched against the finished list and written without
 * a notice. Each list is reloaded at most once, and only when one of its rows changed.
 */
#include "main_window/bid_outcomes.h"

#include "foundations/store/auction_lists.h"
#include "foundations/store/auction_records.h"
#include "foundations/store/auction_table.h"
#include "foundations/store/finished_records.h"
#include "foundations/store/finished_table.h"
#include "foundations/store/grids.h"
#include "foundations/texts.h"
#include "main_window/filters.h"
#include "main_window/selection.h"
#include "aux_windows/notification.h"

// Every entry that matches a listed auction is removed once it is written. An item number that
// neither list shows stays here and is looked up again at later ticks.
QMap<QString, qint16> Collection_Resultats_Encheres;

namespace {

using namespace Gestion_Langues;

// The cause row of Get_Texte_Echec_Enchere for each code that has one.
int Ligne_Cause(qint16 code) {
    // The notified codes 9 to 15 have no cause row here and get 0, which Message_Resultat_Enchere
    // reads as "no cause". For example, code 12 yields only the opening sentence, while code 16
    // appends cause row 9.
    switch (code) {
    case 3:
        return 2;
    case 4:
        return 3;
    case 5:
        return 4;
    case 6:
        return 5;
    case 7:
        return 6;
    case 16:
        return 9;
    default:
        return 0;
    }
}

// Codes 0 to 2, code 8, negative codes and codes above 16 write their status silently.
bool Avec_Notification(qint16 code) { return (code >= 3 && code <= 7) || (code >= 9 && code <= 16); }

}  // namespace

namespace Gestion_Grilles {

qint16 Declenchement_Resultat_Enchere(qint16 code) { return (code == 6 || code == 11) ? 1 : 0; }

QString Message_Resultat_Enchere(qint16 code) {
    if (!Avec_Notification(code)) return QString();
    QString texte = Get_Texte_Echec_Enchere(Langue_Francais, Ligne_Echec_Enchere::Enchere_Impossible);
    if (const int cause = Ligne_Cause(code))
        texte += QLatin1Char(' ') + Get_Texte_Echec_Enchere(Langue_Francais, cause);
    return texte;
}

void Traiter_Resultats_Encheres() {
    if (Collection_Resultats_Encheres.isEmpty()) return;

    // 1. Running auctions.
    bool encheres_modifiees = false;
    if (!Verifier_Grille_1_Vide()) {
        const int derniere = Etat_Application::Grille_1().Rows() - 1;
        for (int i = 1; i <= derniere; ++i) {
            const QString numero = Tab_Numero_Objet.value(i);
            const auto it = Collection_Resultats_Encheres.constFind(numero);
            // An empty item number is skipped even if the map happens to hold an empty key.
            if (numero.isEmpty() || it == Collection_Resultats_Encheres.constEnd()) continue;
            const qint16 code = it.value();
            Gestion_BDD::Modifier_Statut_Enchere(numero, code, Declenchement_Resultat_Enchere(code));
            Collection_Resultats_Encheres.remove(numero);
            encheres_modifiees = true;
            if (Avec_Notification(code))
                Ajouter_Message_En_Attente(Message_Resultat_Enchere(code), numero, Tab_Titre_Enchere.value(i));
            // The loop stops once every outcome has been used, and the finished-list pass below
            // then does nothing.
            if (Collection_Resultats_Encheres.isEmpty()) break;
        }
    }
    // 2. The user's auction stays selected: the rows may have moved since the list was
    // loaded (the pages a refresh of all has written so far).
    if (encheres_modifiees) ui::Recharger_Encheres_En_Cours();

    // 3. Finished auctions that the finished list shows.
    bool terminees_modifiees = false;
    // Only outcomes that no running row matched reach this pass.
    if (!Collection_Resultats_Encheres.isEmpty() && !Verifier_Grille_2_Vide()) {
        const int derniere = Etat_Application::Grille_2().Rows() - 1;
        for (int i = 1; i <= derniere; ++i) {
            const QString numero = Tab_Numero_Objet_Terminee.value(i);
            const auto it = Collection_Resultats_Encheres.constFind(numero);
            if (numero.isEmpty() || it == Collection_Resultats_Encheres.constEnd()) continue;
            Gestion_BDD::Modifier_Statut_Enchere_Terminee(numero, it.value());
            Collection_Resultats_Encheres.remove(numero);
            terminees_modifiees = true;
            if (Collection_Resultats_Encheres.isEmpty()) break;
        }
    }
    // 4.
    if (terminees_modifiees) {
        ui::Recharger_Encheres_Terminees();
    }
}

}  // namespace Gestion_Grilles
