#pragma once

#include "Core/Contracts/InterviewEvent.h"
#include "Core/Contracts/InterviewStatus.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velkin {

// One line of the interviewer on the card; ids are never reused by a model.
struct InterviewBubble {
    qint64 id = 0;
    QString text;
    QDateTime shownAt;

    bool operator==(const InterviewBubble&) const = default;
};

// The interview card's state as its views draw it: the bubbles on show and
// those clearing away, the typing indicator, the status pill's status, the
// interviewer's voice, when the card was reset, and the answer being typed;
// with the status it keeps the one before and when it changed, from which
// the pill cross-fades and the mascot's head moves.
// The tour feeds it the interview's events with the time; it reads no clock.
// Every setter tells `changed` only on a real change.
class InterviewCardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The tour's card model holds the interview's.")

public:
    explicit InterviewCardModel(QObject* parent = nullptr);

    const QList<InterviewBubble>& bubbles() const { return m_bubbles; }
    const QList<InterviewBubble>& clearingBubbles() const { return m_clearingBubbles; }
    const std::optional<QDateTime>& clearStartedAt() const { return m_clearStartedAt; }
    bool showsTyping() const { return m_showsTyping; }
    const std::optional<QDateTime>& typingChangedAt() const { return m_typingChangedAt; }
    const InterviewStatus& status() const { return m_status; }
    // The status shown before the current one; the current one after a
    // reset.
    const InterviewStatus& statusBefore() const { return m_statusBefore; }
    // None after a reset: nothing is changing.
    const std::optional<QDateTime>& statusChangedAt() const { return m_statusChangedAt; }
    bool isSpeaking() const { return m_isSpeaking; }
    const std::optional<QDateTime>& shownAt() const { return m_shownAt; }
    const QString& draft() const { return m_draft; }

    // A new interview: no bubbles, getting ready, shown from `now`. Bubble
    // ids go on counting.
    void reset(const QDateTime& now);
    void apply(const InterviewEvent& event, const QDateTime& now);
    // Drops the cleared bubbles, unless a newer clear began since.
    void finishClear(const QDateTime& startedAt);
    void setDraft(const QString& draft);
    // Until then the bubbles, and the typing bubble as it goes, still move.
    QDateTime animationEnd() const;

Q_SIGNALS:
    void changed();

private:
    QList<InterviewBubble> m_bubbles;
    QList<InterviewBubble> m_clearingBubbles;
    std::optional<QDateTime> m_clearStartedAt;
    bool m_showsTyping = false;
    std::optional<QDateTime> m_typingChangedAt;
    InterviewStatus m_status { InterviewStatus::GettingReady {} };
    InterviewStatus m_statusBefore { InterviewStatus::GettingReady {} };
    std::optional<QDateTime> m_statusChangedAt;
    bool m_isSpeaking = false;
    std::optional<QDateTime> m_shownAt;
    QString m_draft;
    qint64 m_nextID = 0;
};

} // namespace velkin
