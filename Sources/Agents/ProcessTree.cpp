#include "Agents/ProcessTree.h"

#include "Core/Support/ProcessTable.h"

#include <QHash>
#include <QSet>

#include <csignal>

namespace velkin::ProcessTree {

namespace {

struct Stat {
    qint32 parent = 0;
    quint64 started = 0;
};

std::optional<Stat> readStat(qint32 pid)
{
    const auto read = ProcessTable::statFields(pid);
    if (!read)
        return std::nullopt;
    const QList<QByteArray>& fields = *read;
    // After the name: state, parent, group, session, terminal, terminal
    // group, flags, four fault counts, four times, priority, nice, threads,
    // interval timer, and then the start time.
    constexpr qsizetype parentField = 1;
    constexpr qsizetype startField = 19;
    if (fields.size() <= startField)
        return std::nullopt;
    bool parentRead = false;
    bool startRead = false;
    Stat stat { fields[parentField].toInt(&parentRead), fields[startField].toULongLong(&startRead) };
    if (!parentRead || !startRead)
        return std::nullopt;
    return stat;
}

// Every process's children, from one pass over /proc.
QHash<qint32, QList<qint32>> childrenTable()
{
    QHash<qint32, QList<qint32>> table;
    for (const qint64 id : ProcessTable::ids()) {
        const auto pid = qint32(id);
        if (const auto stat = readStat(pid)) {
            QList<qint32>& children = table[stat->parent];
            if (children.size() < childrenLimit)
                children.append(pid);
        }
    }
    return table;
}

} // namespace

QList<qint32> walk(qint32 root, const std::function<QList<qint32>(qint32)>& childrenOf)
{
    QList<qint32> result;
    QSet<qint32> seen;
    QList<qint32> queue { root };
    while (result.size() < walkLimit && !queue.isEmpty()) {
        const qint32 next = queue.takeFirst();
        const QList<qint32> children = childrenOf(next).mid(0, childrenLimit);
        for (const qint32 child : children) {
            if (child <= 1 || child == root || seen.contains(child))
                continue;
            seen.insert(child);
            result.append(child);
            queue.append(child);
        }
    }
    return result;
}

QList<Member> descendants(qint32 pid)
{
    if (pid <= 1)
        return {};
    const QHash<qint32, QList<qint32>> table = childrenTable();
    QList<Member> members;
    for (const qint32 id : walk(pid, [&table](qint32 parent) { return table.value(parent); })) {
        if (const auto stat = readStat(id))
            members.append({ id, stat->started });
    }
    return members;
}

void signal(const QList<Member>& members, int signalNumber)
{
    for (const Member& member : members) {
        if (member.pid <= 1)
            continue;
        if (startTime(member.pid) == member.started)
            ::kill(member.pid, signalNumber);
    }
}

std::optional<quint64> startTime(qint32 pid)
{
    const auto stat = readStat(pid);
    if (!stat)
        return std::nullopt;
    return stat->started;
}

} // namespace velkin::ProcessTree
