#pragma once

#include "Core/Memory/MemoryFile.h"

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <chrono>
#include <optional>

// The rules of the user's memory texts: their size limits, cleaning a
// remembered line, cutting a text at a line end, a short fingerprint of a
// text and the UTC day of a time. Pure; texts are measured in UTF-16 code
// units.
namespace velkin::MemoryRules {

// The longest profile and volatile texts handed to turns and agents.
inline constexpr qsizetype profileLimit = 3000;
inline constexpr qsizetype volatileLimit = 2000;
// The longest part of an agent's own memory file put into its instructions.
inline constexpr qsizetype wozzleMemoryLimit = 2000;
// The longest remembered line.
inline constexpr qsizetype lineLimit = 200;
// The most remember tags taken from one voice reply.
inline constexpr int maximumTagsPerReply = 2;
// The most pending remembered lines kept, and sent in one update.
inline constexpr qsizetype maximumPending = 10;
// A pull older than this makes the next refresh pull again.
inline constexpr std::chrono::seconds pullAgeSeconds { 600 };

qsizetype limit(MemoryFile file);

// The text cut to at most `limit` units, at the last line feed within reach
// when there is one (the line feed itself dropped), else at `limit` (one
// less before a high surrogate). Nothing is appended.
QString clipAtLine(QStringView text, qsizetype limit);

// A remembered line made fit for the memory documents: one line, trimmed,
// without a leading "- " list marker, at most `lineLimit` units (never
// ending inside a surrogate pair). Nothing when no text is left.
std::optional<QString> line(QStringView text);

// The 64-bit FNV-1a hash of the text's UTF-8 bytes in lower-case hexadecimal,
// without leading zeros.
QString fingerprint(QStringView text);

// "YYYY-MM-DD" of the time in UTC.
QString utcDay(const QDateTime& time);

} // namespace velkin::MemoryRules
