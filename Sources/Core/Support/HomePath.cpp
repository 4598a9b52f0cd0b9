#include "Core/Support/HomePath.h"

namespace velkin::HomePath {

QString abbreviated(const QString& path, const QString& home)
{
    if (!home.isEmpty() && (path == home || path.startsWith(home + u'/')))
        return u'~' + path.sliced(home.size());
    return path;
}

} // namespace velkin::HomePath
