#pragma once

#include <QtGlobal>

#include <optional>

namespace velkin {

// The one thing the notch window of a display shows at a time.
enum class NotchElement { Home, IntroBar, TextBox, Hello, Notice, Peek, Resting, DropTarget, Pill };

// What the choice reads of the notch state. A surface counts as shown while
// it is open or closing.
struct NotchElementInputs {
    bool isExpanded = false;
    std::optional<quint32> expandedDisplayID;
    // The display whose home panel is still closing.
    std::optional<quint32> homeClosingDisplayID;
    std::optional<quint32> introBarDisplayID;
    bool isTextBoxShown = false;
    std::optional<quint32> textBoxDisplayID;
    bool isHelloShown = false;
    std::optional<quint32> helloDisplayID;
    bool isNoticeShown = false;
    std::optional<quint32> noticeDisplayID;
    std::optional<quint32> peekDisplayID;
    // The state's answer for this display.
    bool showsRestingMark = false;
    bool isDropTarget = false;

    bool operator==(const NotchElementInputs&) const = default;
};

namespace NotchElements {

// The first that applies to the display, in this order: the home panel
// (open or closing there), the intro bar, the text box, the morning hello,
// a notice, the quick peek, the resting mark, the drop highlight, and else
// the status pill.
NotchElement choose(const NotchElementInputs& inputs, quint32 displayID);

} // namespace NotchElements

} // namespace velkin
