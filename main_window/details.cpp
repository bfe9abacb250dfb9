// The detail panels of the selected running auction, the seller-rating gauge and the
// item picture.
#include "main_window/details.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <cmath>

#include "foundations/clock.h"
#include "foundations/globals.h"
#include "foundations/sites.h"
#include "foundations/store/auction_table.h"
#include "foundations/store/database.h"
#include "foundations/store/grids.h"
#include "foundations/text_repair.h"
#include "foundations/texts.h"
#include "foundations/window_state.h"
#include "main_window/application_window.h"
#include "main_window/button_hover.h"
#include "main_window/deleting.h"
#include "main_window/flex_grid_view.h"
#include "resources/image_lists.h"

namespace ui {
namespace {

// At this scale a 100% rating fills 1885 twips, which is about 126 pixels at kTwipsParPixel.
constexpr double kTwipsParPoint = 18.85;  // gauge scale: twips per percentage point
// The margin is in twips and is taken from both the width and the height of the frame before a
// picture is fitted.
constexpr int kMargePhoto = 50;           // room the item picture leaves inside its frame
// Every twip and pixel conversion in this file divides or multiplies by this one factor.
constexpr int kTwipsParPixel = 15;

// Definir la couleur noire is used by Activer_Informations_Enchere on Label_Avertir, against the
// grey that Effacer_Informations_Enchere gives it.
const QColor kNoir(0, 0, 0);  // the warnings-tab label while an auction is shown

// The fill width of the gauge in twips.
float g_largeur_barre = 0.0F;

using Gestion_Langues::Texte_General;

// An amount as the panels write it: a point as decimal mark, no thousands separator.
QString N(double valeur) { return Gestion_Application::Formater_Nombre(valeur); }
// Used for the approximate amounts of the two totals, which are computed here rather than read
// from the store.
QString N2(double valeur) { return Gestion_Application::Formater_Nombre_Deux_Decimales(valeur); }

// A price in the auction's currency, then its approximate amount in the site's currency
// when there is one: "12,5 USD (10,2 EUR)".
QString Prix_Et_Montant_Approche(double prix, const QString& devise, const QString& approche,
                                 const QString& devise_site) {
    // Without an approximate amount only the auction's own price and currency are written, for
    // example "12.5 USD".
    QString texte = N(prix) + QLatin1Char(' ') + devise;
    if (!approche.isEmpty())
        texte += QStringLiteral(" (") + approche + QLatin1Char(' ') + devise_site + QLatin1Char(')');
    return texte;
}

// The maximum price in the input box: the same digits with the French decimal comma,
// which the bid-order validation reads back.
QString Texte_Saisie(double valeur) {
    // N writes a point as decimal mark; turning it into a comma gives, for example, "12,5" for
    // 12.5.
    QString texte = N(valeur);
    texte.replace(QLatin1Char('.'), QLatin1Char(','));
    return texte;
}

// ---- Texts of the various kinds of controls ----------------------------------------
void Texte(QLineEdit* w, const QString& t) {
    // Each setter below does nothing on a null widget, so a control missing from the window is
    // simply skipped.
    if (w) w->setText(t);
}
void Texte(QPlainTextEdit* w, const QString& t) {
    if (w) w->setPlainText(t);
}
void Texte(QLabel* w, const QString& t) {
    if (w) w->setText(t);
}
void Texte(QGroupBox* w, const QString& t) {
    if (w) w->setTitle(t);
}
void Texte(QAbstractButton* w, const QString& t) {
    if (w) w->setText(t);
}

// A missing box reads as an empty text.
QString Lire_Texte(const QLineEdit* w) { return w ? w->text() : QString(); }

void Actif(QWidget* w, bool actif) {
    if (w) w->setEnabled(actif);
}
void Visible(QWidget* w, bool visible) {
    if (w) w->setVisible(visible);
}

void Couleur(QWidget* w, const QColor& couleur) {
    if (w) Couleur_Texte(w, couleur);
}

void Image(QLabel* w, const QPixmap& image) {
    if (w) w->setPixmap(image);
}

void Cocher(QAbstractButton* w, bool coche) {
    if (w) w->setChecked(coche);
}

// An entry of a list box; -1 chooses none. An index the list does not hold is refused.
void Choisir(QComboBox* w, int index) {
    // An index outside -1..count-1 leaves the current choice unchanged.
    if (w && index >= -1 && index < w->count()) w->setCurrentIndex(index);
}

// A list showing its placeholder: no entry chosen, the text in the edit field.
void Texte_Indicatif(QComboBox* w, const QString& texte) {
    if (!w) return;
    // The choice is cleared first, so the text written next is not taken for a chosen entry.
    w->setCurrentIndex(-1);
    w->setEditText(texte);
}

// A list showing one of its entries, found by its text (the placeholder's way for an
// entry the list lacks).
void Choisir_Texte(QComboBox* w, const QString& texte) {
    if (!w) return;
    // findText returns -1 when no entry matches. That index clears the choice, and the text is
    // then written into the edit field.
    const int index = w->findText(texte);
    w->setCurrentIndex(index);
    if (index < 0) w->setEditText(texte);
}

// The fill width in twips, and the fill widget at the nearest whole pixel.
void Definir_Largeur_Barre(Application& f, float largeur) {
    // The twips value is kept in full, because Timer_Progression_Barre_Timer grows it step by
    // step; only the widget is rounded. For example 157 twips gives 10 pixels.
    g_largeur_barre = largeur;
    if (QWidget* barre = f.Barre_Progression_1) {
        const int pixels = static_cast<int>(std::lround(largeur / kTwipsParPixel));
        barre->setGeometry(barre->x(), barre->y(), pixels, barre->height());
    }
}

// The frame box's rectangle in twips, in the coordinates of the picture box's container.
QRect Cadre_En_Twips(const QWidget* cadre, const QWidget* photo) {
    // The geometry of a widget is in its parent's coordinates.
    QRect pixels = cadre->geometry();
    const QWidget* conteneur = photo->parentWidget();
    // When the frame and the picture have different parents, the frame's corner goes through
    // global coordinates into the picture's container. The picture can then be placed directly
    // with setGeometry.
    if (cadre->parentWidget() != conteneur && conteneur && cadre->parentWidget())
        pixels.moveTopLeft(conteneur->mapFromGlobal(cadre->parentWidget()->mapToGlobal(pixels.topLeft())));
    return QRect(pixels.x() * kTwipsParPixel, pixels.y() * kTwipsParPixel, pixels.width() * kTwipsParPixel,
                 pixels.height() * kTwipsParPixel);
}

// Rounds to the nearest pixel, for example 2950 twips to 197 pixels.
int Vers_Pixels(int twips) { return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsParPixel)); }

