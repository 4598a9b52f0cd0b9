#include "Platform/TimeZoneWatch.h"

#include "Core/Support/Log.h"

#include <QFileInfo>
#include <QTimeZone>

#include <ctime>

namespace velkin {

namespace {

const QString timedate = QStringLiteral("org.freedesktop.timedate1");

// Local times of the C library follow the new zone only once it is read again.
QByteArray systemZone()
{
    ::tzset();
    return QTimeZone::systemTimeZoneId();
}

} // namespace

TimeZoneWatch::TimeZoneWatch(Config config, QObject* parent)
    : QObject(parent)
    , m_config(std::move(config))
{
    if (!m_config.zoneID)
        m_config.zoneID = systemZone;
    // The folder, not the file: the zone file is a link replaced by a
    // rename, and a watch on it would follow the old link's target.
    connect(&m_folder, &QFileSystemWatcher::directoryChanged, this, &TimeZoneWatch::look);
}

TimeZoneWatch::~TimeZoneWatch() = default;

void TimeZoneWatch::start()
{
    if (m_started)
        return;
    m_started = true;
    m_zone = m_config.zoneID();
    m_folder.addPath(QFileInfo(m_config.zoneFile).absolutePath());
    const bool listening = m_config.bus.isConnected()
        && m_config.bus.connect(timedate, QStringLiteral("/org/freedesktop/timedate1"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"), this,
            SLOT(propertiesChanged(QString)));
    if (!listening)
        qCInfo(Log::agents()) << "No system bus: time zone changes are noticed through the zone file alone.";
}

void TimeZoneWatch::propertiesChanged(const QString& interface)
{
    if (interface == timedate)
        look();
}

void TimeZoneWatch::look()
{
    QByteArray zone = m_config.zoneID();
    if (zone == m_zone)
        return;
    qCInfo(Log::agents()).noquote() << QStringLiteral("The time zone changed from %1 to %2")
                                           .arg(QString::fromUtf8(m_zone), QString::fromUtf8(zone));
    m_zone = std::move(zone);
    if (m_onChange)
        m_onChange();
}

} // namespace velkin
