/*
 * Records approvals, declines and revisions in separate lists, so order shows within one kind but
 * not between kinds. Only revise() gives an answer.
 */
#pragma once

#include "Core/Contracts/SuggestionActing.h"

#include <QList>

namespace velkin {

// Every revision succeeds when `revises` says so.
class FakeSuggestionActing final : public SuggestionActing {
public:
    struct Decline {
        QUuid cardID;
        // Absent when the caller gave no reason, which compares unequal to an empty one.
        std::optional<QString> reason;
        bool operator==(const Decline&) const = default;
    };

    bool revises = true;
    QList<QUuid> approvals;
    QList<Decline> declines;
    QList<QPair<QUuid, QString>> revisions;

    void approve(const QUuid& cardID) override { approvals.append(cardID); }

    void decline(const QUuid& cardID, std::optional<QString> reason) override
    {
        declines.append({ cardID, std::move(reason) });
    }

    QCoro::Task<bool> revise(QUuid cardID, QString change) override;
};

} // namespace velkin
