// The notification pop-up: its queue, paging, countdown, picture, placement and slide, and
// the notification sound.
#include "aux_windows/notification.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtEndian>
#include <gtest/gtest.h>

#include <iostream>

#include "aux_windows/sound.h"
#include "foundations/globals.h"
#include "support/helper_process.h"
#include "support/item_pictures.h"
#include "support/process_memory.h"
#include "support/qstring_print.h"

namespace {

using ui::Message;

// A 1024 x 768 screen with a panel band of the given pixels on one side.
ui::Geometrie_Ecran Ecran(QRect disponible, QRect ecran = QRect(0, 0, 1024, 768)) { return {ecran, disponible}; }

class Notification : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dossier_.isValid());
        Definir_Dossier_Application(dossier_.path());
        Decharger();
        ui::Etat_Message = ui::Champs_Message{};
        ui::Position_Barre_Taches = ui::Cote_Aucun;
        Message_Affiche = false;
        Nombre_Messages_En_Attente = 0;
        Tab_Messages_En_Attente.clear();
        Tab_Numeros_Objets_En_Attente.clear();
        Tab_Titres_En_Attente.clear();
        Fenetre_Principale_Affichee = false;
        ui::Interroger_Ecran = [] { return Ecran(QRect(0, 0, 1024, 728)); };
    }
    static void Decharger() {
        Message::Decharger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Places the pop-up, adds the notices (text, item, title) and shows it.
    static Message& Montrer(const QList<QStringList>& notices) {
        ui::Positionner_Fenetre_Message();
        Message& m = Message::Instance();
        for (const QStringList& n : notices) m.Ajouter_Message(n[0], n[1], n[2]);
        m.Afficher_Message();
        return m;
    }
    // Ticks of the slide until it stops moving; the number of ticks taken.
    static int Glisser(Message& m) {
        int ticks = 0;
        while (ui::Etat_Message.En_Mouvement && ticks < 1000) {
            m.Timer_Affichage_Message_Timer();
            ++ticks;
        }
        return ticks;
    }
    static void Envoyer(QWidget* w, QEvent::Type type) {
        QMouseEvent e(type, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }
    QTemporaryDir dossier_;
};

const QList<QStringList> Trois = {
    {QStringLiteral("Cette annonce est terminée"), QStringLiteral("111"), QStringLiteral("Lampe")},
    {QStringLiteral("Enchère remportée"), QStringLiteral("222"), QStringLiteral("Vase")},
    {QStringLiteral("Cette annonce est terminée"), QStringLiteral("333"), QStringLiteral("Livre")}};

TEST_F(Notification, WaitingQueueKeepsOrderAndOverwritesAfterBeingEmptied) {
    Ajouter_Message_En_Attente("a", "1", "A");
    Ajouter_Message_En_Attente("b", "2", "B");
    Ajouter_Message_En_Attente("c", "3", "C");
    EXPECT_EQ(Nombre_Messages_En_Attente, 3);
    EXPECT_EQ(Tab_Messages_En_Attente, (QStringList{"a", "b", "c"}));
    EXPECT_EQ(Tab_Numeros_Objets_En_Attente, (QStringList{"1", "2", "3"}));
    EXPECT_EQ(Tab_Titres_En_Attente, (QStringList{"A", "B", "C"}));
    // The tick empties the queue by its count; the next notice starts over at index 0.
    Nombre_Messages_En_Attente = 0;
    Ajouter_Message_En_Attente("d", "4", "D");
    EXPECT_EQ(Nombre_Messages_En_Attente, 1);
    EXPECT_EQ(Tab_Messages_En_Attente, QStringList{"d"});
}

TEST_F(Notification, ThreeNoticesPageWithCounterAndButtons) {
    Message& m = Montrer(Trois);
    EXPECT_TRUE(Message_Affiche);
    EXPECT_EQ(m.T_Nombre_Messages->text(), "1/3");
    EXPECT_EQ(m.T_Numero_Objet->text(), "111");
    EXPECT_EQ(m.T_Titre->toPlainText(), "Lampe");
    EXPECT_EQ(m.T_Message->toPlainText(), "Cette annonce est terminée");
    EXPECT_FALSE(m.Photo_Precedent->isEnabled());
    EXPECT_EQ(m.Photo_Precedent->Numero_Image(), 4);
    EXPECT_TRUE(m.Photo_Suivant->isEnabled());
    EXPECT_EQ(m.Photo_Suivant->Numero_Image(), 6);

    m.Photo_Suivant_Click();
    EXPECT_EQ(m.T_Nombre_Messages->text(), "2/3");
    EXPECT_EQ(m.T_Message->toPlainText(), "Enchère remportée");
    EXPECT_TRUE(m.Photo_Precedent->isEnabled());
    EXPECT_EQ(m.Photo_Precedent->Numero_Image(), 3);
    m.Photo_Suivant_Click();
    EXPECT_EQ(m.T_Nombre_Messages->text(), "3/3");
    EXPECT_EQ(m.T_Numero_Objet->text(), "333");
    EXPECT_FALSE(m.Photo_Suivant->isEnabled());
    EXPECT_EQ(m.Photo_Suivant->Numero_Image(), 7);

    // A click on the disabled button reaches nothing.
    ui::Etat_Message.Compteur_Temps_Affichage = 5;
    Envoyer(m.Photo_Suivant, QEvent::MouseButtonPress);
    Envoyer(m.Photo_Suivant, QEvent::MouseButtonRelease);
    EXPECT_EQ(m.T_Nombre_Messages->text(), "3/3");
    EXPECT_EQ(ui::Etat_Message.Compteur_Temps_Affichage, 5);

    m.Photo_Precedent_Click();
    m.Photo_Precedent_Click();
    EXPECT_EQ(m.T_Nombre_Messages->text(), "1/3");
    EXPECT_EQ(m.T_Titre->toPlainText(), "Lampe");
    EXPECT_FALSE(m.Photo_Precedent->isEnabled());
    EXPECT_TRUE(m.Photo_Suivant->isEnabled());
    EXPECT_EQ(m.Photo_Suivant->Numero_Image(), 6);
}

TEST_F(Notification, OneNoticeDisablesBothPagingButtons) {
    Message& m = Montrer({Trois[0]});
    EXPECT_EQ(m.T_Nombre_Messages->text(), "1/1");
    EXPECT_FALSE(m.Photo_Precedent->isEnabled());
    EXPECT_FALSE(m.Photo_Suivant->isEnabled());
    EXPECT_EQ(m.Photo_Precedent->Numero_Image(), 4);
    EXPECT_EQ(m.Photo_Suivant->Numero_Image(), 7);
}

TEST_F(Notification, DoubleClickOnAPagingButtonPagesTwice) {
    Message& m = Montrer(Trois + QList<QStringList>{Trois[0]});
    // The window system's order: press, release, double-click, release.
    Envoyer(m.Photo_Suivant, QEvent::MouseButtonPress);
    Envoyer(m.Photo_Suivant, QEvent::MouseButtonRelease);
    Envoyer(m.Photo_Suivant, QEvent::MouseButtonDblClick);
    Envoyer(m.Photo_Suivant, QEvent::MouseButtonRelease);
    EXPECT_EQ(m.T_Nombre_Messages->text(), "3/4");
}

TEST_F(Notification, HoverPicturesFollowTheMouse) {
    Message& m = Montrer(Trois);
    m.Photo_Fermer_MouseMove();
    m.Photo_Suivant_MouseMove();
    EXPECT_EQ(m.Photo_Fermer->Numero_Image(), 2);
    EXPECT_EQ(m.Photo_Suivant->Numero_Image(), 8);
    m.Form_MouseMove();
    EXPECT_EQ(m.Photo_Fermer->Numero_Image(), 1);
    EXPECT_EQ(m.Photo_Suivant->Numero_Image(), 6);
    EXPECT_FALSE(ui::Etat_Message.Survol_Photo_Fermer);
    // A disabled button keeps its disabled picture.
    m.Photo_Precedent_MouseMove();
    EXPECT_EQ(m.Photo_Precedent->Numero_Image(), 4);
    // Movements over a disabled button reach the window; over a text box they only count.
    m.Photo_Fermer_MouseMove();
    ui::Etat_Message.Compteur_Temps_Affichage = 4;
    QMouseEvent survol(QEvent::MouseMove, QPointF(3, 3), QPointF(3, 3), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m.T_Message->viewport(), &survol);
    EXPECT_EQ(ui::Etat_Message.Compteur_Temps_Affichage, 0);
    EXPECT_EQ(m.Photo_Fermer->Numero_Image(), 2);
    QCoreApplication::sendEvent(m.Photo_Precedent, &survol);
    EXPECT_EQ(m.Photo_Fermer->Numero_Image(), 1);
}

TEST_F(Notification, CountdownHidesTenSecondsAfterTheLastCountedMovement) {
    Message& m = Montrer(Trois);
    Glisser(m);
    EXPECT_TRUE(m.Timer_Temps_Affichage->isActive());
    for (int i = 0; i < 9; ++i) m.Timer_Temps_Affichage_Timer();
    m.Texte_MouseMove();  // over a text box: counts
    for (int i = 0; i < 9; ++i) m.Timer_Temps_Affichage_Timer();
    EXPECT_TRUE(ui::Etat_Message.Mode_Affichage);
    // Movements over the item picture and its frame do not count.
    QMouseEvent survol(QEvent::MouseMove, QPointF(3, 3), QPointF(3, 3), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m.Photo_Enchere, &survol);
    QCoreApplication::sendEvent(m.Cadre_Photo_Enchere, &survol);
    m.Timer_Temps_Affichage_Timer();
    EXPECT_FALSE(ui::Etat_Message.Mode_Affichage);
    EXPECT_FALSE(m.Timer_Temps_Affichage->isActive());
    EXPECT_EQ(ui::Etat_Message.Nombre_Messages, 0);
    EXPECT_TRUE(ui::Etat_Message.En_Mouvement);
}

TEST_F(Notification, CloseClickHidesAndFocusesTheMainWindowOnlyWhenShown) {
    int focus = 0;
    ui::Activer_Fenetre_Principale = [&] { ++focus; };
    for (bool affichee : {false, true}) {
        SCOPED_TRACE(affichee);
        Fenetre_Principale_Affichee = affichee;
        Message& m = Montrer({Trois[0]});
        m.Photo_Fermer_Click();
        EXPECT_FALSE(ui::Etat_Message.Mode_Affichage);
        Glisser(m);
        m.Timer_Affichage_Message_Timer();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(Message::Charge());
    }
    EXPECT_EQ(focus, 1);
    ui::Activer_Fenetre_Principale = nullptr;
}

TEST_F(Notification, OnePopUpAtATimeAndEachShowingStartsAFreshBatch) {
    Message& m = Montrer(Trois);
    QPointer<Message> premiere(&m);
    m.Photo_Suivant_Click();
    m.Photo_Fermer_MouseMove();
    Glisser(m);
    m.Cacher_Message();
    EXPECT_TRUE(Message_Affiche);  // still up while it slides out
    Glisser(m);
    EXPECT_TRUE(Message_Affiche);
    EXPECT_TRUE(Message::Charge());
    m.Timer_Affichage_Message_Timer();  // the tick after it is out unloads it
    EXPECT_FALSE(Message_Affiche);
    EXPECT_FALSE(Message::Charge());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(premiere.isNull());

    // The next batch: new controls in their layout state, the counter from 1.
    Message& n = Montrer({Trois[2], Trois[1]});
    EXPECT_EQ(n.T_Nombre_Messages->text(), "1/2");
    EXPECT_EQ(n.T_Numero_Objet->text(), "333");
    EXPECT_EQ(n.Photo_Fermer->Numero_Image(), 1);
    EXPECT_FALSE(ui::Etat_Message.Survol_Photo_Fermer);
    EXPECT_EQ(ui::Etat_Message.Tab_Numeros_Objets.mid(0, 2), (QStringList{"333", "222"}));
}

// ---- item picture ----

TEST(NotificationPicture, FitsInsideTheFrameLessFiftyTwips) {
    const QSize cadre(2680, 2220);
    struct Cas {
        QSize image, attendu;
    } cas[] = {
        {{1500, 1200}, {1500, 1200}},  // smaller: kept
        {{2000, 2170}, {2000, 2170}},  // height equal to the frame's less 50: kept
        {{2000, 2171}, {1999, 2170}},  // one twip taller: scaled
        {{2630, 1000}, {2630, 1000}},  // width limit
        {{4500, 3000}, {2630, 1753}},  // too tall, then still too wide: scaled twice
        {{6000, 1500}, {2630, 657}},   // too wide only
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.image.width() << "x" << c.image.height());
        const QSize r = ui::Ajuster_Image(c.image, cadre);
        EXPECT_NEAR(r.width(), c.attendu.width(), 1);
        EXPECT_NEAR(r.height(), c.attendu.height(), 1);
        EXPECT_LE(r.width(), 2630);
        EXPECT_LE(r.height(), 2170);
    }
}

