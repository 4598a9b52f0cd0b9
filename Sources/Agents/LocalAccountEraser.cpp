/*
 * Decides folder by folder what may go to the Trash, then empties the stores and removes the last
 * folder. Paths are compared only once resolved, so a link is judged by where it leads. A step
 * that fails is logged and the next one still runs.
 */
#include "Agents/LocalAccountEraser.h"

#include "Core/Support/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velkin {

namespace {

// Links resolved; the cleaned path itself when it does not exist.
QString resolved(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

bool isStrictlyInside(const QString& path, const QString& folder)
{
    // The closing slash keeps look-alike siblings out: "/a/b2" starts with "/a/b" but not with
    // "/a/b/". The inequality matters for the root, which starts with its own prefix.
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    return path != folder && path.startsWith(prefix);
}

bool hasMarker(const QString& folder)
{
    for (const QStringView marker : { u".velkin", u".tessary" }) {
        const QFileInfo entry(folder + u'/' + marker.toString());
        // isDir() follows links, so the second test is what turns down a linked marker.
        if (entry.isDir() && !entry.isSymLink())
            return true;
    }
    return false;
}

} // namespace

std::optional<QString> LocalAccountEraser::trashable(const QString& folder) const
{
    const QString candidate = resolved(folder);
    if (isStrictlyInside(candidate, resolved(m_dependencies.folderBase)))
        return candidate;
    if (hasMarker(candidate) && isStrictlyInside(candidate, resolved(m_dependencies.home)))
        return candidate;
    return std::nullopt;
}

void LocalAccountEraser::erase(ChatStore& chats, RoutineStore& routines, SuggestionStore& suggestions) const
{
    // The folder paths come from the chats, so this loop must run before removeAll() empties them.
    for (const Chat& chat : chats.wozzles()) {
        const auto folder = trashable(chat.wozzle->folderPath);
        if (!folder) {
            qCWarning(Log::agents())
                << "Delete account: a Velkin folder outside the Velkins folder, with no marker, was left alone";
            continue;
        }
        // A folder that is already gone counts as done and logs nothing.
        if (QFileInfo::exists(*folder) && !m_dependencies.trash(*folder))
            qCWarning(Log::agents()) << "Delete account: a Velkin folder didn't move to the Trash";
    }
    routines.removeAll();
    suggestions.clear();
    chats.removeAll();
    if (QFileInfo::exists(m_dependencies.codexHome) && !m_dependencies.remove(m_dependencies.codexHome))
        qCWarning(Log::agents()) << "Delete account: Codex's home wasn't removed";
}

bool LocalAccountEraser::moveToTrash(const QString& path)
{
    return QFile::moveToTrash(path);
}

bool LocalAccountEraser::removeRecursively(const QString& path)
{
    return QDir(path).removeRecursively();
}

} // namespace velkin
