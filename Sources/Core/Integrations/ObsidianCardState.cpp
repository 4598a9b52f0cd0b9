#include "Core/Integrations/ObsidianCardState.h"

#include <algorithm>

namespace velkin {

ObsidianCardState::ObsidianCardState(const std::optional<QList<ObsidianVaultChoice>>& found,
                                     const std::optional<QString>& saved)
    : vaults(found.value_or(QList<ObsidianVaultChoice>())), selected(saved), listFound(found.has_value())
{
    if (saved)
        offer(*saved);
}

void ObsidianCardState::choose(const QString& path)
{
    offer(path);
    selected = path;
}

void ObsidianCardState::offer(const QString& path)
{
    const bool listed = std::any_of(vaults.cbegin(), vaults.cend(), [&](const auto& vault) { return vault.path == path; });
    if (!listed)
        vaults.prepend({ path });
}

} // namespace velkin
