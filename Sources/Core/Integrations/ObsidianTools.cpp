#include "Core/Integrations/ObsidianTools.h"

#include "Core/Support/Text.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace velkin::ObsidianTools {

namespace {

constexpr qsizetype rowLimit = 80;

LocalTool tool(QStringView toolName, const char* title, bool readOnly, const char* description, const char* inputs)
{
    return { QStringLiteral("OBSIDIAN_") + toolName.toString().toUpper(), toolName.toString(), QString::fromUtf8(title),
             QString::fromUtf8(description), QString::fromUtf8(inputs), readOnly };
}

// The characters of `text` from character `start`, at most `count` of them.
QString characters(QStringView text, qsizetype start, qsizetype count)
{
    const qsizetype offset = Text::prefixCharacters(text, start).size();
    return Text::prefixCharacters(text.mid(offset), count);
}

AppActionDetail row(const char* label, const QString& value)
{
    return { QString::fromUtf8(label), Text::clipped(Text::collapsed(value), rowLimit) };
}

} // namespace

QString noNote(const QString& path)
{
    return QStringLiteral("There's no note at ") + path + u'.';
}

QString noFolder(const QString& path)
{
    return QStringLiteral("There's no folder at ") + path + u'.';
}

QString exists(const QString& path)
{
    return QStringLiteral("There's already a note at ") + path + u'.';
}

QString noMatches(const QString& query)
{
    return QStringLiteral("No notes match \u201C") + query + QStringLiteral("\u201D.");
}

QString repeated(qsizetype count)
{
    return QStringLiteral("That text appears %1 times.").arg(count);
}

QString created(const QString& path)
{
    return QStringLiteral("Created ") + path + u'.';
}

QString added(const QString& path)
{
    return QStringLiteral("Added to ") + path + u'.';
}

QString replacedIn(const QString& path)
{
    return QStringLiteral("Replaced the text in ") + path + u'.';
}

QString noTool(const QString& tool)
{
    return QStringLiteral("No tool named ") + tool + u'.';
}

const QList<LocalTool>& all()
{
    static const QList<LocalTool> tools {
        tool(searchNotes, "Search Notes", true,
             "Finds notes in the user's Obsidian vault whose name or text contains the query, with the lines that matched. Names match first.",
             R"({"type":"object","properties":{"query":{"type":"string"},"limit":{"type":"integer","maximum":20}},"required":["query"]})"),
        tool(readNote, "Read Note", true, "Reads a note's Markdown by its path in the vault, like Projects/Plan.md.",
             R"({"type":"object","properties":{"path":{"type":"string"}},"required":["path"]})"),
        tool(listNotes, "List Notes", true,
             "Lists the notes and folders directly in a folder of the vault (its top level by default). Folders end with /.",
             R"({"type":"object","properties":{"folder":{"type":"string"}}})"),
        tool(createNote, "Create Note", false,
             "Creates a new note with the given Markdown, making any missing folders. Fails if the note exists.",
             R"({"type":"object","properties":{"path":{"type":"string"},"content":{"type":"string"}},"required":["path","content"]})"),
        tool(appendToNote, "Append to Note", false, "Adds Markdown on a new line at the end of an existing note.",
             R"({"type":"object","properties":{"path":{"type":"string"},"content":{"type":"string"}},"required":["path","content"]})"),
        tool(replaceInNote, "Replace in Note", false, "Replaces text that appears exactly once in a note with new text.",
             R"({"type":"object","properties":{"path":{"type":"string"},"find":{"type":"string"},"replace":{"type":"string"}},"required":["path","find","replace"]})"),
    };
    return tools;
}

std::optional<QString> stringArgument(const JSONValue::Object& arguments, const QString& key)
{
    const auto found = arguments.find(key);
    return found == arguments.end() ? std::nullopt : found->second.string();
}

std::optional<QString> notePath(QStringView argument)
{
    QString path = Text::trimmedWhitespaceAndNewlines(argument);
    qsizetype slashes = 0;
    while (slashes < path.size() && path.at(slashes) == u'/')
        ++slashes;
    path.remove(0, slashes);
    if (path.isEmpty())
        return std::nullopt;
    if (!path.toLower().endsWith(u".md"))
        path += QStringLiteral(".md");
    return path;
}

