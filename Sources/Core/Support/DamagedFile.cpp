#include "Core/Support/DamagedFile.h"

#include "Core/Support/DataFile.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace velkin {

DamagedFile::DamagedFile(QString name, const QLoggingCategory& log)
    : m_name(std::move(name))
    , m_log(log)
{
}

void DamagedFile::setAside(const QString& path)
{
    moveAway(path);
}

int DamagedFile::blockedSave(const QString& path)
{
    // A damaged file someone removed meanwhile holds nothing to keep.
    if (m_error != 0 && QFileInfo::exists(path) && !moveAway(path))
        return m_error;
    m_error = 0;
    return 0;
}

bool DamagedFile::moveAway(const QString& path)
{
    errno = 0;
    if (DataFile::setAside(path)) {
        m_error = 0;
        qCWarning(m_log).noquote() << QStringLiteral("The damaged %1 is set aside as %2.corrupt").arg(m_name, path);
        return true;
    }
    m_error = errno != 0 ? errno : EIO;
    qCWarning(m_log).noquote() << QStringLiteral("The damaged %1 could not be set aside (%2); it will not be saved over.")
                                      .arg(m_name, QString::fromLocal8Bit(std::strerror(m_error)));
    return false;
}

} // namespace velkin
