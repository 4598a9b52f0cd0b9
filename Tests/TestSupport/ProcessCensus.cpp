/*
 * Finds processes by reading /proc: it maps each process to its parent, keeps those that descend
 * from a given one or carry a given environment entry, and lets the caller's predicate decide. A
 * process may end meanwhile; its unreadable files count as empty, so the search goes on.
 */
#include "ProcessCensus.h"

#include "PDF/PagePrintChild.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace velkin {

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The NUL after the last string would give an empty item at the end, which is removed.
QList<QByteArray> nulSeparated(const QString& path)
{
    QList<QByteArray> items = contents(path).split('\0');
    if (!items.isEmpty() && items.last().isEmpty())
        items.removeLast();
    return items;
}

// The parent's id, the field after the command's name in parentheses.
qint64 parentOf(qint64 pid)
{
    const QByteArray stat = contents(QStringLiteral("/proc/%1/stat").arg(pid));
    // The name may hold spaces and parentheses itself, hence the last one. Behind it the state is
    // field 0 and the parent field 1: "42 (a b) S 7" gives 7. An empty file leaves a single field,
    // and so 0.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() : 0;
}

} // namespace

QList<qint64> ProcessCensus::find(qint64 pid, const QByteArray& entry, const Matches& matches)
{
    QHash<qint64, qint64> parents;
    for (const QString& name : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isNumber = false;
        const qint64 process = name.toLongLong(&isNumber);
        if (isNumber)
            parents.insert(process, parentOf(process));
    }
    // Climbs until it meets `pid`, or reaches 1 or the 0 that stands for a parent not in the map.
    // The process `pid` does not count as its own descendant.
    const auto descends = [&](qint64 process) {
        for (qint64 parent = parents.value(process); parent > 1; parent = parents.value(parent)) {
            if (parent == pid)
                return true;
        }
        return false;
    };
    QList<qint64> found;
    // A hash has no fixed order, so neither has the result.
    for (auto process = parents.constBegin(); process != parents.constEnd(); ++process) {
        if (!descends(process.key()) && !nulSeparated(QStringLiteral("/proc/%1/environ").arg(process.key())).contains(entry))
            continue;
        QStringList commandLine;
        for (const QByteArray& argument : nulSeparated(QStringLiteral("/proc/%1/cmdline").arg(process.key())))
            commandLine.append(QString::fromLocal8Bit(argument));
        if (matches(QFileInfo(QStringLiteral("/proc/%1/exe").arg(process.key())).symLinkTarget(), commandLine))
            found.append(process.key());
    }
    return found;
}

QList<qint64> ProcessCensus::printing(qint64 pid, const QByteArray& entry)
{
    return find(pid, entry, [](const QString& executable, const QStringList& commandLine) {
        return QFileInfo(executable).fileName() == u"QtWebEngineProcess"
            || commandLine.contains(PagePrintChild::option);
    });
}

} // namespace velkin
