// What the user sees, proven on the rendered windows: Qt's own texts in French, every
// caption and value whole in its box (measured with the control's own font), the panel
// blue painted behind the check boxes, the window frames and sizes of the layouts.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSizeGrip>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>
#include <QListView>
#include <functional>

#include "aux_windows/busy_window.h"
#include "aux_windows/close_notice.h"
#include "aux_windows/notification.h"
#include "aux_windows/settings_window.h"
#include "aux_windows/startup_window.h"
#include "aux_windows/update_question.h"
#include "aux_windows/yes_no.h"
#include "foundations/clock.h"
#include "foundations/store/grids.h"
#include "foundations/texts.h"
#include "foundations/window_state.h"
#include "main_window/appearance.h"
#include "main_window/bid_outcomes.h"
#include "main_window/application_window.h"
#include "main_window/folder_choice.h"
#include "support/temp_database.h"

namespace {

QString General(int ligne) { return Gestion_Langues::Get_Texte_General(1, ligne); }

// A text as the user reads it: without its mnemonic marks and shortcut column.
QString Lu(QString texte) {
    texte = texte.section(QLatin1Char('\t'), 0, 0);
    texte.remove(QLatin1Char('&'));
    return texte.trimmed();
}

// Qt's own English texts that the windows could show: none may remain.
bool Anglais(const QString& texte) {
    static const QStringList mots = {"Yes",
                                     "No",
                                     "Cancel",
                                     "Undo",
                                     "Redo",
                                     "Cut",
                                     "Copy",
                                     "Paste",
                                     "Delete",
                                     "Select All",
                                     "Look in:",
                                     "Directory:",
                                     "File name:",
                                     "Files of type:",
                                     "Choose",
                                     "Open",
                                     "Back",
                                     "Forward",
                                     "Parent Directory",
                                     "Create New Folder",
                                     "List View",
                                     "Detail View",
                                     "Name",
                                     "Size",
                                     "Date Modified",
                                     "Kind",
                                     "Folder",
                                     "Computer",
                                     "Recent Places",
                                     "New Folder",
                                     "Rename",
                                     "Show hidden files"};
    return mots.contains(Lu(texte));
}

// Every text a dialog shows: labels, buttons and their tooltips, headers of its lists.
QStringList Textes_Montres(QWidget* fenetre) {
    QStringList textes;
    for (QLabel* l : fenetre->findChildren<QLabel*>())
        if (l->isVisibleTo(fenetre)) textes << l->text();
    for (QAbstractButton* b : fenetre->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(fenetre)) textes << b->text() << b->toolTip();
    for (QHeaderView* h : fenetre->findChildren<QHeaderView*>())
        for (int s = 0; h->isVisibleTo(fenetre) && h->model() && s < h->count(); ++s)
            if (!h->isSectionHidden(s)) textes << h->model()->headerData(s, h->orientation()).toString();
    // The entries of the lists, in every column they show.
    for (QAbstractItemView* v : fenetre->findChildren<QAbstractItemView*>()) {
        if (!v->isVisibleTo(fenetre) || !v->model() || qobject_cast<QHeaderView*>(v)) continue;
        const auto* arbre = qobject_cast<QTreeView*>(v);
        for (int r = 0; r < v->model()->rowCount(v->rootIndex()); ++r)
            for (int c = 0; c < v->model()->columnCount(v->rootIndex()); ++c) {
                if (arbre ? arbre->isColumnHidden(c) : c != qobject_cast<QListView*>(v)->modelColumn()) continue;
                textes << v->model()->index(r, c, v->rootIndex()).data().toString();
            }
    }
    return textes;
}

// ---- Measuring what a window shows --------------------------------------------------

// Whether a rectangle of `w` (its coordinates) lies whole inside `w` and every parent up
// to the window, uncovered: a parent's edge cuts what stands beyond it, a control laid
// over it hides it.
bool Dans_Ses_Parents(const QWidget* w, QRect r) {
    for (; w; w = w->parentWidget()) {
        if (!w->rect().contains(r)) return false;
        if (w->isWindow()) return true;
        r.translate(w->pos());
        const QObjectList& freres = w->parentWidget()->children();
        for (qsizetype i = freres.indexOf(const_cast<QWidget*>(w)) + 1; i < freres.size(); ++i) {
            const auto* dessus = qobject_cast<const QWidget*>(freres[i]);
            // (a window's size grip only marks its corner)
            if (dessus && !dessus->isWindow() && dessus->isVisible() && !qobject_cast<const QSizeGrip*>(dessus) &&
                dessus->geometry().intersects(r))
                return false;
        }
    }
    return true;
}

struct Mesure {
    QStringList coupes;  // "control: text (needs n px, has m)"
    // `zone`: where the text stands, in w's coordinates (none: not looked at).
    void Verifier(const QWidget* w, const QString& texte, int besoin, int place, const QRect& zone = QRect()) {
        if (besoin > place || (zone.isValid() && !Dans_Ses_Parents(w, zone)))
            coupes << QStringLiteral("%1: \"%2\" (%3 px for %4)")
                          .arg(w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName(), texte)
                          .arg(besoin)
                          .arg(place);
    }
};

void Mesurer_Libelle(QLabel* l, Mesure& m) {
    if (l->text().isEmpty() || Qt::mightBeRichText(l->text())) return;
    const QRect zone = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    const int drapeaux = static_cast<int>(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0);
    const QRect texte = l->fontMetrics().boundingRect(zone, drapeaux, l->text());
    m.Verifier(l, l->text(), texte.width(), zone.width(), texte.intersected(l->rect()));
    if (texte.height() > zone.height())
        m.coupes << QStringLiteral("%1: \"%2\" (%3 px high for %4)")
                        .arg(l->objectName(), l->text())
                        .arg(texte.height())
                        .arg(zone.height());
}

void Mesurer_Bouton(QAbstractButton* b, Mesure& m) {
    if (b->text().isEmpty()) return;
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    const QStyle::SubElement element = qobject_cast<QCheckBox*>(b)      ? QStyle::SE_CheckBoxContents
                                       : qobject_cast<QRadioButton*>(b) ? QStyle::SE_RadioButtonContents
                                                                        : QStyle::SE_PushButtonContents;
    const QRect zone = b->style()->subElementRect(element, &opt, b);
    const QString lu = Lu(b->text());
    const int largeur = b->fontMetrics().horizontalAdvance(lu);
    const QRect texte(zone.left(), (b->height() - b->fontMetrics().height()) / 2, largeur, b->fontMetrics().height());
    m.Verifier(b, lu, largeur, zone.width(), qobject_cast<QPushButton*>(b) ? zone : texte);
}

void Mesurer_Cadre(QGroupBox* g, Mesure& m) {
    if (g->title().isEmpty()) return;
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.textAlignment = g->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    opt.lineWidth = 1;
    const QRect titre = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    // Blanks before the words place them; blanks after them show nothing.
    QString lu = g->title();
    while (lu.endsWith(QLatin1Char(' '))) lu.chop(1);
    m.Verifier(g, lu.trimmed(), g->fontMetrics().horizontalAdvance(lu), titre.width(), titre);
}

void Mesurer_Zone_Texte(QLineEdit* e, Mesure& m) {
    if (e->text().isEmpty()) return;
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.rect = e->rect();
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    const QRect zone =
        e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).marginsRemoved(e->textMargins());
    // Qt's text boxes keep 2 pixels on each side of their text.
    m.Verifier(e, e->text(), e->fontMetrics().horizontalAdvance(e->text()) + 4, zone.width(), zone);
}