TEST_F(Notification, ItemPictureOrPlaceholderCentredOnTheFrame) {
    QDir(dossier_.path()).mkpath("Pictures");
    QImage photo(300, 200, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    ASSERT_TRUE(photo.save(dossier_.path() + "/Pictures/222.jpg", "JPG"));
    QFile illisible(dossier_.path() + "/Pictures/333.jpg");
    ASSERT_TRUE(illisible.open(QIODevice::WriteOnly));
    illisible.write("not a picture");
    illisible.close();

    Message& m = Montrer(Trois);
    const QRect cadre = m.Cadre_Photo_Enchere->geometry();
    auto centree = [&] {
        const QRect p = m.Photo_Enchere->geometry();
        EXPECT_TRUE(m.Photo_Enchere->isVisibleTo(&m));
        EXPECT_NEAR(p.center().x(), cadre.center().x(), 1);
        EXPECT_NEAR(p.center().y(), cadre.center().y(), 1);
        EXPECT_TRUE(cadre.contains(p));
        return p.size();
    };
    // 111 has no file: the placeholder, at its own size.
    EXPECT_EQ(centree(), ui::Image_Liste_Message(9).size());

    m.Photo_Suivant_Click();  // 222: 300 x 200 px, scaled twice to fit
    const QSize photo_taille = centree();
    EXPECT_NEAR(photo_taille.width(), 2620 / 15, 1);
    EXPECT_NEAR(photo_taille.height(), 1746 / 15, 1);

    m.Photo_Suivant_Click();  // 333: unreadable, the placeholder rather than 222's picture
    EXPECT_EQ(centree(), ui::Image_Liste_Message(9).size());
}

TEST_F(Notification, PictureThatCannotBeReadShowsThePlaceholderNeverThePreviousOne) {
    // Each kind of unreadable file comes after a readable picture in the queue.
    QList<QStringList> notices;
    for (int sorte = 0; sorte < Photos_Essai::Nombre_Sortes_Illisibles; ++sorte) {
        const QString lisible = QString::number(500 + 2 * sorte);
        const QString illisible = QString::number(501 + 2 * sorte);
        ASSERT_TRUE(Photos_Essai::Ecrire_Photo(dossier_.path(), lisible, QSize(300, 200), Qt::darkGreen));
        ASSERT_TRUE(Photos_Essai::Ecrire_Photo_Illisible(dossier_.path(), illisible, sorte));
        notices << QStringList{QStringLiteral("Cette annonce est terminée"), lisible, QStringLiteral("Lampe")}
                << QStringList{QStringLiteral("Cette annonce est terminée"), illisible, QStringLiteral("Pendule")};
    }
    Message& m = Montrer(notices);
    const QPixmap substitut = ui::Image_Liste_Message(9);
    const QRect cadre = m.Cadre_Photo_Enchere->geometry();
    const auto Verifier = [&](int i) {
        SCOPED_TRACE(testing::Message() << "notice " << i + 1 << ", "
                                        << (i % 2 ? Photos_Essai::Nom_Sorte_Illisible(i / 2) : "readable"));
        const bool illisible = i % 2 == 1;
        EXPECT_EQ(m.Photo_Enchere->pixmap().toImage() == substitut.toImage(), illisible);
        if (illisible) {
            EXPECT_EQ(m.Photo_Enchere->size(), substitut.size());
        }
        EXPECT_NEAR(m.Photo_Enchere->geometry().center().x(), cadre.center().x(), 1);
        EXPECT_NEAR(m.Photo_Enchere->geometry().center().y(), cadre.center().y(), 1);
    };
    Verifier(0);
    for (int i = 1; i < notices.size(); ++i) {
        m.Photo_Suivant_Click();
        Verifier(i);
    }
    // Paging back reaches each unreadable one from the readable picture after it.
    for (int i = int(notices.size()) - 2; i >= 0; --i) {
        m.Photo_Precedent_Click();
        Verifier(i);
    }
}

TEST_F(Notification, PictureWrittenAgainIsShownAsItIsNow) {
    // The same name, size and time to the second: only the content tells the two apart.
    QDir(dossier_.path()).mkpath("Pictures");
    const QString fichier = dossier_.path() + "/Pictures/600.jpg";
    const QDateTime instant = QDateTime::currentDateTime().addSecs(-60);
    const auto Ecrire = [&](QColor couleur) {
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(couleur);
        ASSERT_TRUE(image.save(fichier, "BMP"));
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(instant, QFileDevice::FileModificationTime));
    };
    const auto Couleur_Montree = [&] {
        ui::Etat_Message = ui::Champs_Message{};
        Message& m =
            Montrer({{QStringLiteral("Cette annonce est terminée"), QStringLiteral("600"), QStringLiteral("Lampe")}});
        const QColor c = m.Photo_Enchere->pixmap().toImage().pixelColor(150, 100);
        Decharger();
        return c;
    };
    Ecrire(Qt::red);
    EXPECT_EQ(Couleur_Montree(), QColor(Qt::red));
    Ecrire(Qt::blue);
    EXPECT_EQ(Couleur_Montree(), QColor(Qt::blue));
}

