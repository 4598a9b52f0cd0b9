#pragma once

#include "Core/Attachments/ImageAttachment.h"
#include "Core/Wozzles/WozzleProfile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace velkin {

// The agents' folders: a new one per agent under a base folder, prepared
// before every run (its hidden inputs and PDF request folders and a fresh
// `AGENTS.md`), its `MEMORY.md` read, and a run's screenshots and the user's
// attached images put in. The agent owns what is inside and may put links
// anywhere, so nothing here follows a link: a folder that is a link is
// refused and files are only ever created anew (see FolderHandle).
// Main thread only.
class WozzleFolders {
public:
    // The base is asked afresh for every new folder, so a changed setting
    // counts from the next agent on.
    explicit WozzleFolders(std::function<QString()> base) : m_base(std::move(base)) { }

    // The folder new agent folders are made in, as it is now.
    QString base() const { return m_base(); }

    // The data folder's "projects/agents".
    static QString defaultBase(const QString& dataFolder);

    // The most of `MEMORY.md` that is read.
    static constexpr qint64 memoryLimit = 1 << 20;

    // A new, empty folder named after the agent, unique in the base; its
    // path. Throws WozzleFolderError.
    QString makeFolder(const QString& name) const;
    // Readies the folder for a run, making it again when it was removed.
    // Throws WozzleFolderError.
    void ensure(const QString& folder, const WozzleProfile& profile) const;
    // The agent's own notes, unless missing, unreadable or blank.
    std::optional<QString> memory(const QString& folder) const;
    // Each screenshot as ".velkin/inputs/{taskID}-{n}.jpg", n from 1; those
    // that could not be written are left out (their numbers are not reused).
    QStringList writeScreenshots(const QList<QByteArray>& screenshots, const QString& taskID,
        const QString& folder) const;
    // Each image as "{slug}.jpg" at the folder's top, unique there; those
    // that could not be written are left out.
    QStringList copyAttachments(const QList<ImageAttachment>& attachments, const QString& folder) const;

private:
    std::function<QString()> m_base;
};

} // namespace velkin
