#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace velkin {

// The agent program's home folder ("codex" in the data folder), rewritten
// before every run so that the server address, the tool servers, the rules
// and the user's shared memory are current: "config.toml", "AGENTS.md" and
// the app guides as skills. Nothing else in the folder is touched.
class CodexHome {
public:
    explicit CodexHome(QString directory) : m_directory(std::move(directory)) { }

    static QString defaultDirectory(const QString& dataFolder);

    const QString& directory() const { return m_directory; }

    // Throws WozzleFolderError when the folder or one of the two files cannot
    // be written; skills that fail to install are logged and left. `rules`
    // are the shared rules (WozzleInstructions::global).
    void prepare(const QUrl& serverBaseURL, const std::optional<QString>& computerHelper, bool appsEnabled,
        const QString& rules, const QString& sharedMemory) const;

private:
    QString m_directory;
};

} // namespace velkin
