/*
 * Walks a process table laid out like Linux's /proc, where a numbered folder is a process and its
 * fd folder holds one symbolic link per open file, and stops at the first link that leads to a
 * video device.
 */
#include "Audio/CameraUse.h"

#include <QDir>
#include <QFile>

namespace velkin::CameraUse {

bool anotherProcessHoldsACamera(const QString& processFolder, qint64 ownPID)
{
    const QStringList processes = QDir(processFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& process : processes) {
        bool isNumber = false;
        const qint64 pid = process.toLongLong(&isNumber);
        // Also drops names such as "self", which would lead back to this process.
        if (!isNumber || pid == ownPID)
            continue;
        // Other users' processes cannot be read and are left out.
        const QDir descriptors(processFolder + u'/' + process + QStringLiteral("/fd"));
        // Device files are listed only with QDir::System.
        const QStringList files = descriptors.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot);
        for (const QString& file : files) {
            if (QFile::symLinkTarget(descriptors.filePath(file)).startsWith(u"/dev/video"))
                return true;
        }
    }
    return false;
}

} // namespace velkin::CameraUse
