/*
 * Holds the suggestion state in memory and carries each change to listeners and the archive. Most
 * operations edit a copy, which replaces the state if it differs, is announced and is then written
 * at once. Drafts are edited in place and written after a delay. Both ways end in the same save,
 * whose result goes to the retry helper, and that helper can call the save again. The rules for
 * history, waiting cards and mornings are applied here but worked out elsewhere.
 */
#include "Core/DailySuggestions/SuggestionStore.h"

#include "Core/DailySuggestions/MorningRules.h"
#include "Core/DailySuggestions/SuggestionRules.h"

namespace velkin {

// Members are set up in the order the class declares them, so the dependencies and config must
// stay declared before the two save helpers that read them. The parameter has been moved from by
// then, which is why the helpers take the sleeper from the member.
SuggestionStore::SuggestionStore(Dependencies dependencies, Config config, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
    , m_config(config)
    , m_pendingSave(m_dependencies.sleeper, m_config.saveDebounce, [this] { saveNow(); }, this)
    , m_saves({ SavedData::Suggestions, [this] { saveNow(); }, &m_dependencies.sleeper })
{
}

SuggestionStore::~SuggestionStore() = default;

std::optional<Suggestion> SuggestionStore::card(const QUuid& cardID) const
{
    const Suggestion* found = m_state.batch ? m_state.batch->card(cardID) : nullptr;
    return found ? std::optional(*found) : std::nullopt;
}

void SuggestionStore::loadFromArchive()
{
    if (!m_dependencies.archive)
        return;
    SuggestionState loaded = m_dependencies.archive->load();
    // Set before the comparison, so that a difference in this flag alone still counts as a change.
    loaded.isRevealed = true;
    if (loaded == m_state)
        return;
    m_state = std::move(loaded);
    Q_EMIT changed();
    if (m_onChange)
        m_onChange();
}

void SuggestionStore::saveNow()
{
    // Cancelled first, because this write already holds what the scheduled one would have saved.
    m_pendingSave.cancel();
    if (m_dependencies.archive)
        m_saves.settle(m_dependencies.archive->save(m_state));
}

void SuggestionStore::clear()
{
    // Written even if the state in memory is already empty, so that the archive is overwritten
    // too.
    update([](SuggestionState& state) { state = {}; }, Save::Always);
}

void SuggestionStore::replaceBatch(QList<Suggestion> cards)
{
    // One reading of the clock serves both the history's age limit and the new batch's check time.
    const QDateTime now = this->now();
    update(
        [&](SuggestionState& state) {
            // This has to run before the batch is replaced below, which discards the old cards.
            // Each entry carries the time the batch was seen, not the present time, so one seen 14
            // days ago is dropped right away.
            if (state.batch && state.batch->seenAt) {
                for (const Suggestion& card : state.batch->cards) {
                    if (card.answer)
                        continue;
                    state.answered = SuggestionRules::history(state.answered,
                        AnsweredSuggestion { card.wozzleName, card.title, AnsweredSuggestion::Answer::Seen,
                            std::nullopt, *state.batch->seenAt },
                        now);
                }
            }
            // The fresh identifier no longer matches a greeting armed for the old batch, so
            // helloDecision hides it until armHello runs again.
            state.batch = SuggestionBatch { QUuid::createUuid(), now, std::nullopt, std::move(cards) };
        },
        Save::Always);
}

void SuggestionStore::noteAttempt()
{
    const QDateTime now = this->now();
    update(
        [&](SuggestionState& state) {
            state.lastAttemptAt = now;
            // Each attempt starts as reachable, so noteUnreachable must follow noteAttempt to
            // shorten the wait from 3600 to 120 seconds.
            state.lastAttemptUnreachable = false;
        },
        Save::Always);
}

void SuggestionStore::noteUnreachable()
{
    update([](SuggestionState& state) { state.lastAttemptUnreachable = true; });
}

void SuggestionStore::setRevealed(bool revealed)
{
    update([&](SuggestionState& state) { state.isRevealed = revealed; });
}

void SuggestionStore::answer(const QUuid& cardID, const SuggestionAnswer& answer)
{
    const QDateTime now = this->now();
    update([&](SuggestionState& state) {
        Suggestion* card = state.batch ? state.batch->card(cardID) : nullptr;
        // A second answer leaves the copy untouched, so nothing is announced or saved.
        if (!card || card->answer)
            return;
        card->answer = answer;
        const auto* no = std::get_if<SuggestionAnswer::No>(&answer.value);
        // Any answer other than a no is recorded as a yes, without a reason. The entry is dated by
        // the answer itself, while the present time only serves to trim the history.
        const AnsweredSuggestion entry { card->wozzleName, card->title,
            no ? AnsweredSuggestion::Answer::No : AnsweredSuggestion::Answer::Yes,
            no ? no->reason : std::nullopt, answer.at() };
        if (answer.isYes()) {
            state.morning.ignoredMornings = 0;
            // Were the dismissal left in place, the next settling would count it as an ignored
            // morning despite the yes.
            state.morning.dismissedBatchID.reset();
        }
        state.answered = SuggestionRules::history(state.answered, entry, now);
    });
}

void SuggestionStore::applyRevision(const QUuid& cardID, const SuggestionCard& revised)
{
    update(
        [&](SuggestionState& state) {
            Suggestion* card = state.batch ? state.batch->card(cardID) : nullptr;
            // An unknown card changes nothing, though the state is still written.
            if (!card)
                return;
            card->title = revised.title;
            card->body = revised.body;
            card->task = revised.task;
            card->source = revised.source;
            card->adjustDraft.clear();
        },
        Save::Always);
}

void SuggestionStore::settleMorning(const Calendar& calendar)
{
    const QDateTime now = this->now();
    // Repeated calls in a settled morning return equal bookkeeping, so they cost no signal and no
    // save.
    update([&](SuggestionState& state) { state.morning = MorningRules::settle(state.morning, now, calendar); });
}

void SuggestionStore::armHello()
{
    update([](SuggestionState& state) {
        if (state.batch)
            state.morning.helloBatchID = state.batch->id;
    });
}

void SuggestionStore::endHello(bool dismissed)
{
    update([&](SuggestionState& state) {
        // Taking the identifier out also disarms the greeting. A second call finds nothing armed
        // and leaves an earlier dismissal as it was.
        const std::optional<QUuid> armed = std::exchange(state.morning.helloBatchID, std::nullopt);
        if (armed && dismissed)
            state.morning.dismissedBatchID = armed;
    });
}

void SuggestionStore::endRest()
{
    // The settled morning is kept, so ending the rest does not make today's morning settle again.
    update([](SuggestionState& state) {
        state.morning.restUntil.reset();
        state.morning.dismissedBatchID.reset();
        state.morning.ignoredMornings = 0;
    });
}

std::optional<QUuid> SuggestionStore::batchID() const
{
    return m_state.batch ? std::optional(m_state.batch->id) : std::nullopt;
}

std::optional<QDateTime> SuggestionStore::checkedAt() const
{
    return m_state.batch ? std::optional(m_state.batch->checkedAt) : std::nullopt;
}

QList<PendingSuggestion> SuggestionStore::pending(const QList<Chat>& chats) const
{
    QList<PendingSuggestion> shown;
    // Only cards that passed the rules' filter are handed on, already carrying their agent's
    // current name.
    for (const Suggestion& card : SuggestionRules::pending(m_state.batch, chats)) {
        shown.append({ card.id, card.wozzleName, card.title, card.noDraft, card.adjustDraft, card.wozzleChatID,
            card.body, card.source });
    }
    return shown;
}

void SuggestionStore::markSeen()
{
    const QDateTime now = this->now();
    update([&](SuggestionState& state) {
        // The first sighting stays: later calls must not move the time that history entries are
        // dated by.
        if (state.batch && !state.batch->seenAt)
            state.batch->seenAt = now;
    });
}

void SuggestionStore::noteOpened()
{
    // Opening counts as interest, so the dismissal and the count are cleared together. A rest
    // already running is left alone.
    update([](SuggestionState& state) {
        state.morning.helloBatchID.reset();
        state.morning.dismissedBatchID.reset();
        state.morning.ignoredMornings = 0;
    });
}

void SuggestionStore::setNoDraft(const QUuid& cardID, const QString& text)
{
    editCard(cardID, [&](Suggestion& card) { card.noDraft = text; });
}

void SuggestionStore::setAdjustDraft(const QUuid& cardID, const QString& text)
{
    editCard(cardID, [&](Suggestion& card) { card.adjustDraft = text; });
}

void SuggestionStore::editCard(const QUuid& cardID, const std::function<void(Suggestion&)>& change)
{
    // The pointer leads into the live state, so the change takes effect without a copy of the
    // whole state.
    Suggestion* card = m_state.batch ? m_state.batch->card(cardID) : nullptr;
    if (card) {
        // The copy tells whether the text really changed; setting the same draft again announces
        // nothing.
        const Suggestion before = *card;
        change(*card);
        if (*card != before) {
            Q_EMIT changed();
            if (m_onChange)
                m_onChange();
        }
    }
    // Reached even without a change, so each call schedules a save.
    scheduleSave();
}

void SuggestionStore::update(const std::function<void(SuggestionState&)>& change, Save save)
{
    // The change works on a copy, so listeners see the state either before it or after all of it.
    SuggestionState next = m_state;
    change(next);
    const bool differs = next != m_state;
    if (differs) {
        // Replaced before the announcement, so a listener that reads the store gets the new state.
        m_state = std::move(next);
        Q_EMIT changed();
        if (m_onChange)
            m_onChange();
    }
    // Saving comes after the listeners have run and writes the state as it is then, including
    // changes they made directly through the store.
    if (differs || save == Save::Always)
        saveNow();
}

void SuggestionStore::scheduleSave()
{
    if (m_dependencies.archive)
        m_pendingSave.schedule();
}

} // namespace velkin
