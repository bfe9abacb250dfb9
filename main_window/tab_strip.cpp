#include "main_window/tab_strip.h"

#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QTabBar>

#include "main_window/application_window.h"
#include "main_window/picture_button.h"

namespace ui {

namespace {

// The dotted frame around the current tab's header, drawn over whatever covers the bar.
class Marque_Focus : public QWidget {
public:
    Marque_Focus(QTabBar* barre, QWidget* parent) : QWidget(parent), barre_(barre) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const int onglet = barre_->currentIndex();
        if (onglet < 0) return;
        QPainter p(this);
        QPen pointille(palette().color(QPalette::WindowText), 1, Qt::DotLine);
        p.setPen(pointille);
        p.drawRect(barre_->tabRect(onglet).adjusted(4, 4, -5, -5));
    }

private:
    QTabBar* barre_;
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
    connect(barre_, &QTabBar::currentChanged, this, &Onglets::Sur_Changement);
    if (parent) {
        marque_focus_ = new Marque_Focus(barre_, parent);
        barre_->installEventFilter(this);
    }
}

int Onglets::Tab() const { return courant_; }

void Onglets::setTab(int onglet) {
    if (onglet < 0 || onglet >= barre_->count()) return;
    barre_->setCurrentIndex(onglet);
}

int Onglets::Nombre_Onglets() const { return barre_->count(); }

QWidget* Onglets::Page(int onglet) const { return pages_->widget(onglet); }

void Onglets::Titre(int onglet, const QString& titre) { barre_->setTabText(onglet, titre); }

void Onglets::Sur_Changement(int onglet) {
    if (onglet < 0 || onglet == courant_) return;
    const int precedent = courant_;
    courant_ = onglet;
    pages_->setCurrentIndex(onglet);
    if (marque_focus_) marque_focus_->update();
    Q_EMIT Click(precedent);
}

void Onglets::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    barre_->setGeometry(0, 0, width(), hauteur_entete_);
    pages_->setGeometry(0, hauteur_entete_, width(), std::max(0, height() - hauteur_entete_));
    Placer_Marque_Focus();
}

void Onglets::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    Placer_Marque_Focus();
}

void Onglets::Placer_Marque_Focus() {
    if (marque_focus_) marque_focus_->setGeometry(QRect(mapTo(parentWidget(), QPoint()), barre_->size()));
}

bool Onglets::eventFilter(QObject* objet, QEvent* event) {
    if (objet == barre_ && marque_focus_) {
        if (event->type() == QEvent::FocusIn) {
            Placer_Marque_Focus();
            marque_focus_->raise();  // over the header pictures and labels
            marque_focus_->show();
        } else if (event->type() == QEvent::FocusOut) {
            marque_focus_->hide();
        }
    }
    return QWidget::eventFilter(objet, event);
}

// ---- Handlers ----

namespace {

void Aspect_Appli(Application& f, int onglet) {
    if (onglet == 0) {
        f.Photo_Onglet_Encheres_En_Cours->Montrer_Image(40);
        f.Photo_Onglet_Encheres_Terminees->Montrer_Image(41);
        Gras(f.Label_Encheres_En_Cours, true);
        Gras(f.Label_Encheres_Terminees, false);
    } else if (onglet == 1) {
        f.Photo_Onglet_Encheres_En_Cours->Montrer_Image(41);
        f.Photo_Onglet_Encheres_Terminees->Montrer_Image(40);
        Gras(f.Label_Encheres_En_Cours, false);
        Gras(f.Label_Encheres_Terminees, true);
    }
}

void Aspect_Actions(Application& f, int onglet) {
    const bool premier = (onglet == 0);
    f.Photo_Onglet_Avertir->Montrer_Image(premier ? 38 : 39);
    f.Photo_Onglet_Encherir->Montrer_Image(premier ? 39 : 38);
    Gras(f.Label_Avertir, premier);
    Gras(f.Label_Encherir, !premier);
}

}  // namespace

void Onglets_Appli_Click(int /*onglet_precedent*/) {
    Application& f = Application::Instance();
    Aspect_Appli(f, f.Onglets_Appli->Tab());
}

void Onglets_Actions_Click(int /*onglet_precedent*/) {
    Application& f = Application::Instance();
    Aspect_Actions(f, f.Onglets_Actions->Tab());
}

void Photo_Onglet_Encheres_En_Cours_Click() {
    Application& f = Application::Instance();
    f.Onglets_Appli->setTab(0);
    Aspect_Appli(f, 0);
}

void Label_Encheres_En_Cours_Click() { Photo_Onglet_Encheres_En_Cours_Click(); }

void Photo_Onglet_Encheres_Terminees_Click() {
    Application& f = Application::Instance();
    f.Onglets_Appli->setTab(1);
    Aspect_Appli(f, 1);
}

void Label_Encheres_Terminees_Click() { Photo_Onglet_Encheres_Terminees_Click(); }

void Photo_Onglet_Avertir_Click() { Application::Instance().Onglets_Actions->setTab(0); }

void Label_Avertir_Click() { Photo_Onglet_Avertir_Click(); }

void Photo_Onglet_Encherir_Click() { Application::Instance().Onglets_Actions->setTab(1); }

void Label_Encherir_Click() { Photo_Onglet_Encherir_Click(); }

void Brancher_Onglets(Application& f) {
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
    Sur_Clic_Souris(f.Label_Encheres_En_Cours, [] { Label_Encheres_En_Cours_Click(); });
    Sur_Clic_Souris(f.Label_Encheres_Terminees, [] { Label_Encheres_Terminees_Click(); });
    Sur_Clic_Souris(f.Label_Avertir, [] { Label_Avertir_Click(); });
    Sur_Clic_Souris(f.Label_Encherir, [] { Label_Encherir_Click(); });
}

}  // namespace ui
