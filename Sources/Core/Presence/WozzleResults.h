#pragma once

#include "Core/Chats/Chat.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

namespace velkin {

// One finished run of an agent, as its profile page lists it.
struct WozzleResultItem {
    // The agent's reply message that carries the run record.
    QUuid messageID;
    // The first sentence of that reply.
    QString firstLine;
    // The run's finish time, or the message's time when the run has none.
    QDateTime finishedAt;
    bool isRoutine = false;
    qsizetype fileCount = 0;

    bool operator==(const WozzleResultItem&) const = default;
};

namespace WozzleResults {

inline constexpr qsizetype pageSize = 10;

// The chat's done runs, newest first; runs finished at the same time keep
// the order of their messages.
QList<WozzleResultItem> items(const Chat& chat);

} // namespace WozzleResults

} // namespace velkin