// Shows the stored warning settings of row r on the warnings tab, which becomes usable.
void Afficher_Avertissements(Application& f, int r) {
    // The five warning boxes become usable for every auction shown, whatever settings are stored.
    for (QAbstractButton* case_a_cocher : {static_cast<QAbstractButton*>(f.Check_Temps_Avant_Fin_Enchere),
                                           static_cast<QAbstractButton*>(f.Check_Si_Enchere_Depasse_Montant),
                                           static_cast<QAbstractButton*>(f.Check_Si_Prix_Max_Depasse),
                                           static_cast<QAbstractButton*>(f.Check_A_Chaque_Nouvelle_Enchere),
                                           static_cast<QAbstractButton*>(f.Check_Fin_Enchere)})
        Actif(case_a_cocher, true);

    // A row beyond the array reads as -1. Zero or less leaves the box unticked and the hour and
    // minute lists on their placeholders. For example 5400 seconds shows "01" hours and "30"
    // minutes.
    const qint32 secondes = Tab_Avertir_Secondes_Avant_Fin_Enchere.value(r, -1);
    if (secondes > 0) {
        Cocher(f.Check_Temps_Avant_Fin_Enchere, true);
        const qint32 heures = secondes / 3600;
        const qint32 minutes = (secondes % 3600) / 60;
        Choisir_Texte(f.C_Heures_Avant_Fin, QStringLiteral("%1").arg(heures, 2, 10, QLatin1Char('0')));
        Choisir_Texte(f.C_Minutes_Avant_Fin, QStringLiteral("%1").arg(minutes, 2, 10, QLatin1Char('0')));
        Actif(f.C_Heures_Avant_Fin, true);
        Actif(f.C_Minutes_Avant_Fin, true);
    }
    // The same rule applies here: only a positive amount ticks the box and fills and enables the
    // amount field.
    const double montant = Tab_Avertir_Si_Enchere_Depasse_Montant.value(r, -1);
    if (montant > 0) {
        Cocher(f.Check_Si_Enchere_Depasse_Montant, true);
        Texte(f.T_Montant_A_Depasser, N(montant));
        Actif(f.T_Montant_A_Depasser, true);
    }
    // These three settings are stored as 1 when ticked. Any other value, or a missing row, leaves
    // the box unticked.
    Cocher(f.Check_Si_Prix_Max_Depasse, Tab_Avertir_Si_Prix_Max_Depasse.value(r) == 1);
    Cocher(f.Check_A_Chaque_Nouvelle_Enchere, Tab_Avertir_A_Chaque_Nouvelle_Enchere.value(r) == 1);
    Cocher(f.Check_Fin_Enchere, Tab_Avertir_Fin_Enchere.value(r) == 1);
    // The validation button is enabled even when no warning is set, so every warning can be
    // switched off.
    Activer_Photo_Valider_Avertir();
}

