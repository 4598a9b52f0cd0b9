#pragma once

#include <QString>

namespace velkin {

// Plays the sound of a media file whose picture something else shows, on
// the application's own sound output. Used from the main thread.
class SoundtrackPlaying {
public:
    virtual ~SoundtrackPlaying() = default;

    // Cuts off what plays and plays the sound of the local file at `path`
    // from `offset` seconds into it. A file without sound plays nothing.
    virtual void play(const QString& path, double offset) = 0;

    // Cuts off what plays at once.
    virtual void stop() = 0;
};

} // namespace velkin
