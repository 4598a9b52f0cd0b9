#pragma once

#include <QString>

#include <variant>

namespace velkin {

// What the notch pill shows for the running dictation; held as an optional,
// absent when no dictation is shown.
struct DictationPill {
    // The microphone is open and the user is being heard.
    struct Dictating {
        bool operator==(const Dictating&) const = default;
    };
    // Listening has stopped; the transcript is cleaned up and inserted.
    struct Writing {
        bool operator==(const Writing&) const = default;
    };
    // A short line, shown for DictationCopy::noteDuration and then cleared.
    struct Note {
        QString text;
        bool operator==(const Note&) const = default;
    };

    std::variant<Dictating, Writing, Note> shows;

    bool operator==(const DictationPill&) const = default;
};

} // namespace velkin
