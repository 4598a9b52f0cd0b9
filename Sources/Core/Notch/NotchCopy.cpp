#include "Core/Notch/NotchCopy.h"

#include "Core/Wozzles/WozzleCopy.h"

#include <cerrno>

namespace velkin::NotchCopy {

namespace {

QString savedData(SavedData data)
{
    switch (data) {
    case SavedData::Settings:
        return QStringLiteral("your settings");
    case SavedData::Chats:
        return QStringLiteral("your chats");
    case SavedData::Routines:
        return QStringLiteral("your routines");
    case SavedData::Memory:
        return QStringLiteral("your memory");
    case SavedData::Suggestions:
        return QStringLiteral("your suggestions");
    case SavedData::Connectors:
        return QStringLiteral("your connectors");
    }
    return {};
}

QString whySaveFailed(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return QStringLiteral("the disk is full");
    case EROFS:
        return QStringLiteral("the disk is read-only");
    case EACCES:
    case EPERM:
        return QStringLiteral("its folder can't be written to");
    case EISDIR:
        return QStringLiteral("a folder is in the way");
    case ENOENT:
    case ENOTDIR:
    case ELOOP:
        return QStringLiteral("its folder isn't there");
    default:
        return QStringLiteral("the disk reported an error");
    }
}

} // namespace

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

QString saveFailedTitle()
{
    return QStringLiteral("Saving failed");
}

QString saveFailed(const SaveFailure& failure)
{
    return QStringLiteral("Velkin couldn't save %1: %2.").arg(savedData(failure.data), whySaveFailed(failure.error));
}

} // namespace velkin::NotchCopy