// The shift state as a bit set: 1 shift, 2 control, 4 alt.
int Etat_Majuscules(Qt::KeyboardModifiers m) {
    // For example, Shift together with Control gives 3.
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

// Sees every mouse button released in the program, before the widget it is for (which may
// be disabled and drop it).
class Suivi_Relachement : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning false passes every event on unchanged, so the target widget still gets its
    // release.
    bool eventFilter(QObject*, QEvent* evenement) override {
        if (evenement->type() == QEvent::MouseButtonRelease) Bouton_Souris_Relache();
        return false;
    }
};

// The key code the grids' handlers know: 46 for the Delete key, 0 for any other key (Qt's
// own numbers would collide: the point key is 46 there).
int Code_Touche(int touche) { return touche == Qt::Key_Delete ? 46 : 0; }

}  // namespace

// ---- Selection -------------------------------------------------------------------------

void Grille_1_Click() {
    if (!Application::Charge()) return;
    Application& f = Application::Instance();
    FlexGrid& grille = Etat_Application::Grille_1();

    // The selection is reduced to the current row, so only one auction is ever highlighted.
    grille.RowSel(grille.Row());
    // Clicking the row already shown changes nothing, so a price being typed or warning settings
    // being changed are kept.
    if (grille.Row() == Ligne_Selectionnee) return;
    // On an empty list the panels are cleared, but Ligne_Selectionnee keeps its value.
    if (Gestion_Grilles::Verifier_Grille_1_Vide()) {
        Effacer_Informations_Enchere();
        return;
    }
    const int r = grille.Row();
    Ligne_Selectionnee = static_cast<qint16>(r);
    // The panels are cleared before they are enabled and filled, so no value of the previous
    // auction can remain.
    Effacer_Informations_Enchere();
    Activer_Informations_Enchere();

    using namespace Gestion_Sites_Ebay;
    const int site = Tab_Pays_Site_Ebay.value(r);
    const QString D = Get_Libelle_Devise(Tab_Devise_Enchere.value(r));
    const QString S = Get_Devise_Site(site);

    // Bid-order tab and current bid.
    const double enchere = Tab_Enchere_En_Cours.value(r);
    const double enchere_approx = Tab_Montant_Devise_Enchere_En_Cours.value(r);
    double taux_enchere = 0;
    bool taux_enchere_connu = false;
    // With no current bid amount, the bid-order controls stay disabled and the tab label turns
    // red.
    if (enchere > 0) {
        // When the status is Statuts_Enchere::Vente, the bid-order controls also stay disabled and
        // the label is red, even with a bid amount.
        if (Tab_Statut_Enchere.value(r) != Statuts_Enchere::Vente) {
            Actif(f.C_Nombre_Secondes, true);
            // A row with no stored choice reads as -1, which leaves no entry chosen.
            Choisir(f.C_Nombre_Secondes, Tab_Choix_Nombre_Secondes.value(r, -1));
            Actif(f.Label_Nombre_Secondes, true);
            Actif(f.T_Prix_Max, true);
            // The comma form is the one the bid-order validation reads back.
            Texte(f.T_Prix_Max, Texte_Saisie(Tab_Prix_Max.value(r)));
            Actif(f.Label_Prix_Max, true);
            Texte(f.Label_Prix_Max,
                  Texte_General(Ligne_General::Prix_Maximum) + QStringLiteral(" (") + D + QStringLiteral(")"));
            Activer_Photo_Valider();
            Activer_Photo_Annuler();
            Couleur(f.Label_Encherir, Vert_Onglet);
            const double minimum = Tab_Enchere_Minimum.value(r);
            // The minimum bid line is written only when a positive minimum is stored. Otherwise it
            // stays empty, as Effacer_Informations_Enchere left it.
            if (minimum > 0)
                Texte(f.Label_Prix_Minimum, Texte_General(Ligne_General::Saisissez) + QLatin1Char(' ') +
                                                Gestion_BDD::Nombre_SQL(minimum).trimmed() + QLatin1Char(' ') + D +
                                                QLatin1Char(' ') + Texte_General(Ligne_General::Au_Minimum));
        } else {
            Couleur(f.Label_Encherir, Rouge_Onglet);
        }
        if (enchere_approx > 0) {
            // The rate is the auction's amount per unit of the site's currency. For example a bid
            // of 12.5 with an approximate 10.2 gives 1.2255, and with 2.5 of shipping the total's
            // approximate amount is 15 / 1.2255 = 12.24.
            taux_enchere = enchere / enchere_approx;
            taux_enchere_connu = true;
        }
        Texte(f.T_Prix, Prix_Et_Montant_Approche(enchere, D, enchere_approx > 0 ? N(enchere_approx) : QString(), S));
    } else {
        Couleur(f.Label_Encherir, Rouge_Onglet);
    }

    // Buy-it-now price.
    const double achat = Tab_Montant_Achat_Immediat.value(r);
    const double achat_approx = Tab_Montant_Devise_Achat_Immediat.value(r);
    if (achat > 0) {
        Actif(f.Label_Achat_Immediat, true);
        Texte(f.T_Montant_Achat_Immediat,
              Prix_Et_Montant_Approche(achat, D, achat_approx > 0 ? N(achat_approx) : QString(), S));
    }

    // Shipping and the two totals.
    const double port = Tab_Frais_Livraison.value(r);
    if (port > 0) {
        Texte(f.T_Frais_Livraison, N(port) + QLatin1Char(' ') + D);
        // The totals' approximate amounts: at the rate of the price's own, on two decimals.
        if (enchere > 0) {
            // Without a known rate, the bid total is shown in the auction's currency only.
            const bool approche = enchere_approx > 0 && taux_enchere_connu;
            Texte(f.T_Prix_Total_Encheres,
                  Prix_Et_Montant_Approche(enchere + port, D,
                                           approche ? N2((enchere + port) / taux_enchere) : QString(), S));
        }
        if (achat > 0) {
            // A rate of 0 is never used as a divisor, because the same condition guards the
            // division below.
            const double taux_achat = achat_approx > 0 ? achat / achat_approx : 0;
            Texte(f.T_Prix_Total_Achat_Immediat,
                  Prix_Et_Montant_Approche(achat + port, D,
                                           achat_approx > 0 ? N2((achat + port) / taux_achat) : QString(), S));
        }
    } else {
        // Without shipping, each total repeats the text of its price box, approximate amount
        // included.
        if (enchere > 0) Texte(f.T_Prix_Total_Encheres, Lire_Texte(f.T_Prix));
        if (achat > 0) Texte(f.T_Prix_Total_Achat_Immediat, Lire_Texte(f.T_Montant_Achat_Immediat));
    }

    // Item, site and seller.
    Texte(f.T_Numero_Objet, Tab_Numero_Objet.value(r));
    Texte(f.T_Fin_Enchere, Dates::Formater(Tab_Fin_Enchere.value(r), QStringLiteral("dd/mm/yy - hh:nn:ss")));
    Texte(f.T_Site_Ebay, Get_Pays_Site_Ebay(site));
    Texte(f.T_Vendeur, Tab_Pseudo_Vendeur.value(r));
    Texte(f.T_Nombre_Evaluations, QString::number(Tab_Profil_Evaluation.value(r)));

    // Comment.
    const QString commentaire = Tab_Commentaire_Enchere.value(r);
    if (commentaire.isEmpty()) {
        Texte(f.T_Commentaire, Texte_General(Ligne_General::Aucun_Commentaire));
        Texte(f.Frame_Commentaire, Texte_General(Ligne_General::Commentaire_Objet));
    } else {
        Texte(f.T_Commentaire, commentaire);
        Texte(f.Frame_Commentaire, Texte_General(Ligne_General::Commentaire_Enregistre));
        Activer_Photo_Supprimer_Commentaire();
    }

    // The warnings tab shows the auction's stored settings back.
    Afficher_Avertissements(f, r);

    // The site's own clock and flag.
    Texte(f.T_Date_Heure_Ebay, Gestion_Date_Heure::Formater_Date_Heure(
                                   Dates::Ajouter_Heures(Heure_Ebay_Courante, Get_Decalage_Horaire_Site(site))));
    // Only site codes from 1 up to, but not including, Drapeau_Neutre have a flag. Any other code
    // keeps the neutral flag set while clearing.
    if (site >= 1 && site < Images_Liste1::Drapeau_Neutre) Image(f.Photo_Drapeaux, Image_Liste1(site));

    // The gauge was reset to zero width while clearing, so this timer animates it from empty up to
    // the seller's rating.
    if (f.Timer_Progression_Barre) f.Timer_Progression_Barre->start();

    // The Power Seller picture stays hidden, as clearing left it, unless the stored flag is 1.
    if (Tab_Power_Seller.value(r) == 1) {
        Visible(f.Photo_PowerSeller, true);
        Image(f.Photo_PowerSeller, Image_Liste2(Images_Liste2::PowerSeller));
    }

    // The row goes through qint16 here, as it did for Ligne_Selectionnee.
    Afficher_Photo_Enchere(static_cast<qint16>(r));
}

