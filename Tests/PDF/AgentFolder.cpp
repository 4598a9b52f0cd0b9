/*
 * Builds a throw-away folder tree on disk for the PDF tests and fills it with pages, requests and
 * other files. The constructor fixes both root paths, and the path helpers build on them. Pages
 * and requests alike are stored through write, which throws when the bytes can't be stored.
 */
#include "AgentFolder.h"

#include "Core/JSON/JSONText.h"
#include "Core/Wozzles/PDFRequest.h"
#include "Core/Wozzles/PDFRequestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace velkin {

AgentFolder::AgentFolder()
{
    // The temporary directory may itself lie behind a link, so it is resolved before the other
    // paths are built on it.
    const QString base = QFileInfo(m_folder.path()).canonicalFilePath();
    m_root = base + QStringLiteral("/agent");
    m_outside = base + QStringLiteral("/outside");
    QDir().mkpath(m_root + u'/' + PDFRequestFiles::directory.toString());
    QDir().mkpath(m_outside);
}

QString AgentFolder::request(const QString& name) const
{
    return path(PDFRequestFiles::directory.toString() + u'/' + name);
}

void AgentFolder::write(const QString& path, const QByteArray& bytes) const
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A short write throws as well as a failed open.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

QString AgentFolder::page(const QString& relative, const QString& heading) const
{
    write(path(relative), QStringLiteral("<html><body><h1>%1</h1></body></html>").arg(heading).toUtf8());
    return path(relative);
}

void AgentFolder::ask(const QString& id, const QString& input, const QString& output) const
{
    write(request(id + QStringLiteral(".json")), JSONText::write(PDFRequest { input, output }.toJson()));
}

std::optional<QByteArray> AgentFolder::read(const QString& path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

bool AgentFolder::exists(const QString& path) const
{
    // For a link, exists() asks about its target, so a dangling link needs the second check.
    return QFileInfo(path).exists() || QFileInfo(path).isSymLink();
}

} // namespace velkin
