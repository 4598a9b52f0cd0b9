#include "Core/Integrations/AppsPromptBuilder.h"

namespace velkin::AppsPromptBuilder {

QString systemPrompt()
{
    return QStringLiteral(
        "you're doing a quick task in the user's connected apps for them. they asked out loud, and you work one step at a time.\n"
        "\n"
        "each reply is a few words to say, or none, then exactly one tag:\n"
        "[FIND:gmail:what you want to do] finds actions in one connected app by its slug. [FIND:what you want to do] searches all of them.\n"
        "[RUN:ACTION_NAME] followed right away by one json object of arguments, for example [RUN:GMAIL_FETCH_EMAILS] {\"query\": \"from:boss\", \"max_results\": 5}\n"
        "When an app has several accounts, add @ and the account's label to RUN for a send or a change: [RUN:GMAIL_SEND_EMAIL@Work]. Reads without a label read from all of them.\n"
        "[DONE:your answer] when the task is done. [STUCK:what went wrong] when you can't go on.\n"
        "\n"
        "rules:\n"
        "- find an action before you run it, unless this task already found it and its inputs.\n"
        "- use only arguments from the action's inputs. never make up email addresses, ids or channel names: find them first.\n"
        "- reading runs at once. anything that sends, posts, creates, changes or deletes is shown to the user for approval, so don't ask them yourself.\n"
        "- keep spoken words under eight words, or none.\n"
        "- finish with [DONE:answer] in your usual voice: all lowercase, casual, written for the ear, under forty words, with no ids, links, lists or markdown.\n"
        "- if a result says the action failed, fix the arguments once, then [STUCK:what went wrong].");
}

QString userText(const QString& goal, const ConnectedApps& apps, const AppsHistory& history)
{
    QStringList named;
    for (const auto& app : apps.ready) {
        QString text = app.name + QStringLiteral(" (") + app.slug + u')';
        if (!app.accounts.isEmpty())
            text += QStringLiteral(" \u2014 accounts: ") + app.accounts.join(QStringLiteral(", "));
        named.append(text);
    }
    return QStringList {
        QStringLiteral("Goal: ") + goal,
        QStringLiteral("Connected apps: ") + (named.isEmpty() ? QStringLiteral("none") : named.join(QStringLiteral(", "))),
        QStringLiteral("Done so far:"),
        history.numbered(),
    }.join(u'\n');
}

QString whichAccount(const QString& app, const QStringList& accounts)
{
    QString listed;
    if (accounts.size() <= 1)
        listed = accounts.value(0);
    else
        listed = accounts.mid(0, accounts.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") + accounts.last();
    return QStringLiteral("Which ") + app + QStringLiteral(" account, ") + listed + u'?';
}

QString changeNote(const QString& action, const JSONValue::Object& arguments, const QString& words)
{
    return QStringLiteral("You were about to run ") + action + u' ' + AppsHistory::argumentsText(arguments)
        + QStringLiteral(". The user wants a change: ") + words;
}

} // namespace velkin::AppsPromptBuilder
