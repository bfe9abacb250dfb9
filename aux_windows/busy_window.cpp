#include "aux_windows/busy_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPalette>
#include <QPointer>
#include <QShowEvent>
#include <QWindow>

#include "auction_pages/hosts.h"
#include "aux_windows/window_placement.h"
#include "aux_windows/single_window.h"
#include "aux_windows/update_question.h"
#include "aux_windows/yes_no.h"
#include "foundations/globals.h"
#include "foundations/window_state.h"
#include "resources/image_lists.h"

namespace ui {

bool Progression::Label_Vers_La_Gauche = false;

namespace {

Fenetre_Unique<Progression> instance_;

const QString Titre_Initial = QStringLiteral("Ajout d'une nouvelle annonce");
// The designed 10 ms ran at the system's 15.6 ms clock: 16 ms keeps the intended speed.
constexpr int Intervalle_Animation = 16;
constexpr int Pas = 10;  // twips a tick
constexpr int Limite_Droite = 8600;
constexpr int Limite_Gauche = 6240;
constexpr int Top_Label_Site = 960;

void Detruire(Progression* w) {
    w->Timer_Progression->stop();
    w->hide();
    w->deleteLater();
    // The main window, enabled again by the core, gets the focus back (fails silently
    // while it is hidden in the tray).
    if (QWidget* principale = Fenetre_Principale(); principale && principale->isVisible()) {
        principale->activateWindow();
        principale->raise();
    }
}

// A question that waits for the user (a deletion's question, the update question): it outranks
// the busy window.
QWidget* Question_Ouverte() {
    if (QWidget* boite = Question_Affichee()) return boite;
    return Form_MAJ_Disponible::Affichee();
}

void Suivre_Etat() {
    if (!::Progression::Charge) {
        if (Progression* w = instance_.Retirer()) Detruire(w);
        return;
    }
    Progression::Instance().Afficher_Etat();
}

}  // namespace

void Brancher_Progression() { ::Progression::Sur_Changement = Suivre_Etat; }

Progression& Progression::Instance() {
    if (!instance_.Charge()) Brancher_Progression();
    return instance_.Obtenir([] { return new Progression(); });
}

bool Progression::Charge() { return instance_.Charge(); }

void Progression::Decharger() {
    ::Progression::Unload();  // the bound window goes with the state
    if (Progression* w = instance_.Retirer()) Detruire(w);
}

// A dialog to the window manager, as the questions are: every manager gives it the keyboard as
// it maps over the main window (openbox gives none to a tool window that belongs to another),
// so that Alt+F4 is for it and never for the main window it greys. The window does not ask
// for the activation itself: Qt counts such a request granted, also for a window already gone
// again (a page stored within milliseconds), and the main window would then not get the keys.
Progression::Progression()
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    instance_.Enregistrer(this);
    setFixedSize(Pixels(Largeur_Twips), Pixels(Hauteur_Twips));
    setWindowTitle(Titre_Initial);
    setAutoFillBackground(true);
    {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor(216, 228, 248));
        const QPixmap fond = Image_Nommee(QStringLiteral("progression_fond"));
        if (!fond.isNull()) pal.setBrush(QPalette::Window, QBrush(fond.scaled(size())));
        setPalette(pal);
    }

    Label_Progression = new QLabel(this);
    Label_Progression->setGeometry(Pixels(240), Pixels(240), Pixels(8535), Pixels(600));
    Label_Progression->setWordWrap(true);
    Label_Progression->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    Label_Site = new QLabel(Hotes::Site_Concepteur, this);
    {
        QFont police = Label_Site->font();
        police.setPointSizeF(7.5);
        Label_Site->setFont(police);
    }
    Label_Site->setGeometry(Pixels(Left_Label_Site), Pixels(Top_Label_Site), Pixels(Largeur_Label_Site), Pixels(255));
    {
        QPalette pal = Label_Site->palette();
        pal.setColor(QPalette::WindowText, QColor(40, 78, 140));
        Label_Site->setPalette(pal);
    }

    Timer_Progression = new QTimer(this);
    Timer_Progression->setInterval(Intervalle_Animation);
    QObject::connect(Timer_Progression, &QTimer::timeout, this, [this] { Timer_Progression_Timer(); });

    // Form_Load: the core's state (loaded, Fenetre_Attente_Active = 2), then the place.
    ::Progression::Load();
    sur_principale_ = Fenetre_Principale_Affichee && Fenetre_Principale();
    Timer_Progression->start();
    Afficher_Etat();
}

void Progression::Afficher_Etat() {
    setWindowTitle(::Progression::Caption.isEmpty() ? Titre_Initial : ::Progression::Caption);
    QPalette pal = Label_Progression->palette();
    pal.setColor(QPalette::WindowText, ::Progression::Label_Progression_Couleur == 255
                                           ? QColor(255, 0, 0)
                                           : palette().color(QPalette::ButtonText));
    Label_Progression->setPalette(pal);
    Label_Progression->setText(::Progression::Label_Progression);
    if (::Progression::Visible && !isVisible()) {
        show();
        if (!place_) {
            place_ = true;
            if (sur_principale_)
                Centrer_Sur_Fenetre_Principale(*this);
            else
                Centrer_Sur_Ecran(*this);
        }
        // A question that waits (the clock's refresh of all started during it) stays in front
        // of the busy window, so that its buttons take the user's clicks; it keeps the keyboard
        // too (changeEvent).
        if (QWidget* boite = Question_Ouverte()) boite->raise();
    } else if (!::Progression::Visible && isVisible())
        hide();
}

void Progression::Afficher_Message(const QString& S_Message, bool B_Alerte) {
    ::Progression::Afficher_Message(S_Message, B_Alerte);
}

void Progression::Timer_Progression_Timer() {
    if (!Label_Vers_La_Gauche) {
        if (Left_Label_Site + Largeur_Label_Site >= Limite_Droite)
            Label_Vers_La_Gauche = true;
        else
            Left_Label_Site += Pas;
    } else {
        if (Left_Label_Site >= Limite_Gauche)
            Left_Label_Site -= Pas;
        else
            Label_Vers_La_Gauche = false;
    }
    Label_Site->move(Pixels(Left_Label_Site), Label_Site->y());
}

void Progression::showEvent(QShowEvent* e) {
    Rattacher_A_Fenetre_Principale(*this);
    QWidget::showEvent(e);
}

void Progression::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() != QEvent::ActivationChange || !isActiveWindow()) return;
    // Given the keyboard while a question waits (as it maps, the window manager gives it to the
    // newest window), the busy window hands it to the question, from the event loop once this
    // activation is over. Asked of the window manager even when Qt already counts the question
    // active: Qt takes its own earlier request for granted, which the manager may not have
    // granted.
    QWidget* boite = Question_Ouverte();
    if (!boite) return;
    QTimer::singleShot(0, this, [boite = QPointer<QWidget>(boite)] {
        if (!boite || boite != Question_Ouverte()) return;
        boite->raise();
        if (QWindow* w = boite->windowHandle()) w->requestActivate();
    });
}

void Progression::keyPressEvent(QKeyEvent* e) {
    // Escape leaves it as its close box does, once its closing is allowed.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void Progression::closeEvent(QCloseEvent* e) {
    if (!::Progression::Fermeture_Permise()) {
        e->ignore();
        return;
    }
    e->accept();
    Decharger();
}

}  // namespace ui
