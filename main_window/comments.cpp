/*
 * Runs the comment box of the main window. Focus events swap the placeholder sentence in and out,
 * typing marks the caption as not saved, and the two buttons save or clear the selected auction's
 * comment in the store and in Tab_Commentaire_Enchere. The caption is the state the user sees: the
 * neutral item caption, not saved, or saved. Brancher_Commentaires connects all of this once. Each
 * handler reads the selected row from Gestion_Grilles::Ligne_Enchere_Courante, and a row of 0
 * makes it do nothing.
 */
#include "main_window/comments.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QGroupBox>
#include <QPlainTextEdit>

#include "foundations/diagnostics.h"
#include "foundations/store/auction_records.h"
#include "foundations/store/auction_table.h"
#include "foundations/store/grids.h"
#include "foundations/texts.h"
#include "main_window/application_window.h"
#include "main_window/button_hover.h"
#include "main_window/filters.h"

namespace ui {

namespace {

using Gestion_Langues::Texte_General;

QString Texte(const QPlainTextEdit* boite) { return boite->toPlainText(); }
void Definir_Texte(QPlainTextEdit* boite, const QString& texte) { boite->setPlainText(texte); }

QString Texte_Commentaire() { return Texte(Application::Instance().T_Commentaire); }
void Definir_Texte_Commentaire(const QString& texte) { Definir_Texte(Application::Instance().T_Commentaire, texte); }
void Definir_Titre(int ligne) { Application::Instance().Frame_Commentaire->setTitle(Texte_General(ligne)); }

}  // namespace

void T_Commentaire_GotFocus() {
    // Only the placeholder is cleared, so a real comment stays for editing. A typed text that
    // equals the placeholder sentence is treated as the placeholder.
    if (Texte_Commentaire() != Texte_General(Ligne_General::Aucun_Commentaire)) return;
    Definir_Texte_Commentaire(QString());
    Definir_Titre(Ligne_General::Commentaire_Objet);
}

// The key code is not used. The caption is set only when it differs, so a run of keystrokes sets
// it once.
void T_Commentaire_KeyPress(int&) {
    if (Application::Instance().Frame_Commentaire->title() != Texte_General(Ligne_General::Commentaire_Non_Enregistre))
        Definir_Titre(Ligne_General::Commentaire_Non_Enregistre);
}

void T_Commentaire_LostFocus() {
    // Only a truly empty box gets the placeholder back. Text made only of spaces is kept as it is.
    if (!Texte_Commentaire().isEmpty()) return;
    Definir_Texte_Commentaire(Texte_General(Ligne_General::Aucun_Commentaire));
    Definir_Titre(Ligne_General::Commentaire_Objet);
}

void Photo_Ajouter_Commentaire_Click() {
    const QString commentaire = Texte_Commentaire();
    // Neither an empty box nor the placeholder sentence is ever written to the store as a comment.
    if (commentaire.isEmpty() || commentaire == Texte_General(Ligne_General::Aucun_Commentaire)) return;
    const int r = Gestion_Grilles::Ligne_Enchere_Courante();
    if (r == 0) return;
    if (!Gestion_BDD::Enregistrer_Commentaire_Enchere(Tab_Numero_Objet[r], commentaire)) {
        // The text stays in the box, marked as not saved, for another try.
        Definir_Titre(Ligne_General::Commentaire_Non_Enregistre);
        Gestion_Application::Signaler_Refus_Enregistrement(Gestion_Langues::Ligne_Commentaire_Non_Enregistre);
        return;
    }
    // The in-memory copy changes only after the store has accepted the text, so the two never
    // disagree.
    Tab_Commentaire_Enchere[r] = commentaire;
    Definir_Titre(Ligne_General::Commentaire_Enregistre);
    Activer_Photo_Supprimer_Commentaire();
}

void Photo_Supprimer_Commentaire_Click() {
    const int r = Gestion_Grilles::Ligne_Enchere_Courante();
    if (r == 0) return;
    // When no comment is stored, the box and caption are reset without writing to the store.
    if (!Tab_Commentaire_Enchere[r].isEmpty()) {
        // A stored comment the store will not clear stays shown: it is still there.
        if (!Gestion_BDD::Enregistrer_Commentaire_Enchere(Tab_Numero_Objet[r], QString())) {
            Gestion_Application::Signaler_Refus_Enregistrement(Gestion_Langues::Ligne_Commentaire_Non_Enregistre);
            return;
        }
        Tab_Commentaire_Enchere[r].clear();
    }
    Definir_Texte_Commentaire(Texte_General(Ligne_General::Aucun_Commentaire));
    Definir_Titre(Ligne_General::Commentaire_Objet);
    Desactiver_Photo_Supprimer_Commentaire();
}

void Brancher_Commentaires(Application& fenetre) {
    QObject::connect(fenetre.Photo_Ajouter_Commentaire, &QAbstractButton::clicked, &fenetre,
                     [] { Photo_Ajouter_Commentaire_Click(); });
    QObject::connect(fenetre.Photo_Supprimer_Commentaire, &QAbstractButton::clicked, &fenetre,
                     [] { Photo_Supprimer_Commentaire_Click(); });
    // Only a move of the focus inside the window counts: a context menu opening over the
    // box (its "paste" must land in the empty box) or another window taking the keyboard
    // leaves the box as it is.
    const auto dans_la_fenetre = [](QEvent* e) {
        // The cast holds because this test is only registered for FocusIn and FocusOut events.
        const Qt::FocusReason raison = static_cast<QFocusEvent*>(e)->reason();
        return raison != Qt::PopupFocusReason && raison != Qt::ActiveWindowFocusReason;
    };
    Sur_Evenement(fenetre.T_Commentaire, QEvent::FocusIn, [dans_la_fenetre](QEvent* e) {
        if (dans_la_fenetre(e)) T_Commentaire_GotFocus();
        // Returning false lets the box handle the focus change itself as well, so the caret and
        // selection behave normally.
        return false;
    });
    Sur_Evenement(fenetre.T_Commentaire, QEvent::FocusOut, [dans_la_fenetre](QEvent* e) {
        if (dans_la_fenetre(e)) T_Commentaire_LostFocus();
        return false;
    });
    Sur_Touche_Caractere(fenetre.T_Commentaire, &T_Commentaire_KeyPress);
}

}  // namespace ui
