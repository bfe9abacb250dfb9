#include "aux_windows/update_question.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include "auction_pages/update.h"
#include "aux_windows/enter_key.h"
#include "aux_windows/window_placement.h"
#include "aux_windows/single_window.h"
#include "resources/image_lists.h"

namespace ui {

namespace {

Fenetre_Unique<Form_MAJ_Disponible> instance_;

}  // namespace

Form_MAJ_Disponible& Form_MAJ_Disponible::Instance() {
    return instance_.Obtenir([] { return new Form_MAJ_Disponible(); });
}

bool Form_MAJ_Disponible::Charge() { return instance_.Charge(); }
Form_MAJ_Disponible* Form_MAJ_Disponible::Affichee() {
    return Charge() && Instance().isVisible() ? &Instance() : nullptr;
}

// The window may be unloaded from one of its own buttons: it goes once that event is over.
void Form_MAJ_Disponible::Decharger() { instance_.Decharger_Plus_Tard(); }

Form_MAJ_Disponible::Form_MAJ_Disponible()
    // A small window of fixed size: its title bar has the close button only.
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    instance_.Enregistrer(this);
    setObjectName(QStringLiteral("Form_MAJ_Disponible"));
    setWindowTitle(QStringLiteral("Nouvelle mise à jour disponible"));
    setWindowIcon(Icone_Application());
    setFixedSize(460, 200);

    Label_Message_1 = Libelle(this, "Label_Message_1",
                              QStringLiteral("Une nouvelle mise à jour est disponible ! Voulez-vous la télécharger ?"),
                              QRect(16, 14, 428, 40));
    QFont gras = font();
    gras.setBold(true);
    Label_Message_1->setFont(gras);
    Label_Message_2 = Libelle(this, "Label_Message_2", QStringLiteral("IMPORTANT :"), QRect(16, 62, 428, 20));
    Label_Message_2->setFont(gras);
    Label_Message_3 =
        Libelle(this, "Label_Message_3",
                QStringLiteral("Une fois le téléchargement terminé, quittez Pivex, décompressez le fichier "
                               "téléchargé et double-cliquez sur le fichier exécutable pour lancer "
                               "l'installation de la mise à jour."),
                QRect(16, 84, 428, 60));
    B_OUI = new QPushButton(QStringLiteral("Oui"), this);
    B_OUI->setObjectName(QStringLiteral("B_OUI"));
    B_OUI->setGeometry(130, 156, 90, 30);
    B_NON = new QPushButton(QStringLiteral("Non"), this);
    B_NON->setObjectName(QStringLiteral("B_NON"));
    B_NON->setGeometry(240, 156, 90, 30);
    connect(B_OUI, &QPushButton::clicked, this, [this] { B_OUI_Click(); });
    connect(B_NON, &QPushButton::clicked, this, [this] { B_NON_Click(); });
    Entree_Presse_Le_Bouton(*this);
    // Escape answers "Non": nothing is downloaded.
    Echap_Presse_Le_Bouton(*this, B_NON);

    Form_Load();
}

Form_MAJ_Disponible::~Form_MAJ_Disponible() { instance_.Oublier(this); }

void Form_MAJ_Disponible::Form_Load() {
    Fond_Bleu(this);
    Fond_Bleu(Label_Message_1);
    Fond_Bleu(Label_Message_2);
    Fond_Bleu(Label_Message_3);
    Centrer_Sur_Ecran_Entier(*this);
}

void Form_MAJ_Disponible::B_OUI_Click() {
    // The folder question, then the download timer when a folder was chosen.
    Etat_Application::Demander_Dossier_MAJ();
    Decharger();
}

void Form_MAJ_Disponible::B_NON_Click() { Decharger(); }

void Form_MAJ_Disponible::showEvent(QShowEvent* event) {
    Rattacher_A_Fenetre_Principale(*this);
    QWidget::showEvent(event);
    // Placed again once the window manager has framed it, so that the frame is centred.
    Placer_Avec_Cadre(*this, Centrer_Sur_Ecran_Entier);
}

void Form_MAJ_Disponible::closeEvent(QCloseEvent* event) {
    event->accept();
    if (instance_.Pointeur() == this) Decharger();
}

}  // namespace ui
