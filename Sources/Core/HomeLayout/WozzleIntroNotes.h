#pragma once

#include "Core/Chats/Chat.h"

#include <QStringList>
#include <QStringView>
#include <QUuid>

#include <array>

// The notes under an agent's introduction in its chat: the tasks it
// suggests as tilted paper notes, and its proposed routine as the last one.
namespace velkin::WozzleIntroNotes {

// The top and bottom of a note's paper, as hex text.
struct Paper {
    QStringView top;
    QStringView bottom;

    bool operator==(const Paper&) const = default;
};

// The routine note's button.
inline constexpr QStringView keepItGoing = u"Yes, keep it going";

inline constexpr Paper yellow { u"#FEF3DB", u"#F8E9C8" };
inline constexpr Paper pink { u"#FDE4EF", u"#F8C5DE" };
inline constexpr Paper blue { u"#EBF2FF", u"#D2E1FA" };

// The three papers of a chat, left to right: yellow, pink, blue when the
// lowest bit of the id's first byte is 0, blue, pink, yellow when it is 1;
// so each chat keeps its colours.
std::array<Paper, 3> papers(const QUuid& chatID);

struct Notes {
    // No note shows once the user wrote anything in the chat.
    bool shows = false;
    // The suggestions shown as sticky notes, in order: at most three, or
    // two when a routine is proposed.
    QStringList stickies;
    // The proposed routine follows them, on the third paper and tilt.
    bool hasRoutine = false;

    bool operator==(const Notes&) const = default;
};

// The notes of an agent chat.
Notes notes(const Chat& chat, const WozzleProfile& profile);

} // namespace velkin::WozzleIntroNotes
