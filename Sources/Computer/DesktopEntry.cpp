#include "Computer/DesktopEntry.h"

#include "Computer/GioHandles.h"
#include "Computer/WorkspaceError.h"
#include "Core/Support/Text.h"

#include <QFile>
#include <QFileInfo>

#include <gio/gdesktopappinfo.h>

#include <algorithm>

namespace velkin {

namespace {

// The Exec line with each field code replaced by what `replace` gives for
// its letter. Codes are read left to right as GIO reads them: a "%" and the
// character after it are one code, so "%%u" is the code "%" and a plain "u".
template<typename Replace>
QString rewritten(QStringView exec, Replace replace)
{
    QString result;
    result.reserve(exec.size());
    for (qsizetype index = 0; index < exec.size(); ++index) {
        if (exec[index] == u'%' && index + 1 < exec.size())
            result += replace(exec[++index]);
        else
            result += exec[index];
    }
    return result;
}

QString fieldCodes(QStringView exec)
{
    QString codes;
    rewritten(exec, [&codes](QChar code) {
        codes += code;
        return QString();
    });
    return codes;
}

bool isLinkCode(QChar code)
{
    return QStringView(u"uUfF").contains(code);
}

// The codes the entry format has retired; GIO would still fill them from
// the link, and a later %u would then get none.
bool isDeprecatedCode(QChar code)
{
    return QStringView(u"dDnNvm").contains(code);
}

// The Exec line as GIO gets it: the retired codes dropped; %k made the
// entry's path (GIO knows no location for an entry made from a file's
// contents) quoted as GIO quotes a value, with its "%" doubled so that it
// stays as it is; and the link codes dropped too when `dropLinks`.
QString execForGio(QStringView exec, const QString& path, bool dropLinks)
{
    return rewritten(exec, [&](QChar code) {
        if (isDeprecatedCode(code) || (dropLinks && isLinkCode(code)))
            return QString();
        if (code != u'k')
            return QString(u'%') + code;
        const Gio::String quoted(g_shell_quote(QFile::encodeName(path).constData()));
        return QFile::decodeName(quoted.get()).replace(u'%', QStringLiteral("%%"));
    });
}

// GIO's reading of the entry, with `exec` in place of its Exec line when
// given. A D-Bus activatable app is started from its Exec line all the
// same: started over the bus, its process could not be told.
Gio::Object<GDesktopAppInfo> appInfo(const QByteArray& contents, const std::optional<QString>& exec)
{
    const Gio::KeyFile file(g_key_file_new());
    GError* failure = nullptr;
    if (!g_key_file_load_from_data(file.get(), contents.constData(), gsize(contents.size()), G_KEY_FILE_NONE, &failure)) {
        const Gio::Error error(failure);
        throw WorkspaceError(
            QStringLiteral("The entry doesn't read as a desktop entry: %1.").arg(QString::fromUtf8(error->message)));
    }
    g_key_file_remove_key(file.get(), G_KEY_FILE_DESKTOP_GROUP, G_KEY_FILE_DESKTOP_KEY_DBUS_ACTIVATABLE, nullptr);
    if (exec)
        g_key_file_set_string(
            file.get(), G_KEY_FILE_DESKTOP_GROUP, G_KEY_FILE_DESKTOP_KEY_EXEC, exec->toUtf8().constData());
    Gio::Object<GDesktopAppInfo> info(g_desktop_app_info_new_from_keyfile(file.get()));
    if (!info)
        throw WorkspaceError(QStringLiteral(
            "The entry is no application that can be started: it is of another type, or its program is missing."));
    return info;
}

} // namespace

DesktopEntry::DesktopEntry(QString id, QString path, QString name, QString exec, QByteArray contents)
    : m_id(std::move(id))
    , m_path(std::move(path))
    , m_name(std::move(name))
    , m_exec(std::move(exec))
    , m_contents(std::move(contents))
{
}

bool DesktopEntry::isId(QStringView id)
{
    const auto isWordCharacter = [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-'
            || c == u'_';
    };
    const QList<QStringView> words = id.split(u'.');
    return std::all_of(words.cbegin(), words.cend(), [&](QStringView word) {
        return !word.isEmpty() && std::all_of(word.begin(), word.end(), isWordCharacter);
    });
}

DesktopEntry DesktopEntry::read(const QString& id, const QString& path)
{
    // A FIFO in an entry's place would hold the read up for good.
    if (!QFileInfo(path).isFile())
        throw WorkspaceError(QStringLiteral("The entry is no regular file."));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw WorkspaceError(QStringLiteral("The entry can't be read: %1.").arg(file.errorString()));
    return parse(id, path, file.read(sizeLimit + 1));
}

DesktopEntry DesktopEntry::parse(const QString& id, const QString& path, const QByteArray& contents)
{
    if (contents.size() > sizeLimit)
        throw WorkspaceError(QStringLiteral("The entry is larger than 1 MB."));
    if (contents.contains('\0'))
        throw WorkspaceError(QStringLiteral("The entry holds a NUL byte."));
    if (!Text::fromStrictUtf8(contents))
        throw WorkspaceError(QStringLiteral("The entry isn't UTF-8."));
    const auto info = appInfo(contents, std::nullopt);
    if (g_desktop_app_info_get_is_hidden(info.get()))
        throw WorkspaceError(QStringLiteral("The entry is hidden: it counts as removed."));
    const QString exec = QString::fromUtf8(g_app_info_get_commandline(G_APP_INFO(info.get())));
    gint count = 0;
    gchar** words = nullptr;
    if (!g_shell_parse_argv(exec.toUtf8().constData(), &count, &words, nullptr))
        throw WorkspaceError(QStringLiteral("The entry's Exec line doesn't parse."));
    const Gio::Strings arguments(words);
    if (count > argumentLimit)
        throw WorkspaceError(QStringLiteral("The entry's Exec line has more than %1 arguments.").arg(argumentLimit));
    if (QString::fromUtf8(words[0]).contains(u'%'))
        throw WorkspaceError(QStringLiteral("The entry's program is a field code."));
    return DesktopEntry(id, path, QString::fromUtf8(g_app_info_get_name(G_APP_INFO(info.get()))), exec, contents);
}

bool DesktopEntry::takesLink(const QUrl& link) const
{
    if (link.isLocalFile())
        return true;
    // The first link code takes the link whatever it makes of it: "%f %u"
    // drops a web link at "%f" and leaves "%u" nothing.
    const QString codes = fieldCodes(m_exec);
    const auto first = std::find_if(codes.cbegin(), codes.cend(), isLinkCode);
    return first != codes.cend() && (*first == u'u' || *first == u'U');
}

qint32 DesktopEntry::launch(const std::optional<QUrl>& link) const
{
    if (link && !takesLink(*link))
        throw WorkspaceError(QStringLiteral("%1 doesn't open links like this one.").arg(m_name));
    return start(execForGio(m_exec, m_path, false), link);
}

qint32 DesktopEntry::launchInNewWindow(const QUrl& link) const
{
    return start(execForGio(m_exec, m_path, true) + QStringLiteral(" --new-window %u"), link);
}

qint32 DesktopEntry::start(const QString& exec, const std::optional<QUrl>& link) const
{
    QByteArray uri;
    if (link) {
        uri = link->toString(QUrl::FullyEncoded).toUtf8();
        if (uri.size() > linkLimit)
            throw WorkspaceError(QStringLiteral("The link is longer than 64 KB."));
    }
    const auto info = appInfo(m_contents, exec);
    GList uris { uri.data(), nullptr, nullptr };
    GPid pid = 0;
    GError* failure = nullptr;
    const bool started = g_desktop_app_info_launch_uris_as_manager(info.get(), link ? &uris : nullptr, nullptr,
        G_SPAWN_SEARCH_PATH, nullptr, nullptr,
        [](GDesktopAppInfo*, GPid child, gpointer data) { *static_cast<GPid*>(data) = child; }, &pid, &failure);
    const Gio::Error error(failure);
    if (!started || pid <= 0)
        throw WorkspaceError(QStringLiteral("%1 could not be started: %2")
                                 .arg(m_name, error ? QString::fromUtf8(error->message) : QStringLiteral("no process")));
    return qint32(pid);
}

} // namespace velkin
