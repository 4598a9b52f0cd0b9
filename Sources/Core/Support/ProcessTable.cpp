#include "Core/Support/ProcessTable.h"

#include <QDir>
#include <QFile>

namespace velkin::ProcessTable {

QList<qint64> ids()
{
    QList<qint64> found;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isNumber = false;
        const qint64 pid = entry.toLongLong(&isNumber);
        if (isNumber)
            found.append(pid);
    }
    return found;
}

std::optional<QList<QByteArray>> statFields(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // "pid (name) state ppid pgrp ...": the name may hold spaces and
    // parentheses, so the fields are counted from the last ")".
    const QByteArray text = file.read(4096);
    const qsizetype close = text.lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    return text.mid(close + 2).split(' ');
}

bool isLiveState(const QByteArray& state)
{
    return !state.isEmpty() && state != "Z" && state != "X";
}

} // namespace velkin::ProcessTable
