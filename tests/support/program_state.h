#pragma once
// The program-wide settings and state as the test program found them at its start: every
// test begins from there, whatever the tests before it changed or left open, so that the
// tests hold in any order (test_main.cpp puts the state back before and after each test).
// This is the one list of resets: a fixture resets only what must go before its own members
// do (a connection to its server, a guard in its folder), never what is noted here.
namespace Etat_Programme {

// Notes the settings, globals and seams as they are now; called once, before any test.
void Retenir();

// Closes what a test left open (windows, the connection, the database, the guard), stops
// the core's timers, and puts every noted value back.
void Remettre();

// The program quits as it does (the quit, the unloads it queues, the single-instance guard
// released), for a fixture that ran the start-up, while its database, its site and its
// guard's folder are still there.
void Quitter_Comme_Le_Programme();

}  // namespace Etat_Programme
