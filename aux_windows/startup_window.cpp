/*
 * Shows the core's start-up log in a frameless window with a version label, a picture sliding
 * along a track and a close picture, and after a failure counts down and ends the program. The one
 * window lives in instance_, and every path that creates, finds or destroys it goes through that
 * holder. The core reports log changes through Sur_Changement to Journal_Change, which waits for
 * the next animation tick while the picture slides. Afficher_Journal appends only new text when it
 * can and maps the core's caret. Quitter_Application reuses the same timer at one-second ticks,
 * and Timer_Progression_Timer rewrites the log with a countdown line, then unloads and ends the
 * program.
 */
#include "aux_windows/startup_window.h"

#include <QCloseEvent>
#include <QFont>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextCursor>

#include "aux_windows/busy_window.h"
#include "aux_windows/window_placement.h"
#include "foundations/globals.h"
#include "foundations/texts.h"
#include "foundations/window_state.h"
#include "aux_windows/main_window_link.h"
#include "aux_windows/single_window.h"
#include "resources/image_lists.h"

namespace ui {

// Empty until the main window's owner sets it; Photo_Fermer_Click tests it before calling.
std::function<void()> Quitter_Application_Principale;

namespace {

// The one start-up window: Instance, Charge, Decharger and the core's change callback all reach it
// through this holder.
Fenetre_Unique<Demarrage> instance_;

// Positions are in twips and go through Pixels at use.
constexpr int Left_Message = 120, Top_Message = 970, Largeur_Message = 4935, Hauteur_Message = 1850;
// The version stands under the title band of the background picture (45 pixels high), clear
// of its line, and above the log.
constexpr int Top_Version = 690;
// The picture is 195 twips high and is placed 15 twips down, so it fits inside the 230-twip track.
constexpr int Left_Barre = 120, Top_Barre = 2880, Hauteur_Barre = 230;
constexpr int Hauteur_Photo = 195;
// With 16 ms ticks, one trip from -1080 to 4930 takes 151 steps of 40 twips, about 2.4 s.
constexpr int Pas_Animation = 40;  // twips a tick
// The designed 1 ms ran at the system's 15.6 ms clock: 16 ms keeps the intended speed.
constexpr int Intervalle_Animation = 16;
// Closing mode ticks once a second; the counter starts at 11, so the user reads 10 down to 1, and
// the program ends on the eleventh tick.
constexpr int Intervalle_Compte_A_Rebours = 1000;

const QColor Bleu_Panneau(216, 228, 248);
const QColor Bleu_Fonce(40, 78, 140);

// CR LF pairs of the log that start at index `de` or after.
qsizetype Paires_Depuis(const QString& journal, qsizetype de) {
    qsizetype n = 0;
    // A negative start counts from 0, and a CR in the last place has no LF to pair with, so it is
    // not counted.
    for (qsizetype i = qMax<qsizetype>(0, de); i + 1 < journal.size(); ++i)
        if (journal[i] == QLatin1Char('\r') && journal[i + 1] == QLatin1Char('\n')) ++n;
    return n;
}

// The order matters: pending log lines are painted first so the last one is seen, and the timer is
// stopped so that no tick reaches a window on its way out. deleteLater is used because this runs
// from the window's own timer or click slots.
void Detruire(Demarrage* w) {
    w->Peindre_Journal_Maintenant();
    w->Timer_Progression->stop();
    w->hide();
    w->deleteLater();
}

}  // namespace

// ---- wiring to the core's state ------------------------------------------------------

void Brancher_Fenetres_Attente() {
    ::Demarrage::Sur_Changement = [] {
        // When the core reports itself unloaded, the window is taken out of the holder and
        // destroyed. Retirer yields null when no window is held, and then nothing happens.
        if (!::Demarrage::Charge) {
            if (Demarrage* w = instance_.Retirer()) Detruire(w);
            return;
        }
        // Any other change builds and shows the window on first use, so the first log line written
        // brings it up.
        Demarrage::Instance().Journal_Change();
    };
    Brancher_Progression();
}

// ---- Demarrage ----------------------------------------------------------------------

Demarrage& Demarrage::Instance() {
    // The wiring comes before construction, because the constructor's ::Demarrage::Load already
    // reports changes.
    if (!instance_.Charge()) {
        Brancher_Fenetres_Attente();
        Demarrage& fenetre = instance_.Obtenir([] { return new Demarrage(); });
        fenetre.show();
        Centrer_Sur_Ecran(fenetre);  // once shown, with its frame known
    }
    return *instance_.Pointeur();
}

bool Demarrage::Charge() { return instance_.Charge(); }

// The window is taken from the holder before the core's Unload. If Unload fires Sur_Changement,
// that callback's Retirer finds nothing, so the window is destroyed once.
void Demarrage::Decharger() {
    Demarrage* w = instance_.Retirer();
    if (!w) return;
    ::Demarrage::Unload();
    Detruire(w);
}

Demarrage::Demarrage() : QWidget(nullptr, Qt::FramelessWindowHint) {
    // The window registers itself before anything else, so a change reported during its own Load
    // finds it.
    instance_.Enregistrer(this);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QStringLiteral("Démarrage de Pivex"));
    setFixedSize(Pixels(Largeur_Twips), Pixels(Hauteur_Twips));
    // Tracking lets mouseMoveEvent run with no button held, which restores the close picture once
    // the pointer leaves it.
    setMouseTracking(true);

