#include "Core/Act/ActTarget.h"

namespace velkin {

QString ActTarget::query() const
{
    return bundleID.value_or(name);
}

std::optional<ActTarget> ActTarget::candidate(const std::optional<QString>& name,
    const std::optional<QString>& bundleID, bool isRegular, bool isTessary)
{
    if (!isRegular || isTessary || (!name && !bundleID))
        return std::nullopt;
    return ActTarget { name ? *name : *bundleID, bundleID };
}

std::optional<ActTarget> ActTarget::choose(
    const std::optional<ActTarget>& frontmost, bool frontmostIsTessary, const std::optional<ActTarget>& lastOther)
{
    if (frontmost && !frontmostIsTessary)
        return frontmost;
    return lastOther;
}

} // namespace velkin