void Grille_1_SelChange() {
    // A selection change to the row already shown is dropped here; Grille_1_Click also checks
    // this.
    if (Etat_Application::Grille_1().Row() != Ligne_Selectionnee) Grille_1_Click();
}

void Grille_2_Click() {
    if (!Application::Charge()) return;
    FlexGrid& grille = Etat_Application::Grille_2();
    // The finished list keeps no selected row, so every click sets its three buttons again from
    // whether the list is empty.
    grille.RowSel(grille.Row());
    if (Gestion_Grilles::Verifier_Grille_2_Vide()) {
        Desactiver_Photo_Supprimer_2();
        Desactiver_Photo_Voir_Page_Ebay_2();
        Desactiver_Photo_Supprimer_Tout_2();
    } else {
        Activer_Photo_Supprimer_2();
        Activer_Photo_Voir_Page_Ebay_2();
        Activer_Photo_Supprimer_Tout_2();
    }
}

void Grille_1_KeyDown(int KeyCode, int /*Shift*/) {
    // 46 is the value Code_Touche gives for the Delete key. The shift state is not used.
    if (KeyCode == 46) Photo_Supprimer_Click();
}

void Grille_2_KeyDown(int KeyCode, int /*Shift*/) {
    if (KeyCode == 46) Photo_Supprimer_2_Click();
}

