#pragma once

#include <QString>
#include <QStringView>

namespace velkin::ResearchRules {

// The most connected apps offered to one research.
constexpr qsizetype maximumApps = 12;
// The most findings one research gives.
constexpr qsizetype maximumFindings = 8;
// The most UTF-16 units of one recorded step result.
constexpr qsizetype resultLimit = 4000;

// What ends a clipped text.
inline constexpr QStringView trimmed = u"…(trimmed)";
// An action that would need the user's yes or choice of account is not run.
inline constexpr QStringView readOnlyNote = u"Not allowed during research: read only.";
inline constexpr QStringView failedNote = u"That didn't work.";
inline constexpr QStringView lateNote = u"No answer in time.";

// "That didn't work: " and the message.
QString failed(QStringView message);

// The text when it has at most `limit` UTF-16 units; otherwise its leading
// whole characters that fit with the marker after them within `limit` (the
// marker alone below its own length).
QString clip(QStringView text, qsizetype limit);

} // namespace velkin::ResearchRules
