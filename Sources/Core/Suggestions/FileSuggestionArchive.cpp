#include "Core/Suggestions/FileSuggestionArchive.h"

#include "Core/JSON/JSONText.h"
#include "Core/Support/DataFile.h"
#include "Core/Support/Log.h"

#include <QDir>

namespace velkin {

FileSuggestionArchive::FileSuggestionArchive(QString directory)
    : m_directory(std::move(directory))
    , m_damaged(QStringLiteral("suggestions file"), Log::agents())
{
}

QString FileSuggestionArchive::path() const
{
    return QDir(m_directory).filePath(fileName.toString());
}

QByteArray FileSuggestionArchive::encode(const SuggestionState& state)
{
    return JSONText::write(state.toJson(), JSONWriteOptions { .escapeSlashes = true });
}

SuggestionState FileSuggestionArchive::load()
{
    const QString file = path();
    const DataFile::Contents contents = DataFile::read(file);
    const auto* bytes = std::get_if<QByteArray>(&contents);
    if (!bytes)
        return {};
    try {
        return SuggestionState::fromJson(JSONText::read(*bytes));
    } catch (const JSONError& error) {
        qCWarning(Log::agents()).noquote() << QStringLiteral("The suggestions file does not decode: %1").arg(error.message());
    }
    m_damaged.setAside(file);
    return {};
}

DataFile::WriteResult FileSuggestionArchive::save(const SuggestionState& state)
{
    if (const int blocked = m_damaged.blockedSave(path()))
        return { path(), blocked };
    return DataFile::write(path(), encode(state));
}

} // namespace velkin