    Label_Version_Application = new QLabel(QStringLiteral("V. 0.00.00"), this);
    Label_Version_Application->setGeometry(Pixels(Left_Message), Pixels(Top_Version), Pixels(2400), Pixels(255));
    // Presses on the label do not reach the window's mousePressEvent.
    Label_Version_Application->setAttribute(Qt::WA_NoMousePropagation);
    {
        QPalette pal = Label_Version_Application->palette();
        pal.setColor(QPalette::WindowText, Bleu_Fonce);
        Label_Version_Application->setPalette(pal);
    }

    T_Message = new QPlainTextEdit(this);
    T_Message->setGeometry(Pixels(Left_Message), Pixels(Top_Message), Pixels(Largeur_Message), Pixels(Hauteur_Message));
    T_Message->setFont(QFont(QStringLiteral("Arial"), 8));
    T_Message->setReadOnly(true);
    T_Message->setUndoRedoEnabled(false);
    T_Message->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    Barre_Progression = new QWidget(this);
    Barre_Progression->setGeometry(Pixels(Left_Barre), Pixels(Top_Barre), Pixels(Largeur_Barre), Pixels(Hauteur_Barre));
    Barre_Progression->setAttribute(Qt::WA_NoMousePropagation);
    Barre_Progression->setAutoFillBackground(true);
    {
        QPalette pal = Barre_Progression->palette();
        pal.setColor(QPalette::Window, Qt::white);
        Barre_Progression->setPalette(pal);
    }
    // As a child of the track, the picture's position is relative to the track, and the track
    // clips it at both ends.
    Photo_Progression = new QLabel(Barre_Progression);
    Photo_Progression->resize(Pixels(Largeur_Photo), Pixels(Hauteur_Photo));
    Photo_Progression->setPixmap(Image_Liste(Images_Demarrage::Glissement_Droite));
    Photo_Progression->setAttribute(Qt::WA_NoMousePropagation);

    Photo_Fermer = new Bouton_Image(this);
    Photo_Fermer->Picture(Image_Liste(Images_Demarrage::Fermer));
    // A 16-pixel picture, 8 pixels in from the top-right corner; width() already holds the fixed
    // size.
    Photo_Fermer->setGeometry(width() - 16 - 8, 8, 16, 16);
    Photo_Fermer->setCursor(Qt::PointingHandCursor);
    connect(Photo_Fermer, &Bouton_Image::MouseMove, this, [this] { Photo_Fermer_MouseMove(); });
    connect(Photo_Fermer, &Bouton_Image::clicked, this, [this] { Photo_Fermer_Click(); });

    Timer_Progression = new QTimer(this);
    QObject::connect(Timer_Progression, &QTimer::timeout, this, [this] { Timer_Progression_Timer(); });

    // Form_Load.
    Label_Version_Application->setText(QStringLiteral("V. ") + Version_Application);
    ::Demarrage::Load();
    Afficher_Journal();
    Compteur_Fermeture = 11;
    // The picture starts wholly left of the track, hidden, and slides in.
    Left_Photo_Progression = -Largeur_Photo;
    Placer_Photo_Progression();
    Timer_Progression->setInterval(Intervalle_Animation);
    Timer_Progression->start();
}

QPixmap Demarrage::Image_Liste(int index) { return Image_Demarrage(index); }

void Demarrage::Placer_Photo_Progression() { Photo_Progression->move(Pixels(Left_Photo_Progression), Pixels(15)); }

