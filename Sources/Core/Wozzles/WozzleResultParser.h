#pragma once

#include <QString>
#include <QStringList>

namespace velkin {

// An agent's final message: the short reply shown in the chat, and what its
// trailing tag lines name.
struct WozzleResult {
    QString summary;
    // Paths relative to the agent's folder, as the agent named them.
    QStringList files;
    QStringList nextSteps;
    QStringList questions;

    bool operator==(const WozzleResult&) const = default;
};

namespace WozzleResultParser {

inline constexpr qsizetype maximumEach = 3;

// Reads the "[FILE: name]", "[NEXT: step]" and "[ASK: question]" lines at the
// end of the message (any letter case, in any mix); a tag line with ordinary
// text below it is left in the summary. Never fails.
//
// The message is outside input: a file name that is absolute, climbs out with
// "..", or holds a control character is dropped, so the names handed on
// always stay below the agent's folder as text. Whether a name that stays is
// a link out of the folder can only be told on disk, by whoever opens it.
WozzleResult parse(const QString& message);

} // namespace WozzleResultParser

} // namespace velkin
