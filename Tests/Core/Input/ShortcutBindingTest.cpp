/*
 * Tests a shortcut binding as a value: a kind (hold, double tap or double chord) plus its
 * modifiers. The same value is written to and read from JSON text, turned into words for the
 * interface, checked against the action it is meant for and compared with other actions' bindings
 * to find a clash. The hints then build whole sentences out of those words.
 */
#include "Core/Input/ShortcutBinding.h"
#include "Core/Input/ShortcutHints.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using Binding = ShortcutBinding;

// Builds the binding without checking it, so tests can also make invalid ones such as a hold of a
// single key.
Binding hold(Modifiers chord)
{
    return { Binding::Hold { chord } };
}

Binding doubleTap(Modifier key)
{
    return { Binding::DoubleTap { key } };
}

Binding doubleChord(Modifiers chord)
{
    return { Binding::DoubleChord { chord } };
}

TEST(ShortcutBindingTest, TheStoredFormReadsAnyOrderAndWritesTheCanonicalOne)
{
    struct Case {
        const char* text;
        std::optional<Binding> binding;
    };
    // A readable object has exactly one member, with a kind name in exact case and a list of
    // distinct, known modifier names. A double tap takes one key; a hold or double chord of one
    // key is refused. A single bad entry rejects the whole text instead of being skipped.
    const Case cases[] = {
        { R"({"hold":["option","control"]})", hold(Modifier::Control | Modifier::Option) },
        { R"( { "doubleTap" : [ "control" ] } )", doubleTap(Modifier::Control) },
        { R"({"doubleChord":["function","control"]})", doubleChord(Modifier::Control | Modifier::Function) },
        { R"({"hold":["control"]})", std::nullopt },
        { R"({"doubleChord":["shift"]})", std::nullopt },
        { R"({"doubleTap":["control","option"]})", std::nullopt },
        { R"({"doubleTap":[]})", std::nullopt },
        { R"({"hold":["control","control"]})", std::nullopt },
        { R"({"hold":["control","ctrl"]})", std::nullopt },
        { R"({"hold":["control",3]})", std::nullopt },
        { R"({"Hold":["control","option"]})", std::nullopt },
        { R"({"hold":["control","option"],"doubleTap":["shift"]})", std::nullopt },
        { "[]", std::nullopt },
        { "{}", std::nullopt },
        { "not json", std::nullopt },
    };
    for (const Case& test : cases)
        EXPECT_EQ(Binding::fromStorageString(QString::fromUtf8(test.text)), test.binding) << test.text;

    // The keys were given as option, then control; the output is ordered, so equal bindings always
    // give equal text.
    EXPECT_EQ(hold(Modifier::Option | Modifier::Control).storageString(), u"{\"hold\":[\"control\",\"option\"]}");
    const QMap<ShortcutAction, Binding> standards = Binding::standards();
    QStringList stored;
    for (const ShortcutAction action : ShortcutActions::allCases) {
        stored.append(standards.value(action).storageString());
        // Reading back what was written must return the same binding, or a saved shortcut would
        // change on the next load.
        EXPECT_EQ(Binding::fromStorageString(stored.last()), standards.value(action));
    }
    // The list follows the order of allCases, so reordering the actions fails here even if no
    // binding changed. These exact texts are the stored form, and a new spelling would have to
    // keep reading them.
    EXPECT_EQ(stored,
        QStringList({ QStringLiteral(R"({"hold":["control","option"]})"), QStringLiteral(R"({"doubleTap":["control"]})"),
            QStringLiteral(R"({"hold":["control","function"]})"),
            QStringLiteral(R"({"doubleChord":["control","function"]})") }));
}

