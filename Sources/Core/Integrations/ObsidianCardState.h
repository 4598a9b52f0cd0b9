#pragma once

#include "Core/Integrations/ObsidianVaultChoice.h"

#include <QList>
#include <QString>

#include <optional>

namespace velkin {

// The Obsidian card in Settings: the vaults offered and the one chosen.
struct ObsidianCardState {
    QList<ObsidianVaultChoice> vaults;
    std::optional<QString> selected;
    // Obsidian's vault list was found and read; otherwise the card asks the
    // user to choose the vault's folder.
    bool listFound = false;

    // `found` is the parsed vault list, if any; `saved` the path chosen
    // before, which is offered first when the list lacks it.
    ObsidianCardState(const std::optional<QList<ObsidianVaultChoice>>& found, const std::optional<QString>& saved);

    bool operator==(const ObsidianCardState&) const = default;

    bool canSave() const { return selected.has_value(); }

    // Selects a path from a row or a picked folder, offering it first when
    // it is new.
    void choose(const QString& path);

private:
    void offer(const QString& path);
};

} // namespace velkin
