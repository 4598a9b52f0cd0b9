/*
 * Finds desktop entries by id, by name or by link scheme through GIO and starts them. Each of
 * these lookups ends in `load`, which resolves symbolic links, checks the folder and has
 * `DesktopEntry` read the file; a failure there is logged and comes back as nothing. Callers hold
 * only an `OpenableApp` with path, name and id, so starting an app reads and checks its entry
 * again. The calls that start something turn a missing entry into a WorkspaceError. Window
 * questions go to the shared `EwmhWindows`, with a fixed answer when it is null.
 */
#include "Computer/DesktopWorkspace.h"

#include "Computer/GioHandles.h"
#include "Core/Support/Log.h"
#include "Core/Support/Text.h"
#include "Desktop/DisplaySession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gio/gdesktopappinfo.h>

#include <algorithm>
#include <tuple>
#include <vector>

namespace velkin {

namespace {

// A name or an entry that came to nothing, and why: an agent's name that
// would climb out of the applications folders shows up here.
void refuse(const QString& what, const QString& why)
{
    // Both values go into one `arg` call, so a "%2" inside the name stays text and isn't replaced
    // by the reason.
    qCWarning(Log::session()).noquote() << QStringLiteral("No such app \"%1\": %2").arg(Text::clipped(what, 200), why);
}

QString withoutSuffix(QString id)
{
    // The suffix is eight characters: "org.gnome.TextEditor.desktop" becomes
    // "org.gnome.TextEditor". An id without it passes through unchanged.
    if (id.endsWith(u".desktop"))
        id.chop(8);
    return id;
}

bool isInsideFolders(const QString& canonicalPath)
{
    const QStringList folders = DesktopWorkspace::folders();
    return std::any_of(folders.cbegin(), folders.cend(), [&](const QString& folder) {
        const QString root = QFileInfo(folder).canonicalFilePath();
        // A missing folder has an empty canonical path; without the first test its prefix would be
        // "/" and every absolute path would pass. The added slash keeps
        // "/usr/share/applications-old/x.desktop" from counting as inside
        // "/usr/share/applications".
        return !root.isEmpty() && canonicalPath.startsWith(root + u'/');
    });
}

// The index of the folder that holds `path`, for the search order.
qsizetype folderRank(const QString& path, const QStringList& folders)
{
    for (qsizetype index = 0; index < folders.size(); ++index) {
        if (path.startsWith(folders[index] + u'/'))
            return index;
    }
    // A path under none of the folders ranks after all of them.
    return folders.size();
}

} // namespace

DesktopWorkspace::DesktopWorkspace(std::shared_ptr<EwmhWindows> windows) : m_windows(std::move(windows)) { }

QStringList DesktopWorkspace::folders()
{
    QStringList result { QDir::cleanPath(QFile::decodeName(g_get_user_data_dir()) + QStringLiteral("/applications")) };
    for (const gchar* const* folder = g_get_system_data_dirs(); *folder; ++folder) {
        // `cleanPath` makes "/usr/share/" and "/usr/share" give the same
        // "/usr/share/applications", so the duplicate test below works and callers can append a
        // single slash. A repeated folder keeps its first, higher place.
        const QString applications = QDir::cleanPath(QFile::decodeName(*folder) + QStringLiteral("/applications"));
        if (!result.contains(applications))
            result.append(applications);
    }
    return result;
}

OpenableApp DesktopWorkspace::openable(const DesktopEntry& entry)
{
    return OpenableApp { entry.path(), entry.name(), entry.id() };
}

std::optional<DesktopEntry> DesktopWorkspace::load(const QString& id, const QString& path)
{
    // The resolved path is both what is checked and what is read, so a link inside a folder that
    // points elsewhere is refused. The result is empty when the file doesn't exist.
    const QString file = QFileInfo(path).canonicalFilePath();
    if (file.isEmpty() || !isInsideFolders(file)) {
        refuse(id, QStringLiteral("%1 lies outside the applications folders.").arg(path));
        return std::nullopt;
    }
    try {
        return DesktopEntry::read(id, file);
    } catch (const WorkspaceError& error) {
        refuse(id, error.message());
        return std::nullopt;
    }
}

std::optional<DesktopEntry> DesktopWorkspace::installed(const QString& id)
{
    // GIO expects the id with its suffix, while the rest of this class carries it without. An id
    // GIO doesn't find gives nothing and no line in the log.
    const Gio::Object<GDesktopAppInfo> info(g_desktop_app_info_new((id + QStringLiteral(".desktop")).toUtf8().constData()));
    if (!info)
        return std::nullopt;
    return load(id, QFile::decodeName(g_desktop_app_info_get_filename(info.get())));
}

std::optional<DesktopEntry> DesktopWorkspace::entryOf(const OpenableApp& app)
{
    // Without an id the file name stands in for it:
    // "/usr/share/applications/org.gnome.TextEditor.desktop" gives "org.gnome.TextEditor", since
    // only the last suffix is cut.
    return load(app.bundleID.value_or(QFileInfo(app.path).completeBaseName()), app.path);
}

std::optional<OpenableApp> DesktopWorkspace::application(QString name)
{
    const QString trimmed = withoutSuffix(Text::trimmedWhitespace(name));
    if (trimmed.isEmpty())
        return std::nullopt;
    // A desktop file id as typed ("org.gnome.TextEditor").
    if (trimmed.contains(u'.') && !trimmed.contains(u' ')) {
        // Neither a malformed id nor one that isn't found ends the search: a shown name may hold a
        // dot too, so the text is still compared with ids and names below.
        if (!DesktopEntry::isId(trimmed))
            refuse(trimmed, QStringLiteral("it is no desktop file id."));
        else if (const auto found = installed(trimmed))
            return openable(*found);
    }
    // Otherwise the entry whose id or name it is, ignoring case, the user's
    // own folder first.
    struct Candidate {
        qsizetype rank;
        QString id;
        QString path;
    };
    std::vector<Candidate> candidates;
    const QStringList searched = folders();
    const Gio::AppList apps(g_app_info_get_all());
    for (const GList* item = apps.get(); item; item = item->next) {
        auto* app = static_cast<GAppInfo*>(item->data);
        const char* id = g_app_info_get_id(app);
        // Only a desktop entry has a file name to load; an app of another kind, or one without an
        // id, is passed over.
        const char* path = G_IS_DESKTOP_APP_INFO(app) ? g_desktop_app_info_get_filename(G_DESKTOP_APP_INFO(app)) : nullptr;
        if (!id || !path)
            continue;
        Candidate candidate { 0, withoutSuffix(QString::fromUtf8(id)), QFile::decodeName(path) };
        if (candidate.id.compare(trimmed, Qt::CaseInsensitive) != 0
            && QString::fromUtf8(g_app_info_get_name(app)).compare(trimmed, Qt::CaseInsensitive) != 0)
            continue;
        candidate.rank = folderRank(candidate.path, searched);
        candidates.push_back(std::move(candidate));
    }
    // The id breaks ties within one folder, so the choice doesn't hang on the order in which GIO
    // lists the apps.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return std::tie(a.rank, a.id) < std::tie(b.rank, b.id);
    });
    // An entry that fails to load gives way to the next match, so one broken file doesn't hide a
    // usable entry further down.
    for (const Candidate& candidate : candidates) {
        if (const auto found = load(candidate.id, candidate.path))
            return openable(*found);
    }
    return std::nullopt;
}

