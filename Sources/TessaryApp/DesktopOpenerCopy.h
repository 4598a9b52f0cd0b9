#pragma once

#include <QString>
#include <QStringView>

// The alert shown when nothing on this desktop opens a file the user asked
// to open: it offers the file's folder instead.
namespace velkin::DesktopOpenerCopy {

inline constexpr QStringView openFolder = u"Show in Folder";
inline constexpr QStringView close = u"OK";

inline QString title(const QString& fileName)
{
    return QStringLiteral("Nothing opens \u201c%1\u201d").arg(fileName);
}

// `kind` as the desktop describes the file's type ("PDF document").
inline QString message(const QString& kind)
{
    return QStringLiteral("Nothing on this computer opens this kind of file (%1). You can use it from its folder.")
        .arg(kind);
}

} // namespace velkin::DesktopOpenerCopy
