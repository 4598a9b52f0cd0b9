#pragma once

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>

class QSocketNotifier;

namespace velkin {

// Volumes being mounted: the kernel marks the mount table as changed, and a
// mount point that was not in it before is reported once. Unmounts and
// remounts of a place already mounted report nothing. Main thread only.
class MountWatch final : public QObject {
    Q_OBJECT
public:
    struct Config {
        // The mount table of the namespace to follow.
        QString mountTable = QStringLiteral("/proc/self/mountinfo");
    };

    explicit MountWatch(Config config, QObject* parent = nullptr);
    ~MountWatch() override;

    void setOnMount(std::function<void()> onMount) { m_onMount = std::move(onMount); }

    // Starts following the table; a second call does nothing. A table that
    // cannot be read is logged and followed no further.
    void start();

private:
    QSet<QByteArray> readMountPoints();
    void tableChanged();

    Config m_config;
    QFile m_table;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QSet<QByteArray> m_mountPoints;
    std::function<void()> m_onMount;
};

} // namespace velkin
