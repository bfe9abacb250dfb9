#pragma once
// The program-wide settings and state as the test program found them at its start: every
// test begins from there, whatever the tests before it changed or left open, so that the
// tests hold in any order (test_main.cpp puts the state back before each test).
namespace Etat_Programme {

// Notes the settings, globals and seams as they are now; called once, before any test.
void Retenir();

// Closes what a test left open (windows, the connection, the database, the guard), stops
// the core's timers, and puts every noted value back.
void Remettre();

}  // namespace Etat_Programme
