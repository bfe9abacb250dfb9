#pragma once
// The program's own yes/no box (form Form_Message): one question in a text box and the
// two buttons "OUI" and "NON". The buttons only record the answer; whoever asked closes
// the box. The box can be dragged by its surface with the left button.
//
// A question is asked with Poser_Question, which runs the whole protocol: the main
// window disabled, a fresh box shown without modality, the answer polled while events
// are pumped, the box closed, the main window enabled again.
#include <QPoint>
#include <QString>
#include <QWidget>
#include <QtGlobal>

class QPlainTextEdit;
class QPushButton;

namespace ui {

// Codes_Reponse_Utilisateur
namespace Codes_Reponse_Utilisateur {
enum : qint16 { Aucune_Reponse = 0, Reponse_Oui = 1, Reponse_Non = 2 };
}

class Form_Message : public QWidget {
    Q_OBJECT
public:
    explicit Form_Message(QWidget* parent = nullptr);
    ~Form_Message() override;

    // The program's shared instance (unloaded by the quitting procedure). Questions do not
    // use it: each has its own box.
    static Form_Message& Instance();
    static bool Charge();
    static void Decharger();

    qint16 Get_Reponse_Utilisateur() const { return reponse_; }
    void Afficher_Message(const QString& VS_Message);
    void C_Oui_Click();
    void C_NON_Click();

    // Test seam: the answer that the next boxes give as soon as they load, in order
    // (1 yes, 2 no). Empty in the program.
    static void Definir_Prochaine_Reponse(qint16 code);
    static void Oublier_Prochaines_Reponses();

    QPlainTextEdit* T_Message;
    QPushButton* C_Oui;
    QPushButton* C_NON;

protected:
    // Transient for the main window; placed again once the window manager has framed it.
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // Only the two buttons answer: the window manager's close is refused (the main window
    // stays disabled while the question waits).
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    static void Centrer(QWidget& boite);

    qint16 reponse_ = Codes_Reponse_Utilisateur::Aucune_Reponse;
    QPoint clic_;  // where the left button went down, in the box's coordinates
};

// The question box shown now, waiting for its answer; null when none is.
Form_Message* Question_Affichee();

// Asks the question and waits for the answer: 1 yes, 2 no, 0 when the program quits
// before the user answers.
qint16 Poser_Question(const QString& question);

}  // namespace ui