// The header and the cells of every shown column of a grid, but the columns whose cut
// texts show whole in their tooltip.
void Mesurer_Grille(FlexGridView* g, const QList<int>& colonnes_coupees, Mesure& m) {
    const QHeaderView* entete = g->horizontalHeader();
    const int marge_entete = g->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, entete);
    for (int c = 0; c < g->Grille().Cols(); ++c) {
        if (g->isColumnHidden(c)) continue;
        const QString titre = g->model()->headerData(c, Qt::Horizontal).toString();
        const int largeur = g->columnWidth(c);
        m.Verifier(entete, titre, entete->fontMetrics().horizontalAdvance(titre) + 2 * marge_entete, largeur,
                   QRect(entete->sectionViewportPosition(c), 0, largeur, entete->height()));
        if (colonnes_coupees.contains(c)) continue;
        for (int r = 0; r < g->model()->rowCount(); ++r) {
            const QString texte = g->model()->index(r, c).data().toString();
            m.Verifier(g->viewport(), texte, g->fontMetrics().horizontalAdvance(texte) + 2 * g->Marge_Texte() + 1,
                       largeur, QRect(g->columnViewportPosition(c), 0, largeur, 1));
        }
    }
    // The grid's columns end within the grid, beside its vertical scroll bar.
    int total = 0;
    for (int c = 0; c < g->Grille().Cols(); ++c) total += g->isColumnHidden(c) ? 0 : g->columnWidth(c);
    const int barre = g->verticalScrollBar()->isVisibleTo(g) ? 0 : g->verticalScrollBar()->sizeHint().width();
    m.Verifier(g, QStringLiteral("(all columns)"), total + barre, g->viewport()->width());
}

