#include "Core/Act/ActStepParser.h"

#include "Core/Support/Text.h"

#include <QList>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace velkin {

namespace {

// ASCII digits only, at least one.
bool isDigits(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// An optional sign, then ASCII digits, within the signed 64-bit range.
std::optional<qint64> integer(QStringView text)
{
    const QStringView digits = (text.startsWith(u'+') || text.startsWith(u'-')) ? text.mid(1) : text;
    if (!isDigits(digits))
        return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? std::optional(value) : std::nullopt;
}

// Split at `separator` keeping empty parts, each trimmed of spaces and tabs
// and lower-cased.
QStringList lowerParts(QStringView text, QChar separator)
{
    QStringList parts;
    for (const QStringView part : text.split(separator))
        parts.append(Text::trimmedWhitespace(part).toLower());
    return parts;
}

std::optional<QString> nonEmpty(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

// The tag openings, compiled once.
const QRegularExpression& tagStartRegex()
{
    static const QRegularExpression regex(
        QStringLiteral(R"(\[(?:(CLICK|TYPE|SET|KEY|SCROLL|OPEN|URL|SWITCH|DONE|STUCK|CONFIRM):|(DONE|STUCK)(?=\])))"),
        QRegularExpression::CaseInsensitiveOption);
    return regex;
}

// Where the body ends in the text after a tag's opening, or nothing.
std::optional<qsizetype> closingBracket(QStringView rest)
{
    int depth = 0;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        if (rest[i] == u'[') {
            ++depth;
        } else if (rest[i] == u']') {
            if (depth > 0) {
                --depth;
                continue;
            }
            // A stray "]" inside the body: the tag ends at the last "]" when
            // nothing but bracketed text follows.
            const QString after = Text::trimmedWhitespaceAndNewlines(rest.mid(i + 1));
            if (after.endsWith(u']') && !after.contains(u'['))
                return rest.lastIndexOf(u']');
            return i;
        }
    }
    const qsizetype last = rest.lastIndexOf(u']');
    return last < 0 ? std::nullopt : std::optional(last);
}

// The ASCII digits before the first colon, and the raw text after it.
std::optional<std::pair<qint64, QStringView>> leadingNumber(QStringView body)
{
    const qsizetype colon = body.indexOf(u':');
    if (colon < 0)
        return std::nullopt;
    const QString digits = Text::trimmedWhitespace(body.left(colon));
    if (!isDigits(digits))
        return std::nullopt;
    bool ok = false;
    const qint64 number = digits.toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return std::pair { number, body.mid(colon + 1) };
}

// Without its leading white space and line breaks.
QStringView withoutLeadingSpace(QStringView text)
{
    qsizetype start = 0;
    while (start < text.size() && Text::isWhitespaceOrNewline(text[start]))
        ++start;
    return text.mid(start);
}

std::optional<ClickTarget> clickTarget(QStringView text)
{
    QList<std::optional<qint64>> numbers;
    for (const QStringView part : text.split(u','))
        numbers.append(integer(Text::trimmedWhitespace(part)));
    if (numbers.size() == 1 && numbers[0])
        return ClickTarget { ClickTarget::Element { *numbers[0] } };
    if (numbers.size() == 2 && numbers[0] && numbers[1])
        return ClickTarget { ClickTarget::Point { *numbers[0], *numbers[1] } };
    return std::nullopt;
}

std::optional<ActCommand> click(QStringView body)
{
    const QStringList parts = lowerParts(body, u':');
    if (parts.size() > 2)
        return std::nullopt;
    const auto target = clickTarget(parts[0]);
    if (!target)
        return std::nullopt;
    const QString mode = parts.size() == 2 ? parts[1] : QString();
    if (mode.isEmpty())
        return ActCommand { ActCommand::Click { *target, 1, MouseButton::Left } };
    if (mode == u"double")
        return ActCommand { ActCommand::Click { *target, 2, MouseButton::Left } };
    if (mode == u"right")
        return ActCommand { ActCommand::Click { *target, 1, MouseButton::Right } };
    return std::nullopt;
}

std::optional<ActCommand> scroll(QStringView body)
{
    const QStringList parts = lowerParts(body, u':');
    qsizetype next = 0;
    std::optional<qint64> element = integer(parts[0]);
    if (element)
        ++next;
    if (next >= parts.size())
        return std::nullopt;
    const auto direction = scrollDirectionFromString(parts[next]);
    if (!direction)
        return std::nullopt;
    ++next;
    int pages = 1;
    if (next < parts.size()) {
        if (next + 1 < parts.size())
            return std::nullopt;
        const auto count = integer(parts[next]);
        if (!count)
            return std::nullopt;
        pages = int(std::clamp<qint64>(*count, 1, 10));
    }
    return ActCommand { ActCommand::Scroll { element, *direction, pages } };
}

std::optional<ActCommand> type(QStringView body, qint64 elementCount)
{
    if (const auto leading = leadingNumber(body)) {
        const auto [number, rest] = *leading;
        if (number >= 1 && number <= elementCount) {
            const QStringView text = withoutLeadingSpace(rest);
            if (text.isEmpty())
                return std::nullopt;
            return ActCommand { ActCommand::Type { number, text.toString() } };
        }
    }
    const QStringView text = withoutLeadingSpace(body);
    if (text.isEmpty())
        return std::nullopt;
    return ActCommand { ActCommand::Type { std::nullopt, text.toString() } };
}

std::optional<ActCommand> set(QStringView body)
{
    const auto leading = leadingNumber(body);
    if (!leading)
        return std::nullopt;
    const QString value = withoutLeadingSpace(leading->second).toString();
    return ActCommand { ActCommand::Set { leading->first, value } };
}

// The command of one tag's body, or nothing when the body is unreadable.
std::optional<ActCommand> command(QStringView name, QStringView body, qint64 elementCount)
{
    const QString trimmed = Text::trimmedWhitespace(body);
    if (name == u"CLICK")
        return click(trimmed);
    if (name == u"TYPE")
        return type(body, elementCount);
    if (name == u"SET")
        return set(body);
    if (name == u"KEY") {
        auto combo = KeyCombo::parse(trimmed);
        return combo ? std::optional(ActCommand { ActCommand::Key { std::move(*combo) } }) : std::nullopt;
    }
    if (name == u"SCROLL")
        return scroll(trimmed);
    if (name == u"OPEN") {
        const auto app = nonEmpty(trimmed);
        return app ? std::optional(ActCommand { ActCommand::Open { *app } }) : std::nullopt;
    }
    if (name == u"URL") {
        const QUrl url(trimmed);
        if (trimmed.isEmpty() || !url.isValid() || url.scheme().isEmpty())
            return std::nullopt;
        return ActCommand { ActCommand::Url { url } };
    }
    if (name == u"SWITCH") {
        const auto app = nonEmpty(trimmed);
        return app ? std::optional(ActCommand { ActCommand::SwitchApp { *app } }) : std::nullopt;
    }
    if (name == u"DONE")
        return ActCommand { ActCommand::Done { trimmed } };
    if (name == u"STUCK")
        return ActCommand { ActCommand::Stuck { trimmed } };
    if (name == u"CONFIRM") {
        const auto question = nonEmpty(trimmed);
        return question ? std::optional(ActCommand { ActCommand::Confirm { *question } }) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

QString ActStepFailure::note() const
{
    if (const auto* bad = std::get_if<BadTag>(&value))
        return QStringLiteral("Your last [") + bad->name + QStringLiteral("] tag couldn't be read. Check its format.");
    if (std::holds_alternative<TwoTags>(value))
        return QStringLiteral("Your last reply had more than one tag. Answer with exactly one.");
    return QStringLiteral("Your last reply had no action tag. Answer with exactly one.");
}

namespace ActStepParser {

std::variant<ActStep, ActStepFailure> parse(QStringView reply, qint64 elementCount)
{
    auto matches = tagStartRegex().globalMatch(reply);
    if (!matches.hasNext())
        return ActStepFailure { ActStepFailure::NoTag {} };
    const QRegularExpressionMatch opening = matches.next();
    if (matches.hasNext())
        return ActStepFailure { ActStepFailure::TwoTags {} };

    const QString name = (opening.hasCaptured(1) ? opening.captured(1) : opening.captured(2)).toUpper();
    const ActStepFailure badTag { ActStepFailure::BadTag { name } };
    const QStringView rest = reply.mid(opening.capturedEnd(0));
    const auto end = closingBracket(rest);
    if (!end)
        return badTag;
    auto parsed = command(name, rest.left(*end), elementCount);
    if (!parsed)
        return badTag;
    return ActStep { Text::trimmedWhitespaceAndNewlines(reply.left(opening.capturedStart(0))), std::move(*parsed) };
}

} // namespace ActStepParser

} // namespace velkin
