/*
 * Adds up chosen fields of the memory files in /proc, which count in kibibytes, and returns
 * mebibytes. One function reads the kernel's totals for the process, the other walks its mappings
 * and counts those whose name fits.
 */
#include "TestSupport/ProcessMemory.h"

#include <QFile>
#include <QString>

namespace velkin::ProcessMemory {

double mebibytes(qint64 pid, const QList<QByteArray>& fields)
{
    QFile file(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    double kibibytes = 0;
    for (const QByteArray& line : file.readAll().split('\n')) {
        // "Private_Dirty:   2048 kB" adds 2048, which is 2 MiB in the result.
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && fields.contains(line.left(colon)))
            kibibytes += line.mid(colon + 1).trimmed().split(' ').value(0).toDouble();
    }
    return kibibytes / 1024;
}

double mebibytesIn(qint64 pid, const QByteArray& name, const QList<QByteArray>& fields)
{
    QFile file(QStringLiteral("/proc/%1/smaps").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    double kibibytes = 0;
    // Carried from a mapping's first line to the field lines below it. Each first line sets it
    // anew, so a mapping without a name, which has fewer than six values, turns the counting off.
    bool inNamed = false;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> values = line.simplified().split(' ');
        // A mapping's first line starts with its address range.
        if (values.value(0).contains('-') && !values.value(0).endsWith(':'))
            inNamed = values.size() >= 6 && values.value(5).startsWith(name);
        else if (inNamed && values.value(0).endsWith(':') && fields.contains(values.value(0).chopped(1)))
            kibibytes += values.value(1).toDouble();
    }
    return kibibytes / 1024;
}

} // namespace velkin::ProcessMemory
