// The keyboard in the main window: Tab and Shift+Tab walk every control the user can reach,
// each once per round, and leave texts, ticks, lists and the selected auction as they were.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "main_window/details.h"
#include "main_window/tab_strip.h"
#include "support/action_window.h"
#include "support/auction_rows.h"
#include "support/tab_key.h"

using namespace Fenetre_Actions;

namespace {

QString Nom(const QWidget* w) {
    if (!w) return QStringLiteral("(none)");
    QString nom = QString::fromLatin1(w->metaObject()->className());
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (!p->objectName().isEmpty()) return nom + QLatin1Char(' ') + p->objectName();
    return nom + QStringLiteral(" at ") + QString::number(w->mapTo(w->window(), QPoint()).x()) + QLatin1Char(',') +
           QString::number(w->mapTo(w->window(), QPoint()).y());
}

// Everything a stray key could change: texts, ticks, list entries, tabs, the grids' selection.
QStringList Etat(ui::Application& f) {
    QStringList etat;
    for (QLineEdit* t : f.findChildren<QLineEdit*>()) etat << t->text();
    for (QPlainTextEdit* t : f.findChildren<QPlainTextEdit*>()) etat << t->toPlainText();
    for (QComboBox* c : f.findChildren<QComboBox*>()) etat << QString::number(c->currentIndex()) << c->currentText();
    for (QCheckBox* c : f.findChildren<QCheckBox*>()) etat << QString::number(c->isChecked());
    for (QGroupBox* g : f.findChildren<QGroupBox*>()) etat << g->title();
    for (ui::Onglets* o : f.findChildren<ui::Onglets*>()) etat << QString::number(o->Tab());
    for (FlexGrid* g : {&Etat_Application::Grille_1(), &Etat_Application::Grille_2()})
        etat << QStringLiteral("%1 %2 %3 %4").arg(g->Row()).arg(g->RowSel()).arg(g->Col()).arg(g->ColSel());
    etat << QString::number(Ligne_Selectionnee);
    return etat;
}

// The controls Tab must reach: those that take the focus from the keyboard and can now.
QSet<QWidget*> Atteignables(ui::Application& f) {
    QSet<QWidget*> controles;
    for (QWidget* w : f.findChildren<QWidget*>())
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisible() && w->isEnabled() && !w->focusProxy())
            controles.insert(w);
    return controles;
}

// Whether `w` shows that it has the focus: the window's picture of the area `w` covers differs
// with the focus on `w` and with the focus on `ailleurs`, a control elsewhere. A control hidden
// under others (or that paints nothing of its focus) leaves the picture as it was.
bool Montre_Le_Focus(QWidget& fenetre, QWidget* w, QWidget* ailleurs) {
    const QRect zone = QRect(w->mapTo(&fenetre, QPoint()), w->size()) & fenetre.rect();
    // A steady caret: a blinking one could be caught off.
    const int clignotement = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    auto image = [&](QWidget* focus) {
        focus->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        return fenetre.grab(zone).toImage();
    };
    const QImage sans = image(ailleurs);
    const bool montre = image(w) != sans;
    QApplication::setCursorFlashTime(clignotement);
    return montre;
}

class Keyboard : public Test_Encheres {
protected:
    void SetUp() override {
        Test_Encheres::SetUp();
        Gestion_Grilles::Initialisation_Grille_1();
        Gestion_Grilles::Initialisation_Grille_2();
        ui::Application& f = Fenetre();
        static ui::Application* details_branches = nullptr;
        if (details_branches != &f) {
            details_branches = &f;
            ui::Brancher_Details(f);
        }
        Etat_Application::Definir_T_Adresse(QString());
        f.show();
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    }

    // Three auctions with a current bid, the second shown, and two finished ones.
    void Remplir() {
        for (const char* numero : {"101", "102", "103"})
            Inserer(numero, 3600, QStringLiteral("Enchere_En_Cours = 12.5"));
        Inserer_Terminee("201", kMaintenant, 3);
        Inserer_Terminee("202", kMaintenant, 4);
        Charger_En_Cours(2);
        ui::Grille_1_Click();
        Gestion_BDD::Charger_Encheres_Terminees(-1, -1);
        Fenetre().T_Commentaire->setPlainText(QStringLiteral("note"));
    }

