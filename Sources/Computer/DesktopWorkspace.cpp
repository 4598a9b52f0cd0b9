#include "Computer/DesktopWorkspace.h"

#include "Core/Support/Text.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace velkin {

namespace {

std::optional<DesktopEntry> read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return DesktopEntry::parse(path, file.read(1 << 20));
}

bool takesLink(const QString& exec)
{
    for (const auto code : { u"%u", u"%U", u"%f", u"%F" }) {
        if (exec.contains(QStringView(code)))
            return true;
    }
    return false;
}

} // namespace

DesktopWorkspace::DesktopWorkspace(std::shared_ptr<EwmhWindows> windows) : m_windows(std::move(windows)) { }

QStringList DesktopWorkspace::folders()
{
    QStringList result;
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        if (!result.contains(folder))
            result.append(folder);
    }
    return result;
}

QStringList DesktopWorkspace::defaultLists()
{
    QStringList result;
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        result.append(folder + QStringLiteral("/mimeapps.list"));
    for (const QString& folder : folders()) {
        result.append(folder + QStringLiteral("/mimeapps.list"));
        result.append(folder + QStringLiteral("/defaults.list"));
    }
    return result;
}

OpenableApp DesktopWorkspace::openable(const DesktopEntry& entry)
{
    return OpenableApp { entry.path, entry.name, entry.id };
}

std::optional<DesktopEntry> DesktopWorkspace::entry(const QString& id)
{
    for (const QString& folder : folders()) {
        const QString path = folder + u'/' + id + QStringLiteral(".desktop");
        if (QFile::exists(path))
            return read(path);
    }
    return std::nullopt;
}

std::optional<OpenableApp> DesktopWorkspace::application(QString name)
{
    QString trimmed = Text::trimmedWhitespace(name);
    if (trimmed.endsWith(u".desktop"))
        trimmed.chop(8);
    if (trimmed.isEmpty())
        return std::nullopt;
    // A desktop file id as typed ("org.gnome.TextEditor").
    if (trimmed.contains(u'.') && !trimmed.contains(u' ')) {
        if (const auto found = entry(trimmed))
            return openable(*found);
    }
    // Otherwise the first entry, folder by folder, whose id or name it is.
    for (const QString& folder : folders()) {
        const QDir directory(folder);
        const QStringList files = directory.entryList({ QStringLiteral("*.desktop") }, QDir::Files, QDir::Name);
        for (const QString& file : files) {
            const auto found = read(directory.filePath(file));
            if (found
                && (found->id.compare(trimmed, Qt::CaseInsensitive) == 0
                    || found->name.compare(trimmed, Qt::CaseInsensitive) == 0))
                return openable(*found);
        }
    }
    return std::nullopt;
}

qint32 DesktopWorkspace::start(const QStringList& command, const QString& app)
{
    qint64 pid = 0;
    if (command.isEmpty() || !QProcess::startDetached(command.first(), command.mid(1), QDir::homePath(), &pid))
        throw WorkspaceError(QStringLiteral("%1 could not be started.").arg(app));
    return qint32(pid);
}

QCoro::Task<qint32> DesktopWorkspace::launch(OpenableApp app)
{
    const auto found = read(app.path);
    const auto command = found ? found->command() : std::nullopt;
    if (!command)
        throw WorkspaceError(QStringLiteral("%1 has no command to run.").arg(app.name));
    co_return start(*command, app.name);
}

std::optional<QString> DesktopWorkspace::handler(const QString& scheme)
{
    const QString key = QStringLiteral("x-scheme-handler/") + scheme.toLower() + u'=';
    for (const QString& list : defaultLists()) {
        QFile file(list);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        bool inDefaults = false;
        for (const QByteArray& raw : file.readAll().split('\n')) {
            const QString line = QString::fromUtf8(raw).trimmed();
            if (line.startsWith(u'[')) {
                inDefaults = line == u"[Default Applications]";
                continue;
            }
            if (!inDefaults || !line.startsWith(key))
                continue;
            for (QString id : line.mid(key.size()).split(u';', Qt::SkipEmptyParts)) {
                if (id.endsWith(u".desktop"))
                    id.chop(8);
                if (entry(id))
                    return id;
            }
        }
    }
    return std::nullopt;
}

QCoro::Task<void> DesktopWorkspace::open(QUrl url, std::optional<OpenableApp> app)
{
    if (!app) {
        const auto id = handler(url.scheme());
        const auto found = id ? entry(*id) : std::nullopt;
        if (!found)
            throw WorkspaceError(QStringLiteral("No app opens %1 links.").arg(url.scheme()));
        app = openable(*found);
    }
    const auto found = read(app->path);
    if (!found)
        throw WorkspaceError(QStringLiteral("%1 has no command to run.").arg(app->name));
    const QStringList extra = takesLink(found->exec) ? QStringList {}
                                                     : QStringList { url.toString(QUrl::FullyEncoded) };
    const auto command = found->command(url, extra);
    if (!command)
        throw WorkspaceError(QStringLiteral("%1 has no command to run.").arg(app->name));
    start(*command, app->name);
    co_return;
}

std::optional<QString> DesktopWorkspace::defaultBrowserBundleID()
{
    return handler(QStringLiteral("https"));
}

QCoro::Task<void> DesktopWorkspace::openNewWindow(QUrl url, OpenableApp browser)
{
    const auto found = read(browser.path);
    const QStringList extra { QStringLiteral("--new-window"), url.toString(QUrl::FullyEncoded) };
    const auto command = found ? found->command(std::nullopt, extra) : std::nullopt;
    if (!command)
        throw WorkspaceError(QStringLiteral("%1 has no command to run.").arg(browser.name));
    start(*command, browser.name);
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

} // namespace velkin
