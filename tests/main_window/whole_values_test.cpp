// Values whole on screen, proven on what Qt paints: a text is whole when its last
// character is painted, that is when the control grabbed with the text differs from the
// control grabbed with its last character changed. CTest runs this program as it is, on a
// 1280x800 screen, and on a 1920x1080 screen with QT_SCALE_FACTOR=1.5.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QToolTip>
#include <functional>

#include "aux_windows/notification.h"
#include "aux_windows/window_placement.h"
#include "foundations/clock.h"
#include "foundations/store/grids.h"
#include "foundations/texts.h"
#include "foundations/window_state.h"
#include "main_window/application_window.h"
#include "main_window/flex_grid_view.h"
#include "support/qstring_print.h"
#include "support/temp_database.h"

namespace {

void Traiter_Evenements() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// A character unlike `c` and at least as wide in `police`: a wider one could only push a
// cut text further out, so an unchanged picture still means a cut.
QChar Remplacant(QChar c, const QFontMetricsF& police) {
    for (QChar r : {QChar(u'@'), QChar(u'W'), QChar(u'M'), QChar(u'8')})
        if (r != c && police.horizontalAdvance(r) >= police.horizontalAdvance(c)) return r;
    return c == QChar(u'W') ? QChar(u'@') : QChar(u'W');
}

// The picture of `zone` of `w` (its coordinates) with `texte` written by `ecrire`.
QImage Image_Avec(QWidget* w, const QRect& zone, const std::function<void(const QString&)>& ecrire,
                  const QString& texte) {
    ecrire(texte);
    Traiter_Evenements();
    return w->grab(zone).toImage();
}

// Whether the character at `position` of `texte` is painted in `zone` of `w`.
bool Caractere_Peint(QWidget* w, const QRect& zone, const std::function<void(const QString&)>& ecrire,
                     const QString& texte, qsizetype position, const QFont& police) {
    QString autre = texte;
    autre[position] = Remplacant(texte[position], QFontMetricsF(police));
    const QImage avec = Image_Avec(w, zone, ecrire, texte);
    const QImage sans = Image_Avec(w, zone, ecrire, autre);
    ecrire(texte);
    return avec != sans;
}

bool Dernier_Peint(QWidget* w, const QRect& zone, const std::function<void(const QString&)>& ecrire,
                   const QString& texte, const QFont& police) {
    return Caractere_Peint(w, zone, ecrire, texte, texte.size() - 1, police);
}

// The tooltip a widget shows at `point` (its coordinates); empty when none comes. A tooltip
// being hidden stays up a moment: a marker put up first tells a new one from it.
QString Bulle(QWidget* w, QPoint point) {
    const QString marque = QStringLiteral("(none)");
    QToolTip::showText(w->mapToGlobal(point), marque, w);
    QHelpEvent aide(QEvent::ToolTip, point, w->mapToGlobal(point));
    QApplication::sendEvent(w, &aide);
    const QString texte = QToolTip::isVisible() && QToolTip::text() != marque ? QToolTip::text() : QString();
    QToolTip::hideText();
    return texte;
}

// The widest value each column of the lists shows (the titles aside: a title the column
// cuts shows whole in its tooltip).
struct Colonne {
    int col;
    QStringList valeurs;
};

QStringList Statuts(QString (*texte)(int)) {
    QStringList textes;
    for (int code = 0; code <= 16; ++code)
        if (!texte(code).isEmpty()) textes << texte(code);
    return textes;
}

QList<Colonne> Colonnes_Grille_1() {
    return {{2,
             {Gestion_Date_Heure::Formater_Temps_Restant(99 * 86400 + 23 * 3600 + 59 * 60 + 59),
              Gestion_Date_Heure::Formater_Temps_Restant(86400 + 3600 + 58 * 60 + 33),
              Gestion_Date_Heure::Formater_Temps_Restant(0)}},
            {3, {QStringLiteral("999")}},
            {4, {QStringLiteral("9999999.99"), QStringLiteral("9999999,99")}},
            {5, {QStringLiteral("9999999.99"), QStringLiteral("9999999,99")}},
            {6, Statuts(Gestion_Langues::Get_Texte_Statut_Enchere)}};
}

QList<Colonne> Colonnes_Grille_2() {
    return {{1, {QStringLiteral(" 999999999999")}},
            {3, {QStringLiteral("28/12/08 23:59:58")}},
            {4, Statuts(Gestion_Langues::Get_Texte_Statut_Enchere_Terminee)}};
}

class ValuesShownWhole : public Test_Base {
protected:
    void SetUp() override {
        f = &ui::Application::Instance();
        Gestion_Grilles::Initialisation_Grille_1();
        Gestion_Grilles::Initialisation_Grille_2();
        Gestion_Grilles::Vider_Grille_1();
        Gestion_Grilles::Vider_Grille_2();
        Etat_Application::Grille_1().TextMatrix(1, 0, QStringLiteral("123456789012"));
        Etat_Application::Grille_2().TextMatrix(1, 0, QStringLiteral("123456789012"));
        f->show();
        Traiter_Evenements();
    }

