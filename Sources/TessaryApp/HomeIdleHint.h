#pragma once

#include "Core/Contracts/ActivityDisplaying.h"
#include "Core/Contracts/BuddyMode.h"
#include "Core/HomeLayout/IdleHint.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QTimer>

#include <functional>
#include <optional>

namespace velkin {

class AppSettings;
class Clock;
class NotchDesktop;
class NotchState;

// After the home tour and until the user first asks something, a pointer
// resting over open home makes the companion name the talk keys in a
// caption. Samples the pointer ten times a second while home is open, and
// finishes for good, in the settings too, once the companion listens or
// thinks.
//
// Main thread only.
class HomeIdleHint final : public QObject, public ActivityDisplaying {
    Q_OBJECT

public:
    struct Dependencies {
        NotchState& state;
        // The pointer in global points and whether a text field has the
        // keyboard.
        NotchDesktop& desktop;
        AppSettings& settings;
        const Clock& clock;
        // Open home's frame in the pointer's space; none while it is closed.
        std::function<std::optional<QRectF>()> homeFrame;
        std::function<void(const QString&)> caption;
    };

    explicit HomeIdleHint(Dependencies dependencies, QObject* parent = nullptr);

    // Home opened: sampling starts unless the hint is finished.
    void start();
    // Home closed.
    void stop();
    bool isSampling() const { return m_timer.isActive(); }

    // One sample of the pointer; the timer calls it.
    void sample();

    void setActivity(const BuddyMode& mode) override;
    void setAudioLevel(double) override { }

private:
    Dependencies m_dependencies;
    IdleHint m_hint;
    BuddyMode m_activity = BuddyMode::followingCursor();
    QTimer m_timer;
};

} // namespace velkin
