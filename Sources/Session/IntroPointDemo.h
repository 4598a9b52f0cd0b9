#pragma once

#include "Core/Support/CancelToken.h"

#include <QCoro/QCoroTask>
#include <QPointF>
#include <QString>

#include <functional>
#include <memory>

namespace velkin {

class LanguageModelProvider;
class ScreenCapturing;
class Sleeper;

// Shows a new user what the companion can do: it looks at the screens, asks
// the model for one eye-catching thing and a quip about it, flies there with
// the quip, holds it, and flies back to the pointer. Every failure ends the
// demo quietly with a log line. Main thread.
class IntroPointDemo {
public:
    struct Dependencies {
        ScreenCapturing& screenCapture;
        std::function<std::unique_ptr<LanguageModelProvider>()> makeLanguageModelProvider;
        // Flies the companion beside a global point (y up) of that display
        // with the quip; ends on arrival.
        std::function<QCoro::Task<void>(QPointF point, quint32 displayID, QString quip)> flyAndQuip;
        std::function<void()> fadeQuip;
        // Flies the companion back to the pointer over that many seconds.
        std::function<QCoro::Task<void>(double seconds)> returnBuddy;
        Sleeper& sleeper;
    };

    static constexpr double hold = 4.4;
    static constexpr double rest = 0.6;
    static constexpr double flightBack = 0.75;

    explicit IntroPointDemo(Dependencies dependencies);

    // The whole demo. A cancel before the flight ends it without moving the
    // companion; after it, the quip still fades and the companion flies back,
    // only without the pauses. Never throws.
    QCoro::Task<void> run(CancelToken cancel);

private:
    Dependencies m_dependencies;
};

} // namespace velkin
