/*
 * Writes what the agent program reads from its home folder. prepare() writes the config first and
 * the rules second, and throws at the first of the two that fails, so the other may keep its
 * earlier content. The skills come last, and a failure there is only logged.
 */
#include "Agents/CodexHome.h"

#include "Agents/WozzleFolderError.h"
#include "Core/AppGuides/AppGuideCatalog.h"
#include "Core/AppGuides/AppGuideSkillInstaller.h"
#include "Core/Support/DataFile.h"
#include "Core/Support/Log.h"
#include "Core/Wozzles/CodexConfig.h"

namespace velkin {

namespace {

void write(const QString& path, const QString& text)
{
    if (const DataFile::WriteResult written = DataFile::write(path, text.toUtf8()); !written)
        throw WozzleFolderError(path, written.error);
}

} // namespace

QString CodexHome::defaultDirectory(const QString& dataFolder)
{
    return dataFolder + QStringLiteral("/codex");
}

void CodexHome::prepare(const QUrl& serverBaseURL, const std::optional<QString>& computerHelper, bool appsEnabled,
    const QString& rules, const QString& sharedMemory) const
{
    write(m_directory + QStringLiteral("/config.toml"), CodexConfig::toml(serverBaseURL, computerHelper, appsEnabled));
    // The two texts are joined with nothing between them, so a separator has to be part of one of
    // them already.
    write(m_directory + QStringLiteral("/AGENTS.md"), rules + sharedMemory);
    try {
        AppGuideSkillInstaller::install(AppGuideCatalog::all(), m_directory + QStringLiteral("/skills"));
    } catch (const std::exception& error) {
        qCWarning(Log::agents()).noquote() << "App guide skills weren't installed:" << error.what();
    }
}

} // namespace velkin
