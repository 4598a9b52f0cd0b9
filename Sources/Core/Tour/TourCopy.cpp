/*
 * Holds the welcome tour's wording: what the user reads at each step, and the notes that describe
 * a practice turn to the model. Titles and bodies are chosen by step, the talk chip by the user's
 * name, and the blocked message by the missing permissions. turnNote is the way from a step to its
 * note, and steps without one give no value. The notes and the on-screen bodies describe the same
 * exercises, so a change to what a step asks for usually touches both.
 */
#include "Core/Tour/TourCopy.h"

namespace velkin::TourCopy {

QString title(TourStep step)
{
    // There is no default case, so a compiler that checks enum switches can point out a step left
    // without a title. The return after the switch covers values outside the enum.
    switch (step) {
    case TourStep::MicTest:
        return QStringLiteral("First, can I hear you?");
    case TourStep::Talk:
        return QStringLiteral("This is how you talk to me");
    case TourStep::Interview:
        return QStringLiteral("I'm curious about you.");
    case TourStep::Draw:
        return QStringLiteral("I can draw on your screen");
    case TourStep::Circle:
        return QStringLiteral("Circle anything, ask about it");
    case TourStep::Type:
        return QStringLiteral("Not in the mood to talk? Type");
    case TourStep::Finale:
        return QStringLiteral("There's one more thing...");
    }
    return {};
}

QString body(TourStep step)
{
    switch (step) {
    case TourStep::MicTest:
        return QStringLiteral("Say anything out loud. If the bars dance, your mic works. I hear best on built-in or "
                              "wired mics: Bluetooth ones get flaky.");
    case TourStep::Talk:
        return QStringLiteral(
            "Hold the keys down, say hi or tell me your name, then let go. I'm listening the whole time you hold them.");
    case TourStep::Interview:
        // The "four" here agrees with the questions listed in InterviewPrompt::system and with
        // InterviewTiming::maximumReplies.
        return QStringLiteral(
            "Four quick questions about you, so I can make this whole thing actually useful for you.");
    case TourStep::Draw:
        return QStringLiteral("I see what you see. Hold the keys, ask me to draw, and watch your screen.");
    case TourStep::Circle:
        // Ends in a colon, so it leads into something placed after it and would read as cut off
        // alone.
        return QStringLiteral(
            "Hold the keys, circle something on your screen with the cursor, and ask about it. Like this:");
    case TourStep::Type:
        return QStringLiteral("Double-tap control and you can just talk to me ChatGPT style. But, just a note I use "
                              "Claude in the background!");
    case TourStep::Finale:
        return QStringLiteral(
            "Voice, drawing, text mode, agents: you've seen it all. But, hey, can I show you one more thing?");
    }
    return {};
}

// Takes the first word of the name: "  Sam   Lee " gives “My name is Sam”. simplified() also
// strips the ends; without that, a leading space would make the first section empty. A blank name
// falls back to a greeting.
QString talkChip(const QString& fullName)
{
    // Any whitespace separates words.
    const QString words = fullName.simplified();
    if (words.isEmpty())
        return QStringLiteral("\u201CHi there\u201D");
    return QStringLiteral("\u201CMy name is %1\u201D").arg(words.section(QLatin1Char(' '), 0, 0));
}

QString blocked(const QList<PermissionKind>& missing)
{
    // The microphone wins when several permissions are missing, so the user is sent to one setting
    // at a time. Any other list, even an empty one, gets the Accessibility text, so call this when
    // something really is missing.
    if (missing.contains(PermissionKind::Microphone))
        return QStringLiteral("i can't hear you yet. allow Velkin's microphone in Settings \u203A Sound ( \u2022_\u2022)");
    return QStringLiteral("i can't do that yet. allow Velkin in Settings \u203A Accessibility ( \u2022_\u2022)");
}

// Written about the user in the third person, because its reader is the model. Pointing and
// drawing are ruled out to keep the reply to speech alone.
QString talkNote()
{
    return QStringLiteral(
        "The user is trying push-to-talk for the first time, in Velkin's welcome tour. They were asked to say hi or "
        "tell you their name. Greet them back warmly in one or two short sentences, using their name if they said it. "
        "Don't point at or draw anything.");
}

QString drawNote()
{
    // Unlike the other two notes, this one asks for a drawing, limited to one tag, and forbids
    // pointing only.
    return QStringLiteral(
        "The user is trying drawing in Velkin's welcome tour, and asked you to find and draw something interesting on "
        "their screen. Pick one specific, visually interesting thing you can see in the screenshot. Say a short "
        "lead-in, like \"ooh, let me show you something.\", then put one [DRAW:circle:\u2026] tag around it with a one "
        "to three word lowercase label, then say two or three short sentences about it. Don't point at anything.");
}

QString circleNote()
{
    return QStringLiteral(
        "The user is trying circle-to-ask in Velkin's welcome tour. They held the keys, circled something on their "
        "screen with the cursor (their marks are drawn into the screenshot), and asked about it. Answer about what "
        "they circled in two or three short sentences. Don't point at or draw anything.");
}

// Steps without a note are listed by name rather than left to a default, so adding a step calls
// for a decision here. No value means there is no note at all, which a caller can tell from an
// empty text.
std::optional<QString> turnNote(TourStep step)
{
    switch (step) {
    case TourStep::Talk:
        return talkNote();
    case TourStep::Draw:
        return drawNote();
    case TourStep::Circle:
        return circleNote();
    case TourStep::MicTest:
    case TourStep::Interview:
    case TourStep::Type:
    case TourStep::Finale:
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace velkin::TourCopy
