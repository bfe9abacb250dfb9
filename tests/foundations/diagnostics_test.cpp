/*
 * Checks two reporting paths, each writing into a temporary program folder. Signaler_Echec
 * rewrites a named failure file and empties Texte_Erreurs. Ecrire_Message_Etat sends status lines
 * to whichever waiting window is active, or to the main status text when none is. SetUp clears
 * every global these paths read or write, so each test starts from empty texts and no active
 * window.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "foundations/diagnostics.h"
#include "foundations/globals.h"
#include "foundations/window_state.h"

namespace {
class Diagnostics : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        Definir_Dossier_Application(dir.path());
        Compte_Ebay_Utilisateur.clear();
        Texte_Erreurs.clear();
        Fenetre_Attente_Active = 0;
        Etat_Application::T_Statut.clear();
        Demarrage::T_Message.clear();
    }
    // Gives "<missing>" when the file cannot be opened, so a missing file is told apart from an
    // empty one.
    QByteArray Lire(const QString& nom) {
        QFile f(QDir(dir.path()).filePath(nom));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QTemporaryDir dir;
};
}  // namespace

// Each call rewrites its file: PIVEX_VERSION, a space, the user's account (empty here), CRLF, then
// only the latest message. A second file name leaves the first untouched.
TEST_F(Diagnostics, FileHasHeaderAndOnlyTheLatestFailure) {
    Gestion_Erreurs::Signaler_Echec(QStringLiteral("first"), QStringLiteral("Debug1.err"));
    Gestion_Erreurs::Signaler_Echec(QStringLiteral("second"), QStringLiteral("Debug1.err"));
    EXPECT_EQ(Lire(QStringLiteral("Debug1.err")), QByteArray(PIVEX_VERSION " \r\nsecond"));
    EXPECT_TRUE(Texte_Erreurs.isEmpty());

    // The account holds a non-ASCII letter, so the expected bytes are its UTF-8 encoding.
    Compte_Ebay_Utilisateur = QStringLiteral("vendeur_é");
    Gestion_Erreurs::Signaler_Echec(QStringLiteral("other"), QStringLiteral("Debug2.err"));
    EXPECT_EQ(Lire(QStringLiteral("Debug2.err")),
              QString(QStringLiteral(PIVEX_VERSION " vendeur_é\r\nother")).toUtf8());
    EXPECT_EQ(Lire(QStringLiteral("Debug1.err")), QByteArray(PIVEX_VERSION " \r\nsecond"));
}

// The file cannot be created in a folder that does not exist, but the error text must still be
// emptied.
TEST_F(Diagnostics, UnwritableFolderStillEmptiesTheText) {
    Definir_Dossier_Application(QDir(dir.path()).filePath(QStringLiteral("missing/folder")));
    Gestion_Erreurs::Signaler_Echec(QStringLiteral("lost"), QStringLiteral("Debug3.err"));
    EXPECT_TRUE(Texte_Erreurs.isEmpty());
}

TEST_F(Diagnostics, StatusLinesFollowTheWaitingWindow) {
    Gestion_Application::Ecrire_Message_Etat(QStringLiteral("a"), true);
    Gestion_Application::Ecrire_Message_Etat(QStringLiteral("b"), false);
    EXPECT_EQ(Etat_Application::T_Statut, QStringLiteral("a\r\nb\r\n"));
    // 6 is the length of "a\r\nb\r\n", so the selection sits at the end of the status text.
    EXPECT_EQ(Etat_Application::T_Statut_SelStart, 6);

    Demarrage::Load();
    Gestion_Application::Ecrire_Message_Etat(QStringLiteral("start 1"), false);
    Gestion_Application::Ecrire_Message_Etat(QStringLiteral("start 2"), false);
    EXPECT_EQ(Demarrage::T_Message, QStringLiteral("start 1\r\nstart 2\r\n"));
    Demarrage::Unload();

    Progression::Load();
    Gestion_Application::Ecrire_Message_Etat(QStringLiteral("one"), false);
    Gestion_Application::Ecrire_Message_Etat(QStringLiteral("two"), true);
    // The progress label keeps only the latest line. A true second argument sets colour 255 and
    // allows closing.
    EXPECT_EQ(Progression::Label_Progression, QStringLiteral("two"));
    EXPECT_EQ(Progression::Label_Progression_Couleur, 255);
    EXPECT_TRUE(Progression::Autoriser_Fermeture);
    Progression::Unload();
    EXPECT_EQ(Fenetre_Attente_Active, 0);

    // A value matching no known window writes nowhere, so the status text keeps its earlier lines.
    Fenetre_Attente_Active = 7;
    Gestion_Application::Ecrire_Message_Etat(QStringLiteral("nowhere"), false);
    EXPECT_EQ(Etat_Application::T_Statut, QStringLiteral("a\r\nb\r\n"));
    Fenetre_Attente_Active = 0;
}