// Drawing is held from a mouse press until its release, and Bouton_Souris_Relache makes sure the
// release always turns it back on.
void Grille_1_MouseDown() { Etat_Application::Grille_1().Redraw(false); }
void Grille_1_MouseUp() { Etat_Application::Grille_1().Redraw(true); }
void Grille_2_MouseDown() { Etat_Application::Grille_2().Redraw(false); }
void Grille_2_MouseUp() { Etat_Application::Grille_2().Redraw(true); }

void Bouton_Souris_Relache() {
    // A grid still held gets its drawing back even when the release went to another widget or a
    // disabled one.
    if (!Etat_Application::Grille_1().Redraw()) Grille_1_MouseUp();
    if (!Etat_Application::Grille_2().Redraw()) Grille_2_MouseUp();
}

void Effacer_Informations_Enchere() {
    if (!Application::Charge()) return;
    Application& f = Application::Instance();

    Actif(f.C_Nombre_Secondes, false);
    // -1 leaves the seconds list with no entry chosen.
    Choisir(f.C_Nombre_Secondes, -1);
    Actif(f.T_Prix_Max, false);
    Visible(f.Photo_Enchere, false);
    // Resetting the width to 0 also resets the value the gauge timer grows from.
    Definir_Largeur_Barre(f, 0.0F);
    Visible(f.Barre_Progression_1, false);
    Visible(f.Photo_Smile, false);
    Visible(f.Photo_PowerSeller, false);

    Desactiver_Photo_Raffraichir();
    Desactiver_Photo_Supprimer();
    Desactiver_Photo_Voir_Page_Ebay();
    Desactiver_Photo_Valider();
    Desactiver_Photo_Annuler();
    Desactiver_Photo_Valider_Avertir();
    Desactiver_Photo_Ajouter_Commentaire();
    Desactiver_Photo_Supprimer_Commentaire();

    Texte(f.T_Montant_Achat_Immediat, QString());
    Texte(f.T_Date_Heure_Ebay, QString());
    Texte(f.T_Site_Ebay, QString());
    Texte(f.T_Vendeur, QString());
    Texte(f.T_Nombre_Evaluations, QString());
    Texte(f.T_Prix, QString());
    Texte(f.T_Fin_Enchere, QString());
    Texte(f.Label_Progression_1, QString());
    Texte(f.Label_Progression_2, QString());
    Texte(f.T_Prix_Max, QString());
    Texte(f.T_Numero_Objet, QString());
    Texte(f.Label_Prix_Minimum, QString());
    Texte(f.T_Frais_Livraison, QString());
    Texte(f.T_Commentaire, QString());
    Texte(f.T_Prix_Total_Encheres, QString());
    Texte(f.T_Prix_Total_Achat_Immediat, QString());
    Actif(f.T_Commentaire, false);
    // The neutral flag stays until Grille_1_Click shows a site that has a flag.
    Image(f.Photo_Drapeaux, Image_Liste1(Images_Liste1::Drapeau_Neutre));

    for (QWidget* etiquette :
         {static_cast<QWidget*>(f.Label_Numero_Objet), static_cast<QWidget*>(f.Label_Achat_Immediat),
          static_cast<QWidget*>(f.Label_Fin_De_L_enchere), static_cast<QWidget*>(f.Label_Nombre_Secondes),
          static_cast<QWidget*>(f.Label_Prix_Max), static_cast<QWidget*>(f.Label_Evaluations_Vendeur),
          static_cast<QWidget*>(f.Label_Enchere), static_cast<QWidget*>(f.Label_Frais_Port)})
        Actif(etiquette, false);
    Texte(f.Label_Prix_Max, Texte_General(Ligne_General::Prix_Maximum));
    Texte(f.Check_Si_Enchere_Depasse_Montant, Texte_General(Ligne_General::Si_Enchere_Depasse_Montant));
    Couleur(f.Label_Avertir, Gris_Onglet);
    Couleur(f.Label_Encherir, Gris_Onglet);

    // Check_Fin_Enchere keeps its tick here; Afficher_Avertissements sets it from the row whenever
    // an auction is shown.
    Cocher(f.Check_Temps_Avant_Fin_Enchere, false);
    Cocher(f.Check_Si_Enchere_Depasse_Montant, false);
    Cocher(f.Check_Si_Prix_Max_Depasse, false);
    Cocher(f.Check_A_Chaque_Nouvelle_Enchere, false);
    for (QWidget* case_a_cocher :
         {static_cast<QWidget*>(f.Check_Temps_Avant_Fin_Enchere),
          static_cast<QWidget*>(f.Check_Si_Enchere_Depasse_Montant), static_cast<QWidget*>(f.Check_Si_Prix_Max_Depasse),
          static_cast<QWidget*>(f.Check_A_Chaque_Nouvelle_Enchere), static_cast<QWidget*>(f.Check_Fin_Enchere)})
        Actif(case_a_cocher, false);
    // The lists show their hint text in the edit field with no entry chosen, and
    // Afficher_Avertissements replaces it with stored values.
    Texte_Indicatif(f.C_Heures_Avant_Fin, Texte_General(Ligne_General::Heures_HH));
    Actif(f.C_Heures_Avant_Fin, false);
    Texte_Indicatif(f.C_Minutes_Avant_Fin, Texte_General(Ligne_General::Minutes_MM));
    Actif(f.C_Minutes_Avant_Fin, false);
    Actif(f.T_Montant_A_Depasser, false);
    Texte(f.T_Montant_A_Depasser, QString());
    Actif(f.T_Numero_Objet, false);
    Actif(f.T_Fin_Enchere, false);

    Actif(f.Frame_Commentaire, false);
    Actif(f.Frame_Informations_Vendeur, false);
    Actif(f.Frame_Informations_Prix, false);

    // The refresh-all button and the countdown box are touched only when the list is empty.
    // Clearing for a new selection leaves them running.
    if (Gestion_Grilles::Verifier_Grille_1_Vide()) {
        Desactiver_Photo_Raffraichir_Tout();
        // Nothing to count down on an empty list; with the automatic refresh off the box
        // keeps telling so.
        Texte(f.T_Temps_Avant_Rafraichir,
              Periode_Rafraichissement == -1 ? Texte_General(Ligne_General::Desactive) : QString());
    }
}

