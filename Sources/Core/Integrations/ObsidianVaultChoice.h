#pragma once

#include <QString>

namespace velkin {

// A vault folder offered on the Obsidian card; its path is its identity.
struct ObsidianVaultChoice {
    // Absolute.
    QString path;

    bool operator==(const ObsidianVaultChoice&) const = default;

    const QString& id() const { return path; }
    // The folder's name, shown on the row.
    QString name() const;
};

} // namespace velkin
