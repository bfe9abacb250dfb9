/*
 * A tab widget: a tab bar fills a strip of fixed height at the top, and a stack of empty pages,
 * one per title, fills the rest. Sur_Changement keeps the current index in courant_, turns the
 * page and emits Click with the previous tab. Entetes lays a dotted focus frame over each header
 * picture, in tab order. Only the current tab's frame shows, and only while the bar holds a focus
 * that the keyboard moved there. The handlers below switch tabs from the header pictures and
 * labels and restyle pictures and bold labels; Brancher_Onglets connects them once per window.
 */
#include "main_window/tab_strip.h"

#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QTabBar>

#include "main_window/application_window.h"
#include "main_window/button_hover.h"
#include "resources/image_lists.h"

namespace ui {

namespace {

// The dotted frame that shows the focus of a covered bar, on the whole of a header picture.
class Marque_Focus : public QWidget {
public:
    // Created hidden, transparent to the mouse and unable to take focus, so clicks and the
    // keyboard reach the picture under it.
    explicit Marque_Focus(QWidget* image) : QWidget(image) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        // The frame is inset 4 pixels on each side. For a 100×30 picture, rect() runs 0–99 by
        // 0–29, and the frame runs 4–94 by 4–24.
        p.drawRect(rect().adjusted(4, 4, -5, -5));
    }
};

}  // namespace

Onglets::Onglets(const QStringList& titres, int hauteur_entete, QWidget* parent)
    : QWidget(parent), barre_(new QTabBar(this)), pages_(new QStackedWidget(this)), hauteur_entete_(hauteur_entete) {
    barre_->setExpanding(true);
    barre_->setDrawBase(false);
    for (const QString& titre : titres) {
        barre_->addTab(titre);
        pages_->addWidget(new QWidget(pages_));
    }
    barre_->setCurrentIndex(0);
    pages_->setCurrentIndex(0);
    // Connected last, so the index changes made while the tabs are built never reach
    // Sur_Changement.
    connect(barre_, &QTabBar::currentChanged, this, &Onglets::Sur_Changement);
}

// Replaces any earlier frames. Frame i belongs to tab i, so the pictures must come in tab order.
// The filter on each picture keeps its frame sized to it, and the filter on the bar follows its
// focus.
void Onglets::Entetes(const QList<QWidget*>& images) {
    qDeleteAll(marques_focus_);
    marques_focus_.clear();
    for (QWidget* image : images) {
        auto* marque = new Marque_Focus(image);
        // Over the picture itself, under the label laid on it.
        image->installEventFilter(this);
        marque->setGeometry(image->rect());
        marques_focus_ << marque;
    }
    barre_->installEventFilter(this);
    Montrer_Marques_Focus();
}

void Onglets::Montrer_Marques_Focus() {
    // As the desktop's own controls draw their focus cues: once the keyboard has moved the
    // focus in the window (Qt marks the window then, before the control gets the focus), not
    // while the focus is only where the window's opening or a click put it.
    const bool clavier = window()->testAttribute(Qt::WA_KeyboardFocusChange);
    // Example: with two frames, a keyboard-focused bar and current tab 1, only frame 1 shows.
    for (qsizetype i = 0; i < marques_focus_.size(); ++i)
        marques_focus_[i]->setVisible(clavier && barre_->hasFocus() && i == barre_->currentIndex());
}

// Returns courant_, which changes only in Sur_Changement, after the page has turned.
int Onglets::Tab() const { return courant_; }

void Onglets::setTab(int onglet) {
    // An index out of range is ignored. Asking for the current tab emits nothing, so Click does
    // not fire.
    if (onglet < 0 || onglet >= barre_->count()) return;
    barre_->setCurrentIndex(onglet);
}

int Onglets::Nombre_Onglets() const { return barre_->count(); }

QWidget* Onglets::Page(int onglet) const { return pages_->widget(onglet); }

void Onglets::Titre(int onglet, const QString& titre) { barre_->setTabText(onglet, titre); }

void Onglets::Sur_Changement(int onglet) {
    // The bar reports -1 when it holds no tab.
    if (onglet < 0 || onglet == courant_) return;
    const int precedent = courant_;
    courant_ = onglet;
    // The page turns before Click is emitted, so Click's handlers already read the new tab from
    // Tab().
    pages_->setCurrentIndex(onglet);
    Montrer_Marques_Focus();
    Q_EMIT Click(precedent);
}

void Onglets::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    barre_->setGeometry(0, 0, width(), hauteur_entete_);
    // The max keeps the page height from going negative: a widget 20 high under a 30-high header
    // gets pages 0 high.
    pages_->setGeometry(0, hauteur_entete_, width(), std::max(0, height() - hauteur_entete_));
}

bool Onglets::eventFilter(QObject* objet, QEvent* event) {
    if (objet == barre_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        Montrer_Marques_Focus();
    } else if (event->type() == QEvent::Resize) {
        // Finds the frame laid on the resized picture and fits it to the picture again.
        for (QWidget* marque : marques_focus_)
            if (marque->parent() == objet) marque->setGeometry(static_cast<QWidget*>(objet)->rect());
    }
    // The event is never consumed; it goes on to its target.
    return QWidget::eventFilter(objet, event);
}

