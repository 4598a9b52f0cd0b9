#pragma once

// Qt Multimedia's back end is chosen once per process, by the first
// multimedia object. The process keeps FFmpeg's, which the intro video's
// player is written and tested against (its media states, errors and the
// files it takes), rather than GStreamer's, the default on Linux in Qt 6.4.
// Our own sound does not go through Qt Multimedia (PulsePlayback).
namespace velkin::MediaBackend {

// Chooses the FFmpeg back end unless QT_MEDIA_BACKEND already names one, and
// keeps FFmpeg's warnings and the back end's debug lines out of the log.
// Call before any Qt Multimedia object exists (first thing in main).
void select();

} // namespace velkin::MediaBackend
