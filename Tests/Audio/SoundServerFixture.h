#pragma once

#include "Audio/AudioInputDevices.h"
#include "Audio/MediaBackend.h"
#include "Audio/PulseAudioClient.h"
#include "TestSupport/PulseAudioServer.h"
#include "TestSupport/RunAsync.h"
#include "TestSupport/ScopedEnvironment.h"
#include "TestSupport/TestProcess.h"
#include "TestSupport/TestTime.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <utility>

namespace velkin {

// Qt Multimedia binds a process to the sound server it first finds, for
// good, so a test that sets up a server must be the first in its process to
// use it (ctest runs every test in a process of its own).
inline bool claimMultimedia()
{
    static bool claimed = false;
    return !std::exchange(claimed, true);
}

// A private sound server for this test process, made before any Qt
// Multimedia object, and spoken test audio made with espeak-ng.
class SoundServerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!claimMultimedia())
            GTEST_SKIP() << "another test of this process already used Qt Multimedia; run each test on its own, as ctest does";
        try {
            server = std::make_unique<PulseAudioServer>();
        } catch (const TestEnvironmentError& error) {
            GTEST_SKIP() << error.what();
        }
        environment.set("XDG_RUNTIME_DIR", server->runtimeFolder().toUtf8());
        environment.set("PULSE_SERVER", server->server().toUtf8());
        MediaBackend::select();
        ensureCoreApplication();
        pulse = std::make_unique<PulseAudioClient>();
        devices = std::make_unique<AudioInputDevices>(AudioInputDevices::Dependencies { *pulse });
        // The client learns what the server has on its own thread.
        ASSERT_TRUE(waitFor([this] { return pulse->sources() && pulse->sink(PulseAudioServer::sinkName()); }, std::chrono::seconds(5)))
            << "the sound server's devices were not told";
    }

    // A WAV file of the text spoken.
    QString speech(const QString& text, const QString& name = QStringLiteral("speech"))
    {
        const QString path = files.filePath(name + QStringLiteral(".wav"));
        runTool(QStringLiteral("espeak-ng"), { QStringLiteral("-w"), path, text });
        return path;
    }

    // An MP3 clip of the text spoken, as the speech service answers, and its
    // length in seconds.
    std::pair<QByteArray, double> spokenClip(const QString& text, const QString& name)
    {
        const QString wav = speech(text, name);
        const QString mp3 = files.filePath(name + QStringLiteral(".mp3"));
        runTool(QStringLiteral("lame"), { QStringLiteral("--quiet"), wav, mp3 });
        QFile clip(mp3);
        clip.open(QIODevice::ReadOnly);
        // espeak-ng writes 16-bit mono at 22,050 Hz after a 44-byte header.
        return { clip.readAll(), double(QFileInfo(wav).size() - 44) / (2 * 22050) };
    }

    // How many programs record from the server (the listening sources' own
    // streams left out).
    qsizetype clientRecordings() const
    {
        return server->pactl({ QStringLiteral("list"), QStringLiteral("source-outputs") }).count("protocol-native.c");
    }

    // Spins the event loop until `ready` holds; whether it did in time (the
    // limit scaled for this machine).
    static bool waitFor(const std::function<bool()>& ready, std::chrono::milliseconds timeout)
    {
        return waitUntil(ready, timeout);
    }

    QTemporaryDir files;
    std::unique_ptr<PulseAudioServer> server;
    ScopedEnvironment environment;
    std::unique_ptr<PulseAudioClient> pulse;
    std::unique_ptr<AudioInputDevices> devices;

    // Runs a program that makes test audio to its end; a missing one fails
    // the test (scripts/install-deps installs them).
    static void runTool(const QString& program, const QStringList& arguments)
    {
        try {
            TestProcess tool(program, arguments);
            if (!tool.process().waitForFinished(TestTime::milliseconds(std::chrono::seconds(10))) || tool.process().exitCode() != 0)
                ADD_FAILURE() << program.toStdString() << " failed: " << tool.errorOutput().toStdString();
        } catch (const TestEnvironmentError& error) {
            ADD_FAILURE() << error.what();
        }
    }
};

} // namespace velkin