    // Every value of every column, in row 1 of the grid, and the headers.
    QStringList Coupes(FlexGridView* vue, const QList<Colonne>& colonnes) {
        QStringList coupes;
        FlexGrid& grille = vue->Grille();
        for (const Colonne& c : colonnes) {
            const QRect cellule = vue->visualRect(vue->model()->index(0, c.col));
            const auto ecrire = [&](const QString& t) { grille.TextMatrix(1, c.col, t); };
            for (const QString& valeur : c.valeurs)
                if (!Dernier_Peint(vue->viewport(), cellule, ecrire, valeur, vue->font()))
                    coupes << QStringLiteral("column %1: \"%2\" (%3 px)").arg(c.col).arg(valeur).arg(cellule.width());
        }
        QHeaderView* entete = vue->horizontalHeader();
        for (int c = 1; c < grille.Cols(); ++c) {
            const QString titre = grille.TextMatrix(0, c);
            const QRect zone(entete->sectionViewportPosition(c), 0, entete->sectionSize(c), entete->height());
            const auto ecrire = [&](const QString& t) { grille.TextMatrix(0, c, t); };
            if (!Dernier_Peint(entete->viewport(), zone, ecrire, titre, entete->font()))
                coupes << QStringLiteral("header %1: \"%2\"").arg(c).arg(titre);
        }
        return coupes;
    }

    ui::Application* f = nullptr;
};

}  // namespace

TEST_F(ValuesShownWhole, EveryColumnOfTheRunningListShowsItsWidestValueWhole) {
    const QStringList coupes = Coupes(f->Grille_1, Colonnes_Grille_1());
    EXPECT_TRUE(coupes.isEmpty()) << coupes.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ValuesShownWhole, EveryColumnOfTheFinishedListShowsItsWidestValueWhole) {
    f->Onglets_Appli->setTab(1);
    Traiter_Evenements();
    const QStringList coupes = Coupes(f->Grille_2, Colonnes_Grille_2());
    EXPECT_TRUE(coupes.isEmpty()) << coupes.join(QLatin1Char('\n')).toStdString();
}

// A cell that cuts its text tells it whole in its tooltip, a cell that paints it whole has
// none: the two agree to the pixel, whatever the column's width around the text's.
TEST_F(ValuesShownWhole, TooltipComesExactlyWhenTheCellCutsItsText) {
    FlexGridView* vue = f->Grille_1;
    const QString texte = Gestion_Date_Heure::Formater_Temps_Restant(86400 + 3600 + 58 * 60 + 33);
    const auto ecrire = [](const QString& t) { Etat_Application::Grille_1().TextMatrix(1, 2, t); };
    const int largeur = static_cast<int>(QFontMetricsF(vue->font()).horizontalAdvance(texte));
    for (int w = largeur; w <= largeur + 12; ++w) {
        SCOPED_TRACE(w);
        vue->setColumnWidth(2, w);
        Traiter_Evenements();
        const QRect cellule = vue->visualRect(vue->model()->index(0, 2));
        const bool peint = Dernier_Peint(vue->viewport(), cellule, ecrire, texte, vue->font());
        EXPECT_EQ(Bulle(vue->viewport(), cellule.center()), peint ? QString() : texte);
    }
}

