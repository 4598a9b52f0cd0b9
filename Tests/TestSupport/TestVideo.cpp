/*
 * Builds a GStreamer pipeline as an argument list and runs it in a child process that writes the
 * AVI file. Lengths are turned into buffer counts, so the pipeline ends by itself once its sources
 * have given them all. A failure goes through one helper, which fills the error text if the caller
 * wants it and returns an empty path.
 */
#include "TestSupport/TestVideo.h"

#include "TestSupport/TestTime.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <cmath>

namespace velkin {

using namespace Qt::StringLiterals;

QString makeTestVideo(const QString& folder, double seconds, QString* error, TestVideoRate rate, TestVideoSound sound)
{
    const auto failed = [error](const QString& reason) {
        if (error)
            *error = reason;
        return QString();
    };
    const QString tool = QStandardPaths::findExecutable(u"gst-launch-1.0"_s);
    if (tool.isEmpty())
        return failed(u"gst-launch-1.0 is not installed (scripts/install-deps)"_s);
    // The name is fixed, so a second video made in the same folder takes the place of the first.
    const QString path = QDir(folder).filePath(u"intro.avi"_s);
    // Each buffer is one picture: 2.5 s at 30 pictures every 1 s gives 75. A product between two
    // whole numbers is rounded to the nearest.
    const int frames = int(std::lround(seconds * rate.frames / rate.seconds));
    QStringList pipeline { u"-q"_s, u"videotestsrc"_s, u"num-buffers=%1"_s.arg(frames), u"pattern=ball"_s, u"!"_s,
        u"video/x-raw,width=320,height=180,framerate=%1/%2"_s.arg(rate.frames).arg(rate.seconds), u"!"_s, u"jpegenc"_s,
        u"!"_s, u"avimux"_s, u"name=mux"_s, u"!"_s, u"filesink"_s, u"location=%1"_s.arg(path) };
    if (sound == TestVideoSound::Tone) {
        constexpr int samplesPerBuffer = 1024;
        // Rounded up so that the tone is no shorter than asked: 2 s need 88,200 samples, or 86.1
        // buffers, so 87 are made.
        pipeline += { u"audiotestsrc"_s, u"wave=sine"_s, u"samplesperbuffer=%1"_s.arg(samplesPerBuffer),
            u"num-buffers=%1"_s.arg(int(std::ceil(seconds * 44100 / samplesPerBuffer))), u"!"_s,
            u"audio/x-raw,format=S16LE,rate=44100,channels=2"_s, u"!"_s, u"mux."_s };
    }
    QProcess gst;
    gst.start(tool, pipeline);
    if (!gst.waitForFinished(TestTime::milliseconds(std::chrono::minutes(1)))) {
        gst.kill();
        // Reaps the killed child before its QProcess is destroyed.
        gst.waitForFinished();
        return failed(u"gst-launch-1.0 did not finish"_s);
    }
    // The size is 0 for a missing file too, so a clean exit that wrote nothing also counts as a
    // failure.
    if (gst.exitStatus() != QProcess::NormalExit || gst.exitCode() != 0 || QFileInfo(path).size() == 0)
        return failed(u"gst-launch-1.0 failed: "_s + QString::fromLocal8Bit(gst.readAllStandardError()));
    return path;
}

} // namespace velkin