// ---- Handlers ----

namespace {

// Only tabs 0 and 1 are handled; any other index leaves the pictures as they are.
void Aspect_Appli(Application& f, int onglet) {
    if (onglet == 0) {
        f.Photo_Onglet_Encheres_En_Cours->Montrer_Image(ui::Images_Liste2::Onglet_Liste_Choisi);
        f.Photo_Onglet_Encheres_Terminees->Montrer_Image(ui::Images_Liste2::Onglet_Liste_Non_Choisi);
        Gras(f.Label_Encheres_En_Cours, true);
        Gras(f.Label_Encheres_Terminees, false);
    } else if (onglet == 1) {
        f.Photo_Onglet_Encheres_En_Cours->Montrer_Image(ui::Images_Liste2::Onglet_Liste_Non_Choisi);
        f.Photo_Onglet_Encheres_Terminees->Montrer_Image(ui::Images_Liste2::Onglet_Liste_Choisi);
        Gras(f.Label_Encheres_En_Cours, false);
        Gras(f.Label_Encheres_Terminees, true);
    }
}

void Aspect_Actions(Application& f, int onglet) {
    // Any tab other than 0 is styled as the second one.
    const bool premier = (onglet == 0);
    f.Photo_Onglet_Avertir->Montrer_Image(premier ? ui::Images_Liste2::Onglet_Action_Choisi
                                                  : ui::Images_Liste2::Onglet_Action_Non_Choisi);
    f.Photo_Onglet_Encherir->Montrer_Image(premier ? ui::Images_Liste2::Onglet_Action_Non_Choisi
                                                   : ui::Images_Liste2::Onglet_Action_Choisi);
    Gras(f.Label_Avertir, premier);
    Gras(f.Label_Encherir, !premier);
}

}  // namespace

void Onglets_Appli_Click(int /*onglet_precedent*/) {
    Application& f = Application::Instance();
    // Restyles from the tab now current; the previous tab passed in is not used.
    Aspect_Appli(f, f.Onglets_Appli->Tab());
}

void Onglets_Actions_Click(int /*onglet_precedent*/) {
    Application& f = Application::Instance();
    Aspect_Actions(f, f.Onglets_Actions->Tab());
}

void Photo_Onglet_Encheres_En_Cours_Click() {
    Application& f = Application::Instance();
    f.Onglets_Appli->setTab(0);
    // Restyles directly as well: when tab 0 is already current, setTab emits no Click and nothing
    // else would restyle.
    Aspect_Appli(f, 0);
}

void Label_Encheres_En_Cours_Click() { Photo_Onglet_Encheres_En_Cours_Click(); }

void Photo_Onglet_Encheres_Terminees_Click() {
    Application& f = Application::Instance();
    f.Onglets_Appli->setTab(1);
    Aspect_Appli(f, 1);
}

void Label_Encheres_Terminees_Click() { Photo_Onglet_Encheres_Terminees_Click(); }

// Relies on the Click that setTab emits to restyle; clicking the current tab changes nothing.
void Photo_Onglet_Avertir_Click() { Application::Instance().Onglets_Actions->setTab(0); }

void Label_Avertir_Click() { Photo_Onglet_Avertir_Click(); }

void Photo_Onglet_Encherir_Click() { Application::Instance().Onglets_Actions->setTab(1); }

void Label_Encherir_Click() { Photo_Onglet_Encherir_Click(); }

void Brancher_Onglets(Application& f) {
    // The property marks the window, so that a second call adds no duplicate connections.
    if (f.property("pivex_onglets_branches").toBool()) return;
    f.setProperty("pivex_onglets_branches", true);
    QObject::connect(f.Onglets_Appli, &Onglets::Click, &f, [](int precedent) { Onglets_Appli_Click(precedent); });
    QObject::connect(f.Onglets_Actions, &Onglets::Click, &f, [](int precedent) { Onglets_Actions_Click(precedent); });
    QObject::connect(f.Photo_Onglet_Encheres_En_Cours, &QAbstractButton::clicked, &f,
                     [] { Photo_Onglet_Encheres_En_Cours_Click(); });
    QObject::connect(f.Photo_Onglet_Encheres_Terminees, &QAbstractButton::clicked, &f,
                     [] { Photo_Onglet_Encheres_Terminees_Click(); });
    QObject::connect(f.Photo_Onglet_Avertir, &QAbstractButton::clicked, &f, [] { Photo_Onglet_Avertir_Click(); });
    QObject::connect(f.Photo_Onglet_Encherir, &QAbstractButton::clicked, &f, [] { Photo_Onglet_Encherir_Click(); });
    // Labels have no click signal of their own, so Sur_Clic_Souris gives them one.
    Sur_Clic_Souris(f.Label_Encheres_En_Cours, [] { Label_Encheres_En_Cours_Click(); });
    Sur_Clic_Souris(f.Label_Encheres_Terminees, [] { Label_Encheres_Terminees_Click(); });
    Sur_Clic_Souris(f.Label_Avertir, [] { Label_Avertir_Click(); });
    Sur_Clic_Souris(f.Label_Encherir, [] { Label_Encherir_Click(); });
}

}  // namespace ui
