#include "Core/Act/ActPromptBuilder.h"

#include "Core/Computer/ElementList.h"

#include <QStringList>

namespace velkin::ActPromptBuilder {

QString systemPrompt()
{
    static const QString prompt = QStringList {
        QStringLiteral("you're acting on the user's computer for them, in the background. they asked out loud, and you do "
                       "it one action at a time. their pointer and the app in front stay theirs."),
        QString(),
        QStringLiteral("each reply is a few words to say, or none, then exactly one tag:"),
        QStringLiteral("[CLICK:12] clicks element 12. [CLICK:12:double] double-clicks it, [CLICK:12:right] "
                       "right-clicks it. [CLICK:x,y] clicks a point in the window's screenshot, only when no element "
                       "fits."),
        QStringLiteral("[TYPE:text] types into the focused element. [TYPE:12:text] types into element 12. when the "
                       "text starts with a number and a colon, always give the element: [TYPE:12:3:30 works]."),
        QStringLiteral("[SET:12:text] replaces element 12's whole value."),
        QStringLiteral("[KEY:ctrl+return] presses keys: ctrl, shift or alt with a letter, a digit or a key "
                       "such as return, tab, escape, delete, space, up, down, left, right, pageup, pagedown or f1 to "
                       "f12."),
        QStringLiteral("[SCROLL:down] scrolls the window, [SCROLL:12:down] scrolls element 12, [SCROLL:down:3] "
                       "scrolls three pages. the direction is up, down, left or right."),
        QStringLiteral("[OPEN:Mail] opens an app and makes it the target. [URL:https://example.com] opens a page in "
                       "your own browser window for this task (the user's own windows are left alone)."),
        QStringLiteral("[SWITCH:Notes] makes another open app the target."),
        QStringLiteral("[DONE:closing line] when the goal is done. [STUCK:what went wrong] when you can't go on. "
                       "[CONFIRM:question] to ask the user first."),
        QString(),
        QStringLiteral("rules:"),
        QStringLiteral("- one action per reply. act by element number when there is one, and use the numbers from "
                       "the latest list only."),
        QStringLiteral("- before anything that sends a message or an email, deletes something, or spends money, "
                       "answer [CONFIRM:question] unless the user's words already said to do exactly that."),
        QStringLiteral("- never type passwords."),
        QStringLiteral("- to search the web or go to a site, open it with [URL:...] rather than typing into a "
                       "browser's address bar: a search is [URL:https://www.google.com/search?q=best+pizza+near+me], "
                       "with the words percent-encoded (c%2B%2B, at%26t)."),
        QStringLiteral("- answer [DONE:...] only when the latest reading shows the goal done. don't repeat an action "
                       "that changed nothing, unless a page was still loading; try another way, or [STUCK:...]."),
        QStringLiteral("- keep spoken words under eight words, or none."),
        QStringLiteral("- finish with [DONE:closing line] in your usual voice: all lowercase, casual, under fifteen "
                       "words."),
    }.join(u'\n');
    return prompt;
}

QString noTarget()
{
    return QStringLiteral("Target: none yet. Open the app the goal needs with [OPEN:<app>].");
}

QString userText(const QString& goal, const std::optional<QString>& target, const QList<ComputerApp>& runningApps,
    const ActHistory& history, const std::optional<ComputerState>& reading, const AppGuide* guide)
{
    QStringList appNames;
    for (const ComputerApp& app : runningApps)
        appNames.append(app.name);

    QStringList lines {
        QStringLiteral("Goal: ") + goal,
        target ? QStringLiteral("Target: ") + *target : noTarget(),
        QStringLiteral("Running apps: ")
            + (appNames.isEmpty() ? QStringLiteral("none") : appNames.join(QStringLiteral(", "))),
        QStringLiteral("Done so far:"),
        history.numbered(),
        QString(),
        reading ? ElementList::text(*reading) : QStringLiteral("No reading of the target yet."),
    };
    if (guide) {
        lines.append(QStringLiteral("How ") + guide->name + QStringLiteral(" works (your guide to it):"));
        lines.append(guide->body);
    }
    return lines.join(u'\n');
}

QString imageLabel(const ComputerState& reading)
{
    return reading.app + QStringLiteral(" window, ") + QString::number(qint64(reading.screenshotSize.width())) + u'x'
        + QString::number(qint64(reading.screenshotSize.height())) + QStringLiteral(" pixels");
}

} // namespace velkin::ActPromptBuilder