QString folderPath(const std::optional<QString>& argument)
{
    QString folder = Text::trimmedWhitespaceAndNewlines(argument.value_or(QString()));
    while (folder.startsWith(u'/'))
        folder.remove(0, 1);
    while (folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

qsizetype searchLimit(const JSONValue* limit)
{
    const auto number = limit ? limit->toInt() : std::nullopt;
    if (!number)
        return searchDefault;
    return qsizetype(std::clamp<qint64>(*number, 1, searchMax));
}

QString snippet(QStringView line, QStringView query)
{
    const QString trimmed = Text::trimmedWhitespace(line);
    const qsizetype length = Text::characterCount(trimmed);
    if (length <= snippetLength)
        return trimmed;
    const qsizetype found = trimmed.indexOf(query, 0, Qt::CaseInsensitive);
    if (found < 0)
        return Text::prefixCharacters(trimmed, snippetLength) + QStringLiteral("\u2026");
    const qsizetype before = Text::characterCount(QStringView(trimmed).left(found));
    const qsizetype queryLength = Text::characterCount(query);
    const qsizetype start = std::max<qsizetype>(std::min(before - (snippetLength - queryLength) / 2, length - snippetLength), 0);
    QString result = start > 0 ? QStringLiteral("\u2026") : QString();
    result += characters(trimmed, start, snippetLength);
    if (start + snippetLength < length)
        result += QStringLiteral("\u2026");
    return result;
}

QStringList matchingLines(QStringView text, QStringView query)
{
    QStringList result;
    qsizetype start = 0;
    while (start < text.size() && result.size() < snippetLines) {
        qsizetype end = start;
        while (end < text.size() && !Text::isNewline(text.at(end)))
            ++end;
        const QStringView line = text.mid(start, end - start);
        if (!line.isEmpty() && line.contains(query, Qt::CaseInsensitive))
            result.append(snippet(line, query));
        start = end + 1;
    }
    return result;
}

QList<SearchHit> rank(QStringView query, const QList<Note>& notes, qsizetype limit)
{
    QList<SearchHit> byName;
    QList<SearchHit> byText;
    for (const auto& [path, text] : notes) {
        const QStringList lines = text ? matchingLines(*text, query) : QStringList();
        QStringView fileName = QStringView(path).mid(path.lastIndexOf(u'/') + 1);
        if (const qsizetype dot = fileName.lastIndexOf(u'.'); dot > 0)
            fileName = fileName.left(dot);
        if (fileName.contains(query, Qt::CaseInsensitive))
            byName.append({ path, lines });
        else if (!lines.isEmpty())
            byText.append({ path, lines });
    }
    byName.append(byText);
    return byName.mid(0, std::max<qsizetype>(limit, 0));
}

QString searchText(const QList<SearchHit>& hits, const QString& query)
{
    if (hits.isEmpty())
        return noMatches(query);
    QStringList blocks;
    for (const auto& hit : hits) {
        QString block = hit.path;
        for (const auto& line : hit.lines)
            block += QStringLiteral("\n  ") + line;
        blocks.append(block);
    }
    return blocks.join(QStringLiteral("\n\n"));
}

QString listText(QStringList entries)
{
    if (entries.isEmpty())
        return emptyFolder.toString();
    // The order a file browser shows: case mostly ignored, numbers by value.
    // The C locale collates by code point only, so it falls back to English.
    QLocale locale = QLocale::system();
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English);
    QCollator collator(locale);
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    const qsizetype leftOut = entries.size() - listLimit;
    if (leftOut > 0) {
        entries = entries.mid(0, listLimit);
        entries.append(QStringLiteral("\u2026and %1 more.").arg(leftOut));
    }
    return entries.join(u'\n');
}

QString appended(const QString& addition, const QString& note)
{
    if (note.isEmpty())
        return addition;
    if (Text::isNewline(note.back()))
        return note + addition;
    return note + u'\n' + addition;
}

Replacement replacing(const QString& find, const QString& replacement, const QString& note)
{
    const QStringList pieces = note.split(find);
    if (pieces.size() == 1)
        return { Replacement::Missing {} };
    if (pieces.size() == 2)
        return { Replacement::Replaced { pieces[0] + replacement + pieces[1] } };
    return { Replacement::Repeated { pieces.size() - 1 } };
}

QList<AppActionDetail> approvalDetails(const JSONValue::Object& arguments)
{
    QList<AppActionDetail> rows;
    if (const auto path = stringArgument(arguments, QStringLiteral("path"))) {
        if (const auto note = notePath(*path))
            rows.append(row("Note", *note));
    }
    if (arguments.count(QStringLiteral("find"))) {
        if (const auto find = stringArgument(arguments, QStringLiteral("find")))
            rows.append(row("Find", *find));
        if (const auto replace = stringArgument(arguments, QStringLiteral("replace")))
            rows.append(row("Replace", *replace));
    } else if (const auto content = stringArgument(arguments, QStringLiteral("content"))) {
        rows.append(row("Content", *content));
    }
    return rows;
}

} // namespace velkin::ObsidianTools
