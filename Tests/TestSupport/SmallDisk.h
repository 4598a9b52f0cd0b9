#pragma once

#include <QString>
#include <QTemporaryDir>

#include <QtGlobal>

#include <optional>

namespace velkin {

// A file system of its own, a few pages large (a tmpfs mounted on a
// temporary folder), to show what the program does when its disk is full or
// has become read-only. Mounting needs the right to mount, which the tests
// have where they run as root (here and in CI); where it is refused the
// constructor throws TestEnvironmentError saying why. Unmounted when it goes.
class SmallDisk {
public:
    explicit SmallDisk(qint64 bytes = 64 * 1024);
    ~SmallDisk();

    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // Mounts one into `disk` for the running test, or marks the test
    // skipped, saying why; whether it was mounted.
    static bool mountOrSkip(std::optional<SmallDisk>& disk, qint64 bytes = 64 * 1024);

    const QString& path() const { return m_path; }
    QString filePath(const QString& name) const { return m_path + u'/' + name; }

    // Takes every free byte with a filler file: from then on a write of one
    // more byte fails with ENOSPC.
    void fill();
    // Gives the filler's room back.
    void makeRoom();
    // Mounts the disk again read-only, or writable again.
    void setReadOnly(bool readOnly);

private:
    QTemporaryDir m_folder;
    QString m_path;
    qint64 m_bytes;
};

} // namespace velkin
