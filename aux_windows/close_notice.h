#pragma once
// The close-to-tray notice (form Confirmer_Fermer): closing the main window only hides it;
// the tray menu quits. Its check box turns the notice off for good.
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

namespace ui {

class Confirmer_Fermer : public QWidget {
    Q_OBJECT
public:
    static Confirmer_Fermer& Instance();
    static bool Charge();
    static void Decharger();
    ~Confirmer_Fermer() override;

    // Stores the choice of the check box and closes the notice.
    void B_OK_Click();

    QLabel* Picture1;  // the information sign
    QLabel* Picture2;  // the close box the notice speaks of
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QCheckBox* Check_Afficher_Message;
    QPushButton* B_OK;

protected:
    // Shown when the user has closed the main window, which is gone: the notice takes the
    // keyboard, so that Enter and Escape reach it.
    void showEvent(QShowEvent* event) override;
    // Closed by other means than "OK": the notice goes, the setting stays.
    void closeEvent(QCloseEvent* event) override;

private:
    Confirmer_Fermer();
    void Form_Load();
};

}  // namespace ui
