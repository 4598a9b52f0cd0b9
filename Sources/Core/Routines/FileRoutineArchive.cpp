#include "Core/Routines/FileRoutineArchive.h"

#include "Core/JSON/JSONCodec.h"
#include "Core/Support/DataFile.h"
#include "Core/Support/Log.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace velkin {

namespace {

QList<Routine> decode(const QByteArray& bytes)
{
    const JSONValue document = JSONText::read(bytes);
    const JSONCodec::Fields fields(document, QStringLiteral("routine file"));
    return fields.list(u"routines", &Routine::fromJson);
}

} // namespace

FileRoutineArchive::FileRoutineArchive(QString directory)
    : m_directory(std::move(directory))
{
}

QString FileRoutineArchive::path() const
{
    return QDir(m_directory).filePath(fileName.toString());
}

QList<Routine> FileRoutineArchive::load()
{
    const QString file = path();
    const DataFile::Contents contents = DataFile::read(file);
    if (std::holds_alternative<DataFile::Missing>(contents))
        return {};
    if (const auto* bytes = std::get_if<QByteArray>(&contents)) {
        try {
            return decode(*bytes);
        } catch (const JSONError& error) {
            qCWarning(Log::agents()).noquote() << QStringLiteral("The routines file does not decode: %1").arg(error.message());
        }
    } else {
        qCWarning(Log::agents()) << "The routines file cannot be read.";
    }
    setAsideDamaged();
    return {};
}

bool FileRoutineArchive::setAsideDamaged()
{
    errno = 0;
    if (DataFile::setAside(path())) {
        m_damagedFileError = 0;
        qCWarning(Log::agents()).noquote()
            << QStringLiteral("The damaged routines file is set aside as %1.corrupt").arg(path());
        return true;
    }
    m_damagedFileError = errno != 0 ? errno : EIO;
    qCWarning(Log::agents()).noquote()
        << QStringLiteral("The damaged routines file could not be set aside (%1); routines will not be saved over it.")
               .arg(QString::fromLocal8Bit(std::strerror(m_damagedFileError)));
    return false;
}

DataFile::WriteResult FileRoutineArchive::save(const QList<Routine>& routines)
{
    // A damaged file someone removed meanwhile holds nothing to keep.
    if (m_damagedFileError != 0 && QFileInfo::exists(path()) && !setAsideDamaged())
        return { path(), m_damagedFileError };
    m_damagedFileError = 0;
    QByteArray bytes;
    try {
        const JSONValue list = JSONCodec::list(routines, [](const Routine& routine) { return routine.toJson(); });
        bytes = JSONText::write(JSONValue::object({ { QStringLiteral("routines"), list } }));
    } catch (const JSONError& error) {
        qCWarning(Log::agents()).noquote() << QStringLiteral("The routines could not be encoded: %1").arg(error.message());
        return { path(), EINVAL };
    }
    return DataFile::write(path(), bytes);
}

} // namespace velkin
