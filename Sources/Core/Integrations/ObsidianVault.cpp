#include "Core/Integrations/ObsidianVault.h"

#include "Core/Integrations/ObsidianTools.h"
#include "Core/Integrations/ObsidianVaultPath.h"
#include "Core/Integrations/VaultFile.h"
#include "Core/Support/Text.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>

namespace velkin {

namespace {

using Reply = LocalToolResult::Reply;

Reply refusal(const QString& text)
{
    return { false, text };
}

Reply refusal(QStringView text)
{
    return { false, text.toString() };
}

Reply success(const QString& text)
{
    return { true, text };
}

bool isMarkdown(QStringView name)
{
    return name.endsWith(u".md", Qt::CaseInsensitive);
}

// The note's real path, or the refusal for it.
std::variant<QString, Reply> existingNote(const ObsidianVaultPath& vault, const QString& path)
{
    const auto resolution = vault.resolve(path);
    if (const auto* refused = std::get_if<ObsidianVaultPath::Refused>(&resolution))
        return refusal(refused->text);
    const auto* found = std::get_if<ObsidianVaultPath::Found>(&resolution);
    if (!found || !VaultFile::regularFileSize(found->real))
        return refusal(ObsidianTools::noNote(path));
    return found->real;
}

} // namespace

ObsidianVault::ObsidianVault(QString root, Config config) : m_root(std::move(root)), m_config(config) { }

LocalToolStatus ObsidianVault::status() const
{
    const QFileInfo folder(m_root);
    if (folder.exists() && folder.isDir() && folder.isReadable())
        return { LocalToolStatus::Ready {} };
    return { LocalToolStatus::Failed { ObsidianTools::missingVault.toString() } };
}

LocalToolResult::Reply ObsidianVault::run(QStringView tool, const JSONValue::Object& arguments) const
{
    const QString canonical = QFileInfo(m_root).canonicalFilePath();
    if (!status().is<LocalToolStatus::Ready>() || canonical.isEmpty())
        return refusal(ObsidianTools::missingVault);
    const ObsidianVaultPath vault(canonical);

    if (tool == ObsidianTools::searchNotes)
        return search(vault, arguments);
    if (tool == ObsidianTools::listNotes)
        return list(vault, ObsidianTools::folderPath(ObsidianTools::stringArgument(arguments, QStringLiteral("folder"))));

    const bool isNoteTool = tool == ObsidianTools::readNote || tool == ObsidianTools::createNote
        || tool == ObsidianTools::appendToNote || tool == ObsidianTools::replaceInNote;
    if (!isNoteTool)
        return refusal(ObsidianTools::noTool(tool.toString()));

    const auto pathArgument = ObsidianTools::stringArgument(arguments, QStringLiteral("path"));
    const auto path = pathArgument ? ObsidianTools::notePath(*pathArgument) : std::nullopt;
    if (!path)
        return refusal(ObsidianTools::noPath);
    // A path that leads out of the vault or into a hidden entry is refused
    // before the other arguments are looked at.
    if (const auto resolution = vault.resolve(*path); const auto* refused = std::get_if<ObsidianVaultPath::Refused>(&resolution))
        return refusal(refused->text);
    if (tool == ObsidianTools::readNote)
        return read(vault, *path);
    if (tool == ObsidianTools::createNote) {
        const auto content = ObsidianTools::stringArgument(arguments, QStringLiteral("content"));
        if (!content)
            return refusal(ObsidianTools::noContent);
        return create(vault, *path, *content);
    }
    return edit(vault, tool, *path, arguments);
}

LocalToolResult::Reply ObsidianVault::search(const ObsidianVaultPath& vault, const JSONValue::Object& arguments) const
{
    const QString query = Text::trimmedWhitespaceAndNewlines(ObsidianTools::stringArgument(arguments, QStringLiteral("query")).value_or(QString()));
    if (query.isEmpty())
        return refusal(ObsidianTools::noQuery);
    const auto limit = arguments.find(QStringLiteral("limit"));
    const qsizetype count = ObsidianTools::searchLimit(limit == arguments.end() ? nullptr : &limit->second);

    // The budget covers the walk too: a vault on a slow disk may spend it
    // all on finding the notes.
    const QDeadlineTimer budget(m_config.searchBudget);

    // Folder by folder, names in order; hidden entries and links are never
    // visited, so the walk cannot leave the vault or loop. Every note the
    // visit limit reaches is a candidate; the first ones by path are kept.
    QStringList found;
    qsizetype visited = 0;
    QStringList folders { vault.root() };
    while (!folders.isEmpty() && visited < m_config.visitLimit) {
        const QString folder = folders.takeFirst();
        QStringList files;
        QStringList subfolders;
        QDirIterator entries(folder, QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::NoSymLinks);
        while (entries.hasNext() && visited < m_config.visitLimit) {
            entries.next();
            ++visited;
            const QFileInfo entry = entries.fileInfo();
            if (entry.isDir())
                subfolders.append(entry.filePath());
            else if (isMarkdown(entry.fileName()))
                files.append(entry.filePath());
        }
        subfolders.sort();
        for (const auto& file : std::as_const(files))
            found.append(vault.relative(file));
        folders = subfolders + folders;
    }
    found.sort();
    found = found.mid(0, ObsidianTools::scanLimit);

    QList<ObsidianTools::Note> notes;
    for (const auto& relative : found) {
        std::optional<QString> text;
        const QString real = vault.root() + u'/' + relative;
        const auto size = VaultFile::regularFileSize(real);
        if (size && *size <= ObsidianTools::fileSizeLimit && !budget.hasExpired()) {
            if (const auto contents = VaultFile::read(real, ObsidianTools::fileSizeLimit); contents && !contents->truncated)
                text = Text::fromUtf8(contents->bytes);
        }
        notes.append({ relative, text });
    }
    return success(ObsidianTools::searchText(ObsidianTools::rank(query, notes, count), query));
}

LocalToolResult::Reply ObsidianVault::read(const ObsidianVaultPath& vault, const QString& path) const
{
    const auto note = existingNote(vault, path);
    if (const auto* reply = std::get_if<Reply>(&note))
        return *reply;
    // A note's first MiB is far more than the characters a reply keeps.
    const auto contents = VaultFile::read(std::get<QString>(note), ObsidianTools::fileSizeLimit);
    if (!contents)
        return refusal(ObsidianTools::noNote(path));
    QString text = LocalToolResult::clipped(Text::fromUtf8(contents->bytes));
    if (contents->truncated && !text.endsWith(LocalToolResult::trimmedMark))
        text.append(LocalToolResult::trimmedMark);
    return success(text);
}

LocalToolResult::Reply ObsidianVault::list(const ObsidianVaultPath& vault, const QString& folder) const
{
    const auto resolution = vault.resolve(folder);
    if (const auto* refused = std::get_if<ObsidianVaultPath::Refused>(&resolution))
        return refusal(refused->text);
    const auto* found = std::get_if<ObsidianVaultPath::Found>(&resolution);
    if (!found || !VaultFile::isFolder(found->real))
        return refusal(ObsidianTools::noFolder(folder));

    // Linked folders and notes are listed like the others when they lead to
    // something inside the vault; a link out of it is not named at all.
    const QString prefix = folder.isEmpty() ? QString() : folder + u'/';
    QStringList entries;
    QDirIterator children(found->real, QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot);
    while (children.hasNext()) {
        children.next();
        const QFileInfo entry = children.fileInfo();
        if (entry.isSymLink() && !std::holds_alternative<ObsidianVaultPath::Found>(vault.resolve(prefix + entry.fileName())))
            continue;
        if (entry.isDir())
            entries.append(prefix + entry.fileName() + u'/');
        else if (isMarkdown(entry.fileName()))
            entries.append(prefix + entry.fileName());
    }
    return success(ObsidianTools::listText(entries));
}

LocalToolResult::Reply ObsidianVault::create(const ObsidianVaultPath& vault, const QString& path, const QString& content) const
{
    auto resolution = vault.resolve(path);
    if (const auto* refused = std::get_if<ObsidianVaultPath::Refused>(&resolution))
        return refusal(refused->text);
    auto* missing = std::get_if<ObsidianVaultPath::Missing>(&resolution);
    if (!missing || missing->dangling)
        return refusal(ObsidianTools::exists(path));
    if (missing->blocked)
        return refusal(ObsidianTools::noFolder(path.left(path.lastIndexOf(u'/'))));

    QString folder = missing->folder;
    for (qsizetype i = 0; i + 1 < missing->missing.size(); ++i) {
        folder += u'/' + missing->missing[i];
        if (const auto error = VaultFile::makeFolder(folder))
            return refusal(QStringLiteral("Couldn't make the folder ") + vault.relative(folder) + QStringLiteral(": ") + *error);
    }
    // The folders may have changed since they were checked: resolve again,
    // and write only inside the real folder that comes out.
    resolution = vault.resolve(path);
    if (const auto* refused = std::get_if<ObsidianVaultPath::Refused>(&resolution))
        return refusal(refused->text);
    missing = std::get_if<ObsidianVaultPath::Missing>(&resolution);
    if (!missing || missing->dangling)
        return refusal(ObsidianTools::exists(path));
    if (missing->blocked || missing->missing.size() != 1)
        return refusal(ObsidianTools::noFolder(path.left(path.lastIndexOf(u'/'))));

    if (const auto error = VaultFile::write(missing->folder, missing->missing.first(), content.toUtf8(), false)) {
        if (VaultFile::regularFileSize(missing->folder + u'/' + missing->missing.first()))
            return refusal(ObsidianTools::exists(path));
        return refusal(QStringLiteral("Couldn't write ") + path + QStringLiteral(": ") + *error);
    }
    return success(ObsidianTools::created(path));
}

LocalToolResult::Reply ObsidianVault::edit(const ObsidianVaultPath& vault, QStringView tool, const QString& path,
                                           const JSONValue::Object& arguments) const
{
    const bool isAppend = tool == ObsidianTools::appendToNote;
    const auto content = ObsidianTools::stringArgument(arguments, QStringLiteral("content"));
    const auto find = ObsidianTools::stringArgument(arguments, QStringLiteral("find"));
    if (isAppend && !content)
        return refusal(ObsidianTools::noContent);
    if (!isAppend && (!find || find->isEmpty()))
        return refusal(ObsidianTools::noFind);

    const auto note = existingNote(vault, path);
    if (const auto* reply = std::get_if<Reply>(&note))
        return *reply;
    const QString& real = std::get<QString>(note);
    const auto contents = VaultFile::read(real, std::numeric_limits<qint64>::max() - 1);
    if (!contents)
        return refusal(ObsidianTools::noNote(path));
    const auto text = Text::fromStrictUtf8(contents->bytes);
    if (!text)
        return refusal(ObsidianTools::notUTF8);

    QString updated;
    QString reply;
    if (isAppend) {
        updated = ObsidianTools::appended(*content, *text);
        reply = ObsidianTools::added(path);
    } else {
        const auto replacement = ObsidianTools::replacing(*find, ObsidianTools::stringArgument(arguments, QStringLiteral("replace")).value_or(QString()), *text);
        if (const auto* repeated = std::get_if<ObsidianTools::Replacement::Repeated>(&replacement.value))
            return refusal(ObsidianTools::repeated(repeated->count));
        if (std::holds_alternative<ObsidianTools::Replacement::Missing>(replacement.value))
            return refusal(ObsidianTools::notFound);
        updated = std::get<ObsidianTools::Replacement::Replaced>(replacement.value).text;
        reply = ObsidianTools::replacedIn(path);
    }

    const qsizetype slash = real.lastIndexOf(u'/');
    if (const auto error = VaultFile::write(real.left(slash), real.mid(slash + 1), updated.toUtf8(), true))
        return refusal(QStringLiteral("Couldn't write ") + path + QStringLiteral(": ") + *error);
    return success(reply);
}

} // namespace velkin
