#include "TessaryPDF/PDFCommand.h"

#include "Core/JSON/JSONText.h"
#include "Core/Support/Text.h"
#include "Core/Support/UuidText.h"
#include "Core/Wozzles/PDFRequest.h"
#include "Core/Wozzles/PDFRequestFiles.h"
#include "TessaryPDF/PDFCommandCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <filesystem>
#include <optional>
#include <system_error>

namespace velkin::PDFCommand {

namespace {

Outcome fail(int exitCode, const QString& message)
{
    return { exitCode, PDFCommandCopy::failure(message) };
}

QString resolved(const QString& folder, const QString& path)
{
    return QDir::cleanPath(QDir(folder).absoluteFilePath(path));
}

// Writes the request under a name the application ignores and then renames
// it, so that the application never reads half a request. The reason it
// failed, or nothing.
std::optional<QString> writeRequest(const QString& directory, const QString& id, const PDFRequest& request)
{
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(directory).toStdString(), error);
    if (error)
        return QString::fromLocal8Bit(error.message());
    QFile temporary(directory + u'/' + id + QStringLiteral(".tmp"));
    const QByteArray bytes = JSONText::write(request.toJson());
    if (!temporary.open(QIODevice::WriteOnly | QIODevice::NewOnly) || temporary.write(bytes) != bytes.size()
        || !temporary.flush())
        return temporary.errorString();
    temporary.close();
    if (!temporary.rename(directory + u'/' + id + QStringLiteral(".json")))
        return temporary.errorString();
    return std::nullopt;
}

// The error answer's text, when it is there in full and valid UTF-8.
std::optional<QString> readError(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return Text::fromStrictUtf8(file.readAll());
}

} // namespace

Outcome run(const QStringList& arguments, const Dependencies& dependencies)
{
    if (arguments.size() != 2)
        return fail(2, PDFCommandCopy::usage());
    // The application checks the paths; here they are only made absolute.
    const QString input = resolved(dependencies.currentFolder, arguments[0]);
    const QString output = resolved(dependencies.currentFolder, arguments[1]);
    const auto root = PDFRequestFiles::wozzleRoot(dependencies.currentFolder);
    if (!root)
        return fail(1, PDFCommandCopy::outsideAgentFolder());

    const QString directory = *root + u'/' + PDFRequestFiles::directory.toString();
    const QString id = UuidText::format(QUuid::createUuid());
    if (const auto failure = writeRequest(directory, id, { input, output }))
        return fail(1, PDFCommandCopy::requestNotWritten(*failure));

    const QString done = directory + u'/' + id + QStringLiteral(".done");
    const QString error = directory + u'/' + id + QStringLiteral(".error");
    const QDateTime deadline = dependencies.clock.now().addDuration(answerLimit);
    while (dependencies.clock.now() < deadline) {
        if (QFileInfo::exists(done)) {
            QFile::remove(done);
            return { 0, PDFCommandCopy::wrote(output) };
        }
        if (const auto text = readError(error)) {
            QFile::remove(error);
            return fail(1, text->isEmpty() ? PDFCommandCopy::printingFailed() : *text);
        }
        dependencies.pause(checkInterval);
    }
    // The request stays: the application answers it when it comes back.
    return fail(1, PDFCommandCopy::noAnswer());
}

} // namespace velkin::PDFCommand
