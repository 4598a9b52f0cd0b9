#pragma once

#include "Core/JSON/JSONValue.h"
#include "Core/Integrations/LocalToolResult.h"
#include "Core/Integrations/LocalToolStatus.h"

#include <QString>
#include <QStringView>

#include <chrono>

namespace velkin {

class ObsidianVaultPath;

// Reads and writes the notes of the chosen Obsidian vault for its six tools.
// Every path comes from a model: nothing outside the vault folder is ever
// read or written, only regular files are read, and notes are replaced
// whole through a temporary file renamed inside the note's real folder.
class ObsidianVault {
public:
    struct Config {
        // How long a search may spend reading notes' text.
        std::chrono::milliseconds searchBudget { 10000 };
        // Entries a search visits at most while looking for notes.
        qsizetype visitLimit = 50000;
    };

    explicit ObsidianVault(QString root, Config config);
    explicit ObsidianVault(QString root) : ObsidianVault(std::move(root), Config {}) { }

    const QString& root() const { return m_root; }

    // Ready when the folder exists and can be read.
    LocalToolStatus status() const;

    // Runs one tool; a refusal is a failed reply with its text.
    LocalToolResult::Reply run(QStringView tool, const JSONValue::Object& arguments) const;

private:
    LocalToolResult::Reply search(const ObsidianVaultPath& vault, const JSONValue::Object& arguments) const;
    LocalToolResult::Reply read(const ObsidianVaultPath& vault, const QString& path) const;
    LocalToolResult::Reply list(const ObsidianVaultPath& vault, const QString& folder) const;
    LocalToolResult::Reply create(const ObsidianVaultPath& vault, const QString& path, const QString& content) const;
    LocalToolResult::Reply edit(const ObsidianVaultPath& vault, QStringView tool, const QString& path,
                                const JSONValue::Object& arguments) const;

    QString m_root;
    Config m_config;
};

} // namespace velkin
