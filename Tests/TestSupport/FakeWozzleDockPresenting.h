/*
 * Stands in for the dock in tests: positions come from a table the test fills, refreshes are
 * counted, and the arriving chats are kept as a set.
 */
#pragma once

#include "Core/Contracts/WozzleDockPresenting.h"

#include <QHash>
#include <QSet>

namespace velkin {

// Shows a face at `centers` for each chat listed there.
class FakeWozzleDockPresenting final : public WozzleDockPresenting {
public:
    QHash<QUuid, QPointF> centers;
    QSet<QUuid> arriving;
    int refreshes = 0;

    void refresh() override { ++refreshes; }

    std::optional<QPointF> slotCenter(const QUuid& chatID) const override
    {
        if (const auto found = centers.constFind(chatID); found != centers.constEnd())
            return *found;
        return std::nullopt;
    }

    // Marking a chat twice leaves one entry, and a single false removes it.
    void setArriving(const QUuid& chatID, bool isArriving) override
    {
        if (isArriving)
            arriving.insert(chatID);
        else
            arriving.remove(chatID);
    }
};

} // namespace velkin
