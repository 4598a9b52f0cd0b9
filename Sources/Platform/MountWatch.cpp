#include "Platform/MountWatch.h"

#include "Core/Support/Log.h"

#include <QSocketNotifier>

namespace velkin {

namespace {

// The mount point is the fifth field of each line, its spaces and other
// awkward bytes written as octal escapes, so it holds no blank.
QSet<QByteArray> mountPointsIn(const QByteArray& table)
{
    QSet<QByteArray> points;
    for (const QByteArray& line : table.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() > 4)
            points.insert(fields[4]);
    }
    return points;
}

} // namespace

MountWatch::MountWatch(Config config, QObject* parent)
    : QObject(parent)
    , m_config(std::move(config))
    , m_table(m_config.mountTable)
{
}

MountWatch::~MountWatch() = default;

void MountWatch::start()
{
    if (m_notifier || m_table.isOpen())
        return;
    if (!m_table.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        qCWarning(Log::agents()).noquote()
            << QStringLiteral("Mounted volumes are not noticed: %1: %2").arg(m_config.mountTable, m_table.errorString());
        return;
    }
    m_mountPoints = readMountPoints();
    // The table always reads as ready; a change shows as an exceptional
    // condition, cleared by the kernel once it has been seen.
    m_notifier = std::make_unique<QSocketNotifier>(m_table.handle(), QSocketNotifier::Exception);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &MountWatch::tableChanged);
}

QSet<QByteArray> MountWatch::readMountPoints()
{
    m_table.seek(0);
    return mountPointsIn(m_table.readAll());
}

void MountWatch::tableChanged()
{
    QSet<QByteArray> points = readMountPoints();
    const QSet<QByteArray> added = points - m_mountPoints;
    m_mountPoints = std::move(points);
    if (added.isEmpty())
        return;
    qCInfo(Log::agents()).noquote() << QStringLiteral("A volume was mounted at %1")
                                           .arg(QString::fromUtf8(added.values().join(", ")));
    if (m_onMount)
        m_onMount();
}

} // namespace velkin
