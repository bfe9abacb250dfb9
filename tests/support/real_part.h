#pragma once
// A test whose real part (a sound daemon, a file system to mount, a system command) cannot
// be set up here ends at once: skipped on a developer's machine, failed under CI, where a
// test that vanished without a word would hide the loss of its coverage. `raison` says what
// could not be had, and why.
#include <QByteArray>
#include <QtGlobal>
#include <gtest/gtest.h>

// Whether the tests run under CI: the variable CI set, not empty and not "false" (the rule
// scripts/build follows too).
inline bool Sous_CI() {
    const QByteArray ci = qgetenv("CI");
    return !ci.isEmpty() && ci != "false";
}

#define PIVEX_SANS_PARTIE_REELLE(raison)                                    \
    do {                                                                    \
        if (Sous_CI()) FAIL() << "cannot be set up under CI: " << (raison); \
        GTEST_SKIP() << (raison);                                           \
    } while (false)
