#include "Core/Integrations/AppsStep.h"

namespace velkin {

QString AppsCommand::logName() const
{
    static const char16_t* const names[] = { u"find", u"run", u"done", u"stuck" };
    return QString::fromUtf16(names[value.index()]);
}

} // namespace velkin
