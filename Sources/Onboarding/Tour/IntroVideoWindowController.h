#pragma once

#include "Core/Intro/IntroVideoEvent.h"
#include "Core/IntroVideo/IntroPlaybackWatch.h"
#include "Onboarding/Tour/IntroVideoModel.h"
#include "Onboarding/Tour/Views/VideoPicture.h"

#include <QDateTime>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QMediaPlayer;
class QQmlEngine;
class QQuickWindow;

namespace velkin {

class Clock;
class CompositorWatch;
class FrameClock;
class SoundtrackPlaying;

// The intro video in a click-through bubble that follows the pointer from
// screen to screen. It plays the video, watches it for a load that never
// finishes and a playback that stops moving, and reports readiness, time,
// end, stall and failure; what they mean is the caller's. The window comes
// up fully transparent: the caller fades it in. Qt's player gets no sound
// output (Qt 6.4's outputs are reached from the sound server's thread after
// the player destroys them): the video's sound plays through `soundtrack`,
// from the moment the picture moves. Main thread.
class IntroVideoWindowController final : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        QQmlEngine& views;
        const Clock& clock;
        FrameClock& frames;
        // The pointer on Qt's virtual desktop.
        std::function<QPoint()> pointer;
        // Absent: the video plays without its sound.
        SoundtrackPlaying* soundtrack = nullptr;
    };

    explicit IntroVideoWindowController(Dependencies dependencies, QObject* parent = nullptr);
    ~IntroVideoWindowController() override;

    // Outlives presentations: the next one resets it.
    IntroVideoModel& model() { return m_model; }
    QQuickWindow* window() const { return m_window.get(); }
    VideoPicture* picture() const { return m_picture; }

    // Ends any current presentation first; events of this one go to
    // `events` until the next present or remove.
    void present(const QUrl& url, std::function<void(const IntroVideoEvent&)> events);
    // The window's opacity, linearly; nothing without a window.
    void fade(double opacity, double seconds);
    void remove();

private:
    void place();
    void statusChanged();
    void tick();
    void checkWatch();
    void report(const IntroVideoEvent& event);
    void fail();

    Dependencies m_dependencies;
    // Without a compositing manager the window is cut to the bubble.
    std::unique_ptr<CompositorWatch> m_compositor;
    IntroVideoModel m_model;
    std::unique_ptr<QQuickWindow> m_window;
    QPointer<VideoPicture> m_picture;
    std::unique_ptr<QMediaPlayer> m_player;
    // The file shown: its sound starts once the picture moves.
    QString m_videoFile;
    std::function<void(const IntroVideoEvent&)> m_events;
    QTimer m_followTimer;
    QTimer m_tickTimer;
    QTimer m_watchTimer;
    std::optional<IntroPlaybackWatch> m_watch;
    bool m_isReady = false;
    std::optional<double> m_readyDuration;
    // When the newest picture shown is due in the video, in seconds.
    std::optional<double> m_pictureTime;
    // The bubble's top-left corner on the desktop.
    std::optional<QPointF> m_bubbleOrigin;
    QDateTime m_lastTick;
};

} // namespace velkin