void Activer_Informations_Enchere() {
    if (!Application::Charge()) return;
    Application& f = Application::Instance();

    Visible(f.Photo_Drapeaux, true);
    Visible(f.Barre_Progression_1, true);
    Visible(f.Photo_Smile, true);
    Activer_Photo_Raffraichir();
    Activer_Photo_Supprimer();
    Activer_Photo_Voir_Page_Ebay();
    Actif(f.Label_Fin_De_L_enchere, true);
    Actif(f.Label_Numero_Objet, true);
    Actif(f.Label_Evaluations_Vendeur, true);
    Actif(f.Label_Enchere, true);
    Actif(f.Label_Frais_Port, true);
    Actif(f.Frame_Commentaire, true);
    Actif(f.Frame_Informations_Vendeur, true);
    Actif(f.Frame_Informations_Prix, true);
    Actif(f.T_Numero_Objet, true);
    Actif(f.T_Fin_Enchere, true);
    Actif(f.T_Commentaire, true);
    Activer_Photo_Ajouter_Commentaire();
    Couleur(f.Label_Avertir, kNoir);
    // The bid-order controls are not enabled here. Grille_1_Click enables them depending on the
    // bid amount and status.
    Activer_Photo_Raffraichir_Tout();
}

// ---- Seller-rating gauge -----------------------------------------------------------------

