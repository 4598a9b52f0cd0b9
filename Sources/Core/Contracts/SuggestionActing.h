#pragma once

#include <QString>
#include <QUuid>

#include <QCoro/QCoroTask>

#include <optional>

namespace velkin {

// The user's answers to suggestion cards. Called on the main thread.
class SuggestionActing {
public:
    virtual ~SuggestionActing() = default;

    // Yes: the card's task goes to its agent.
    virtual void approve(const QUuid& cardID) = 0;

    // No, with the reason the user typed, if any.
    virtual void decline(const QUuid& cardID, std::optional<QString> reason) = 0;

    // True when the server gave a revised card and it replaced the old one;
    // false when it gave none or the call failed.
    virtual QCoro::Task<bool> revise(QUuid cardID, QString change) = 0;
};

} // namespace velkin
