/*
 * Checks the search for cameras held by other processes against a made-up process table in a
 * temporary folder, so the machine's own processes and cameras have no say.
 */
#include "Audio/CameraUse.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velkin {
namespace {

// A process table with one process holding the given files open.
class FakeProcessTable {
public:
    void open(qint64 pid, const QString& target)
    {
        const QString folder = m_root.path() + QStringLiteral("/%1/fd").arg(pid);
        QDir().mkpath(folder);
        // Numbering starts after the three standard streams: process 100 gets 3, then 4. The
        // System filter also lists links whose target does not exist, so numbers stay distinct on
        // a machine without a camera.
        const int descriptor = int(QDir(folder).entryList(QDir::System | QDir::NoDotAndDotDot).size()) + 3;
        ASSERT_TRUE(QFile::link(target, folder + u'/' + QString::number(descriptor)));
    }
    QString path() const { return m_root.path(); }

private:
    QTemporaryDir m_root;
};

TEST(CameraUseTest, OnlyAnotherProcessWithAVideoDeviceOpenCounts)
{
    FakeProcessTable table;
    table.open(100, QStringLiteral("/dev/null"));
    table.open(100, QStringLiteral("/dev/snd/pcmC0D0c"));
    table.open(42, QStringLiteral("/dev/video0"));
    QDir(table.path()).mkpath(QStringLiteral("self/fd"));

    // Our own camera is not someone else's.
    EXPECT_FALSE(CameraUse::anotherProcessHoldsACamera(table.path(), 42));
    EXPECT_TRUE(CameraUse::anotherProcessHoldsACamera(table.path(), 7));

    // A table that cannot be read counts as no camera in use.
    EXPECT_FALSE(CameraUse::anotherProcessHoldsACamera(table.path() + QStringLiteral("/missing"), 7));
}

} // namespace
} // namespace velkin
