#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QObject>

#include <memory>

class QAudioSink;

namespace velkin {

// A short two-note bell on the default audio output, made here rather than
// read from a sound theme, so that it sounds the same on every desktop.
// Main thread only.
class ChimePlayer final : public QObject {
    Q_OBJECT
public:
    static constexpr int sampleRate = 44100;

    explicit ChimePlayer(QObject* parent = nullptr);
    ~ChimePlayer() override;

    // The bell as mono signed 16-bit samples at `sampleRate`.
    static QByteArray samples();

    // Plays it once at `volume` (0 to 1); a chime that still sounds starts
    // over. Without an output device nothing plays.
    void play(double volume);

private:
    QByteArray m_samples;
    QBuffer m_buffer;
    std::unique_ptr<QAudioSink> m_sink;
};

} // namespace velkin
