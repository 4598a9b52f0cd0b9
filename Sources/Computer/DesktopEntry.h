#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace velkin {

// One application's desktop entry file: what the desktop shows and runs.
struct DesktopEntry {
    // The file name without ".desktop".
    QString id;
    QString path;
    QString name;
    QString exec;

    bool operator==(const DesktopEntry&) const = default;

    // Nothing unless the [Desktop Entry] group describes an application
    // with a name and a command that is not hidden.
    static std::optional<DesktopEntry> parse(const QString& path, const QByteArray& contents);

    // The Exec line split into a program and its arguments by the entry
    // format's quoting rules (never through a shell), with the field codes
    // replaced: %u and %U by the link, %f and %F by its local file, the
    // others dropped; nothing for a line that does not parse. `extra` is
    // appended after the entry's own arguments.
    std::optional<QStringList> command(const std::optional<QUrl>& link = std::nullopt,
        const QStringList& extra = {}) const;
};

} // namespace velkin
