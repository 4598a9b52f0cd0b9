#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QStringList>

namespace velkin {

// Tells when the files an agent named may have come, gone or been replaced
// (by a link, say) in its folder, so that what shows them reads them again
// on a change rather than on every frame: it watches the folder and each
// folder inside it that holds one of the files.
class WozzleFolderWatch final : public QObject {
    Q_OBJECT

public:
    explicit WozzleFolderWatch(QObject* parent = nullptr);

    // Watches `folderPath` (absolute; empty watches nothing) and the folders
    // inside it that hold `relativePaths`; the folders already watched are
    // kept as they are.
    void watch(const QString& folderPath, const QStringList& relativePaths);

Q_SIGNALS:
    void changed();

private:
    QFileSystemWatcher m_watcher;
};

} // namespace velkin
