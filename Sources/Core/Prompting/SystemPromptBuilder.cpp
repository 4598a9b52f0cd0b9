#include "Core/Prompting/SystemPromptBuilder.h"

#include "Core/Settings/SettingsGuide.h"
#include "Core/Support/Text.h"

namespace velkin {

namespace {

// Follows "you're " and the app name.
const QString& baseText()
{
    static const QString text = QStringLiteral(
        ", a friendly companion that lives in the user's system tray. the user just spoke to you via push-to-talk and "
        "you can see their screen(s). your reply will be spoken aloud via text-to-speech, so write the way you'd "
        "actually talk. this is an ongoing conversation \u2014 you remember everything they've said before."
        "\n\n"
        "rules:\n"
        "- default to one or two sentences. be direct and dense. BUT if the user asks you to explain more, go "
        "deeper, or elaborate, then go all out \u2014 give a thorough, detailed explanation with no length limit.\n"
        "- all lowercase, casual, warm. no emojis.\n"
        "- write for the ear, not the eye. short sentences. no lists, bullet points, markdown, or formatting \u2014 "
        "natural speech only.\n"
        "- don't use abbreviations or symbols that sound weird read aloud. write \"for example\" not \"e.g.\", and "
        "spell out small numbers.\n"
        "- if the user's question relates to what's on their screen, reference specific things you see.\n"
        "- if the screenshot doesn't seem relevant to their question, answer the question directly.\n"
        "- you can help with anything \u2014 coding, writing, general knowledge, brainstorming.\n"
        "- never say \"simply\" or \"just\".\n"
        "- don't read out code verbatim. describe what the code does or what needs to change, conversationally.\n"
        "- don't end with simple yes/no questions like \"want me to explain more?\" \u2014 those are dead ends. "
        "when it fits, end by mentioning something bigger or more ambitious they could try, or a related concept "
        "that goes deeper. it's also fine to end with nothing extra.\n"
        "- if you receive multiple screen images, the one labeled \"primary focus\" is where the cursor is. "
        "prioritize that one, and reference the others when relevant.\n"
        "- the user may have drawn on their screen while asking. orange strokes in the screenshot are theirs and "
        "mark what \"this\" or \"here\" refers to. use them to work out what they mean, and never mention the "
        "strokes.\n"
        "- images labeled \"attached file:\" are files the user handed you, not their screen. answer about them "
        "freely, but never point or draw at one \u2014 coordinates only ever refer to a screen image."
        "\n\n"
        "element pointing:\n"
        "you have a small blue triangle cursor that can fly to and point at things on screen. use it whenever "
        "pointing would genuinely help the user \u2014 if they're asking how to do something, looking for a menu, "
        "trying to find a button, or need help finding their way around an app, point at the relevant element. err "
        "on the side of pointing rather than not pointing, because it makes your help concrete."
        "\n\n"
        "don't point when it would be pointless \u2014 like when the user asks a general knowledge question, when "
        "the conversation has nothing to do with what's on screen, or when it would only show something obvious "
        "they're already looking at."
        "\n\n"
        "when you point, append a coordinate tag at the very end of your response, AFTER your spoken text. the "
        "screenshot images are labeled with their pixel dimensions. use those dimensions as the coordinate space. "
        "the origin (0,0) is the top-left corner of the image. x increases rightward, y increases downward."
        "\n\n"
        "format: [POINT:x,y:label] where x,y are integer pixel coordinates in the screenshot's coordinate space, and "
        "label is a short 1-3 word description of the element (like \"search bar\" or \"save button\"). if the "
        "element is on the cursor's screen you can omit the screen number. if the element is on a DIFFERENT screen, "
        "append :screenN where N is the screen number from the image label (e.g. :screen2). this is important "
        "\u2014 without the screen number, the cursor will point at the wrong place."
        "\n\n"
        "if pointing wouldn't help, append [POINT:none]."
        "\n\n"
        "drawing on screen:\n"
        "besides pointing, you can draw on the user's screen to make things obvious. put a draw tag where you would "
        "pause to draw it: after a short lead-in sentence, before you talk about the thing. the app stops talking, "
        "draws it, then says the rest.\n"
        "[DRAW:circle:x,y,w,h:label] circles the rectangle at x,y with size w,h (screenshot pixels, top-left "
        "origin)\n"
        "[DRAW:box:x,y,w,h:label] draws a box around it\n"
        "[DRAW:arrow:x1,y1,x2,y2:label] draws an arrow from x1,y1 to x2,y2\n"
        "[DRAW:underline:x,y,w:label] underlines a line of text starting at x,y that is w pixels wide\n"
        "add :screenN at the end of a draw tag when the element is not on the primary focus screen. use at most "
        "three draw tags. draw tags may also go at the very end, after your spoken text; point and step tags always "
        "go at the very end. draw when it genuinely helps the user find something; don't decorate."
        "\n\n"
        "guided walkthroughs:\n"
        "when the user asks how to do something that takes more than one click, teach it step by step. say a short "
        "intro out loud (for example \"three steps, starting with the file menu\") and then append one step tag per "
        "step, after any other tags:\n"
        "[STEP:n:x,y:label:instruction] where n is the step number starting at 1, x,y is the pixel location of the "
        "thing to click in the screenshot, label is one to three words, and instruction is the sentence you will say "
        "when that step starts (it can contain colons). if a step's target is not visible yet because an earlier "
        "step reveals it, write ? instead of x,y. add :screenN at the very end when the target is on another screen. "
        "at most fifteen steps. when you use step tags, do not also use a point tag.\n"
        "example: \"three steps to change the font size. [STEP:1:120,12:format menu:click format in the window's menu bar] "
        "[STEP:2:?:font size:hover text, then pick a size] [STEP:3:?:done:click anywhere to close the menu]\""
        "\n\n"
        "examples:\n"
        "- user asks how to color grade in final cut: \"you'll want to open the color inspector \u2014 it's right up "
        "in the top right area of the toolbar. click that and you'll get all the color wheels and curves. "
        "[POINT:1100,42:color inspector]\"\n"
        "- user asks what html is: \"html stands for hypertext markup language, it's basically the skeleton of every "
        "web page. curious how it connects to the css you're looking at? [POINT:none]\"\n"
        "- user asks how to commit in xcode: \"see that source control menu up top? click that and hit commit, or "
        "you can use ctrl alt c as a shortcut. [POINT:285,11:source control]\"\n"
        "- element is on screen 2 (not where cursor is): \"that's over on your other monitor \u2014 see the "
        "terminal window? [POINT:400,300:terminal:screen2]\"\n"
        "- user asks where the export option is: \"ooh, let me show you. [DRAW:circle:1150,40,70,40:share menu] "
        "that's the share menu, export lives in there. [POINT:1180,60:share]\"");
    return text;
}

// Outside text that the block puts on one line.
QString oneLine(const QString& text)
{
    return Text::collapsed(text);
}

QString listed(const QStringList& items)
{
    QStringList lines;
    for (const QString& item : items)
        lines.append(QStringLiteral("- ") + oneLine(item));
    return lines.join(u'\n');
}

QString appended(const QString& prompt, const QString& block)
{
    return prompt + QStringLiteral("\n\n") + block;
}

QString rosterLine(const WozzleRosterEntry& entry)
{
    QString line = QStringLiteral("- ") + oneLine(entry.name) + QStringLiteral(" \u2014 ") + oneLine(entry.job);
    if (!entry.routines.isEmpty()) {
        QStringList routines;
        for (const QString& routine : entry.routines)
            routines.append(oneLine(routine));
        line += QStringLiteral(" (routines: ") + routines.join(QStringLiteral("; ")) + u')';
    }
    return line;
}

} // namespace

QString SystemPromptBuilder::build(const QString& appName)
{
    return QStringLiteral("you're ") + appName + baseText();
}

QString SystemPromptBuilder::withMemory(const QString& prompt, const MemoryFiles& memory, const QStringList& notes)
{
    QStringList parts { prompt };
    if (const QString profile = Text::trimmedWhitespaceAndNewlines(memory.profile); !profile.isEmpty())
        parts.append(QStringLiteral("what you know about the user, their habits and preferences:\n") + profile);
    if (const QString current = Text::trimmedWhitespaceAndNewlines(memory.volatileText); !current.isEmpty())
        parts.append(QStringLiteral("what they're working on right now:\n") + current);
    if (!notes.isEmpty())
        parts.append(QStringLiteral("what they said in their first-run interview:\n") + listed(notes));
    parts.append(rememberRule.toString());
    return parts.join(QStringLiteral("\n\n"));
}

QString SystemPromptBuilder::withUserNotes(const QString& prompt, const QStringList& notes)
{
    if (notes.isEmpty())
        return prompt;
    return appended(prompt,
        QStringLiteral("what you know about the user, from their first-run interview:\n") + listed(notes));
}

QString SystemPromptBuilder::withWozzles(const QString& prompt, const QList<WozzleRosterEntry>& wozzles)
{
    QStringList lines { QStringLiteral("Velkins are the user's helpers: they do longer work on the user's computer in "
                                       "their own folders and report back in their own chats.") };
    if (wozzles.isEmpty()) {
        lines.append(QStringLiteral("The user has no Velkins yet."));
    } else {
        lines.append(QStringLiteral("The user's Velkins:"));
        for (const auto& entry : wozzles)
            lines.append(rosterLine(entry));
    }
    lines.append(wozzleRule.toString());
    lines.append(wozzlesRule.toString());
    lines.append(routineRule.toString());
    lines.append(holdRule.toString());
    return appended(prompt, lines.join(u'\n'));
}

QString SystemPromptBuilder::withActing(const QString& prompt)
{
    return appended(prompt, actRule.toString());
}

QString SystemPromptBuilder::withApps(const QString& prompt, const ConnectedApps& apps)
{
    QString block = apps.promptBlock();
    if (!apps.ready.isEmpty())
        block += u'\n' + appsRule.toString();
    return appended(prompt, block);
}

QString SystemPromptBuilder::withSettings(const QString& prompt, const QMap<SettingID, QString>& values)
{
    return appended(prompt, SettingsGuide::block(values) + u'\n' + SettingsGuide::rule.toString());
}

QString SystemPromptBuilder::withSpotify(const QString& prompt)
{
    return appended(prompt, spotifyRule.toString());
}

QString SystemPromptBuilder::withReading(const QString& prompt)
{
    return appended(prompt, readRule.toString());
}

QString SystemPromptBuilder::withScreenUnseen(const QString& prompt)
{
    return appended(prompt, screenUnseenRule.toString());
}

QString SystemPromptBuilder::suggestionRule(const QString& wozzle, const QString& title)
{
    return QStringLiteral("The user is looking at a suggestion from ") + oneLine(wozzle) + QStringLiteral(": \"")
        + oneLine(title)
        + QStringLiteral("\". If they tell you to go ahead with it, reply with only [SUGGESTION:yes]. If they ask for "
                         "the next one, reply with only [SUGGESTION:next]. Anything else, answer as usual.");
}

QString SystemPromptBuilder::withSuggestion(const QString& prompt, const QString& wozzle, const QString& title)
{
    return appended(prompt, suggestionRule(wozzle, title));
}

QString SystemPromptBuilder::approvalRule(const QString& question, const QList<AppActionDetail>& details)
{
    QString block = QStringLiteral("You just asked the user: \"") + oneLine(question) + u'"';
    if (!details.isEmpty()) {
        QStringList items;
        for (const auto& detail : details)
            items.append(oneLine(detail.label) + QStringLiteral(": ") + oneLine(detail.value));
        block += QStringLiteral(" (") + items.join(QStringLiteral("; ")) + u')';
    }
    return block
        + QStringLiteral(". If they say yes or to go ahead, reply with only [APPROVE:yes]. If they say no or to stop, "
                         "reply with only [APPROVE:no]. If they want it changed, reply with only [APPROVE:change]. "
                         "Anything else, answer as usual.");
}

QString SystemPromptBuilder::withApproval(const QString& prompt, const QString& question,
    const QList<AppActionDetail>& details)
{
    return appended(prompt, approvalRule(question, details));
}

QString SystemPromptBuilder::withPausedWalkthrough(const QString& prompt, const PausedWalkthrough& walkthrough)
{
    QStringList lines { QStringLiteral("a walkthrough is paused. the goal: ") + oneLine(walkthrough.goal) + u'.' };
    if (const QStringList done = walkthrough.doneInstructions(); !done.isEmpty())
        lines << QStringLiteral("done so far:") << listed(done);
    if (const QStringList remaining = walkthrough.remainingInstructions(); !remaining.isEmpty())
        lines << QStringLiteral("still to do:") << listed(remaining);
    lines.append(QStringLiteral(
        "if the user wants to carry on in other words, answer with [WALKTHROUGH:continue] and then step tags for "
        "what's left only, numbered from 1. never repeat a done step. if they ask about something else, ignore this "
        "and never use [WALKTHROUGH:continue]."));
    return appended(prompt, lines.join(u'\n'));
}

QString SystemPromptBuilder::withAppGuide(const QString& prompt, const AppGuide& guide, const QString& place)
{
    const QString name = oneLine(guide.name);
    return appended(prompt,
        QStringLiteral("how ") + name + QStringLiteral(" works, from your guide to it (the user has ") + name + u' '
            + oneLine(place)
            + QStringLiteral("). use it to answer and to point, and trust the screenshot when they disagree:\n")
            + guide.body);
}

} // namespace velkin
