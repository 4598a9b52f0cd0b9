#pragma once

#include "Audio/PulsePlayback.h"

#include <QByteArray>
#include <QObject>

namespace velkin {

// A short two-note bell on the default audio output, made here rather than
// read from a sound theme, so that it sounds the same on every desktop.
// Main thread only.
class ChimePlayer final : public QObject {
    Q_OBJECT
public:
    static constexpr int sampleRate = 44100;

    explicit ChimePlayer(QObject* parent = nullptr);

    // The bell as mono signed 16-bit samples at `sampleRate`, at `volume`
    // (0 to 1).
    static QByteArray samples(double volume = 1);

    // Plays it once at `volume` (0 to 1); a chime that still sounds starts
    // over. Without a sound server nothing plays (logged).
    void play(double volume);

private:
    // One output for every strike, for as long as the player lives.
    PulsePlayback m_output;
};

} // namespace velkin
