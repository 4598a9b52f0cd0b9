#pragma once

#include "Overlay/OverlayController.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/FakeOverlayDesktop.h"
#include "TestSupport/RunAsync.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace velkin {

// Two displays side by side, bottoms level: display 1 (1440 x 900) at the
// global origin and display 2 (1920 x 1080) to its right. Global points have
// y up, so global (x, 900 - y) is local (x, y) on display 1. Their frames
// come every 10 ms, so that flights end on whole frames.
class OverlayControllerFixture : public ::testing::Test {
protected:
    static constexpr quint32 left = 1;
    static constexpr quint32 right = 2;

    void SetUp() override
    {
        desktop.screens = { { left, QRectF(0, 0, 1440, 900), 0.01 }, { right, QRectF(1440, 0, 1920, 1080), 0.01 } };
        desktop.mouse = onLeft({ 100, 100 });
    }

    void TearDown() override { controller.reset(); }

    OverlayController& make()
    {
        controller = std::make_unique<OverlayController>(OverlayController::Dependencies {
            .settings = settings,
            .desktop = desktop,
            .clock = clock,
            .sleeper = clock,
            .makeWindow = [this](const OverlayDisplay& display, BuddyState&) {
                windowsMade.append(display.displayID);
                return std::unique_ptr<QObject>(new QObject);
            },
        });
        return *controller;
    }

    OverlayController& installed()
    {
        make().install();
        return *controller;
    }

    // Global points of a local point of each display.
    static QPointF onLeft(QPointF local) { return { local.x(), 900 - local.y() }; }
    static QPointF onRight(QPointF local) { return { 1440 + local.x(), 1080 - local.y() }; }

    const BuddyState& state() const { return controller->state(); }

    // Lets virtual time pass, then runs what woke meanwhile.
    void pass(std::chrono::milliseconds duration)
    {
        clock.advance(duration);
        QCoreApplication::processEvents();
    }

    // Moves virtual time on while the operation runs, then gives its end.
    template<typename T>
    T finish(QCoro::Task<T> task, std::chrono::milliseconds duration = std::chrono::seconds(3))
    {
        clock.advance(duration);
        return runAsync(std::move(task));
    }

    QTemporaryDir folder;
    PreferencesStore store { folder.filePath(QStringLiteral("preferences.json")) };
    AppSettings settings { store };
    FakeOverlayDesktop desktop;
    FakeClock clock;
    QList<quint32> windowsMade;
    std::unique_ptr<OverlayController> controller;
};

} // namespace velkin
