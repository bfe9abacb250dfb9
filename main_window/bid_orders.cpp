/*
 * Handles the bid-order tab of the main window: reading typed amounts, filtering keys, and the
 * Validate and Cancel pictures that set or clear a bid order on the current auction row.
 * Photo_Valider_Click checks the seconds choice and the maximum price against the row's current
 * bid, minimum and buy-it-now amount, saves through the database layer, then updates the row's
 * arrays and grid columns 5 and 6. Photo_Annuler_Click reverses the same steps.
 * Brancher_Ordres_Enchere connects these handlers to the window's controls, and
 * Definir_Question_Achat_Immediat can replace the buy-it-now question box.
 */
#include "main_window/bid_orders.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <cmath>

#include "foundations/diagnostics.h"
#include "foundations/store/auction_records.h"
#include "foundations/store/auction_table.h"
#include "foundations/store/grids.h"
#include "foundations/texts.h"
#include "main_window/application_window.h"
#include "main_window/button_hover.h"
#include "main_window/filters.h"
#include "main_window/selection.h"

namespace ui {

namespace {

// When set, it answers the buy-it-now question instead of the message box; it is empty until
// Definir_Question_Achat_Immediat is called.
std::function<bool(const QString&)> question_achat_immediat;

using Gestion_Langues::Texte_General;

bool Est_Chiffre(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool Demander_Achat_Immediat(const QString& question) {
    if (question_achat_immediat) return question_achat_immediat(question);
    QMessageBox boite(QMessageBox::Question, QStringLiteral("Pivex"), question, QMessageBox::Yes | QMessageBox::No,
                      &Application::Instance());
    return boite.exec() == QMessageBox::Yes;
}

}  // namespace

// Reads an amount leniently: the comma becomes the decimal point and blanks are removed, then only
// the leading number is kept (sign, digits, one point, and an exponent marked e, E, d or D). For
// example "1 234,5abc" gives 1234.5, "12e" gives 12, and "abc" gives 0.
double Lire_Montant_Saisi(const QString& texte) {
    QString source = texte;
    source.replace(QLatin1Char(','), QLatin1Char('.'));
    source.remove(QLatin1Char(' '));
    source.remove(QLatin1Char('\t'));
    source.remove(QLatin1Char('\n'));

    QString nombre;
    qsizetype i = 0;
    const qsizetype n = source.size();
    if (i < n && (source[i] == QLatin1Char('+') || source[i] == QLatin1Char('-'))) nombre += source[i++];
    bool chiffres = false;
    while (i < n && Est_Chiffre(source[i])) nombre += source[i++], chiffres = true;
    if (i < n && source[i] == QLatin1Char('.')) {
        nombre += source[i++];
        while (i < n && Est_Chiffre(source[i])) nombre += source[i++], chiffres = true;
    }
    // No digit on either side of the point, as in "-." or "", reads as 0.
    if (!chiffres) return 0;
    if (i < n && QStringLiteral("eEdD").contains(source[i])) {
        qsizetype j = i + 1;
        QString exposant = QStringLiteral("e");
        if (j < n && (source[j] == QLatin1Char('+') || source[j] == QLatin1Char('-'))) exposant += source[j++];
        const qsizetype debut = j;
        while (j < n && Est_Chiffre(source[j])) exposant += source[j++];
        if (j > debut) nombre += exposant;
    }
    bool ok = false;
    const double valeur = QLocale::c().toDouble(nombre, &ok);
    // A number too large for a double is no amount anyone types: it reads as nothing.
    if (!ok || !std::isfinite(valeur)) return 0;
    return valeur;
}

// Keeps backspace (8), comma (44), point (46) and the digits; any other key code is set to 0.
void Filtrer_Touche_Montant(int& KeyAscii) {
    const bool admis = KeyAscii == 8 || KeyAscii == 44 || KeyAscii == 46 || (KeyAscii >= '0' && KeyAscii <= '9');
    if (!admis) KeyAscii = 0;
}

// Up to 15 significant digits with a comma as the decimal separator, so 12.5 gives "12,5"; the 'G'
// format may write very large or very small amounts in exponent form.
QString Texte_Montant_Grille_1(double montant) {
    QString texte = QString::number(montant, 'G', 15);
    texte.replace(QLatin1Char('.'), QLatin1Char(','));
    return texte;
}

void T_Prix_Max_KeyPress(int& KeyAscii) { Filtrer_Touche_Montant(KeyAscii); }

// Every typed character is dropped, so the seconds are only ever picked from the list.
void C_Nombre_Secondes_KeyPress(int& KeyAscii) { KeyAscii = 0; }

void Definir_Question_Achat_Immediat(std::function<bool(const QString&)> question) {
    question_achat_immediat = std::move(question);
}

void Photo_Valider_Click() {
    int r = Gestion_Grilles::Ligne_Enchere_Courante();
    if (r == 0) return;
    Application& fenetre = Application::Instance();
    const QString numero_objet = Tab_Numero_Objet[r];

    // The index itself is stored as the seconds choice; -1 means nothing is picked.
    const int choix_secondes = fenetre.C_Nombre_Secondes->currentIndex();
    if (choix_secondes == -1) {
        Gestion_Application::Ecrire_Message_Etat(Texte_General(Ligne_General::Secondes_A_Preciser), false);
        return;
    }

    const double prix_max = Lire_Montant_Saisi(fenetre.T_Prix_Max->text());
    const auto refuser = [&fenetre](int ligne) {
        Gestion_Application::Ecrire_Message_Etat(Texte_General(ligne), false);
        fenetre.T_Prix_Max->setText(QStringLiteral("0"));
    };
    // Each refusal writes its message and resets the box to "0". A maximum equal to the current
    // bid is refused, while one equal to the minimum bid is accepted.
    if (prix_max <= 0) return refuser(Ligne_General::Prix_Maximum_Nul);
    if (prix_max <= Tab_Enchere_En_Cours[r]) return refuser(Ligne_General::Prix_Maximum_Sous_Enchere);
    if (prix_max < Tab_Enchere_Minimum[r]) return refuser(Ligne_General::Prix_Maximum_Sous_Minimum);

    const double achat_immediat = Tab_Montant_Achat_Immediat[r];
    // The question is asked only when the auction has a buy-it-now amount and the maximum reaches
    // it; a lower maximum goes straight on.
    if (achat_immediat > 0) {
        bool continuer = true;
        if (prix_max == achat_immediat)
            continuer = Demander_Achat_Immediat(Texte_General(Ligne_General::Prix_Maximum_Egal_Achat_Immediat));
        else if (prix_max > achat_immediat)
            continuer = Demander_Achat_Immediat(Texte_General(Ligne_General::Prix_Maximum_Sur_Achat_Immediat));
        if (!continuer) return;
        // The question let every other event run: find the auction again by its number.
        r = Ligne_Numero_Objet(numero_objet);
        if (r == 0) return;
    }

    // The database is written first, so a refused save leaves the row's arrays and grid as they
    // were.
    if (!Gestion_BDD::Enregistrer_Parametres_Enchere(numero_objet, prix_max, static_cast<qint16>(choix_secondes),
                                                     Statuts_Enchere::Enchere_Programmee, 0))
        return Gestion_Application::Signaler_Refus_Enregistrement(Gestion_Langues::Ligne_Ordre_Non_Enregistre);
    Tab_Prix_Max[r] = prix_max;
    Tab_Choix_Nombre_Secondes[r] = static_cast<qint16>(choix_secondes);
    Tab_Statut_Enchere[r] = Statuts_Enchere::Enchere_Programmee;

    // Column 5 shows the maximum price and column 6 the status text.
    FlexGrid& grille = Etat_Application::Grille_1();
    grille.TextMatrix(r, 5, Texte_Montant_Grille_1(prix_max));
    grille.TextMatrix(r, 6, Gestion_Langues::Get_Texte_Statut_Enchere(Statuts_Enchere::Enchere_Programmee));

    Activer_Photo_Annuler();
    fenetre.Check_Si_Prix_Max_Depasse->setEnabled(true);
}

void Photo_Annuler_Click() {
    const int r = Gestion_Grilles::Ligne_Enchere_Courante();
    // Row 0 means no current auction; a row with no positive maximum price has no order to cancel.
    if (r == 0 || !(Tab_Prix_Max[r] > 0)) return;
    Application& fenetre = Application::Instance();

    // Returns the auction to followed status with seconds -1, then clears the row's fields,
    // including its trigger field, and the tab's two boxes.
    if (!Gestion_BDD::Enregistrer_Parametres_Enchere(Tab_Numero_Objet[r], 0, -1, Statuts_Enchere::Suivie, 0))
        return Gestion_Application::Signaler_Refus_Enregistrement(Gestion_Langues::Ligne_Ordre_Non_Enregistre);
    Tab_Prix_Max[r] = 0;
    Tab_Choix_Nombre_Secondes[r] = -1;
    Tab_Statut_Enchere[r] = Statuts_Enchere::Suivie;
    Tab_Declenchement_Enchere[r] = 0;

    FlexGrid& grille = Etat_Application::Grille_1();
    grille.TextMatrix(r, 5, QStringLiteral("0"));
    grille.TextMatrix(r, 6, Gestion_Langues::Get_Texte_Statut_Enchere(Statuts_Enchere::Suivie));

    fenetre.T_Prix_Max->setText(QStringLiteral("0"));
    fenetre.C_Nombre_Secondes->setCurrentIndex(-1);
}

// The window is the context of both click connections, so they are removed when the window is
// destroyed.
void Brancher_Ordres_Enchere(Application& fenetre) {
    QObject::connect(fenetre.Photo_Valider, &QAbstractButton::clicked, &fenetre, [] { Photo_Valider_Click(); });
    QObject::connect(fenetre.Photo_Annuler, &QAbstractButton::clicked, &fenetre, [] { Photo_Annuler_Click(); });
    Sur_Touche_Caractere(fenetre.T_Prix_Max, &T_Prix_Max_KeyPress);
    Sur_Touche_Caractere(fenetre.C_Nombre_Secondes, &C_Nombre_Secondes_KeyPress);
}

}  // namespace ui
