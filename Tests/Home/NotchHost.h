#pragma once

#include "Core/Support/Clock.h"
#include "Core/Support/Sleeper.h"
#include "Home/Chat/HomeLists.h"
#include "Home/Notch/NotchWindowManager.h"
#include "Home/Notch/NotchWindows.h"
#include "Home/Notch/QtNotchDesktop.h"
#include "Home/NotchState.h"

#include <QQmlEngine>

namespace velkin {

// The notch windows over a model of their own, installed on the desktop as
// the application installs them, for the desktop tests' child programs. Asks
// for less motion, so that home opens and closes at once.
struct NotchHost {
    NotchHost(const Clock& clock, Sleeper& sleeper, QQmlEngine& views)
        : model({ clock, sleeper, [] { } })
        , windows(desktop, model, views, clock,
              [this, &clock]() -> std::unique_ptr<QObject> {
                  return std::make_unique<HomeLists>(HomeLists::Dependencies { model, clock, Calendar::system() });
              })
        , manager({
              .model = model,
              .desktop = desktop,
              .makePanel = [this](const NotchPanelSetup& setup) { return windows.make(setup); },
              .clock = clock,
              .sleeper = sleeper,
              .reducesMotion = [] { return true; },
              .isQuickPeekOn = [] { return true; },
          })
    {
        manager.install();
    }

    NotchState model;
    QtNotchDesktop desktop;
    NotchWindows windows;
    NotchWindowManager manager;
};

} // namespace velkin
