// The home panel: opening it out of one display's notch, closing it with
// its short folding phase, the level it keeps under menus and system panels,
// its size, the points and rectangles other parts ask of it, and the
// onboarding's intro bar at the notch.
#include "Home/Notch/NotchWindowManager.h"

#include "Core/HomeLayout/HomeLayout.h"
#include "Core/HomeLayout/HomeTiming.h"
#include "Core/Notch/NotchTiming.h"
#include "Core/Support/Detach.h"
#include "Core/Support/Log.h"
#include "Home/NotchState.h"

#include <QPointer>

#include <chrono>

namespace velkin {

void NotchWindowManager::expand(std::optional<DisplayID> displayID)
{
    if (m_isSuppressed) {
        if (m_onSuppressedOpen)
            m_onSuppressedOpen();
        return;
    }
    const QDateTime now = m_dependencies.clock.now();
    m_model.hidePeek();
    resetPeekHover();
    m_model.hideNotice(false, now);
    if (!m_model.textBox().isClosed())
        m_model.closeTextBox(now);

    const auto chosen = chosenDisplay(displayID);
    Panel* panel = panelOf(chosen);
    if (!panel || isHomeOpenOn(panel->displayID))
        return;
    if (m_model.isExpanded())
        collapse(false);
    // Reopening while home still folds away: the fold ends now.
    if (m_closeTask) {
        cancelClosing();
        finishClosing();
    }

    m_model.homeWillOpen(now);
    m_keyboardLent = false;
    m_model.setExpandedDisplayID(panel->displayID);
    m_model.setExpanded(true);
    qCInfo(Log::panel()).noquote() << QStringLiteral("Home opened on display %1").arg(panel->displayID);

    NotchPanel& window = *panel->window;
    window.setLevel(homeLevel());
    window.setAllowsKey(true);
    window.setFrame(panel->homeGeometry.with(m_model.homeSize()).windowFrame(), false);
    window.orderFront();
    window.makeKey();
    detach(checkKey(panel->displayID), this, Log::panel());

    installMonitors();
    if (m_onExpansionChanged)
        m_onExpansionChanged(true);
}

void NotchWindowManager::collapse()
{
    collapse(true);
}

void NotchWindowManager::toggle(std::optional<DisplayID> displayID)
{
    if (m_model.isExpanded())
        collapse(true);
    else
        expand(displayID);
}

void NotchWindowManager::collapse(bool animated)
{
    m_model.hidePeek();
    resetPeekHover();
    removeMonitors();

    const bool wasOpen = m_model.isExpanded();
    const auto closingDisplay = m_model.expandedDisplayID();
    const Panel* closing = closingDisplay ? panelOf(*closingDisplay) : nullptr;
    // Only home's own keyboard goes on to another program as it closes: a
    // window of ours that has it (the settings over home) keeps it.
    const bool handsKeyboardOn = closing && closing->window->isKey();
    m_model.setExpanded(false);
    m_model.setExpandedDisplayID(std::nullopt);

    if (!wasOpen) {
        finishClosing();
    } else {
        qCInfo(Log::panel()).noquote() << QStringLiteral("Home closed");
        const bool reducesMotion = m_dependencies.reducesMotion && m_dependencies.reducesMotion();
        if (animated && !reducesMotion && closingDisplay) {
            // The panel keeps the home frame while the view folds home away.
            m_model.homeWillClose(*closingDisplay, m_dependencies.clock.now());
            cancelClosing();
            m_closeTask = CancelToken();
            detach(finishClosingLater(*m_closeTask), this, Log::panel());
        } else {
            finishClosing();
        }
        if (handsKeyboardOn)
            m_dependencies.desktop.deactivate();
    }
    if (m_onExpansionChanged)
        m_onExpansionChanged(false);
}

void NotchWindowManager::expandForDrop(DisplayID displayID)
{
    m_model.setShowsSettings(false);
    if (!isHomeOpenOn(displayID))
        expand(displayID);
}

void NotchWindowManager::finishClosing()
{
    m_model.homeDidClose();
    m_closeTask.reset();
    for (const auto& panel : m_panels) {
        panel->window->setAllowsKey(false);
        panel->window->setLevel(NotchPanelLevel::Notch);
        // Home may have opened again meanwhile; its panel keeps its frame.
        setIdleFrame(*panel);
    }
}

QCoro::Task<void> NotchWindowManager::finishClosingLater(CancelToken cancelled)
{
    const QPointer guard { this };
    const auto fold = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::duration<double>(HomeTiming::close));
    co_await m_dependencies.sleeper.sleep(fold, cancelled);
    if (!guard || cancelled.isCancelled())
        co_return;
    finishClosing();
}

