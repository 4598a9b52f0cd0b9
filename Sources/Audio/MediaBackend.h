#pragma once

// Qt Multimedia's GStreamer back end (the default on Linux in Qt 6.4)
// ignores the playback rate of a clip played from memory, or ends the clip
// when the rate changes; its FFmpeg back end plays at the rate asked for.
// The back end is chosen once per process, by the first multimedia object.
namespace velkin::MediaBackend {

// Chooses the FFmpeg back end unless QT_MEDIA_BACKEND already names one, and
// keeps FFmpeg's warnings and the back end's debug lines out of the log.
// Call before any Qt Multimedia object exists (first thing in main).
void select();

} // namespace velkin::MediaBackend
