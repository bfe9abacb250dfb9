#include <QApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

#include "aux_windows/startup_window.h"
#include "foundations/diagnostics.h"
#include "foundations/globals.h"
#include "foundations/window_state.h"
#include "main_window/shutdown.h"
#include "support/qstring_print.h"

namespace {

class StartUpWindow : public ::testing::Test {
protected:
    void SetUp() override {
        Fenetre_Attente_Active = 0;
        Arret_Demarrage_Demande = false;
        Fenetre_Principale_Dechargee = false;
        ui::Definir_Terminer_Programme([this](int code) { codes_sortie.push_back(code); });
        ui::Quitter_Application_Principale = [this] {
            ++quitter_principale;
            // The main window is still loaded while its quitting procedure runs.
            EXPECT_TRUE(ui::Demarrage::Charge());
        };
        fenetre = &ui::Demarrage::Instance();
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) fenetre->Timer_Progression_Timer();
    }
    // The log as the box shows it: each CR LF one line break.
    static QString Journal_Affiche() {
        return QString(::Demarrage::T_Message).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }
    // The box shows the log by the next frame.
    bool Image_Suivante() {
        return QTest::qWaitFor([this] { return fenetre->T_Message->toPlainText() == Journal_Affiche(); }, 5000);
    }
    void Souris(QEvent::Type type, QPointF pos, Qt::MouseButton bouton, Qt::MouseButtons boutons) {
        QMouseEvent e(type, pos, fenetre->mapToGlobal(pos), bouton, boutons, Qt::NoModifier);
        QApplication::sendEvent(fenetre, &e);
    }
    ui::Demarrage* fenetre = nullptr;
    std::vector<int> codes_sortie;
    int quitter_principale = 0;
};

TEST_F(StartUpWindow, LoadingShowsTheVersionAndTakesTheStatusLines) {
    EXPECT_EQ(fenetre->Label_Version_Application->text(), QStringLiteral("V. " PIVEX_VERSION));
    EXPECT_EQ(fenetre->windowTitle(), QStringLiteral("Démarrage de Pivex"));
    EXPECT_TRUE(fenetre->Timer_Progression->isActive());
    EXPECT_EQ(fenetre->Compteur_Fermeture, 11);
    EXPECT_EQ(Fenetre_Attente_Active, 1);
    Gestion_Application::Ecrire_Message_Etat(QStringLiteral("Vérification"), true);
    EXPECT_EQ(::Demarrage::T_Message, QStringLiteral("Vérification\r\n"));
    ui::Demarrage::Decharger();
    EXPECT_FALSE(ui::Demarrage::Charge());
    EXPECT_EQ(Fenetre_Attente_Active, 0);
}

TEST_F(StartUpWindow, LogLinesAndCaret) {
    fenetre->Afficher_Message_Sans_CRLF(QStringLiteral("Ouverture de la base ... "));
    EXPECT_EQ(::Demarrage::T_Message_SelStart, ::Demarrage::T_Message.size());
    fenetre->Afficher_Message(QStringLiteral("OK"));
    EXPECT_EQ(::Demarrage::T_Message_SelStart, ::Demarrage::T_Message.size() - 2);
    fenetre->Afficher_Message(QStringLiteral("Chargement"));
    fenetre->Afficher_CRLF();
    EXPECT_EQ(::Demarrage::T_Message, QStringLiteral("Ouverture de la base ... OK\r\nChargement\r\n\r\n"));
    EXPECT_EQ(::Demarrage::T_Message_SelStart, ::Demarrage::T_Message.size() - 2);

    // The box shows the lines; its caret stands where the log's caret is (before the last break).
    ASSERT_TRUE(Image_Suivante());
    EXPECT_EQ(fenetre->T_Message->toPlainText(), QStringLiteral("Ouverture de la base ... OK\nChargement\n\n"));
    EXPECT_EQ(fenetre->T_Message->textCursor().position(), fenetre->T_Message->toPlainText().size() - 1);
}