// Everything shown in a window; the plain-text boxes listed must show all their text
// without a scroll bar.
QStringList Textes_Coupes(QWidget* fenetre, const QList<QPlainTextEdit*>& boites_entieres = {},
                          const QList<int>& colonnes_coupees = {}, const QList<QWidget*>& exemptees = {}) {
    Mesure m;
    const auto visible = [fenetre](QWidget* w) { return w->isVisibleTo(fenetre); };
    for (QLabel* l : fenetre->findChildren<QLabel*>())
        if (visible(l)) Mesurer_Libelle(l, m);
    for (QAbstractButton* b : fenetre->findChildren<QAbstractButton*>())
        if (visible(b)) Mesurer_Bouton(b, m);
    for (QGroupBox* g : fenetre->findChildren<QGroupBox*>())
        if (visible(g)) Mesurer_Cadre(g, m);
    for (QLineEdit* e : fenetre->findChildren<QLineEdit*>())
        if (visible(e) && !exemptees.contains(e)) Mesurer_Zone_Texte(e, m);
    for (FlexGridView* g : fenetre->findChildren<FlexGridView*>())
        if (visible(g)) Mesurer_Grille(g, colonnes_coupees, m);
    // A list's entries within its width.
    for (QListView* v : fenetre->findChildren<QListView*>()) {
        if (!visible(v) || !v->model()) continue;
        for (int r = 0; r < v->model()->rowCount(v->rootIndex()); ++r) {
            const QModelIndex i = v->model()->index(r, v->modelColumn(), v->rootIndex());
            m.Verifier(v, i.data().toString(), v->sizeHintForIndex(i).width(), v->viewport()->width());
        }
    }
    for (QPlainTextEdit* t : boites_entieres)
        if (t->verticalScrollBar()->isVisibleTo(fenetre) || t->horizontalScrollBar()->isVisibleTo(fenetre))
            m.coupes << QStringLiteral("%1: \"%2\" (scroll bar)").arg(t->objectName(), t->toPlainText());
    return m.coupes;
}

