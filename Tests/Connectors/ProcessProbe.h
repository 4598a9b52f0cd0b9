#pragma once

#include <QDir>
#include <QFile>
#include <QList>

#include <sys/types.h>
#include <unistd.h>

namespace velkin::ProcessProbe {

// The state letter of a process ("R", "S", "Z", ...), or nothing when gone.
inline QByteArray state(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray stat = file.readAll();
    const qsizetype close = stat.lastIndexOf(')');
    return close < 0 ? QByteArray() : stat.mid(close + 2, 1);
}

// Whether the process exists and is not a zombie.
inline bool isAlive(qint64 pid)
{
    const QByteArray letter = state(pid);
    return !letter.isEmpty() && letter != "Z" && letter != "X";
}

// Live processes (zombies aside) whose stat field `field` (1: parent,
// 2: process group) equals `value`.
inline QList<qint64> liveProcessesWhere(int field, qint64 value)
{
    QList<qint64> found;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid)
            continue;
        QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray stat = file.readAll();
        const qsizetype close = stat.lastIndexOf(')');
        if (close < 0)
            continue;
        const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
        if (fields.size() > field && fields[field].toLongLong() == value && fields[0] != "Z" && fields[0] != "X")
            found.append(pid);
    }
    return found;
}

// Live processes whose parent is this test program.
inline QList<qint64> liveChildren()
{
    return liveProcessesWhere(1, ::getpid());
}

// Live members of a process group.
inline QList<qint64> liveGroupMembers(qint64 group)
{
    return liveProcessesWhere(2, group);
}

} // namespace velkin::ProcessProbe
