#include "main_window/clock_tick.h"

#include <QApplication>
#include <QLineEdit>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

#include "auction_pages/wait_loop.h"
#include "aux_windows/notification.h"
#include "aux_windows/sound.h"
#include "foundations/clock.h"
#include "foundations/diagnostics.h"
#include "foundations/globals.h"
#include "foundations/sites.h"
#include "foundations/store/auction_lists.h"
#include "foundations/store/auction_records.h"
#include "foundations/store/auction_table.h"
#include "foundations/store/database.h"
#include "foundations/store/finished_records.h"
#include "foundations/store/grids.h"
#include "foundations/texts.h"
#include "foundations/time_left.h"
#include "foundations/window_state.h"
#include "main_window/application_window.h"
#include "main_window/bid_outcomes.h"
#include "main_window/details.h"
#include "main_window/refresh.h"
#include "main_window/selection.h"
#include "resources/image_lists.h"

bool Clignotement_MAJ = false;

namespace ui {

namespace {

using Gestion_Langues::Get_Texte_General;
using Gestion_Langues::Langue_Francais;

// Auctions whose move to the history failed (the history row could not be written, the
// running row could not be deleted, or it is listed again after the reload). Each is told
// once on the status line and its end notice is not queued again; the move is tried again
// at every later tick. It is forgotten once it leaves the running list: by its move, or by
// the user's deletion.
QSet<QString> g_encheres_bloquees;

bool g_tick_en_cours = false;
// The automatic refresh is asked for and has not started yet.
bool g_rafraichissement_demande = false;

ui::Application* Fenetre() { return ui::Application::Charge() ? &ui::Application::Instance() : nullptr; }

// Notes an auction whose move to the history failed, told once on the status line.
void Bloquer(const QString& numero) {
    if (g_encheres_bloquees.contains(numero)) return;
    g_encheres_bloquees.insert(numero);
    Gestion_Application::Ecrire_Message_Etat(
        Gestion_Langues::Get_Texte_Enregistrement(Langue_Francais, Gestion_Langues::Ligne_Fin_Annonce_Non_Enregistree) +
            QLatin1Char(' ') + numero,
        false);
}

// Moves the ended auctions of the given rows (in row order) to the history, then reloads
// both lists once. The lists end as the move of each auction followed by its own two
// reloads would leave them: the history rows are written in the same order, and the
// running list keeps the row that those successive reloads would have kept current.
void Terminer_Encheres(const QList<int>& lignes) {
    const ui::Selection_Gardee selection = ui::Noter_Selection();
    FlexGrid& grille = Etat_Application::Grille_1();
    int retirees = 0;
    QStringList numeros;
    bool enregistre = false;
    {
        // The moves of the tick reach the disk in one commit.
        Gestion_BDD::Lot_Ecritures lot(QStringLiteral("Debug5.err"));
        for (const int ligne : lignes) {
            const QString numero = Tab_Numero_Objet.value(ligne);
            numeros << numero;
            // The history row and the deletion of the running row go together: a failure of
            // either leaves the auction where it is rather than lost or in both lists.
            const bool deplacee = Gestion_BDD::Deplacer_Enchere_Terminee_BDD(
                numero, Tab_Fin_Enchere.value(ligne), Tab_Titre_Enchere.value(ligne), Tab_Statut_Enchere.value(ligne),
                Tab_Pays_Site_Ebay.value(ligne));
            if (deplacee) ++retirees;
        }
        enregistre = lot.Terminer();
    }
    if (!enregistre) retirees = 0;  // the commit of the tick failed: every move is undone
    if (retirees == 0) {
        // Nothing left the store: the lists stay as they are.
        for (const QString& numero : numeros) Bloquer(numero);
        return;
    }
    // The finished list keeps the filters it was last loaded with, those its two filter
    // boxes show: an end must not turn a filtered view into the whole history.
    const Gestion_BDD::Filtres_Encheres_Terminees filtres = Gestion_BDD::Filtres_Encheres_Terminees_Affichees();
    Gestion_BDD::Charger_Encheres_Terminees(filtres.Type, filtres.Periode);

    // Each reload keeps the current row, or takes the one above when the row removed was
    // the last: the row the reloads before the last one would have left current.
    int ligne_courante = grille.Row() == 0 ? 1 : grille.Row();
    int rangees = grille.Rows();
    for (int i = 0; i + 1 < retirees; ++i) {
        rangees = std::max(2, rangees - 1);
        ligne_courante = Gestion_Grilles::Ligne_Apres_Chargement(rangees, ligne_courante);
    }
    if (ligne_courante != grille.Row()) grille.Row(ligne_courante);
    qint16 ligne_trouvee = 0;
    Gestion_BDD::Charger_Encheres_En_Cours(QString(), ligne_trouvee);
    // Still listed after the reload (the row came back, or the reload failed and left the
    // grid as it was): moving it again would repeat the move and the notice forever.
    // One that has left the list is forgotten at once: the same item added again before
    // the next tick is another watch, with its own end notice.
    QSet<QString> parties(numeros.cbegin(), numeros.cend());
    for (int r = 1; r < grille.Rows(); ++r)
        if (parties.remove(grille.TextMatrix(r, 0))) Bloquer(grille.TextMatrix(r, 0));
    for (const QString& numero : std::as_const(parties)) g_encheres_bloquees.remove(numero);
    if (grille.Rows() == 2 && Gestion_Grilles::Verifier_Grille_1_Vide()) ui::Effacer_Informations_Enchere();
    ui::Retablir_Selection(selection);
    ui::Grille_2_Click();
}

// An auction that the list shows ended, as the store holds it now: a refresh of all writes
// each page as it comes and reloads the list only at its end, so the stored end may have
// moved later, and the title or the status changed, since the list was loaded. The list
// takes the stored values, with which the auction is told and moved. A row that cannot be
// read, or that the store no longer holds, keeps the list's values.
void Relire_Ligne(int ligne) {
    Enchere_En_Memoire stockee;
    bool trouvee = false;
    if (!Gestion_BDD::Lire_Enchere_En_Cours(Tab_Numero_Objet.value(ligne), stockee, trouvee) || !trouvee) return;
    Tab_Fin_Enchere[ligne] = stockee.Fin_Enchere;
    Tab_Titre_Enchere[ligne] = stockee.Titre_Enchere;
    Tab_Statut_Enchere[ligne] = stockee.Statut_Enchere;
    Tab_Pays_Site_Ebay[ligne] = stockee.Pays_Site_Ebay;
}

// Recolours and counts down every running row; the auctions that have ended leave the
// list together, after which the rows are gone through again.
void Passe_Lignes() {
    // An auction that has left the running list is forgotten: the same item listed again
    // later is another watch, with its own end notice.
    if (!g_encheres_bloquees.isEmpty()) {
        QSet<QString> listees;
        if (!Gestion_Grilles::Verifier_Grille_1_Vide())
            for (int i = 1; i < Etat_Application::Grille_1().Rows(); ++i) listees.insert(Tab_Numero_Objet.value(i));
        g_encheres_bloquees.intersect(listees);
    }
    // Each ended auction is tried once per tick: one whose move fails waits for the next.
    QSet<QString> essayees;
    bool recommencer = true;
    while (recommencer && !Gestion_Grilles::Verifier_Grille_1_Vide()) {
        recommencer = false;
        QList<int> terminees;
        const int derniere = Etat_Application::Grille_1().Rows() - 1;
        for (int i = 1; i <= derniere; ++i) {
            Gestion_Grilles::Colorer_Ligne_Grille_1(static_cast<qint16>(i));
            qint32 secondes = Gestion_Application::Secondes_Restantes(i);
            const QString numero = Tab_Numero_Objet.value(i);
            if (secondes < 1 && !essayees.contains(numero)) {
                Relire_Ligne(i);
                secondes = Gestion_Application::Secondes_Restantes(i);
            }
            if (!g_encheres_bloquees.contains(numero) && secondes <= 0 && Tab_Avertir_Fin_Enchere.value(i) > 0) {
                Tab_Avertir_Fin_Enchere[i] = -1;
                Ajouter_Message_En_Attente(Get_Texte_General(Langue_Francais, Ligne_General::Annonce_Terminee), numero,
                                           Tab_Titre_Enchere.value(i));
            }
            if (secondes < 1 && !essayees.contains(numero)) {
                essayees.insert(numero);
                terminees << i;
                continue;
            }
            Etat_Application::Grille_1().TextMatrix(i, 2, Gestion_Date_Heure::Formater_Temps_Restant(secondes));
        }
        if (!terminees.isEmpty()) {
            Terminer_Encheres(terminees);
            recommencer = true;
        }
    }
}

// The automatic refresh waits: the user's own download or a refresh runs, or something
// waits on the stack (a question for its answer, a modal box, a page or a file). Started
// inside such a wait, the refresh would hold it until its own end: an answer already given
// would wait for the whole refresh, and a later click could replace it.
bool Rafraichissement_Automatique_Retenu() {
    return Telechargement_Interactif_En_Cours || Rafraichissement_Global_En_Cours ||
           !Gestion_Application::Aucune_Attente() || QApplication::activeModalWidget();
}

// The automatic refresh of all auctions, started from the event loop once the tick that
// asked for it has returned: the ticks go on during it. One that can no longer run (the
// program quits, the refresh is held as above, the list emptied) is asked for again by the
// next tick's countdown.
void Lancer_Rafraichissement_Automatique() {
    g_rafraichissement_demande = false;
    if (Application_En_Fermeture) return;
    if (Rafraichissement_Automatique_Retenu() || Gestion_Grilles::Verifier_Grille_1_Vide()) return;
    ui::Raffraichir_Tous_Les_Encheres(false);
    if (Application_En_Fermeture) return;
    Redemarrer_Compte_A_Rebours();
}

void Compte_A_Rebours_Rafraichissement() {
    if (Periode_Rafraichissement == -1 || Gestion_Grilles::Verifier_Grille_1_Vide() ||
        Secondes_Avant_Rafraichissement == -1)
        return;
    --Secondes_Avant_Rafraichissement;
    if (Secondes_Avant_Rafraichissement > 0) {
        Ecrire_Temps_Avant_Rafraichir(QLatin1Char(' ') +
                                      Gestion_Date_Heure::Formater_Temps_Restant(Secondes_Avant_Rafraichissement));
        return;
    }
    Ecrire_Temps_Avant_Rafraichir(Get_Texte_General(Langue_Francais, Ligne_General::En_Cours));
    // Tried again at the next tick, after the user's download; not a second refresh while
    // one is asked for or runs.
    ++Secondes_Avant_Rafraichissement;
    if (Rafraichissement_Automatique_Retenu() || g_rafraichissement_demande) return;
    g_rafraichissement_demande = true;
    QTimer::singleShot(0, &Etat_Application::Timer_Gestion_Heure(), &Lancer_Rafraichissement_Automatique);
}

void Afficher_Messages_En_Attente() {
    if (Nombre_Messages_En_Attente < 1 || Rafraichissement_Global_En_Cours || Message_Affiche) return;
    ui::Positionner_Fenetre_Message();
    ui::Message& message = ui::Message::Instance();
    for (int i = 0; i < Nombre_Messages_En_Attente; ++i)
        message.Ajouter_Message(Tab_Messages_En_Attente.value(i), Tab_Numeros_Objets_En_Attente.value(i),
                                Tab_Titres_En_Attente.value(i));
    ui::Jouer_Son_Notification();
    message.Afficher_Message();
    Nombre_Messages_En_Attente = 0;
}

void Clignoter_MAJ() {
    if (!MAJ_Disponible) return;
    Clignotement_MAJ = !Clignotement_MAJ;
    if (auto* f = Fenetre(); f && f->Photo_MAJ)
        f->Photo_MAJ->Montrer_Image(Clignotement_MAJ ? Images_Liste2::Mise_A_Jour_Clignotement
                                                     : Images_Liste2::Mise_A_Jour);
}

}  // namespace

void Redemarrer_Compte_A_Rebours() {
    Secondes_Avant_Rafraichissement = Periode_Rafraichissement;
    Ecrire_Temps_Avant_Rafraichir(Periode_Rafraichissement == -1
                                      ? Get_Texte_General(Langue_Francais, Ligne_General::Desactive)
                                      : Gestion_Date_Heure::Formater_Temps_Restant(Secondes_Avant_Rafraichissement));
}

void Oublier_Encheres_Terminees_Bloquees() { g_encheres_bloquees.clear(); }

void Oublier_Enchere_Terminee_Bloquee(const QString& numero_objet) { g_encheres_bloquees.remove(numero_objet); }

void Timer_Gestion_Heure_Timer() {
    if (g_tick_en_cours || Application_En_Fermeture) return;
    g_tick_en_cours = true;
    // A refresh of all that runs holds its writes in a lot: the tick's own are not part of it.
    Gestion_BDD::Lots_Ecritures::Valider_Lot_En_Cours();

    // 1.
    Heure_Ebay_Courante = Dates::Ajouter_Secondes(Heure_Ebay_Courante, 1);
    // 2.
    if (!Gestion_Grilles::Verifier_Grille_1_Vide()) {
        if (auto* f = Fenetre(); f && f->T_Date_Heure_Ebay) {
            const int ligne = Etat_Application::Grille_1().Row();
            f->T_Date_Heure_Ebay->setText(Gestion_Date_Heure::Formater_Date_Heure(
                Gestion_Application::Heure_Site(Tab_Pays_Site_Ebay.value(ligne))));
        }
    }
    // 3.
    if (!Collection_Resultats_Encheres.isEmpty()) Gestion_Grilles::Traiter_Resultats_Encheres();
    // 4.
    Passe_Lignes();
    // 5.
    Compte_A_Rebours_Rafraichissement();
    // 6.
    Afficher_Messages_En_Attente();
    // 7.
    Clignoter_MAJ();
    // 8. The clock as the synchronisation pair and the computer's clock give it, read in
    // whole seconds: a tick that comes just before a whole second of the computer's clock
    // reads one second less than one just after it, so the reading alone would show a
    // second twice or skip one. It is taken only when it is two seconds or more away.
    const Date lue =
        Dates::Ajouter_Secondes(Heure_Ebay_Synchro, Dates::Secondes_Entre(Heure_Systeme_Synchro, Dates::Maintenant()));
    if (std::abs(Dates::Secondes_Entre(Heure_Ebay_Courante, lue)) >= 2) Heure_Ebay_Courante = lue;

    g_tick_en_cours = false;
}

void Brancher_Horloge(Application& fenetre) {
    QObject::connect(&Etat_Application::Timer_Gestion_Heure(), &QTimer::timeout, &fenetre, &Timer_Gestion_Heure_Timer);
    if (fenetre.Photo_Raffraichir)
        QObject::connect(fenetre.Photo_Raffraichir, &QAbstractButton::clicked, &fenetre, &Photo_Raffraichir_Click);
    if (fenetre.Photo_Raffraichir_Tout)
        QObject::connect(fenetre.Photo_Raffraichir_Tout, &QAbstractButton::clicked, &fenetre,
                         &Photo_Raffraichir_Tout_Click);
}

}  // namespace ui