// In closing mode the timer still runs, so Mode_Fermeture must be tested too, or the countdown
// lines would wait.
void Demarrage::Journal_Change() {
    if (!Mode_Fermeture && Timer_Progression->isActive()) {
        journal_en_attente_ = true;
        return;
    }
    Afficher_Journal();
}

void Demarrage::Peindre_Journal_Maintenant() {
    if (journal_en_attente_) Afficher_Journal();
    // repaint paints at once instead of queuing a paint, so the text shows even if the event loop
    // does not run before the window goes or the program stops.
    if (isVisible()) repaint();
}

void Demarrage::Afficher_Journal() {
    journal_en_attente_ = false;
    const QString& journal = ::Demarrage::T_Message;
    // While the log only grows, the box takes the new text alone: a start-up that writes a
    // line per auction costs the line, not the whole log laid out again. A log replaced or
    // changed in what is shown (and a CR LF that an append would split) is shown anew.
    const bool ajout = remplacements_ == ::Demarrage::T_Message_Remplacements && journal.size() >= longueur_affichee_ &&
                       (longueur_affichee_ == 0 ||
                        (journal[longueur_affichee_ - 1] == dernier_affiche_ && dernier_affiche_ != QLatin1Char('\r')));
    // Example: with "ab\r" shown and the log now "ab\r\nc", the last shown character is CR, so the
    // whole text is set again and the LF joins its CR.
    if (ajout) {
        if (journal.size() > longueur_affichee_) {
            QString suite = journal.mid(longueur_affichee_);
            // Only the pairs in the new tail are counted, and they are added to those already
            // shown.
            paires_affichees_ += Paires_Depuis(suite, 0);
            suite.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            QTextCursor fin(T_Message->document());
            fin.movePosition(QTextCursor::End);
            fin.insertText(suite);
        }
    } else {
        QString texte = journal;
        paires_affichees_ = Paires_Depuis(journal, 0);
        texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // Setting equal text is skipped so that the box does not lay everything out again.
        if (T_Message->toPlainText() != texte) T_Message->setPlainText(texte);
    }
    longueur_affichee_ = journal.size();
    dernier_affiche_ = journal.isEmpty() ? QChar() : journal.back();
    remplacements_ = ::Demarrage::T_Message_Remplacements;

    // The caret where the core put it, in the shown text (each CR LF before it is one LF);
    // the pairs are counted from the caret on, which stands near the end of the log.
    const qsizetype position = qBound<qsizetype>(0, qsizetype(::Demarrage::T_Message_SelStart), journal.size());
    // The pairs before the caret are the shown total minus those from position-1 on. Example:
    // "a\r\nb" with the caret at 4 counts no pairs from index 3, so the caret goes to 4-1 = 3, the
    // end of the shown "a\nb".
    const qsizetype affichee = position - (paires_affichees_ - Paires_Depuis(journal, position - 1));
    QTextCursor c = T_Message->textCursor();
    // The shown text is shorter than the log by its pairs, and the cap keeps the caret inside the
    // document.
    c.setPosition(static_cast<int>(qMin<qsizetype>(affichee, journal.size() - paires_affichees_)));
    T_Message->setTextCursor(c);
    T_Message->ensureCursorVisible();
}

void Demarrage::Afficher_Message(const QString& V_Message) { ::Demarrage::Afficher_Message(V_Message); }
void Demarrage::Afficher_Message_Sans_CRLF(const QString& V_Message) {
    ::Demarrage::Afficher_Message_Sans_CRLF(V_Message);
}
void Demarrage::Afficher_CRLF() { ::Demarrage::Afficher_CRLF(); }

void Demarrage::Quitter_Application() {
    // The timer and the track stop before the log is painted, so the failure line shows without a
    // waiting tick.
    Timer_Progression->stop();
    Barre_Progression->hide();
    // The failure's text is the log's last line: shown whole now, and every line from now on
    // as soon as it is written.
    Peindre_Journal_Maintenant();
    Timer_Progression->setInterval(Intervalle_Compte_A_Rebours);
    // Closing mode is set before the restart, so the first one-second tick counts down, and each
    // later log change shows at once.
    Mode_Fermeture = true;
    Timer_Progression->start();
}

