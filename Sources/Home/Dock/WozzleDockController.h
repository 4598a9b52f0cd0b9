#pragma once

#include "Core/Chats/Chat.h"
#include "Core/Contracts/WozzleDockPresenting.h"
#include "Core/Presence/WozzleDock.h"
#include "Core/Support/CancelToken.h"

#include <QObject>
#include <QPointF>
#include <QRectF>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <optional>

namespace velkin {

class Clock;
class Sleeper;
class WozzleDockPanels;

// Puts the agent dock on screen: feeds the dock the docked agents, the main
// screen's visible frame, the lock and the pointer, and places the column and
// card windows. It ticks every `pointerTick` only while something in the dock
// can change from one tick to the next: a card up or going, a card still to
// be placed, or the open column's faces under a pointer that moves (where
// the desktop reports the pointer's motion; elsewhere as long as the column
// is open). A folded column with no card, an open one under a resting
// pointer and an empty dock cost nothing; the next motion, change of the
// dock or refresh ticks again. The owner calls `refresh()` whenever the
// docked agents, the sign-in, the lock or the screens may have changed.
class WozzleDockController final : public QObject, public WozzleDockPresenting {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds pointerTick { 50 };
    // The open column stops ticking once this many ticks in a row found the
    // pointer where it was.
    static constexpr int stillTicksBeforeResting = 4;
    // The card window stays this long after its card went, so the card's own
    // exit can play inside it.
    static constexpr std::chrono::milliseconds cardHideDelay { 300 };
    // A changed card is measured and placed on this many ticks in a row, so
    // that it settles on the size its view takes a frame or two later.
    static constexpr int placementsPerChange = 3;
    // The card window's transparent margin around the card, part of what
    // keeps the card open under the pointer.
    static constexpr double cardMargin = 16;

    struct Dependencies {
        WozzleDockPanels& panels;
        Clock& clock;
        Sleeper& sleeper;
        // At most six agent chats, latest docked first.
        std::function<QList<Chat>()> dockedAgents;
        // Whether the dock may show at all (a user is signed in).
        std::function<bool()> isVisible;
        // Whether a first-run page or a tour holds the screen.
        std::function<bool()> isLocked;
        // The main screen's visible frame; empty without a screen.
        std::function<QRectF()> visibleFrame;
        std::function<QPointF()> pointer;
        // Calls the function once, at the pointer's next motion; false (or
        // unset) where the desktop cannot tell, and the open column ticks on.
        std::function<bool(std::function<void()>)> callOnPointerMotion;
    };

    explicit WozzleDockController(Dependencies dependencies, QObject* parent = nullptr);
    ~WozzleDockController() override;

    // The dock the views read. Its own layout and keyboard callbacks belong
    // to this controller; the owner sets the others.
    WozzleDock& dock() { return m_dock; }

    // Takes the dock's layout and keyboard callbacks, then refreshes. Once.
    void install();

    void refresh() override;
    std::optional<QPointF> slotCenter(const QUuid& chatID) const override;
    void setArriving(const QUuid& chatID, bool arriving) override;

    // Whether the dock ticks now.
    bool isTicking() const { return m_pointerTimer.has_value(); }

private:
    void placePanels();
    void placeCard();
    // Ticks from now on while there is anything to tick for.
    void wake();
    void tick();
    // Whether the next tick may change anything.
    bool needsTicks();
    // Whether the column may stop ticking until the pointer's next motion;
    // the pointer is read once more after asking, as a motion before the
    // desktop took the call is never reported.
    bool restsUntilMotion();
    QCoro::Task<void> runPointerTimer(CancelToken stop);
    QCoro::Task<void> hideCardLater(CancelToken cancelled);
    void cancelCardHide();

    Dependencies m_dependencies;
    WozzleDock m_dock;
    std::optional<CancelToken> m_pointerTimer;
    std::optional<CancelToken> m_cardHide;
    int m_cardPlacements = 0;
    std::optional<WozzleDock::CardLook> m_placedLook;
    // Where the last tick found the pointer, and how many ticks in a row it
    // stayed there.
    std::optional<QPointF> m_lastPointer;
    int m_stillTicks = 0;
};

} // namespace velkin
