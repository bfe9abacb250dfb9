#pragma once
// Whether something the program does keeps the clock's rhythm: the one-second timer is left
// running, neither stopped nor started again, so that its next tick comes when it was due.
#include <gtest/gtest.h>

#include <functional>

// Runs `action` with the clock's timer running on a long interval (no tick comes during the
// action), and succeeds when the timer is still running afterwards with no more time left
// before its next tick than before the action: a timer stopped and started again would have
// its whole interval left. The timer is stopped, on its usual interval, at the end.
::testing::AssertionResult Garde_Le_Rythme_De_L_Horloge(const std::function<void()>& action);
