#pragma once

#include "Core/Annotations/HighlightTrail.h"
#include "Core/Contracts/OverlayControlling.h"
#include "Core/Contracts/WozzleAnnouncementOverlay.h"
#include "Core/Overlay/CompanionSpring.h"
#include "Core/Settings/AppSettings.h"
#include "Core/Support/Clock.h"
#include "Core/Support/Sleeper.h"
#include "Overlay/BuddyState.h"
#include "Overlay/FlightDriver.h"
#include "Overlay/OverlayDesktop.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velkin {

// The one owner of the screen overlay: a click-through window on every
// display, the companion state they all draw, the companion following the
// pointer sixty times a second while it moves (and waiting for its next
// motion while it rests), and every operation that shows, hides, flies,
// labels or draws with the companion. The only writer of its `BuddyState`.
// Main thread only.
//
// Callers give points in global screen points (y up); everything the state
// holds is local to one display (y down). At any moment the companion is
// following the pointer, sent away (flown somewhere; it stays until it is
// sent home or a screen changes), or parked (it stays until the pointer
// moves away from where it was when the park ended).
//
// Timed clears (bubbles, captions, outlines, rings) wait on the sleeper and
// then clear a field only if it still holds what their own call put there,
// so the newer of two calls of a kind always wins.
class OverlayController final : public QObject, public OverlayControlling, public WozzleAnnouncementOverlay {
    Q_OBJECT
public:
    struct Dependencies {
        // Read for the companion's colour and the dock-cursor choice.
        const AppSettings& settings;
        OverlayDesktop& desktop;
        const Clock& clock;
        // Paces flights and timed clears.
        Sleeper& sleeper;
        // Makes the window that shows `state` on `display`; the controller
        // owns what it returns. Tests that need no windows return nothing.
        std::function<std::unique_ptr<QObject>(const OverlayDisplay& display, BuddyState& state)> makeWindow;
    };

    explicit OverlayController(Dependencies dependencies, QObject* parent = nullptr);
    ~OverlayController() override;

    const BuddyState& state() const { return *m_state; }

    // Builds the windows, rebuilds them whenever the displays change, and
    // starts following the pointer. Once, at start-up.
    void install();
    // The displays that have a window, in the desktop's order.
    QList<OverlayDisplay> windowDisplays() const;

    // Takes the colour at once and fades the companion in or out by the
    // dock-cursor choice.
    void applySettings();
    void setVisible(bool visible) override;
    void showAtCursor();
    void setMode(const BuddyMode& mode) override;
    // As the microphone measured it; the waveform shows it.
    void setAudioLevel(double level) override;
    void setHomeOpen(bool open);

    // Flights. Each ends when the companion has arrived, or when a newer
    // flight or a reset takes over.
    QCoro::Task<void> flyToAndPoint(QPointF globalPoint, quint32 displayID, std::optional<QString> label) override;
    QCoro::Task<void> flyToAndQuip(QPointF globalPoint, quint32 displayID, QString quip);
    // Back beside the pointer, in `duration` seconds or at the curve's own
    // pace; from then on the companion follows again.
    QCoro::Task<void> returnHome(std::optional<double> duration) override;
    using OverlayControlling::returnHome;
    // Flies to the point (on the display named, else the one holding it) and
    // stays there until the pointer moves away.
    QCoro::Task<void> park(QPointF globalPoint, std::optional<quint32> displayID, double duration);
    // Sends a mark of the colour from the companion to the point, when the
    // companion is shown and the point lies on its display.
    QCoro::Task<void> flySpawn(QString colorHex, QPointF to) override;
    // Ends every flight, drawing and highlight and follows the pointer again.
    void abortFlightAndFollow();

    // Texts beside the companion.
    void showTextBubble(const QString& text) override;
    void streamBubble(const QString& text) override;
    void caption(const QString& text);
    // The greeting fades a hidden companion in with it.
    void greet(const QString& text);
    void fadeQuip();

    // Drawing.
    void showAnnotations(const QList<Annotation>& annotations) override;
    QCoro::Task<void> draw(Annotation annotation) override;
    // Flies to the outline's start in `flight` seconds, traces it and glides
    // off its end.
    QCoro::Task<void> draw(Annotation annotation, double flight);
    void clearAnnotations() override;
    void beginHighlight() override;
    QList<UserStroke> endHighlight() override;
    void flashClickRing(QPointF globalPoint);

    // One beat of the follow timer: a look for the pointer, and the glyph
    // carried on by its spring.
    void followTick();
    // Seconds between two beats of the follow timer at the moment.
    double followInterval() const;
    // Whether the follow timer is stopped until the desktop reports the
    // pointer's motion.
    bool isWaitingForMotion() const { return m_isWaitingForMotion; }

private:
    struct Window {
        OverlayDisplay display;
        std::unique_ptr<QObject> view;
    };

    // Windows and the pointer.
    void rebuildWindows();
    const Window* windowOf(quint32 displayID) const;
    const Window* windowContaining(QPointF globalPoint) const;
    // The window under the pointer, else the first.
    const Window* pointerWindow(QPointF pointer) const;
    static QPointF localPoint(QPointF globalPoint, const Window& window);
    static QSizeF sizeOf(const Window& window);
    void enterDisplay(const Window& window);
    void lookForThePointer();
    void paceFollowing();
    // The glyph's spring after the companion's position, which it follows
    // on the beats, and reaches at once where a flight writes the position
    // or the companion shows on another display.
    void positionMoved();
    void carryGlyph();
    void placeGlyph();
    // Stops looking for the pointer until the desktop reports its motion;
    // false where it cannot, or where the pointer has just moved.
    bool waitForMotion();
    // Looks again from the next quick beat, even at a pointer that has
    // rested: it moved, the user highlights, or the companion comes back to
    // following it. The looks then find whether it rests.
    void wakeFollowing();
    void fadeVisibility(bool visible);
    void showAtOnce(bool visible);
    void takeHighlightSample(QPointF pointer);

    // Flights.
    QCoro::Task<void> fly(QPointF target, OverlayDisplay display, std::optional<double> duration, bool glides);
    QCoro::Task<bool> flyBeside(QPointF globalPoint, quint32 displayID, std::optional<double> duration);
    void apply(const FlightSample& sample);
    void restoreRestingLook();

    // Runs `clear` after `seconds`, unless the controller is gone by then;
    // nobody waits for it. Each clear checks that its field still holds what
    // its own call put there.
    void clearLater(double seconds, std::function<void()> clear);
    QCoro::Task<void> pause(double seconds);

    quint64 seedOf(const Annotation& annotation) const;

    Dependencies m_dependencies;
    BuddyState* m_state;
    std::vector<Window> m_windows;
    QTimer m_followTimer;
    FlightDriver m_flightDriver;
    bool m_isPointing = false;
    int m_drawGeneration = 0;
    std::optional<QPointF> m_parkedMouse;
    HighlightTrail m_highlightTrail;
    // Where the last beat found the pointer, and how many beats in a row it
    // stayed there.
    std::optional<QPointF> m_lastPointer;
    int m_stillLooks = 0;
    CompanionSpring m_glyphSpring;
    // When the glyph was last carried while its spring moved.
    std::optional<QDateTime> m_glyphCarriedAt;
    bool m_isFollowing = false;
    bool m_isWaitingForMotion = false;
};

} // namespace velkin
