#pragma once
// A private X session for the tests that need a real window manager: an Xvfb server on a
// free display with the screen asked for, and a window manager (openbox, icewm or xfwm4)
// managing it. Started by the test program's main() before the QApplication, which then
// runs on the xcb platform there.
#include <QtGui/qwindowdefs.h>
#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QString>
#include <gtest/gtest.h>

#include "support/real_part.h"

class QProcess;

// In a test's SetUp: without the X session the test fails in CI and skips elsewhere, with
// the reason.
#define EXIGER_SESSION_X()                                                                                 \
    do {                                                                                                   \
        if (Session_X::Affichage().isEmpty()) PIVEX_SANS_PARTIE_REELLE(Session_X::Raison().toStdString()); \
    } while (false)

namespace Session_X {

// Starts the server ("1920x1080"), a D-Bus session bus and the window manager ("openbox",
// "icewm" or "xfwm4") with that bus, each awaited with a deadline. The test program itself is
// given no bus. False, with the reason in Raison(), when one cannot be started.
bool Demarrer(const QString& ecran, const QString& gestionnaire = QStringLiteral("openbox"));
// Ends the window manager, then the bus with what it started, then the server.
void Arreter();
QString Raison();
// Everything the session starts, what those start in turn, and what the test program starts
// once the session is up, carries in its environment the variable VARIABLE_MARQUE set to
// Marque(), which differs from one test program to the next.
inline constexpr char VARIABLE_MARQUE[] = "PIVEX_SESSION_X";
QByteArray Marque();
// The display the session runs on (":12"); empty when none.
QString Affichage();
// The window manager that runs there ("openbox", ...).
QString Gestionnaire();

// What the X server says, in its pixels: the part of the screen the window manager leaves
// free (_NET_WORKAREA), and the frame of a top-level window (its client area grown by the
// window manager's _NET_FRAME_EXTENTS); an invalid rectangle when the window has no frame
// yet.
QRect Zone_Libre();
QRect Cadre(WId fenetre);
// Where the close box of the window's title bar is: openbox's and xfwm4's title bars end with
// it, a square button as high as the bar's inside, at the bar's right end. A null point when
// the window has no frame yet.
QPoint Case_De_Fermeture(WId fenetre);

// The main window of the real program that runs in `pivex`, once the start-up window has
// handed over: shown, framed, and its frame at rest (the program may still be placing it
// once framed), where the user clicks it. Fails, saying what was shown, when the program
// ended or never showed it.
::testing::AssertionResult Fenetre_Principale_Au_Repos(const QProcess& pivex, WId& fenetre);
// The windows of the screen, from the top, for a message.
QString Fenetres();

}  // namespace Session_X
