/*
 * Builds and runs the settings window, a single instance shown on demand and laid out in twips
 * converted to pixels. Its check boxes and hour and minute lists are filled from the global
 * options when it is constructed. The duration lists take a value from the mouse only: a key
 * release or a user edit puts the placeholder back, through the event filter and the line edit's
 * textEdited signal. Validating checks each ticked duration, writes the options and the refresh
 * countdown, stores them in the database and unloads the window. Cancelling, Escape or closing
 * unloads it with nothing stored.
 */
#include "aux_windows/settings_window.h"

#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPalette>

#include "aux_windows/enter_key.h"
#include "aux_windows/window_placement.h"
#include "foundations/clock.h"
#include "foundations/globals.h"
#include "foundations/store/database.h"
#include "foundations/texts.h"
#include "aux_windows/duration_lists.h"
#include "aux_windows/event_hooks.h"
#include "aux_windows/main_window_link.h"
#include "aux_windows/single_window.h"

namespace ui {

namespace {

// The one window of this class. Instance, Charge and Decharger all go through it, and the
// constructor registers itself into it.
Fenetre_Unique<Configuration> instance_;

// Placeholders, validation messages and the disabled caption all come from the settings texts, by
// line number.
QString Texte(int ligne) { return Gestion_Langues::Get_Texte_Configuration(1, ligne); }

template <typename T>
T* Placer(T* controle, int left, int top, int largeur, int hauteur) {
    // Each twips value is converted with Pixels on its own, so the whole layout follows one scale.
    // The control is returned for assignment to its member.
    controle->setGeometry(Pixels(left), Pixels(top), Pixels(largeur), Pixels(hauteur));
    return controle;
}

// A check box of the layout's width, widened to its text when the font needs it, never past
// `limite` (twips, in its parent).
QCheckBox* Case(QWidget* parent, const QString& texte, int left, int top, int largeur, int limite) {
    // The height is fixed at 255 twips; only the width may grow. With left 150 and limite 3450,
    // for example, the box is at most Pixels(3300) wide, even if its text needs more.
    auto* c = Placer(new QCheckBox(texte, parent), left, top, largeur, 255);
    const int voulu = qMin(c->sizeHint().width(), Pixels(limite - left));
    if (voulu > c->width()) c->resize(voulu, c->height());
    return c;
}

QComboBox* Liste(QWidget* parent, const QString& texte, int left, int top) {
    auto* c = Placer(new QComboBox(parent), left, top, 615, 315);
    // Editable so the placeholder can show while no entry is chosen. NoInsert keeps typed text out
    // of the entries.
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setEditText(texte);
    return c;
}

void Fond(QWidget* w, const QColor& couleur) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, couleur);
    // A check box fills its background with the button colour (set on the check boxes only:
    // on the window it would reach the push buttons too).
    if (qobject_cast<QCheckBox*>(w)) pal.setColor(QPalette::Button, couleur);
    w->setPalette(pal);
    // Without auto-fill, the Window colour set above would not be painted behind the widget.
    w->setAutoFillBackground(true);
}

}  // namespace

// The default report is a modal critical box. It is parented to the window while that is loaded,
// and has no parent otherwise. Callers skip it when it is empty, so tests can replace or clear it.
std::function<void(const QString&)> Configuration::Message_Validation = [](const QString& texte) {
    QMessageBox boite(QMessageBox::Critical, QStringLiteral("Pivex"), texte, QMessageBox::Ok,
                      Configuration::Charge() ? &Configuration::Instance() : nullptr);
    boite.exec();
};

Configuration& Configuration::Instance() {
    // Only the call that loads the window shows and centres it. Later calls return the loaded
    // window untouched.
    if (!instance_.Charge()) {
        Configuration& fenetre = instance_.Obtenir([] { return new Configuration(); });
        fenetre.show();
        Centrer_Sur_Fenetre_Principale(fenetre);  // once shown, with its frame known
    }
    return *instance_.Pointeur();
}

bool Configuration::Charge() { return instance_.Charge(); }

// May be called from one of its own buttons.
void Configuration::Decharger() { instance_.Decharger_Plus_Tard(); }