TEST_F(Notification, ItemPictureFitsTheDesignedFrame) {
    // The frame is 2680 x 2220 twips: a picture 175 px wide (2625 twips) is within the
    // frame's width less 50 and keeps its size; its left edge is Int((2680 - 2625) / 2) + 120.
    QDir(dossier_.path()).mkpath("Pictures");
    QImage photo(175, 100, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    ASSERT_TRUE(photo.save(dossier_.path() + "/Pictures/444.jpg", "JPG"));
    Message& m =
        Montrer({{QStringLiteral("Cette annonce est terminée"), QStringLiteral("444"), QStringLiteral("Lampe")}});
    EXPECT_EQ(m.Photo_Enchere->geometry(), QRect((120 + 27) / 15, (120 + 1110 - 750) / 15, 175, 100));
}

// A large picture is held at the size it is shown, not as it was decoded.
TEST_F(Notification, LargePictureIsHeldAtTheSizeItIsShown) {
    ASSERT_TRUE(Photos_Essai::Ecrire_Photo(dossier_.path(), "777", QSize(3000, 2000), Qt::darkGreen));
    Message& m =
        Montrer({{QStringLiteral("Cette annonce est terminée"), QStringLiteral("777"), QStringLiteral("Lampe")}});
    const QPixmap image = m.Photo_Enchere->pixmap();
    EXPECT_EQ(image.deviceIndependentSize().toSize(), m.Photo_Enchere->size());
    EXPECT_TRUE(m.Cadre_Photo_Enchere->geometry().contains(m.Photo_Enchere->geometry()));
    // The item's picture, not the placeholder (JPEG moves a colour a little).
    const QColor milieu = image.toImage().pixelColor(image.width() / 2, image.height() / 2);
    EXPECT_NEAR(milieu.green(), QColor(Qt::darkGreen).green(), 4);
    EXPECT_NEAR(milieu.red(), 0, 4);
}

// The pop-up shows, in a fresh process, the notice of an item whose picture is 5700 x 5700
// (130 MB decoded whole): the process's peak resident memory grows by less than 60 MB.
// The figure is the process's own: the load of the machine does not change it.
constexpr const char* Variable_Dossier_Photo = "PIVEX_ESSAI_DOSSIER_PHOTO";

// The helper: the pop-up is up (placeholder shown) before the large picture's notice is
// paged to; prints the growth of its peak memory meanwhile (Mesurer_Pic). Exits with 3
// when the picture shown is not the item's, 4 when the memory figures cannot be read.
int Montrer_Grande_Photo() {
    Definir_Dossier_Application(qEnvironmentVariable(Variable_Dossier_Photo));
    ui::Interroger_Ecran = [] { return Ecran(QRect(0, 0, 1024, 728)); };
    ui::Positionner_Fenetre_Message();
    Message& m = Message::Instance();
    m.Ajouter_Message(QStringLiteral("Cette annonce est terminée"), QStringLiteral("779"), QStringLiteral("Vase"));
    m.Ajouter_Message(QStringLiteral("Cette annonce est terminée"), QStringLiteral("778"), QStringLiteral("Lampe"));
    m.Afficher_Message();
    QCoreApplication::processEvents();
    const bool mesure = Memoire_Processus::Mesurer_Pic([&m] {
        m.Photo_Suivant_Click();
        QCoreApplication::processEvents();
    });
    if (!mesure) return 4;
    const QImage image = m.Photo_Enchere->pixmap().toImage();
    const QColor milieu = image.pixelColor(image.width() / 2, image.height() / 2);
    const bool photo = image.size() == m.Photo_Enchere->size() &&
                       std::abs(milieu.green() - QColor(Qt::darkGreen).green()) <= 4 && milieu.red() <= 4;
    return photo ? 0 : 3;
}

[[maybe_unused]] const bool grande_photo_enregistree =
    Programme_Auxiliaire::Enregistrer("grande-photo", Montrer_Grande_Photo);

TEST_F(Notification, AVeryLargePictureIsDecodedAtTheSizeItIsShown) {
    ASSERT_TRUE(Photos_Essai::Ecrire_Photo(dossier_.path(), "778", QSize(5700, 5700), Qt::darkGreen));
    const Memoire_Processus::Mesure m =
        Memoire_Processus::Mesurer_Auxiliaire("grande-photo", Variable_Dossier_Photo, dossier_.path());
    ASSERT_TRUE(m.Termine) << m.Sortie.toStdString();
    EXPECT_EQ(m.Code, 0) << "3: the item's picture is not the one shown; 4: no memory figures";
    ASSERT_GE(m.Pic_Ko, 0) << m.Sortie.toStdString();
    std::cout << "peak growth " << m.Pic_Ko / 1024 << " MB, resident after " << m.Residente_Ko / 1024 << " MB\n";
    EXPECT_LT(m.Pic_Ko, 60 * 1024);
}

// ---- placement and slide ----

TEST(NotificationPlacement, PanelRectangleFromTheScreen) {
    const QRect ecran(0, 0, 1024, 768);
    struct Cas {
        QRect disponible;
        int left, top, right, bottom, cote;
    } cas[] = {
        {{0, 0, 1024, 728}, 0, 728, 1024, 768, ui::Cote_Bas},  {{0, 40, 1024, 728}, 0, 0, 1024, 40, ui::Cote_Haut},
        {{60, 0, 964, 768}, 0, 0, 60, 768, ui::Cote_Gauche},   {{0, 0, 964, 768}, 964, 0, 1024, 768, ui::Cote_Droite},
        {{0, 0, 1024, 768}, 0, 768, 1024, 768, ui::Cote_Bas},   // no panel: an empty band at the bottom
        {{60, 40, 904, 688}, 0, 728, 1024, 768, ui::Cote_Bas},  // panels on every side: the bottom one
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.left << "," << c.top << "," << c.right << "," << c.bottom);
        const ui::Rectangle_Barre rc = ui::Barre_Depuis_Ecran(ecran, c.disponible);
        EXPECT_EQ(rc.left, c.left);
        EXPECT_EQ(rc.top, c.top);
        EXPECT_EQ(rc.right, c.right);
        EXPECT_EQ(rc.bottom, c.bottom);
        EXPECT_EQ(ui::Cote_Barre_Taches(rc, ui::Cote_Aucun), c.cote);
    }
    // A second screen to the right of the first: the rectangle is the screen's own.
    const ui::Rectangle_Barre rc = ui::Barre_Depuis_Ecran(QRect(1920, 0, 1024, 768), QRect(1920, 0, 1024, 728));
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(rc.top, 728);
}

