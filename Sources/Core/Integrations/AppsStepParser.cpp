#include "Core/Integrations/AppsStepParser.h"

#include "Core/JSON/JSONText.h"
#include "Core/Integrations/AppActions.h"
#include "Core/Support/Text.h"

namespace velkin::AppsStepParser {

namespace {

using Result = std::variant<AppsStep, AppsStepFailure>;

AppsStepFailure badTag(const QString& kind)
{
    return { AppsStepFailure::BadTag { kind } };
}

bool isActionName(QStringView action)
{
    if (action.isEmpty())
        return false;
    for (const QChar c : action) {
        const char16_t unit = c.unicode();
        if (!((unit >= u'A' && unit <= u'Z') || (unit >= u'0' && unit <= u'9') || unit == u'_'))
            return false;
    }
    return true;
}

std::optional<JSONValue::Object> arguments(QStringView text)
{
    const qsizetype open = text.indexOf(u'{');
    if (open < 0) {
        QString rest = text.toString();
        rest.remove(QStringLiteral("```json"));
        rest.remove(QStringLiteral("```"));
        if (Text::trimmedWhitespaceAndNewlines(rest).isEmpty())
            return JSONValue::Object {};
        return std::nullopt;
    }
    const qsizetype close = text.lastIndexOf(u'}');
    if (close < open)
        return std::nullopt;
    try {
        const JSONValue value = JSONText::read(text.mid(open, close - open + 1).toUtf8());
        if (const auto* members = value.object())
            return *members;
    } catch (const JSONError&) {
    }
    return std::nullopt;
}

Result run(const QString& words, QStringView rest)
{
    const QString kind = QStringLiteral("RUN");
    const qsizetype close = rest.indexOf(u']');
    if (close < 0)
        return badTag(kind);
    const QStringView inner = rest.left(close);
    QStringView name = inner;
    std::optional<QString> account;
    if (const qsizetype at = inner.indexOf(u'@'); at >= 0) {
        account = Text::trimmedWhitespace(inner.mid(at + 1));
        if (account->isEmpty())
            return badTag(kind);
        name = inner.left(at);
    }
    const QString action = Text::trimmedWhitespace(name).toUpper();
    if (!isActionName(action))
        return badTag(kind);
    auto members = arguments(rest.mid(close + 1));
    if (!members)
        return AppsStepFailure { AppsStepFailure::BadArguments {} };
    return AppsStep { words, { AppsCommand::Run { action, std::move(*members), std::move(account) } } };
}

std::optional<AppsCommand::Find> find(const QString& content, const QSet<QString>& appSlugs)
{
    std::optional<QString> app;
    QStringView query = content;
    if (const qsizetype colon = content.indexOf(u':'); colon >= 0) {
        const QString candidate = Text::trimmedWhitespace(QStringView(content).left(colon)).toLower();
        if (appSlugs.contains(candidate)) {
            app = candidate;
            query = QStringView(content).mid(colon + 1);
        }
    }
    const QString trimmed = Text::trimmedWhitespaceAndNewlines(query);
    if (trimmed.isEmpty())
        return std::nullopt;
    return AppsCommand::Find { std::move(app), Text::prefixCharacters(trimmed, AppActions::queryLimit) };
}

} // namespace

const QRegularExpression& tagStartRegex()
{
    static const QRegularExpression regex(QStringLiteral("\\[(FIND|RUN|DONE|STUCK):"),
                                          QRegularExpression::CaseInsensitiveOption);
    return regex;
}

std::variant<AppsStep, AppsStepFailure> parse(QStringView reply, const QSet<QString>& appSlugs)
{
    auto matches = tagStartRegex().globalMatch(reply);
    if (!matches.hasNext())
        return AppsStepFailure { AppsStepFailure::NoTag {} };
    const QRegularExpressionMatch match = matches.next();
    if (matches.hasNext())
        return AppsStepFailure { AppsStepFailure::TwoTags {} };

    const QString kind = match.captured(1).toUpper();
    const QString words = Text::trimmedWhitespaceAndNewlines(reply.left(match.capturedStart()));
    const QStringView rest = reply.mid(match.capturedEnd());
    if (kind == u"RUN")
        return run(words, rest);

    const qsizetype close = rest.lastIndexOf(u']');
    if (close < 0)
        return badTag(kind);
    const QString content = Text::trimmedWhitespaceAndNewlines(rest.left(close));
    if (kind == u"FIND") {
        auto command = find(content, appSlugs);
        if (!command)
            return badTag(kind);
        return AppsStep { words, { std::move(*command) } };
    }
    if (kind == u"DONE")
        return AppsStep { words, { AppsCommand::Done { content } } };
    return AppsStep { words, { AppsCommand::Stuck { content } } };
}

} // namespace velkin::AppsStepParser