QCoro::Task<qint32> DesktopWorkspace::launch(OpenableApp app)
{
    // `app` may have been looked up a while ago; loading it again catches an entry that was
    // removed or changed since. The throw reaches whoever awaits the task.
    const auto entry = entryOf(app);
    if (!entry)
        throw WorkspaceError(QStringLiteral("%1 isn't an installed app.").arg(app.name));
    co_return entry->launch();
}

std::optional<DesktopEntry> DesktopWorkspace::handler(const QString& scheme)
{
    if (scheme.isEmpty())
        return std::nullopt;
    // The id and path read below are borrowed from this object, so it has to outlive their use.
    const Gio::Object<GAppInfo> app(g_app_info_get_default_for_uri_scheme(scheme.toUtf8().constData()));
    const char* id = app ? g_app_info_get_id(app.get()) : nullptr;
    const char* path = app && G_IS_DESKTOP_APP_INFO(app.get())
        ? g_desktop_app_info_get_filename(G_DESKTOP_APP_INFO(app.get()))
        : nullptr;
    if (!id || !path)
        return std::nullopt;
    return load(withoutSuffix(QString::fromUtf8(id)), QFile::decodeName(path));
}

QCoro::Task<void> DesktopWorkspace::open(QUrl url, std::optional<OpenableApp> app)
{
    // A named app is used as given; the scheme's default is asked only when there is none. A named
    // app that fails to load is an error and doesn't fall back to the default.
    const auto entry = app ? entryOf(*app) : handler(url.scheme());
    if (!entry)
        throw WorkspaceError(app ? QStringLiteral("%1 isn't an installed app.").arg(app->name)
                                 : QStringLiteral("No app opens %1 links.").arg(url.scheme()));
    // Throws when the entry's Exec line doesn't take this kind of link. The process id is dropped,
    // as the caller gets no value.
    entry->launch(url);
    co_return;
}

