/*
 * Runs a table of key events through NotchKeyPress::of, which turns a Qt key code, its modifiers
 * and the event's text into one press. The modifiers decide as much as the key does: plain Return
 * and F6 have kinds of their own, while Control-Return and Shift-F6 give a default-constructed
 * press. The name in each row is printed when the result differs from the expected press.
 */
#include "Core/Notch/NotchKeyPress.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace Qt::StringLiterals;
using PressKind = NotchKeyPress::Kind;

TEST(NotchKeyPressTest, PasteArrowsTypingReturnAndTheNextPaneAreToldApartByKeyAndModifiers)
{
    struct Case {
        const char* what;
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        // Kind first, then the arrow's step (-1 left, +1 right), then the text to insert. A row
        // that ends in {} expects the default-constructed press.
        NotchKeyPress press;
    };
    const Qt::KeyboardModifiers none;
    for (const Case& c : {
             // Paste is told by the key, since the text may be the control character 0x16 or
             // empty. The keypad flag doesn't count against it, but Shift, Super or Alt beside
             // Control does. An arrow still counts with Super held. Shift-Return yields "\n"
             // although the event's own text is "\r".
             Case { "Control-V", Qt::Key_V, Qt::ControlModifier, u"\x16"_s, { PressKind::Paste } },
             Case { "Control-V from the keypad", Qt::Key_V, Qt::ControlModifier | Qt::KeypadModifier, {},
                 { PressKind::Paste } },
             Case { "Control-Shift-V", Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier, {}, {} },
             Case { "Control-Super-V", Qt::Key_V, Qt::ControlModifier | Qt::MetaModifier, {}, {} },
             Case { "Control-Alt-V", Qt::Key_V, Qt::ControlModifier | Qt::AltModifier, {}, {} },
             Case { "left", Qt::Key_Left, none, {}, { PressKind::Arrow, -1 } },
             Case { "right", Qt::Key_Right, none, {}, { PressKind::Arrow, +1 } },
             Case { "Super-right", Qt::Key_Right, Qt::MetaModifier, {}, { PressKind::Arrow, +1 } },
             Case { "Shift-right", Qt::Key_Right, Qt::ShiftModifier, {}, {} },
             Case { "Control-left", Qt::Key_Left, Qt::ControlModifier, {}, {} },
             Case { "a letter", Qt::Key_A, none, u"a"_s, { PressKind::Typing, 0, u"a"_s } },
             Case { "a capital", Qt::Key_A, Qt::ShiftModifier, u"A"_s, { PressKind::Typing, 0, u"A"_s } },
             Case { "an accented letter", Qt::Key_Eacute, none, u"\u00e9"_s, { PressKind::Typing, 0, u"\u00e9"_s } },
             Case { "a space", Qt::Key_Space, none, u" "_s, { PressKind::Typing, 0, u" "_s } },
             Case { "Control-A", Qt::Key_A, Qt::ControlModifier, u"\x01"_s, {} },
             Case { "Alt-A", Qt::Key_A, Qt::AltModifier, u"a"_s, {} },
             Case { "Return", Qt::Key_Return, none, u"\r"_s, { PressKind::Return } },
             Case { "Enter", Qt::Key_Enter, Qt::KeypadModifier, u"\r"_s, { PressKind::Return } },
             Case { "Shift-Return", Qt::Key_Return, Qt::ShiftModifier, u"\r"_s, { PressKind::Return, 0, u"\n"_s } },
             Case { "Control-Return", Qt::Key_Return, Qt::ControlModifier, u"\r"_s, {} },
             Case { "Backspace", Qt::Key_Backspace, none, u"\b"_s, {} },
             Case { "Escape", Qt::Key_Escape, none, u"\x1b"_s, {} },
             Case { "F5", Qt::Key_F5, none, {}, {} },
             Case { "F6", Qt::Key_F6, none, {}, { PressKind::NextPane } },
             Case { "Shift-F6", Qt::Key_F6, Qt::ShiftModifier, {}, {} },
         })
        EXPECT_EQ(NotchKeyPress::of(c.key, c.modifiers, c.text), c.press) << c.what;
}

} // namespace
} // namespace velkin
