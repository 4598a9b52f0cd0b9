/*
 * Makes and fills agent folders through FolderHandle, so each operation inside works relative to
 * an opened folder. makeFolder() picks a free name under the base, ensure() then readies that
 * folder before a run, and the two image writers put files in it and return the paths that worked.
 * Failing to make or ready a folder throws WozzleFolderError, while reading notes and writing
 * images report failure by returning less.
 */
#include "Agents/WozzleFolders.h"

#include "Agents/WozzleFolderError.h"
#include "Core/Support/FolderHandle.h"
#include "Core/Support/Text.h"
#include "Core/Wozzles/PDFRequestFiles.h"
#include "Core/Wozzles/WozzleFolderName.h"
#include "Core/Wozzles/WozzleInstructions.h"

#include <QFileInfo>

#include <cerrno>

namespace velkin {

namespace {

const QString inputsPath = QStringLiteral(".velkin/inputs");

FolderHandle openFolder(const QString& path, bool create)
{
    // Cleared first so that a stale value from an earlier call is not reported. If opening fails
    // and errno is still 0, ENOTDIR stands in as the reason.
    errno = 0;
    auto folder = FolderHandle::open(path, create);
    if (!folder)
        throw WozzleFolderError(path, errno ? errno : ENOTDIR);
    return std::move(*folder);
}

} // namespace

QString WozzleFolders::defaultBase(const QString& dataFolder)
{
    return dataFolder + QStringLiteral("/projects/agents");
}

QString WozzleFolders::makeFolder(const QString& name) const
{
    const FolderHandle base = openFolder(m_base(), true);
    // The name check and the creation below use the same open handle, so both look at the same
    // base folder.
    const QString folderName
        = WozzleFolderName::unique(WozzleFolderName::slug(name), [&base](const QString& candidate) {
              return base.contains(candidate);
          });
    if (!base.folder(folderName, true))
        throw WozzleFolderError(base.path() + u'/' + folderName, base.error());
    return base.path() + u'/' + folderName;
}

void WozzleFolders::ensure(const QString& folder, const WozzleProfile& profile) const
{
    const FolderHandle top = openFolder(folder, true);
    for (const QString& hidden : { inputsPath, PDFRequestFiles::directory.toString() }) {
        if (!top.folder(hidden, true))
            throw WozzleFolderError(top.path() + u'/' + hidden, top.error());
    }
    // The agent's notes are read again on each call and go into the rules, so AGENTS.md follows
    // MEMORY.md as it is at the start of this run.
    const QString rules = WozzleInstructions::wozzle(profile, memory(folder));
    if (!top.replaceFile(QStringLiteral("AGENTS.md"), rules.toUtf8()))
        throw WozzleFolderError(top.path() + QStringLiteral("/AGENTS.md"), top.error());
}

std::optional<QString> WozzleFolders::memory(const QString& folder) const
{
    const auto top = FolderHandle::open(folder);
    if (!top)
        return std::nullopt;
    const auto bytes = top->readFile(QStringLiteral("MEMORY.md"), memoryLimit);
    if (!bytes)
        return std::nullopt;
    // Bytes that are not valid UTF-8 count as no notes at all. The returned text itself is
    // untrimmed.
    auto text = Text::fromStrictUtf8(*bytes);
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    return text;
}

QStringList WozzleFolders::writeScreenshots(const QList<QByteArray>& screenshots, const QString& taskID,
    const QString& folder) const
{
    QStringList written;
    const auto top = FolderHandle::open(folder);
    const auto inputs = top ? top->folder(inputsPath) : std::nullopt;
    if (!inputs)
        return written;
    for (qsizetype index = 0; index < screenshots.size(); ++index) {
        // The number comes from the position in the list: if the second of three fails, the result
        // holds the files ending in -1 and -3.
        const QString name = QStringLiteral("%1-%2.jpg").arg(taskID).arg(index + 1);
        if (inputs->replaceFile(name, screenshots[index]))
            written.append(inputs->path() + u'/' + name);
    }
    return written;
}

QStringList WozzleFolders::copyAttachments(const QList<ImageAttachment>& attachments, const QString& folder) const
{
    QStringList written;
    const auto top = FolderHandle::open(folder);
    if (!top)
        return written;
    for (const ImageAttachment& attachment : attachments) {
        const QString slug = WozzleFolderName::slug(QFileInfo(attachment.fileName).completeBaseName());
        const QString base = WozzleFolderName::unique(slug, [&top](const QString& candidate) {
            // The slug has no extension, so it is the full file name that must be free. Files
            // written earlier in this loop count too, which gives two attachments of the same name
            // different files.
            return top->contains(candidate + QStringLiteral(".jpg"));
        });
        const QString name = base + QStringLiteral(".jpg");
        if (top->createFile(name, attachment.jpegData))
            written.append(top->path() + u'/' + name);
    }
    return written;
}

} // namespace velkin