TEST(NotificationPlacement, SideRulesKeepThePreviousSideWhenNoneMatches) {
    EXPECT_EQ(ui::Cote_Barre_Taches({0, 0, 768, 768}, ui::Cote_Droite), ui::Cote_Droite);
    EXPECT_EQ(ui::Cote_Barre_Taches({10, 10, 300, 40}, ui::Cote_Gauche), ui::Cote_Gauche);
    EXPECT_EQ(ui::Cote_Barre_Taches({10, 10, 300, 40}, ui::Cote_Aucun), ui::Cote_Aucun);
}

TEST_F(Notification, SlidesFromEachSideToThePanelAndBackOut) {
    struct Cas {
        const char* nom;
        QRect disponible;
        QPoint depart, arrivee;
        int pas_entree, pas_sortie;
        QPoint fin;  // out, with no correction of the last step
    } cas[] = {
        // Bottom panel 40 px: from 9888, 11520 up 100 a tick; the 31st step (8420) is set to 8475.
        {"bas", {0, 0, 1024, 728}, {9888, 11520}, {9888, 8475}, 31, 31, {9888, 11575}},
        // Left panel 60 px: from -5280, 9075; the 62nd step (920) is set to 900.
        {"gauche", {60, 0, 964, 768}, {-5280, 9075}, {900, 9075}, 62, 62, {-5300, 9075}},
        // Right panel 60 px: from 15360 left to 14460 - 5280.
        {"droite", {0, 0, 964, 768}, {15360, 9075}, {9180, 9075}, 62, 62, {15380, 9075}},
        // Top panel 40 px: starts at the top edge, over the panel, and comes down to 600.
        {"haut", {0, 40, 1024, 728}, {9888, 0}, {9888, 600}, 6, 31, {9888, -2500}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QRect disponible = c.disponible;
        ui::Interroger_Ecran = [disponible] { return Ecran(disponible); };
        Message& m = Montrer({Trois[0]});
        EXPECT_EQ(QPoint(ui::Etat_Message.Left, ui::Etat_Message.Top), c.depart);
        EXPECT_EQ(m.pos(), QPoint(c.depart.x() / 15, c.depart.y() / 15));
        EXPECT_TRUE(m.Timer_Affichage_Message->isActive());

        EXPECT_EQ(Glisser(m), c.pas_entree);
        EXPECT_EQ(QPoint(ui::Etat_Message.Left, ui::Etat_Message.Top), c.arrivee);
        EXPECT_EQ(m.pos(), QPoint(c.arrivee.x() / 15, c.arrivee.y() / 15));
        EXPECT_TRUE(m.Timer_Temps_Affichage->isActive());
        EXPECT_EQ(ui::Etat_Message.Compteur_Temps_Affichage, 0);
        m.Timer_Affichage_Message_Timer();  // the tick after arrival stops the slide
        EXPECT_FALSE(m.Timer_Affichage_Message->isActive());
        EXPECT_EQ(QPoint(ui::Etat_Message.Left, ui::Etat_Message.Top), c.arrivee);

        m.Cacher_Message();
        EXPECT_TRUE(m.Timer_Affichage_Message->isActive());
        EXPECT_EQ(Glisser(m), c.pas_sortie);
        EXPECT_EQ(QPoint(ui::Etat_Message.Left, ui::Etat_Message.Top), c.fin);
        EXPECT_TRUE(Message::Charge());
        m.Timer_Affichage_Message_Timer();
        EXPECT_FALSE(Message_Affiche);
        Decharger();
    }
}

TEST_F(Notification, HideDuringTheSlideInGoesBackFromWhereItStands) {
    Message& m = Montrer({Trois[0]});
    for (int i = 0; i < 10; ++i) m.Timer_Affichage_Message_Timer();
    EXPECT_EQ(ui::Etat_Message.Top, 10520);
    m.Cacher_Message();
    EXPECT_EQ(Glisser(m), 10);
    EXPECT_EQ(ui::Etat_Message.Top, 11520);
    EXPECT_FALSE(m.Timer_Temps_Affichage->isActive());  // it never arrived
}

TEST_F(Notification, WithoutAUsablePanelThePreviousOneOrTheBottomEdgeServes) {
    ui::Interroger_Ecran = [] { return Ecran(QRect(60, 0, 964, 768)); };
    ui::Positionner_Fenetre_Message();
    EXPECT_EQ(ui::Position_Barre_Taches, ui::Cote_Gauche);
    // A query that answers nothing usable: the panel of the previous showing.
    ui::Interroger_Ecran = [] { return ui::Geometrie_Ecran{}; };
    ui::Positionner_Fenetre_Message();
    EXPECT_EQ(ui::Position_Barre_Taches, ui::Cote_Gauche);
    EXPECT_EQ(ui::Donnees_Barre_Taches.right, 60);
    EXPECT_EQ(QPoint(ui::Etat_Message.Left, ui::Etat_Message.Top), QPoint(-5280, 9075));
    // None ever found: out of the bottom edge, so the pop-up still arrives and goes again.
    ui::Position_Barre_Taches = ui::Cote_Aucun;
    Message& m = Montrer({Trois[0]});
    EXPECT_EQ(ui::Position_Barre_Taches, ui::Cote_Bas);
    EXPECT_EQ(QPoint(ui::Etat_Message.Left, ui::Etat_Message.Top), QPoint(9888, 11520));
    Glisser(m);
    EXPECT_EQ(ui::Etat_Message.Top, 11520 - 2445);
    EXPECT_TRUE(m.Timer_Temps_Affichage->isActive());
}

// ---- sound ----

QStringList Messages_Qt;
void Noter_Message(QtMsgType, const QMessageLogContext&, const QString& texte) { Messages_Qt << texte; }

TEST_F(Notification, SoundPlaysPivexWavOfTheProgramFolder) {
    QStringList joues;
    ui::Lecteur_Son = [&](const QString& f) { joues << f; };
    ui::Jouer_Son_Notification();
    EXPECT_EQ(joues, QStringList{dossier_.path() + "/Pivex.wav"});
    // The program's own player: a missing file, or no sound server, is no error and
    // prints nothing.
    ui::Lecteur_Son = ui::Lecteur_Son_Systeme;
    const QByteArray serveur = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", QByteArray("unix:" + dossier_.path().toLocal8Bit() + "/aucun-serveur"));
    Messages_Qt.clear();
    const QtMessageHandler precedent = qInstallMessageHandler(Noter_Message);
    ui::Jouer_Son_Notification();
    ASSERT_TRUE(QFile::copy(QStringLiteral(PIVEX_BIN_DIR "/Pivex.wav"), dossier_.path() + "/Pivex.wav"));
    ui::Jouer_Son_Notification();
    ui::Jouer_Son_Notification();
    // Let the library be done with the sound before the test process ends.
    EXPECT_TRUE(QTest::qWaitFor([] { return !ui::Son_En_Cours(); }, 10000));
    qInstallMessageHandler(precedent);
    if (serveur.isNull())
        qunsetenv("PULSE_SERVER");
    else
        qputenv("PULSE_SERVER", serveur);
    EXPECT_FALSE(ui::Son_En_Cours());
    EXPECT_EQ(Messages_Qt, QStringList());
}

TEST(NotificationSound, BuiltWavIsAShortPcmChime) {
    QFile f(QStringLiteral(PIVEX_BIN_DIR "/Pivex.wav"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray d = f.readAll();
    ASSERT_GE(d.size(), 44);
    auto u16 = [&](int i) { return qFromLittleEndian<quint16>(d.constData() + i); };
    auto u32 = [&](int i) { return qFromLittleEndian<quint32>(d.constData() + i); };
    EXPECT_EQ(d.mid(0, 4), "RIFF");
    EXPECT_EQ(u32(4), quint32(d.size() - 8));
    EXPECT_EQ(d.mid(8, 4), "WAVE");
    EXPECT_EQ(d.mid(12, 4), "fmt ");
    EXPECT_EQ(u32(16), 16u);
    EXPECT_EQ(u16(20), 1);  // PCM
    EXPECT_EQ(u16(22), 1);  // mono
    EXPECT_EQ(u32(24), 44100u);
    EXPECT_EQ(u32(28), 44100u * 2);
    EXPECT_EQ(u16(32), 2);
    EXPECT_EQ(u16(34), 16);
    EXPECT_EQ(d.mid(36, 4), "data");
    const quint32 octets = u32(40);
    ASSERT_EQ(octets, quint32(d.size() - 44));
    const int n = int(octets / 2);
    EXPECT_GT(n, 44100 / 4);
    EXPECT_LT(n, 44100);  // under a second

    int crete = 0;
    for (int i = 0; i < n; ++i) crete = std::max(crete, std::abs(int(qint16(u16(44 + 2 * i)))));
    EXPECT_GT(crete, 8000);                                        // audible
    EXPECT_LT(crete, 32767);                                       // not clipped
    EXPECT_LT(std::abs(int(qint16(u16(44)))), 200);                // starts without a click
    EXPECT_LT(std::abs(int(qint16(u16(44 + 2 * (n - 1))))), 200);  // and ends without one
}

}  // namespace
