#pragma once
// The busy window (form Progression): one status line, red for an alert, and the maker's
// address sliding back and forth while a long operation runs. Its state is the core's
// ::Progression (foundations/window_state.h): the core loads, shows and unloads it and this
// window follows.
#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace ui {

// Wires the busy window to the core's ::Progression state (Brancher_Fenetres_Attente does
// it too). Safe to call again.
void Brancher_Progression();

class Progression : public QWidget {
public:
    static Progression& Instance();  // loads the window (hidden) when it is not loaded
    static bool Charge();
    static void Decharger();  // an unload from code: always proceeds

    static constexpr int Largeur_Twips = 9015;
    static constexpr int Hauteur_Twips = 1425;
    static constexpr int Left_Label_Site_Initial = 6120;
    static constexpr int Largeur_Label_Site = 1605;

    void Afficher_Message(const QString& S_Message, bool B_Alerte);
    void Timer_Progression_Timer();
    // Shows the core's state: title, status line and its colour, visibility.
    void Afficher_Etat();

    QLabel* Label_Progression = nullptr;
    QLabel* Label_Site = nullptr;
    QTimer* Timer_Progression = nullptr;

    int Left_Label_Site = Left_Label_Site_Initial;  // twips
    // Kept for the whole run, across loads.
    static bool Label_Vers_La_Gauche;

protected:
    // The user's close box (Alt+F4 too): refused until an alert line has been shown.
    void closeEvent(QCloseEvent* e) override;
    // Escape closes it as the close box does.
    void keyPressEvent(QKeyEvent* e) override;
    // Activated while a question waits, it hands the activation to the question.
    void changeEvent(QEvent* e) override;
    // Transient for the main window as it shows, so that it stays in front of it.
    void showEvent(QShowEvent* e) override;

private:
    Progression();
    bool sur_principale_ = false;  // placed on the main window (else on the screen)
    bool place_ = false;           // placed at its first showing, once its frame is known
};

}  // namespace ui
