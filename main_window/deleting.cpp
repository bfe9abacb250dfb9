#include "main_window/deleting.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSet>
#include <QStringList>

#include "auction_pages/hosts.h"
#include "aux_windows/yes_no.h"
#include "foundations/globals.h"
#include "foundations/sites.h"
#include "foundations/store/auction_lists.h"
#include "foundations/store/auction_records.h"
#include "foundations/store/auction_table.h"
#include "foundations/store/database.h"
#include "foundations/store/finished_records.h"
#include "foundations/store/finished_table.h"
#include "foundations/store/grids.h"
#include "foundations/texts.h"
#include "foundations/window_state.h"
#include "main_window/application_window.h"
#include "main_window/browser.h"
#include "main_window/button_hover.h"
#include "main_window/clock_tick.h"
#include "main_window/details.h"
#include "main_window/filters.h"
#include "main_window/selection.h"

namespace ui {

namespace {

using Gestion_Langues::Texte_General;

// The main window active again; its control that had the keyboard before the question has it
// back (the window, enabled again, gave it back).
void Donner_Focus_Fenetre_Principale() {
    if (!Application_En_Fermeture && Application::Charge()) Application::Instance().activateWindow();
}

void Desactiver_Boutons_Liste_Terminee() {
    Desactiver_Photo_Supprimer_2();
    Desactiver_Photo_Supprimer_Tout_2();
    Desactiver_Photo_Voir_Page_Ebay_2();
}

// Deletes the pictures of items whose rows have just left the store, once they are gone: a
// stop in between then leaves a picture without a row, never a row without its picture.
// A picture that another row still names (the item ended twice, or was added again) stays.
void Supprimer_Photos_Sans_Ligne(const QStringList& numeros) {
    QSet<QString> encore;
    if (!Gestion_BDD::Numeros_Objets_Encore_Enregistres(numeros, encore)) return;
    for (const QString& numero : numeros)
        if (!encore.contains(numero)) Supprimer_Photo_Enchere(numero);
}

}  // namespace

void Ouvrir_Navigateur(const QString& V_Adresse) { Ouvrir_Adresse_Navigateur(V_Adresse); }

QString Adresse_Page_Enchere(int site, const QString& numero_objet) {
    return QStringLiteral("http://www.") + Gestion_Sites_Ebay::Get_Domaine_Site_Ebay(site) +
           QStringLiteral("/itm/ws/eBayISAPI.dll?ViewItem&item=") + numero_objet.trimmed();
}

void Supprimer_Photo_Enchere(const QString& numero_objet) {
    if (!Gestion_BDD::Numero_Objet_Valide(numero_objet)) return;
    const QString fichier = Fichier_Photo_Enchere(numero_objet);
    if (QFile::exists(fichier)) QFile::remove(fichier);
}

void Photo_Adresse_Site_DblClick() { Ouvrir_Navigateur(QStringLiteral("http://") + Hotes::Site_Concepteur); }

void Photo_Voir_Page_Ebay_Click() {
    if (Gestion_Grilles::Verifier_Grille_1_Vide()) return;
    const int r = Etat_Application::Grille_1().Row();
    if (r < 1 || r >= Tab_Numero_Objet.size() || r >= Tab_Pays_Site_Ebay.size()) return;
    Ouvrir_Navigateur(Adresse_Page_Enchere(Tab_Pays_Site_Ebay[r], Tab_Numero_Objet[r]));
}

void Photo_Voir_Page_Ebay_2_Click() {
    if (Gestion_Grilles::Verifier_Grille_2_Vide()) return;
    const int r = Etat_Application::Grille_2().Row();
    if (r < 1 || r >= Tab_Numero_Objet_Terminee.size() || r >= Tab_Pays_Site_Ebay_Terminee.size()) return;
    Ouvrir_Navigateur(Adresse_Page_Enchere(Tab_Pays_Site_Ebay_Terminee[r], Tab_Numero_Objet_Terminee[r]));
}

void Photo_Supprimer_Click() {
    if (Gestion_Grilles::Verifier_Grille_1_Vide()) return;
    const int r = Etat_Application::Grille_1().Row();
    if (r < 1 || r >= Tab_Numero_Objet.size()) return;
    // The auction asked about is the one deleted, even if the list is reloaded meanwhile.
    const QString numero_objet = Tab_Numero_Objet[r];

    // An answer that the program's quit overtook is not carried out: the store is closing.
    if (Poser_Question(Texte_General(Ligne_General::Question_Supprimer_Annonce)) !=
        Codes_Reponse_Utilisateur::Reponse_Oui)
        return Donner_Focus_Fenetre_Principale();
    if (Gestion_BDD::Supprimer_Enchere_BDD(numero_objet)) {
        Oublier_Enchere_Terminee_Bloquee(numero_objet);
        Supprimer_Photos_Sans_Ligne({numero_objet});
    }
    Recharger_Encheres_En_Cours();
    Donner_Focus_Fenetre_Principale();
}

void Photo_Supprimer_2_Click() {
    if (Gestion_Grilles::Verifier_Grille_2_Vide()) return;
    const int r = Etat_Application::Grille_2().Row();
    if (r < 1 || r >= Tab_Numero_Objet_Terminee.size()) return;
    const QString numero_objet = Tab_Numero_Objet_Terminee[r];
    if (Gestion_BDD::Supprimer_Enchere_Terminee_BDD(numero_objet)) Supprimer_Photos_Sans_Ligne({numero_objet});
    Recharger_Encheres_Terminees();
    if (Gestion_Grilles::Verifier_Grille_2_Vide()) Desactiver_Boutons_Liste_Terminee();
}

void Photo_Supprimer_Tout_2_Click() {
    if (Poser_Question(Texte_General(Ligne_General::Question_Supprimer_Toutes)) ==
        Codes_Reponse_Utilisateur::Reponse_Oui) {
        FlexGrid& grille = Etat_Application::Grille_2();
        // An empty list still has its one blank row, and the arrays keep the rows of an
        // earlier load: only the rows shown name pictures to delete.
        QStringList numeros;
        if (!Gestion_Grilles::Verifier_Grille_2_Vide()) {
            for (int i = 1; i <= grille.Rows() - 1 && i < Tab_Numero_Objet_Terminee.size(); ++i)
                numeros << Tab_Numero_Objet_Terminee[i];
        }
        // The rows the list shows are those of its last load, with that load's filters and
        // period bounds: the clock has moved since.
        Gestion_BDD::Filtres_Encheres_Terminees affiches = Gestion_BDD::Filtres_Encheres_Terminees_Affichees();
        if (affiches.Moment.Est_Nulle())
            affiches = {Code_Type_Affichage_Enchere(), Code_Date_Affichage_Enchere(), Dates::Maintenant()};
        if (!Gestion_BDD::Supprimer_Encheres_Terminees_Affichees(affiches.Type, affiches.Periode, affiches.Moment)) {
            // Nothing left the store: the list shows it still, and the pictures stay.
            Gestion_BDD::Charger_Encheres_Terminees(affiches.Type, affiches.Periode);
            Grille_2_Click();
            Donner_Focus_Fenetre_Principale();
            return;
        }
        numeros.removeDuplicates();
        Supprimer_Photos_Sans_Ligne(numeros);
        Gestion_Grilles::Vider_Grille_2();
        if (grille.Rows() == 2 && Gestion_Grilles::Verifier_Grille_2_Vide()) Desactiver_Boutons_Liste_Terminee();
        Etat_Application::Label_Encheres_Terminees =
            Texte_General(Ligne_General::Annonces_Terminees) + QStringLiteral(" (0)");
        Etat_Application::Signaler_Changement();
    }
    Donner_Focus_Fenetre_Principale();
}

void Brancher_Suppression(Application& fenetre) {
    QObject::connect(fenetre.Photo_Supprimer, &QAbstractButton::clicked, &fenetre, [] { Photo_Supprimer_Click(); });
    QObject::connect(fenetre.Photo_Supprimer_2, &QAbstractButton::clicked, &fenetre, [] { Photo_Supprimer_2_Click(); });
    QObject::connect(fenetre.Photo_Supprimer_Tout_2, &QAbstractButton::clicked, &fenetre,
                     [] { Photo_Supprimer_Tout_2_Click(); });
    QObject::connect(fenetre.Photo_Voir_Page_Ebay, &QAbstractButton::clicked, &fenetre,
                     [] { Photo_Voir_Page_Ebay_Click(); });
    QObject::connect(fenetre.Photo_Voir_Page_Ebay_2, &QAbstractButton::clicked, &fenetre,
                     [] { Photo_Voir_Page_Ebay_2_Click(); });
    QObject::connect(fenetre.Photo_Adresse_Site, &Bouton_Image::DblClick, &fenetre,
                     [] { Photo_Adresse_Site_DblClick(); });
}

}  // namespace ui