// A long start-up writes a line per auction: the box takes each new line alone, and still
// shows the log exactly, the caret where the log has it.
TEST_F(StartUpWindow, AppendedLinesJoinTheBoxWithoutTheLogBeingShownAnew) {
    QTextDocument* document = fenetre->T_Message->document();
    int enleves = 0;
    const auto connexion = QObject::connect(document, &QTextDocument::contentsChange,
                                            [&enleves](int, int retires, int) { enleves += retires; });
    const auto verifier = [&](const char* etape) {
        EXPECT_TRUE(Image_Suivante()) << etape;
        QString attendu = ::Demarrage::T_Message;
        const QString avant = attendu.left(::Demarrage::T_Message_SelStart);
        attendu.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        EXPECT_EQ(fenetre->T_Message->toPlainText(), attendu) << etape;
        EXPECT_EQ(fenetre->T_Message->textCursor().position(),
                  QString(avant).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).size())
            << etape;
    };
    fenetre->Afficher_Message_Sans_CRLF(QStringLiteral("Connexion à la base de données"));
    fenetre->Afficher_Message(QStringLiteral("  OK"));
    for (int i = 1; i <= 30; ++i)
        Gestion_Application::Ecrire_Message_Etat(QStringLiteral("(%1/30) Rafraichissement de l'annonce 1100").arg(i),
                                                 false);
    fenetre->Afficher_Message_Sans_CRLF(QStringLiteral("fin"));
    verifier("appends");
    fenetre->Afficher_CRLF();
    verifier("line break");
    EXPECT_EQ(enleves, 0);

    // A log rewritten whole (the closing countdown) or emptied behind the window's back is
    // shown anew; appends then go on from it.
    ::Demarrage::Definir_T_Message(QStringLiteral("a\r\nb\r\n"), 3);
    verifier("rewritten");
    fenetre->Afficher_Message(QStringLiteral("c"));
    verifier("append after the rewrite");
    ::Demarrage::T_Message.clear();
    fenetre->Afficher_Message(QStringLiteral("d"));
    verifier("emptied");
    QObject::disconnect(connexion);
}

// The text of the log box each time it is painted.
class Peintures : public QObject {
public:
    explicit Peintures(QPlainTextEdit* boite) : boite_(boite) { boite->viewport()->installEventFilter(this); }
    QStringList Textes;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) Textes.append(boite_->toPlainText());
        return false;
    }

private:
    QPlainTextEdit* boite_;
};

// The box is laid out and painted once a frame, not once a line; a line still reaches the
// screen by the next frame, and the last one is painted before the window goes or counts
// down after a failure, even when no frame comes in between.
TEST_F(StartUpWindow, EveryLineIsPaintedByTheNextFrameAndTheLastBeforeTheWindowGoesOrCountsDown) {
    Peintures peintures(fenetre->T_Message);
    for (int i = 1; i <= 20; ++i) {
        Gestion_Application::Ecrire_Message_Etat(QStringLiteral("(%1/20) Rafraichissement de l'annonce 1100").arg(i),
                                                 false);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return peintures.Textes.value(peintures.Textes.size() - 1) == Journal_Affiche(); }, 5000));

    for (const bool echec : {false, true}) {
        SCOPED_TRACE(echec);
        fenetre = &ui::Demarrage::Instance();
        Peintures dernieres(fenetre->T_Message);
        fenetre->Afficher_Message_Sans_CRLF(QStringLiteral("Connexion à la base de données ... "));
        QCoreApplication::processEvents();
        fenetre->Afficher_Message(echec ? QStringLiteral("Echec") : QStringLiteral("OK"));
        const QString attendu = Journal_Affiche();
        // Straight on, with no event in between, as the start-up does.
        if (echec)
            fenetre->Quitter_Application();
        else
            ui::Demarrage::Decharger();
        ASSERT_FALSE(dernieres.Textes.isEmpty());
        EXPECT_EQ(dernieres.Textes.back(), attendu);
        if (echec) {
            // From then on, each line is painted as it comes.
            fenetre->Afficher_Message(QStringLiteral("suite"));
            EXPECT_EQ(fenetre->T_Message->toPlainText(), Journal_Affiche());
            Ticks(1);
            EXPECT_EQ(fenetre->T_Message->toPlainText(), Journal_Affiche());
            ui::Demarrage::Decharger();
        }
    }
}

TEST_F(StartUpWindow, ANewLoadStartsAnEmptyLog) {
    fenetre->Afficher_Message(QStringLiteral("ancien"));
    ui::Demarrage::Decharger();
    fenetre = &ui::Demarrage::Instance();
    EXPECT_TRUE(::Demarrage::T_Message.isEmpty());
    EXPECT_TRUE(fenetre->T_Message->toPlainText().isEmpty());
}