void NotchWindowManager::cancelClosing()
{
    if (m_closeTask) {
        m_closeTask->cancel();
        m_closeTask.reset();
    }
}

QCoro::Task<void> NotchWindowManager::checkKey(DisplayID displayID, bool reclaims)
{
    const QPointer guard { this };
    for (int asked = 1;; ++asked) {
        co_await m_dependencies.sleeper.sleep(NotchTiming::homeFocusWait);
        if (!guard)
            co_return;
        // A window of ours over home (the settings), the text box or the pane
        // that F6 handed it to has the keyboard by right.
        if (!isHomeOpenOn(displayID) || m_systemUIDepth > 0 || m_model.textBoxDisplayID() || m_keyboardLent)
            break;
        const Panel* panel = panelOf(displayID);
        if (!panel || panel->window->isKey())
            break;
        if (asked == NotchTiming::homeFocusAsks) {
            qCCritical(Log::panel()).noquote()
                << QStringLiteral("Home could not become key; it is readable but not typeable");
            break;
        }
        panel->window->makeKey();
    }
    if (!reclaims || !m_reclaimsKeyboard)
        co_return;
    m_reclaimsKeyboard = false;
    // The loss heard while home asked stands when home did not get the
    // keyboard back.
    const Panel* panel = panelOf(displayID);
    if (std::exchange(m_lostWhileReclaiming, false) && isHomeOpenOn(displayID) && panel && !panel->window->isKey())
        closeForOtherApplication();
}

void NotchWindowManager::reclaimKeyboard(Panel& panel)
{
    m_reclaimsKeyboard = true;
    m_lostWhileReclaiming = false;
    panel.window->makeKey();
    detach(checkKey(panel.displayID, true), this, Log::panel());
}

void NotchWindowManager::setSuppressed(bool suppressed)
{
    m_isSuppressed = suppressed;
    if (suppressed && m_model.isExpanded())
        collapse(true);
}

void NotchWindowManager::setOnSuppressedOpen(std::function<void()> callback)
{
    m_onSuppressedOpen = std::move(callback);
}

void NotchWindowManager::setOnExpansionChanged(std::function<void(bool)> callback)
{
    m_onExpansionChanged = std::move(callback);
}

void NotchWindowManager::setOnNextPane(std::function<bool()> callback)
{
    m_onNextPane = std::move(callback);
}

// The pane that had the keyboard let it go, and the window manager may have
// handed it to the program behind home meanwhile: home asks again, as after
// the settings went.
void NotchWindowManager::takeKeyboard()
{
    m_keyboardLent = false;
    if (Panel* panel = openHomePanel())
        reclaimKeyboard(*panel);
}

NotchPanelLevel NotchWindowManager::homeLevel() const
{
    return m_systemUIDepth < 1 ? NotchPanelLevel::Home : NotchPanelLevel::UnderSystemUI;
}

void NotchWindowManager::systemUIChanged(bool open)
{
    m_systemUIDepth = std::max(m_systemUIDepth + (open ? 1 : -1), 0);
    Panel* panel = openHomePanel();
    if (!panel)
        return;
    panel->window->setLevel(homeLevel());
    // The last of our windows over home gone, home takes the keyboard back:
    // the window manager would hand it to the program behind home, or to no
    // window at all.
    if (!open && m_systemUIDepth == 0)
        reclaimKeyboard(*panel);
}

