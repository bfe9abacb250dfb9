#pragma once
// The update question (form Form_MAJ_Disponible): asked once at start-up when the update
// service offers a newer version. "Oui" asks for a folder and starts the download.
#include <QWidget>

class QLabel;
class QPushButton;

namespace ui {

class Form_MAJ_Disponible : public QWidget {
    Q_OBJECT
public:
    static Form_MAJ_Disponible& Instance();
    static bool Charge();
    static void Decharger();
    // The window while it is shown, else null.
    static Form_MAJ_Disponible* Affichee();
    ~Form_MAJ_Disponible() override;

    void B_OUI_Click();
    void B_NON_Click();

    QLabel* Label_Message_1;
    QLabel* Label_Message_2;
    QLabel* Label_Message_3;
    QPushButton* B_OUI;
    QPushButton* B_NON;

protected:
    void closeEvent(QCloseEvent* event) override;
    // Transient for the main window as it shows, so that it stays in front of it.
    void showEvent(QShowEvent* event) override;

private:
    Form_MAJ_Disponible();
    void Form_Load();
};

}  // namespace ui