Configuration::Configuration()
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    instance_.Enregistrer(this);
    setWindowTitle(QStringLiteral("Configuration"));
    // The controls are placed at fixed positions, so the window cannot be resized.
    setFixedSize(Pixels(Largeur_Twips), Pixels(Hauteur_Twips));

    Check_Demander_Passe_Chaque_Demarrage =
        Case(this, QStringLiteral("Demander le mot de passe eBay à chaque démarrage"), 270, 120, 4215, 5055);
    Check_Demander_Passe_Chaque_Demarrage->setToolTip(
        QStringLiteral("Votre mot de passe ne sera pas stocké dans la base de données Pivex pour plus de sécurité"));
    Check_Demander_Passe_Chaque_Demarrage->setEnabled(false);
    Check_Telechargement_Images_Encheres =
        Case(this, QStringLiteral("Téléchargement et affichage de la photo de l'annonce"), 270, 480, 4215, 5055);

    Frame2 = Placer(new QGroupBox(QStringLiteral("Rafraîchissement des annonces"), this), 120, 840, 4935, 1215);
    Check_Rafraichir_Encheres_Demarrage =
        Case(Frame2, QStringLiteral("Rafraîchir toutes les annonces à chaque démarrage"), 150, 360, 4095, 4905);
    Check_Rafraichir_Toutes_Les_Encheres =
        Case(Frame2, QStringLiteral("Durée avant de rafraîchir les annonces"), 150, 720, 3135, 3450);
    // The lists start with their placeholder. Their entries come from the Initialisation_Combo_*
    // calls in the loading step below.
    C_Heures_Avant_Rafraichir = Liste(Frame2, Texte(Ligne_Configuration::Heures_HH), 3480, 720);
    C_Minutes_Avant_Rafraichir = Liste(Frame2, Texte(Ligne_Configuration::Minutes_MM), 4200, 720);

    Frame_Avertissement =
        Placer(new QGroupBox(QStringLiteral("Avertissements à appliquer à chaque nouvelle annonce insérée"), this), 120,
               2160, 4935, 1455);
    Check_Temps_Avant_Fin_Enchere =
        Case(Frame_Avertissement, QStringLiteral("Avant la fin de l'annonce (Heures/Minutes)"), 150, 360, 3420, 3450);
    C_Heures_Avant_Fin = Liste(Frame_Avertissement, Texte(Ligne_Configuration::Heures_HH), 3480, 360);
    C_Minutes_Avant_Fin = Liste(Frame_Avertissement, Texte(Ligne_Configuration::Minutes_MM), 4200, 360);
    // These lists stay disabled until the box is ticked. The loading step ticks it after the
    // toggled connection is made, which enables them through Check_Temps_Avant_Fin_Enchere_Click.
    C_Heures_Avant_Fin->setEnabled(false);
    C_Minutes_Avant_Fin->setEnabled(false);
    Check_A_Chaque_Nouvelle_Enchere =
        Case(Frame_Avertissement, QStringLiteral("A chaque nouvelle annonce"), 150, 720, 2535, 4905);
    Check_Fin_Enchere = Case(Frame_Avertissement, QStringLiteral("Si l'annonce est terminée"), 150, 1080, 2415, 4905);
    Check_Fin_Enchere->setChecked(true);
    // Must run after both captions and all four lists are placed, since it reads their positions
    // and the frames' widths.
    Decaler_Listes_Durees();

    B_Valider = Placer(new QPushButton(QStringLiteral("Valider"), this), 960, 3720, 1215, 255 + 60);
    B_Annuler = Placer(new QPushButton(QStringLiteral("Annuler"), this), 3000, 3720, 1215, 255 + 60);

    setTabOrder(Check_Demander_Passe_Chaque_Demarrage, Check_Telechargement_Images_Encheres);
    setTabOrder(Check_Telechargement_Images_Encheres, Check_Rafraichir_Encheres_Demarrage);
    setTabOrder(Check_Rafraichir_Encheres_Demarrage, Check_Rafraichir_Toutes_Les_Encheres);
    setTabOrder(Check_Rafraichir_Toutes_Les_Encheres, C_Heures_Avant_Rafraichir);
    setTabOrder(C_Heures_Avant_Rafraichir, C_Minutes_Avant_Rafraichir);
    setTabOrder(C_Minutes_Avant_Rafraichir, Check_Temps_Avant_Fin_Enchere);
    setTabOrder(Check_Temps_Avant_Fin_Enchere, C_Heures_Avant_Fin);
    setTabOrder(C_Heures_Avant_Fin, C_Minutes_Avant_Fin);
    setTabOrder(C_Minutes_Avant_Fin, Check_A_Chaque_Nouvelle_Enchere);
    setTabOrder(Check_A_Chaque_Nouvelle_Enchere, Check_Fin_Enchere);
    setTabOrder(Check_Fin_Enchere, B_Valider);
    setTabOrder(B_Valider, B_Annuler);

    // Any key released in a duration list puts its placeholder back: a value comes from the
    // list, by the mouse, only.
    // Text the mouse puts there (the box's menu, a drop, the selection paste) goes the same way.
    for (QComboBox* c :
         {C_Heures_Avant_Rafraichir, C_Minutes_Avant_Rafraichir, C_Heures_Avant_Fin, C_Minutes_Avant_Fin}) {
        // The filter sits on the box and on its line edit, because an editable box's key events
        // reach the line edit.
        c->installEventFilter(this);
        if (c->lineEdit()) {
            c->lineEdit()->installEventFilter(this);
            // textEdited fires for user edits only, not for setEditText, so the reset done in
            // Remettre_Texte_Vide does not come back here.
            QObject::connect(c->lineEdit(), &QLineEdit::textEdited, this, [this, c] { Remettre_Texte_Vide(c); });
        }
    }
    // toggled also fires for setChecked from code, so the loading step below enables the lists
    // through these same handlers.
    QObject::connect(Check_Rafraichir_Toutes_Les_Encheres, &QCheckBox::toggled, this,
                     [this] { Check_Rafraichir_Toutes_Les_Encheres_Click(); });
    QObject::connect(Check_Temps_Avant_Fin_Enchere, &QCheckBox::toggled, this,
                     [this] { Check_Temps_Avant_Fin_Enchere_Click(); });
    QObject::connect(B_Valider, &QPushButton::clicked, this, [this] { B_Valider_Click(); });
    QObject::connect(B_Annuler, &QPushButton::clicked, this, [this] { B_Annuler_Click(); });
    Entree_Presse_Le_Bouton(*this);
    // Escape leaves the window as "Annuler" does: nothing stored.
    Echap_Presse_Le_Bouton(*this, B_Annuler);

    // Form_Load (the centring waits for the first showing, in Instance()).
    const QColor bleu(216, 228, 248);
    // The window, both frames and the check boxes except the password one get the light blue. The
    // lists and push buttons keep the system colours.
    for (QWidget* w : std::initializer_list<QWidget*>{
             this, Check_Telechargement_Images_Encheres, Frame2, Check_Rafraichir_Encheres_Demarrage,
             Check_Rafraichir_Toutes_Les_Encheres, Frame_Avertissement, Check_Temps_Avant_Fin_Enchere,
             Check_A_Chaque_Nouvelle_Enchere, Check_Fin_Enchere})
        Fond(w, bleu);
    // The lists must be filled before the indices below are set. Otherwise count() is 0 and the
    // stored durations would be skipped.
    Initialisation_Combo_Heures_Avant_Rafraichir();
    Initialisation_Combo_Minutes_Avant_Rafraichir();
    Initialisation_Combo_Heures_Avant_Fin();
    Initialisation_Combo_Minutes_Avant_Fin();
    if (Option_Telechargement_Images) Check_Telechargement_Images_Encheres->setChecked(true);
    if (Option_Rafraichir_Au_Demarrage) Check_Rafraichir_Encheres_Demarrage->setChecked(true);
    if (Periode_Rafraichissement != -1) {
        Check_Rafraichir_Toutes_Les_Encheres->setChecked(true);
        qint32 heures = 0, minutes = 0;
        // Each value is used directly as an index into its list. For example, 1 hour 30 minutes
        // gives indices 1 and 30.
        Gestion_Application::Convertir_Secondes_En_Heures_Minutes(Periode_Rafraichissement, heures, minutes);
        // An index outside the list (24 hours or more) leaves the text as it is.
        if (heures < C_Heures_Avant_Rafraichir->count()) C_Heures_Avant_Rafraichir->setCurrentIndex(heures);
        if (minutes < C_Minutes_Avant_Rafraichir->count()) C_Minutes_Avant_Rafraichir->setCurrentIndex(minutes);
    } else {
        // A period of -1 means refreshing is off, so its lists stay disabled.
        C_Heures_Avant_Rafraichir->setEnabled(false);
        C_Minutes_Avant_Rafraichir->setEnabled(false);
    }
    // The warnings frame shows the warnings new auctions get, so that validating without
    // touching it keeps them.
    if (Option_Avertir_Secondes_Avant_Fin > 0) {
        // Any value of 0 or less leaves the box unticked and its lists disabled, as the
        // constructor made them.
        Check_Temps_Avant_Fin_Enchere->setChecked(true);
        qint32 heures = 0, minutes = 0;
        Gestion_Application::Convertir_Secondes_En_Heures_Minutes(Option_Avertir_Secondes_Avant_Fin, heures, minutes);
        if (heures < C_Heures_Avant_Fin->count()) C_Heures_Avant_Fin->setCurrentIndex(heures);
        if (minutes < C_Minutes_Avant_Fin->count()) C_Minutes_Avant_Fin->setCurrentIndex(minutes);
    }
    Check_A_Chaque_Nouvelle_Enchere->setChecked(Option_Avertir_A_Chaque_Nouvelle_Enchere);
    Check_Fin_Enchere->setChecked(Option_Avertir_Fin_Enchere);
}

