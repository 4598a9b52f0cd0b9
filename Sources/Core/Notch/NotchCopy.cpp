#include "Core/Notch/NotchCopy.h"

#include "Core/Wozzles/WozzleCopy.h"

namespace velkin::NotchCopy {

QString expandHome()
{
    return QStringLiteral("Expand Home");
}

QString suggestions()
{
    return QStringLiteral("Suggestions");
}

QString apps()
{
    return QStringLiteral("Apps");
}

QString peekName()
{
    return QStringLiteral("Quick peek");
}

QString showMe()
{
    return QStringLiteral("Show me");
}

QString dismiss()
{
    return QStringLiteral("Dismiss");
}

QString moreApps(int count)
{
    return u'+' + QString::number(count);
}

QString fileTooltip(const WozzleFile& file)
{
    return file.name() + QStringLiteral(" · ") + WozzleCopy::kindLine(file).remove(QStringLiteral(" · Open"));
}

} // namespace velkin::NotchCopy
