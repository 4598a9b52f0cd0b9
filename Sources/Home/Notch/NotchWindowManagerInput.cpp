// Input while home is open (typing, pasting, the arrow keys, swipes, clicks
// in other applications, another application taking the keyboard) and the
// hover over a closed notch that opens the quick peek.
#include "Home/Notch/NotchWindowManager.h"

#include "Core/Notch/NotchKeyPress.h"
#include "Core/Notch/NotchTiming.h"
#include "Core/Support/Detach.h"
#include "Core/Support/Log.h"
#include "Home/NotchState.h"

#include <QCoro/QCoroAsyncGenerator>
#include <QPointer>

#include <cmath>

namespace velkin {

void NotchWindowManager::installMonitors()
{
    const QPointer guard { this };
    NotchDesktop& desktop = m_dependencies.desktop;
    if (!m_keyMonitor) {
        m_keyMonitor = desktop.monitorKeys([guard](int key, Qt::KeyboardModifiers modifiers, const QString& text) {
            return guard && guard->keyPressed(key, modifiers, text);
        });
    }
    if (!m_scrollMonitor) {
        m_scrollMonitor
            = desktop.monitorScrolls([guard](const NotchScroll& scroll) { return guard && guard->scrolled(scroll); });
    }
    stopOutsideClicks();
    startOutsideClicks();
    if (!m_deactivationMonitor) {
        m_deactivationMonitor = desktop.monitorDeactivation([guard] {
            if (guard)
                guard->closeForOtherApplication();
        });
    }
}

void NotchWindowManager::removeMonitors()
{
    stopOutsideClicks();
    m_keyMonitor.reset();
    m_scrollMonitor.reset();
    m_deactivationMonitor.reset();
}

bool NotchWindowManager::keyPressed(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    const NotchKeyPress press = NotchKeyPress::of(key, modifiers, text);
    switch (press.kind) {
    case NotchKeyPress::Kind::Arrow:
        if (!m_model.arrowsMoveSuggestions() || m_dependencies.desktop.textFieldHasFocus())
            return false;
        // Consumed also on the last card, where nothing moves.
        m_model.moveSuggestion(press.step);
        return true;
    case NotchKeyPress::Kind::Paste:
        // The settings pages paste into their own fields; an open menu takes
        // the keys.
        return !m_model.page().isSettings() && !m_model.isMenuOpen() && m_model.addFromPasteboard();
    case NotchKeyPress::Kind::Typing:
        if (!m_model.acceptsTypedCharacter(m_dependencies.desktop.textFieldHasFocus()))
            return false;
        if (press.text == u" " && m_dependencies.desktop.controlHasFocus())
            return false;
        m_model.enterTextMode(press.text, m_dependencies.clock.now());
        return true;
    case NotchKeyPress::Kind::Return:
        // The text form's field takes the keyboard a moment after the first
        // letter opened it: typed fast, or on a busy machine, a Return can
        // come before, and is the field's all the same. A control the user
        // reached keeps its own.
        if (m_model.composerMode() != NotchState::ComposerMode::Text || m_dependencies.desktop.textFieldHasFocus()
            || m_dependencies.desktop.controlHasFocus() || !m_model.acceptsTypedCharacter(false))
            return false;
        if (press.text.isEmpty())
            m_model.submitDraft();
        else
            m_model.enterTextMode(press.text, m_dependencies.clock.now());
        return true;
    case NotchKeyPress::Kind::NextPane:
        if (!m_onNextPane || !m_onNextPane())
            return false;
        m_keyboardLent = true;
        return true;
    case NotchKeyPress::Kind::Other:
        break;
    }
    return false;
}

bool NotchWindowManager::scrolled(const NotchScroll& scroll)
{
    if (!scroll.isPrecise || scroll.isMomentum || m_model.page() != HomePage::suggestions())
        return false;
    if (const auto step = m_swipeStepper.feed(scroll.dx, scroll.began, scroll.ended))
        m_model.moveSuggestion(*step);
    // A mostly vertical scroll still scrolls the page.
    return std::abs(scroll.dy) < std::abs(scroll.dx);
}

void NotchWindowManager::startOutsideClicks()
{
    ClickMonitoring* clicks = m_dependencies.outsideClicks;
    if (!clicks)
        return;
    // A monitor that cannot watch has said why.
    if (!clicks->start())
        return;
    m_watchesOutsideClicks = true;
    detach(watchOutsideClicks(++m_clickGeneration), this, Log::panel());
}

void NotchWindowManager::stopOutsideClicks()
{
    if (!m_watchesOutsideClicks)
        return;
    m_watchesOutsideClicks = false;
    ++m_clickGeneration;
    m_dependencies.outsideClicks->stop();
}

QCoro::Task<void> NotchWindowManager::watchOutsideClicks(quint64 generation)
{
    const QPointer guard { this };
    auto clicks = m_dependencies.outsideClicks->clicks();
    QCORO_FOREACH(const QPointF& point, clicks)
    {
        Q_UNUSED(point)
        if (!guard || generation != m_clickGeneration)
            co_return;
        // A click that closes one of this application's menus is the menu's.
        if (m_systemUIDepth == 0)
            collapse(true);
    }
}

void NotchWindowManager::closeForOtherApplication()
{
    if (m_systemUIDepth > 0)
        return;
    if (m_reclaimsKeyboard) {
        m_lostWhileReclaiming = true;
        return;
    }
    collapse(true);
}

// ===== Hover and the quick peek

void NotchWindowManager::hoverChanged(DisplayID displayID, bool inside)
{
    const QDateTime now = m_dependencies.clock.now();
    const bool tracked = m_peekHoverDisplayID == displayID;
    if (inside) {
        if (!tracked) {
            if (m_model.peekDisplayID() && m_model.peekDisplayID() != displayID)
                m_model.hidePeek();
            m_peekHover.reset();
        }
        m_peekHoverDisplayID = displayID;
        m_peekHover.pointerEntered(now);
    } else if (tracked) {
        // A late exit from another notch leaves the tracked one alone.
        m_peekHover.pointerLeft(now);
    }
    updatePeekTimer();
}

void NotchWindowManager::resetPeekHover()
{
    m_peekHover.reset();
    updatePeekTimer();
}

void NotchWindowManager::updatePeekTimer()
{
    if (!m_peekHover.needsTicks()) {
        if (m_peekTimer) {
            m_peekTimer->cancel();
            m_peekTimer.reset();
        }
        return;
    }
    if (m_peekTimer)
        return;
    m_peekTimer = CancelToken();
    detach(runPeekTimer(*m_peekTimer), this, Log::panel());
}

QCoro::Task<void> NotchWindowManager::runPeekTimer(CancelToken stop)
{
    const QPointer guard { this };
    Sleeper& sleeper = m_dependencies.sleeper;
    while (true) {
        co_await sleeper.sleep(NotchTiming::peekTick, stop);
        if (!guard || stop.isCancelled())
            co_return;
        peekTick();
    }
}

void NotchWindowManager::peekTick()
{
    const auto change = m_peekHover.tick(m_dependencies.clock.now());
    if (change == PeekHover::Change::Close) {
        m_model.hidePeek();
    } else if (change == PeekHover::Change::Open) {
        const auto displayID = m_peekHoverDisplayID;
        if (m_isSuppressed || !displayID || !m_model.canPeek(*displayID)) {
            m_peekHover.reset();
        } else if (!m_dependencies.isQuickPeekOn || m_dependencies.isQuickPeekOn()) {
            m_model.showPeek(*displayID);
        } else {
            // With the quick peek off, resting on the notch opens home.
            m_peekHover.reset();
            expand(displayID);
        }
    }
    updatePeekTimer();
}

} // namespace velkin