void Configuration::Decaler_Listes_Durees() {
    // The caption before a duration's lists may need a few pixels more than the layout gives
    // it with this system's font: the lists of both rows move right by as much, as far as
    // the frames' inside allows, and the captions take the room.
    const std::pair<QCheckBox*, QComboBox*> lignes[] = {
        {Check_Rafraichir_Toutes_Les_Encheres, C_Heures_Avant_Rafraichir},
        {Check_Temps_Avant_Fin_Enchere, C_Heures_Avant_Fin}};
    int decalage = 0;
    for (const auto& [caption, liste] : lignes)
        decalage = qMax(decalage, caption->x() + caption->sizeHint().width() - liste->x());
    // The room right of each minutes list inside its frame, less 3 px; the smaller of the two
    // frames limits both rows.
    const int marge = qMin(Frame2->width() - C_Minutes_Avant_Rafraichir->geometry().right(),
                           Frame_Avertissement->width() - C_Minutes_Avant_Fin->geometry().right()) -
                      3;
    // A negative overlap gives no shift, and so does a negative margin, since qBound then yields
    // 0.
    decalage = qBound(0, decalage, marge);
    for (QComboBox* liste :
         {C_Heures_Avant_Rafraichir, C_Minutes_Avant_Rafraichir, C_Heures_Avant_Fin, C_Minutes_Avant_Fin})
        liste->move(liste->x() + decalage, liste->y());
    for (const auto& [caption, liste] : lignes)
        caption->resize(qMin(caption->sizeHint().width(), liste->x() - caption->x()), caption->height());
}

