#include "Core/Notch/WozzleFileLocation.h"

#include <QDir>
#include <QFileInfo>

namespace velkin::WozzleFileLocation {

std::optional<QString> resolve(const QString& folderPath, const QString& relativePath)
{
    // A relative folder would be read against whatever folder the
    // application runs in.
    if (folderPath.isEmpty() || QDir::isRelativePath(folderPath))
        return std::nullopt;
    const QString folder = QFileInfo(folderPath).canonicalFilePath();
    if (folder.isEmpty())
        return std::nullopt;
    const QString file = QFileInfo(QDir(folder).filePath(relativePath)).canonicalFilePath();
    const QString inside = folder.endsWith(u'/') ? folder : folder + u'/';
    if (file.isEmpty() || !file.startsWith(inside))
        return std::nullopt;
    return file;
}

} // namespace velkin::WozzleFileLocation