// The main window stands centred on the part of the screen the panels leave free; when it
// is taller or wider than that part its frame's top-left corner, title bar included, stays
// on it.
TEST_F(ValuesShownWhole, MainWindowCentredWithItsFrameOnTheFreeArea) {
    ui::Centrer_Sur_Ecran(*f);
    Traiter_Evenements();
    const QRect libre = f->screen()->availableGeometry();
    const QRect cadre = f->frameGeometry();
    SCOPED_TRACE(QStringLiteral("free area %1x%2, frame %3x%4 at %5,%6")
                     .arg(libre.width())
                     .arg(libre.height())
                     .arg(cadre.width())
                     .arg(cadre.height())
                     .arg(cadre.x())
                     .arg(cadre.y())
                     .toStdString());
    EXPECT_EQ(cadre.left() - libre.left(), std::max(0, (libre.width() - cadre.width()) / 2));
    EXPECT_EQ(cadre.top() - libre.top(), std::max(0, (libre.height() - cadre.height()) / 2));
}

// ---- Boxes and captions of the detail panels ----------------------------------------

// Every read-only box of the main window shows a long value from its first character, and
// tells it whole in its tooltip; a value that fits shows whole, with the box's own tooltip.
TEST_F(ValuesShownWhole, ReadOnlyBoxesShowALongValueFromItsStartAndWholeInTheTooltip) {
    const QString vendeur = QStringLiteral("0123456789_abcdefghijklmnopqrstuvwxyz_ABCDEFGHIJKLMNOPQRSTUVWXYZ_01");
    const QString montant = QStringLiteral("1009999.98 NT $ (897777.76 EUR)");
    QList<QLineEdit*> boites;
    for (QLineEdit* boite : f->findChildren<QLineEdit*>())
        if (boite->isReadOnly() && boite->isVisibleTo(f)) boites << boite;
    ASSERT_GE(boites.size(), 12);
    for (QLineEdit* boite : boites) {
        SCOPED_TRACE(boite->toolTip().toStdString());
        const auto ecrire = [boite](const QString& t) { boite->setText(t); };
        for (const QString& longue :
             {vendeur, montant, QStringLiteral("1009999.98 NT $ (897777.76 EUR) 1009999.98 NT $")}) {
            SCOPED_TRACE(longue.toStdString());
            ecrire(longue);
            if (QFontMetricsF(boite->font()).horizontalAdvance(longue) < boite->width() - 8) continue;  // it fits
            EXPECT_TRUE(Caractere_Peint(boite, boite->rect(), ecrire, longue, 0, boite->font()));
            EXPECT_TRUE(Bulle(boite, boite->rect().center()).endsWith(longue));
        }
        ecrire(QStringLiteral("13 EUR"));
        EXPECT_TRUE(Dernier_Peint(boite, boite->rect(), ecrire, QStringLiteral("13 EUR"), boite->font()));
        EXPECT_EQ(Bulle(boite, boite->rect().center()), boite->toolTip());
    }
}

// The words of `texte` that `boite` cuts: the words shown whole come
// first, then the words not shown at all; none is cut.
static QStringList Mots_Coupes(QWidget* boite, const std::function<void(const QString&)>& ecrire, const QString& texte,
                               int* mots_montres) {
    QStringList coupes;
    *mots_montres = 0;
    bool fini = false;
    for (qsizetype debut = 0; debut < texte.size();) {
        qsizetype fin = texte.indexOf(QLatin1Char(' '), debut);
        if (fin < 0) fin = texte.size();
        const bool premier = Caractere_Peint(boite, boite->rect(), ecrire, texte, debut, boite->font());
        const bool dernier = Caractere_Peint(boite, boite->rect(), ecrire, texte, fin - 1, boite->font());
        const QString mot = texte.mid(debut, fin - debut);
        if (premier != dernier || (fini && premier)) coupes << mot;
        if (premier && dernier && !fini) ++*mots_montres;
        fini = fini || !dernier;
        debut = fin + 1;
    }
    return coupes;
}

// The address box's hint sentence, longer than the box, ends on a whole word, and its
// tooltip tells it whole (with the box's own help).
TEST_F(ValuesShownWhole, AddressHintEndsOnAWholeWordAndTheTooltipTellsItWhole) {
    QLineEdit* boite = f->T_Adresse;
    const QString indication = ui::Indication_Adresse();
    ASSERT_EQ(boite->text(), indication);
    for (const bool focus : {false, true}) {
        SCOPED_TRACE(focus ? "with the focus" : "without the focus");
        if (focus) {
            f->activateWindow();
            boite->setFocus();
            boite->setCursorPosition(0);
        }
        Traiter_Evenements();
        int montres = 0;
        const QStringList coupes = Mots_Coupes(
            boite,
            [boite](const QString& t) {
                boite->setText(t);
                boite->setCursorPosition(0);
            },
            indication, &montres);
        EXPECT_TRUE(coupes.isEmpty()) << coupes.join(QLatin1Char('|')).toStdString();
        EXPECT_GE(montres, 8);
        EXPECT_EQ(boite->text(), indication);
    }
    boite->clearFocus();
    EXPECT_EQ(Bulle(boite, boite->rect().center()), ui::Bulle_Adresse() + QLatin1Char('\n') + indication);
}

