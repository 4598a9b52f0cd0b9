#pragma once

#include "Core/Settings/AppSettings.h"
#include "Core/Settings/PreferencesStore.h"
#include "Core/Support/SystemClock.h"
#include "Core/Support/SystemSleeper.h"

#include <QQmlEngine>
#include <QString>

#include <cstdio>

namespace velkin {

// One line on standard output for each thing the test waits on.
inline void sayToTest(const QString& line)
{
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
}

// What the children of the onboarding desktop tests run on: the settings in
// the file the test names, the real clock and one engine for the views.
struct OnboardingHost {
    explicit OnboardingHost(const QString& preferences) : store(preferences), settings(store) { }

    SystemClock clock;
    SystemSleeper sleeper;
    PreferencesStore store;
    AppSettings settings;
    QQmlEngine views;
};

} // namespace velkin
