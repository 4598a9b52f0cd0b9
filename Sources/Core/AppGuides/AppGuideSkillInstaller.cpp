#include "Core/AppGuides/AppGuideSkillInstaller.h"

#include "Core/AppGuides/AppGuideSkills.h"
#include "Core/Support/DataFile.h"

#include <QFile>
#include <QSet>

#include <filesystem>
#include <system_error>

namespace velkin::AppGuideSkillInstaller {

namespace {

namespace fs = std::filesystem;

fs::path pathOf(const QString& text)
{
    return fs::path(QFile::encodeName(text).toStdString());
}

QString textOf(const fs::path& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

[[noreturn]] void fail(const QString& action, const fs::path& path, const QString& reason)
{
    throw AppGuideSkillError(QStringLiteral("Couldn't %1 %2: %3").arg(action, textOf(path), reason));
}

[[noreturn]] void fail(const QString& action, const fs::path& path, const std::error_code& error)
{
    fail(action, path, QString::fromStdString(error.message()));
}

void createFolder(const fs::path& folder)
{
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        fail(QStringLiteral("create the folder"), folder, error);
}

QList<fs::path> staleEntries(const fs::path& folder, const QSet<QString>& skillNames)
{
    QList<fs::path> stale;
    std::error_code error;
    fs::directory_iterator entry(folder, error);
    for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
        if (AppGuideSkills::isStale(textOf(entry->path().filename()), skillNames))
            stale.append(entry->path());
    }
    if (error)
        fail(QStringLiteral("list the folder"), folder, error);
    return stale;
}

void removeEntry(const fs::path& entry)
{
    std::error_code error;
    // A link is unlinked, never followed: what it points to is not ours.
    const fs::file_status status = fs::symlink_status(entry, error);
    if (!error) {
        if (fs::is_symlink(status))
            fs::remove(entry, error);
        else
            fs::remove_all(entry, error);
    }
    if (error)
        fail(QStringLiteral("remove"), entry, error);
}

bool holds(const fs::path& file, const QByteArray& content)
{
    QFile existing(textOf(file));
    return existing.open(QIODevice::ReadOnly) && existing.readAll() == content;
}

void write(const fs::path& file, const QByteArray& content)
{
    if (const DataFile::WriteResult written = DataFile::write(textOf(file), content); !written)
        fail(QStringLiteral("write"), file, written.reason());
}

} // namespace

void install(const QList<AppGuide>& guides, const QString& folder)
{
    const fs::path root = pathOf(folder);
    createFolder(root);

    const QList<AppGuide> exported = AppGuideSkills::exported(guides);
    QSet<QString> skillNames;
    for (const AppGuide& guide : exported)
        skillNames.insert(AppGuideSkills::skillName(guide));

    for (const fs::path& entry : staleEntries(root, skillNames))
        removeEntry(entry);

    for (const AppGuide& guide : exported) {
        const fs::path skillFolder = root / pathOf(AppGuideSkills::skillName(guide));
        const fs::path file = skillFolder / pathOf(AppGuideSkills::fileName.toString());
        // Equal bytes mean equal text: a file that is not valid UTF-8 never
        // equals the encoded text, so it is rewritten like any other change.
        const QByteArray content = AppGuideSkills::markdown(guide).toUtf8();
        if (holds(file, content))
            continue;
        createFolder(skillFolder);
        write(file, content);
    }
}

} // namespace velkin::AppGuideSkillInstaller
