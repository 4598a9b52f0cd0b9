#pragma once

#include "Onboarding/Intro/IntroPresenting.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QQmlEngine;
class QQuickWindow;
class QScreen;

namespace velkin {

class Clock;
class FrameClock;
class IntroFlight;

// The intro's windows: one card window over the shared dimming scrim, taking
// the keyboard, and during the launch one click-through window in which the
// companion flies to the notch. Main thread.
class IntroWindowController final : public QObject, public IntroPresenting {
    Q_OBJECT
public:
    // The shared scrim, as the card uses it.
    struct Scrim {
        std::function<void(double afterSeconds, double fadeSeconds)> show;
        std::function<void(double seconds)> fadeOut;
        std::function<void()> remove;
        std::function<bool()> isUp;
    };

    struct Dependencies {
        QQmlEngine& views;
        const Clock& clock;
        Scrim scrim;
        // Whether translucent windows are drawn as such; without, the flight
        // (a window over the screen) is left out.
        std::function<bool()> isCompositing;
    };

    explicit IntroWindowController(Dependencies dependencies, QObject* parent = nullptr);
    ~IntroWindowController() override;

    // The card window while there is one.
    QQuickWindow* window() const;

    std::optional<quint32> present(IntroModel& model) override;
    void setCardHeight(double height) override;
    std::optional<QPointF> cardCentre() const override;
    void startFlight(QPointF from, QPointF to, const QString& colorHex) override;
    void endFlight() override;
    void fadeOutCard() override;
    void dismiss() override;
    void close() override;
    void bringToFront() override;

private:
    // Fades the card out and drops it unless a newer card replaced it.
    void fadeAway(double seconds, std::function<void()> then);

    Dependencies m_dependencies;
    std::unique_ptr<FrameClock> m_frames;
    std::unique_ptr<QQuickWindow> m_card;
    std::unique_ptr<QQuickWindow> m_flight;
    std::unique_ptr<IntroFlight> m_flightState;
    QPointer<QScreen> m_screen;
};

} // namespace velkin
