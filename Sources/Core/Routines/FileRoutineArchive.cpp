#include "Core/Routines/FileRoutineArchive.h"

#include "Core/JSON/JSONCodec.h"
#include "Core/Support/DataFile.h"
#include "Core/Support/Log.h"

#include <QDir>

#include <cerrno>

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
    , m_damaged(QStringLiteral("routines file"), Log::agents())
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
    m_damaged.setAside(file);
    return {};
}

DataFile::WriteResult FileRoutineArchive::save(const QList<Routine>& routines)
{
    if (const int blocked = m_damaged.blockedSave(path()))
        return { path(), blocked };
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
