/*
 * Keeps the user's memory on disk as two text files and a state file. Paths are built from the
 * folder on each call and no contents are cached, so a read shows what the files hold at that
 * moment. Reads replace what they cannot use with a fallback, while writes hand back a result for
 * the caller to check.
 */
#include "Core/Memory/MemoryFolder.h"

#include "Core/JSON/JSONText.h"
#include "Core/Support/DataFile.h"
#include "Core/Support/Text.h"

#include <QDir>
#include <QFile>

#include <cerrno>

namespace velkin {

namespace {

QString textOr(const QString& path, const QString& fallback)
{
    const DataFile::Contents contents = DataFile::read(path);
    const auto* bytes = std::get_if<QByteArray>(&contents);
    if (!bytes)
        return fallback;
    // The fallback serves twice: above for a file that gave no bytes, here for bytes that are not
    // UTF-8.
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

DataFile::WriteResult MemoryFolder::write(MemoryFile file, const QString& text) const
{
    return DataFile::write(file == MemoryFile::Profile ? profilePath() : volatilePath(), text.toUtf8());
}

DataFile::WriteResult MemoryFolder::restoreMissing(const MemoryFiles& lastSynced) const
{
    // This result stands when the file exists and nothing has to be written.
    DataFile::WriteResult profile { profilePath() };
    if (!QFile::exists(profilePath()))
        profile = write(MemoryFile::Profile, lastSynced.profile);
    DataFile::WriteResult volatileText { volatilePath() };
    if (!QFile::exists(volatilePath()))
        volatileText = write(MemoryFile::Volatile, lastSynced.volatileText);
    // Both files are tried even if the first write fails; when both fail, the profile's failure is
    // the one reported.
    return profile ? volatileText : profile;
}

MemoryState MemoryFolder::readState() const
{
    const DataFile::Contents contents = DataFile::read(m_stateFile);
    const auto* bytes = std::get_if<QByteArray>(&contents);
    return MemoryState::decoded(bytes ? std::optional(*bytes) : std::nullopt);
}

DataFile::WriteResult MemoryFolder::saveState(const MemoryState& state) const
{
    QByteArray bytes;
    try {
        // The state is encoded in full before the file is touched, so a number JSON cannot carry
        // leaves the earlier state file as it was.
        bytes = JSONText::write(state.toJson());
    } catch (const JSONError&) {
        return { m_stateFile, EINVAL };
    }
    return DataFile::write(m_stateFile, bytes);
}

void MemoryFolder::removeAll() const
{
    // Each removal is tried whatever became of the one before, and failures are not reported.
    QFile::remove(profilePath());
    QFile::remove(volatilePath());
    QFile::remove(m_stateFile);
}

} // namespace velkin
