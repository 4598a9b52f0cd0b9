#pragma once

#include <QStringView>

#include <chrono>

// How long a dictation waits for the server's clean-up of its transcript
// before the raw transcript is inserted: a base time and a little more for
// every word, never longer than `maximum`.
namespace velkin::DictationCleanupWait {

inline constexpr std::chrono::seconds maximum { 40 };

// Runs of characters that are not white space.
qsizetype wordCount(QStringView text);

// base + perWord × words, at most `maximum`.
std::chrono::milliseconds of(std::chrono::milliseconds base, std::chrono::milliseconds perWord, qsizetype words);

} // namespace velkin::DictationCleanupWait
