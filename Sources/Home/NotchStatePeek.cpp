// The quick peek under an idle notch: where it is open, whether it may open,
// what a click in it opens, and the hover state it clears when it closes.
// The hover timing lives in the notch windows.
#include "Home/NotchState.h"

#include "Core/HomeLayout/PeekContent.h"

namespace velkin {

// Holds the peek's one display and hover state, and decides when it may appear. canPeek() only
// answers; showPeek() does not ask it, so the check is the caller's to make. Clicks come in
// through openFromPeek() or openPeekFile(), which do their work and then close through hidePeek(),
// where hover state and pushed cursor are cleared together.
void NotchState::setHoveredPeekFile(const std::optional<QString>& path)
{
    assign(m_hoveredPeekFile, path, &NotchState::hoveredPeekFileChanged);
}

void NotchState::setHoveredPeekRow(const std::optional<PeekRow>& row)
{
    assign(m_hoveredPeekRow, row, &NotchState::hoveredPeekRowChanged);
}

void NotchState::setPeekCursorPushed(bool pushed)
{
    assign(m_peekCursorPushed, pushed, &NotchState::peekCursorPushedChanged);
}

QList<PeekRow> NotchState::peekRows() const
{
    return PeekContent::rows(m_store ? m_store->chats() : QList<Chat>(), showsSuggestionsRow());
}

bool NotchState::canPeek(quint32 displayID) const
{
    // An unset display counts as elsewhere. With a notice open on display 2, a peek may open on 1
    // but not on 2.
    const auto elsewhere = [displayID](const std::optional<DisplayID>& shownOn) {
        return !shownOn || *shownOn != displayID;
    };
    return !m_isExpanded && m_textBox.isClosed() && !m_isDropTarget && m_activity == BuddyMode::followingCursor()
        && !m_dictation && (!m_introBar || m_introBar->displayID != displayID)
        && (m_helloPhase.isClosed() || elsewhere(m_helloDisplayID))
        && (m_noticePhase.isClosed() || elsewhere(m_noticeDisplayID));
}

void NotchState::showPeek(quint32 displayID)
{
    // With no peek open the optional is empty and equals no display, so the first call passes.
    // Moving from display 1 to 2 changes the ID directly, without a hide in between.
    if (m_peekDisplayID == displayID)
        return;
    m_peekDisplayID = displayID;
    Q_EMIT peekDisplayIDChanged();
    if (m_callbacks.onPeekChanged)
        m_callbacks.onPeekChanged(displayID);
}

void NotchState::hidePeek()
{
    if (!m_peekDisplayID)
        return;
    assign(m_peekDisplayID, std::optional<DisplayID>(), &NotchState::peekDisplayIDChanged);
    setHoveredPeekFile(std::nullopt);
    setHoveredPeekRow(std::nullopt);
    // However the peek closes, the cursor it pushed comes off.
    if (m_peekCursorPushed) {
        if (m_dependencies.popCursor)
            m_dependencies.popCursor();
        setPeekCursorPushed(false);
    }
    if (m_callbacks.onPeekChanged)
        m_callbacks.onPeekChanged(std::nullopt);
}

void NotchState::openFromPeek(const PeekTarget& target)
{
    // Copied first because hidePeek() empties the member, and the panel should expand on the
    // display the peek was on.
    const auto displayID = m_peekDisplayID;
    switch (target.kind()) {
    case PeekTarget::Kind::Chat:
        openChat(*target.chatID());
        break;
    case PeekTarget::Kind::Suggestions:
        openSuggestions();
        break;
    case PeekTarget::Kind::Apps:
        openSettings(SettingsPage::Integrations);
        break;
    // Opens home on whatever page it already has.
    case PeekTarget::Kind::Home:
        break;
    }
    hidePeek();
    if (m_callbacks.onExpandRequested)
        m_callbacks.onExpandRequested(displayID);
}

void NotchState::openPeekFile(const WozzleFile& file, const QUuid& chatID)
{
    const auto chat = m_store ? m_store->chat(chatID) : std::nullopt;
    const auto path = chat ? wozzleFilePath(*chat, file.path) : std::nullopt;
    // A file that cannot be resolved leaves the peek open.
    if (!path)
        return;
    openResolvedFile(*path);
    hidePeek();
}

} // namespace velkin
