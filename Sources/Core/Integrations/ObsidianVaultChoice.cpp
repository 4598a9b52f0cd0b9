#include "Core/Integrations/ObsidianVaultChoice.h"

namespace velkin {

QString ObsidianVaultChoice::name() const
{
    QStringView trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith(u'/'))
        trimmed.chop(1);
    return trimmed.mid(trimmed.lastIndexOf(u'/') + 1).toString();
}

} // namespace velkin
