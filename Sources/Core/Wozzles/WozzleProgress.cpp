#include "Core/Wozzles/WozzleProgress.h"

#include "Core/Support/Text.h"
#include "Core/Wozzles/WozzleFile.h"
#include "Core/Wozzles/WozzleLines.h"

namespace velkin::WozzleProgress {

namespace {

QString fileLine(const CodexFileChange& change, const QString& folder)
{
    const QString verb = change.kind == u"add" ? QStringLiteral("Wrote ")
        : change.kind == u"delete"             ? QStringLiteral("Deleted ")
                                               : QStringLiteral("Edited ");
    return verb + relativePath(change.path, folder);
}

} // namespace

QStringList lines(const CodexEvent& event, const QString& folder)
{
    if (const auto* command = std::get_if<CodexEvent::CommandStarted>(&event.value))
        return { QStringLiteral("Running ") + Text::clipped(commandText(command->command), commandLimit) };
    if (const auto* changed = std::get_if<CodexEvent::FileChanged>(&event.value)) {
        QStringList result;
        for (const CodexFileChange& change : changed->changes)
            result.append(fileLine(change, folder));
        return result;
    }
    if (const auto* search = std::get_if<CodexEvent::WebSearch>(&event.value)) {
        if (search->query.isEmpty())
            return { QStringLiteral("Searched the web") };
        return { QStringLiteral("Searched the web for “") + Text::clipped(search->query, 80) + u'”' };
    }
    if (const auto* tool = std::get_if<CodexEvent::ToolCall>(&event.value))
        return { QStringLiteral("Used ") + tool->name };
    return {};
}

QString commandText(const QString& command)
{
    static const QStringList wrappers { QStringLiteral("/bin/zsh -lc "), QStringLiteral("/bin/bash -lc "),
        QStringLiteral("zsh -lc "), QStringLiteral("bash -lc "), QStringLiteral("/bin/sh -c ") };
    for (const QString& wrapper : wrappers) {
        if (!command.startsWith(wrapper))
            continue;
        const QString rest = command.sliced(wrapper.size());
        const bool quoted = rest.size() > 1 && rest.front() == rest.back() && (rest.front() == u'\'' || rest.front() == u'"');
        return quoted ? rest.sliced(1, rest.size() - 2) : rest;
    }
    return command;
}

QString messageLine(const QString& text)
{
    return Text::clipped(Text::trimmedWhitespace(WozzleLines::firstNonEmpty(text).value_or(QString())), lineLimit);
}

QString relativePath(const QString& path, const QString& folder)
{
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    if (path.startsWith(prefix))
        return path.sliced(prefix.size());
    const QString privatePath = QStringLiteral("/private") + path;
    if (privatePath.startsWith(prefix))
        return privatePath.sliced(prefix.size());
    return WozzleFile::lastPathComponent(path);
}

} // namespace velkin::WozzleProgress
