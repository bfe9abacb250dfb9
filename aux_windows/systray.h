#pragma once
// The tray window (form Systray): loaded, never shown. It owns the program's icon in the
// notification area: the icon appears when the window loads and goes when it unloads.
// A click on the icon shows or hides the main window (most trays send no double-click,
// so a single click does what the double-click does); the context menu is the main
// window's tray menu ("&Configuration", "&Quitter").
#include <QElapsedTimer>
#include <QSystemTrayIcon>
#include <QWidget>

namespace ui {

// Mouse messages of the icon, by their Windows numbers.
namespace Messages_Systray {
enum : int { Bouton_Gauche_Relache = 514, Double_Clic_Gauche = 515, Bouton_Droit_Relache = 517 };
}

class Systray : public QWidget {
    Q_OBJECT
public:
    static Systray& Instance();
    static bool Charge();
    static void Decharger();
    ~Systray() override;

    // The icon's tip: general rows 60 and 61 on two lines.
    static QString Texte_Infobulle();

    // The icon's mouse message: 514 nothing visible; 515 the main window shown or hidden
    // (the busy window with it); 517 the tray menu at the pointer; anything else nothing.
    void Form_MouseMove(int message);

    QSystemTrayIcon* Icone;

private:
    Systray();
    void Form_Load();
    void Sur_Activation(QSystemTrayIcon::ActivationReason raison);

    QElapsedTimer dernier_clic_;
};

// Test seam for the message box of a second copy found by the tray window: replaces the
// box (the text is given); an empty function brings the box back.
void Definir_Boite_Critique(std::function<void(const QString&)> boite);
// The box itself: critical icon, one OK button, title "Pivex".
void Afficher_Boite_Critique(const QString& texte);

}  // namespace ui