void Montrer(QWidget& fenetre) {
    fenetre.show();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// A title of eBay's greatest length (80 characters), as sellers write them.
const QString Titre_80 =
    QStringLiteral("Montre automatique SEIKO 5 Sports SRPD55K1 cadran bleu, bracelet acier - NEUVE !");

class Appearance : public Test_Base {
protected:
    // The main window with its lists holding the widest values they show.
    static ui::Application& Fenetre_Remplie() {
        ui::Application& f = ui::Application::Instance();
        Gestion_Grilles::Initialisation_Grille_1();
        Gestion_Grilles::Initialisation_Grille_2();
        FlexGrid& g1 = Etat_Application::Grille_1();
        FlexGrid& g2 = Etat_Application::Grille_2();
        g1.Rows(18);
        g2.Rows(18);
        for (int r = 1; r < 18; ++r) {
            const int code = r - 1;
            g1.TextMatrix(r, 0, QStringLiteral("12345678901%1").arg(r));
            g1.TextMatrix(r, 1, QLatin1Char(' ') + Titre_80);
            g1.TextMatrix(r, 2,
                          r % 2 ? QStringLiteral("08j 05h 40m 12s") : Gestion_Date_Heure::Formater_Temps_Restant(0));
            g1.TextMatrix(r, 3, QStringLiteral("128"));
            g1.TextMatrix(r, 4, QStringLiteral("12345,67"));
            g1.TextMatrix(r, 5, QStringLiteral("12345,67"));
            g1.TextMatrix(r, 6, Gestion_Langues::Get_Texte_Statut_Enchere(code));
            g2.TextMatrix(r, 0, QStringLiteral("12345678901%1").arg(r));
            g2.TextMatrix(r, 1, QStringLiteral(" 12345678901%1").arg(r % 10));
            g2.TextMatrix(r, 2, QLatin1Char(' ') + Titre_80);
            g2.TextMatrix(r, 3, QStringLiteral("28/12/08 23:59:58"));
            g2.TextMatrix(r, 4, Gestion_Langues::Get_Texte_Statut_Enchere_Terminee(code));
        }
        f.T_Temps_Avant_Rafraichir->setText(QStringLiteral("08j 05h 40m 12s"));
        Etat_Application::Label_Encheres_En_Cours =
            Gestion_Langues::Get_Texte_Onglet(Gestion_Langues::Langue_Francais, Ligne_Onglet::Annonces_En_Cours) +
            QStringLiteral(" (1234)");
        Etat_Application::Label_Encheres_Terminees =
            Gestion_Langues::Get_Texte_Onglet(Gestion_Langues::Langue_Francais, Ligne_Onglet::Annonces_Terminees) +
            QStringLiteral(" (12345)");
        f.Actualiser();
        // The detail panels with the widest values they show.
        f.T_Site_Ebay->setText(Gestion_Langues::Get_Texte_Site_Ebay(1, 13));
        f.T_Date_Heure_Ebay->setText(QStringLiteral("28/12/2026  23:59:58"));
        f.T_Numero_Objet->setText(QStringLiteral("123456789012"));
        f.T_Fin_Enchere->setText(QStringLiteral("28/12/26 - 23:59:58"));
        for (QLineEdit* montant :
             {f.T_Prix, f.T_Prix_Total_Encheres, f.T_Montant_Achat_Immediat, f.T_Prix_Total_Achat_Immediat})
            montant->setText(QStringLiteral("12345.67 $ AU (12345.67 EUR)"));
        f.T_Frais_Livraison->setText(QStringLiteral("1234.56 $ AU"));
        f.T_Vendeur->setText(QStringLiteral("vendeur_de_montres_75"));
        f.T_Nombre_Evaluations->setText(QStringLiteral("1234567"));
        f.Label_Prix_Max->setText(General(19) + QStringLiteral(" (EUR)"));
        f.Label_Prix_Minimum->setText(General(74) + QStringLiteral(" 12345.67 EUR ") + General(75));
        return f;
    }
};

}  // namespace

// The face the layouts were measured for is found by its family name (CI installs it with
// fonts-liberation2): the windows' font is an Arial-metric face at 8.25 points.
TEST_F(Appearance, WindowFontIsTheLayoutsFace) {
    const QFontInfo police(QApplication::font());
    EXPECT_TRUE(police.family() == QStringLiteral("Liberation Sans") || police.family() == QStringLiteral("Arial"))
        << police.family().toStdString();
    EXPECT_DOUBLE_EQ(QApplication::font().pointSizeF(), ui::Taille_Police_Fenetres);
    EXPECT_EQ(QFontInfo(ui::Application::Instance().Grille_1->font()).family(), police.family());
}

TEST_F(Appearance, QtTextsAreFrench) {
    // The text boxes' menus.
    ui::Application& f = ui::Application::Instance();
    for (QWidget* boite : {static_cast<QWidget*>(f.T_Adresse), static_cast<QWidget*>(f.T_Commentaire)}) {
        std::unique_ptr<QMenu> menu(qobject_cast<QLineEdit*>(boite)
                                        ? qobject_cast<QLineEdit*>(boite)->createStandardContextMenu()
                                        : qobject_cast<QPlainTextEdit*>(boite)->createStandardContextMenu());
        QStringList lus;
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) lus << Lu(a->text());
        for (const char* attendu : {"Couper", "Copier", "Coller"})
            EXPECT_TRUE(lus.contains(attendu)) << lus.join('|').toStdString();
        for (const QString& t : lus) EXPECT_FALSE(Anglais(t)) << t.toStdString();
    }

    // The standard buttons of a system question box.
    QMessageBox boite(QMessageBox::Question, QStringLiteral("Pivex"), General(72), QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(Lu(boite.button(QMessageBox::Yes)->text()), QStringLiteral("Oui"));
    EXPECT_EQ(Lu(boite.button(QMessageBox::No)->text()), QStringLiteral("Non"));
}