// The minimum bid with the widest amount and currency shows whole on the bid tab.
TEST_F(ValuesShownWhole, MinimumBidHintShowsWhole) {
    f->Onglets_Actions->setTab(1);
    Traiter_Evenements();
    QLabel* libelle = f->Label_Prix_Minimum;
    const auto ecrire = [libelle](const QString& t) { libelle->setText(t); };
    const QString debut = Gestion_Langues::Texte_General(Ligne_General::Saisissez) + QLatin1Char(' ');
    const QString fin = QLatin1Char(' ') + Gestion_Langues::Texte_General(Ligne_General::Au_Minimum);
    for (const QString& devise : {QStringLiteral("NT $"), QStringLiteral("EUR"), QStringLiteral("$ AU")}) {
        const QString texte = debut + QStringLiteral("9999999.99 ") + devise + fin;
        SCOPED_TRACE(texte.toStdString());
        EXPECT_TRUE(Dernier_Peint(libelle, libelle->rect(), ecrire, texte, libelle->font()));
        EXPECT_EQ(Bulle(libelle, libelle->rect().center()), libelle->toolTip());
    }
    // Longer than two lines: the tooltip tells it whole.
    const QString demesure = debut + QString(60, QLatin1Char('9')) + QStringLiteral(" NT $") + fin;
    ecrire(demesure);
    EXPECT_EQ(Bulle(libelle, libelle->rect().center()), demesure);
}

// ---- The pop-up ----------------------------------------------------------------------

// Titles of eBay's greatest length (80 characters) in capitals, the widest letters last.
const QString Titre_Capitales =
    QStringLiteral("MONTRE AUTOMATIQUE SEIKO 5 SPORTS SRPD55K1 CADRAN BLEU BRACELET ACIER NEUVE MMWW");
const QString Titre_Large =
    QStringLiteral("WWWWWWWWW MMMMMMMMM WWWWWWWWW MMMMMMMMM WWWWWWWWW MMMMMMMMM WWWWWWWWW MMMMMMMMMM");

// The pop-up's title box shows the longest title whole, without a scroll bar.
TEST_F(ValuesShownWhole, PopUpShowsTheLongestTitleWhole) {
    ASSERT_EQ(Titre_Capitales.size(), 80);
    ASSERT_EQ(Titre_Large.size(), 80);
    ui::Message& m = ui::Message::Instance();
    for (const QString& titre : {Titre_Capitales, Titre_Large}) {
        m.Ajouter_Message(Gestion_Langues::Texte_General(Ligne_General::Annonce_Terminee),
                          QStringLiteral("123456789012"), titre);
    }
    m.Afficher_Message();
    Traiter_Evenements();
    QPlainTextEdit* boite = m.T_Titre;
    for (int i = 0; i < 2; ++i) {
        const QString titre = ui::Etat_Message.Tab_Titres.value(i);
        SCOPED_TRACE(titre.toStdString());
        if (i == 1) {
            m.Photo_Suivant_Click();
            Traiter_Evenements();
        }
        // Written as the pop-up writes a notice's title: by paging to it.
        const auto ecrire_ici = [&](const QString& t) {
            ui::Etat_Message.Tab_Titres[i] = t;
            i == 0 ? (m.Photo_Suivant_Click(), m.Photo_Precedent_Click())
                   : (m.Photo_Precedent_Click(), m.Photo_Suivant_Click());
        };
        EXPECT_TRUE(Dernier_Peint(boite, boite->rect(), ecrire_ici, titre, boite->font()));
        EXPECT_TRUE(Caractere_Peint(boite, boite->rect(), ecrire_ici, titre, 0, boite->font()));
        EXPECT_FALSE(boite->verticalScrollBar()->isVisibleTo(&m));
        EXPECT_FALSE(boite->horizontalScrollBar()->isVisibleTo(&m));
    }
}