    // Presses the key `fois` times on the focused control, from `depart`; returns the controls
    // the focus went to, in order. Every change of the window's state on the way goes into
    // `changements`.
    static QList<QWidget*> Parcourir(QWidget* depart, bool arriere, int fois, QStringList& changements) {
        ui::Application& f = Fenetre();
        depart->setFocus(Qt::OtherFocusReason);
        QStringList avant = Etat(f);
        QList<QWidget*> suite;
        for (int i = 0; i < fois; ++i) {
            QWidget* ici = QApplication::focusWidget();
            if (!ici) break;
            suite << Tabulation(arriere);
            const QStringList apres = Etat(f);
            for (int v = 0; v < avant.size() && v < apres.size(); ++v)
                if (apres[v] != avant[v])
                    changements << QStringLiteral("key %1 in %2: \"%3\" became \"%4\"")
                                       .arg(i + 1)
                                       .arg(Nom(ici), avant[v], apres[v]);
            avant = apres;
        }
        return suite;
    }
};

}  // namespace

// From the address box (the finished list's first filter on that tab), on each list tab and
// each action tab: one round reaches every control once, leaves each grid for the next
// control, comes back to the start and changes nothing on the way.
TEST_F(Keyboard, TabAndShiftTabGoRoundTheWholeWindowOnce) {
    Remplir();
    ui::Application& f = Fenetre();
    f.Check_Si_Enchere_Depasse_Montant->setChecked(true);
    f.Check_Temps_Avant_Fin_Enchere->setChecked(true);
    f.T_Montant_A_Depasser->setText(QStringLiteral("10"));
    f.T_Prix_Max->setText(QStringLiteral("20"));
    f.C_Heures_Avant_Fin->setCurrentIndex(2);
    f.C_Minutes_Avant_Fin->setCurrentIndex(30);
    struct Cas {
        int liste, action;
        QWidget* depart;
        QList<QWidget*> au_passage;  // among the controls reached
    };
    const Cas cas[] = {
        {0, 0, f.T_Adresse, {f.Grille_1, f.T_Commentaire, f.T_Montant_A_Depasser, f.C_Heures_Avant_Fin}},
        {0, 1, f.T_Adresse, {f.Grille_1, f.T_Prix_Max, f.C_Nombre_Secondes}},
        {1, 0, f.C_Type_Affichage_Enchere, {f.Grille_2, f.C_Date_Affichage_Enchere}},
    };
    for (const Cas& c : cas) {
        f.Onglets_Appli->setTab(c.liste);
        f.Onglets_Actions->setTab(c.action);
        const QSet<QWidget*> attendus = Atteignables(f);
        for (QWidget* w : c.au_passage)
            ASSERT_TRUE(attendus.contains(w)) << Nom(w).toStdString() << " cannot take the focus";
        for (bool arriere : {false, true}) {
            SCOPED_TRACE(QStringLiteral("list tab %1, action tab %2, %3")
                             .arg(c.liste)
                             .arg(c.action)
                             .arg(arriere ? QStringLiteral("Shift+Tab") : QStringLiteral("Tab"))
                             .toStdString());
            QStringList changements;
            const QList<QWidget*> suite = Parcourir(c.depart, arriere, static_cast<int>(attendus.size()), changements);
            QStringList noms;
            for (QWidget* w : suite) noms << Nom(w);
            ASSERT_EQ(suite.size(), attendus.size()) << noms.join(QStringLiteral(" > ")).toStdString();
            EXPECT_EQ(suite.last(), c.depart) << noms.join(QStringLiteral(" > ")).toStdString();
            EXPECT_EQ(QSet<QWidget*>(suite.begin(), suite.end()), attendus)
                << noms.join(QStringLiteral(" > ")).toStdString();
            EXPECT_TRUE(changements.isEmpty()) << changements.join(QLatin1Char('\n')).toStdString();
        }
    }
}