void Configuration::Initialisation_Combo_Heures_Avant_Rafraichir() {
    C_Heures_Avant_Rafraichir->setEditText(Texte(Ligne_Configuration::Heures_HH));
    Ajouter_Entrees_Duree(C_Heures_Avant_Rafraichir, 23);
}
void Configuration::Initialisation_Combo_Minutes_Avant_Rafraichir() {
    C_Minutes_Avant_Rafraichir->setEditText(Texte(Ligne_Configuration::Minutes_MM));
    Ajouter_Entrees_Duree(C_Minutes_Avant_Rafraichir, 59);
}
void Configuration::Initialisation_Combo_Heures_Avant_Fin() {
    C_Heures_Avant_Fin->setEditText(Texte(Ligne_Configuration::Heures_HH));
    Ajouter_Entrees_Duree(C_Heures_Avant_Fin, 23);
}
void Configuration::Initialisation_Combo_Minutes_Avant_Fin() {
    C_Minutes_Avant_Fin->setEditText(Texte(Ligne_Configuration::Minutes_MM));
    Ajouter_Entrees_Duree(C_Minutes_Avant_Fin, 59);
}

void Configuration::Check_Rafraichir_Toutes_Les_Encheres_Click() {
    const bool coche = Check_Rafraichir_Toutes_Les_Encheres->isChecked();
    C_Heures_Avant_Rafraichir->setEnabled(coche);
    C_Minutes_Avant_Rafraichir->setEnabled(coche);
}

void Configuration::Check_Temps_Avant_Fin_Enchere_Click() {
    const bool coche = Check_Temps_Avant_Fin_Enchere->isChecked();
    C_Heures_Avant_Fin->setEnabled(coche);
    C_Minutes_Avant_Fin->setEnabled(coche);
}

void Configuration::Remettre_Texte_Vide(QComboBox* c) {
    const bool heures = (c == C_Heures_Avant_Rafraichir || c == C_Heures_Avant_Fin);
    // Index -1 deselects the entry, so the list shows only the placeholder, which Verifier_Duree
    // then refuses as an empty duration.
    c->setCurrentIndex(-1);
    c->setEditText(Texte(heures ? 1 : 2));
}

