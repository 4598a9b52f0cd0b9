// The home panel's life as the notch windows report it, its size during and
// after an edge resize, the home tour's flags and the key gates.
#include "Notch/NotchModel.h"

namespace velkin {

void NotchModel::setExpanded(bool expanded)
{
    assign(m_isExpanded, expanded, &NotchModel::isExpandedChanged);
}

void NotchModel::setExpandedDisplayID(const std::optional<DisplayID>& displayID)
{
    assign(m_expandedDisplayID, displayID, &NotchModel::expandedDisplayIDChanged);
}

void NotchModel::setDropTarget(bool target)
{
    assign(m_isDropTarget, target, &NotchModel::isDropTargetChanged);
}

void NotchModel::setHomeTourRunning(bool running)
{
    assign(m_isHomeTourRunning, running, &NotchModel::isHomeTourRunningChanged);
}

void NotchModel::setFinishedHomeTour(bool finished)
{
    assign(m_hasFinishedHomeTour, finished, &NotchModel::hasFinishedHomeTourChanged);
}

void NotchModel::setShortcutsOpen(bool open)
{
    assign(m_isShortcutsOpen, open, &NotchModel::isShortcutsOpenChanged);
}

// Stores and signals by hand, so observers hear about every call, even one that replaces no value
// with no value.
void NotchModel::setHomeResizeStart(const std::optional<HomeResizeStart>& start)
{
    m_homeResizeStart = start;
    Q_EMIT homeResizeStartChanged();
}

void NotchModel::setHomeSizeBeforeResize(const std::optional<QSizeF>& size)
{
    assign(m_homeSizeBeforeResize, size, &NotchModel::homeSizeBeforeResizeChanged);
}

void NotchModel::setHomeResizeCursorPushed(bool pushed)
{
    assign(m_homeResizeCursorPushed, pushed, &NotchModel::homeResizeCursorPushedChanged);
}

// Both flags count: a tour running again after it was once finished still hides the chrome until
// it stops.
bool NotchModel::showsHomeChrome() const
{
    return m_hasFinishedHomeTour && !m_isHomeTourRunning;
}

// Clears the marks of an earlier close, so a panel reopened while still closing does not keep that
// close's time and display beside its new opening time.
void NotchModel::homeWillOpen(const QDateTime& now)
{
    assign(m_homeOpenedAt, std::optional(now), &NotchModel::homeOpenedAtChanged);
    assign(m_homeClosingSince, std::optional<QDateTime>(), &NotchModel::homeClosingSinceChanged);
    assign(m_homeClosingDisplayID, std::optional<DisplayID>(), &NotchModel::homeClosingDisplayIDChanged);
}

// Settles everything tied to the open panel first, then records when and where it closes. The
// closing time and display stay set until homeDidClose or homeWillOpen clears them.
void NotchModel::homeWillClose(DisplayID displayID, const QDateTime& now)
{
    closeHomesTransients();
    setHomeResizeStart(std::nullopt);
    // The flag pairs each pop with one push. Clearing it afterwards keeps a second close from
    // popping a cursor that this panel did not push.
    if (m_homeResizeCursorPushed) {
        if (m_dependencies.popCursor)
            m_dependencies.popCursor();
        setHomeResizeCursorPushed(false);
    }
    assign(m_homeClosingSince, std::optional(now), &NotchModel::homeClosingSinceChanged);
    assign(m_homeClosingDisplayID, std::optional(displayID), &NotchModel::homeClosingDisplayIDChanged);
    releaseForClosedPanel();
}

// Repeats the clean-up of homeWillClose, which catches whatever was opened or pressed while the
// panel was closing.
void NotchModel::homeDidClose()
{
    closeHomesTransients();
    assign(m_homeClosingSince, std::optional<QDateTime>(), &NotchModel::homeClosingSinceChanged);
    assign(m_homeClosingDisplayID, std::optional<DisplayID>(), &NotchModel::homeClosingDisplayIDChanged);
    releaseForClosedPanel();
}

void NotchModel::closeHomesTransients()
{
    setShortcutsOpen(false);
    setPendingDeleteChatID(std::nullopt);
}

// A closed panel leaves no press without its release and nothing running on
// the settings pages.
void NotchModel::releaseForClosedPanel()
{
    if (m_isTalkButtonHeld)
        talk(false);
    if (m_settingsModel)
        m_settingsModel->hidden();
}

// Undoes one layer per press and returns whether the press was used. With the shortcuts open over
// a pending delete, the first press closes the shortcuts, the second drops the delete, and the
// next reaches the suggestion check.
bool NotchModel::escapePressed()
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

// Refuses the character when a field already has focus, on the settings and suggestions pages, and
// while a chat is being renamed or waits for its delete to be confirmed.
bool NotchModel::acceptsTypedCharacter(bool fieldHasFocus) const
{
    const HomePage shown = page();
    return !fieldHasFocus && !shown.isSettings() && shown != HomePage::suggestions() && !m_renamingChatID
        && !m_pendingDeleteChatID;
}

void NotchModel::toggleShortcuts()
{
    m_isShortcutsOpen = !m_isShortcutsOpen;
    Q_EMIT isShortcutsOpenChanged();
}

ShortcutBinding NotchModel::binding(ShortcutAction action) const
{
    return m_settingsModel ? m_settingsModel->binding(action) : ShortcutBinding::standard(action);
}

// The callback sits outside the assignment, so it runs on every call, even when the size stays the
// same.
void NotchModel::setHomeSize(const std::optional<QSizeF>& size)
{
    assign(m_homeSize, size, &NotchModel::homeSizeChanged);
    if (m_callbacks.onHomeSizeChanged)
        m_callbacks.onHomeSizeChanged();
}

// Goes through setHomeSize, so onHomeSizeChanged runs before onHomeSizeCommitted.
void NotchModel::commitHomeSize(const std::optional<QSizeF>& size)
{
    setHomeSize(size);
    if (m_callbacks.onHomeSizeCommitted)
        m_callbacks.onHomeSizeCommitted(size);
}

// Runs neither size callback, so a size put in place here is not reported as a change or a commit.
void NotchModel::loadHomeSize(const std::optional<QSizeF>& size)
{
    assign(m_homeSize, size, &NotchModel::homeSizeChanged);
}

} // namespace velkin
