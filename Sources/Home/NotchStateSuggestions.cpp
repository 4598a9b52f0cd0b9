// The suggestions page: which card is in view, which answer field is open on
// it and which cards are being revised. Cards, answers and the fields'
// drafts live in the suggestion store; answers leave through the suggestion
// preparer.
#include "Home/NotchState.h"

#include "Core/Notch/SuggestionPaging.h"
#include "Core/Support/Detach.h"
#include "Core/Support/Text.h"

#include <QPointer>

namespace velkin {

void NotchState::setSuggestionsRowHovered(bool hovered)
{
    assign(m_isSuggestionsRowHovered, hovered, &NotchState::isSuggestionsRowHoveredChanged);
}

void NotchState::setSuggestionCardID(const std::optional<QUuid>& cardID)
{
    assign(m_suggestionCardID, cardID, &NotchState::suggestionCardIDChanged);
}

void NotchState::setOpenField(const std::optional<OpenSuggestionField>& field)
{
    assign(m_openSuggestionField, field, &NotchState::suggestionsPageChanged);
}

QList<PendingSuggestion> NotchState::pendingSuggestions() const
{
    if (!m_suggestions)
        return {};
    return m_suggestions->pending(m_store ? m_store->chats() : QList<Chat>());
}

QList<QUuid> NotchState::pendingSuggestionIDs() const
{
    QList<QUuid> ids;
    for (const PendingSuggestion& card : pendingSuggestions())
        ids.append(card.id);
    return ids;
}

// The stored card id is only a preference, checked against the pending list on each call. When it
// is unset or its card is no longer pending, the first pending card stands in: with A, B and C
// pending and B chosen the result is B, and once B drops out it is A, unless another id has been
// set meanwhile. Only an empty list gives nothing.
std::optional<PendingSuggestion> NotchState::currentSuggestion() const
{
    const QList<PendingSuggestion> pending = pendingSuggestions();
    if (pending.isEmpty())
        return std::nullopt;
    const auto chosen = std::find_if(pending.cbegin(), pending.cend(),
        [&](const PendingSuggestion& card) { return card.id == m_suggestionCardID; });
    return chosen != pending.cend() ? *chosen : pending.constFirst();
}

bool NotchState::isRevising(const std::optional<PendingSuggestion>& card) const
{
    return card && m_revisingSuggestionIDs.contains(card->id);
}

// The stored field is not cleared when the batch is replaced or another card comes into view; it
// just stops counting here. Read the open field through this method, since m_openSuggestionField
// alone may be stale.
std::optional<NotchState::SuggestionField> NotchState::suggestionField() const
{
    if (!m_openSuggestionField || !m_suggestions)
        return std::nullopt;
    // A field belongs to one card of one batch.
    const auto card = currentSuggestion();
    if (m_suggestions->batchID() != m_openSuggestionField->batchID || !card
        || card->id != m_openSuggestionField->cardID)
        return std::nullopt;
    return m_openSuggestionField->field;
}

// Stamps the field with the batch and card in view, which suggestionField() later compares.
// Without a field, a batch or a card there is nothing to tie it to, so any open field is closed.
void NotchState::setSuggestionField(const std::optional<SuggestionField>& field)
{
    const auto batchID = m_suggestions ? m_suggestions->batchID() : std::nullopt;
    const auto card = currentSuggestion();
    if (!field || !batchID || !card) {
        setOpenField(std::nullopt);
        return;
    }
    setOpenField(OpenSuggestionField { *batchID, card->id, *field });
}

// Each card keeps separate drafts for its no and adjust fields, so switching between the two shows
// different text.
QString NotchState::suggestionFieldText() const
{
    const auto field = suggestionField();
    const auto card = currentSuggestion();
    if (!field || !card)
        return {};
    return *field == SuggestionField::No ? card->noDraft : card->adjustDraft;
}

void NotchState::setSuggestionFieldText(const QString& text)
{
    const auto field = suggestionField();
    const auto card = currentSuggestion();
    if (!field || !card || !m_suggestions)
        return;
    if (*field == SuggestionField::No)
        m_suggestions->setNoDraft(card->id, text);
    else
        m_suggestions->setAdjustDraft(card->id, text);
}

bool NotchState::showsSuggestionsRow() const
{
    // A search of only spaces counts as empty and does not hide the row.
    return m_suggestions && m_suggestions->batchID() && m_suggestions->isRevealed() && suggestionsEnabled()
        && !m_isHomeTourRunning && Text::trimmedWhitespaceAndNewlines(m_searchText).isEmpty();
}

bool NotchState::suggestionsEnabled() const
{
    // Without a settings model, suggestions count as enabled.
    return !m_settingsModel || m_settingsModel->suggestsTasks();
}

bool NotchState::arrowsMoveSuggestions() const
{
    // While a field is open the arrows do not page, which would close that field.
    return page() == HomePage::suggestions() && !suggestionField() && !m_isMenuOpen;
}

bool NotchState::routesTalkToSuggestionField() const
{
    const auto card = currentSuggestion();
    return card && m_store && m_store->isHomeOpen() && page() == HomePage::suggestions() && suggestionField()
        && !isRevising(card);
}

std::optional<SuggestionOnScreen> NotchState::suggestionOnScreen() const
{
    if (!m_store || !m_store->isHomeOpen() || page() != HomePage::suggestions() || !suggestionsEnabled())
        return std::nullopt;
    const auto card = currentSuggestion();
    if (!card || isRevising(card))
        return std::nullopt;
    return SuggestionOnScreen { card->id, card->wozzleName, card->title };
}

void NotchState::openSuggestions()
{
    resetChatViews();
    setOpenField(std::nullopt);
    const QList<QUuid> pending = pendingSuggestionIDs();
    // The page starts on the first pending card, whichever was in view before.
    setSuggestionCardID(pending.isEmpty() ? std::nullopt : std::optional(pending.constFirst()));
    if (m_store)
        m_store->setPage(HomePage::suggestions());
    if (m_suggestions) {
        m_suggestions->markSeen();
        m_suggestions->noteOpened();
    }
    if (m_callbacks.onSuggestionsOpened)
        m_callbacks.onSuggestionsOpened();
}

// Asking for the card already in view does nothing, so its open field survives. The id is not
// checked here; one that is not pending makes currentSuggestion() fall back to the first card.
void NotchState::showSuggestion(const QUuid& cardID)
{
    const auto card = currentSuggestion();
    if (card && card->id == cardID)
        return;
    setOpenField(std::nullopt);
    setSuggestionCardID(cardID);
}

void NotchState::moveSuggestion(int delta)
{
    const QList<QUuid> pending = pendingSuggestionIDs();
    const auto card = currentSuggestion();
    const qsizetype position = card ? pending.indexOf(card->id) : -1;
    if (position < 0)
        return;
    // With three cards and the last in view, position 2 plus a delta of 1 gives 3, which is not
    // below the size, so the page stays put.
    const qsizetype target = position + delta;
    // Paging holds at both ends.
    if (target < 0 || target >= pending.size())
        return;
    showSuggestion(pending.at(target));
}

void NotchState::showNextSuggestionWrapping()
{
    const QList<QUuid> pending = pendingSuggestionIDs();
    const auto card = currentSuggestion();
    const qsizetype position = card ? pending.indexOf(card->id) : -1;
    if (pending.size() < 2 || position < 0)
        return;
    // From the last of three cards, (2 + 1) % 3 is 0, the first card. The check above also keeps
    // the divisor from being zero.
    showSuggestion(pending.at((position + 1) % pending.size()));
}

void NotchState::openSuggestionField(SuggestionField field)
{
    if (currentSuggestion())
        setSuggestionField(field);
}

// shownBefore must be read before the card is answered, while it still holds cardID among its
// neighbours.
void NotchState::moveOnFrom(const QUuid& cardID, const QList<QUuid>& shownBefore)
{
    setSuggestionCardID(SuggestionPaging::current(cardID, shownBefore));
}

void NotchState::dismissSuggestionField()
{
    const auto field = suggestionField();
    // A copy of the card, so its id stays usable after the decline has changed the store.
    const auto card = currentSuggestion();
    // A field that no longer belongs to the card in view is cleared without sending an answer.
    if (!field || !card) {
        setOpenField(std::nullopt);
        return;
    }
    // The field stays while its revision runs.
    if (isRevising(card))
        return;
    if (*field == SuggestionField::Adjust) {
        setOpenField(std::nullopt);
        return;
    }
    // Closing the no field unsent is a no without a reason.
    const QList<QUuid> shown = pendingSuggestionIDs();
    if (const auto actions = m_services.suggestionActions.lock())
        actions->decline(card->id, std::nullopt);
    setOpenField(std::nullopt);
    moveOnFrom(card->id, shown);
}

// Without an id this approves the card in view. A card that is being revised or is no longer
// pending is left alone, so a late second click does not approve it again.
void NotchState::approveSuggestion(const std::optional<QUuid>& cardID)
{
    const auto current = currentSuggestion();
    const auto target = cardID ? cardID : (current ? std::optional(current->id) : std::nullopt);
    if (!target || m_revisingSuggestionIDs.contains(*target))
        return;
    const QList<QUuid> shown = pendingSuggestionIDs();
    if (!shown.contains(*target))
        return;
    // Worked out before the approval, after which another card may count as current. Approving a
    // card that is not in view leaves the page and its open field as they are.
    const bool inView = current && current->id == *target;
    if (const auto actions = m_services.suggestionActions.lock())
        actions->approve(*target);
    if (inView) {
        setOpenField(std::nullopt);
        moveOnFrom(*target, shown);
    }
}

// True means that a revision has started. A no that was sent also returns false, as do a blank
// draft and a card already being revised.
bool NotchState::sendSuggestionField()
{
    const auto field = suggestionField();
    const auto card = currentSuggestion();
    if (!field || !card)
        return false;
    const QString text = Text::trimmedWhitespaceAndNewlines(suggestionFieldText());
    if (text.isEmpty() || isRevising(card))
        return false;
    if (*field == SuggestionField::No) {
        const QList<QUuid> shown = pendingSuggestionIDs();
        if (const auto actions = m_services.suggestionActions.lock())
            actions->decline(card->id, text);
        setOpenField(std::nullopt);
        moveOnFrom(card->id, shown);
        return false;
    }
    // Taken before the card is marked, so that a card is not left as revising with nothing to run
    // the revision.
    auto actions = m_services.suggestionActions.lock();
    if (!actions)
        return false;
    // Marked before the task starts, because this mark is what blocks a second send, an approval
    // and a dismissal until revise() removes it.
    m_revisingSuggestionIDs.insert(card->id);
    Q_EMIT revisingSuggestionIDsChanged();
    m_failedRevisionIDs.remove(card->id);
    Q_EMIT failedRevisionIDsChanged();
    detach(revise(std::move(actions), card->id, text), this, Log::panel());
    return true;
}

// The arguments are taken by value because the coroutine outlives the call that started it; its
// share of the actions keeps them alive across the wait.
QCoro::Task<void> NotchState::revise(std::shared_ptr<SuggestionActing> actions, QUuid cardID, QString change)
{
    // The state may be destroyed during the wait, so no member may be touched after it until this
    // guard has been checked.
    QPointer guard { this };
    auto revision = actions->revise(cardID, change);
    const bool revised = co_await std::move(revision);
    if (!guard)
        co_return;
    m_revisingSuggestionIDs.remove(cardID);
    Q_EMIT revisingSuggestionIDsChanged();
    if (!revised) {
        // The field and its draft stay for another try.
        m_failedRevisionIDs.insert(cardID);
        Q_EMIT failedRevisionIDsChanged();
        co_return;
    }
    const auto card = currentSuggestion();
    // The user may have paged on or opened the no field during the wait; only this card's adjust
    // field is closed.
    if (card && card->id == cardID && suggestionField() == SuggestionField::Adjust)
        setOpenField(std::nullopt);
}

void NotchState::acceptSpokenSuggestionText(const QString& text)
{
    if (!routesTalkToSuggestionField())
        return;
    const QString typed = suggestionFieldText();
    // Speech is added to what was typed: "Make it" and "shorter" become "Make it shorter", which
    // is then sent at once.
    setSuggestionFieldText(typed.isEmpty() ? text : typed + u' ' + text);
    sendSuggestionField();
}

} // namespace velkin
