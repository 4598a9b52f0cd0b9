// The home panel's life as the notch windows report it, its size during and
// after an edge resize, the home tour's flags and the key gates.
#include "Home/NotchState.h"

namespace velkin {

// Tracks the home panel from opening to closed and gates the keys meant for it. homeWillOpen()
// stamps the opening and wipes the marks of an earlier close; homeWillClose() sets those marks,
// and homeDidClose() removes them. Both closing steps drop the open overlays and release the talk
// button, and the second finds little left to do when the first has run. The tour flag set here
// also makes the composer refuse sends and talk presses.
void NotchState::setExpanded(bool expanded)
{
    assign(m_isExpanded, expanded, &NotchState::isExpandedChanged);
    if (!expanded)
        hideHomeNotice();
}

void NotchState::setExpandedDisplayID(const std::optional<DisplayID>& displayID)
{
    assign(m_expandedDisplayID, displayID, &NotchState::expandedDisplayIDChanged);
}

void NotchState::setDropTarget(bool target)
{
    assign(m_isDropTarget, target, &NotchState::isDropTargetChanged);
}

void NotchState::setHomeTourRunning(bool running)
{
    assign(m_isHomeTourRunning, running, &NotchState::isHomeTourRunningChanged);
}

void NotchState::refuseShortcut()
{
    if (m_isHomeTourRunning)
        refuse(HomeRefusal::Shortcut);
}

void NotchState::setFinishedHomeTour(bool finished)
{
    assign(m_hasFinishedHomeTour, finished, &NotchState::hasFinishedHomeTourChanged);
}

void NotchState::setOffersQuit(bool offers)
{
    assign(m_offersQuit, offers, &NotchState::offersQuitChanged);
}

void NotchState::quit()
{
    if (m_callbacks.onQuit)
        m_callbacks.onQuit();
}

void NotchState::setShortcutsOpen(bool open)
{
    // The time moves only on a real change and is set before the flag, so whoever reacts to the
    // change signal already reads the new time.
    if (open != m_isShortcutsOpen)
        m_shortcutsToggledAt = m_dependencies.clock.now();
    assign(m_isShortcutsOpen, open, &NotchState::isShortcutsOpenChanged);
}

void NotchState::setMenuOpen(bool open)
{
    assign(m_isMenuOpen, open, &NotchState::isMenuOpenChanged);
}

void NotchState::setHomeResizeStart(const std::optional<HomeResizeStart>& start)
{
    m_homeResizeStart = start;
    Q_EMIT homeResizeStartChanged();
}

void NotchState::setHomeSizeBeforeResize(const std::optional<QSizeF>& size)
{
    assign(m_homeSizeBeforeResize, size, &NotchState::homeSizeBeforeResizeChanged);
}

void NotchState::setHomeResizeCursorPushed(bool pushed)
{
    assign(m_homeResizeCursorPushed, pushed, &NotchState::homeResizeCursorPushedChanged);
}

bool NotchState::showsHomeChrome() const
{
    return m_hasFinishedHomeTour && !m_isHomeTourRunning;
}

void NotchState::homeWillOpen(const QDateTime& now)
{
    assign(m_homeOpenedAt, std::optional(now), &NotchState::homeOpenedAtChanged);
    assign(m_homeClosingSince, std::optional<QDateTime>(), &NotchState::homeClosingSinceChanged);
    assign(m_homeClosingDisplayID, std::optional<DisplayID>(), &NotchState::homeClosingDisplayIDChanged);
}

void NotchState::homeWillClose(DisplayID displayID, const QDateTime& now)
{
    closeHomesTransients();
    setHomeResizeStart(std::nullopt);
    // The flag pairs one pop with the cursor that was pushed; clearing it keeps a second close
    // from popping a cursor that belongs to someone else.
    if (m_homeResizeCursorPushed) {
        if (m_dependencies.popCursor)
            m_dependencies.popCursor();
        setHomeResizeCursorPushed(false);
    }
    assign(m_homeClosingSince, std::optional(now), &NotchState::homeClosingSinceChanged);
    assign(m_homeClosingDisplayID, std::optional(displayID), &NotchState::homeClosingDisplayIDChanged);
    releaseForClosedPanel();
}

void NotchState::homeDidClose()
{
    closeHomesTransients();
    assign(m_homeClosingSince, std::optional<QDateTime>(), &NotchState::homeClosingSinceChanged);
    assign(m_homeClosingDisplayID, std::optional<DisplayID>(), &NotchState::homeClosingDisplayIDChanged);
    releaseForClosedPanel();
}

void NotchState::closeHomesTransients()
{
    setShortcutsOpen(false);
    setPendingDeleteChatID(std::nullopt);
}

// A closed panel leaves no press without its release and nothing running on
// the settings pages.
void NotchState::releaseForClosedPanel()
{
    // Goes through talk() so that onTalk hears the release as well as the flag being cleared.
    if (m_isTalkButtonHeld)
        talk(false);
    if (m_settingsModel)
        m_settingsModel->hidden();
}

// Folds away one layer per press, in a fixed order: the shortcuts, then the pending delete, then
// the suggestion field. With the shortcuts and a pending delete both open, it takes two presses.
// False means there was nothing here to close and the key is still unused.
bool NotchState::escapePressed()
{
    if (m_isShortcutsOpen) {
        setShortcutsOpen(false);
        return true;
    }
    if (m_pendingDeleteChatID) {
        setPendingDeleteChatID(std::nullopt);
        return true;
    }
    if (page() == HomePage::suggestions() && suggestionField()) {
        dismissSuggestionField();
        return true;
    }
    return false;
}

// True only when no field, menu, rename or delete question could want the key, and the page is
// neither settings nor suggestions.
bool NotchState::acceptsTypedCharacter(bool fieldHasFocus) const
{
    const HomePage shown = page();
    return !fieldHasFocus && !m_isMenuOpen && !shown.isSettings() && shown != HomePage::suggestions()
        && !m_renamingChatID && !m_pendingDeleteChatID;
}

void NotchState::toggleShortcuts()
{
    setShortcutsOpen(!m_isShortcutsOpen);
}

ShortcutBinding NotchState::binding(ShortcutAction action) const
{
    // Without a settings model the standard binding stands in, so there is a binding to show
    // either way.
    return m_settingsModel ? m_settingsModel->binding(action) : ShortcutBinding::standard(action);
}

void NotchState::setHomeSize(const std::optional<QSizeF>& size)
{
    assign(m_homeSize, size, &NotchState::homeSizeChanged);
    if (m_callbacks.onHomeSizeChanged)
        m_callbacks.onHomeSizeChanged();
}

// Reports twice, first as a size change and then as a committed size. setHomeSize() alone gives
// just the first.
void NotchState::commitHomeSize(const std::optional<QSizeF>& size)
{
    setHomeSize(size);
    if (m_callbacks.onHomeSizeCommitted)
        m_callbacks.onHomeSizeCommitted(size);
}

// Sets the size without calling onHomeSizeChanged or onHomeSizeCommitted, unlike the two setters
// above.
void NotchState::loadHomeSize(const std::optional<QSizeF>& size)
{
    assign(m_homeSize, size, &NotchState::homeSizeChanged);
}

} // namespace velkin
