/*
 * Builds the close-to-tray notice as one instance held by a Fenetre_Unique: Instance creates it on
 * first use, the constructor registers it and lays out its fixed-size controls, and the destructor
 * forgets it. OK, whether clicked or pressed by Enter or Escape, stores the check box's choice and
 * unloads. The title bar's close box only unloads. Unloading is deferred so that the click handler
 * that asked for it can finish first.
 */
#include "aux_windows/close_notice.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include "aux_windows/enter_key.h"
#include "aux_windows/window_placement.h"
#include "aux_windows/single_window.h"
#include "foundations/globals.h"
#include "foundations/store/database.h"
#include "resources/image_lists.h"

namespace ui {

namespace {

// The notice's only holder: Instance, Charge, Decharger, closeEvent and the destructor all go
// through it.
Fenetre_Unique<Confirmer_Fermer> instance_;

}  // namespace

Confirmer_Fermer& Confirmer_Fermer::Instance() {
    return instance_.Obtenir([] { return new Confirmer_Fermer(); });
}

bool Confirmer_Fermer::Charge() { return instance_.Charge(); }

// The window may be unloaded from one of its own buttons: it goes once that event is over.
void Confirmer_Fermer::Decharger() { instance_.Decharger_Plus_Tard(); }

Confirmer_Fermer::Confirmer_Fermer()
    // A small window of fixed size: its title bar has the close button only.
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    instance_.Enregistrer(this);
    setObjectName(QStringLiteral("Confirmer_Fermer"));
    setWindowTitle(QStringLiteral("Astuce"));
    setWindowIcon(Icone_Application());
    // Fixed pixel size: every control below is placed in absolute pixels inside it.
    setFixedSize(440, 190);

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(Image_Nommee(QStringLiteral("astuce_icone")));
    Picture1->setGeometry(12, 14, 48, 48);
    Label1 = Libelle(this, "Label1", QStringLiteral("Important : Le bouton"), QRect(72, 14, 150, 22));
    Picture2 = new QLabel(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setPixmap(Image_Nommee(QStringLiteral("astuce_bouton")));
    Picture2->setGeometry(222, 14, 21, 21);
    Label2 = Libelle(this, "Label2", QStringLiteral("permet de réduire Pivex et non pas de le quitter."),
                     QRect(72, 38, 356, 22));
    Label3 =
        Libelle(this, "Label3",
                QStringLiteral("Pour quitter Pivex, il faut faire un clique droit sur son icône et choisir Quitter."),
                QRect(72, 66, 356, 40));
    Check_Afficher_Message = new QCheckBox(QStringLiteral("Ne plus afficher ce message"), this);
    Check_Afficher_Message->setObjectName(QStringLiteral("Check_Afficher_Message"));
    Check_Afficher_Message->setGeometry(72, 116, 260, 22);
    B_OK = new QPushButton(QStringLiteral("OK"), this);
    B_OK->setObjectName(QStringLiteral("B_OK"));
    B_OK->setGeometry(340, 148, 88, 30);
    // Must come before Entree_Presse_Le_Bouton, which hooks Enter only to buttons that are already
    // marked default when it runs.
    B_OK->setDefault(true);
    connect(B_OK, &QPushButton::clicked, this, [this] { B_OK_Click(); });
    // "OK" is the notice's default button and its only way out: Enter and Escape press it
    // wherever the focus is.
    Entree_Presse_Le_Bouton(*this);
    Echap_Presse_Le_Bouton(*this, B_OK);

    // Runs last, once every control exists, because it colours the check box too.
    Form_Load();
}

Confirmer_Fermer::~Confirmer_Fermer() { instance_.Oublier(this); }

void Confirmer_Fermer::Form_Load() {
    Fond_Bleu(this);
    Fond_Bleu(Check_Afficher_Message);
    // Centred before the first showing; showEvent places it again with its frame through
    // Placer_Avec_Cadre.
    Centrer_Sur_Ecran_Entier(*this);
}

void Confirmer_Fermer::B_OK_Click() {
    // Only a checked box changes anything: an unchecked OK leaves the option on, so the notice
    // comes again at the next close.
    if (Check_Afficher_Message->isChecked()) {
        // Both the in-memory option and the database copy are turned off, so the choice holds for
        // this run and for later ones.
        Option_Confirmer_Reduire = false;
        Gestion_BDD::Desactiver_Confirmation_Reduire();
    }
    Decharger();
}

void Confirmer_Fermer::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Placer_Avec_Cadre(*this, Centrer_Sur_Ecran_Entier);
    raise();
    activateWindow();
}

void Confirmer_Fermer::closeEvent(QCloseEvent* event) {
    event->accept();
    // Only the registered instance unloads, so a close reaching a window that is no longer the
    // registered instance cannot unload the current one.
    if (instance_.Pointeur() == this) Decharger();
}

}  // namespace ui
