/*
 * Turns a request into one line of text and back, with the same limits checked at both ends. The
 * writer builds "home" or "link " plus the address; the reader also demands a valid address of the
 * sign-in scheme.
 */
#include "TessaryApp/InstanceMessage.h"

#include "Core/Account/SignInCallback.h"
#include "Core/Support/Overloaded.h"
#include "Core/Support/Text.h"

#include <QUrl>

namespace velkin {

namespace {

constexpr QByteArrayView homeLine = "home";
constexpr QByteArrayView linkPrefix = "link ";

} // namespace

std::optional<QByteArray> InstanceMessage::line() const
{
    if (const auto* open = std::get_if<OpenLink>(&value); open && Text::containsControlCharacter(open->link))
        return std::nullopt;
    QByteArray line = std::visit(Overloaded {
                                     [](const OpenHome&) { return homeLine.toByteArray(); },
                                     [](const OpenLink& open) { return linkPrefix.toByteArray() + open.link.toUtf8(); },
                                 },
        value);
    line.append('\n');
    // The size includes the line feed: 16384 bytes pass and 16385 do not. The reader gets the line
    // without it and so accepts at most 16383.
    if (line.size() > lineLimit)
        return std::nullopt;
    return line;
}

std::optional<InstanceMessage> InstanceMessage::read(QByteArrayView line)
{
    // With its line feed the line must stay within the limit.
    if (line.size() >= lineLimit)
        return std::nullopt;
    // The whole line has to match, so "home " with a trailing space is rejected.
    if (line == homeLine)
        return InstanceMessage { OpenHome {} };
    if (!line.startsWith(linkPrefix))
        return std::nullopt;
    const std::optional<QString> link = Text::fromStrictUtf8(line.sliced(linkPrefix.size()));
    if (!link || Text::containsControlCharacter(*link))
        return std::nullopt;
    const QUrl url(*link, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(SignInCallback::scheme, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return InstanceMessage { OpenLink { *link } };
}

} // namespace velkin
