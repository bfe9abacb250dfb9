#pragma once
// Tab as a user presses it: down in the control that has the focus, up in the control the
// focus went to (Shift+Tab with its Shift around it). Returns the control that has the focus.
#include <QApplication>
#include <QTest>
#include <QWidget>

inline QWidget* Tabulation(bool arriere = false) {
    const Qt::Key touche = arriere ? Qt::Key_Backtab : Qt::Key_Tab;
    const Qt::KeyboardModifiers majuscule = arriere ? Qt::ShiftModifier : Qt::NoModifier;
    if (QWidget* ici = QApplication::focusWidget()) QTest::keyPress(ici, touche, majuscule);
    if (QWidget* suivant = QApplication::focusWidget()) QTest::keyRelease(suivant, touche, majuscule);
    return QApplication::focusWidget();
}
