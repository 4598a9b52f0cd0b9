/*
 * Feeds a TimeZoneWatch from two sources, a D-Bus signal and a zone file, and counts its reports.
 * The current zone comes from a lambda over a local variable, so the test decides when it has
 * really changed. A notice from either source leads to a report only if that variable differs from
 * the zone known before.
 */
#include "Platform/TimeZoneWatch.h"

#include "TestSupport/RunAsync.h"
#include "TestSupport/SessionBus.h"
#include "TestSupport/TestProcess.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace velkin {
namespace {

// The time and date service announcing its properties changed.
QDBusMessage propertiesChanged(const QString& interface)
{
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/timedate1"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"));
    // The announced zone is fixed. The first signal sent for timedate1 says Asia/Tokyo while the
    // lambda still says Europe/Berlin, and no report may follow: the lambda decides, not the
    // message.
    signal << interface << QVariantMap { { QStringLiteral("Timezone"), QStringLiteral("Asia/Tokyo") } }
           << QStringList();
    return signal;
}

TEST(TimeZoneWatchTest, ReportsAChangedZoneOnceWhicheverSourceNoticesIt)
{
    ensureCoreApplication();
    SessionBus bus;
    QDBusConnection service = QDBusConnection::connectToBus(QString::fromUtf8(bus.address()), QStringLiteral("timedate"));
    ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.timedate1")));
    QTemporaryDir folder;
    const QString zoneFile = folder.filePath(QStringLiteral("localtime"));
    // The temporary QFile closes at the end of the statement and leaves an empty file. Its content
    // does not matter, as the zone is taken from the lambda.
    ASSERT_TRUE(QFile(zoneFile).open(QIODevice::WriteOnly));

    QByteArray zone = "Europe/Berlin";
    int changes = 0;
    {
        TimeZoneWatch watch({ QDBusConnection::connectToBus(QString::fromUtf8(bus.address()), QStringLiteral("watch")),
            zoneFile, [&] { return zone; } });
        watch.setOnChange([&] { ++changes; });
        watch.start();
        watch.start();
        QTest::qWait(200);

        // Another interface's properties, then the service with the zone unchanged.
        service.send(propertiesChanged(QStringLiteral("org.freedesktop.locale1")));
        service.send(propertiesChanged(QStringLiteral("org.freedesktop.timedate1")));
        QTest::qWait(200);
        EXPECT_EQ(changes, 0);

        // Changed before the signal is sent, so that the watch finds the new zone when it asks.
        zone = "Asia/Tokyo";
        service.send(propertiesChanged(QStringLiteral("org.freedesktop.timedate1")));
        ASSERT_TRUE(waitUntil([&] { return changes == 1; }, std::chrono::seconds(5)));

        // The zone file replaced by a rename, as a zone tool does.
        zone = "America/New_York";
        const QString next = folder.filePath(QStringLiteral("localtime.new"));
        ASSERT_TRUE(QFile(next).open(QIODevice::WriteOnly));
        // QFile::rename() does not overwrite, so the old file has to go first. The path is missing
        // for a moment and then names a different file.
        ASSERT_TRUE(QFile::remove(zoneFile));
        ASSERT_TRUE(QFile::rename(next, zoneFile));
        ASSERT_TRUE(waitUntil([&] { return changes == 2; }, std::chrono::seconds(5)));
        // The removal and the rename may each be noticed, so a second report gets time to show
        // itself.
        QTest::qWait(200);
        EXPECT_EQ(changes, 2) << "both sources noticing one change report it once";
    }
    // The inner block has ended the watch by now, before its connection is closed.
    QDBusConnection::disconnectFromBus(QStringLiteral("watch"));
    QDBusConnection::disconnectFromBus(QStringLiteral("timedate"));
}

} // namespace
} // namespace velkin
