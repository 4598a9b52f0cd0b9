/*
 * Keeps the displayed values of the suggestions row in step with a NotchState. Setters and
 * followed state signals lead to refresh(), which derives the whole row anew and emits one shared
 * signal if something differs. Clicks and hovering go the other way, through open() and hover()
 * into the state, so this object holds only copies of what it shows.
 */
#include "Home/Suggestions/SuggestionsRowPresenter.h"

#include "Core/Chats/ChatText.h"
#include "Core/DailySuggestions/SuggestionCopy.h"
#include "Core/DailySuggestions/SuggestionRules.h"
#include "Core/Stores/ChatStore.h"
#include "Core/Support/Calendar.h"
#include "Home/NotchState.h"
#include "Home/NotchStateLink.h"

namespace velkin {

SuggestionsRowPresenter::SuggestionsRowPresenter(QObject* parent)
    : QObject(parent)
{
}

SuggestionsRowPresenter::~SuggestionsRowPresenter() = default;

NotchState* SuggestionsRowPresenter::state() const
{
    return m_state;
}

void SuggestionsRowPresenter::setState(NotchState* state)
{
    // When follow() returns false, nothing is announced or recomputed. Otherwise the row is
    // refreshed here directly, without waiting for the new state's next signal.
    if (!NotchStateLink::follow(*this, m_state, state,
            { &NotchState::storeChanged, &NotchState::suggestionsChanged, &NotchState::suggestionsPageChanged,
                &NotchState::homePageChanged, &NotchState::isSuggestionsRowHoveredChanged },
            [this] { refresh(); }))
        return;
    Q_EMIT stateChanged();
    refresh();
}

void SuggestionsRowPresenter::setNow(const QDateTime& now)
{
    if (now == m_now)
        return;
    m_now = now;
    Q_EMIT nowChanged();
    refresh();
}

QString SuggestionsRowPresenter::title() const
{
    return SuggestionCopy::rowTitle.toString();
}

// Without a state the locals keep their defaults, so the row empties and counts as unseen.
void SuggestionsRowPresenter::refresh()
{
    QStringList titles;
    std::optional<QDateTime> checkedAt;
    bool seen = false;
    bool selected = false;
    bool hovered = false;
    if (m_state) {
        for (const PendingSuggestion& card : m_state->pendingSuggestions())
            titles.append(card.title);
        if (const auto& suggestions = m_state->suggestions()) {
            checkedAt = suggestions->checkedAt();
            seen = suggestions->isSeen();
        }
        selected = m_state->store() && m_state->store()->page() == HomePage::suggestions();
        hovered = m_state->isSuggestionsRowHovered();
    }
    // Three cards give "3", while none gives an empty string instead of "0".
    const QString count = titles.isEmpty() ? QString() : QString::number(titles.size());
    // The time needs both a batch and a valid `now`, so it stays empty until setNow() has supplied
    // one.
    const QString time
        = checkedAt && m_now.isValid() ? ChatText::rowTime(*checkedAt, m_now, Calendar::system()) : QString();
    const QString preview = SuggestionRules::rowPreview(titles);
    if (count == m_count && time == m_time && preview == m_preview && selected == m_isSelected && !seen == m_isUnseen
        && hovered == m_isHovered)
        return;
    m_count = count;
    m_time = time;
    m_preview = preview;
    m_isSelected = selected;
    m_isUnseen = !seen;
    m_isHovered = hovered;
    Q_EMIT rowChanged();
}

void SuggestionsRowPresenter::open()
{
    if (m_state)
        m_state->openSuggestions();
}

void SuggestionsRowPresenter::hover(bool hovered)
{
    // The hover flag lives in the state, and an unchanged value is not written again.
    if (m_state && hovered != m_state->isSuggestionsRowHovered())
        m_state->setSuggestionsRowHovered(hovered);
}

} // namespace velkin
