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
// card windows. The pointer is read every `pointerTick` while any agent is
// docked, except while the column is folded with no card up; nothing runs
// while none is. The owner calls `refresh()` whenever the
// docked agents, the sign-in, the lock or the screens may have changed.
class WozzleDockController final : public QObject, public WozzleDockPresenting {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds pointerTick { 50 };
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

private:
    void placePanels();
    void placeCard();
    void tick();
    QCoro::Task<void> runPointerTimer(CancelToken stop);
    QCoro::Task<void> hideCardLater(CancelToken cancelled);
    void cancelCardHide();

    Dependencies m_dependencies;
    WozzleDock m_dock;
    std::optional<CancelToken> m_pointerTimer;
    std::optional<CancelToken> m_cardHide;
    int m_cardPlacements = 0;
    std::optional<WozzleDock::CardLook> m_placedLook;
};

} // namespace velkin
