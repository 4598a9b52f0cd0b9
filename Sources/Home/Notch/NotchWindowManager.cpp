// The panels of the screens and how they follow the notch model: idle
// frames, the pill, the news badge, the quick peek's size, the text box,
// the hello card and the notices, screens that come and go, and what a
// click, Escape or a drag on a notch does.
#include "Home/Notch/NotchWindowManager.h"

#include "Core/HomeLayout/PeekContent.h"
#include "Core/Notch/NotchTiming.h"
#include "Core/Support/Detach.h"
#include "Core/Support/Log.h"
#include "Home/NotchState.h"

#include <QPointer>

#include <algorithm>

namespace velkin {

namespace {

QString described(const QRectF& frame)
{
    return QStringLiteral("(%1, %2) %3 x %4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height());
}

// The screen a pointer on its top edge row belongs to as well, as it rests
// against the top of the screen there.
bool holds(const QRectF& frame, const QPointF& point)
{
    // The left edge counts and the right one does not, so screens side by side never share a
    // point: with frames from 0 to 1920 and from 1920 to 3840, x = 1920 is on the second. Both
    // ends count in y, so stacked screens can share a row, and displayIDUnderCursor() takes the
    // one listed first.
    return point.x() >= frame.left() && point.x() < frame.right() && point.y() >= frame.top()
        && point.y() <= frame.bottom();
}

} // namespace

NotchWindowManager::NotchWindowManager(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
    , m_model(m_dependencies.model)
{
    // An open peek grows or shrinks with its rows (a new agent chat, the
    // suggestions row coming or going).
    connect(&m_model, &NotchState::peekRowsChanged, this, &NotchWindowManager::peekRowsChanged);
}

NotchWindowManager::~NotchWindowManager()
{
    // A wait still running is told to end; an empty token means none was started.
    for (auto* wait : { &m_pillClose, &m_closeTask, &m_peekTimer }) {
        if (*wait)
            (*wait)->cancel();
    }
    stopOutsideClicks();
}

void NotchWindowManager::install()
{
    // The panels come first, so that a callback finds them in place.
    rebuildPanels();

    // The model and the desktop keep these callbacks and can call them after this object is gone,
    // so each checks the guarded pointer first.
    const QPointer guard { this };
    NotchCallbacks& callbacks = m_model.callbacks();
    callbacks.onPillShownChanged = [guard](bool shown) {
        if (guard)
            guard->pillShownChanged(shown);
    };
    callbacks.onRestingShapeChanged = [guard] {
        if (guard)
            guard->restingShapeChanged();
    };
    callbacks.onPeekChanged = [guard](const std::optional<DisplayID>& displayID) {
        if (guard)
            guard->peekChanged(displayID);
    };
    callbacks.onExpandRequested = [guard](const std::optional<DisplayID>& displayID) {
        if (guard)
            guard->expand(displayID);
    };
    callbacks.onTextBoxChanged = [guard](bool open) {
        if (guard)
            guard->textBoxChanged(open);
    };
    callbacks.onHelloChanged = [guard](bool shown) {
        if (guard)
            guard->helloChanged(shown);
    };
    callbacks.onNoticeChanged = [guard](bool shown) {
        if (guard)
            guard->noticeChanged(shown);
    };
    callbacks.onClose = [guard] {
        if (guard)
            guard->collapse(true);
    };
    callbacks.onSystemPanel = [guard](bool open) {
        if (guard)
            guard->systemUIChanged(open);
    };
    callbacks.onHomeSizeChanged = [guard] {
        if (guard)
            guard->homeSizeChanged();
    };

    m_dependencies.desktop.setMenuTrackingHandler([guard](bool open) {
        if (guard)
            guard->systemUIChanged(open);
    });
    m_dependencies.desktop.setDisplaysChangedHandler([guard] {
        if (guard)
            guard->screensChanged();
    });
}

// ===== Text box, morning hello, notices

void NotchWindowManager::openTextBox(std::optional<DisplayID> displayID)
{
    // Home leaves no room for the box, and a box that is still closing counts as not closed, so it
    // is not opened again halfway.
    if (m_model.isExpanded() || !m_model.textBox().isClosed())
        return;
    // Empty only when there are no panels. The panel's frame and keyboard are set in
    // textBoxChanged().
    if (const auto chosen = chosenDisplay(displayID))
        m_model.openTextBox(*chosen, m_dependencies.clock.now());
}

void NotchWindowManager::closeTextBox()
{
    m_model.closeTextBox(m_dependencies.clock.now());
}

void NotchWindowManager::toggleTextBox()
{
    // A box that is still closing goes to the second branch and is not reopened.
    if (m_model.textBox().isClosed())
        openTextBox();
    else
        closeTextBox();
}

void NotchWindowManager::showMorningHello(const std::optional<MorningHello>& hello)
{
    const QDateTime now = m_dependencies.clock.now();
    if (!hello) {
        m_model.hideMorningHello(true, now);
        return;
    }
    if (m_model.isExpanded())
        return;
    // A card already assigned to a display stays there. chosenDisplay() hands back a preferred
    // display unchecked, so panelOf() makes sure it still has a panel.
    const auto displayID = chosenDisplay(m_model.helloDisplayID());
    if (displayID && panelOf(displayID))
        m_model.showMorningHello(*hello, *displayID, now);
}

bool NotchWindowManager::showNotice(const NotchNotice& notice)
{
    const auto displayID = chosenDisplay(m_model.noticeDisplayID());
    // False tells the caller that no panel could take the notice; otherwise the model's own answer
    // is returned.
    if (!displayID || !panelOf(displayID))
        return false;
    return m_model.showNotice(notice, *displayID, m_dependencies.clock.now());
}

NotchGeometry NotchWindowManager::geometry(const NotchDisplay& display)
{
    // A width of zero or less means no hardware notch: 0 becomes an empty value, while 180 is
    // passed on.
    const auto width = display.hardwareNotchWidth;
    return NotchGeometry(display.frame, display.safeAreaTopInset,
        width && *width > 0 ? width : std::nullopt);
}

std::optional<NotchWindowManager::DisplayID> NotchWindowManager::displayIDUnderCursor() const
{
    const QList<NotchDisplay> displays = m_dependencies.desktop.displays();
    const QPointF pointer = m_dependencies.desktop.mouseLocation();
    const auto under = std::find_if(displays.begin(), displays.end(),
        [&](const NotchDisplay& display) { return holds(display.frame, pointer); });
    // With the pointer on no display the first one listed stands in, so the result is empty only
    // when there are no displays.
    if (under != displays.end())
        return under->displayID;
    if (!displays.isEmpty())
        return displays.first().displayID;
    return std::nullopt;
}

// ===== Panels

NotchWindowManager::Panel* NotchWindowManager::panelOf(std::optional<DisplayID> displayID)
{
    // The search is written once, in the const overload. Casting the const away is allowed because
    // this overload is called on a non-const manager.
    return const_cast<Panel*>(std::as_const(*this).panelOf(displayID));
}

const NotchWindowManager::Panel* NotchWindowManager::panelOf(std::optional<DisplayID> displayID) const
{
    // Lets callers pass the model's optional display IDs straight in: nothing shown finds no
    // panel.
    if (!displayID)
        return nullptr;
    const auto found = std::find_if(m_panels.begin(), m_panels.end(),
        [&](const std::unique_ptr<Panel>& panel) { return panel->displayID == *displayID; });
    return found != m_panels.end() ? found->get() : nullptr;
}

NotchWindowManager::Panel* NotchWindowManager::openHomePanel()
{
    // Null while home is closed, and also when its display has no panel.
    return m_model.isExpanded() ? panelOf(m_model.expandedDisplayID()) : nullptr;
}

bool NotchWindowManager::isHomeOpenOn(DisplayID displayID) const
{
    return m_model.isExpanded() && m_model.expandedDisplayID() == displayID;
}

std::optional<NotchWindowManager::DisplayID> NotchWindowManager::chosenDisplay(
    std::optional<DisplayID> preferred) const
{
    if (m_panels.empty())
        return std::nullopt;
    // Returned even if no panel has this ID, so callers must look the panel up before they use it.
    if (preferred)
        return preferred;
    if (const auto under = displayIDUnderCursor())
        return under;
    // Reached when the desktop lists no displays while panels from before are still held.
    return m_panels.front()->displayID;
}

std::unique_ptr<NotchWindowManager::Panel> NotchWindowManager::makePanel(const NotchDisplay& display)
{
    const NotchGeometry notch = geometry(display);
    const HomeGeometry home(display.frame, display.visibleFrame, display.safeAreaTopInset,
        notch.introBarFrame().width(), std::nullopt);
    auto window = m_dependencies.makePanel(NotchPanelSetup { display.displayID, notch, home });
    // rebuildPanels() then leaves this display without a panel, and lookups for it give null.
    if (!window)
        return nullptr;
    auto panel = std::make_unique<Panel>(Panel { display.displayID, notch, home, std::move(window) });
    // Frame and handlers are set before the window is shown, so it appears in its place and ready
    // for input.
    panel->window->setFrame(notch.restingFrame(), false);
    connectHandlers(*panel);
    panel->window->orderFront();
    qCInfo(Log::panel()).noquote()
        << QStringLiteral("Notch %1 at %2").arg(display.displayID).arg(described(notch.restingFrame()));
    return panel;
}

void NotchWindowManager::rebuildPanels()
{
    // The old windows are hidden before their replacements are made and shown, so a display does
    // not show two notches at once.
    for (const auto& panel : m_panels)
        panel->window->orderOut();
    std::vector<std::unique_ptr<Panel>> panels;
    for (const NotchDisplay& display : m_dependencies.desktop.displays()) {
        if (auto panel = makePanel(display))
            panels.push_back(std::move(panel));
    }
    // Destroys the old panels. A Panel pointer must not be kept across this call; keep the
    // display's ID instead.
    m_panels = std::move(panels);
    // makePanel() used the resting frame, which leaves out the pill and the news badge.
    setIdleFrames();
    // The intro bar is the one thing that keeps its place across screens
    // changing.
    if (const auto& bar = m_model.introBar()) {
        if (Panel* panel = panelOf(bar->displayID))
            panel->window->setFrame(panel->geometry.introBarFrame(), false);
    }
    qCInfo(Log::panel()).noquote() << QStringLiteral("Notch windows: %1").arg(m_panels.size());
}

QRectF NotchWindowManager::idleFrameOf(const Panel& panel) const
{
    // With no pill and one piece of news the flags are false and true.
    return panel.geometry.idleFrame(m_model.pillStyle().has_value(), m_model.newsCount() >= 1);
}

void NotchWindowManager::setIdleFrame(Panel& panel)
{
    const DisplayID id = panel.displayID;
    // A phase that is closing still counts as showing, so the panel is not shrunk under an
    // animation that has yet to end.
    const auto showsOnPanel = [id](const NotchPhase& phase, const std::optional<DisplayID>& displayID) {
        return !phase.isClosed() && displayID == id;
    };
    // Whatever else the panel shows keeps its frame.
    if (isHomeOpenOn(id) || m_model.peekDisplayID() == id || showsOnPanel(m_model.textBox(), m_model.textBoxDisplayID())
        || (m_model.introBar() && m_model.introBar()->displayID == id)
        || showsOnPanel(m_model.helloPhase(), m_model.helloDisplayID())
        || showsOnPanel(m_model.noticePhase(), m_model.noticeDisplayID()))
        return;
    panel.window->setFrame(idleFrameOf(panel), false);
}

void NotchWindowManager::setIdleFrames()
{
    for (const auto& panel : m_panels)
        setIdleFrame(*panel);
}

QRectF NotchWindowManager::peekFrame(const Panel& panel) const
{
    // The height follows from the number of rows and the height of this display's resting notch,
    // so it can differ between displays.
    const double height
        = PeekContent::height(int(m_model.peekRows().size()), panel.geometry.restingFrame().height());
    return panel.geometry.peekFrame(height);
}

void NotchWindowManager::connectHandlers(Panel& panel)
{
    const QPointer guard { this };
    // The handlers keep the ID and not the panel, which rebuildPanels() may have destroyed by the
    // time one runs.
    const DisplayID id = panel.displayID;
    panel.window->setHandlers({
        .onClick =
            [guard, id] {
                if (guard)
                    guard->clicked(id);
            },
        .onHoverChanged =
            [guard, id](bool inside) {
                if (guard)
                    guard->hoverChanged(id, inside);
            },
        .onEscape =
            [guard] {
                if (guard)
                    guard->escapePressed();
            },
        .onDragEntered =
            [guard, id] {
                if (guard)
                    guard->dragEntered(id);
            },
        .onDropTargetChanged =
            [guard](bool target) {
                if (guard)
                    guard->m_model.setDropTarget(target);
            },
        .onFilesDropped =
            [guard](const QList<QUrl>& files) {
                if (guard)
                    guard->m_model.addFiles(files);
            },
    });
}

// ===== The model's reactions

void NotchWindowManager::pillShownChanged(bool shown)
{
    // An earlier wait must not shrink the panels under a pill that has come back.
    if (m_pillClose) {
        m_pillClose->cancel();
        m_pillClose.reset();
    }
    if (shown) {
        // Growing happens at once, to give the pill its room. Shrinking waits below, so that the
        // closing pill is not cut off.
        setIdleFrames();
        return;
    }
    // Each wait gets a token of its own, so cancelling one leaves the next alone.
    m_pillClose = CancelToken();
    detach(shrinkAfterPill(*m_pillClose), this, Log::panel());
}

QCoro::Task<void> NotchWindowManager::shrinkAfterPill(CancelToken cancelled)
{
    const QPointer guard { this };
    co_await m_dependencies.sleeper.sleep(NotchTiming::pillPanelShrink, cancelled);
    // The manager may have been destroyed during the sleep, so the guard is tested before any
    // member is read. A pill that is back keeps its room.
    if (!guard || cancelled.isCancelled() || m_model.pillStyle())
        co_return;
    // Still this wait's own token, as pillShownChanged() cancels the old one before it stores
    // another.
    m_pillClose.reset();
    setIdleFrames();
}

void NotchWindowManager::restingShapeChanged()
{
    // Until the pill has closed its frame stays; shrinkAfterPill() then works out the idle frames
    // afresh.
    if (m_model.pillStyle() || m_model.isPillClosing())
        return;
    setIdleFrames();
}

void NotchWindowManager::peekChanged(std::optional<DisplayID> displayID)
{
    // Goes through all panels because a peek can move from one display to another, and the one it
    // left must go back to idle. An empty ID matches none, so all of them do.
    for (const auto& panel : m_panels) {
        if (panel->displayID == displayID)
            panel->window->setFrame(peekFrame(*panel), false);
        else
            setIdleFrame(*panel);
    }
    if (!displayID)
        resetPeekHover();
}

void NotchWindowManager::peekRowsChanged()
{
    // Without a peek the ID is empty and nothing happens.
    if (Panel* panel = panelOf(m_model.peekDisplayID()))
        panel->window->setFrame(peekFrame(*panel), false);
}

void NotchWindowManager::textBoxChanged(bool open)
{
    if (open) {
        Panel* panel = panelOf(m_model.textBoxDisplayID());
        if (!panel)
            return;
        panel->window->setFrame(panel->geometry.textBoxFrame(), false);
        // Has to come before makeKey(), which on a NotchWindow only raises the window while the
        // keyboard is not allowed.
        panel->window->setAllowsKey(true);
        panel->window->makeKey();
        qCInfo(Log::panel()).noquote() << QStringLiteral("Text box on display %1").arg(panel->displayID);
        return;
    }
    // If home is open, its panel keeps its frame and the keyboard.
    const Panel* home = openHomePanel();
    for (const auto& panel : m_panels) {
        if (panel.get() == home)
            continue;
        // Read before the keyboard is disallowed, since that call may already take it away.
        const bool wasKey = panel->window->isKey();
        panel->window->setAllowsKey(false);
        setIdleFrame(*panel);
        // Hidden and shown again, the panel gives the keyboard back.
        if (wasKey) {
            panel->window->orderOut();
            panel->window->orderFront();
        }
    }
    // setIdleFrame() leaves a panel with a notice alone, so without this the panel would keep the
    // text box's size.
    if (!m_model.noticePhase().isClosed())
        noticeChanged(true);
}

void NotchWindowManager::helloChanged(bool shown)
{
    if (!shown) {
        setIdleFrames();
        // As after the text box: a notice on the same panel needs its own frame back.
        if (!m_model.noticePhase().isClosed())
            noticeChanged(true);
        return;
    }
    if (Panel* panel = panelOf(m_model.helloDisplayID())) {
        panel->window->setFrame(panel->homeGeometry.helloFrame(), false);
        panel->window->orderFront();
    }
}

void NotchWindowManager::noticeChanged(bool shown)
{
    if (!shown) {
        setIdleFrames();
        return;
    }
    if (Panel* panel = panelOf(m_model.noticeDisplayID())) {
        // The button changes the frame asked for, so a notice without one gets a different frame.
        const bool hasButton = m_model.notice() && m_model.notice()->button;
        panel->window->setFrame(panel->homeGeometry.noticeFrame(hasButton), false);
        panel->window->orderFront();
    }
}

void NotchWindowManager::screensChanged()
{
    const QDateTime now = m_dependencies.clock.now();
    // What the notch shows is put away before the panels are replaced, as its display may be gone
    // and setIdleFrame() passes over panels still marked as showing something. The intro bar is
    // left for rebuildPanels() to place.
    m_model.hidePeek();
    resetPeekHover();
    m_model.closeTextBox(now);
    collapse(false);
    m_model.hideMorningHello(false, now);
    m_model.hideNotice(false, now);
    rebuildPanels();
}

// ===== A panel's handlers

void NotchWindowManager::clicked(DisplayID displayID)
{
    const auto showsOn = [displayID](const NotchPhase& phase, const std::optional<DisplayID>& shownOn) {
        return !phase.isClosed() && shownOn == displayID;
    };
    // The pill, the text box and whatever the notch shows itself take the
    // click there.
    if (m_model.isShowingStatusPill() || !m_model.textBox().isClosed() || m_model.peekDisplayID() == displayID
        || showsOn(m_model.helloPhase(), m_model.helloDisplayID())
        || showsOn(m_model.noticePhase(), m_model.noticeDisplayID()) || isHomeOpenOn(displayID))
        return;
    // Home is open on another display here. With home on display 1, a click on display 2 closes it
    // and does not move it over.
    if (m_model.isExpanded())
        collapse(true);
    else
        expand(displayID);
}

void NotchWindowManager::escapePressed()
{
    // A shortcut being recorded keeps Escape.
    if (m_model.settingsModel() && m_model.settingsModel()->claimsEscape())
        return;
    // The model has the first say; true means it used the key, and nothing else closes.
    if (m_model.escapePressed())
        return;
    // One press closes one thing: the text box if it is not closed, otherwise home.
    if (m_model.textBox().isClosed())
        collapse(true);
    else
        m_model.closeTextBox(m_dependencies.clock.now());
}

void NotchWindowManager::dragEntered(DisplayID displayID)
{
    // While the status pill shows, a drag does not open home.
    if (!m_model.isShowingStatusPill())
        expandForDrop(displayID);
}

} // namespace velkin