void Demarrage::Timer_Progression_Timer() {
    if (!Mode_Fermeture) {
        // The picture turns back once its left edge reaches the track's end, and turns forward
        // once it is fully off the left. It starts at exactly -Largeur_Photo, which is not below
        // that, so it first moves right.
        if (Left_Photo_Progression >= Largeur_Barre) {
            Sens_Retour = true;
            Photo_Progression->setPixmap(Image_Liste(Images_Demarrage::Glissement_Gauche));
        } else if (Left_Photo_Progression < -Largeur_Photo) {
            Sens_Retour = false;
            Photo_Progression->setPixmap(Image_Liste(Images_Demarrage::Glissement_Droite));
        }
        Left_Photo_Progression += Sens_Retour ? -Pas_Animation : Pas_Animation;
        Placer_Photo_Progression();
        // One frame: the picture and the lines written since the last tick, painted together.
        if (journal_en_attente_) Afficher_Journal();
        return;
    }

    // Going from 11, the tenth tick brings the counter to 1 and the eleventh to 0, which unloads
    // the window and ends the program.
    --Compteur_Fermeture;
    if (Compteur_Fermeture <= 0) {
        Decharger();
        Terminer_Programme(0);
        return;
    }
    // On the first countdown tick the log is saved, and each later tick shows that saved log plus
    // one fresh countdown line instead of piling up lines.
    if (Compteur_Fermeture == 10) Texte_Journal = ::Demarrage::T_Message;
    const QString texte = Texte_Journal + Gestion_Langues::Get_Texte_Demarrage(1, Ligne_Demarrage::Fermeture_Dans) +
                          QStringLiteral(" ") + QString::number(Compteur_Fermeture) + QStringLiteral(" ") +
                          Gestion_Langues::Get_Texte_Demarrage(1, Ligne_Demarrage::Secondes) + QStringLiteral("\r\n");
    ::Demarrage::Definir_T_Message(texte, static_cast<int>(texte.size()) - 1);
}

void Demarrage::Photo_Fermer_MouseMove() {
    // The flag keeps the picture from being set again on every move over the button.
    if (!Survol_Photo_Fermer) {
        Photo_Fermer->Picture(Image_Liste(Images_Demarrage::Fermer_Survol));
        Survol_Photo_Fermer = true;
    }
}

void Demarrage::Photo_Fermer_Click() {
    // The start-up loop is told to stop, and the main window quits first if it is still loaded.
    Arret_Demarrage_Demande = true;
    if (!Fenetre_Principale_Dechargee && Quitter_Application_Principale) Quitter_Application_Principale();
    Decharger();
    Terminer_Programme(0);
}

void Demarrage::mousePressEvent(QMouseEvent* e) {
    // The press point, in window pixels, is the anchor for dragging the borderless window.
    if (e->button() == Qt::LeftButton) clic_ = e->position();
}

void Demarrage::mouseMoveEvent(QMouseEvent* e) {
    if (Survol_Photo_Fermer) {
        Photo_Fermer->Picture(Image_Liste(Images_Demarrage::Fermer));
        Survol_Photo_Fermer = false;
    }
    // Only the left button alone drags. Each move shifts the window by the pointer's offset from
    // the anchor, so the anchor stays under the pointer.
    if (e->buttons() == Qt::LeftButton) {
        const QPointF d = e->position() - clic_;
        move(x() + qRound(d.x()), y());
        move(x(), y() + qRound(d.y()));
    }
}

void Demarrage::paintEvent(QPaintEvent*) {
    QPainter g(this);
    // The picture is loaded on the first paint only, then stretched over the whole window; without
    // it a gradient, a border and the title are drawn instead.
    static const QPixmap image_fond = Image_Nommee(QStringLiteral("demarrage_fond"));
    if (!image_fond.isNull()) {
        g.drawPixmap(rect(), image_fond);
        return;
    }
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fond(0, 0, 0, height());
    fond.setColorAt(0.0, Qt::white);
    fond.setColorAt(1.0, Bleu_Panneau);
    g.fillRect(rect(), fond);
    g.setPen(QPen(Bleu_Fonce, 1));
    g.setBrush(Qt::NoBrush);
    // The half-pixel offsets put the one-pixel border on whole pixels under antialiasing.
    g.drawRect(QRectF(0.5, 0.5, width() - 1, height() - 1));
    QFont titre(QStringLiteral("Arial"), 20, QFont::Bold);
    g.setFont(titre);
    g.drawText(QRect(Pixels(Left_Message), 4, width() / 2, 36), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Pivex"));
}

void Demarrage::closeEvent(QCloseEvent* e) {
    // A borderless window: the close picture is the way out; other close requests are refused.
    e->ignore();
}

}  // namespace ui