float Largeur_Barre_Progression() { return g_largeur_barre; }

int Pas_Barre_Progression(float W, double p) {
    // The step shrinks as the fill nears the rating. For p = 100 the limits are 628, 1256 and 1570
    // twips, and the steps are 150, 94, 37 and then 18 twips.
    if (W <= std::floor(p / 3 * kTwipsParPoint)) return static_cast<int>(std::floor(8 * kTwipsParPoint));
    if (W <= std::floor(2 * p / 3 * kTwipsParPoint)) return static_cast<int>(std::floor(5 * kTwipsParPoint));
    if (W <= std::floor(5 * p / 6 * kTwipsParPoint)) return static_cast<int>(std::floor(2 * kTwipsParPoint));
    return static_cast<int>(std::floor(1 * kTwipsParPoint));
}

int Image_Note_Vendeur(float W) {
    // The seven bands give eight pictures, counted from Note_Vendeur_Plus_Basse. For example a
    // width of 700 twips is above 377 and 659 but not above 942, so it shows the third picture.
    // Any width above 1847 shows the eighth.
    static constexpr int kBandes[] = {20, 35, 50, 60, 80, 90, 98};
    int image = Images_Liste2::Note_Vendeur_Plus_Basse;
    for (const int pourcentage : kBandes) {
        if (W <= std::floor(pourcentage * kTwipsParPoint)) return image;
        ++image;
    }
    return image;
}

void Timer_Progression_Barre_Timer() {
    if (!Application::Charge()) return;
    Application& f = Application::Instance();

    if (Gestion_Grilles::Verifier_Grille_1_Vide()) {
        Definir_Largeur_Barre(f, 0.0F);
        if (f.Timer_Progression_Barre) f.Timer_Progression_Barre->stop();
        return;
    }
    // The rating read is the grid's current row, and a row beyond the array reads as 0.
    const double p = Tab_Evaluations_Positives.value(Etat_Application::Grille_1().Row());
    float W = g_largeur_barre;
    QString texte;
    // While the fill is short of the rating, it grows by one step per tick and the label shows
    // whole percent. For example 150 twips shows "7%".
    if (static_cast<float>(p * kTwipsParPoint) > W) {
        W += static_cast<float>(Pas_Barre_Progression(W, p));
        Definir_Largeur_Barre(f, W);
        texte = QString::number(static_cast<qint64>(std::floor(W / kTwipsParPoint))) + QLatin1Char('%');
    } else {
        // Once the fill reaches the rating, the exact rating is shown and the timer stops. The
        // last step can overshoot the rating by less than one step.
        texte = N(p) + QLatin1Char('%');
        if (f.Timer_Progression_Barre) f.Timer_Progression_Barre->stop();
    }
    Texte(f.Label_Progression_1, texte);
    Texte(f.Label_Progression_2, texte);
    // The face picture follows the fill width of every tick, not the final rating.
    Image(f.Photo_Smile, Image_Liste2(Image_Note_Vendeur(W)));
}

// ---- Item picture ------------------------------------------------------------------------

QRect Placer_Photo_Enchere(int PW, int PH, const QRect& cadre) {
    // All sizes are in twips, widened to 64 bits so the products below cannot overflow.
    const qint64 FW = cadre.width();
    const qint64 FH = cadre.height();
    qint64 largeur = PW;
    qint64 hauteur = PH;
    // Whole twips, so the products and quotients below are exact.
    if (hauteur > 0 && hauteur >= FH - kMargePhoto) {
        // A picture as tall as the frame less the margin, or taller, is scaled to that height with
        // its proportions kept.
        largeur = largeur * (FH - kMargePhoto) / hauteur;
        hauteur = FH - kMargePhoto;
    }
    // The width is checked after the height, so a picture that is still too wide is scaled down
    // again.
    if (largeur > 0 && largeur >= FW - kMargePhoto) {
        hauteur = hauteur * (FW - kMargePhoto) / largeur;
        largeur = FW - kMargePhoto;
    }
    // For example a 600 by 300 pixel picture is 9000 by 4500 twips. In a 3000 by 3000 frame it
    // becomes 5900 by 2950, then 2950 by 1475, and is offset by 25 and 762 inside the frame. A
    // picture smaller than the frame keeps its size and is only centred.
    const auto moitie = [](qint64 v) { return static_cast<int>(std::floor(static_cast<double>(v) / 2)); };
    return QRect(cadre.left() + moitie(FW - largeur), cadre.top() + moitie(FH - hauteur), static_cast<int>(largeur),
                 static_cast<int>(hauteur));
}