std::optional<QString> DesktopWorkspace::defaultBrowserName()
{
    const auto browser = handler(QStringLiteral("https"));
    return browser ? std::optional(browser->name()) : std::nullopt;
}

std::optional<QString> DesktopWorkspace::kindWithoutApp(const QString& path)
{
    const Gio::Object<GFile> file(g_file_new_for_path(QFile::encodeName(path).constData()));
    const Gio::Object<GFileInfo> info(g_file_query_info(file.get(), G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE,
        G_FILE_QUERY_INFO_NONE, nullptr, nullptr));
    // The type string belongs to `info`, which must stay alive until the description has been made
    // from it.
    const char* type = info ? g_file_info_get_content_type(info.get()) : nullptr;
    if (!type)
        return std::nullopt;
    if (const Gio::Object<GAppInfo> app(g_app_info_get_default_for_type(type, FALSE)); app)
        return std::nullopt;
    const Gio::String description(g_content_type_get_description(type));
    return QString::fromUtf8(description.get());
}

std::optional<QString> DesktopWorkspace::defaultBrowserBundleID()
{
    const auto browser = handler(QStringLiteral("https"));
    return browser ? std::optional(browser->id()) : std::nullopt;
}

QCoro::Task<void> DesktopWorkspace::openNewWindow(QUrl url, OpenableApp browser)
{
    const auto entry = entryOf(browser);
    if (!entry)
        throw WorkspaceError(QStringLiteral("%1 isn't an installed app.").arg(browser.name));
    // The entry's own link codes are dropped first, so the link is passed once: "firefox %u" runs
    // as "firefox --new-window" followed by the link.
    entry->launchInNewWindow(url);
    co_return;
}

std::optional<qint32> DesktopWorkspace::frontmostPID()
{
    return m_windows ? m_windows->activePID() : std::nullopt;
}

void DesktopWorkspace::activate(qint32 pid)
{
    if (m_windows)
        m_windows->activate(pid);
}

std::optional<qint32> DesktopWorkspace::pidAt(QPointF point)
{
    return m_windows ? m_windows->pidAt(point) : std::nullopt;
}

bool DesktopWorkspace::isNativeWaylandApp(qint32 pid)
{
    // An app drawing through XWayland has X windows, so having none in a Wayland session is what
    // marks it as native. Without a window manager connection the answer is false.
    return DisplaySession::current().isWayland && m_windows && m_windows->windows(pid).isEmpty();
}

} // namespace velkin
