#pragma once
// The tab strip of the main window: a bar of tabs over a stack of pages, one page per tab.
// Tab() is the current tab, from 0; changing it, by the user (mouse or keyboard on the
// bar) or by code (setTab), raises Click with the tab that was current before. Setting
// the tab that is already current raises nothing.
//
// The main window lays its own header pictures and labels over the bar (see the window's
// layout); the bar underneath still answers the keyboard. While it has the focus, once the
// keyboard has moved the focus in the window, a dotted frame on the current tab's header
// picture (under the header's label) shows it: the arrow keys then visibly move that frame
// from tab to tab.
#include <QWidget>

class QStackedWidget;
class QTabBar;

namespace ui {

class Application;

class Onglets : public QWidget {
    Q_OBJECT
public:
    // hauteur_entete: height of the tab bar, in pixels.
    Onglets(const QStringList& titres, int hauteur_entete, QWidget* parent = nullptr);

    int Tab() const;
    void setTab(int onglet);
    void Tab(int onglet) { setTab(onglet); }
    int Nombre_Onglets() const;

    // The page of a tab: the controls of that tab are its children, placed in its
    // coordinates.
    QWidget* Page(int onglet) const;
    QTabBar* Barre() const { return barre_; }
    void Titre(int onglet, const QString& titre);
    // The pictures laid over the bar, one per tab in order: they show the bar's focus.
    void Entetes(const QList<QWidget*>& images);

Q_SIGNALS:
    void Click(int onglet_precedent);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* event) override;

private:
    void Sur_Changement(int onglet);
    void Montrer_Marques_Focus();

    QTabBar* barre_;
    QList<QWidget*> marques_focus_;  // one on each header picture
    QStackedWidget* pages_;
    int hauteur_entete_;
    int courant_ = 0;
};

// Tab handlers of the main window. The look of a tab: the selected tab's header picture
// shows the selected-tab image and its label is bold; the other's the unselected image
// and a plain label (list strip: images 40 / 41; action strip: 38 / 39).
void Onglets_Appli_Click(int onglet_precedent);
void Onglets_Actions_Click(int onglet_precedent);
void Photo_Onglet_Encheres_En_Cours_Click();
void Label_Encheres_En_Cours_Click();
void Photo_Onglet_Encheres_Terminees_Click();
void Label_Encheres_Terminees_Click();
void Photo_Onglet_Avertir_Click();
void Label_Avertir_Click();
void Photo_Onglet_Encherir_Click();
void Label_Encherir_Click();

// Connects the strips' Click and the header pictures' and labels' clicks to the handlers.
void Brancher_Onglets(Application& fenetre);

}  // namespace ui
