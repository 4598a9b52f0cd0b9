#pragma once

#include "Core/Contracts/NotchSuggestions.h"
#include "Core/Suggestions/SuggestionArchiving.h"
#include "Core/Suggestions/SuggestionCard.h"
#include "Core/Suggestions/SuggestionState.h"
#include "Core/Support/DebouncedSave.h"
#include "Core/Support/SaveRetry.h"
#include "Core/Support/Calendar.h"
#include "Core/Support/Clock.h"
#include "Core/Support/Sleeper.h"

#include <QObject>
#include <QUuid>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace velkin {

// The one owner of the daily suggestions: the current batch with the user's
// answers and drafts, the answered history, the attempt bookkeeping, whether
// the suggestions may be shown, and the morning greeting's bookkeeping. Every
// change goes through an operation here, which saves the whole state at once,
// or, for the drafts typed into a card, a second after the last keystroke.
// A save that fails keeps the state in memory and is made again (`saves()`).
// Main thread only.
class SuggestionStore final : public QObject, public NotchSuggestions {
    Q_OBJECT
public:
    struct Dependencies {
        // Absent: nothing is loaded or saved.
        std::shared_ptr<SuggestionArchiving> archive;
        const Clock& clock;
        Sleeper& sleeper;
    };
    struct Config {
        // The wait of a save after a draft changed; zero saves at the next
        // event-loop turn.
        std::chrono::milliseconds saveDebounce { 1000 };
    };

    SuggestionStore(Dependencies dependencies, Config config, QObject* parent = nullptr);
    ~SuggestionStore() override;

    const SuggestionState& state() const { return m_state; }
    // How saving goes: failures, and saving again while they last.
    const SaveRetry& saves() const { return m_saves; }
    const std::optional<SuggestionBatch>& batch() const { return m_state.batch; }
    // That card of the current batch.
    std::optional<Suggestion> card(const QUuid& cardID) const;

    // Loads the archive's state, revealed. Saves nothing.
    void loadFromArchive();
    // Writes at once, ending a scheduled save.
    void saveNow();
    // Back to the empty state, saved.
    void clear();

    // A new batch of these cards, checked now. The unanswered cards of a seen
    // batch go into the history as seen.
    void replaceBatch(QList<Suggestion> cards);
    void noteAttempt();
    void noteUnreachable();
    void setRevealed(bool revealed);
    // Once per card; a yes also ends the count of dismissed mornings.
    void answer(const QUuid& cardID, const SuggestionAnswer& answer);
    // The server's revision of a card: its texts and source; the adjust
    // draft is emptied.
    void applyRevision(const QUuid& cardID, const SuggestionCard& revised);

    // The morning's bookkeeping settled for `now` in `calendar`.
    void settleMorning(const Calendar& calendar);
    // The greeting armed for the current batch.
    void armHello();
    // The greeting answered: disarmed, and recorded when dismissed.
    void endHello(bool dismissed);
    // Suggestions switched back on: no rest and no count.
    void endRest();

    // NotchSuggestions
    std::optional<QUuid> batchID() const override;
    bool isRevealed() const override { return m_state.isRevealed; }
    std::optional<QDateTime> checkedAt() const override;
    bool isSeen() const override { return m_state.batch && m_state.batch->seenAt; }
    QList<PendingSuggestion> pending(const QList<Chat>& chats) const override;
    void markSeen() override;
    void noteOpened() override;
    void setNoDraft(const QUuid& cardID, const QString& text) override;
    void setAdjustDraft(const QUuid& cardID, const QString& text) override;
    void setOnChange(std::function<void()> changed) override { m_onChange = std::move(changed); }

Q_SIGNALS:
    void changed();

private:
    enum class Save { IfChanged, Always };

    void update(const std::function<void(SuggestionState&)>& change, Save save = Save::IfChanged);
    void editCard(const QUuid& cardID, const std::function<void(Suggestion&)>& change);
    void scheduleSave();
    QDateTime now() const { return m_dependencies.clock.now(); }

    Dependencies m_dependencies;
    Config m_config;
    SuggestionState m_state;
    DebouncedSave m_pendingSave;
    SaveRetry m_saves;
    std::function<void()> m_onChange;
};

} // namespace velkin
