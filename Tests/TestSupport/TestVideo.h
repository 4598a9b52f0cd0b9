#pragma once

#include <QString>

namespace velkin {

// Pictures a video shows: `frames` every `seconds`.
struct TestVideoRate {
    int frames = 30;
    int seconds = 1;
};

// Whether a test video has a sound track: a 440 Hz tone, 16-bit stereo at
// 44,100 Hz.
enum class TestVideoSound { None, Tone };

// Writes a short video (Motion JPEG in AVI, which states its length; Qt
// 6.4's FFmpeg player dies on Theora: 320 x 180, a moving test pattern) of
// `seconds` at `rate` into `folder` with GStreamer's command-line tool, and
// gives its path; empty, with the reason in `error`, when it could not be
// made.
QString makeTestVideo(const QString& folder, double seconds, QString* error = nullptr, TestVideoRate rate = {},
    TestVideoSound sound = TestVideoSound::None);

} // namespace velkin