// Every stop of the Tab round shows where the focus is, on each list tab and each action tab;
// a control that cannot show it (a tab strip under the header pictures) is left out of the
// round.
TEST_F(Keyboard, EveryTabStopShowsTheFocus) {
    Remplir();
    ui::Application& f = Fenetre();
    struct Cas {
        int liste, action;
        QWidget* depart;
    };
    for (const Cas& c : {Cas{0, 0, f.T_Adresse}, Cas{0, 1, f.T_Adresse}, Cas{1, 0, f.C_Type_Affichage_Enchere}}) {
        SCOPED_TRACE(QStringLiteral("list tab %1, action tab %2").arg(c.liste).arg(c.action).toStdString());
        f.Onglets_Appli->setTab(c.liste);
        f.Onglets_Actions->setTab(c.action);
        QStringList changements;
        const QList<QWidget*> suite = Parcourir(c.depart, false, static_cast<int>(Atteignables(f).size()), changements);
        ASSERT_FALSE(suite.isEmpty());
        for (qsizetype i = 0; i < suite.size(); ++i) {
            QWidget* ailleurs = suite[i] == c.depart ? suite[(i + 1) % suite.size()] : c.depart;
            EXPECT_TRUE(Montre_Le_Focus(f, suite[i], ailleurs)) << Nom(suite[i]).toStdString() << " shows no focus";
        }
    }
}

// A tab strip's dotted frame shows as the desktop's controls show their focus: not while the
// focus is only where the window's opening put it, and once the keyboard has moved the focus
// there.
TEST_F(Keyboard, TabStripShowsItsFocusFrameOnceTheKeyboardMovedTheFocus) {
    Remplir();
    ui::Application& f = Fenetre();
    struct Cas {
        ui::Onglets* strip;
        QWidget* entete;  // the header of its tab 0, the current one
    };
    for (const Cas& c :
         {Cas{f.Onglets_Appli, f.Photo_Onglet_Encheres_En_Cours}, Cas{f.Onglets_Actions, f.Photo_Onglet_Avertir}}) {
        SCOPED_TRACE(Nom(c.entete).toStdString());
        f.setAttribute(Qt::WA_KeyboardFocusChange, false);  // as the window opens
        f.Onglets_Appli->setTab(0);
        c.strip->setTab(0);
        auto vue = [&] {
            QApplication::processEvents();
            return f.grab(QRect(c.entete->mapTo(&f, QPoint()), c.entete->size())).toImage();
        };
        f.T_Adresse->setFocus(Qt::OtherFocusReason);
        const QImage sans_focus = vue();
        // The window's first focus, as its activation gives it.
        c.strip->Barre()->setFocus(Qt::ActiveWindowFocusReason);
        EXPECT_EQ(vue(), sans_focus) << "a frame before any key";
        // Away and back with the keyboard.
        Tabulation(true);
        ASSERT_EQ(Tabulation(false), c.strip->Barre());
        EXPECT_NE(vue(), sans_focus) << "no frame on the strip reached by Tab";
    }
}

// An arrow key on a focused tab strip switches the tab and moves the focus frame with it, to
// the header of the tab it selected: the switch is seen where it happens.
TEST_F(Keyboard, ArrowOnAFocusedTabStripMovesTheShownFocusToTheNewTab) {
    Remplir();
    ui::Application& f = Fenetre();
    struct Cas {
        ui::Onglets* strip;
        QWidget* entete_0;
        QWidget* entete_1;
    };
    for (const Cas& c : {Cas{f.Onglets_Appli, f.Photo_Onglet_Encheres_En_Cours, f.Photo_Onglet_Encheres_Terminees},
                         Cas{f.Onglets_Actions, f.Photo_Onglet_Avertir, f.Photo_Onglet_Encherir}}) {
        SCOPED_TRACE(Nom(c.entete_1).toStdString());
        f.Onglets_Appli->setTab(0);  // the action strip stands on the running list
        c.strip->setTab(0);
        // The strip reached with the keyboard, which shows its frame.
        c.strip->Barre()->setFocus(Qt::OtherFocusReason);
        Tabulation(true);
        ASSERT_EQ(Tabulation(false), c.strip->Barre());
        QTest::keyClick(c.strip->Barre(), Qt::Key_Right);
        EXPECT_EQ(c.strip->Tab(), 1);
        // The headers as the key left them, then with the focus gone to the address box.
        auto vue = [&](QWidget* entete) {
            QApplication::processEvents();
            return f.grab(QRect(entete->mapTo(&f, QPoint()), entete->size())).toImage();
        };
        const QImage entete_0 = vue(c.entete_0), entete_1 = vue(c.entete_1);
        f.T_Adresse->setFocus(Qt::TabFocusReason);
        EXPECT_NE(entete_1, vue(c.entete_1));
        EXPECT_EQ(entete_0, vue(c.entete_0));
    }
}
