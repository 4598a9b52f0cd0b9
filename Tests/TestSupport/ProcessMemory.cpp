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
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && fields.contains(line.left(colon)))
            kibibytes += line.mid(colon + 1).trimmed().split(' ').value(0).toDouble();
    }
    return kibibytes / 1024;
}

} // namespace velkin::ProcessMemory
