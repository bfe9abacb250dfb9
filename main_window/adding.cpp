#include "main_window/adding.h"

#include <QLineEdit>
#include <QMouseEvent>

#include "auction_pages/hosts.h"
#include "auction_pages/http_client.h"
#include "auction_pages/wait_loop.h"
#include "foundations/extraction.h"
#include "foundations/globals.h"
#include "foundations/sites.h"
#include "foundations/store/auction_lists.h"
#include "foundations/store/grids.h"
#include "foundations/texts.h"
#include "foundations/window_state.h"
#include "main_window/application_window.h"
#include "main_window/button_hover.h"
#include "main_window/filters.h"
#include "main_window/selection.h"

namespace ui {

namespace {

using Gestion_Langues::Texte_General;

// The main window enabled and active again, the keyboard in the address box, where the
// next address is pasted.
void Rendre_Fenetre_Principale() {
    Etat_Application::Definir_Enabled(true);
    Application& fenetre = Application::Instance();
    fenetre.activateWindow();
    fenetre.T_Adresse->setFocus(Qt::OtherFocusReason);
}

}  // namespace

void T_Adresse_Change() {
    // The core may change the field while the window is unloaded: nothing to show then.
    if (!Application::Charge()) return;
    if (!Etat_Application::T_Adresse.isEmpty())
        Activer_Photo_Ajouter();
    else
        Desactiver_Photo_Ajouter();
}

void T_Adresse_Click() {
    if (Etat_Application::T_Adresse == Indication_Adresse()) Vider_T_Adresse();
}

void T_Adresse_KeyPress(int& KeyAscii) {
    if (KeyAscii == 13 && Application::Instance().Photo_Ajouter->isEnabled()) Photo_Ajouter_Click();
}

void Vider_T_Adresse() { Etat_Application::Definir_T_Adresse(QString()); }

void Donner_Clavier_T_Adresse() {
    if (!Application::Charge()) return;
    QLineEdit* boite = Application::Instance().T_Adresse;
    boite->setFocus(Qt::OtherFocusReason);
    if (const qsizetype n = boite->text().size(); boite->text() == Indication_Adresse())
        boite->setSelection(static_cast<int>(n), -static_cast<int>(n));
}

void Photo_Ajouter_Click() {
    Telechargement_Interactif_En_Cours = true;
    Adresse_Requete = Etat_Application::T_Adresse.trimmed();

    const auto echec = [](int ligne) {
        Vider_T_Adresse();
        ::Progression::Afficher_Message(Texte_General(ligne), true);
        Telechargement_Interactif_En_Cours = false;
    };

    if (Adresse_Requete.isEmpty()) {
        Vider_T_Adresse();
    } else {
        // The address box, where the address was typed, has the keyboard when the window is
        // enabled again (a busy window closed by the user after a failure).
        if (Application::Charge()) Application::Instance().T_Adresse->setFocus(Qt::OtherFocusReason);
        Etat_Application::Definir_Enabled(false);
        ::Progression::Show();

        Type_Requete_Courante = Types_Requete_HTTP::Page_Objet;
        Etat_Application::Vider_Reponse_HTTP();
        Port_Requete = 80;
        Mode_Rafraichissement = false;

        const qsizetype diese = Adresse_Requete.indexOf(QLatin1Char('#'));
        if (diese >= 0) Adresse_Requete = Adresse_Requete.left(diese);
        // The address goes into the request line as it stands: one holding a line break,
        // a tab or a blank (once the blanks around it are trimmed) is no item address.
        if (!Hotes::Adresse_Simple(Adresse_Requete)) return echec(Ligne_General::Adresse_Incorrecte);

        Serveur_Requete = Gestion_Application::Extraire_Chaine_Entre_Marqueurs(
            Adresse_Requete, QStringList{QStringLiteral("http://")}, 1, QStringLiteral("/"));
        if (Serveur_Requete.isEmpty()) return echec(Ligne_General::Adresse_Incorrecte);
        if (Gestion_Sites_Ebay::Get_Site_Ebay(Serveur_Requete).toInt() == -1)
            return echec(Ligne_General::Site_Ebay_Non_Reconnu);

        ::Progression::Afficher_Message(Texte_General(Ligne_General::Connexion_Ebay_En_Cours), false);
        Etat_Application::Connection_Ebay();
        if (!Gestion_Application::Attendre_Avec_DoEvents(
                [] { return Etat_Requete_Courante != Etats_Telechargement::En_Attente; }))
            return;
        if (Etat_Requete_Courante == Etats_Telechargement::Echoue)
            return echec(Ligne_General::Connexion_Ebay_Impossible);
    }

    Telechargement_Interactif_En_Cours = false;
    if (!::Progression::Progression_Affichee) Rendre_Fenetre_Principale();
}

void Montrer_Enchere_Ajoutee(const QString& numero_objet) {
    Recharger_Encheres_En_Cours(numero_objet);
    Etat_Application::Definir_T_Adresse(QString());
    if (Etat_Application::Desactiver_Photo_Ajouter) Etat_Application::Desactiver_Photo_Ajouter();
    ::Progression::Unload();
}

void Brancher_Enchere_Ajoutee() {
    Etat_Application::Montrer_Enchere_Ajoutee = [](const QString& numero_objet) {
        Montrer_Enchere_Ajoutee(numero_objet);
    };
}

void Brancher_Ajout(Application& fenetre) {
    Brancher_Enchere_Ajoutee();
    // The window hands every change of the box to the field Etat_Application::T_Adresse.
    Etat_Application::T_Adresse_Change = [] { T_Adresse_Change(); };
    Sur_Evenement(fenetre.T_Adresse, QEvent::MouseButtonPress, [](QEvent*) {
        T_Adresse_Click();
        return false;
    });
    Sur_Touche_Caractere(fenetre.T_Adresse, &T_Adresse_KeyPress);
    QObject::connect(fenetre.Photo_Ajouter, &QAbstractButton::clicked, &fenetre, [] { Photo_Ajouter_Click(); });
}

}  // namespace ui
