#include "Core/Intro/GreetingName.h"

namespace velkin::GreetingName {

std::optional<QString> firstName(const QString& fullName)
{
    // Any whitespace separates words: spaces, tabs, line breaks and the
    // other separators Unicode knows.
    qsizetype start = 0;
    while (start < fullName.size() && fullName.at(start).isSpace())
        ++start;
    qsizetype end = start;
    while (end < fullName.size() && !fullName.at(end).isSpace())
        ++end;
    if (end == start)
        return std::nullopt;
    return fullName.mid(start, end - start);
}

QString title(const QString& fullName)
{
    const std::optional<QString> first = firstName(fullName);
    return first ? QStringLiteral("Hi, %1.").arg(*first) : QStringLiteral("Hi there.");
}

} // namespace velkin::GreetingName
