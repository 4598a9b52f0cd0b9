#pragma once

#include <QByteArray>
#include <QDBusConnection>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>

#include <functional>

namespace velkin {

// The computer's time zone changing: the time and date service announcing a
// new "Timezone" on the system bus, or the zone file being replaced by
// whatever else sets the zone. Either only prompts a look at the system's
// zone, and a change is reported once, when the zone differs from the last
// one seen. Main thread only.
class TimeZoneWatch final : public QObject {
    Q_OBJECT
public:
    struct Config {
        // Where the time and date service speaks.
        QDBusConnection bus = QDBusConnection::systemBus();
        // The file that names the system's zone; its folder is watched.
        QString zoneFile = QStringLiteral("/etc/localtime");
        // The system's zone as it stands.
        std::function<QByteArray()> zoneID;
    };

    explicit TimeZoneWatch(Config config, QObject* parent = nullptr);
    ~TimeZoneWatch() override;

    void setOnChange(std::function<void()> onChange) { m_onChange = std::move(onChange); }

    // Starts following both sources; a second call does nothing.
    void start();

private Q_SLOTS:
    void propertiesChanged(const QString& interface);

private:
    void look();

    Config m_config;
    QFileSystemWatcher m_folder;
    QByteArray m_zone;
    bool m_started = false;
    std::function<void()> m_onChange;
};

} // namespace velkin
