/*
 * Checks that microphone access follows from the names and permissions of files in a given folder,
 * and that an X server counts as reachable only if it answers. Scratch folders take the place of
 * the device folder, so the sound hardware of the machine has no influence.
 */
#include "Platform/Permissions.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace Permissions = velkin::Permissions;
using Permissions::MicrophoneAccess;

TEST(PermissionsTest, TheMicrophoneIsACaptureDeviceThisUserMayOpen)
{
    QTemporaryDir devices;
    EXPECT_EQ(Permissions::microphoneAccess(devices.path()), MicrophoneAccess::Absent);
    // A folder that does not exist gives the same answer as an empty one.
    EXPECT_EQ(Permissions::microphoneAccess(devices.filePath(QStringLiteral("missing"))), MicrophoneAccess::Absent);

    // Playback devices and controls are no microphone.
    for (const char* name : { "pcmC0D0p", "controlC0", "timer" }) {
        // ALSA names end in "p" for playback and "c" for capture: pcmC0D0p does not count,
        // pcmC1D0c below does.
        QFile device(devices.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(device.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(Permissions::microphoneAccess(devices.path()), MicrophoneAccess::Absent);

    QFile capture(devices.filePath(QStringLiteral("pcmC1D0c")));
    ASSERT_TRUE(capture.open(QIODevice::WriteOnly));
    capture.close();
    EXPECT_EQ(Permissions::microphoneAccess(devices.path()), MicrophoneAccess::Granted);
}

TEST(PermissionsTest, CaptureDevicesThisUserMayNotOpenMeanDenied)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "Running as root, who may open any device: the denied case cannot be shown";
    QTemporaryDir devices;
    QFile capture(devices.filePath(QStringLiteral("pcmC0D0c")));
    ASSERT_TRUE(capture.open(QIODevice::WriteOnly));
    capture.close();
    // An empty permission set is mode 0000, which shuts out even the owner of the file. Root would
    // still get in, hence the skip above.
    capture.setPermissions(QFileDevice::Permissions());
    EXPECT_EQ(Permissions::microphoneAccess(devices.path()), MicrophoneAccess::Denied);
}

TEST(PermissionsTest, ScreenRecordingNeedsAnXServerThatAnswers)
{
    EXPECT_FALSE(Permissions::xServerReachable(QString()));
    EXPECT_FALSE(Permissions::xServerReachable(QStringLiteral(":4711")));
    EXPECT_FALSE(Permissions::xServerReachable(QStringLiteral("not a display")));
    EXPECT_FALSE(Permissions::microphoneIsUndetermined());
}