bool Configuration::eventFilter(QObject* objet, QEvent* e) {
    // The release of the Tab (and its Shift) that brought the focus here is not a key of the
    // list's.
    if (e->type() == QEvent::KeyRelease && !Touche_De_Deplacement(e)) {
        for (QComboBox* c :
             {C_Heures_Avant_Rafraichir, C_Minutes_Avant_Rafraichir, C_Heures_Avant_Fin, C_Minutes_Avant_Fin}) {
            if (objet == c || objet == c->lineEdit()) {
                Remettre_Texte_Vide(c);
                break;
            }
        }
    }
    // The event is never eaten: the key acts on the list first, and the reset follows on its
    // release.
    return QWidget::eventFilter(objet, e);
}

bool Configuration::Verifier_Duree(QComboBox* heures, QComboBox* minutes, int ligne_vide, int ligne_nulle) {
    // A list still showing its placeholder has no chosen value. The caller passes the text lines
    // of its own empty and zero messages.
    if (heures->currentText() == Texte(Ligne_Configuration::Heures_HH) ||
        minutes->currentText() == Texte(Ligne_Configuration::Minutes_MM)) {
        if (Message_Validation) Message_Validation(Texte(ligne_vide));
        return false;
    }
    // Index 0 in both lists is a zero duration, which is refused; 0 hours 5 minutes passes.
    if (heures->currentIndex() == 0 && minutes->currentIndex() == 0) {
        if (Message_Validation) Message_Validation(Texte(ligne_nulle));
        return false;
    }
    return true;
}

void Configuration::B_Valider_Click() {
    // Every ticked duration is checked before anything is written. A refusal therefore leaves all
    // options as they were and the window open.
    if (Check_Rafraichir_Toutes_Les_Encheres->isChecked() &&
        !Verifier_Duree(C_Heures_Avant_Rafraichir, C_Minutes_Avant_Rafraichir, 3, 4))
        return;
    if (Check_Temps_Avant_Fin_Enchere->isChecked() && !Verifier_Duree(C_Heures_Avant_Fin, C_Minutes_Avant_Fin, 5, 6))
        return;

    Option_Telechargement_Images = Check_Telechargement_Images_Encheres->isChecked();
    Option_Rafraichir_Au_Demarrage = Check_Rafraichir_Encheres_Demarrage->isChecked();
    QString compte_a_rebours;
    if (Check_Rafraichir_Toutes_Les_Encheres->isChecked()) {
        Periode_Rafraichissement = Gestion_Application::Convertir_Heures_Minutes_En_Secondes(
            C_Heures_Avant_Rafraichir->currentText(), C_Minutes_Avant_Rafraichir->currentText());
        // The countdown restarts at the full period, and the main window's display is rewritten to
        // match.
        Secondes_Avant_Rafraichissement = Periode_Rafraichissement;
        compte_a_rebours = Gestion_Date_Heure::Formater_Temps_Restant(Secondes_Avant_Rafraichissement);
    } else {
        // Both are set to -1 when refreshing is off, the value the loading step tests for.
        Periode_Rafraichissement = -1;
        Secondes_Avant_Rafraichissement = -1;
        compte_a_rebours = Texte(Ligne_Configuration::Desactive);
    }
    if (Crochets_Fenetre_Principale::Ecrire_Temps_Avant_Rafraichir)
        Crochets_Fenetre_Principale::Ecrire_Temps_Avant_Rafraichir(compte_a_rebours);
    Option_Avertir_Fin_Enchere = Check_Fin_Enchere->isChecked();
    // -1 when unticked, so the next loading, which ticks only above 0, shows the warning as off.
    Option_Avertir_Secondes_Avant_Fin = Check_Temps_Avant_Fin_Enchere->isChecked()
                                            ? Gestion_Application::Convertir_Heures_Minutes_En_Secondes(
                                                  C_Heures_Avant_Fin->currentText(), C_Minutes_Avant_Fin->currentText())
                                            : -1;
    Option_Avertir_A_Chaque_Nouvelle_Enchere = Check_A_Chaque_Nouvelle_Enchere->isChecked();
    // The settings hold for this run either way; a refused write is told, not passed over.
    if (!Gestion_BDD::Enregistrer_Configuration() && Message_Validation)
        Message_Validation(Gestion_Langues::Get_Texte_Enregistrement(
            Gestion_Langues::Langue_Francais, Gestion_Langues::Ligne_Configuration_Non_Enregistree));
    // The window unloads even when the write failed, since the options already hold in memory for
    // this run.
    Decharger();
}

void Configuration::B_Annuler_Click() { Decharger(); }

void Configuration::closeEvent(QCloseEvent* e) {
    // The close goes ahead, and the unload is deferred through Decharger_Plus_Tard like the
    // buttons' unload.
    e->accept();
    Decharger();
}

}  // namespace ui
