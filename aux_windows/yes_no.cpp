#include "aux_windows/yes_no.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QList>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "auction_pages/wait_loop.h"
#include "aux_windows/enter_key.h"
#include "foundations/globals.h"
#include "foundations/window_state.h"
#include "aux_windows/main_window_link.h"
#include "aux_windows/single_window.h"
#include "aux_windows/window_placement.h"

namespace ui {

namespace {

constexpr int Largeur = 420;
constexpr int Hauteur = 150;

Fenetre_Unique<Form_Message> Instance_Partagee;

QList<qint16>& Prochaines_Reponses() {
    static QList<qint16> reponses;
    return reponses;
}

// The main window, when loaded: the box is centred on it, shown or hidden.

}  // namespace

// A dialog: the kind of window that window managers keep in front of the one it belongs to.
Form_Message::Form_Message(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("Form_Message"));
    setFixedSize(Largeur, Hauteur);
    setAutoFillBackground(true);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, QColor(216, 228, 248));
    setPalette(fond);

    T_Message = new QPlainTextEdit(this);
    T_Message->setObjectName(QStringLiteral("T_Message"));
    T_Message->setReadOnly(true);
    // Read-only, but a stop of the Tab round: the keys select and copy the question there, and
    // its caret shows the focus.
    T_Message->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    T_Message->setGeometry(12, 12, Largeur - 24, 80);

    C_Oui = new QPushButton(QStringLiteral("OUI"), this);
    C_Oui->setObjectName(QStringLiteral("C_Oui"));
    C_Oui->setGeometry(Largeur / 2 - 110, 104, 100, 30);
    C_NON = new QPushButton(QStringLiteral("NON"), this);
    C_NON->setObjectName(QStringLiteral("C_NON"));
    C_NON->setGeometry(Largeur / 2 + 10, 104, 100, 30);

    connect(C_Oui, &QPushButton::clicked, this, [this] { C_Oui_Click(); });
    connect(C_NON, &QPushButton::clicked, this, [this] { C_NON_Click(); });
    Entree_Presse_Le_Bouton(*this);
    // Escape answers "NON", the safe answer, as closing a question box does elsewhere.
    Echap_Presse_Le_Bouton(*this, C_NON);
    // The box opens on "NON", the safe answer: Enter then answers no, never yes by accident.
    C_NON->setFocus(Qt::OtherFocusReason);

    Form_Load();
}

Form_Message::~Form_Message() { Instance_Partagee.Oublier(this); }

Form_Message& Form_Message::Instance() {
    return Instance_Partagee.Obtenir([] { return new Form_Message(); });
}

bool Form_Message::Charge() { return Instance_Partagee.Charge(); }

void Form_Message::Decharger() { delete Instance_Partagee.Retirer(); }

void Form_Message::Form_Load() {
    T_Message->setPlainText(QString());
    reponse_ = Codes_Reponse_Utilisateur::Aucune_Reponse;

    Centrer(*this);

    if (!Prochaines_Reponses().isEmpty()) reponse_ = Prochaines_Reponses().takeFirst();
}

// Centred on the main window, wherever it stands (also hidden in the tray), the frames
// included.
void Form_Message::Centrer(QWidget& boite) {
    QRect cadre;
    if (QWidget* principale = Fenetre_Principale())
        cadre = principale->frameGeometry();
    else if (QScreen* ecran = QGuiApplication::primaryScreen())
        cadre = ecran->availableGeometry();
    if (cadre.isValid()) {
        const QSize taille = boite.frameGeometry().size();
        boite.move(qRound(cadre.left() + cadre.width() / 2.0 - taille.width() / 2.0),
                   qRound(cadre.top() + cadre.height() / 2.0 - taille.height() / 2.0));
    }
}

void Form_Message::showEvent(QShowEvent* event) {
    // In front of the main window it disables, also when the user clicks that one.
    Rattacher_A_Fenetre_Principale(*this);
    QWidget::showEvent(event);
    Placer_Avec_Cadre(*this, Centrer);
}

void Form_Message::Afficher_Message(const QString& VS_Message) {
    T_Message->setPlainText(VS_Message);
    setWindowTitle(VS_Message);
}

void Form_Message::C_Oui_Click() { reponse_ = Codes_Reponse_Utilisateur::Reponse_Oui; }
void Form_Message::C_NON_Click() { reponse_ = Codes_Reponse_Utilisateur::Reponse_Non; }

void Form_Message::Definir_Prochaine_Reponse(qint16 code) { Prochaines_Reponses().append(code); }
void Form_Message::Oublier_Prochaines_Reponses() { Prochaines_Reponses().clear(); }

void Form_Message::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) clic_ = event->position().toPoint();
    QWidget::mousePressEvent(event);
}

void Form_Message::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) move(pos() + event->position().toPoint() - clic_);
    QWidget::mouseMoveEvent(event);
}

void Form_Message::closeEvent(QCloseEvent* event) {
    if (Application_En_Fermeture)
        event->accept();
    else
        event->ignore();
}

Form_Message* Question_Affichee() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* boite = qobject_cast<Form_Message*>(w); boite && boite->isVisible()) return boite;
    return nullptr;
}

qint16 Poser_Question(const QString& question) {
    ++::Etat_Application::Questions_Ouvertes;
    ::Etat_Application::Definir_Enabled(false);
    auto* boite = new Form_Message();
    boite->show();
    boite->Afficher_Message(question);
    qint16 reponse = Codes_Reponse_Utilisateur::Aucune_Reponse;
    const bool repondu = Gestion_Application::Attendre_Avec_DoEvents([&] {
        reponse = boite->Get_Reponse_Utilisateur();
        return reponse != Codes_Reponse_Utilisateur::Aucune_Reponse;
    });
    delete boite;
    --::Etat_Application::Questions_Ouvertes;
    ::Etat_Application::Definir_Enabled(true);
    // A wait ended by quitting has no answer.
    return repondu ? reponse : qint16{Codes_Reponse_Utilisateur::Aucune_Reponse};
}

}  // namespace ui