// The title is for display, spoken is its lower-case form, and said joins the keys as in a
// sentence, with commas before the final "and". The texts name the keys but not the kind, so a
// hold and a double chord of the same keys read alike. Only caps shows the repetition: it lists a
// double tap's key twice and a double chord's whole chord twice.
TEST(ShortcutBindingTest, TextsNameTheKeysInCanonicalOrder)
{
    struct Case {
        Binding binding;
        const char* title;
        const char* spoken;
        const char* said;
        QList<Modifier> caps;
    };
    const Case cases[] = {
        { hold(Modifier::Control | Modifier::Option), "Control + Alt", "control + alt", "control and alt",
            { Modifier::Control, Modifier::Option } },
        { hold(Modifier::Function | Modifier::Control), "Control + Super", "control + super", "control and super",
            { Modifier::Control, Modifier::Function } },
        { doubleTap(Modifier::Command), "Right Alt", "right alt", "right alt", { Modifier::Command, Modifier::Command } },
        { doubleChord(Modifier::Control | Modifier::Function), "Control + Super", "control + super", "control and super",
            { Modifier::Control, Modifier::Function, Modifier::Control, Modifier::Function } },
        { hold(Modifier::Shift | Modifier::Option | Modifier::Control), "Control + Alt + Shift",
            "control + alt + shift", "control, alt and shift",
            { Modifier::Control, Modifier::Option, Modifier::Shift } },
    };
    for (const Case& test : cases) {
        EXPECT_EQ(test.binding.title(), QString::fromUtf8(test.title));
        EXPECT_EQ(test.binding.spoken(), QString::fromUtf8(test.spoken));
        EXPECT_EQ(test.binding.said(), QString::fromUtf8(test.said));
        EXPECT_EQ(test.binding.caps(), test.caps) << test.title;
    }
    // With no keys to join, the text is empty and has no stray "and".
    EXPECT_EQ(hold({}).said(), u"");
    EXPECT_EQ(ModifierKeys::capLabel(Modifier::Control), u"Control");
    EXPECT_EQ(ModifierKeys::capLabel(Modifier::Command), u"Right Alt");
    EXPECT_EQ(ModifierFlag::held(0x40000 | 0x800000 | 0x1), Modifier::Control | Modifier::Function);
}

// Push to talk takes a hold, text mode a double tap, and hands-free dictation a double tap or a
// double chord. owner looks for the same binding under another action and skips the one being
// edited.
TEST(ShortcutBindingTest, EachActionTakesItsKindAndAClashIsAnEqualBindingOfAnotherAction)
{
    const Binding talk = hold(Modifier::Control | Modifier::Option);
    const Binding tap = doubleTap(Modifier::Control);
    const Binding chord = doubleChord(Modifier::Control | Modifier::Option);
    EXPECT_TRUE(talk.fits(ShortcutAction::PushToTalk));
    EXPECT_FALSE(tap.fits(ShortcutAction::PushToTalk));
    EXPECT_TRUE(tap.fits(ShortcutAction::TextMode));
    EXPECT_FALSE(chord.fits(ShortcutAction::TextMode));
    EXPECT_TRUE(tap.fits(ShortcutAction::HandsFreeDictation));
    EXPECT_TRUE(chord.fits(ShortcutAction::HandsFreeDictation));
    EXPECT_FALSE(talk.fits(ShortcutAction::HandsFreeDictation));
    // fits looks at the kind for an action, while isValid judges the binding by itself: one key is
    // too few for a hold.
    EXPECT_FALSE(hold(Modifier::Control).isValid());
    EXPECT_TRUE(tap.isValid());

    const QMap<ShortcutAction, Binding> standards = Binding::standards();
    EXPECT_EQ(Binding::owner(talk, ShortcutAction::TextMode, standards), ShortcutAction::PushToTalk);
    // Push to talk already has this binding, and keeping it is no clash with itself.
    EXPECT_EQ(Binding::owner(talk, ShortcutAction::PushToTalk, standards), std::nullopt);
    EXPECT_EQ(Binding::owner(chord, ShortcutAction::HandsFreeDictation, standards), std::nullopt)
        << "a double chord of the talk keys is another binding";
    // Hands-free dictation uses the same two keys as a double chord, but the kind differs, so the
    // hold belongs to Dictate alone.
    EXPECT_EQ(Binding::owner(hold(Modifier::Control | Modifier::Function), ShortcutAction::PushToTalk, standards),
        ShortcutAction::Dictate);
}

// The pill uses the title form and the idle hint the lower-case one, so a changed binding shows up
// in both. The type step is compared only at its start, which leaves the rest of its text free to
// change.
TEST(ShortcutBindingTest, HintsUseTheCurrentKeys)
{
    const Binding talk = Binding::standard(ShortcutAction::PushToTalk);
    EXPECT_EQ(ShortcutHints::talkPill(talk), u"Hold Control + Alt to talk");
    EXPECT_EQ(ShortcutHints::idleHint(talk), u"hold control + alt and i'll help you with anything");
    EXPECT_TRUE(ShortcutHints::typeStepBody(Binding::standard(ShortcutAction::TextMode))
                    .startsWith(u"Double-tap control and"));
}

} // namespace
} // namespace velkin
