#include "SharedUI/SharedStyle.h"

#include "SharedUI/PinnedFont.h"

namespace velkin {

QString SharedStyle::fontFamily() const
{
    return QString::fromUtf16(PinnedFont::family);
}

} // namespace velkin
