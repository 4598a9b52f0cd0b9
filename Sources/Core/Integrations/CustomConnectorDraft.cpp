#include "Core/Integrations/CustomConnectorDraft.h"

#include "Core/Support/Text.h"

namespace velkin {

namespace {

bool isAsciiLetterOrUnderscore(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

} // namespace

// ^[A-Za-z_][A-Za-z0-9_]*$
bool CustomConnectorDraft::isEnvironmentName(QStringView name)
{
    if (name.isEmpty() || !isAsciiLetterOrUnderscore(name.front().unicode()))
        return false;
    for (const QChar c : name) {
        if (!isAsciiLetterOrUnderscore(c.unicode()) && !(c.unicode() >= u'0' && c.unicode() <= u'9'))
            return false;
    }
    return true;
}

CustomConnectorDraft CustomConnectorDraft::editing(const CustomConnector& connector)
{
    CustomConnectorDraft draft;
    draft.name = connector.name;
    if (const auto* url = std::get_if<CustomConnector::Url>(&connector.kind)) {
        draft.url = url->url.toString(QUrl::FullyEncoded);
        return draft;
    }
    const auto& command = std::get<CustomConnector::Command>(connector.kind);
    draft.isCommand = true;
    draft.command = command.line;
    QStringList lines;
    for (const auto& environmentName : command.environmentNames)
        lines.append(environmentName + u'=' + mask.toString());
    draft.environment = lines.join(u'\n');
    return draft;
}

QString CustomConnectorDraft::trimmedName() const
{
    return Text::trimmedWhitespaceAndNewlines(name);
}

std::optional<QUrl> CustomConnectorDraft::parsedURL() const
{
    const QUrl parsed(Text::trimmedWhitespaceAndNewlines(url), QUrl::StrictMode);
    if (!parsed.isValid() || !isServerAddress(parsed))
        return std::nullopt;
    return parsed;
}

bool CustomConnectorDraft::isServerAddress(const QUrl& address)
{
    const QString scheme = address.scheme().toLower();
    const QString host = address.host().toLower();
    if (scheme.isEmpty() || host.isEmpty())
        return false;
    return scheme == u"https" || (scheme == u"http" && (host == u"localhost" || host == u"127.0.0.1"));
}

CustomConnectorDraft::Environment CustomConnectorDraft::environmentLines() const
{
    QList<EnvironmentLine> lines;
    qsizetype number = 0;
    qsizetype start = 0;
    while (start <= environment.size()) {
        qsizetype end = start;
        while (end < environment.size() && !Text::isNewline(environment.at(end)))
            ++end;
        ++number;
        const QString piece = Text::trimmedWhitespace(QStringView(environment).mid(start, end - start));
        start = end + 1;
        if (piece.isEmpty())
            continue;
        const qsizetype equals = piece.indexOf(u'=');
        // A NUL would cut the value short in the command's environment.
        if (equals < 0 || !isEnvironmentName(QStringView(piece).left(equals)) || piece.contains(QChar(u'\0')))
            return { Environment::Bad { number } };
        const QString value = piece.mid(equals + 1);
        lines.append({ piece.left(equals), value == mask ? std::nullopt : std::optional(value) });
    }
    return { Environment::Lines { lines } };
}

QMap<CustomConnectorDraft::Field, QString> CustomConnectorDraft::errors(const QStringList& otherNames) const
{
    QMap<Field, QString> messages;
    const QString trimmed = trimmedName();
    if (trimmed.isEmpty()) {
        messages[Field::Name] = QStringLiteral("Give it a name.");
    } else if (Text::characterCount(trimmed) > nameLimit) {
        messages[Field::Name] = QStringLiteral("Keep the name to 40 characters.");
    } else {
        const QString lowered = trimmed.toLower();
        for (const auto& other : otherNames) {
            if (Text::trimmedWhitespaceAndNewlines(other).toLower() == lowered) {
                messages[Field::Name] = QStringLiteral("You already have a connector called that.");
                break;
            }
        }
    }

    if (isCommand) {
        if (Text::trimmedWhitespaceAndNewlines(command).isEmpty())
            messages[Field::Command] = QStringLiteral("Enter a command.");
        const Environment lines = environmentLines();
        if (const auto* bad = std::get_if<Environment::Bad>(&lines.value))
            messages[Field::Environment] = QStringLiteral("Line %1 isn't NAME=value.").arg(bad->line);
    } else if (!parsedURL()) {
        messages[Field::Url] = QStringLiteral("Enter an https:// address.");
    }
    return messages;
}

} // namespace velkin
