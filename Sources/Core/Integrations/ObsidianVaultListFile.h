#pragma once

#include "Core/Integrations/ObsidianVaultChoice.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace velkin {

// Reads Obsidian's vault list from the first of its possible places that
// holds one.
class ObsidianVaultListFile {
public:
    // Far more than any real vault list.
    static constexpr qint64 sizeLimit = 4 * 1024 * 1024;

    explicit ObsidianVaultListFile(QStringList candidates) : m_candidates(std::move(candidates)) { }

    // The places of this user's system: $XDG_CONFIG_HOME (or ~/.config), the
    // Flatpak and the Snap installs.
    static ObsidianVaultListFile forCurrentUser();

    // The first readable, usable list; nothing when there is none.
    std::optional<QList<ObsidianVaultChoice>> read() const;

private:
    QStringList m_candidates;
};

} // namespace velkin