TEST_F(StartUpWindow, SlidingPictureGoesRightTurnsAtTheTrackEndAndOneStepPastTheLeftEnd) {
    EXPECT_EQ(fenetre->Left_Photo_Progression, -1080);
    Ticks(1);
    EXPECT_EQ(fenetre->Left_Photo_Progression, -1040);  // -Width is not past the left end
    Ticks(150);
    EXPECT_EQ(fenetre->Left_Photo_Progression, 4960);
    EXPECT_FALSE(fenetre->Sens_Retour);
    Ticks(1);  // 4960 >= 4930: back
    EXPECT_TRUE(fenetre->Sens_Retour);
    EXPECT_EQ(fenetre->Left_Photo_Progression, 4920);
    Ticks(151);
    EXPECT_EQ(fenetre->Left_Photo_Progression, -1120);  // -1080 is not past the end: one more step
    EXPECT_TRUE(fenetre->Sens_Retour);
    Ticks(1);
    EXPECT_FALSE(fenetre->Sens_Retour);
    EXPECT_EQ(fenetre->Left_Photo_Progression, -1080);
}

TEST_F(StartUpWindow, ClosingCountdownKeepsTheLogOfTheFirstTickAndEndsTheProgram) {
    fenetre->Afficher_Message_Sans_CRLF(QStringLiteral("Connexion ... "));
    fenetre->Afficher_Message(QStringLiteral("Echec"));
    fenetre->Quitter_Application();
    EXPECT_TRUE(fenetre->Barre_Progression->isHidden());
    EXPECT_EQ(fenetre->Timer_Progression->interval(), 1000);
    EXPECT_TRUE(fenetre->Timer_Progression->isActive());
    fenetre->Quitter_Application();  // a second call changes nothing that matters

    const QString journal = QStringLiteral("Connexion ... Echec\r\n");
    const auto ligne = [&](int n) {
        return journal + QStringLiteral("L'application va se fermer dans %1 seconde(s)\r\n").arg(n);
    };
    Ticks(1);
    EXPECT_EQ(::Demarrage::T_Message, ligne(10));
    EXPECT_EQ(::Demarrage::T_Message_SelStart, ligne(10).size() - 1);
    fenetre->Afficher_Message(QStringLiteral("perdue"));  // lost at the next tick
    Ticks(1);
    EXPECT_EQ(::Demarrage::T_Message, ligne(9));
    Ticks(8);
    EXPECT_EQ(::Demarrage::T_Message, ligne(1));
    EXPECT_TRUE(codes_sortie.empty());
    EXPECT_TRUE(ui::Demarrage::Charge());
    Ticks(1);
    EXPECT_EQ(codes_sortie, std::vector<int>{0});
    EXPECT_FALSE(ui::Demarrage::Charge());
    EXPECT_EQ(Fenetre_Attente_Active, 0);
    EXPECT_EQ(quitter_principale, 0);
}

TEST_F(StartUpWindow, ClosePictureStopsTheStartUpAndEndsTheProgram) {
    for (const bool principale_dechargee : {false, true}) {
        SCOPED_TRACE(principale_dechargee);
        fenetre = &ui::Demarrage::Instance();
        Arret_Demarrage_Demande = false;
        Fenetre_Principale_Dechargee = principale_dechargee;
        quitter_principale = 0;
        codes_sortie.clear();
        fenetre->Photo_Fermer_Click();
        EXPECT_TRUE(Arret_Demarrage_Demande);
        EXPECT_EQ(quitter_principale, principale_dechargee ? 0 : 1);
        EXPECT_FALSE(ui::Demarrage::Charge());
        EXPECT_EQ(codes_sortie, std::vector<int>{0});
    }
}

TEST_F(StartUpWindow, LeftButtonDragsTheWindowAndTheClosePictureHoversOnce) {
    fenetre->move(100, 100);
    const QPoint depart = fenetre->pos();
    Souris(QEvent::MouseButtonPress, QPointF(50, 30), Qt::RightButton, Qt::RightButton);
    Souris(QEvent::MouseMove, QPointF(70, 45), Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(fenetre->pos(), depart);

    Souris(QEvent::MouseButtonPress, QPointF(50, 30), Qt::LeftButton, Qt::LeftButton);
    Souris(QEvent::MouseMove, QPointF(70, 45), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(fenetre->pos(), depart + QPoint(20, 15));

    const qint64 normale = fenetre->Photo_Fermer->Picture().cacheKey();
    fenetre->Photo_Fermer_MouseMove();
    EXPECT_TRUE(fenetre->Survol_Photo_Fermer);
    const qint64 survol = fenetre->Photo_Fermer->Picture().cacheKey();
    EXPECT_NE(survol, normale);
    fenetre->Photo_Fermer_MouseMove();
    EXPECT_EQ(fenetre->Photo_Fermer->Picture().cacheKey(), survol);  // set once per entry
    Souris(QEvent::MouseMove, QPointF(10, 10), Qt::NoButton, Qt::NoButton);
    EXPECT_FALSE(fenetre->Survol_Photo_Fermer);
}

}  // namespace