void Afficher_Photo_Enchere(qint16 ligne) {
    if (!Application::Charge()) return;
    Application& f = Application::Instance();
    QLabel* photo = f.Photo_Enchere;
    if (!photo || !f.Cadre_Photo_Enchere) return;

    // The frame is expressed in the picture's container and in twips, the units
    // Placer_Photo_Enchere works in.
    const QRect cadre = Cadre_En_Twips(f.Cadre_Photo_Enchere, photo);
    // The picture is placed after its own size; a larger one than its place is decoded at
    // the size it is shown (a picture of a few thousand pixels a side would take over a
    // hundred megabytes whole).
    QRect place;
    // The callback turns the source size in pixels into twips, fills place from it, and returns
    // that place in pixels as the size to decode.
    const QImage image = Lire_Photo_Enchere(Tab_Numero_Objet.value(ligne), [&](QSize source) {
        place = Placer_Photo_Enchere(source.width() * kTwipsParPixel, source.height() * kTwipsParPixel, cadre);
        return QSize(Vers_Pixels(place.width()), Vers_Pixels(place.height()));
    });

    QPixmap affichee;
    if (!image.isNull()) {
        affichee = QPixmap::fromImage(image);
    } else {
        // No picture of the item, or one that cannot be read: the default picture, never shrunk.
        affichee = Image_Liste2(Images_Liste2::Photo_Par_Defaut);
        // The default picture is centred at its own size, even when it is larger than the frame;
        // its offset is then negative.
        const int PW = affichee.width() * kTwipsParPixel;
        const int PH = affichee.height() * kTwipsParPixel;
        place = QRect(cadre.left() + static_cast<int>(std::floor((cadre.width() - PW) / 2.0)),
                      cadre.top() + static_cast<int>(std::floor((cadre.height() - PH) / 2.0)), PW, PH);
    }
    // Scaled contents are off, so the label draws the pixmap at its own size.
    photo->setScaledContents(false);
    photo->setPixmap(affichee);
    // The position comes from place, turned back from twips to pixels. The size is the pixmap's
    // own.
    photo->setGeometry(Vers_Pixels(place.left()), Vers_Pixels(place.top()), affichee.width(), affichee.height());
    // The picture is raised so that it is drawn above its frame, which shares the same container.
    photo->raise();
    photo->show();
}

// ---- Wiring --------------------------------------------------------------------------------

void Brancher_Details(Application& f) {
    // Other code can reselect the running list through Etat_Application without depending on this
    // file.
    Etat_Application::Grille_1_Click = [] { Grille_1_Click(); };

    if (FlexGridView* vue = f.Grille_1) {
        // Each connection uses its view as context, so it ends when that view is destroyed.
        QObject::connect(vue, &FlexGridView::Click, vue, [] { Grille_1_Click(); });
        QObject::connect(vue, &FlexGridView::SelChange, vue, [] { Grille_1_SelChange(); });
        QObject::connect(vue, &FlexGridView::KeyDown, vue, [](int touche, Qt::KeyboardModifiers m) {
            Grille_1_KeyDown(Code_Touche(touche), Etat_Majuscules(m));
        });
        QObject::connect(vue, &FlexGridView::MouseDown, vue, [] { Grille_1_MouseDown(); });
        QObject::connect(vue, &FlexGridView::MouseUp, vue, [] { Grille_1_MouseUp(); });
    }
    if (FlexGridView* vue = f.Grille_2) {
        QObject::connect(vue, &FlexGridView::Click, vue, [] { Grille_2_Click(); });
        QObject::connect(vue, &FlexGridView::KeyDown, vue, [](int touche, Qt::KeyboardModifiers m) {
            Grille_2_KeyDown(Code_Touche(touche), Etat_Majuscules(m));
        });
        QObject::connect(vue, &FlexGridView::MouseDown, vue, [] { Grille_2_MouseDown(); });
        QObject::connect(vue, &FlexGridView::MouseUp, vue, [] { Grille_2_MouseUp(); });
    }
    // The gauge timer is started by Grille_1_Click and stops itself, in
    // Timer_Progression_Barre_Timer, once the gauge is full or the list is empty.
    if (QTimer* minuterie = f.Timer_Progression_Barre)
        QObject::connect(minuterie, &QTimer::timeout, &f, [] { Timer_Progression_Barre_Timer(); });
    // Goes with the window.
    if (QCoreApplication* programme = QCoreApplication::instance())
        programme->installEventFilter(new Suivi_Relachement(&f));
}

}  // namespace ui
