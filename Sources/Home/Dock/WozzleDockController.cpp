/*
 * Ties the dock's rules to its windows: agents, screen frame, lock and pointer go into `m_dock`,
 * and the column and card are shown, placed or hidden by what it answers. `refresh` takes in the
 * outside state, and a loop of ticks follows the pointer, stopping when ticks can change nothing
 * until `wake` starts it again. `m_pointerTimer` is both the loop's cancel token and the sign that
 * it runs, which keeps it to one loop at a time. `install` connects the dock's callbacks and does
 * the first refresh.
 */
#include "Home/Dock/WozzleDockController.h"

#include "Core/Support/Clock.h"
#include "Core/Support/Detach.h"
#include "Core/Support/Log.h"
#include "Core/Support/Sleeper.h"
#include "Home/Dock/WozzleDockPanels.h"

#include <QPointer>

namespace velkin {

WozzleDockController::WozzleDockController(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
{
    // Any change of the dock may bring a card up or a face under the pointer.
    m_dock.changed = [this] { wake(); };
}

WozzleDockController::~WozzleDockController()
{
    // Ends the loop and the pending hide, either of which may be asleep at this moment.
    if (m_pointerTimer)
        m_pointerTimer->cancel();
    cancelCardHide();
}

void WozzleDockController::install()
{
    // Set before the refresh below, so that layout changes it causes already reach the panels.
    m_dock.callbacks.layoutChange = [this] { placePanels(); };
    m_dock.callbacks.keyboardDone = [this] { m_dependencies.panels.releaseKeyboard(); };
    refresh();
}

void WozzleDockController::refresh()
{
    m_dock.setVisibleFrame(m_dependencies.visibleFrame());
    m_dock.setLocked(m_dependencies.isLocked());
    // A hidden dock is given no agents, so `placePanels` finds no faces and hides the column.
    m_dock.update(m_dependencies.isVisible() ? m_dependencies.dockedAgents() : QList<Chat>());
    placePanels();
    if (m_dock.faces().isEmpty() && m_pointerTimer) {
        m_pointerTimer->cancel();
        m_pointerTimer.reset();
    }
}

std::optional<QPointF> WozzleDockController::slotCenter(const QUuid& chatID) const
{
    return m_dock.slotCenter(chatID);
}

void WozzleDockController::setArriving(const QUuid& chatID, bool arriving) { m_dock.setArriving(chatID, arriving); }

void WozzleDockController::placePanels()
{
    if (m_dock.faces().isEmpty())
        m_dependencies.panels.hideColumn();
    else
        m_dependencies.panels.showColumn(m_dock.layout().columnFrame());
    placeCard();
    wake();
}

void WozzleDockController::wake()
{
    // Makes repeated calls harmless: a running loop is left alone, and an empty dock starts none.
    if (m_pointerTimer || m_dock.faces().isEmpty())
        return;
    m_pointerTimer = CancelToken();
    detach(runPointerTimer(*m_pointerTimer), this, Log::panel());
}

QCoro::Task<void> WozzleDockController::runPointerTimer(CancelToken stop)
{
    const QPointer guard { this };
    Sleeper& sleeper = m_dependencies.sleeper;
    while (true) {
        co_await sleeper.sleep(pointerTick, stop);
        // The controller may have been destroyed during the sleep, so the guard is tested before
        // any member is touched. A cancelled loop leaves without resetting `m_pointerTimer`, which
        // may by then belong to a newer loop.
        if (!guard || stop.isCancelled())
            co_return;
        tick();
        if (!needsTicks()) {
            m_pointerTimer.reset();
            co_return;
        }
    }
}

bool WozzleDockController::needsTicks()
{
    if (m_cardPlacements > 0 || m_dock.shownChatID() || m_dependencies.panels.isCardShown())
        return true;
    // The open column's faces are hovered only as the pointer moves; a
    // folded or locked column has none to hover.
    return !m_dock.isCollapsed() && !m_dock.isLocked() && !restsUntilMotion();
}

bool WozzleDockController::restsUntilMotion()
{
    if (m_stillTicks < stillTicksBeforeResting || !m_dependencies.callOnPointerMotion)
        return false;
    // The call is asked for before the pointer is read once more. A move made between the last
    // tick and this request shows as a changed position, and the loop goes on instead of resting
    // through it.
    const bool called = m_dependencies.callOnPointerMotion([guard = QPointer(this)] {
        if (guard)
            guard->wake();
    });
    if (!called)
        return false;
    if (m_dependencies.pointer() != m_lastPointer) {
        m_stillTicks = 0;
        return false;
    }
    return true;
}

void WozzleDockController::tick()
{
    WozzleDockPanels& panels = m_dependencies.panels;
    // The folded column has no face to hover, so with no card up or going
    // the pointer can change nothing, and is not asked for: each read is a
    // round trip to the display server, the dock's main cost at rest.
    if (!m_dock.isCollapsed() || m_dock.shownChatID() || panels.isCardShown()) {
        const QPointF pointer = m_dependencies.pointer();
        // Counts ticks in a row with the pointer in one place; a single move starts again from 0.
        m_stillTicks = pointer == m_lastPointer ? m_stillTicks + 1 : 0;
        m_lastPointer = pointer;
        const bool isOverCard = panels.isCardShown() && panels.cardFrame().contains(pointer);
        m_dock.pointerMoved(pointer, isOverCard, m_dependencies.clock.now());
    }
    WozzleDock::CardLook look = m_dock.cardLook();
    // A new look has the card placed on several ticks running, so its frame follows if the
    // content's height changes shortly after.
    if (m_placedLook != look) {
        m_placedLook = std::move(look);
        m_cardPlacements = placementsPerChange;
    }
    if (m_cardPlacements > 0) {
        --m_cardPlacements;
        placeCard();
    }
}

void WozzleDockController::placeCard()
{
    WozzleDockPanels& panels = m_dependencies.panels;
    const std::optional<int> index = m_dock.shownIndex();
    // A pending hide is dropped first, so a card shown again within the delay stays up. With no
    // card to show, each further call starts the wait anew.
    cancelCardHide();
    if (!index) {
        m_cardHide = CancelToken();
        detach(hideCardLater(*m_cardHide), this, Log::panel());
        return;
    }
    const QRectF card = m_dock.layout().cardFrame(*index, panels.cardContentHeight());
    // The window is larger than the card by the margin on every side.
    const QRectF frame = card.adjusted(-cardMargin, -cardMargin, cardMargin, cardMargin);
    if (panels.cardFrame() != frame)
        panels.setCardFrame(frame);
    if (!panels.isCardShown())
        panels.showCard();
}

QCoro::Task<void> WozzleDockController::hideCardLater(CancelToken cancelled)
{
    const QPointer guard { this };
    co_await m_dependencies.sleeper.sleep(cardHideDelay, cancelled);
    // Asks the dock once more, since a card may have come up during the wait.
    if (!guard || cancelled.isCancelled() || m_dock.shownIndex())
        co_return;
    m_dependencies.panels.hideCard();
}

void WozzleDockController::cancelCardHide()
{
    if (m_cardHide) {
        m_cardHide->cancel();
        m_cardHide.reset();
    }
}

} // namespace velkin
