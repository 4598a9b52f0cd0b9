#include "Core/Wozzles/PDFRequestFiles.h"

#include "Core/Support/Text.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace velkin::PDFRequestFiles {

namespace {

// Inside the root, and below no hidden folder nor itself hidden.
bool isInside(const QString& path, const QString& root)
{
    const QString prefix = root.endsWith(u'/') ? root : root + u'/';
    if (!path.startsWith(prefix))
        return false;
    const QStringList components = path.sliced(prefix.size()).split(u'/');
    return std::none_of(components.cbegin(), components.cend(),
        [](const QString& component) { return component.isEmpty() || component.startsWith(u'.'); });
}

} // namespace

std::optional<QString> wozzleRoot(const QString& path)
{
    QString current = QDir::cleanPath(path);
    while (true) {
        if (QFileInfo(QDir(current).filePath(QStringLiteral(".velkin"))).isDir())
            return current;
        const QString parent = QFileInfo(current).path();
        if (parent == current)
            return std::nullopt;
        current = parent;
    }
}

std::optional<Resolved> validate(const PDFRequest& request, const QString& root)
{
    // A relative path would be read against whatever folder the reader runs
    // in, and a root that does not resolve would make every path "inside".
    if (QDir::isRelativePath(request.input) || QDir::isRelativePath(request.output) || QDir::isRelativePath(root))
        return std::nullopt;
    // The file system sees a path only up to a NUL, so "notes.txt\0.pdf"
    // would pass as a PDF and write over the notes; no path an agent means
    // holds any control character.
    if (Text::containsControlCharacter(request.input) || Text::containsControlCharacter(request.output))
        return std::nullopt;
    const QString rootPath = QFileInfo(QDir::cleanPath(root)).canonicalFilePath();
    if (rootPath.isEmpty())
        return std::nullopt;
    const QString page = QFileInfo(QDir::cleanPath(request.input)).canonicalFilePath();
    const QFileInfo output(QDir::cleanPath(request.output));
    const QFileInfo outputFolder(output.path());
    const QString folderPath = outputFolder.canonicalFilePath();
    if (folderPath.isEmpty() || !outputFolder.isDir())
        return std::nullopt;
    const QString pdf = QDir(folderPath).filePath(output.fileName());
    if (QFileInfo(pdf).isSymLink())
        return std::nullopt;
    if (page.isEmpty() || !isInside(page, rootPath) || !isInside(pdf, rootPath))
        return std::nullopt;
    const QString pageExtension = QFileInfo(page).suffix().toLower();
    if (pageExtension != u"html" && pageExtension != u"htm")
        return std::nullopt;
    if (QFileInfo(pdf).suffix().toLower() != u"pdf")
        return std::nullopt;
    // A FIFO or a folder named like a page would stall or fail the printer.
    if (!QFileInfo(page).isFile())
        return std::nullopt;
    return Resolved { page, pdf };
}

} // namespace velkin::PDFRequestFiles
