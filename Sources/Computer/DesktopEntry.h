#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QUrl>
#include <QtGlobal>

#include <optional>

namespace velkin {

// One application's desktop entry, read and checked, and started as the
// desktop's own launchers start it: GIO expands the Exec line and runs the
// program directly, never through a shell. Reading and starting throw
// WorkspaceError with the reason.
class DesktopEntry {
public:
    // Bounds far above any real entry or link: beyond them nothing is read
    // or started.
    static constexpr qint64 sizeLimit = 1 << 20;
    static constexpr qsizetype argumentLimit = 256;
    static constexpr qsizetype linkLimit = 64 * 1024;

    // Whether `id` is a desktop file id: words of letters, digits, "-" and
    // "_" joined by single dots ("org.gnome.TextEditor"), so never a path.
    static bool isId(QStringView id);

    // The regular file at `path`, read as `parse` reads it.
    static DesktopEntry read(const QString& id, const QString& path);
    // The entry in `contents`, whose desktop file id is `id`: at most
    // `sizeLimit` bytes of UTF-8 without NUL, an application that GIO
    // accepts (shown, its program installed), and an Exec line of at most
    // `argumentLimit` arguments whose program is no field code.
    static DesktopEntry parse(const QString& id, const QString& path, const QByteArray& contents);

    const QString& id() const { return m_id; }
    const QString& path() const { return m_path; }
    // The name shown, in the user's language where the entry has it.
    const QString& name() const { return m_name; }
    const QString& exec() const { return m_exec; }

    // Whether its Exec line hands the link to the program: a local file
    // always (after the arguments when no field code takes it), any other
    // link only when its first link code is %u or %U.
    bool takesLink(const QUrl& link) const;
    // Starts the program, with the link when there is one; its process id.
    // Refuses a link it does not take or one longer than `linkLimit`.
    qint32 launch(const std::optional<QUrl>& link = std::nullopt) const;
    // Starts the program with "--new-window" and the link after its own
    // arguments, in place of any link its Exec line takes.
    qint32 launchInNewWindow(const QUrl& link) const;

private:
    DesktopEntry(QString id, QString path, QString name, QString exec, QByteArray contents);

    qint32 start(const QString& exec, const std::optional<QUrl>& link) const;

    QString m_id;
    QString m_path;
    QString m_name;
    QString m_exec;
    QByteArray m_contents;
};

} // namespace velkin