// The folder question as the update download asks it: the dialog is modal, so it is read
// from inside, then cancelled.
TEST_F(Appearance, FolderDialogShowsItsInstructionsInFrench) {
    const QString consignes = General(29) + QStringLiteral("\r\n") + General(30);
    QStringList coupes, anglais;
    QString titre, lignes;
    bool au_dessus = false;
    QTimer::singleShot(0, [&] {
        auto* dialogue = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialogue, nullptr);
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        titre = dialogue->windowTitle();
        QLabel* libelle = nullptr;
        for (QLabel* l : dialogue->findChildren<QLabel*>())
            if (l->text().contains(General(29))) libelle = l;
        ASSERT_NE(libelle, nullptr);
        lignes = libelle->text();
        coupes = Textes_Coupes(dialogue);
        for (const QString& t : Textes_Montres(dialogue))
            if (Anglais(t)) anglais << t;
        // Above the folder list.
        for (QAbstractItemView* liste : dialogue->findChildren<QAbstractItemView*>()) {
            if (!liste->isVisibleTo(dialogue) || qobject_cast<QHeaderView*>(liste)) continue;
            au_dessus =
                libelle->mapTo(dialogue, QPoint(0, libelle->height())).y() <= liste->mapTo(dialogue, QPoint()).y();
            if (!au_dessus) break;
        }
        dialogue->reject();
    });
    EXPECT_EQ(ui::Choisir_Dossier_Dialogue(consignes, nullptr), QString());
    EXPECT_EQ(titre, QStringLiteral("Pivex"));
    EXPECT_EQ(lignes, General(29) + QLatin1Char('\n') + General(30));
    EXPECT_TRUE(au_dessus);
    EXPECT_TRUE(coupes.isEmpty()) << coupes.join('\n').toStdString();
    EXPECT_TRUE(anglais.isEmpty()) << anglais.join('|').toStdString();
}

