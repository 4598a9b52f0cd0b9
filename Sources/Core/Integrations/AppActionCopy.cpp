#include "Core/Integrations/AppActionCopy.h"

#include <QList>

namespace velkin::AppActionCopy {

namespace {

// " in Gmail" after the phrased action.
QString actionInApp(QStringView lead, const QString& name, const QString& app)
{
    return lead.toString() + phrase(name) + QStringLiteral(" in ") + app;
}

// Non-empty, an upper-case first character and no other upper-case one.
bool isCapitalised(const QList<uint>& characters)
{
    if (characters.isEmpty() || !QChar::isUpper(char32_t(characters.first())))
        return false;
    for (qsizetype i = 1; i < characters.size(); ++i) {
        if (QChar::isUpper(char32_t(characters[i])))
            return false;
    }
    return true;
}

} // namespace

QString needsAccount(const QString& app, const QStringList& accounts)
{
    return app + QStringLiteral(" has several accounts (") + accounts.join(QStringLiteral(", "))
        + QStringLiteral(") and the message didn't say which to use for this. "
                         "Don't guess: ask the user which one in your last message.");
}

QString notConnected(const QString& app)
{
    return app + QStringLiteral(" isn't connected. Ask the user to connect it in Settings \u203A Integrations.");
}

QString reconnect(const QString& app)
{
    return app + QStringLiteral(" needs the user to sign in again in Settings \u203A Integrations.");
}

QString wantsToAct(const QString& app)
{
    return QStringLiteral("Wants to act in ") + app + u'.';
}

QString allowedLine(const QString& name, const QString& app)
{
    return actionInApp(u"Allowed: ", name, app);
}

QString deniedLine(const QString& name, const QString& app)
{
    return actionInApp(u"You said no to ", name, app);
}

QString question(const QString& name, const QString& app)
{
    const auto parts = questionParts(name, app);
    return parts.lead + parts.action + parts.middle + parts.app + parts.tail;
}

QuestionParts questionParts(const QString& name, const QString& app)
{
    return { QStringLiteral("Can I "), phrase(name), QStringLiteral(" in "), app, QStringLiteral("?") };
}

QString lookingThrough(const QString& app)
{
    return QStringLiteral("Looking through ") + app;
}

QString lookingIn(const QString& app)
{
    return QStringLiteral("Looking in ") + app;
}

QString usingApp(const QString& app)
{
    return QStringLiteral("Using ") + app;
}

QString actingIn(const QString& participle, const QString& object, const QString& app)
{
    return participle + (object.isEmpty() ? QString() : u' ' + object) + QStringLiteral(" in ") + app;
}

QString detailLine(const AppActionDetail& detail)
{
    return detail.label + QStringLiteral(": ") + detail.value;
}

QString listing(const QList<AppActionInfo>& actions, const AppNames& names)
{
    if (actions.isEmpty())
        return noActions.toString();
    QStringList blocks;
    for (const auto& action : actions) {
        QString block = action.action + QStringLiteral(" \u2014 ") + action.name + QStringLiteral(" (") + names.name(action.app) + u')';
        if (!action.description.isEmpty())
            block += QStringLiteral(": ") + action.description;
        block += QStringLiteral("\nInputs: ") + action.inputs;
        if (action.accounts.size() >= 2)
            block += QStringLiteral("\nAccounts: ") + action.accounts.join(QStringLiteral(", "));
        blocks.append(block);
    }
    return blocks.join(QStringLiteral("\n\n"));
}

QString phrase(const QString& name)
{
    // Split at single spaces, keeping empty pieces, so runs of spaces survive.
    QStringList words = name.split(u' ');
    for (QString& word : words) {
        QList<uint> characters = word.toUcs4();
        if (!isCapitalised(characters))
            continue;
        characters.first() = QChar::toLower(char32_t(characters.first()));
        word = QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()), characters.size());
    }
    return words.join(u' ');
}

} // namespace velkin::AppActionCopy
