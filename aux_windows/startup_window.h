#pragma once
// The start-up window (form Demarrage): the version, the start-up log written by the
// start-up sequence, a picture sliding along a track while work goes on, and the closing
// countdown after a failed start-up. The log itself is the core's ::Demarrage state
// (foundations/window_state.h); this window shows it.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "aux_windows/picture_button.h"

namespace ui {

// The program ends through ui::Terminer_Programme (aux_windows/main_window_link.h).
// The main window's quitting procedure, run when the user closes the start-up window
// before the main window has been unloaded. Set by the main window's owner.
extern std::function<void()> Quitter_Application_Principale;

// Wires the start-up and busy windows to the core's state so that the core's calls
// (status lines, ::Progression::Show/Unload) show and close them. Safe to call again.
void Brancher_Fenetres_Attente();

class Demarrage : public QWidget {
public:
    static Demarrage& Instance();  // loads (and shows) the window on first use
    static bool Charge();
    static void Decharger();  // unloads: Fenetre_Attente_Active := 0

    // Window size in twips (the layout's own choice around the designed controls).
    static constexpr int Largeur_Twips = 5175;
    static constexpr int Hauteur_Twips = 3255;
    static constexpr int Largeur_Barre = 4930;
    static constexpr int Largeur_Photo = 1080;

    // Public operations of the window.
    void Afficher_Message(const QString& V_Message);
    void Afficher_Message_Sans_CRLF(const QString& V_Message);
    void Afficher_CRLF();
    void Quitter_Application();  // closing mode: the countdown, then the program ends

    // Event handlers (public so that tests drive them).
    void Timer_Progression_Timer();
    void Photo_Fermer_Click();
    void Photo_Fermer_MouseMove();

    // Controls.
    QLabel* Label_Version_Application = nullptr;
    QPlainTextEdit* T_Message = nullptr;
    QWidget* Barre_Progression = nullptr;
    QLabel* Photo_Progression = nullptr;
    Bouton_Image* Photo_Fermer = nullptr;
    QTimer* Timer_Progression = nullptr;

    // State of the window.
    bool Mode_Fermeture = false;
    qint16 Compteur_Fermeture = 0;
    QString Texte_Journal;
    bool Sens_Retour = false;
    bool Survol_Photo_Fermer = false;
    int Left_Photo_Progression = 0;  // twips, relative to the track

    // ImageList1 (the start-up pictures): 1 sliding right, 2 sliding left, 3 close button,
    // 4 close button hovered.
    static QPixmap Image_Liste(int index);

    // Shows the core log in T_Message (CR LF as line breaks, the caret where the core put it).
    void Afficher_Journal();
    // The core log has changed. While the picture slides, the change waits for the next tick
    // of the animation, which shows everything written since: a start-up that writes a line
    // per auction, several a frame, lays out and paints the box once a frame instead of once
    // a line. Otherwise (closing mode, the animation stopped) it is shown at once.
    void Journal_Change();
    // Shows whatever of the log is waiting and paints the window now: before it goes, and
    // when the start-up stops on a failure, the user reads the log's last line.
    void Peindre_Journal_Maintenant();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    Demarrage();
    void Placer_Photo_Progression();
    QPointF clic_;  // X_Clic, Y_Clic (pixels, relative to the window)
    // What T_Message shows of the core log: its length (CR LF form), its last character, its
    // CR LF pairs, and the core's count of replacements at the time.
    qsizetype longueur_affichee_ = 0;
    QChar dernier_affiche_;
    qsizetype paires_affichees_ = 0;
    quint64 remplacements_ = 0;
    bool journal_en_attente_ = false;  // the log has changed since T_Message last showed it
};

}  // namespace ui