TEST_F(Appearance, EveryTextShowsWhole) {
    struct Cas {
        const char* nom;
        std::function<QWidget&()> ouvrir;
        std::function<QList<QPlainTextEdit*>()> boites_entieres;
    };
    const std::function<QList<QPlainTextEdit*>()> aucune = [] { return QList<QPlainTextEdit*>(); };
    const Cas cas[] = {
        {"main window, running list, warnings tab", []() -> QWidget& { return Fenetre_Remplie(); }, aucune},
        {"main window, running list, bid-order tab",
         []() -> QWidget& {
             ui::Application& f = Fenetre_Remplie();
             f.Onglets_Actions->setTab(1);
             return f;
         },
         aucune},
        {"main window, finished list",
         []() -> QWidget& {
             ui::Application& f = Fenetre_Remplie();
             f.Onglets_Appli->setTab(1);
             return f;
         },
         aucune},
        {"settings window", []() -> QWidget& { return ui::Configuration::Instance(); }, aucune},
        {"start-up window",
         []() -> QWidget& {
             ui::Demarrage& d = ui::Demarrage::Instance();
             d.Label_Version_Application->setText(QStringLiteral("V. " PIVEX_VERSION));
             return d;
         },
         aucune},
        {"close notice", []() -> QWidget& { return ui::Confirmer_Fermer::Instance(); }, aucune},
        {"update question", []() -> QWidget& { return ui::Form_MAJ_Disponible::Instance(); }, aucune},
        {"busy window",
         []() -> QWidget& {
             ui::Progression& p = ui::Progression::Instance();
             p.Label_Progression->setText(General(57));
             return p;
         },
         aucune},
        {"yes/no box",
         []() -> QWidget& {
             ui::Form_Message& q = ui::Form_Message::Instance();
             q.Afficher_Message(General(62));
             return q;
         },
         [] { return QList<QPlainTextEdit*>{ui::Form_Message::Instance().T_Message}; }},
        {"pop-up",
         []() -> QWidget& {
             // The longest notice: a bid that could not be placed, with its cause.
             QString notice = General(46);
             for (qint16 code = 0; code < 20; ++code)
                 if (Gestion_Grilles::Message_Resultat_Enchere(code).size() > notice.size())
                     notice = Gestion_Grilles::Message_Resultat_Enchere(code);
             ui::Message& m = ui::Message::Instance();
             m.Ajouter_Message(notice, QStringLiteral("123456789012"), Titre_80);
             m.Afficher_Message();
             return m;
         },
         [] {
             return QList<QPlainTextEdit*>{ui::Message::Instance().T_Titre, ui::Message::Instance().T_Message};
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QWidget& fenetre = c.ouvrir();
        Montrer(fenetre);
        // The address box's hint sentence is longer than the box; its tooltip tells it whole.
        const QList<QWidget*> exemptees =
            ui::Application::Charge() ? QList<QWidget*>{ui::Application::Instance().T_Adresse} : QList<QWidget*>{};
        const QStringList coupes = Textes_Coupes(&fenetre, c.boites_entieres(), {1, 2}, exemptees);
        EXPECT_TRUE(coupes.isEmpty()) << coupes.join('\n').toStdString();
    }
}

// The titles are the columns that give room to the others: a title they cut shows whole
// in its tooltip, a title they show whole has none.
TEST_F(Appearance, CutTitleShowsWholeInItsTooltip) {
    ui::Application& f = Fenetre_Remplie();
    Etat_Application::Grille_1().TextMatrix(2, 1, QStringLiteral(" Montre"));
    Montrer(f);
    QWidget* vue = f.Grille_1->viewport();
    const auto bulle = [&](int ligne) {
        QToolTip::hideText();
        const QRect cellule = f.Grille_1->visualRect(f.Grille_1->model()->index(ligne, 1));
        QHelpEvent aide(QEvent::ToolTip, cellule.center(), vue->mapToGlobal(cellule.center()));
        QApplication::sendEvent(vue, &aide);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(bulle(1), QString());
    EXPECT_EQ(bulle(0), QLatin1Char(' ') + Titre_80);
}

// The header cells of the shown columns are painted flat in the header colour, from their
// top to the line under them.
TEST_F(Appearance, GridHeadersArePaintedFlatInTheHeaderColour) {
    ui::Application& f = Fenetre_Remplie();
    for (FlexGridView* vue : {f.Grille_1, f.Grille_2}) {
        SCOPED_TRACE(vue == f.Grille_1 ? "running list" : "finished list");
        f.Onglets_Appli->setTab(vue == f.Grille_1 ? 0 : 1);
        Montrer(f);
        QHeaderView* entete = vue->horizontalHeader();
        const QImage image = entete->grab().toImage();
        ASSERT_EQ(image.size(), entete->size());
        for (int c = 1; c < vue->Grille().Cols(); ++c) {
            // Left of the text: the margin, then the blanks that place the words.
            const int x = entete->sectionViewportPosition(c) + 1;
            QStringList autres;
            for (int y = 0; y < image.height() - 1; ++y)
                if (QColor(image.pixel(x, y)) != QColor(243, 153, 101)) autres << QColor(image.pixel(x, y)).name();
            EXPECT_TRUE(autres.isEmpty()) << "column " << c << ": " << autres.join(' ').toStdString();
        }
    }
}

// The check boxes that stand on the panel blue are painted in it, and so is the panel
// around them: no band of another colour behind a caption.
TEST_F(Appearance, CheckBoxesArePaintedInThePanelBlue) {
    const QColor bleu(216, 228, 248);
    struct Cas {
        const char* nom;
        std::function<QWidget&()> ouvrir;
        std::function<QList<QCheckBox*>()> cases;
    };
    const Cas cas[] = {
        {"settings window", []() -> QWidget& { return ui::Configuration::Instance(); },
         [] {
             ui::Configuration& c = ui::Configuration::Instance();
             return QList<QCheckBox*>{c.Check_Telechargement_Images_Encheres, c.Check_Rafraichir_Encheres_Demarrage,
                                      c.Check_Rafraichir_Toutes_Les_Encheres, c.Check_Temps_Avant_Fin_Enchere,
                                      c.Check_A_Chaque_Nouvelle_Enchere,      c.Check_Fin_Enchere};
         }},
        {"close notice", []() -> QWidget& { return ui::Confirmer_Fermer::Instance(); },
         [] { return QList<QCheckBox*>{ui::Confirmer_Fermer::Instance().Check_Afficher_Message}; }},
        {"main window", []() -> QWidget& { return ui::Application::Instance(); },
         [] {
             ui::Application& f = ui::Application::Instance();
             return QList<QCheckBox*>{f.Check_Temps_Avant_Fin_Enchere, f.Check_Si_Enchere_Depasse_Montant,
                                      f.Check_Si_Prix_Max_Depasse, f.Check_A_Chaque_Nouvelle_Enchere,
                                      f.Check_Fin_Enchere};
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QWidget& fenetre = c.ouvrir();
        Montrer(fenetre);
        const QImage image = fenetre.grab().toImage();
        for (QCheckBox* boite : c.cases()) {
            SCOPED_TRACE(boite->text().toStdString());
            const QRect r(boite->mapTo(&fenetre, QPoint()), boite->size());
            // The colour most of the box shows: its background.
            QHash<QRgb, int> nombres;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) ++nombres[image.pixel(x, y)];
            QRgb fond = 0;
            for (auto it = nombres.cbegin(); it != nombres.cend(); ++it)
                if (it.value() > nombres.value(fond)) fond = it.key();
            EXPECT_EQ(QColor(fond), bleu);
            // The panel right above and below it, where nothing else stands.
            for (int y : {r.top() - 1, r.bottom() + 1}) {
                int autres = 0;
                for (int x = r.left(); x <= r.right(); ++x)
                    if (fenetre.childAt(x, y) == boite->parentWidget() && QColor(image.pixel(x, y)) != bleu) ++autres;
                EXPECT_EQ(autres, 0) << "pixels of another colour on row " << y;
            }
        }
    }
}

// Windows of fixed size offer no maximise button, and no minimise button but on the main
// window; the windows of fixed layout keep their designed sizes (twips, 15 a pixel).
TEST_F(Appearance, WindowFramesAndDesignedSizes) {
    const struct {
        const char* nom;
        std::function<QWidget&()> ouvrir;
        bool reduire;
    } fenetres[] = {
        {"main window", []() -> QWidget& { return ui::Application::Instance(); }, true},
        {"settings window", []() -> QWidget& { return ui::Configuration::Instance(); }, false},
        {"close notice", []() -> QWidget& { return ui::Confirmer_Fermer::Instance(); }, false},
        {"update question", []() -> QWidget& { return ui::Form_MAJ_Disponible::Instance(); }, false},
        {"busy window", []() -> QWidget& { return ui::Progression::Instance(); }, false},
    };
    for (const auto& f : fenetres) {
        SCOPED_TRACE(f.nom);
        QWidget& fenetre = f.ouvrir();
        Montrer(fenetre);
        EXPECT_EQ(fenetre.minimumSize(), fenetre.maximumSize());
        // The buttons are the window's choice, not the window manager's defaults.
        EXPECT_TRUE(fenetre.windowFlags() & Qt::CustomizeWindowHint);
        EXPECT_FALSE(fenetre.windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_EQ(static_cast<bool>(fenetre.windowFlags() & Qt::WindowMinimizeButtonHint), f.reduire);
    }

    ui::Demarrage& demarrage = ui::Demarrage::Instance();
    ui::Progression& occupe = ui::Progression::Instance();
    ui::Message& message = ui::Message::Instance();
    message.Ajouter_Message(General(46), QStringLiteral("123456789012"), Titre_80);
    message.Afficher_Message();
    for (QWidget* w :
         {static_cast<QWidget*>(&demarrage), static_cast<QWidget*>(&occupe), static_cast<QWidget*>(&message)})
        Montrer(*w);
    EXPECT_EQ(demarrage.size(), QSize(5175 / 15, 3255 / 15));
    EXPECT_EQ(demarrage.T_Message->geometry(), QRect(120 / 15, 970 / 15, 4935 / 15, 1850 / 15));
    EXPECT_EQ(occupe.size(), QSize(9015 / 15, 1425 / 15));
    EXPECT_EQ(message.size(), QSize(5280 / 15, 2445 / 15));

    // The start-up window's version stands clear of the title band of its picture (its line
    // ends 45 pixels down) and above the log: the band's line is painted whole under it.
    const QRect version = demarrage.Label_Version_Application->geometry();
    EXPECT_GE(version.top(), 45);
    EXPECT_LE(version.bottom(), demarrage.T_Message->geometry().top());
    const QImage image = demarrage.grab().toImage();
    const QRgb ligne = image.pixel(version.left() - 2, 43);
    int autres = 0;
    for (int x = version.left(); x <= version.right(); ++x) autres += image.pixel(x, 43) != ligne;
    EXPECT_EQ(autres, 0);
}
