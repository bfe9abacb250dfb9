/*
 * Checks that an action leaves the clock's timer running and not restarted, by comparing the time
 * left before its next tick just before and just after the action.
 */
#include "support/clock_rhythm.h"

#include <QTest>
#include <QTimer>

#include "foundations/window_state.h"

::testing::AssertionResult Garde_Le_Rythme_De_L_Horloge(const std::function<void()>& action) {
    QTimer& horloge = Etat_Application::Timer_Gestion_Heure();
    const int intervalle = horloge.interval();
    constexpr int kLong = 60000;
    // With a 60000 ms interval no tick fires while the action runs.
    horloge.start(kLong);
    // Some of the interval gone, so that a restart shows.
    const bool entame = QTest::qWaitFor([&horloge] { return horloge.remainingTime() < kLong - 10; }, 5000);
    const int avant = horloge.remainingTime();
    action();
    const bool active = horloge.isActive();
    const int apres = horloge.remainingTime();
    // The timer is stopped and its interval put back before any verdict, so every outcome leaves
    // it the same way.
    horloge.stop();
    horloge.setInterval(intervalle);
    if (!entame) return ::testing::AssertionFailure() << "the clock's timer did not run";
    if (!active) return ::testing::AssertionFailure() << "the clock's timer was left stopped";
    if (apres > avant)
        return ::testing::AssertionFailure() << "the clock's timer was started again: " << apres
                                             << " ms left before its next tick, " << avant << " ms before";
    return ::testing::AssertionSuccess();
}
