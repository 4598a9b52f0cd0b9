#pragma once

#include <QStringView>

#include <chrono>

// The notes of the dictation pill.
namespace velkin::DictationCopy {

// The dictation ended with an empty transcript.
inline constexpr QStringView didntCatch = u"Didn't catch that.";
// Inserting ended with InsertOutcome::Copied.
inline constexpr QStringView copied = u"Copied to your clipboard";
// The dictation failed to start.
inline constexpr QStringView failed = u"Dictation isn't working right now.";

// How long a note stays in the pill before the pill is cleared.
inline constexpr std::chrono::seconds noteDuration { 2 };

} // namespace velkin::DictationCopy
