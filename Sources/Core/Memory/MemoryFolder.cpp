#include "Core/Memory/MemoryFolder.h"

#include "Core/JSON/JSONText.h"
#include "Core/Support/DataFile.h"
#include "Core/Support/Text.h"

#include <QDir>
#include <QFile>

namespace velkin {

namespace {

QString textOr(const QString& path, const QString& fallback)
{
    const DataFile::Contents contents = DataFile::read(path);
    const auto* bytes = std::get_if<QByteArray>(&contents);
    if (!bytes)
        return fallback;
    return Text::fromStrictUtf8(*bytes).value_or(fallback);
}

} // namespace

MemoryFolder::MemoryFolder(QString directory, QString stateFile)
    : m_directory(std::move(directory))
    , m_stateFile(std::move(stateFile))
{
}

QString MemoryFolder::profilePath() const
{
    return QDir(m_directory).filePath(profileName.toString());
}

QString MemoryFolder::volatilePath() const
{
    return QDir(m_directory).filePath(volatileName.toString());
}

MemoryFolder::Texts MemoryFolder::local(const MemoryFiles& fallback) const
{
    return { textOr(profilePath(), fallback.profile), textOr(volatilePath(), fallback.volatileText) };
}

void MemoryFolder::write(const MemoryFiles& files) const
{
    write(MemoryFile::Profile, files.profile);
    write(MemoryFile::Volatile, files.volatileText);
}

void MemoryFolder::write(MemoryFile file, const QString& text) const
{
    DataFile::write(file == MemoryFile::Profile ? profilePath() : volatilePath(), text.toUtf8());
}

void MemoryFolder::restoreMissing(const MemoryFiles& lastSynced) const
{
    if (!QFile::exists(profilePath()))
        write(MemoryFile::Profile, lastSynced.profile);
    if (!QFile::exists(volatilePath()))
        write(MemoryFile::Volatile, lastSynced.volatileText);
}

MemoryState MemoryFolder::readState() const
{
    const DataFile::Contents contents = DataFile::read(m_stateFile);
    const auto* bytes = std::get_if<QByteArray>(&contents);
    return MemoryState::decoded(bytes ? std::optional(*bytes) : std::nullopt);
}

void MemoryFolder::saveState(const MemoryState& state) const
{
    try {
        DataFile::write(m_stateFile, JSONText::write(state.toJson()));
    } catch (const JSONError&) {
        // A time that cannot be written leaves the previous file.
    }
}

void MemoryFolder::removeAll() const
{
    QFile::remove(profilePath());
    QFile::remove(volatilePath());
    QFile::remove(m_stateFile);
}

} // namespace velkin