void NotchWindowManager::homeSizeChanged()
{
    if (Panel* panel = openHomePanel())
        panel->window->setFrame(panel->homeGeometry.with(m_model.homeSize()).windowFrame(), false);
}

std::optional<std::pair<QPointF, NotchWindowManager::DisplayID>> NotchWindowManager::screenPoint(
    const QPointF& inHome) const
{
    const Panel* panel = m_model.isExpanded() ? panelOf(m_model.expandedDisplayID()) : nullptr;
    if (!panel)
        return std::nullopt;
    const QRectF frame = panel->window->frame();
    return std::pair(NotchGeometry::screenPoint(inHome, frame.height(), frame.topLeft()), panel->displayID);
}

std::optional<QRectF> NotchWindowManager::expandedWindowFrame() const
{
    const Panel* panel = m_model.isExpanded() ? panelOf(m_model.expandedDisplayID()) : nullptr;
    return panel ? std::optional(panel->window->frame()) : std::nullopt;
}

std::optional<HomeGeometry> NotchWindowManager::homeGeometry(DisplayID displayID) const
{
    const Panel* panel = panelOf(displayID);
    return panel ? std::optional(panel->homeGeometry.with(m_model.homeSize())) : std::nullopt;
}

std::optional<HomeTourAnchors> NotchWindowManager::homeTourAnchors() const
{
    const Panel* panel = m_model.isExpanded() ? panelOf(m_model.expandedDisplayID()) : nullptr;
    if (!panel)
        return std::nullopt;
    const HomeGeometry home = panel->homeGeometry.with(m_model.homeSize());
    const QSizeF body = home.bodySize();
    const auto& store = m_model.store();
    const QList<Chat> listed = store ? store->search(m_model.searchText()) : QList<Chat>();

    HomeTourAnchors anchors { .displayID = panel->displayID, .screenFrame = home.screenFrame() };
    if (const auto list = HomeLayout::chatListFrame(int(listed.size()), body.height()))
        anchors.chatList = home.screenRect(*list);
    if (m_model.page() == HomePage::empty())
        anchors.talkPill = home.screenRect(HomeLayout::talkPillFrame(body.width(), body.height()));
    for (int index = 0; index < listed.size(); ++index) {
        const auto row = HomeLayout::rowFrame(index, body.height());
        const auto avatar = HomeLayout::rowAvatarFrame(index, body.height());
        if (!row || !avatar)
            break;
        anchors.rows.insert(listed[index].id, home.screenRect(*row));
        anchors.avatars.insert(listed[index].id, home.screenRect(*avatar));
    }
    return anchors;
}

void NotchWindowManager::showIntroBar(DisplayID displayID, const QString& colorHex)
{
    Panel* panel = panelOf(displayID);
    if (!panel)
        return;
    m_model.hidePeek();
    m_model.setIntroBar(IntroBar { displayID, colorHex, m_dependencies.clock.now() });
    panel->window->setFrame(panel->geometry.introBarFrame(), true);
    qCInfo(Log::panel()).noquote() << QStringLiteral("Intro bar shown on display %1").arg(displayID);
}

void NotchWindowManager::hideIntroBar()
{
    const auto bar = m_model.introBar();
    if (!bar)
        return;
    m_model.setIntroBar(std::nullopt);
    // Back to what the notch showed before, whatever card may have come.
    if (Panel* panel = panelOf(bar->displayID))
        panel->window->setFrame(idleFrameOf(*panel), true);
}

std::optional<QPointF> NotchWindowManager::introBarBuddyCentre(DisplayID displayID) const
{
    const Panel* panel = panelOf(displayID);
    return panel ? std::optional(panel->geometry.introBarBuddyCentre()) : std::nullopt;
}

std::optional<QRectF> NotchWindowManager::introBarFrame(DisplayID displayID) const
{
    const Panel* panel = panelOf(displayID);
    return panel ? std::optional(panel->geometry.introBarFrame()) : std::nullopt;
}

} // namespace velkin
